/*
 * Assembles the launch control from a stock slider and two labels hung off its right end, then
 * hands the slider, the count label, the fill area and the team to one driver component on the
 * same object.
 */
#include "content/LaunchSlider.h"

#include <string>

#include "battle/BaseRules.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "control/SliderLanzamiento.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

std::string PacketTroopsCaption() {
  // The space after \x97 also ends the hex escape; a hex digit there would be read as part of it.
  return "\xC3\x97 " + std::to_string(game::kPacketTroops);  // U+00D7, the multiplication sign
}

GameObject& AddLaunchSlider(engine::Scene& scene, GameObject& canvas, GameObject& team,
                            engine::Color color, const Art& art) {
  engine::Slider& slider =
      AddSlider(scene, canvas, "SliderLanzamiento", {0.5f, 0}, {760, 40}, {0, 70}, color, art);
  GameObject& bar = slider.gameObject();
  slider.SetMaxValue(100);
  slider.SetMinValue(1);
  slider.SetWholeNumbers(true);
  // The packets to send, over the troops each carries: "40" over "× 10", within a finger's
  // width on a phone.
  engine::Text& count = AddBoldLabel(
      AddWidget(scene, bar, "NLANZAMIENTO", {1, 0.5f}, {kLaunchCountWidth, 60}, {90, 14}), "40", 56,
      engine::Color::White());
  // Offsets place centres, so the two labels meet without overlapping: the count's bottom is 14 -
  // 30 = -16, this one's top -36 + 20 = -16.
  AddBoldLabel(AddWidget(scene, bar, "PacketTroops", {1, 0.5f}, {kLaunchCountWidth, 40}, {90, -36}),
               PacketTroopsCaption(), 34, {0.78f, 0.8f, 0.88f, 1});
  auto& driver = bar.AddComponent<game::SliderLanzamiento>();
  driver.NLANZAMIENTO = count;
  driver.SliderValue = slider;
  driver.ZonaRellenar = bar.FindChild("Fill Area");
  driver.Equipo = team;
  // BuildLevelTemplate finds "NLANZAMIENTO" under this object by name and uses it unchecked, so
  // the label must stay its child under that name.
  return bar;
}

}  // namespace content
