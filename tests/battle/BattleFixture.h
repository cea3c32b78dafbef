#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "battle/Tropas.h"
#include "content/Art.h"
#include "content/BasePrefab.h"
#include "content/Layers.h"
#include "content/PacketPrefab.h"
#include "content/TeamPrefab.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"

// Critical rolls on demand: each draw takes the next scripted value (the last repeats).
class ScriptedRolls : public engine::RandomSource {
 public:
  explicit ScriptedRolls(std::deque<float>& rolls) : rolls_(rolls) {}
  float Range(float low, float high) override {
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    float value = rolls_.front();
    if (rolls_.size() > 1) rolls_.pop_front();
    return value;
  }
  int32_t Below(int32_t) override { return 0; }

 private:
  std::deque<float>& rolls_;
};

inline std::string Label(const engine::Ref<engine::GameObject>& object) {
  return object->GetComponent<engine::Text>()->text();
}

// A small battlefield: the packet template, three teams (blue, red, green), and bases
// added by each test. Generation is off unless a test turns it on, so counts stay put.
class BattleFixture : public ::testing::Test {
 protected:
  // A power of two, so that timers add up exactly: a 0.1 s period ticks every 4 frames.
  static constexpr float kFrame = 1.0f / 32;

  BattleFixture() {
    scene.log().SetEcho(false);
    content::ConfigureLayers(scene.physics());
    scene.random().SetSource(std::make_unique<ScriptedRolls>(rolls));
    level = &scene.CreateObject("Level");
    packetTemplate = &content::BuildPacketTemplate(scene, level, art);
    blue = &content::BuildTeam(
        scene, level, {.name = "Blue", .color = {0.2f, 0.5f, 1, 1}, .sprite = {}, .emblem = {}},
        art);
    red = &content::BuildTeam(
        scene, level, {.name = "Red", .color = {0.9f, 0.3f, 0.2f, 1}, .sprite = {}, .emblem = {}},
        art);
    green = &content::BuildTeam(
        scene, level, {.name = "Green", .color = {0.3f, 0.8f, 0.3f, 1}, .sprite = {}, .emblem = {}},
        art);
  }

  engine::GameObject& AddBase(const std::string& name, engine::Vec2 at, int troops,
                              engine::GameObject* owner = nullptr, const std::string& type = "") {
    content::LevelBase record{
        .name = name, .position = at, .Ntropas = troops, .secondsToCount = 1e6f};
    engine::GameObject& object = content::BuildBase(scene, level, record, art, *packetTemplate);
    scene.Frame(0);  // the base starts before it gets a type or an owner, as in a level
    if (!type.empty()) B(object).Tipo(type);
    if (owner != nullptr) B(object).DuenioBase1(*owner);
    return object;
  }

  static game::Base& B(engine::GameObject& object) { return *object.GetComponent<game::Base>(); }
  static game::PlayerStats& S(engine::GameObject& team) {
    return *team.GetComponent<game::PlayerStats>();
  }
  std::vector<engine::GameObject*> Packets() { return scene.FindGameObjectsWithTag("Trop"); }
  static std::string TroopLabel(engine::GameObject& base) {
    return base.GetComponentInChildren<engine::Text>()->text();
  }

  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) scene.Frame(dt);
  }

  // Sends one packet of `value` and `attack` from `from` to `to` and lets it land.
  void Shoot(engine::GameObject& from, engine::GameObject& to, int value, int attack) {
    engine::GameObject& packet = scene.Instantiate(packetTemplate->gameObject(), from.position());
    packet.SetActive(true);
    auto& tropas = *packet.GetComponent<game::Tropas>();
    tropas.Duenio(&from);
    tropas.Ataque(attack);
    tropas.Valor(value);
    packet.GetComponent<engine::Rigidbody2D>()->SetVelocity((to.position() - from.position()) *
                                                            2.0f);
    engine::Ref<engine::GameObject> alive(packet);
    for (int i = 0; i < 200 && alive; ++i) scene.Frame(kFrame);
    ASSERT_FALSE(alive) << "the packet never landed";
  }

  std::deque<float> rolls{50};  // multiplier 1 unless a test says otherwise
  engine::Scene scene;
  content::Art art = content::MakeArt();
  engine::GameObject* level;
  engine::Rigidbody2D* packetTemplate;
  engine::GameObject* blue;
  engine::GameObject* red;
  engine::GameObject* green;
};
