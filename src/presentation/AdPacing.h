#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class AdManager;

// When an advert may be shown, kept gentle: players of this kind of game resent forced
// adverts above everything else. A card is asked for only as the player leaves a level
// through an end panel, and the next frame, once that level is gone, it is shown only if
//   - the preference "Ads" is not 0,
//   - no battle is on (no level's "GameManager" is out: a restart or the next level
//     starts one straight away, so in practice only the way back to the menu shows one),
//   - the first campaign level has been won,
//   - 3 minutes of play (game time in a level, which stands still while paused or at an end
//     panel) have passed since the last card, or since the run began. Only a level counts
//     towards them, so two cards never follow each other without a level played between.
class AdPacing final : public engine::ComponentOf<AdPacing> {
 public:
  static constexpr float kPlaySecondsBetweenCards = 180;
  static constexpr std::string_view kPreference = "Ads";

  engine::Ref<AdManager> adManager;

  // Bound to the end panels' buttons.
  void LeaveThroughEndPanel();

  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(adManager); }

 private:
  bool BattleOn() const;
  bool CampaignWon() const;
  bool Allowed() const;

  double playSeconds_ = 0;
  std::optional<uint64_t> askedInFrame_;
};

}  // namespace game
