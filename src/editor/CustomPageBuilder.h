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

class EditorSession;

inline constexpr const char* kCustomPanel = "CustomLevelsMenu";
inline constexpr const char* kSharedLevelCard = "SharedLevelCard";

// The menu root's "Custom" page (kCustomPanel, hidden, with `CustomLevelsPage`), reached
// from the level selection's Custom button; wires the main panel's Editor button to a new
// level in `session`. A level played from the page is built as a custom level whose ways
// out come back to the menu, which shows the page again; so does closing the editor opened
// from it. The editor and the page share levels as links (LevelSharing.h). Over the menu,
// the card `SharedLevelCard` (kSharedLevelCard) offers the level of the link the page was
// opened with. Returns the page.
engine::GameObject& AddCustomLevelsPage(engine::Scene& scene, const content::Art& art,
                                        const content::Run& run, EditorSession& session);

}  // namespace editor
