// The human controls: the selection state machine, reach, launch counts, camera and wheel.
#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/BattleFixture.h"
#include "control/Controls.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;
using game::Controls;
using ::testing::ElementsAre;

namespace {

// A fixture for the human player's controls: an orthographic camera, the launch slider, the
// infinite toggle and an audio source on blue. Tests place their bases first, call Arm() to add
// Controls, then feed touches and wheel turns through Input() and read the results from the bases,
// the camera and the slider.
class ControlsTest : public BattleFixture {
 protected:
  // The starting values are ones the tests count on: a camera size of 6 for the pan and zoom sums,
  // and a slider at 40 of 100 for the launch and wheel counts. The audio source must not play on
  // awake, or Sounding() would be true before any tap.
  ControlsTest() {
    GameObject& eye = scene.CreateObject("Main Camera");
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6);
    GameObject& panel = scene.CreateObject("Panel");
    panel.AddComponent<engine::Canvas>();
    GameObject& sliderObject = scene.CreateObject("Slider", &panel);
    auto& rect = sliderObject.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = {400, 80};
    sliderObject.SetLocalPosition({200, 40});
    sliderObject.AddComponent<engine::Image>();
    slider = &sliderObject.AddComponent<engine::Slider>();
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetValue(40);
    toggle = &scene.CreateObject("Toggle", &panel).AddComponent<engine::Toggle>();
    blue->AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  }

  // The controls join once the map is there, as in a level: they list its bases at start.
  void Arm() {
    // Every reference is set before Frame(0), so the component's first frame finds them wired
    // while no time passes.
    controls = &blue->AddComponent<Controls>();
    controls->sliderLanzamiento = slider->gameObject();
    controls->CheckInfinite = *toggle;
    controls->camaraTouchs = *camera;
    // The pinch test meets both limits, 2 and 8, starting from the constructor's 6.
    controls->zoomOutMin = 2;
    controls->zoomOutMax = 8;
    // Both sounds share one clip here, so Sounding() tells that something was played but not which
    // of the two.
    controls->Clicker = art.captureSound;
    controls->DesClicker = art.captureSound;
    scene.Frame(0);
  }

  // Runs exactly one frame with the given touches and wheel, then empties the input so that a
  // later Frames() call doesn't see them again. Phases aren't worked out here: a caller must send
  // Began, Moved and Ended itself, one call per frame.
  void Input(const std::vector<engine::Touch>& touches, float wheel = 0) {
    scene.input().SetFrame(touches, wheel);
    scene.Frame(kFrame);
    scene.input().SetFrame({}, 0);
  }
  // The screen point is worked out at the time of the call, so a tap still lands on the base after
  // a test has changed the screen or the camera.
  void Tap(GameObject& base) { TapAt(camera->WorldToScreenPoint(base.position())); }
  // A tap takes two frames, finger down and then up at the same point with no movement between.
  void TapAt(Vec2 screen) {
    Input({{0, screen, {}, TouchPhase::Began}});
    Input({{0, screen, {}, TouchPhase::Ended}});
  }
  // Stays true for as long as a clip plays, so a test must call Hush() before it can tell a new
  // sound from the previous one.
  bool Sounding() { return blue->GetComponent<engine::AudioSource>()->isPlaying(); }
  void Hush() { blue->GetComponent<engine::AudioSource>()->Stop(); }

  engine::Camera* camera;
  engine::Slider* slider;
  engine::Toggle* toggle;
  // Null until Arm() runs; a test that skips it can't use this pointer.
  Controls* controls = nullptr;
};

std::vector<std::string> Names(const std::vector<engine::Ref<GameObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& object : objects) names.push_back(object->name());
  return names;
}

}  // namespace

// With bodies 0.8 in radius, the edge base's nearest point is 5.4 away and the outside one's is
// 5.6, so the reach is pinned between those two. ElementsAre also fixes the order, which is that
// of creation, and shows that the origin isn't listed among its own destinations.
TEST_F(ControlsTest, ReachCoversBodiesPartlyInsideTheCircleWhoeverOwnsThem) {
  GameObject& origin = AddBase("origin", {0, 0}, 50, blue);
  AddBase("enemy", {5, 0}, 50, red);
  AddBase("edge", {0, 6.2f}, 50);      // body from 5.4 to 7.0: partly inside
  AddBase("outside", {0, -6.4f}, 50);  // body from -5.6 to -7.2: wholly outside
  AddBase("own", {-3, 0}, 50, blue);
  Arm();
  EXPECT_THAT(Names(game::Mapping1::Destinos(origin)), ElementsAre("enemy", "edge", "own"));
}

// Walks one selection through its states: nothing selected, A selected, A let go by a second tap,
// A selected again and kept through taps it can't use, then a launch at a base in reach, which
// ends the selection.
TEST_F(ControlsTest, SelectionStateMachine) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& near = AddBase("near", {4, 0}, 100, blue);
  GameObject& farOwn = AddBase("farOwn", {-9, 0}, 100, blue);
  GameObject& enemy = AddBase("enemy", {0, 4}, 100, red);
  GameObject& farEnemy = AddBase("farEnemy", {9, 4}, 100, red);
  Arm();
  Frames(1);

  Tap(enemy);
  EXPECT_EQ(controls->PuntoOrigen(), nullptr) << "another team's base selects nothing";
  EXPECT_FALSE(Sounding());

  Tap(a);
  EXPECT_EQ(controls->PuntoOrigen(), &a);
  EXPECT_TRUE(B(a).OrigenParticle->isPlaying());
  EXPECT_TRUE(B(a).RangoParticle->isPlaying());
  EXPECT_TRUE(B(a).RangoParticle->gameObject().GetComponentInChildren<engine::Image>()->enabled());
  EXPECT_TRUE(Sounding());
  // Without this the selection's own sound would still be playing when the deselection is checked
  // for silence.
  Hush();

  Tap(a);
  EXPECT_EQ(controls->PuntoOrigen(), nullptr);
  EXPECT_FALSE(B(a).OrigenParticle->isPlaying());
  EXPECT_FALSE(B(a).RangoParticle->gameObject().GetComponentInChildren<engine::Image>()->enabled());
  EXPECT_FALSE(Sounding()) << "deselecting is silent";

  Tap(a);
  Hush();
  // One own and one enemy base, 9 and about 9.8 units from A. Neither becomes a target, and the
  // own one doesn't take over the selection either.
  for (GameObject* unreachable : {&farOwn, &farEnemy}) {
    Tap(*unreachable);
    EXPECT_EQ(controls->PuntoOrigen(), &a) << unreachable->name();
  }
  TapAt(camera->WorldToScreenPoint({-5, -3}));  // empty ground
  EXPECT_EQ(controls->PuntoOrigen(), &a);

  Tap(near);
  EXPECT_EQ(controls->PuntoOrigen(), nullptr);
  EXPECT_FALSE(controls->PuntosDestinoPosibles().has_value());
  EXPECT_EQ(B(a).Destinoc1(), &near) << "a reinforcement";
  // The count is the slider's starting value from the constructor.
  EXPECT_EQ(B(a).ContadorLanzamientoVigente(), 40);
  EXPECT_TRUE(B(near).DestinoParticle->isPlaying());
  EXPECT_TRUE(Sounding());
}

// The count is the slider's value cut down to a whole number, so 40.9 orders 40, and zero is
// accepted as a count. With the toggle on the slider is ignored: 12 becomes an unlimited order.
TEST_F(ControlsTest, LaunchCountsComeFromTheSliderOrTheToggle) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& b = AddBase("B", {4, 0}, 100, red);
  Arm();
  struct Case {
    float slider;
    bool infinite;
    float counter;
  };
  for (Case c : {Case{40.9f, false, 40}, {0, false, 0}, {12, true, INFINITY}}) {
    // Whole numbers must be off, or the slider itself could round 40.9 before the controls read
    // it.
    slider->SetWholeNumbers(false);
    slider->SetValue(c.slider);
    toggle->SetIsOnWithoutNotify(c.infinite);
    Tap(a);
    Tap(b);
    EXPECT_EQ(B(a).ContadorLanzamientoVigente(), c.counter) << c.slider;
    EXPECT_EQ(controls->PuntoOrigen(), nullptr);
    EXPECT_FALSE(B(a).OrigenParticle->isPlaying());
    // Clears the order in force, so that the next case starts from a base with none.
    B(a).ContadorLanzamientoVigente(0);
  }
}

TEST_F(ControlsTest, CapturedSelectionIsDroppedAtTheEndOfTheFrame) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& b = AddBase("B", {4, 0}, 100, blue);
  Arm();
  Tap(a);
  B(a).DuenioBase1(*red);
  Frames(1);
  EXPECT_EQ(controls->PuntoOrigen(), nullptr);
  // A is now red, so this tap selects nothing. Had the controls kept A as origin, the tap on B
  // would have launched from A instead of selecting B, and A's counter would not be 0.
  Tap(a);
  Tap(b);
  EXPECT_EQ(controls->PuntoOrigen(), &b) << "the lost base gave no order; b is selected anew";
  EXPECT_EQ(B(a).ContadorLanzamientoVigente(), 0);
}

TEST_F(ControlsTest, OneFingerPansUnlessItStartsOnTheInterface) {
  Arm();
  Input({{0, {1000, 500}, {}, TouchPhase::Began}});
  Input({{0, {1100, 540}, {100, 40}, TouchPhase::Moved}});
  Vec2 moved = camera->gameObject().position();
  // The camera moves against the finger so that the map follows it: 100 pixels x 0.0025 x size 6
  // gives 1.5 units to the left, and 40 pixels give 0.6 down.
  EXPECT_NEAR(moved.x, -100 * 0.0025f * 6, 1e-5);
  EXPECT_NEAR(moved.y, -40 * 0.0025f * 6, 1e-5);
  // Finger 0 was never lifted after its first drag, so this new Began alone has to settle that the
  // next move doesn't pan.
  Input({{0, {200, 40}, {}, TouchPhase::Began}});  // on the slider
  Input({{0, {250, 40}, {50, 0}, TouchPhase::Moved}});
  EXPECT_EQ(camera->gameObject().position(), moved);
}

// Where a finger came down decides whether its drag pans, wherever it goes afterwards.
// The slider spans (0, 0) to (400, 80) on the screen.
TEST_F(ControlsTest, ADragPansWhenItCameDownOnTheMap) {
  Arm();
  using Frames = std::vector<std::vector<engine::Touch>>;
  // Builds four frames: down at `from`, a move to `to`, a further 10 pixels to the right, and the
  // lift. A drag that pans therefore covers `to - from` plus (10, 0), which is why 100 pixels
  // across are expected as 110, and 600 to 300 as -290.
  auto drag = [](int finger, Vec2 from, Vec2 to) {
    return Frames{{{finger, from, {}, TouchPhase::Began}},
                  {{finger, to, to - from, TouchPhase::Moved}},
                  {{finger, to + Vec2{10, 0}, {10, 0}, TouchPhase::Moved}},
                  {{finger, to + Vec2{10, 0}, {}, TouchPhase::Ended}}};
  };
  const Vec2 map{1000, 500}, slider{200, 40};
  struct Case {
    const char* what;
    Frames frames;
    Vec2 panned;  // screen pixels the map followed
  };
  // The order matters: the fourth case reuses the finger that had just come down on the slider, so
  // it shows that a lift and a new touch clear the earlier verdict. In the last case finger 1
  // moves only after finger 0 has lifted, and it still may not pan.
  const Case cases[] = {
      {"map to map", drag(0, map, map + Vec2{100, 40}), {110, 40}},
      {"from the map onto the slider", drag(0, {600, 40}, {300, 40}), {-290, 0}},
      {"from the slider off it", drag(0, slider, {200, 300}), {}},
      {"the same finger later, down on the map", drag(0, map, map + Vec2{50, 0}), {60, 0}},
      {"a second finger that came down on the slider, alone once the first lifts",
       {{{0, map, {}, TouchPhase::Began}},
        {{0, map, {}, TouchPhase::Stationary}, {1, slider, {}, TouchPhase::Began}},
        {{0, map, {}, TouchPhase::Ended}, {1, slider, {}, TouchPhase::Stationary}},
        {{1, {200, 300}, {0, 260}, TouchPhase::Moved}},
        {{1, {200, 300}, {}, TouchPhase::Ended}}},
       {}},
  };
  for (const Case& c : cases) {
    // Each case starts from the origin, so the camera's position is the whole distance panned.
    camera->gameObject().SetPosition({0, 0});
    for (const auto& frame : c.frames) Input(frame);
    Vec2 expected = c.panned * (-Controls::VelocidadMovimientoCamara * 6);
    Vec2 moved = camera->gameObject().position();
    EXPECT_NEAR(moved.x, expected.x, 1e-4) << c.what;
    EXPECT_NEAR(moved.y, expected.y, 1e-4) << c.what;
  }
}

TEST_F(ControlsTest, PinchZoomStaysWithinItsLimits) {
  Arm();
  // The positions given are those after the move, and the deltas lead back to the earlier gap. For
  // pinch(300, 400) the fingers are at 760 and 1160 with deltas of -50 and 50, so they were at 810
  // and 1110, 300 apart.
  auto pinch = [&](float from, float to) {
    Input({{0, {960 - to / 2, 540}, {(from - to) / 2, 0}, TouchPhase::Moved},
           {1, {960 + to / 2, 540}, {(to - from) / 2, 0}, TouchPhase::Moved}});
  };
  pinch(300, 400);  // spreading zooms in by 100 x 0.01
  EXPECT_NEAR(camera->orthographicSize(), 5, 1e-5);
  // Closing by 300 adds 3 and lands on the upper limit, 5 + 3 = 8. Spreading by 900 next would
  // give 8 - 9 = -1, which is held at 2.
  pinch(400, 100);
  EXPECT_EQ(camera->orthographicSize(), 8);
  pinch(100, 1000);
  EXPECT_EQ(camera->orthographicSize(), 2);
  Input({{0, {0, 0}, {}, TouchPhase::Moved},
         {1, {10, 0}, {}, TouchPhase::Moved},
         {2, {20, 0}, {}, TouchPhase::Moved}});
  EXPECT_EQ(camera->orthographicSize(), 2) << "three fingers do nothing";
}

// Only the wheel's direction counts, not its size: turns of 0.1 and 3 each add 2, taking 40 to 44.
// From 99 a step would reach 101 and is held at 100.
TEST_F(ControlsTest, WheelStepsTheSliderByTwo) {
  Arm();
  Input({}, 0.1f);
  Input({}, 3);
  EXPECT_EQ(slider->value(), 44);
  Input({}, -1);
  EXPECT_EQ(slider->value(), 42);
  slider->SetValue(99);
  Input({}, 1);
  EXPECT_EQ(slider->value(), 100) << "the slider keeps its range";
}

// Taps are taken even at time scale 0. The order waits on the base without sending anything, and
// the first packet leaves once time runs again.
TEST_F(ControlsTest, LaunchOrderedWhileTimeStandsStillLeavesWhenItRuns) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& b = AddBase("B", {4, 0}, 100, red);
  Arm();
  scene.time().SetTimeScale(0);
  Tap(a);
  Tap(b);
  Frames(10);
  EXPECT_TRUE(Packets().empty());
  scene.time().SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(Packets().size(), 1u);
}

namespace {

// The RGB of what a selection shows on `base`: its reach circle, its range and origin
// sparks, and the launch flash on it as a target.
struct SelectionLook {
  engine::Color circle, range, origin, destination;
};

// The circle is an image beneath the range effect's object. The spark colours come from the
// effects' settings, so they can be read whether or not an effect is playing.
SelectionLook LookOf(game::Base& base) {
  return {base.RangoParticle->gameObject().GetComponentInChildren<engine::Image>()->color(),
          base.RangoParticle->settings().look.color, base.OrigenParticle->settings().look.color,
          base.DestinoParticle->settings().look.color};
}

// Alpha is left out of the colour comparison because the effects have a transparency of their own;
// it only has to be above zero, so that the tint can be seen.
void ExpectTint(engine::Color seen, engine::Color team, const char* what) {
  EXPECT_EQ(seen.WithAlpha(1), team.WithAlpha(1)) << what;
  EXPECT_GT(seen.a, 0) << what;
}

}  // namespace

// Whoever selects, the reach circle and the effects are in the colour of the selecting
// base's owner, so that a computer's selection is never taken for the player's.
TEST_F(ControlsTest, SelectionAndLaunchEffectsTakeTheSelectingTeamsColour) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& enemy = AddBase("enemy", {4, 0}, 100, red);
  Arm();
  Frames(1);
  Tap(a);
  // The launch ends the selection, yet A's colours are still read afterwards, as its effects keep
  // the last tint they were given.
  Tap(enemy);
  const engine::Color human = S(*blue).ColorEquipo(), computer = S(*red).ColorEquipo();
  ExpectTint(LookOf(B(a)).circle, human, "the human's reach circle");
  ExpectTint(LookOf(B(a)).range, human, "the human's range sparks");
  ExpectTint(LookOf(B(a)).origin, human, "the human's origin sparks");
  ExpectTint(LookOf(B(enemy)).destination, human, "the human's launch on its target");
  // Called directly because no computer player runs in this scene. The enemy's launch flash was
  // checked just before, while it carried the human's colour; its origin effects now take its own
  // team's.
  game::MarkOrigin(B(enemy));  // as the computer player selects
  ExpectTint(LookOf(B(enemy)).circle, computer, "the computer's reach circle");
  ExpectTint(LookOf(B(enemy)).range, computer, "the computer's range sparks");
  ExpectTint(LookOf(B(enemy)).origin, computer, "the computer's origin sparks");
}

// A tap the selection cannot take: the reach circle flashes and fades back, and the
// refusal is heard through the effects group; on empty ground the circle flashes silently.
TEST_F(ControlsTest, ATapTheSelectionCannotTakeFlashesTheReachCircleAndIsRefused) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& farOwn = AddBase("farOwn", {-9, 0}, 100, blue);
  GameObject& farEnemy = AddBase("farEnemy", {9, 4}, 100, red);
  Arm();
  // Distinct clips replace the shared one from Arm(), so that speaker.clip() can tell a refusal
  // from a choice.
  controls->Clicker = art.selectSound;
  controls->RefuseClicker = art.lockedSound;
  auto& speaker = *blue->GetComponent<engine::AudioSource>();
  speaker.SetOutputGroup(engine::AudioGroup::Effects);
  engine::Image& circle = *B(a).RangoParticle->gameObject().GetComponentInChildren<engine::Image>();
  const float rest = circle.color().a;
  // The resting circle must be faint, or the alpha above 0.9 expected below wouldn't prove a
  // flash.
  ASSERT_LT(rest, 0.5f);
  // Sets the effects group to the given level, renders a short stretch of sound and returns its
  // highest absolute sample over all channels; 0 means complete silence.
  auto loudest = [&](float decibels) {
    scene.audio().mixer().SetFloat("Effects", decibels);
    constexpr size_t kFrames = 2400;  // 50 ms
    std::vector<float> out(engine::AudioSystem::kChannels * kFrames);
    scene.audio().Render(out.data(), kFrames);
    float peak = 0;
    for (float sample : out) peak = std::max(peak, std::fabs(sample));
    return peak;
  };
  Tap(a);
  Hush();
  struct Case {
    const char* what;
    std::optional<Vec2> at;  // none: empty ground
    bool heard;
  };
  for (const Case& c : {Case{"an own base out of reach", farOwn.position(), true},
                        Case{"an enemy out of reach", farEnemy.position(), true},
                        Case{"empty ground", std::nullopt, false}}) {
    SCOPED_TRACE(c.what);
    TapAt(camera->WorldToScreenPoint(c.at.value_or(Vec2{-4, -4})));
    EXPECT_EQ(controls->PuntoOrigen(), &a) << "the selection stays";
    EXPECT_TRUE(controls->ReachFlashing());
    EXPECT_GT(circle.color().a, 0.9f);
    EXPECT_EQ(Sounding(), c.heard);
    if (c.heard) {
      EXPECT_EQ(speaker.clip(), art.lockedSound);
      EXPECT_GT(loudest(0), 0.01f) << "heard at the effects volume";
    }
    Frames(16);  // half a second
    EXPECT_FALSE(controls->ReachFlashing());
    EXPECT_FLOAT_EQ(circle.color().a, rest);
    // The refusal must be stopped here, or the empty-ground case could take it for a sound of its
    // own.
    Hush();
  }
  TapAt(camera->WorldToScreenPoint(farEnemy.position()));
  EXPECT_EQ(loudest(engine::AudioMixer::kSilentDecibels), 0) << "the effects volume rules it";
  // The refused tap just before has started a new flash, and no frames are left for it to fade, so
  // this deselection interrupts it.
  Tap(a);
  EXPECT_EQ(controls->PuntoOrigen(), nullptr);
  EXPECT_FLOAT_EQ(circle.color().a, rest) << "a flash cut short leaves the circle as it was";
  EXPECT_FALSE(circle.enabled());
}

// A phone held sideways: a tap off a body but within 24 CSS px of a base's centre takes the
// nearest such base; one 30 CSS px from any takes none.
TEST_F(ControlsTest, ATapWithinAFingersSlopTakesTheNearestBase) {
  scene.screen().SetSize(2532, 1170);
  scene.screen().SetDensity(3);
  camera->SetOrthographicSize(12);
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& b = AddBase("B", {2.4f, 0}, 100, blue);
  Arm();
  // World units in one CSS pixel: three device pixels at this density.
  const float cssPixel = 3 * camera->WorldUnitsPerPixel();
  const float radius = a.localScale().x * 0.5f;
  // Taps at half - 2 and half + 2 lie 4 CSS pixels apart on either side of the midpoint. The two
  // checks below make sure that they miss both bodies yet are within the slop of both bases, so
  // only the nearer centre can decide.
  const float half = (b.position().x - a.position().x) / cssPixel / 2;  // CSS px to the middle
  ASSERT_GT((half - 2) * cssPixel, radius) << "the taps must miss the bodies";
  ASSERT_LT(half + 2, game::kFingerSlop);
  struct Case {
    float fromA;  // CSS px to the right of A's centre
    GameObject* taken;
  };
  for (Case c : {Case{-20, &a}, Case{-30, nullptr}, Case{half - 2, &a}, Case{half + 2, &b}}) {
    TapAt(camera->WorldToScreenPoint(a.position() + Vec2{c.fromA * cssPixel, 0}));
    EXPECT_EQ(controls->PuntoOrigen(), c.taken) << c.fromA;
    // Tapping the selected base lets it go. Otherwise the next case's tap could become a launch
    // between A and B rather than a fresh choice.
    if (GameObject* selected = controls->PuntoOrigen()) Tap(*selected);
  }
}

// The finger feels what it does: a light buzz for a choice, a firmer one for a launch, the
// firmest for a base the player takes; none for the bases a level hands out or for the
// computer's captures, and none at all once the player turns them off.
TEST_F(ControlsTest, TheFingerFeelsAChoiceALaunchAndACaptureUnlessTurnedOff) {
  GameObject& a = AddBase("A", {0, 0}, 100, blue);
  GameObject& b = AddBase("B", {4, 0}, 5);
  std::vector<int> felt;
  // The motor is replaced before Arm(), so a buzz for the bases already owned at the start would
  // be recorded too and break the count of two below.
  scene.haptics().SetMotor([&felt](int milliseconds) { felt.push_back(milliseconds); });
  Arm();
  Tap(a);
  Tap(b);
  ASSERT_EQ(felt.size(), 2u) << "a choice and a launch";
  EXPECT_LT(felt[0], felt[1]);
  // The owner is set directly instead of waiting for packets to arrive; the frame after it is when
  // the capture is noticed.
  B(b).DuenioBase1(*blue);
  Frames(1);
  ASSERT_EQ(felt.size(), 3u) << "a base taken";
  EXPECT_GT(felt[2], felt[1]);
  B(b).DuenioBase1(*red);
  Frames(1);
  EXPECT_EQ(felt.size(), 3u) << "the computer's capture is not felt";
  scene.haptics().SetEnabled(false);
  Tap(a);
  Tap(a);
  EXPECT_EQ(felt.size(), 3u) << "turned off";
}
