/*
 * Builds a grid of owned bases that keep launching at one another, adds drifting packets above
 * them, and steps the scene in fixed frames of 1/60 second. The constructor does the whole set-up
 * in order: layers, packet template, teams, bases, one frame, owners, launches, cruisers, then the
 * warm-up. After that Frame moves everything on, using the same frame count as the warm-up.
 */
#include "Battlefield.h"

#include <random>

#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "battle/Tropas.h"
#include "content/BasePrefab.h"
#include "content/Layers.h"
#include "content/PacketPrefab.h"
#include "content/TeamPrefab.h"
#include "platform/physics/Rigidbody2D.h"

namespace bench {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60;
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr float kSpacing = 4;  // within reach of the neighbours
// Four seconds of frames. At up to 1 unit a second per axis, a cruiser strays at most 4 units
// before it turns, so the lowest stay at y = 18 or more, above the top row of bases at y = 16.
constexpr int kTurnFrames = 240;
constexpr float kBandLow = 22, kBandHigh = 32;  // where the cruising packets fly

}  // namespace

Battlefield::Battlefield(int cruising) {
  scene_.log().SetEcho(false);
  content::ConfigureLayers(scene_.physics());
  GameObject& level = scene_.CreateObject("Level");
  auto& packet = content::BuildPacketTemplate(scene_, &level, art_);
  GameObject* teams[] = {
      &content::BuildTeam(scene_, &level,
                          {.name = "Blue", .color = {0.2f, 0.5f, 1, 1}, .sprite = {}}, art_),
      &content::BuildTeam(scene_, &level,
                          {.name = "Red", .color = {0.9f, 0.3f, 0.2f, 1}, .sprite = {}}, art_)};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      content::LevelBase record{.name = std::to_string(bases_.size()),
                                .position = {column * kSpacing, row * kSpacing},
                                .Ntropas = 1000000,
                                .MaxTropas = 2000000};
      bases_.push_back(&content::BuildBase(scene_, &level, record, art_, packet));
    }
  }
  scene_.Frame(kFrame);  // bases start before they get owners
  const char* types[] = {"ATAQUE", "DEFENSA", "VELOCIDAD", "GENERACION"};
  for (size_t i = 0; i < bases_.size(); ++i) {
    auto& base = *bases_[i]->GetComponent<game::Base>();
    // Both patterns repeat every four bases, so Blue gets ATAQUE and DEFENSA and Red the other
    // two: base 5 is a Blue DEFENSA.
    base.Tipo(types[i % 4]);
    base.DuenioBase1(*teams[(i / 2) % 2]);
  }
  OrderLaunches();

  // The fixed seed repeats the same draws in every run; changing their order or number moves the
  // packets.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, (kColumns - 1) * kSpacing), y(kBandLow, kBandHigh),
      speed(-1, 1);
  for (int i = 0; i < cruising; ++i) {
    GameObject& flyer = scene_.Instantiate(packet.gameObject(), Vec2{x(random), y(random)});
    flyer.SetActive(true);
    auto& tropas = *flyer.GetComponent<game::Tropas>();
    tropas.Duenio(bases_[size_t(i) % bases_.size()]);
    tropas.Ataque(1);
    tropas.Valor(10);
    auto& body = *flyer.GetComponent<engine::Rigidbody2D>();
    body.SetVelocity({speed(random), speed(random)});
    cruisers_.push_back(&body);
  }
  for (int i = 0; i < 60; ++i) Frame();  // launches reach their steady flow
}

void Battlefield::Frame() {
  scene_.Frame(kFrame);
  // The 60 warm-up frames count too, so the first turn comes 180 frames after construction.
  if (++frames_ % kTurnFrames == 0) {
    for (engine::Rigidbody2D* body : cruisers_) body->SetVelocity(-body->velocity());
  }
}

size_t Battlefield::packetsInFlight() {
  return scene_.FindGameObjectsWithTag("Trop").size();
}

engine::Vec2 Battlefield::bandCentre() const {
  return {(kColumns - 1) * kSpacing / 2, (kBandLow + kBandHigh) / 2};
}

engine::Vec2 Battlefield::centre() const {
  return {(kColumns - 1) * kSpacing / 2, (kBandHigh + 2) / 2};
}

float Battlefield::halfHeight() const {
  return (kBandHigh + 4) / 2;
}

// Every base sends an unlimited launch to the next one along its row (the last of a row
// to the one below), as both players would.
void Battlefield::OrderLaunches() {
  for (size_t i = 0; i < bases_.size(); ++i) {
    // Base 7 sends to 15, and base 39 wraps round to (39 + 8) % 40 = 7, so the last row has a
    // target too.
    size_t next = (i % kColumns == kColumns - 1) ? (i + kColumns) % bases_.size() : i + 1;
    bases_[i]->GetComponent<game::Base>()->LanzarTropas(*bases_[next], 0, true);
  }
}

}  // namespace bench
