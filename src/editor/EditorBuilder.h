#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {
struct Art;
struct Run;
}  // namespace content

namespace editor {

// The editor's root "Editor", inactive until opened, with its session wired to the run:
// a test play is built as a custom level whose ways out come back here, and saves go to
// the data folder's custom levels. `art` and the run's objects must outlive the scene's
// frames.
engine::GameObject& BuildEditor(engine::Scene& scene, const content::Art& art,
                                const content::Run& run);

}  // namespace editor
