/*
 * Turns the top bar's presses and keys into changes of the session and shows the session's state
 * back on the bar. The handlers that change the level go through the session's Edit and leave the
 * buttons alone; LateUpdate then calls Refresh once the session's revision differs from the one
 * last shown. A notice is tied to the revision it was told at, and a refresh at another revision
 * hides it.
 */
#include "editor/EditorPanels.h"

#include "editor/EditorSession.h"
#include "editor/PanelLook.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace editor {

using game::ExtraText;

void EditorPanels::Back() {
  EditorSession& editing = *session;
  if (!editing.unsaved()) {
    editing.Close();
    return;
  }
  if (engine::GameObject* question = leaveQuestion.Get()) question->SetActive(true);
}

void EditorPanels::Leave() {
  Stay();
  session->Close();
}

void EditorPanels::Stay() {
  if (engine::GameObject* question = leaveQuestion.Get()) question->SetActive(false);
}

void EditorPanels::Undo() {
  session->Edit([](EditorDocument& document) { return document.Undo(); });
}

void EditorPanels::Redo() {
  session->Edit([](EditorDocument& document) { return document.Redo(); });
}

void EditorPanels::ToggleGrid() {
  session->Edit([](EditorDocument& document) {
    // A spacing above 0 turns to 0, and 0 turns to the default, so a spacing other than the
    // default is not restored by pressing twice.
    document.SetGrid(document.Grid() > 0 ? 0 : EditorDocument::kDefaultGrid);
    return true;
  });
}

void EditorPanels::Save() {
  std::string error;
  if (session->Save(error))
    Tell(Say(scene(), ExtraText::kEditorSaved));
  else
    Tell(Say(scene(), ExtraText::kEditorNotSaved) + error);
}

void EditorPanels::Share() {
  if (!session->Share())
    Tell(Say(scene(), ExtraText::kEditorNotShared));
  else if (!session->shareNotice.empty())
    Tell(session->shareNotice);
}

void EditorPanels::Play() {
  session->TestPlay();
}

bool EditorPanels::Rename(const std::string& name) {
  const bool renamed =
      session->Edit([&name](EditorDocument& document) { return document.SetName(name); });
  // Put back at once, without waiting for Refresh, which LateUpdate runs just when the revision
  // has moved.
  if (!renamed) nameField->SetText(session->document().Level().name);
  return renamed;
}

void EditorPanels::Refresh() {
  const EditorSession& editing = *session;
  const EditorDocument& document = editing.document();
  shown_ = editing.revision();
  if (toldAt_ != shown_ && notice) notice->SetActive(false);
  ShowButton(*btnUndo, document.CanUndo());
  ShowButton(*btnRedo, document.CanRedo());
  ShowButton(*btnGrid, true, document.Grid() > 0);
  ShowButton(*btnSave, document.CanPlay());
  ShowButton(*btnShare, document.CanShare());
  ShowButton(*btnPlay, document.CanPlay());
  // Left alone while it has the focus, or a refresh would overwrite a name half typed.
  if (!nameField->focused()) nameField->SetText(document.Level().name);
  // A mark for changes not saved yet, as editors of every kind show them.
  unsavedMark->SetActive(editing.unsaved());
}

void EditorPanels::Tell(const std::string& text) {
  if (!notice || !noticeText) return;
  noticeText->SetText(text);
  notice->SetActive(true);
  // Read after the save or share has ended: if that moved the revision, the refresh that follows
  // finds the two equal and leaves the notice up.
  toldAt_ = session->revision();
}

void EditorPanels::OnEnable() {
  Stay();
  toldAt_ = kNever;
  // No longer matches the session's revision, so the next LateUpdate refreshes the bar even if
  // nothing was edited.
  shown_ = kNever;
}

void EditorPanels::Update() {
  const engine::Input& input = scene().input();
  const engine::GameObject* question = leaveQuestion.Get();
  const bool asking = question != nullptr && question->activeSelf();
  if (input.GetKeyDown(engine::Key::Escape)) Press(asking ? btnLeaveNo : btnBack);
  if (asking) return;  // the question waits for its answer
  if (input.GetKeyDown(engine::Key::Undo)) Press(btnUndo);
  if (input.GetKeyDown(engine::Key::Redo)) Press(btnRedo);
}

// Clicked, so that a key sounds and acts as its button does, and not while it is greyed.
void EditorPanels::Press(const engine::Ref<engine::Button>& button) {
  if (engine::Button* pressed = button.Get(); pressed != nullptr && pressed->IsInteractable())
    pressed->onClick.Invoke();
}

void EditorPanels::LateUpdate() {
  if (session && session->revision() != shown_) Refresh();
}

}  // namespace editor
