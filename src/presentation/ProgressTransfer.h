#pragma once

#include <string>
#include <string_view>

#include "localisation/ExtraText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// Behind the options' "Export progress" and "Import progress": the save, the records and
// the preferences as one file (ProgressFile) handed to the player, and such a file taken
// back. A file handed in (picked in the page, dropped on the window) is taken while the
// options show; one that does not read well is refused, saying why, and changes nothing.
// A good one replaces the three files and the run takes it at once: progress, records,
// language, volumes and vibration. The outcome shows for a while in place of the title.
class ProgressTransfer final : public engine::ComponentOf<ProgressTransfer> {
 public:
  static constexpr float kNoticeSeconds = 6;

  engine::Ref<engine::Text> notice;
  engine::Ref<engine::GameObject> title;  // hidden while the notice shows
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;
  engine::Ref<engine::Toggle> vibration;

  // For the buttons.
  void Export();
  void Import();
  // A file the player handed in.
  void Take(std::string_view bytes);

  void Update() override;
  void OnDisable() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(notice)(title)(musicSlider)(sfxSlider)(vibration);
  }

 private:
  void TakeImported();
  void Tell(ExtraText what, const std::string& detail = {});
  void HideNotice();

  float noticeLeft_ = 0;
};

}  // namespace game
