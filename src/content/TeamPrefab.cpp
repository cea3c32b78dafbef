#include "content/TeamPrefab.h"

#include "battle/PlayerStats.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

GameObject& BuildTeam(engine::Scene& scene, GameObject* parent, const TeamRecord& record,
                      const Art& art, GameObject* hud) {
  GameObject& team = scene.CreateObject(record.name, parent);
  GameObject& labels = hud != nullptr ? *hud : team;
  auto label = [&](const char* role, int row) -> GameObject& {
    GameObject& object = AddWidget(scene, labels, record.name + "." + role, {0, 1}, {220, 48},
                                   {110, -30.0f - 52.0f * row});
    auto& text = object.AddComponent<engine::Text>();
    text.SetColor(record.color);
    text.raycastTarget = false;
    return object;
  };
  auto& stats = team.AddComponent<game::PlayerStats>();
  stats.spriteEquipo = record.sprite != nullptr ? record.sprite : art.pentagon;
  stats.colorEquipo = record.color;
  stats.HUDATAQUE = label("HUDATAQUE", 0);
  stats.HUDDEFENSA = label("HUDDEFENSA", 1);
  stats.HUDGENERACION = label("HUDGENERACION", 2);
  stats.HUDVELOCIDAD = label("HUDVELOCIDAD", 3);
  stats.HUDCantidadTotalAliado = label("HUDCantidadTotalAliado", 4);
  GameObject& avatar = scene.CreateObject(record.name + ".Avatar", &team);
  avatar.AddComponent<engine::SpriteRenderer>().SetSprite(art.avatar);
  stats.mAvatar = avatar;
  return team;
}

}  // namespace content
