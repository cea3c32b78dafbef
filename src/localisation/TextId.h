/*
 * Names the positions in the language tables. Each value is the index GetText reads, so the
 * numbers must keep step with the order of the strings in every table, from 0 up to kTexts - 1,
 * which is 32.
 */
#pragma once

#include <cstdint>

namespace game {

// The interface texts by id, as every language's table holds them.
enum class TextId : int32_t {
  kPlay = 0,
  kOptions = 1,
  kTutorial = 2,
  kBack = 3,
  kMusic = 4,
  kEffects = 5,
  kLevelSelection = 6,
  kNewGame = 7,
  kDeleteQuestion = 8,
  kYes = 9,
  kNo = 10,
  kSelectYourBase = 11,
  kSelectTroops = 12,
  kSelectBaseToConquer = 13,
  kConquerTheEnemy = 14,
  kPause = 15,
  kResume = 16,
  kAbilitiesTitle = 17,
  kGenerationName = 18,
  kGenerationDescription = 19,
  kAttackName = 20,
  kAttackDescription = 21,
  kInfiniteName = 22,
  kInfiniteDescription = 23,
  kDefenceName = 24,
  kDefenceDescription = 25,
  kSpeedName = 26,
  kSpeedDescription = 27,
  kVictory = 28,
  kBackToMainMenu = 29,
  kDefeat = 30,
  kAbilitiesInstruction = 31,
  kContinue = 32,
};

}  // namespace game
