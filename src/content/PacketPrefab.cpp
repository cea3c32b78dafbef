#include "content/PacketPrefab.h"

#include "battle/Tropas.h"
#include "content/Art.h"
#include "content/Layers.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RichText.h"

namespace content {

engine::Rigidbody2D& BuildPacketTemplate(engine::Scene& scene, engine::GameObject* parent,
                                         const Art& art) {
  engine::GameObject& packet = scene.CreateObject("Tropa", parent);
  packet.SetActive(false);
  packet.SetTag("Trop");
  auto& body = packet.AddComponent<engine::Rigidbody2D>();
  auto& trigger = packet.AddComponent<engine::Collider2D>();
  trigger.SetCircle(0.5f);  // in the object's units: sprites are one unit across
  trigger.SetLayer(kPacketLayer);
  packet.AddComponent<engine::SpriteRenderer>().SetSprite(art.circle);
  packet.SetLocalScale({2 * kPacketRadius, 2 * kPacketRadius});

  engine::GameObject& canvas = AddWorldCanvas(scene, packet, "Canvas", {1, 1});
  engine::GameObject& value = AddStretchedWidget(scene, canvas, "Value");
  auto& label = value.AddComponent<engine::RichText>();
  label.SetFontSize(60);
  label.raycastTarget = false;
  packet.AddComponent<game::Tropas>().Texto = label;
  return body;
}

}  // namespace content
