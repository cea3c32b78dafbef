#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/Input.h"

namespace engine {

// A touch screen's finger events, as they arrive, turned into each frame's touches. A
// finger shows one change a frame: one that comes down and lifts within a frame still
// begins in it and ends in the next, so the game sees the tap; what a finger does after
// such a change waits for the following frame, in order. Other fingers go on meanwhile.
class FingerTouches {
 public:
  // Starts a frame: lifted fingers are gone, the rest stand still until they move, and
  // what was held back from the frame before is applied.
  void NextFrame();

  void Down(int64_t id, Vec2 at) { Apply({Kind::Down, id, at}); }
  void Move(int64_t id, Vec2 at) { Apply({Kind::Move, id, at}); }
  void Up(int64_t id, Vec2 at) { Apply({Kind::Up, id, at}); }
  // The system took the finger (a gesture, a notification): it ends, canceled, so that it
  // clicks nothing.
  void Cancel(int64_t id, Vec2 at) { Apply({Kind::Cancel, id, at}); }
  // Every finger down, or coming down in a later frame, canceled: the window lost the
  // focus, and their lifts may never come.
  void CancelAll();

  // This frame's fingers, in the order they came down.
  void AppendTo(std::vector<Touch>& touches) const;

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    int64_t id;
    Vec2 at;
  };
  struct Finger {
    int64_t id;
    Vec2 position, previous;
    TouchPhase phase;
  };

  void Apply(const Event& event);
  // False when the event must wait for the next frame.
  bool TryApply(const Event& event);
  bool Waiting(int64_t id) const;

  std::vector<Finger> fingers_;
  std::vector<Event> waiting_, replay_;
};

}  // namespace engine
