#include "platform/input/FingerTouches.h"

#include <algorithm>

namespace engine {

void FingerTouches::NextFrame() {
  std::erase_if(fingers_, [](const Finger& f) {
    return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
  });
  for (Finger& finger : fingers_) {
    finger.previous = finger.position;
    finger.phase = TouchPhase::Stationary;
  }
  replay_.swap(waiting_);
  waiting_.clear();
  for (const Event& event : replay_) Apply(event);
  replay_.clear();
}

void FingerTouches::Apply(const Event& event) {
  // Once one of a finger's events waits, the later ones wait behind it.
  if (Waiting(event.id) || !TryApply(event)) waiting_.push_back(event);
}

void FingerTouches::CancelAll() {
  std::vector<Event> cancels;
  for (const Finger& finger : fingers_)
    cancels.push_back({Kind::Cancel, finger.id, finger.position});
  for (const Event& event : waiting_) {
    auto known = std::find_if(cancels.begin(), cancels.end(),
                              [&](const Event& cancel) { return cancel.id == event.id; });
    if (known == cancels.end())
      cancels.push_back({Kind::Cancel, event.id, event.at});
    else
      known->at = event.at;
  }
  for (const Event& cancel : cancels) Apply(cancel);
}

bool FingerTouches::Waiting(int64_t id) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [&](const Event& e) { return e.id == id; });
}

bool FingerTouches::TryApply(const Event& event) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == event.id; });
  if (it == fingers_.end()) {
    if (event.kind == Kind::Down)
      fingers_.push_back({event.id, event.at, event.at, TouchPhase::Began});
    return true;  // a lost finger's moves and lifts are dropped
  }
  // Lifted in this frame: whatever comes next is a new touch, for the next frame.
  if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
  switch (event.kind) {
    case Kind::Up:
    case Kind::Cancel:
      if (it->phase == TouchPhase::Began) return false;  // the touch ends next frame
      it->position = event.at;
      it->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    case Kind::Down:  // a second down without a lift: the finger is still there
    case Kind::Move:
      it->position = event.at;
      // A touch that begins has not moved yet: it begins where the frame leaves it.
      if (it->phase == TouchPhase::Began)
        it->previous = event.at;
      else
        it->phase = TouchPhase::Moved;
      return true;
  }
  return true;
}

void FingerTouches::AppendTo(std::vector<Touch>& touches) const {
  for (const Finger& f : fingers_)
    touches.push_back({int(f.id), f.position, f.position - f.previous, f.phase});
}

}  // namespace engine
