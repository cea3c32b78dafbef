#pragma once

// The editor's top bar: Back (which asks first when the level has unsaved changes), the
// level's name, Undo, Redo, the grid, Save, Share and Test play; and the notice line
// that tells how a save or a share went. Escape is Back, or No while the question shows;
// the desktop's undo and redo keys are the buttons'.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class TextField;
}  // namespace engine

namespace editor {

class EditorSession;

class EditorPanels final : public engine::ComponentOf<EditorPanels> {
 public:
  engine::Ref<EditorSession> session;
  engine::Ref<engine::Button> btnBack, btnUndo, btnRedo, btnGrid, btnSave, btnShare, btnPlay;
  engine::Ref<engine::TextField> nameField;
  engine::Ref<engine::GameObject> unsavedMark;  // shown while changes are not saved
  engine::Ref<engine::GameObject> leaveQuestion;
  engine::Ref<engine::Button> btnLeaveNo;
  engine::Ref<engine::GameObject> notice;  // shown until the next change
  engine::Ref<engine::Text> noticeText;

  void Back();
  void Leave();
  void Stay();
  void Undo();
  void Redo();
  void ToggleGrid();
  void Save();
  void Share();
  void Play();
  // False when the document refuses the name (an empty one); the field then shows the
  // name the level keeps.
  bool Rename(const std::string& name);
  void NameSubmitted(const std::string& name) { Rename(name); }

  // Shows the session as it is now.
  void Refresh();

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(session)(btnBack)(
        btnUndo)(btnRedo)(btnGrid)(btnSave)(btnShare)(btnPlay)(nameField)(unsavedMark)(leaveQuestion)(btnLeaveNo)(notice)(noticeText);
  }

 private:
  void Tell(const std::string& text);
  static void Press(const engine::Ref<engine::Button>& button);

  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  uint64_t shown_ = kNever;
  uint64_t toldAt_ = kNever;
};

}  // namespace editor
