#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Input;
class Text;

// A one-line text box: a tap focuses it (a caret shows; the platform's keyboard comes up on a
// phone), typed text is inserted at the end, Backspace removes the last character (a whole
// UTF-8 character), Enter or a tap elsewhere ends the edit (onSubmit fires with the text),
// Escape ends it restoring the text it had. maxBytes caps the text at a character boundary.
// Control characters never enter, nor do characters beyond Latin-1, which no label can draw:
// the text holds only what it shows. The label shows `placeholder` dimmed while empty.
//
// While it is edited the field takes the whole keyboard of each frame, before any Update
// runs: its Escape, Enter or a typed "p" reach nothing else (the pause menu, a menu's way
// back, the game speed's keys).
class TextField final : public ComponentOf<TextField, Selectable> {
 public:
  UiEvent<const std::string&> onSubmit{"TextField.onSubmit"};
  std::string placeholder;
  size_t maxBytes = 64;
  Ref<Text> label;  // the Text it draws into
  Color textColor = Color::White();
  Color placeholderColor{1, 1, 1, 0.45f};

  const std::string& text() const { return text_; }
  // Filtered and capped as typed text is; fires nothing.
  void SetText(std::string_view text);

  bool focused() const;
  // Starts an edit (ending another field's); a field that is not interactable stays as it is.
  void Focus();
  // Ends the edit: `keep` keeps the text and fires onSubmit, otherwise the text it had when
  // the edit began comes back and nothing fires. Nothing happens to a field not edited.
  void Blur(bool keep = true);

  // The part of `typed` a field takes: Latin-1 characters other than controls, whole, in at
  // most `room` bytes (one that does not fit is left out, a smaller one after it may enter).
  static std::string Accepted(std::string_view typed, size_t room);

  // The frame's keyboard, from the event layer while the field is edited.
  void TakeKeyboard(const Input& input);

  void Awake() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitRefs(RefVisitor& visit) override {
    Selectable::VisitRefs(visit);
    visit(label);
    onSubmit.VisitRefs(visit);
  }
  void PointerUp(Vec2 screen, bool over) override;

 private:
  void Insert(std::string_view typed);
  void EraseLast();
  void EndEdit();
  void Refresh();

  std::string text_;
  std::string before_;    // the text as the edit began, for Escape
  float caretClock_ = 0;  // unscaled seconds since the last edit: the caret blinks on it
};

}  // namespace engine
