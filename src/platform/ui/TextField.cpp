#include "platform/ui/TextField.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr float kCaretPeriod = 1.0f;  // seconds: shown for the first half, after each edit
constexpr const char* kCaret = "|";

bool Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string TextField::Accepted(std::string_view typed, size_t room) {
  std::string accepted;
  for (size_t i = 0; i < typed.size();) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    size_t length = 1;
    bool drawn = lead >= 0x20 && lead < 0x7F;
    // Latin-1's upper half, without its controls, is the only two-byte UTF-8 kept: 0xC2 0xA0
    // (no-break space) to 0xC3 0xBF.
    if ((lead == 0xC2 || lead == 0xC3) && i + 1 < typed.size() &&
        Continuation(static_cast<unsigned char>(typed[i + 1]))) {
      length = 2;
      drawn = lead == 0xC3 || static_cast<unsigned char>(typed[i + 1]) >= 0xA0;
    } else if (lead >= 0x80) {
      // Any other character goes whole, with its continuation bytes (stray ones with it).
      while (i + length < typed.size() &&
             Continuation(static_cast<unsigned char>(typed[i + length])))
        ++length;
      drawn = false;
    }
    if (drawn && accepted.size() + length <= room) accepted.append(typed.substr(i, length));
    i += length;
  }
  return accepted;
}

void TextField::SetText(std::string_view text) {
  text_ = Accepted(text, maxBytes);
  Refresh();
}

bool TextField::focused() const {
  return isActiveAndEnabled() && scene().ui().focusedField() == this;
}

void TextField::Focus() {
  if (focused() || !IsInteractable()) return;
  EventSystem& ui = scene().ui();
  if (TextField* other = ui.focusedField()) other->Blur();
  ui.SetFocusedField(this);
  scene().input().SetWantsText(true);
  before_ = text_;
  caretClock_ = 0;
  Refresh();
}

void TextField::Blur(bool keep) {
  if (!focused()) return;
  EndEdit();
  if (!keep) text_ = before_;
  Refresh();
  if (keep) onSubmit.Invoke(text_);
}

void TextField::EndEdit() {
  scene().ui().SetFocusedField(nullptr);
  scene().input().SetWantsText(false);
}

void TextField::TakeKeyboard(const Input& input) {
  for (int erased = input.KeyPresses(Key::Backspace); erased > 0 && !text_.empty(); --erased)
    EraseLast();
  Insert(input.typedText());
  if (input.GetKeyDown(Key::Backspace) || !input.typedText().empty()) caretClock_ = 0;
  if (input.GetKeyDown(Key::Escape))
    Blur(false);
  else if (input.GetKeyDown(Key::Enter))
    Blur();
  else
    Refresh();
}

void TextField::Insert(std::string_view typed) {
  if (text_.size() >= maxBytes) return;
  text_ += Accepted(typed, maxBytes - text_.size());
}

void TextField::EraseLast() {
  while (!text_.empty() && Continuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
}

void TextField::OnEnable() {
  scene().ui().Register(*this);
}

// A field that goes away mid-edit keeps what was typed, unsubmitted: its owner may be on
// its way out too, and reads the text when it comes back.
void TextField::OnDisable() {
  scene().ui().Unregister(*this);
  if (scene().ui().focusedField() == this) EndEdit();
  Refresh();
}

// Every frame, so that a placeholder or colour set after the field was built shows too.
void TextField::Update() {
  if (focused()) caretClock_ += scene().time().unscaledDeltaTime();
  Refresh();
}

void TextField::PointerUp(Vec2 screen, bool over) {
  Selectable::PointerUp(screen, over);
  if (over) Focus();
}

void TextField::Refresh() {
  Text* shown = label.Get();
  if (shown == nullptr) return;
  const bool editing = isActiveAndEnabled() && scene().ui().focusedField() == this;
  const bool caret = editing && std::fmod(caretClock_, kCaretPeriod) < kCaretPeriod / 2;
  const bool empty = text_.empty();
  // The caret stands where the next character goes: before the placeholder, after the text.
  std::string wanted = caret && empty ? kCaret : "";
  wanted += empty ? placeholder : text_;
  if (caret && !empty) wanted += kCaret;
  // Laid out again only when it changes: the caret's blink is one change a half second.
  if (shown->text() != wanted) shown->SetText(std::move(wanted));
  shown->SetColor(empty ? placeholderColor : textColor);
}

}  // namespace engine
