#include "presentation/Volumen.h"

#include "platform/Scene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/Slider.h"

namespace game {

namespace {

engine::Slider& SliderOf(const engine::Ref<engine::Slider>& slider, const char* field) {
  return engine::Require(slider.Get(), field);
}

}  // namespace

void Volumen::SetMusicVolume(float sliderValue) {
  SetParameter(kMusic, sliderValue);
}

void Volumen::SetEffectsVolume(float sliderValue) {
  SetParameter(kEffects, sliderValue);
}

// Stored as it changes too, not only when the panel hides: a phone may close the page, or
// the system end the game, with the options still open. Before the stored values are
// restored a change is not the player's and would overwrite them.
void Volumen::SetParameter(std::string_view name, float decibels) {
  engine::Require(masterMixer, "masterMixer").SetFloat(name, decibels);
  if (restored_) scene().preferences().SetFloat(name, decibels);
}

// The sliders' listeners carry the restored values on to the mixer.
void Volumen::OnEnable() {
  if (restored_) return;
  restored_ = true;
  engine::Preferences& preferences = scene().preferences();
  // A key that was never stored gives 0 decibels, which is unchanged loudness, so a first run
  // plays both groups as mixed.
  SliderOf(musicSlider, "musicSlider").SetValue(preferences.GetFloat(kMusic, 0.0f));
  SliderOf(sfxSlider, "sfxSlider").SetValue(preferences.GetFloat(kEffects, 0.0f));
}

void Volumen::OnDisable() {
  engine::Preferences& preferences = scene().preferences();
  preferences.SetFloat(kMusic, SliderOf(musicSlider, "musicSlider").value());
  preferences.SetFloat(kEffects, SliderOf(sfxSlider, "sfxSlider").value());
  preferences.Flush();
}

}  // namespace game
