#include "content/Art.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace content {

namespace {

engine::SpritePtr MakeSprite(std::string name, float pixels) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  sprite->size = {pixels, pixels};
  sprite->pixelsPerUnit = pixels;  // one world unit across
  return sprite;
}

// A short tone gliding from `from` to `to` Hz, two partials under a quick decay.
engine::AudioClipPtr MakeChime(const char* name, float seconds, float from, float to, float decay) {
  constexpr int kRate = 48000;
  std::vector<float> samples(static_cast<size_t>(kRate * seconds));
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float pitch = from + (to - from) * t / seconds;
    float envelope = std::exp(-decay * t) * std::min(1.0f, t * 400.0f);
    float phase = 2 * std::numbers::pi_v<float> * pitch * t;
    samples[i] = 0.4f * envelope * (std::sin(phase) + 0.3f * std::sin(2 * phase));
  }
  return engine::AudioClip::Create(name, std::move(samples), kRate, 1);
}

}  // namespace

Art MakeArt() {
  Art art;
  art.pentagon = MakeSprite("pentagon", 256);
  art.glow = MakeSprite("glow", 256);
  art.circle = MakeSprite("circle", 64);
  art.ring = MakeSprite("ring", 512);
  art.spark = MakeSprite("spark", 64);
  art.avatar = MakeSprite("avatar", 128);
  const char* icons[] = {"icon-attack", "icon-defence", "icon-speed", "icon-generation"};
  for (size_t i = 0; i < art.abilityIcons.size(); ++i)
    art.abilityIcons[i] = MakeSprite(icons[i], 128);
  art.panel = MakeSprite("panel", 128);
  art.infinite = MakeSprite("icon-infinite", 128);
  art.captureSound = MakeChime("capture", 0.25f, 660, 1100, 12);
  art.selectSound = MakeChime("select", 0.08f, 900, 900, 40);
  art.launchSound = MakeChime("launch", 0.12f, 500, 800, 30);
  return art;
}

}  // namespace content
