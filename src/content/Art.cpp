#include "content/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "content/ArtPainter.h"
#include "content/IconPainter.h"
#include "content/LogoPainter.h"
#include "content/Songs.h"
#include "platform/Launch.h"

namespace content {

namespace {

using Images = PaintedImages;

// One unit across in the world, whatever its pixel size.
engine::SpritePtr MakeSprite(const engine::Atlas& atlas, const std::string& name,
                             float border = 0) {
  const engine::Atlas::Region& region = *atlas.Find(name);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->size = {float(region.width), float(region.height)};
  sprite->pixelsPerUnit = float(region.width);
  sprite->uvMin = region.uvMin;
  sprite->uvMax = region.uvMax;
  sprite->border = border;
  return sprite;
}

engine::Image8 PaintBase(int size) {
  // A bevel lit from above: the rim brighter than the face.
  return PaintUnit(
      size,
      [](engine::Vec2 p) {
        return PolygonDistance(p, {0, 0}, 0.9f, 5);
      },
      [](engine::Vec2 p, float d) {
        float level = d > -0.07f ? 1.0f : 0.9f + 0.06f * p.y;
        return engine::Color{level, level, level, 1};
      });
}

engine::Image8 PaintPacket(int size) {
  return PaintUnit(
      size, [](engine::Vec2 p) { return p.Length() - 0.92f; },
      [](engine::Vec2, float d) {
        float level = d > -0.17f ? 0.55f : 1.0f;  // the rim keeps packets apart from the map
        return engine::Color{level, level, level, 1};
      });
}

// An image of the atlas and its painter, square of `size` pixels.
struct Job {
  std::string name;
  int size;
  std::function<engine::Image8()> paint;
};
using Jobs = std::vector<Job>;

Job Square(std::string name, int size, engine::Image8 (*paint)(int)) {
  return {std::move(name), size, [=] { return paint(size); }};
}

// The shapes, white or grey, to be tinted, and the first icons, then the other icons: two
// halves of about the same work.
Jobs FirstHalf() {
  return {Square("pentagon", 256, PaintBase),
          Square("glow", 256, PaintGlow),
          Square("circle", 64, PaintPacket),
          {"ring", 512, [] { return PaintRing(512, 10); }},
          Square("spark", 64, PaintGlow),
          Square("avatar", 128, PaintEmblem),
          Square("icon-attack", 128, PaintAttackIcon),
          Square("icon-defence", 128, PaintDefenceIcon),
          Square("icon-speed", 128, PaintSpeedIcon),
          Square("icon-generation", 128, PaintGenerationIcon),
          Square("icon-troops", 128, PaintTroopsIcon),
          Square("icon-blocked", 128, PaintBlockedIcon)};
}

Jobs SecondHalf() {
  Jobs jobs = {Square("icon-infinite", 128, PaintInfinityIcon),
               Square("icon-lock", 128, PaintLockIcon),
               Square("icon-arrow", 128, PaintArrowIcon),
               Square("icon-pause", 128, PaintPauseIcon),
               Square("icon-restart", 128, PaintRestartIcon),
               Square("icon-next", 128, PaintNextIcon),
               Square("icon-undo", 128, PaintUndoIcon),
               Square("icon-redo", 128, PaintRedoIcon),
               Square("icon-quit", 128, PaintQuitIcon),
               Square("hexagon", 256, PaintHexagonPulse),
               Square("knob", 128, PaintKnob),
               Square("grid", 256, PaintGridTile)};
  for (size_t i = 0; i < kTeamShapeCount; ++i) {
    TeamShape shape = TeamShapeAt(i);
    jobs.push_back({std::string("team-") + TeamShapeName(shape), 256,
                    [shape] { return PaintTeamBase(shape, 256); }});
    jobs.push_back({std::string("emblem-") + TeamShapeName(shape), 128,
                    [shape] { return PaintTeamEmblem(shape, 128); }});
  }
  return jobs;
}

// What the main menu draws (Quit only in a window); the fonts, the logo and the sliced
// pieces are painted at once whatever the painting.
bool ShownOnMenu(const std::string& name) {
  static const char* const kShown[] = {"glow", "grid", "hexagon", "knob", "icon-quit"};
  return std::find(std::begin(kShown), std::end(kShown), name) != std::end(kShown);
}

// Each job's image, or with kMenuFirst a blank of its size for the images the menu does
// not draw, their painters kept in `later`.
Images Paint(Jobs jobs, Painting painting, std::vector<LaterImage>& later) {
  Images images;
  for (Job& job : jobs) {
    if (painting == Painting::kAll || ShownOnMenu(job.name)) {
      images.emplace_back(job.name, job.paint());
    } else {
      images.emplace_back(job.name, engine::Image8(job.size, job.size));
      later.push_back({std::move(job.name), std::move(job.paint)});
    }
  }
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

// What sets a click's character: its tone's start and fall (Hz, Hz per second), how fast
// it dies, how much of its noise is let through, and its loudness.
struct ClickShape {
  const char* name;
  float pitch, glide, decay, brightness, gain;
};

// A soft wooden click: a falling tone under a breath of noise, both gone in 60 ms.
engine::AudioClipPtr MakeClick(const ClickShape& shape) {
  constexpr int kRate = 48000;
  std::vector<float> samples(static_cast<size_t>(kRate * 0.06f));
  uint32_t noise = 0x9E3779B9u;  // fixed, so that every run clicks alike
  float smoothed = 0, phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    phase += 2 * std::numbers::pi_v<float> * (shape.pitch - shape.glide * t) / kRate;
    noise = noise * 1664525u + 1013904223u;
    smoothed += shape.brightness * (float(noise >> 8) / float(1u << 24) * 2 - 1 - smoothed);
    float attack = std::min(1.0f, t * 2000.0f);
    float tone = std::sin(phase) * std::exp(-shape.decay * t);
    float tick = smoothed * std::exp(-300.0f * t);
    samples[i] = shape.gain * attack * (0.35f * tone + 0.25f * tick);
  }
  return engine::AudioClip::Create(shape.name, std::move(samples), kRate, 1);
}

void LoadFont(Art& art) {
  std::string regular = FontPath("CONQUISTA_FONT", "DejaVuSans.ttf");
  std::string bold = FontPath("CONQUISTA_BOLD_FONT", "DejaVuSans-Bold.ttf");
  if (art.font.Load(regular, bold, 48, art.fontError)) return;
  // Without the bold face, bold text is drawn regular.
  std::string regularError;
  if (art.font.Load(regular, 48, regularError)) return;
  art.fontError = regularError;
}

}  // namespace

std::string FontPath(const char* variable, const char* file) {
  constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
  const char* chosen = std::getenv(variable);
  return chosen != nullptr && *chosen != 0 ? chosen : std::string(kFontFolder) + file;
}

Art MakeArt(Painting painting) {
  Art art;
  std::vector<LaterImage> secondLater;
  // Painting is most of the start-up: each picture into its own image, several at once.
  auto secondHalf = std::async(engine::kBesideTheMainThread, [painting, &secondLater] {
    return Paint(SecondHalf(), painting, secondLater);
  });
  auto font = std::async(engine::kBesideTheMainThread, [&art] { LoadFont(art); });
  auto logo = std::async(engine::kBesideTheMainThread, [] {
    std::string error;  // without the bold face there is no logo, and the menu shows none
    return PaintLogo(FontPath("CONQUISTA_BOLD_FONT", "DejaVuSans-Bold.ttf"), "Conquista", 120,
                     error);
  });
  Images images = Paint(FirstHalf(), painting, art.later);
  for (auto& image : secondHalf.get()) images.push_back(std::move(image));
  for (LaterImage& image : secondLater) art.later.push_back(std::move(image));
  SlicedImage panel = PaintRoundedSquare(128), pill = PaintPill(64), button = PaintButton(128),
              card = PaintCard(128), toggle = PaintToggleFrame(128);
  for (auto& [name, sliced] : {std::pair<const char*, SlicedImage*>{"panel", &panel},
                               {"pill", &pill},
                               {"button", &button},
                               {"card", &card},
                               {"toggle", &toggle}})
    images.emplace_back(name, sliced->image);
  font.get();
  if (art.font.loaded()) images.emplace_back("font", art.font.bitmap());
  if (engine::Image8 painted = logo.get(); painted.width > 0)
    images.emplace_back("logo", std::move(painted));
  art.atlas = engine::Atlas::Pack(images);

  art.pentagon = MakeSprite(art.atlas, "pentagon");
  art.glow = MakeSprite(art.atlas, "glow");
  art.circle = MakeSprite(art.atlas, "circle");
  art.ring = MakeSprite(art.atlas, "ring");
  art.spark = MakeSprite(art.atlas, "spark");
  art.avatar = MakeSprite(art.atlas, "avatar");
  const char* icons[] = {"icon-attack", "icon-defence", "icon-speed", "icon-generation"};
  for (size_t i = 0; i < art.abilityIcons.size(); ++i)
    art.abilityIcons[i] = MakeSprite(art.atlas, icons[i]);
  for (size_t i = 0; i < kTeamShapeCount; ++i) {
    std::string shape = TeamShapeName(TeamShapeAt(i));
    art.teamShapes[i] = MakeSprite(art.atlas, "team-" + shape);
    art.teamEmblems[i] = MakeSprite(art.atlas, "emblem-" + shape);
  }
  art.troopsIcon = MakeSprite(art.atlas, "icon-troops");
  art.blocked = MakeSprite(art.atlas, "icon-blocked");
  art.panel = MakeSprite(art.atlas, "panel", panel.border);
  art.pill = MakeSprite(art.atlas, "pill", pill.border);
  art.knob = MakeSprite(art.atlas, "knob");
  art.button = MakeSprite(art.atlas, "button", button.border);
  art.card = MakeSprite(art.atlas, "card", card.border);
  art.toggle = MakeSprite(art.atlas, "toggle", toggle.border);
  art.infinite = MakeSprite(art.atlas, "icon-infinite");
  art.lock = MakeSprite(art.atlas, "icon-lock");
  art.arrow = MakeSprite(art.atlas, "icon-arrow");
  art.pause = MakeSprite(art.atlas, "icon-pause");
  art.restart = MakeSprite(art.atlas, "icon-restart");
  art.next = MakeSprite(art.atlas, "icon-next");
  art.undo = MakeSprite(art.atlas, "icon-undo");
  art.redo = MakeSprite(art.atlas, "icon-redo");
  art.quit = MakeSprite(art.atlas, "icon-quit");
  art.hexagon = MakeSprite(art.atlas, "hexagon");
  art.grid = MakeSprite(art.atlas, "grid");
  if (art.atlas.Find("logo") != nullptr) art.logo = MakeSprite(art.atlas, "logo");
  art.captureSound = MakeChime("capture", 0.25f, 660, 1100, 12);
  art.selectSound = MakeChime("select", 0.08f, 900, 900, 40);
  art.launchSound = MakeChime("launch", 0.12f, 500, 800, 30);
  art.clickSound = MakeClick({"click", 1500, 9000, 70, 0.35f, 1});
  // Lower, darker and quicker gone: heard as a press that did not take.
  art.lockedSound = MakeClick({"locked", 420, 2500, 110, 0.08f, 0.45f});
  art.songs = MakeSongs();
  return art;
}

bool PaintLater(Art& art) {
  if (art.later.empty()) return false;
  LaterImage next = std::move(art.later.front());
  art.later.erase(art.later.begin());
  art.atlas.Repaint(next.name, next.paint());
  return !art.later.empty();
}

PaintedImages PaintApart(std::vector<LaterImage> later) {
  PaintedImages images;
  images.reserve(later.size());
  for (LaterImage& image : later) images.emplace_back(std::move(image.name), image.paint());
  return images;
}

void PlacePainted(Art& art, const PaintedImages& images) {
  for (const auto& [name, image] : images) art.atlas.Repaint(name, image);
}

}  // namespace content
