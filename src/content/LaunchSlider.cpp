/*
 * Builds the slider and its count label, then puts the driver on the slider's own object and hands
 * it both, with the fill area and the team.
 */
#include "content/LaunchSlider.h"

#include "content/Art.h"
#include "content/Widgets.h"
#include "control/SliderLanzamiento.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

GameObject& AddLaunchSlider(engine::Scene& scene, GameObject& canvas, GameObject& team,
                            engine::Color color, const Art& art) {
  engine::Slider& slider =
      AddSlider(scene, canvas, "SliderLanzamiento", {0.5f, 0}, {760, 40}, {0, 70}, color, art);
  GameObject& bar = slider.gameObject();
  slider.SetMaxValue(100);
  slider.SetMinValue(1);
  slider.SetWholeNumbers(true);
  // BuildLevelTemplate finds this child by name, so a new name must be changed there too.
  engine::Text& count =
      AddBoldLabel(AddWidget(scene, bar, "NLANZAMIENTO", {1, 0.5f}, {140, 80}, {90, 0}), "40", 56,
                   engine::Color::White());
  auto& driver = bar.AddComponent<game::SliderLanzamiento>();
  driver.NLANZAMIENTO = count;
  driver.SliderValue = slider;
  // Relies on AddSlider naming a child "Fill Area".
  driver.ZonaRellenar = bar.FindChild("Fill Area");
  driver.Equipo = team;
  return bar;
}

}  // namespace content
