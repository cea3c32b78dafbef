#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

namespace game {

// Behind the two volume sliders of the options: each slider's value goes unchanged to its
// mixer parameter (the sliders' range is in the parameters' decibels) and to the
// preferences store, which the scene writes out when the focus goes. The sliders take the
// stored volumes when the component is first enabled, and both are stored, and the store
// written out, every time it is disabled.
class Volumen final : public engine::ComponentOf<Volumen> {
 public:
  // Both the preference keys and the mixer parameters.
  static constexpr std::string_view kMusic = "Music";
  static constexpr std::string_view kEffects = "Effects";

  // The scene's own mixer, which outlives every object.
  engine::AudioMixer* masterMixer = nullptr;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> sfxSlider;

  // For the sliders' value-changed events.
  void SetMusicVolume(float sliderValue);
  void SetEffectsVolume(float sliderValue);

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(musicSlider)(sfxSlider); }

 private:
  void SetParameter(std::string_view name, float decibels);

  bool restored_ = false;
};

}  // namespace game
