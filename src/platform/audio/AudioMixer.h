#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The mixer's groups: Music and Effects are under Master. A source outputs to one of them.
enum class AudioGroup { Master, Music, Effects };

// Group volumes. The exposed parameters "Music" and "Effects" are their group's volume in
// decibels (0 dB by default); Master has no exposed parameter and stays at unity.
class AudioMixer {
 public:
  // At or below this the gain is exactly zero.
  static constexpr float kSilentDecibels = -80;

  // 10^(dB/20): 0 dB is unity, kSilentDecibels or less is 0.
  static float DecibelsToGain(float decibels);

  // False, changing nothing, for a name that is not an exposed parameter or a non-finite
  // value. Values above 0 dB amplify.
  bool SetFloat(std::string_view name, float decibels);
  // False, leaving `decibels` untouched, for a name that is not an exposed parameter.
  bool GetFloat(std::string_view name, float& decibels) const;

  // Linear gain of the group, its parent's included.
  float gain(AudioGroup group) const;

  static std::string_view GroupName(AudioGroup group);
  // "Master", "Music" or "Effects" (exact case); empty for anything else.
  static std::optional<AudioGroup> FindGroup(std::string_view name);

 private:
  static constexpr int kGroups = 3;
  static std::optional<AudioGroup> ExposedGroup(std::string_view parameter);

  std::array<float, kGroups> decibels_{0, 0, 0};
  std::array<float, kGroups> ownGain_{1, 1, 1};  // cached: Render must not call pow
};

}  // namespace engine
