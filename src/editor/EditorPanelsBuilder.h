#pragma once

namespace engine {
class AudioSource;
class GameObject;
class Scene;
}  // namespace engine

namespace content {
struct Art;
}  // namespace content

namespace editor {

// The editor's screen canvas "EditorPanels" under `editorRoot` (which holds the session):
// the top bar, the base's or the level's panel on the right, the check's panel in the
// bottom left and the question Back asks. Its buttons click through `clicks` (none: silent).
engine::GameObject& AddEditorPanels(engine::Scene& scene, engine::GameObject& editorRoot,
                                    const content::Art& art, engine::AudioSource* clicks);

}  // namespace editor
