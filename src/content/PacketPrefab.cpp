/*
 * Builds the inactive templates that troop packets are cloned from, one for ordinary battles and
 * one for the guided one. Both start from the same body, trigger and sprite, then gain their own
 * troop component, and the ordinary one also a value label. Callers receive the rigid body,
 * through which they reach the whole packet.
 */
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
#include "tutorial/TropasTutorial1.h"

namespace content {

namespace {

engine::GameObject& AddPacket(engine::Scene& scene, engine::GameObject* parent, const Art& art) {
  engine::GameObject& packet = scene.CreateObject("Tropa", parent);
  // Switched off before any component is added, so that the template itself doesn't act as a live
  // packet while it is filled.
  packet.SetActive(false);
  packet.SetTag("Trop");
  packet.SetRecyclesClones(true);  // every launch clones it
  packet.AddComponent<engine::Rigidbody2D>();
  auto& trigger = packet.AddComponent<engine::Collider2D>();
  trigger.SetCircle(0.5f);  // in the object's units: sprites are one unit across
  trigger.SetLayer(kPacketLayer);
  packet.AddComponent<engine::SpriteRenderer>().SetSprite(art.circle);
  // Scales collider and sprite together: 2 * 0.12 = 0.24, so the circle's 0.5 becomes a radius of
  // 0.12, which is kPacketRadius.
  packet.SetLocalScale({2 * kPacketRadius, 2 * kPacketRadius});
  return packet;
}

}  // namespace

engine::Rigidbody2D& BuildPacketTemplate(engine::Scene& scene, engine::GameObject* parent,
                                         const Art& art) {
  engine::GameObject& packet = AddPacket(scene, parent, art);
  engine::GameObject& canvas = AddWorldCanvas(scene, packet, "Canvas", {1, 1});
  // Over the packet rather than on it, so that the team's colour shows whole beneath its value.
  engine::GameObject& value = AddWidget(scene, canvas, "Value", {0.5f, 0.5f}, {400, 120}, {0, 115});
  auto& label = value.AddComponent<engine::RichText>();
  label.SetFontSize(100);
  label.fontStyle = engine::FontStyle::Bold;
  label.outline = {0.02f, 0.02f, 0.05f, 0.9f};
  label.raycastTarget = false;
  packet.AddComponent<game::Tropas>().Texto = label;
  // The dereference relies on AddPacket having put a Rigidbody2D on the packet.
  return *packet.GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D& BuildTutorialPacketTemplate(engine::Scene& scene, engine::GameObject* parent,
                                                 const Art& art) {
  engine::GameObject& packet = AddPacket(scene, parent, art);
  packet.AddComponent<game::TropasTutorial1>();
  return *packet.GetComponent<engine::Rigidbody2D>();
}

}  // namespace content
