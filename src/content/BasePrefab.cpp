#include "content/BasePrefab.h"

#include "battle/Base.h"
#include "content/Art.h"
#include "content/Layers.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ContrastingInk.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepLegible.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tutorial/BaseTutorial1.h"

namespace content {

using engine::GameObject;
using engine::Image;
using engine::ParticleEffect;
using engine::Vec2;

namespace {

constexpr engine::Color kOutline{0.04f, 0.04f, 0.08f, 0.9f};
constexpr engine::Color kDamage{1, 0.42f, 0.36f, 1};
// In canvas units of a base, 100 across.
constexpr float kBlockedMarkSize = 52;

// The sprite may be null, as for the ability mark in BuildBase. The image is returned so that the
// caller can go on to set its fill or hide it.
Image& AddImage(GameObject& object, const engine::SpritePtr& sprite, engine::Color color) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.raycastTarget = false;  // bases are picked through physics, not the event layer
  return image;
}

// The effect gets a child object of its own under the base, and the returned reference is what
// ends up in the Effects struct. Fields of the look that a caller leaves out keep ParticleLook's
// defaults.
ParticleEffect& AddEffect(engine::Scene& scene, GameObject& base, std::string name, float seconds,
                          bool loop, engine::ParticleLook look) {
  GameObject& object = scene.CreateObject(std::move(name), &base);
  engine::ParticleEffectSettings settings{.duration = seconds, .loop = loop};
  settings.look = std::move(look);
  return object.AddComponent<ParticleEffect>(settings);
}

// The damage label drifts up and fades out over its half second of life.
engine::AnimatorData FloatAndFade() {
  // Opacity holds until 0.3 s and is gone by 0.5 s, so the number can be read for most of its 60
  // unit climb. The last keys sit at the state's length: change them together.
  engine::AnimationState state{.name = "Float", .length = 0.5f};
  state.tracks.push_back(
      {.position = {{0, {0, 0}}, {0.5f, {0, 60}}}, .alpha = {{0, 1}, {0.3f, 1}, {0.5f, 0}}});
  return {.states = {state}, .defaultStates = {"Float"}};
}

engine::RichText& AddDamageTemplate(engine::Scene& scene, GameObject& canvas) {
  GameObject& holder = AddStretchedWidget(scene, canvas, "DamageLabels");
  GameObject& label = AddWidget(scene, holder, "DamageLabel", {0.5f, 1}, {300, 80}, {0, 20});
  label.SetActive(false);         // a template: its clones are shown
  label.SetRecyclesClones(true);  // one clone per run of hits
  auto& text = label.AddComponent<engine::RichText>();
  text.SetColor(kDamage);
  text.fontStyle = engine::FontStyle::Bold;
  text.outline = kOutline;
  text.raycastTarget = false;
  label.AddComponent<engine::Animator>(FloatAndFade());
  return text;
}

// The object, tagged and scaled, with its trigger, sprite and capture sound, and the
// canvas with the back light and the fill gauge.
struct Body {
  // These pointers own nothing: the objects are made through the scene, and the struct only
  // carries them from AddBody to the later steps.
  GameObject* object;
  GameObject* canvas;
  GameObject* backLight;
  GameObject* fill;
};

// The object as it looks, without its trigger and sound.
Body AddLook(engine::Scene& scene, GameObject* parent, const LevelBase& record, const Art& art) {
  GameObject& object = scene.CreateObject(record.name, parent);
  object.SetLocalPosition(record.position);
  // Sprites are one unit across, so the base is scaled to its size; children are laid out
  // in its units.
  float diameter = 2 * record.radius;
  object.SetLocalScale({diameter, diameter});
  auto& look = object.AddComponent<engine::SpriteRenderer>();
  look.SetSprite(art.pentagon);
  look.SetColor(kNeutralBaseColor);

  GameObject& canvas = AddWorldCanvas(scene, object, "Canvas", {1, 1});
  GameObject& backLight = AddWidget(scene, canvas, "BackLight", {0.5f, 0.5f},
                                    Vec2{1.5f, 1.5f} * kCanvasUnitsPerWorldUnit);
  AddImage(backLight, art.glow, kNeutralBaseColor.WithAlpha(0.6f));
  GameObject& fill = AddStretchedWidget(scene, canvas, "Fill");
  Image& gauge = AddImage(fill, art.pentagon, kNeutralBaseColor);
  gauge.type = Image::Type::Filled;
  gauge.fillMethod = Image::FillMethod::Vertical;
  return {&object, &canvas, &backLight, &fill};
}

Body AddBody(engine::Scene& scene, GameObject* parent, const LevelBase& record, const Art& art) {
  Body body = AddLook(scene, parent, record, art);
  GameObject& object = *body.object;
  object.SetTag("pentagonos");
  auto& trigger = object.AddComponent<engine::Collider2D>();
  trigger.SetCircle(0.5f);
  trigger.SetLayer(kBaseLayer);
  auto& sound = object.AddComponent<engine::AudioSource>();
  sound.SetClip(art.captureSound);
  sound.SetPlayOnAwake(false);
  sound.SetOutputGroup(engine::AudioGroup::Effects);
  return body;
}

// A map zoomed far out grows the marks, not the bases, to the least a phone's reader needs.
void KeepLegible(GameObject& mark, float height, float minCssPixels) {
  auto& legible = mark.AddComponent<engine::KeepLegible>();
  legible.height = height;
  legible.minCssPixels = minCssPixels;
}

// The number is inked to read over the fill, in whichever colour its owner gives it.
void AddTroopLabel(engine::Scene& scene, const Body& body) {
  GameObject& troops = AddStretchedWidget(scene, *body.canvas, "Troops");
  auto& label = troops.AddComponent<engine::Text>();
  label.SetFontSize(kTroopNumberSize);
  label.fontStyle = engine::FontStyle::Bold;
  label.outline = kOutline;
  label.raycastTarget = false;
  KeepLegible(troops, kTroopNumberSize, kTroopNumberCssPixels);
  auto& ink = troops.AddComponent<engine::ContrastingInk>();
  ink.background = body.fill->GetComponent<Image>();
  ink.lightInkEdge = kOutline;
}

// The ability mark sits on a dark badge, so that it reads over the base and the map. The
// badge grows from its corner nearest the base's centre, away from the troop number.
GameObject& AddTypeBadge(engine::Scene& scene, GameObject& canvas, const Art& art) {
  constexpr float kSide = kAbilityIconSize, kCentre = 4;  // its centre that far inside the corner
  GameObject& badge = AddWidget(scene, canvas, "TypeBadge", {1, 1}, {kSide, kSide},
                                {-kCentre - kSide / 2, -kCentre - kSide / 2});
  badge.GetComponent<engine::RectTransform>()->pivot = {0, 0};
  AddImage(badge, art.circle, {0.09f, 0.1f, 0.15f, 0.9f});
  GameObject& type =
      AddWidget(scene, badge, "Type", {0.5f, 0.5f}, {kAbilityMarkSize, kAbilityMarkSize});
  AddImage(type, nullptr, engine::Color::White());
  KeepLegible(badge, kAbilityIconSize, kAbilityIconCssPixels);
  return type;
}

// Like Body, this only carries pointers. AddEffects sets all four, and WireBase dereferences them
// without a check.
struct Effects {
  ParticleEffect* range;
  ParticleEffect* origin;
  ParticleEffect* destination;
  ParticleEffect* captured;
};

// The range effect holds the reach circle, shown while the base is selected.
Effects AddEffects(engine::Scene& scene, GameObject& object, const LevelBase& record,
                   const Art& art) {
  const engine::Color white{1, 1, 1, 0.8f};
  ParticleEffect& range =
      AddEffect(scene, object, "Range", 1.2f, true,
                {.sprite = art.spark, .color = white, .radius = 1.4f * record.radius, .count = 12});
  float diameter = 2 * record.radius;
  float reachAcross = 2 * kReachRadius / diameter;
  GameObject& reach =
      AddWorldCanvas(scene, range.gameObject(), "Reach", {reachAcross, reachAcross});
  GameObject& reachCircle = AddStretchedWidget(scene, reach, "ReachCircle");
  AddImage(reachCircle, art.ring, {1, 1, 1, 0.35f}).SetEnabled(false);  // shown while selected
  ParticleEffect& origin =
      AddEffect(scene, object, "Origin", 0.8f, true,
                {.sprite = art.spark, .color = white, .radius = record.radius, .count = 6});
  ParticleEffect& destination =
      AddEffect(scene, object, "Destination", 0.6f, false,
                {.sprite = art.spark, .color = {1, 0.9f, 0.4f, 1}, .radius = 1.2f * record.radius});
  ParticleEffect& captured = AddEffect(scene, object, "Captured", 0.8f, false,
                                       {.sprite = art.spark,
                                        .color = white,
                                        .radius = 2 * record.radius,
                                        .count = 16,
                                        .sparkSize = 0.3f});
  // The first owners take their bases while the opening holds the clock: on game time the
  // burst would wait there unspread, a dot on each base.
  captured.SetTimeMode(engine::TimeMode::kUnscaled);
  return {&range, &origin, &destination, &captured};
}

// What both kinds of base take from their parts and their record.
template <class AnyBase>
void WireBase(AnyBase& base, const Body& body, const Effects& effects, const LevelBase& record,
              engine::Rigidbody2D& packetTemplate) {
  // The template compiles only while both kinds of base keep these member names, odd spellings
  // included; a field needed by one kind alone belongs in its own builder.
  base.imageFill = *body.fill;
  base.BackLigth = *body.backLight;
  base.RangoParticle = *effects.range;
  base.OrigenParticle = *effects.origin;
  base.DestinoParticle = *effects.destination;
  base.CapturedParticle = *effects.captured;
  base.Tropa = packetTemplate;
  // The record's numbers are taken as they are, with no range check here.
  base.Ntropas = record.Ntropas;
  base.MaxTropas = record.MaxTropas;
  base.secondsToCount = record.secondsToCount;
  base.StoCount = record.StoCount;
}

}  // namespace

GameObject& BuildBase(engine::Scene& scene, GameObject* parent, const LevelBase& record,
                      const Art& art, engine::Rigidbody2D& packetTemplate) {
  Body body = AddBody(scene, parent, record, art);
  GameObject& type = AddTypeBadge(scene, *body.canvas, art);
  AddTroopLabel(scene, body);
  // In the corner facing the ability badge; shown a moment when the defence stops a hit.
  GameObject& blocked =
      AddWidget(scene, *body.canvas, "Blocked", {0, 1}, {kBlockedMarkSize, kBlockedMarkSize},
                {kBlockedMarkSize / 2 - 8, -kBlockedMarkSize / 2 + 8});
  AddImage(blocked, art.blocked, {0.86f, 0.93f, 1, 1});
  blocked.SetActive(false);
  engine::RichText& damage = AddDamageTemplate(scene, *body.canvas);
  Effects effects = AddEffects(scene, *body.object, record, art);

  auto& base = body.object->AddComponent<game::Base>();
  WireBase(base, body, effects, record, packetTemplate);
  base.IdentifiedType = type;
  base.TextoDamage = damage;
  base.blockedMark = blocked;
  base.HabilityIcons = art.abilityIcons;
  return *body.object;
}

GameObject& BuildBaseFigure(engine::Scene& scene, GameObject* parent, const LevelBase& record,
                            const Art& art) {
  Body body = AddLook(scene, parent, record, art);
  AddTypeBadge(scene, *body.canvas, art);
  AddTroopLabel(scene, body);
  return *body.object;
}

GameObject& BuildTutorialBase(engine::Scene& scene, GameObject* parent, const LevelBase& record,
                              const Art& art, engine::Rigidbody2D& packetTemplate) {
  Body body = AddBody(scene, parent, record, art);
  AddTroopLabel(scene, body);
  Effects effects = AddEffects(scene, *body.object, record, art);

  auto& base = body.object->AddComponent<game::BaseTutorial1>();
  WireBase(base, body, effects, record, packetTemplate);
  return *body.object;
}

}  // namespace content
