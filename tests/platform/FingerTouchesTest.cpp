// A touch screen's finger events turned into each frame's touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/FingerTouches.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Scripts finger events frame by frame and compares the touches that come out as text. Play feeds
// each frame's FingerEvents to one FingerTouches in the order listed, then formats what AppendTo
// gives, one string for each touch. The tables hold one inner list for each frame, so an expected
// result says both what is reported and in which frame. An empty frame still counts: it shows a
// touch staying, a delayed end arriving or a finger gone.
struct FingerEvent {
  char kind;  // 'd'own, 'm'ove, 'u'p, 'c'ancel, 'x' every finger canceled
  int64_t id;
  Vec2 at;
};
using Frame = std::vector<FingerEvent>;

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached only by a value outside the listed phases; the text then fails the comparison instead
  // of leaving the function without a result.
  return "?";
}

// Each frame's touches as "id phase x,y +dx,dy".
std::vector<std::vector<std::string>> Play(const std::vector<Frame>& frames) {
  FingerTouches fingers;
  std::vector<std::vector<std::string>> seen;
  for (const Frame& frame : frames) {
    // The order matters: NextFrame opens the frame before its events go in, and AppendTo reads it
    // after the last one. One FingerTouches serves all the frames, since a lift can carry over to
    // the next.
    fingers.NextFrame();
    for (const FingerEvent& e : frame) {
      if (e.kind == 'd') fingers.Down(e.id, e.at);
      if (e.kind == 'm') fingers.Move(e.id, e.at);
      if (e.kind == 'u') fingers.Up(e.id, e.at);
      if (e.kind == 'c') fingers.Cancel(e.id, e.at);
      // Applies to all fingers at once, so the event's id and position are not used.
      if (e.kind == 'x') fingers.CancelAll();
    }
    std::vector<Touch> touches;
    fingers.AppendTo(touches);
    auto& line = seen.emplace_back();
    for (const Touch& t : touches) {
      // The cast drops any fraction, so the tables keep to whole coordinates. The plus sign in the
      // text is fixed and not a sign of the number: a move from 10,10 to 14,7 reads +4,-3.
      auto number = [](float v) { return std::to_string(int(v)); };
      line.push_back(std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " " +
                     number(t.position.x) + "," + number(t.position.y) + " +" +
                     number(t.deltaPosition.x) + "," + number(t.deltaPosition.y));
    }
  }
  return seen;
}

}  // namespace

TEST(FingerTouches, EveryDownAndLiftIsSeenInItsOwnFrame) {
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    std::vector<std::vector<std::string>> touches;
  };
  // A finger reports one phase a frame, so a quick tap is spread over two. In the second case the
  // down at 10 and the move to 12 merge into Began at 12 with no delta; the lift at 30 waits a
  // frame and becomes Ended with +18. A new down behind a waiting lift waits in turn, which is why
  // down, up, down takes three frames to tell.
  const Case cases[] = {
      {"a slow tap and drag",
       {{{'d', 5, {10, 10}}}, {{'m', 5, {14, 7}}}, {}, {{'u', 5, {15, 7}}}, {}},
       {{"5 Began 10,10 +0,0"},
        {"5 Moved 14,7 +4,-3"},
        {"5 Stationary 14,7 +0,0"},
        {"5 Ended 15,7 +1,0"},
        {}}},
      {"a tap within one frame begins there and ends in the next",
       {{{'d', 7, {10, 10}}, {'m', 7, {12, 10}}, {'u', 7, {30, 10}}}, {}, {}},
       {{"7 Began 12,10 +0,0"}, {"7 Ended 30,10 +18,0"}, {}}},
      {"two fingers tapping together keep their ids",
       {{{'d', 1, {10, 10}}, {'d', 2, {50, 50}}, {'u', 1, {10, 10}}, {'u', 2, {50, 50}}}, {}},
       {{"1 Began 10,10 +0,0", "2 Began 50,50 +0,0"},
        {"1 Ended 10,10 +0,0", "2 Ended 50,50 +0,0"}}},
      {"down, up, down within a frame: the tap, then a touch that stays",
       {{{'d', 7, {10, 10}}, {'u', 7, {10, 10}}, {'d', 7, {40, 10}}}, {}, {}, {}},
       {{"7 Began 10,10 +0,0"},
        {"7 Ended 10,10 +0,0"},
        {"7 Began 40,10 +0,0"},
        {"7 Stationary 40,10 +0,0"}}},
      {"a held finger lifted and put down again: the lift first, the new touch after",
       {{{'d', 3, {10, 10}}}, {{'u', 3, {10, 10}}, {'d', 3, {60, 10}}, {'m', 3, {70, 10}}}, {}},
       {{"3 Began 10,10 +0,0"}, {"3 Ended 10,10 +0,0"}, {"3 Began 70,10 +0,0"}}},
      {"a finger that waits holds no other back",
       {{{'d', 1, {10, 10}}}, {{'d', 2, {50, 50}}, {'u', 2, {50, 50}}, {'m', 1, {20, 10}}}, {}},
       {{"1 Began 10,10 +0,0"},
        {"1 Moved 20,10 +10,0", "2 Began 50,50 +0,0"},
        {"1 Stationary 20,10 +0,0", "2 Ended 50,50 +0,0"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.frames), c.touches) << c.what;
}

TEST(FingerTouches, MovesAndLiftsOfAnUnknownFingerAreDropped) {
  // The second, empty frame shows that the dropped events were not put off until later either.
  EXPECT_THAT(Play({{{'m', 9, {10, 10}}, {'u', 9, {10, 10}}}, {}}),
              ElementsAre(IsEmpty(), IsEmpty()));
}

TEST(FingerTouches, ACanceledFingerEndsCanceledInItsOwnFrameAndItsLiftIsDropped) {
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    std::vector<std::vector<std::string>> touches;
  };
  // In the focus case finger 2 lifts, comes down at 60,60 and is canceled within one frame. Finger
  // 1 is Canceled at once, while finger 2 first shows the old touch's Ended, then Began, then
  // Canceled over three frames. The lifts that arrive afterwards add nothing.
  const Case cases[] = {
      {"canceled where the system took it",
       {{{'d', 5, {10, 10}}}, {{'c', 5, {14, 7}}}, {{'u', 5, {14, 7}}}},
       {{"5 Began 10,10 +0,0"}, {"5 Canceled 14,7 +4,-3"}, {}}},
      {"down and canceled within a frame: it begins, then ends canceled",
       {{{'d', 5, {10, 10}}, {'c', 5, {10, 10}}}, {}, {}},
       {{"5 Began 10,10 +0,0"}, {"5 Canceled 10,10 +0,0"}, {}}},
      {"the focus lost: the fingers held and the one still to come down",
       {{{'d', 1, {10, 10}}, {'d', 2, {50, 50}}},
        {{'u', 2, {50, 50}}, {'d', 2, {60, 60}}, {'x', 0, {}}},
        {{'u', 1, {10, 10}}},
        {{'u', 2, {60, 60}}},
        {}},
       {{"1 Began 10,10 +0,0", "2 Began 50,50 +0,0"},
        {"1 Canceled 10,10 +0,0", "2 Ended 50,50 +0,0"},
        {"2 Began 60,60 +0,0"},
        {"2 Canceled 60,60 +0,0"},
        {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.frames), c.touches) << c.what;
}
