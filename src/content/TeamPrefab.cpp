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
void AddPlate(engine::Scene& scene, GameObject& row, float rowWidth, const Art& art) {
  float width = rowWidth - kHudEmblemSlot + 8;
  GameObject& object = AddWidget(scene, row, "Plate", {0, 0.5f}, {width, kHudRowHeight - 8},
                                 {rowWidth - width / 2, 0});
  auto& plate = object.AddComponent<engine::Image>();
  plate.SetSprite(art.pill);
  plate.type = engine::Image::Type::Sliced;
  plate.SetColor({0.04f, 0.05f, 0.09f, 0.62f});
  plate.raycastTarget = false;
}

// Where a cell of a HUD row lies, in canvas units from the row's start.
struct CellSpan {
  float left, width;
};

// One cell of the team's HUD row: the icon, then the number.
GameObject& AddCell(engine::Scene& scene, GameObject& row, const TeamRecord& record,
                    const char* role, CellSpan span, const engine::SpritePtr& icon) {
  float width = span.width - kIconSize - kIconGap;
  GameObject& object =
      AddWidget(scene, row, record.name + "." + role, {0, 0.5f}, {width, kHudRowHeight},
                {span.left + kIconSize + kIconGap + width / 2, 0});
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
                      const Art& art, GameObject* hud, TeamRow layout) {
  GameObject& team = scene.CreateObject(record.name, parent);
  GameObject& row = hud != nullptr ? *hud : team;
  const bool compact = layout == TeamRow::kCompact;
  if (hud != nullptr) AddPlate(scene, row, compact ? kHudCompactRowWidth : kHudRowWidth, art);
  auto& stats = team.AddComponent<game::PlayerStats>();
  stats.spriteEquipo = record.sprite != nullptr ? record.sprite : art.pentagon;
  stats.colorEquipo = record.color;
  // A compact row keeps its generation label under the team object, unseen.
  GameObject& generation = compact ? team : row;
  const float cellWidth = compact ? kHudCompactCellWidth : kHudCellWidth;
  auto cell = [&](int index, float width) {
    return CellSpan{kHudEmblemSlot + cellWidth * float(index), width};
  };
  const auto& icons = art.abilityIcons;  // attack, defence, speed, generation
  const int speedAt = compact ? 2 : 3;
  stats.HUDATAQUE = AddCell(scene, row, record, "HUDATAQUE", cell(0, cellWidth), icons[0]);
  stats.HUDDEFENSA = AddCell(scene, row, record, "HUDDEFENSA", cell(1, cellWidth), icons[1]);
  stats.HUDGENERACION =
      AddCell(scene, generation, record, "HUDGENERACION", cell(2, cellWidth), icons[3]);
  stats.HUDVELOCIDAD =
      AddCell(scene, row, record, "HUDVELOCIDAD", cell(speedAt, cellWidth), icons[2]);
  stats.HUDCantidadTotalAliado = AddCell(scene, row, record, "HUDCantidadTotalAliado",
                                         cell(speedAt + 1, kHudTotalWidth), art.troopsIcon);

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
