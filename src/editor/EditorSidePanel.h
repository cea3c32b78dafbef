#pragma once

// The panel on the right of the editor. With a base selected, the base's details: the owner as
// colour swatches (neutral, each team, a new team), troops and cap in steps, the ability
// (a random draw or one of the four), a computer team's thinking time, removing that team
// and deleting the base. With nothing selected, the level's panel: its teams and the view
// it starts with.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "content/LevelData.h"
#include "content/TeamShapes.h"
#include "editor/EditorDocument.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace editor {

class EditorSession;

class EditorSidePanel final : public engine::ComponentOf<EditorSidePanel> {
 public:
  static constexpr size_t kMaxTeams = EditorDocument::kMaxTeams;
  static constexpr size_t kAbilityChoices = content::kAbilityCodes.size() + 1;  // random first
  // What one press of - or + changes.
  static constexpr int32_t kTroopsStep = 50;
  static constexpr int32_t kCapStep = 500;
  static constexpr float kThinkingStep = 0.5f;
  // The swatches run in rows of this many; the rows below move down to make room.
  static constexpr size_t kSwatchColumns = 5;
  // The panel's column: rows of a finger's height or near it, their widgets across its width.
  static constexpr float kWidth = 520;
  static constexpr float kRowHeight = 112;
  static constexpr float kRowGap = 6;
  static constexpr float kTitleHeight = 56;
  static constexpr float kTopMargin = 16;

  engine::Ref<EditorSession> session;
  // With a base selected.
  engine::Ref<engine::GameObject> basePanel;
  engine::Ref<engine::Text> baseName, troops, cap, thinking;
  engine::Ref<engine::Button> btnNeutral, btnNewTeam, btnDelete, btnRemoveTeam;
  std::array<engine::Ref<engine::Button>, kMaxTeams> btnTeams;
  std::array<engine::Ref<engine::Button>, kAbilityChoices> btnAbilities;
  // The rows below the swatches, top to bottom; the team's row shows for a computer team.
  engine::Ref<engine::GameObject> troopsRow, capRow, abilityRow, teamRow, lastRow;
  // With nothing selected.
  engine::Ref<engine::GameObject> levelPanel;
  engine::Ref<engine::Text> teamCount;
  std::array<engine::Ref<engine::Image>, kMaxTeams> teamSwatches;
  engine::Ref<engine::Button> btnUseView, btnAutoFraming;
  // The teams' shapes, as content::TeamShapeAt numbers them.
  std::array<engine::SpritePtr, content::kTeamShapeCount> teamShapes;
  // The view the map shows now, for "Use this view"; unset, the editor's own camera.
  std::function<std::optional<content::LevelCamera>()> currentView;

  void ChooseOwner(std::optional<size_t> team);
  void AddTeam();
  void StepTroops(int steps);
  void StepCap(int steps);
  // An index of content::kAbilityCodes, or nothing for a random draw.
  void ChooseAbility(std::optional<size_t> ability);
  void DeleteBase();
  void StepThinking(int steps);
  void RemoveTeam();
  void UseThisView();
  void AutomaticFraming();

  // Shows the session as it is now.
  void Refresh();

  void OnEnable() override { shown_ = kNever; }
  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  // The selected base and its team, when a base is selected.
  std::optional<size_t> Base() const;
  std::optional<size_t> Team() const;
  bool EditBase(const std::function<bool(EditorDocument&, size_t base)>& edit);
  std::optional<content::LevelCamera> ViewShown();
  void ShowBase(size_t base);
  // Returns the rows they take.
  size_t ShowSwatches(size_t base);
  void ShowLevel();
  void ShowShape(engine::Image& picture, size_t team) const;

  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  uint64_t shown_ = kNever;
};

}  // namespace editor
