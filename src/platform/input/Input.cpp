/*
 * Holds one frame's input as a snapshot for queries, and cuts queued typing into parts a frame can
 * apply. SetFrame replaces the lists and flags but leaves the wish for text input alone;
 * HoldForNextFrame then strips the same snapshot down for a further run, keeping the Ctrl flag.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

// Copied into storage kept from frame to frame: a backend's lists are reused, not handed over.
void Input::SetFrame(const std::vector<Touch>& touches, float scrollWheel,
                     const std::vector<Key>& keysDown, WindowEvents window, bool controlHeld) {
  touches_.assign(touches.begin(), touches.end());
  scrollWheel_ = scrollWheel;
  keysDown_.assign(keysDown.begin(), keysDown.end());
  window_ = window;
  controlHeld_ = controlHeld;
  typedText_.clear();
}

void Input::HoldForNextFrame() {
  auto lifted = [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  };
  // Lifted touches must go before the loop below, which would otherwise turn them into fingers
  // still held.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), lifted), touches_.end());
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  scrollWheel_ = 0;
  keysDown_.clear();
  typedText_.clear();
  window_ = {};
}

void Input::TakeKeyboard() {
  keysDown_.clear();
  typedText_.clear();
}

int Input::KeyPresses(Key key) const {
  return static_cast<int>(std::count(keysDown_.begin(), keysDown_.end(), key));
}

void TypingQueue::Type(std::string_view utf8) {
  for (char byte : utf8)
    if (byte != kErase) pending_.push_back(byte);
}

void TypingQueue::TakeFrame(std::vector<Key>& keys, std::string& text) {
  size_t erasures = pending_.find_first_not_of(kErase);
  if (erasures == std::string::npos) erasures = pending_.size();
  keys.insert(keys.end(), erasures, Key::Backspace);
  // With two erasures, "ab", an erasure and "c" queued, erasures is 2 and end is 4: two Backspaces
  // and "ab" go out, the rest waits. With no later erasure, min turns npos into the queue's size.
  size_t end = std::min(pending_.find(kErase, erasures), pending_.size());
  text.assign(pending_, erasures, end - erasures);
  pending_.erase(0, end);
}

float Input::GetAxis(std::string_view name) const {
  return name == "Mouse ScrollWheel" ? scrollWheel_ : 0.0f;
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

}  // namespace engine
