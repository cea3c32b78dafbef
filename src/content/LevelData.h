#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Color.h"

namespace content {

// The abilities a base may carry, as the battle names them.
inline constexpr std::array<std::string_view, 4> kAbilityCodes = {"ATAQUE", "DEFENSA", "VELOCIDAD",
                                                                  "GENERACION"};

// What a level file says: the designer's decisions, before anything is built.
struct LevelCamera {
  engine::Vec2 center{0, 0};
  float size = 6;  // orthographic size at the start (half the view height, world units)
  float zoomOutMin = 1;
  float zoomOutMax = 10;

  bool operator==(const LevelCamera&) const = default;
};

struct LevelTeam {
  std::string name;
  bool human = false;
  engine::Color color;
  std::string firstBase;   // name of one of the level's bases
  float TimeThink = 0.0f;  // seconds between a computer team's turns; 0 is every second frame

  bool operator==(const LevelTeam&) const = default;
};

struct LevelBase {
  std::string name;
  engine::Vec2 position;
  float radius = 0.8f;
  int32_t Ntropas = 300;
  int32_t MaxTropas = 5000;
  float secondsToCount = 0.1f;
  float StoCount = 0.1f;
  std::string ability{};  // one of kAbilityCodes, or empty for a random draw as the level starts

  bool operator==(const LevelBase&) const = default;
};

struct LevelData {
  std::string name;
  LevelCamera camera;
  std::vector<LevelTeam> teams;  // exactly one human team, any number of computer teams
  std::vector<LevelBase> bases;

  bool operator==(const LevelData&) const = default;
};

}  // namespace content
