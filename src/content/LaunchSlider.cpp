#include "content/LaunchSlider.h"

#include "content/Art.h"
#include "content/Widgets.h"
#include "control/SliderLanzamiento.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

GameObject& AddLaunchSlider(engine::Scene& scene, GameObject& canvas, GameObject& team,
                            engine::Color color, const Art& art) {
  GameObject& bar = AddWidget(scene, canvas, "SliderLanzamiento", {0.5f, 0}, {760, 40}, {0, 70});
  auto& back = bar.AddComponent<engine::Image>();
  back.SetSprite(art.pill);
  back.type = engine::Image::Type::Sliced;
  back.SetColor({0.16f, 0.17f, 0.24f, 0.9f});
  GameObject& fillArea = AddStretchedWidget(scene, bar, "Fill Area");
  GameObject& fill = AddStretchedWidget(scene, fillArea, "Fill");
  AddPicture(fill, art.pill, color, engine::Image::Type::Sliced);
  GameObject& handle = AddWidget(scene, bar, "Handle", {0, 0.5f}, {84, 84});
  AddPicture(handle, art.knob, engine::Color::White());
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetMaxValue(100);
  slider.SetMinValue(1);
  slider.SetWholeNumbers(true);
  slider.fillRect = *fill.GetComponent<engine::RectTransform>();
  slider.handleRect = *handle.GetComponent<engine::RectTransform>();
  engine::Text& count =
      AddBoldLabel(AddWidget(scene, bar, "NLANZAMIENTO", {1, 0.5f}, {140, 80}, {90, 0}), "40", 56,
                   engine::Color::White());
  auto& driver = bar.AddComponent<game::SliderLanzamiento>();
  driver.NLANZAMIENTO = count;
  driver.SliderValue = slider;
  driver.ZonaRellenar = fillArea;
  driver.Equipo = team;
  return bar;
}

}  // namespace content
