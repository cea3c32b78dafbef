#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {
struct Art;
}  // namespace content

namespace editor {

class EditorMap;

// The editor's map "EditorMap" under the editor's root, which carries the session: its
// camera "Main Camera" (the scene's main camera while the editor is shown), the level's
// backdrop, the grid's lines, the bases drawn from the session's level and the selected
// base's highlight and reach circle. `art` must outlive the scene's frames.
EditorMap& AddEditorMap(engine::Scene& scene, engine::GameObject& editorRoot,
                        const content::Art& art);

}  // namespace editor
