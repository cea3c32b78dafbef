#include "content/TeamPrefab.h"

#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kColumnWidth = 240;  // of a HUD column
constexpr float kRowHeight = 52;
constexpr float kIconSize = 40;
constexpr float kNumbersFrom = 140;  // clear of the avatar in the corner
constexpr engine::Color kOutline{0.03f, 0.03f, 0.06f, 0.85f};

// One row of the HUD: the icon on the corner side, the number beyond it.
GameObject& AddRow(engine::Scene& scene, GameObject& column, const TeamRecord& record,
                   const char* role, int row, const engine::SpritePtr& icon) {
  constexpr float kWidth = 180;
  float centre = kNumbersFrom + kWidth / 2;
  GameObject& object = AddWidget(
      scene, column, record.name + "." + role, {0, 1}, {kWidth, 48},
      {record.hudOnRight ? kColumnWidth - centre : centre, -30.0f - kRowHeight * float(row)});
  auto& text = object.AddComponent<engine::Text>();
  text.SetColor({0.95f, 0.96f, 1, 1});
  text.fontStyle = engine::FontStyle::Bold;
  text.outline = kOutline;
  text.alignment =
      record.hudOnRight ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft;
  text.raycastTarget = false;
  float side = record.hudOnRight ? 1.0f : -1.0f;
  GameObject& mark = AddWidget(scene, object, "Icon", {record.hudOnRight ? 1.0f : 0.0f, 0.5f},
                               {kIconSize, kIconSize}, {side * (kIconSize / 2 + 6), 0});
  auto& image = mark.AddComponent<engine::Image>();
  image.SetSprite(icon);
  image.SetColor(record.color);
  image.raycastTarget = false;
  return object;
}

}  // namespace

GameObject& BuildTeam(engine::Scene& scene, GameObject* parent, const TeamRecord& record,
                      const Art& art, GameObject* hud) {
  GameObject& team = scene.CreateObject(record.name, parent);
  GameObject& column = hud != nullptr ? *hud : team;
  auto& stats = team.AddComponent<game::PlayerStats>();
  stats.spriteEquipo = record.sprite != nullptr ? record.sprite : art.pentagon;
  stats.colorEquipo = record.color;
  const auto& icons = art.abilityIcons;  // attack, defence, speed, generation
  stats.HUDATAQUE = AddRow(scene, column, record, "HUDATAQUE", 0, icons[0]);
  stats.HUDDEFENSA = AddRow(scene, column, record, "HUDDEFENSA", 1, icons[1]);
  stats.HUDGENERACION = AddRow(scene, column, record, "HUDGENERACION", 2, icons[3]);
  stats.HUDVELOCIDAD = AddRow(scene, column, record, "HUDVELOCIDAD", 3, icons[2]);
  stats.HUDCantidadTotalAliado =
      AddRow(scene, column, record, "HUDCantidadTotalAliado", 4, art.troopsIcon);

  // The avatar takes the team's sprite when the match starts; the emblem stands over it,
  // a little larger, so that the corner shows the hexagon.
  GameObject& avatar = scene.CreateObject(record.name + ".Avatar", &team);
  avatar.AddComponent<engine::SpriteRenderer>().SetSprite(art.avatar);
  stats.mAvatar = avatar;
  GameObject& emblem = scene.CreateObject(record.name + ".Emblem", &avatar);
  emblem.SetLocalScale({1.1f, 1.1f});
  auto& look = emblem.AddComponent<engine::SpriteRenderer>();
  look.SetSprite(art.avatar);
  look.SetColor(record.color);
  look.SetSortingOrder(1);
  return team;
}

}  // namespace content
