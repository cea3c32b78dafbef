#include "content/TeamPrefab.h"

#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StickToWidget.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kIconSize = 34;
constexpr float kIconGap = 6;
constexpr engine::Color kOutline{0.03f, 0.03f, 0.06f, 0.85f};

// A dim plate under the row's numbers keeps them legible over the map; it starts right of
// the emblem, which is drawn with the world, beneath every canvas.
void AddPlate(engine::Scene& scene, GameObject& row, const Art& art) {
  float width = kHudRowWidth - kHudEmblemSlot + 8;
  GameObject& object = AddWidget(scene, row, "Plate", {0, 0.5f}, {width, kHudRowHeight - 8},
                                 {kHudRowWidth - width / 2, 0});
  auto& plate = object.AddComponent<engine::Image>();
  plate.SetSprite(art.pill);
  plate.type = engine::Image::Type::Sliced;
  plate.SetColor({0.04f, 0.05f, 0.09f, 0.62f});
  plate.raycastTarget = false;
}

// One cell of the team's HUD row: the icon, then the number.
GameObject& AddCell(engine::Scene& scene, GameObject& row, const TeamRecord& record,
                    const char* role, int cell, const engine::SpritePtr& icon) {
  bool total = cell == 4;
  float left = kHudEmblemSlot + kHudCellWidth * float(cell) + kIconSize + kIconGap;
  float width = (total ? kHudTotalWidth : kHudCellWidth) - kIconSize - kIconGap;
  GameObject& object = AddWidget(scene, row, record.name + "." + role, {0, 0.5f},
                                 {width, kHudRowHeight}, {left + width / 2, 0});
  auto& text = object.AddComponent<engine::Text>();
  text.SetColor({0.95f, 0.96f, 1, 1});
  text.SetFontSize(34);
  text.fontStyle = engine::FontStyle::Bold;
  text.outline = kOutline;
  text.alignment = engine::TextAlignment::MiddleLeft;
  text.raycastTarget = false;
  GameObject& mark = AddWidget(scene, object, "Icon", {0, 0.5f}, {kIconSize, kIconSize},
                               {-(kIconSize / 2 + kIconGap), 0});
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
  GameObject& row = hud != nullptr ? *hud : team;
  if (hud != nullptr) AddPlate(scene, row, art);
  auto& stats = team.AddComponent<game::PlayerStats>();
  stats.spriteEquipo = record.sprite != nullptr ? record.sprite : art.pentagon;
  stats.colorEquipo = record.color;
  const auto& icons = art.abilityIcons;  // attack, defence, speed, generation
  stats.HUDATAQUE = AddCell(scene, row, record, "HUDATAQUE", 0, icons[0]);
  stats.HUDDEFENSA = AddCell(scene, row, record, "HUDDEFENSA", 1, icons[1]);
  stats.HUDGENERACION = AddCell(scene, row, record, "HUDGENERACION", 2, icons[3]);
  stats.HUDVELOCIDAD = AddCell(scene, row, record, "HUDVELOCIDAD", 3, icons[2]);
  stats.HUDCantidadTotalAliado =
      AddCell(scene, row, record, "HUDCantidadTotalAliado", 4, art.troopsIcon);

  // The avatar takes the team's sprite when the match starts; the emblem stands over it,
  // a little larger, so that the row begins with the hexagon and the team's shape.
  GameObject& avatar = scene.CreateObject(record.name + ".Avatar", &team);
  avatar.AddComponent<engine::SpriteRenderer>().SetSprite(art.avatar);
  stats.mAvatar = avatar;
  GameObject& emblem = scene.CreateObject(record.name + ".Emblem", &avatar);
  emblem.SetLocalScale({1.1f, 1.1f});
  auto& look = emblem.AddComponent<engine::SpriteRenderer>();
  look.SetSprite(record.emblem != nullptr ? record.emblem : art.avatar);
  look.SetColor(record.color);
  look.SetSortingOrder(1);
  if (hud != nullptr) {
    GameObject& slot = AddWidget(scene, row, record.name + ".EmblemSlot", {0, 0.5f},
                                 {kHudRowHeight - 6, kHudRowHeight - 6}, {kHudEmblemSlot / 2, 0});
    avatar.AddComponent<engine::StickToWidget>().widget =
        slot.GetComponent<engine::RectTransform>();
  }
  return team;
}

}  // namespace content
