/*
 * Keeps two values per group, the decibels as set and the linear gain computed from them. SetFloat
 * updates both, GetFloat returns the first, and gain combines the second with Master's.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

namespace engine {

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= kSilentDecibels) return 0;
  // For example, 20 dB gives a gain of 10 and -20 dB gives 0.1.
  return std::pow(10.0f, decibels / 20.0f);
}

std::optional<AudioGroup> AudioMixer::ExposedGroup(std::string_view parameter) {
  if (parameter == "Music") return AudioGroup::Music;
  if (parameter == "Effects") return AudioGroup::Effects;
  return std::nullopt;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  std::optional<AudioGroup> group = ExposedGroup(name);
  // Rejects bad input before either array changes, so the decibels and the cached gain stay in
  // step.
  if (!group || !std::isfinite(decibels)) return false;
  decibels_[int(*group)] = decibels;
  ownGain_[int(*group)] = DecibelsToGain(decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  std::optional<AudioGroup> group = ExposedGroup(name);
  if (!group) return false;
  decibels = decibels_[int(*group)];
  return true;
}

float AudioMixer::gain(AudioGroup group) const {
  float own = ownGain_[int(group)];
  // Master has no parent, so its own gain must not be multiplied in twice.
  return group == AudioGroup::Master ? own : own * ownGain_[int(AudioGroup::Master)];
}

std::string_view AudioMixer::GroupName(AudioGroup group) {
  switch (group) {
    case AudioGroup::Music:
      return "Music";
    case AudioGroup::Effects:
      return "Effects";
    case AudioGroup::Master:
      break;
  }
  return "Master";
}

std::optional<AudioGroup> AudioMixer::FindGroup(std::string_view name) {
  if (name == "Master") return AudioGroup::Master;
  return ExposedGroup(name);
}

}  // namespace engine
