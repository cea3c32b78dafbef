#pragma once

#include <string>
#include <vector>

#include "content/LevelData.h"

namespace engine {
class AudioSource;
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// The three tutorial templates, inactive, in the order they are played.
struct Tutorials {
  engine::GameObject* first = nullptr;      // "Tutorial1": the guided first battle
  engine::GameObject* abilities = nullptr;  // "Tutorial2": the abilities screen
  engine::GameObject* third = nullptr;      // "Tutorial": a small real battle
};

inline constexpr const char* kFirstTutorialName = "Tutorial1";
inline constexpr const char* kAbilitiesScreenName = "Tutorial2";
// The campaign's entry for the tutorial: winning a level of that name saves nothing.
inline constexpr const char* kThirdTutorialName = "Tutorial";

// Builds the chain: the first battle's victory button leads to the abilities screen, whose
// last button leads to the third tutorial; that one's end panels lead back to `menuRoot`,
// as a level's do. Buttons click through `clicks` (none: silent).
//
// The first battle ("Tutorial1"): "BaseAliada" (the player's), "BaseEnemiga" (a team that
// never acts) and one neutral base between them that both reach; the four hint panels
// ("Step_TouchBase" ... "Step_Victoria", text ids 11 to 14) and the arrow over the launch
// slider; the two HUD rows with "HUDGENERACION", "HUDGENERACIONEN" and the troop totals;
// the victory and defeat panels; the opening; the director on "GameManager"; a level's
// pause button and menu, whose Restart plays the first battle afresh.
//
// The abilities screen ("Tutorial2"): the buttons "btnGeneration" ... "btnVelocity" with
// the icons the bases carry, a panel each with the ability's name and description, the
// neutral panel "_Iddle", the button "_btnExit" and the opening; the director on
// "Director"; a level's pause button and menu, without Restart.
Tutorials BuildTutorials(engine::Scene& scene, const Art& art, engine::GameObject* menuRoot,
                         engine::AudioSource* clicks = nullptr);

// The third tutorial as level data: the player and one slow computer opponent on either
// side of nine neutral bases, three of attack and two of each other ability.
LevelData ThirdTutorialLevel();

struct PlannedAbility {
  std::string base;
  std::string tipo;
};
// The ability each of the third tutorial's bases always carries.
std::vector<PlannedAbility> ThirdTutorialAbilities();

}  // namespace content
