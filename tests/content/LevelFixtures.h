#pragma once

// Shared by the level tests: a small valid level to break in one place, a small duel as
// built data, and an override of the assets folder.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/LevelFile.h"
#include "platform/StorageFixtures.h"

using nlohmann::json;

// Appends instead of `"literal" + std::string`, which trips a false -Wrestrict in GCC 12.
template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}

// Three bases in a row, a human team at one end and a computer team at the other.
inline json ValidLevel() {
  return json::parse(R"({
    "name": "Mini",
    "teams": [
      {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "A"},
      {"name": "IA1", "color": "#E69F00", "firstBase": "C"}
    ],
    "bases": [
      {"name": "A", "position": [0, 0]},
      {"name": "B", "position": [4, 0]},
      {"name": "C", "position": [8, 0]}
    ]
  })");
}

// The same three bases as built data: `Jugador1` on B1, `IA1` on B2, B3 neutral between.
inline content::LevelData Duel(const std::string& name) {
  content::LevelData level;
  level.name = name;
  level.teams = {{.name = "Jugador1", .human = true, .color = {0, 0, 1, 1}, .firstBase = "B1"},
                 {.name = "IA1", .color = {1, 0.6f, 0, 1}, .firstBase = "B2"}};
  level.bases = {{.name = "B1", .position = {-4, 0}},
                 {.name = "B2", .position = {4, 0}},
                 {.name = "B3", .position = {0, 3}}};
  return level;
}

// Sets or removes CONQUISTA_ASSETS_DIR for the test's lifetime.
class ScopedAssetsDir : public ScopedVariable {
 public:
  explicit ScopedAssetsDir(const std::optional<std::string>& value)
      : ScopedVariable("CONQUISTA_ASSETS_DIR", value) {}
};

// The campaign's ten levels as this checkout ships them, read once per test suite.
class CampaignLevels : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScopedAssetsDir repository(std::nullopt);  // the files in this checkout
    std::string error;
    levels_ = content::LoadCampaign(error);
    ASSERT_EQ(error, "");
  }
  static inline std::vector<content::LevelData> levels_;
};

struct MapBase {
  std::string name;
  engine::Vec2 position;
  float radius = 0.8f;
};

// A level built in code: the human team starts at `human`, one computer team per name in
// `computers`.
inline content::LevelData MakeMap(std::initializer_list<MapBase> bases, const std::string& human,
                                  std::initializer_list<std::string> computers) {
  content::LevelData level;
  level.name = "Map";
  for (const MapBase& base : bases)
    level.bases.push_back({.name = base.name, .position = base.position, .radius = base.radius});
  content::LevelTeam team;
  team.name = "Jugador1";
  team.human = true;
  team.firstBase = human;
  level.teams.push_back(team);
  team.human = false;
  int n = 0;
  for (const std::string& first : computers) {
    team.name = "IA";
    team.name += std::to_string(++n);
    team.firstBase = first;
    level.teams.push_back(team);
  }
  return level;
}
