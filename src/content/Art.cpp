#include "content/Art.h"

#include "content/ArtPainter.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace content {

namespace {

// One unit across in the world, whatever its pixel size.
engine::SpritePtr MakeSprite(const engine::Atlas& atlas, const std::string& name) {
  const engine::Atlas::Region& region = *atlas.Find(name);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->size = {float(region.width), float(region.height)};
  sprite->pixelsPerUnit = float(region.width);
  sprite->uvMin = region.uvMin;
  sprite->uvMax = region.uvMax;
  return sprite;
}

// The pictures, white, to be tinted: shapes for bases, packets and panels, simple marks
// for the abilities (an arrowhead for attack, a shield for defence, a chevron pair for
// speed, a plus for generation, two rings for the infinite launcher).
std::vector<std::pair<std::string, engine::Image8>> PaintAll() {
  using engine::Vec2;
  std::vector<std::pair<std::string, engine::Image8>> images;
  images.emplace_back("pentagon", PaintPolygon(256, 5));
  images.emplace_back("glow", PaintGlow(256));
  images.emplace_back("circle", PaintCircle(64));
  images.emplace_back("ring", PaintRing(512, 10));
  images.emplace_back("spark", PaintGlow(64));
  images.emplace_back("avatar", PaintPolygon(128, 6));
  images.emplace_back(
      "panel", PaintShape(128, [](Vec2 p) {
        Vec2 q{std::abs(p.x - 64) - 52, std::abs(p.y - 64) - 52};  // a rounded square
        return Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.Length() +
               std::min(std::max(q.x, q.y), 0.0f) - 10;
      }));
  images.emplace_back("icon-attack", PaintPolygon(128, 3));
  images.emplace_back("icon-defence", PaintShape(128, [](Vec2 p) {
                        float body = std::max(std::abs(p.x - 64) - 40, p.y - 104);
                        return std::min(body, (p - Vec2{64, 60}).Length() - 44) *
                                   (p.y < 24 ? 0 : 1) +
                               (p.y < 24 ? 24 - p.y : 0);
                      }));
  images.emplace_back("icon-speed", PaintShape(128, [](Vec2 p) {
                        auto chevron = [&](float at) {
                          return std::abs(std::abs(p.y - 64) * 0.8f + (p.x - at)) - 9;
                        };
                        return std::max(std::min(chevron(50), chevron(86)),
                                        std::abs(p.y - 64) - 44);
                      }));
  images.emplace_back("icon-generation", PaintShape(128, [](Vec2 p) {
                        float bar = std::max(std::abs(p.x - 64) - 14, std::abs(p.y - 64) - 46);
                        float beam = std::max(std::abs(p.x - 64) - 46, std::abs(p.y - 64) - 14);
                        return std::min(bar, beam);
                      }));
  images.emplace_back("icon-infinite", PaintShape(128, [](Vec2 p) {
                        float left = std::abs((p - Vec2{44, 64}).Length() - 20) - 7;
                        float right = std::abs((p - Vec2{84, 64}).Length() - 20) - 7;
                        return std::min(left, right);
                      }));
  return images;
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

// DejaVu Sans from the system (fonts-dejavu-core), or the file CONQUISTA_FONT names.
std::string FontPath() {
  const char* chosen = std::getenv("CONQUISTA_FONT");
  return chosen != nullptr && *chosen != 0 ? chosen
                                           : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

Art MakeArt() {
  Art art;
  std::vector<std::pair<std::string, engine::Image8>> images = PaintAll();
  if (art.font.Load(FontPath(), 48, art.fontError)) images.emplace_back("font", art.font.bitmap());
  art.atlas = engine::Atlas::Pack(images);
  art.pentagon = MakeSprite(art.atlas, "pentagon");
  art.glow = MakeSprite(art.atlas, "glow");
  art.circle = MakeSprite(art.atlas, "circle");
  art.ring = MakeSprite(art.atlas, "ring");
  art.spark = MakeSprite(art.atlas, "spark");
  art.avatar = MakeSprite(art.atlas, "avatar");
  art.panel = MakeSprite(art.atlas, "panel");
  art.infinite = MakeSprite(art.atlas, "icon-infinite");
  const char* icons[] = {"icon-attack", "icon-defence", "icon-speed", "icon-generation"};
  for (size_t i = 0; i < art.abilityIcons.size(); ++i)
    art.abilityIcons[i] = MakeSprite(art.atlas, icons[i]);
  art.captureSound = MakeChime("capture", 0.25f, 660, 1100, 12);
  art.selectSound = MakeChime("select", 0.08f, 900, 900, 40);
  art.launchSound = MakeChime("launch", 0.12f, 500, 800, 30);
  return art;
}

}  // namespace content
