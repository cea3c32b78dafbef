#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame, positions in screen pixels (origin bottom left).
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game listens to; a backend reports the others as nothing.
// Plus stands for '+' and '=' (its key unshifted) on either keyboard, Minus for '-'.
// Backspace and Enter serve a text field being edited: a backend reports Backspace once
// for every character it erases there, a held key's repeats too.
enum class Key { Escape, P, Digit1, Digit2, Digit3, Plus, Minus, Backspace, Enter };

// What the keyboard typed between two frames, in its order: characters, and erasures of
// the character before them. A frame applies its erasures before its text, so a backend
// hands each frame only a part that keeps that order: the erasures at the front and the
// text up to the next erasure, which waits for the next frame.
class TypingQueue {
 public:
  void Type(std::string_view utf8);
  void Erase(int count = 1) { pending_.append(static_cast<size_t>(count > 0 ? count : 0), kErase); }
  bool empty() const { return pending_.empty(); }
  void Clear() { pending_.clear(); }
  // The next frame's part: the erasures (as `Key::Backspace` entries added to `keys`) and
  // the text after them, replacing `text`.
  void TakeFrame(std::vector<Key>& keys, std::string& text);

 private:
  static constexpr char kErase = '\b';  // dropped from typed text, a control character
  std::string pending_;
};

// What happened to the window since the last frame, beyond fingers and keys.
struct WindowEvents {
  // It lost the keyboard focus, was minimised or went to the background: the player may
  // not be looking any more.
  bool focusLost = false;
};

// The input of the current frame: a snapshot the backend sets before the frame runs.
class Input {
 public:
  // Room for more fingers and keys than a frame brings, so that a frame's input is copied
  // in without allocating.
  static constexpr size_t kRoom = 16;
  Input() {
    touches_.reserve(kRoom);
    keysDown_.reserve(kRoom);
    typedText_.reserve(kRoom * 4);
  }

  // `controlHeld`: a Ctrl key was down as the wheel turned (a browser's trackpad pinch
  // comes as such a wheel too).
  void SetFrame(const std::vector<Touch>& touches, float scrollWheel,
                const std::vector<Key>& keysDown = {}, WindowEvents window = {},
                bool controlHeld = false);
  // The snapshot for a further frame run on the same input (a faster game speed): the
  // fingers still down are held where they are; taps, lifts, the wheel, keys and window
  // events belong to the first frame only.
  void HoldForNextFrame();
  // The frame's typed text, UTF-8, as the keyboard gave it (a backend sets it after
  // SetFrame, which clears it). A text field filters what it takes.
  void SetTypedText(std::string_view text) { typedText_.assign(text); }
  // The keyboard's keys and text are taken: the rest of the frame sees none (a text field
  // being edited takes them, so that its Escape does not also pause the game).
  void TakeKeyboard();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  // "Mouse ScrollWheel": positive up, negative down, 0 at rest; other names are 0.
  float GetAxis(std::string_view name) const;
  // Whether the key went down since the last frame (a held key's repeats do not count).
  bool GetKeyDown(Key key) const;
  // How many times it went down (a backend reports each Backspace of a held key).
  int KeyPresses(Key key) const;
  bool anyKeyDown() const { return !keysDown_.empty() || !typedText_.empty(); }
  const std::string& typedText() const { return typedText_; }
  bool focusLost() const { return window_.focusLost; }
  bool controlHeld() const { return controlHeld_; }

  // Whether a text field is being edited: the backend reads it after the frame to start
  // or stop the platform's text input (a phone's keyboard). Kept from frame to frame.
  bool wantsText() const { return wantsText_; }
  void SetWantsText(bool wants) { wantsText_ = wants; }

 private:
  std::vector<Touch> touches_;
  float scrollWheel_ = 0;
  std::vector<Key> keysDown_;
  WindowEvents window_;
  bool controlHeld_ = false;
  std::string typedText_;
  bool wantsText_ = false;
};

}  // namespace engine
