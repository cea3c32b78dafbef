/*
 * Carries one level through opening, editing, saving, test play and sharing. Opening, selecting,
 * saving and edits that report a change end in Changed(), so a view that compares revision() with
 * the value it last drew knows when to redraw. The editor's root and the menu swap their active
 * flags on the way in and out, while a test play only hides the root and leaves document,
 * selection and file as they were.
 */
#include "editor/EditorSession.h"

#include "content/LevelWriter.h"
#include "editor/CustomLevels.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace editor {

void EditorSession::Open(const content::LevelData& level, std::string file) {
  document_ = EditorDocument(level, file.empty() ? "level.json" : file);
  saved_ = level;
  file_ = std::move(file);
  selected_.reset();
  ++openings_;
  Changed();
  if (engine::GameObject* shown = menu.Get()) shown->SetActive(false);
  gameObject().SetActive(true);
}

void EditorSession::OpenNew() {
  Open(EditorDocument::NewLevel(), std::string());
}

void EditorSession::Close() {
  gameObject().SetActive(false);
  if (engine::GameObject* shown = menu.Get()) shown->SetActive(true);
}

bool EditorSession::Edit(const std::function<bool(EditorDocument&)>& edit) {
  const bool changed = edit(document_);
  // An edit can shorten the list: with three bases and index 2 selected, deleting one leaves two,
  // and 2 >= 2 clears the selection before anything draws it.
  if (selected_ && *selected_ >= document_.Level().bases.size()) selected_.reset();
  if (changed) Changed();
  return changed;
}

void EditorSession::Select(std::optional<size_t> base) {
  if (base && *base >= document_.Level().bases.size()) base.reset();
  if (base == selected_) return;
  selected_ = base;
  Changed();
}

bool EditorSession::Save(std::string& error) {
  if (!document_.CanPlay()) {
    error = document_.Check().lines.front().text;
    return false;
  }
  if (!customLevels) {
    error = "there is no folder for custom levels";
    return false;
  }
  const std::string text = content::WriteLevel(document_.Level());
  std::optional<std::string> written = customLevels->Write(text, "the editor", error);
  if (!written) return false;
  std::string ignored;
  // The old file goes only once the new one is written, so a failed write loses nothing, and a
  // failed delete does not fail the save.
  if (!file_.empty() && *written != file_) customLevels->Delete(file_, ignored);
  file_ = *written;
  saved_ = document_.Level();
  Changed();
  return true;
}

bool EditorSession::TestPlay() {
  if (!document_.CanPlay() || !playLevel) return false;
  document_.EndDrag();
  if (engine::GameObject* old = testTemplate_.Get()) scene().Destroy(*old);
  testTemplate_ = playLevel(document_.Level(), gameObject());
  gameObject().SetActive(false);
  return true;
}

bool EditorSession::Share() {
  if (!document_.CanShare() || !shareLevel) return false;
  shareLevel(document_.Level());
  return true;
}

}  // namespace editor
