#pragma once

// The editor's state, on its root object "Editor": the level being edited, the base
// selected, and the ways in and out (the menu, a test play, the custom levels, sharing).
// The map and the panels draw from it and call it; they redraw when its revision moves on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/LevelData.h"
#include "editor/EditorDocument.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace editor {

class CustomLevels;

class EditorSession final : public engine::ComponentOf<EditorSession> {
 public:
  static constexpr const char* kRootName = "Editor";

  // Builds a playable template of `level` whose ways back to the menu lead to `returnTo`,
  // and starts it. The app sets it: it holds the art and the run.
  using LevelPlayer =
      std::function<engine::GameObject&(const content::LevelData&, engine::GameObject& returnTo)>;
  // Offers the level to the player as a link (and, where the platform can, a file).
  using LevelSharer = std::function<void(const content::LevelData&)>;

  engine::Ref<engine::GameObject> menu;  // shown again when the editor closes
  LevelPlayer playLevel;
  LevelSharer shareLevel;
  std::shared_ptr<CustomLevels> customLevels;
  // What the last share did, in one line for the player (the app's sharer writes it).
  std::string shareNotice;

  // Opens the editor on `level`, kept as `file` among the custom levels (empty: not saved
  // yet), in place of the menu.
  void Open(const content::LevelData& level, std::string file);
  void OpenNew();
  // Back to the menu; the level is dropped, saved or not (the panels ask first).
  void Close();

  EditorDocument& document() { return document_; }
  const EditorDocument& document() const { return document_; }
  // Runs an edit on the document; a change moves the revision on. Returns the edit's result.
  bool Edit(const std::function<bool(EditorDocument&)>& edit);
  // Every change to what the editor shows (level, selection, save) moves it on.
  uint64_t revision() const { return revision_; }
  void Changed() { ++revision_; }
  // Moves on each time the editor opens on a level, so that the map frames it afresh.
  uint64_t openings() const { return openings_; }

  std::optional<size_t> selected() const { return selected_; }
  // Selects a base (nothing: none); a base that does not exist selects none.
  void Select(std::optional<size_t> base);

  // The custom level's file; empty until first saved.
  const std::string& file() const { return file_; }
  bool unsaved() const { return document_.Level() != saved_; }
  // Writes the level among the custom levels under its name (a renamed level leaves its
  // old file); false with the reason on `error` when it has errors or the write failed.
  bool Save(std::string& error);
  // Plays the level now, as a custom level; leaving it comes back here as it was. False
  // when the level has errors.
  bool TestPlay();
  // False when the level has errors or the platform cannot share.
  bool Share();

  void VisitRefs(engine::RefVisitor& visit) override { visit(menu)(testTemplate_); }

 private:
  EditorDocument document_;
  content::LevelData saved_ = document_.Level();
  std::string file_;
  std::optional<size_t> selected_;
  uint64_t revision_ = 0;
  uint64_t openings_ = 0;
  // The template of the last test play, replaced by the next.
  engine::Ref<engine::GameObject> testTemplate_;
};

}  // namespace editor
