#pragma once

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
// Undo is Ctrl+Z, Redo Ctrl+Y or Ctrl+Shift+Z (Cmd for Ctrl on a Mac), the editors' keys.
enum class Key { Escape, P, Digit1, Digit2, Digit3, Plus, Minus, Undo, Redo };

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

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  // "Mouse ScrollWheel": positive up, negative down, 0 at rest; other names are 0.
  float GetAxis(std::string_view name) const;
  // Whether the key went down since the last frame (a held key's repeats do not count).
  bool GetKeyDown(Key key) const;
  bool anyKeyDown() const { return !keysDown_.empty(); }
  bool focusLost() const { return window_.focusLost; }
  bool controlHeld() const { return controlHeld_; }

 private:
  std::vector<Touch> touches_;
  float scrollWheel_ = 0;
  std::vector<Key> keysDown_;
  WindowEvents window_;
  bool controlHeld_ = false;
};

}  // namespace engine
