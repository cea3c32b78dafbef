// The launch slider and the infinite launcher.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/PlayerStats.h"
#include "control/InfinityLauncherHability.h"
#include "control/SliderLanzamiento.h"
#include "control/TeamColorSource.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Supplies a team colour through the TeamColorSource interface, for a team object that carries no
// PlayerStats.
class TutorialColour : public engine::ComponentOf<TutorialColour>, public game::TeamColorSource {
 public:
  engine::Color TeamColor() const override { return {0.1f, 0.9f, 0.2f, 0.5f}; }
};

// Builds the slider hierarchy inside the given scene and wires the driver to it. The pointers are
// borrowed from that scene, so they must not be used after it is gone.
struct Panel {
  explicit Panel(Scene& scene, GameObject& team, float low = 1, float high = 100) {
    GameObject& object = scene.CreateObject("SliderLanzamiento");
    slider = &object.AddComponent<engine::Slider>();
    slider->SetMaxValue(high);
    slider->SetMinValue(low);
    GameObject& fillArea = scene.CreateObject("Fill Area", &object);
    // The image sits one level below the fill area, and the driver is handed only the area, so a
    // coloured fill shows that it reached the child.
    fill = &scene.CreateObject("Fill", &fillArea).AddComponent<engine::Image>();
    label = &scene.CreateObject("Label", &object).AddComponent<engine::Text>();
    auto& driver = object.AddComponent<game::SliderLanzamiento>();
    driver.NLANZAMIENTO = *label;
    driver.SliderValue = *slider;
    driver.ZonaRellenar = fillArea;
    driver.Equipo = team;
  }
  engine::Slider* slider;
  engine::Image* fill;
  engine::Text* label;
};

}  // namespace

TEST(SliderLanzamientoTest, StartsAtFortyInTheTeamColourAndLabelsWholeValues) {
  Scene scene;
  scene.log().SetEcho(false);  // this bare team has no HUD to write
  GameObject& team = scene.CreateObject("Jugador1");
  team.AddComponent<game::PlayerStats>().colorEquipo = {0.2f, 0.5f, 1, 0.8f};
  // The range reaches below zero so that the negative value tried later is not clamped away.
  Panel panel(scene, team, -10, 100);
  scene.Frame(0.1f);
  EXPECT_EQ(panel.slider->value(), 40);
  EXPECT_EQ(panel.fill->color(), (engine::Color{0.2f, 0.5f, 1, 0.8f}));
  EXPECT_EQ(panel.label->text(), "40");
  // These values tell truncation towards zero from rounding and from flooring: 12.7 would round to
  // 13, and -3.5 would floor to -4.
  for (auto [value, shown] : {std::pair{12.7f, "12"}, {-3.5f, "-3"}, {0.4f, "0"}}) {
    panel.slider->SetValue(value);
    scene.Frame(0.1f);
    EXPECT_EQ(panel.label->text(), shown) << value;
  }
}

TEST(SliderLanzamientoTest, OutOfRangeStartAndTutorialTeamColour) {
  Scene scene;
  GameObject& team = scene.CreateObject("TutorialTeam");
  team.AddComponent<TutorialColour>();
  // The maximum of 30 lies below the usual start of 40, which forces the clamp.
  Panel panel(scene, team, 1, 30);
  scene.Frame(0.1f);
  EXPECT_EQ(panel.slider->value(), 30) << "the nearest end of the range";
  EXPECT_EQ(panel.fill->color(), (engine::Color{0.1f, 0.9f, 0.2f, 0.5f}));
}

TEST(InfinityLauncherTest, RechargesOverTwentySecondsThenArmsAndRestartsAfterUse) {
  Scene scene;
  GameObject& team = scene.CreateObject("Jugador1");
  GameObject& toggleObject = scene.CreateObject("CheckInfinity");
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  toggleObject.SetActive(false);
  GameObject& timer = scene.CreateObject("CheckTimer");
  GameObject& countdown = scene.CreateObject("CountDownText", &timer);
  auto& label = countdown.AddComponent<engine::RichText>();
  auto& ability = team.AddComponent<game::InfinityLauncherHability>();
  ability.CheckInfinity = toggleObject;
  ability.CheckTimer = timer;
  ability.CountDownText = countdown;

  std::vector<std::string> shown;
  int frames = 0;
  // Half-second frames of game time (frames themselves are capped at a third of a second).
  scene.time().SetTimeScale(2);
  // Each pass takes 0.25 * 2 = 0.5 off the count, a step that floats hold exactly. From 21 the
  // first label is 20.5 cut to "20", and the 40th frame leaves 1.0. The limit of 100 ends the loop
  // if the ability never arms.
  while (!ability.ready() && frames < 100) {
    scene.Frame(0.25f);
    ++frames;
    if (!ability.ready()) shown.push_back(label.text());
  }
  EXPECT_EQ(frames, 41) << "after 40 steps the count is exactly 1.0, which is not above it";
  EXPECT_EQ(shown.front(), "20");
  EXPECT_EQ(shown.back(), "1");
  EXPECT_TRUE(toggleObject.activeSelf());
  EXPECT_FALSE(timer.activeSelf());
  // The count is already back at 21 on arming, before the ability is used.
  EXPECT_EQ(ability.countDownSeconds(), 21);

  // Switched on first, so that the check below proves DesactivateInfinite clears it.
  toggle.SetIsOn(true);
  ability.DesactivateInfinite();
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggleObject.activeSelf());
  EXPECT_TRUE(timer.activeSelf());
  EXPECT_FALSE(ability.ready());
  scene.Frame(0.25f);
  EXPECT_EQ(label.text(), "20") << "the next recharge runs from 21 again";

  // One frame could not reveal a running count, since 20.5 would drop to 20.0 and still read "20".
  // Three would reach 19.0 and read "19".
  scene.time().SetTimeScale(0);
  scene.Frame(0.25f);
  scene.Frame(0.25f);
  scene.Frame(0.25f);
  EXPECT_EQ(label.text(), "20") << "a pause freezes the count";
}
