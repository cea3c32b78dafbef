#pragma once

// The level being edited: its data, every edit as one undo step, and the check of
// `--check-levels` run again after each change. The screens drive it and draw from it.
//
// Undo keeps whole snapshots of the level: a level is a few kilobytes, and a snapshot
// cannot get out of step with the edit that made it.
//
// Values out of range are clamped into what the reader accepts (positions, troops, caps,
// thinking times); values that have no sensible nearest (NaN, an empty name, a base or
// team that does not exist) are refused. An edit that is refused, or changes nothing,
// returns false and adds no undo step.
//
// Owners follow the file's model: every team holds exactly one base at the start, its
// first base; every other base is neutral.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"
#include "editor/LevelCheck.h"
#include "platform/Vec2.h"

namespace editor {

class EditorDocument {
 public:
  // The human team and seven computer teams: a shape for each.
  static constexpr size_t kMaxTeams = 8;
  static constexpr float kMaxThinkingTime = 60;
  static constexpr float kDefaultThinkingTime = 2;
  static constexpr float kDefaultGrid = 0.5f;
  // Past this many steps the oldest are forgotten, so that a long session on a large map
  // holds a bounded memory.
  static constexpr size_t kMaxUndoSteps = 200;

  // A fresh level: one base at the origin, held by the human team.
  static content::LevelData NewLevel();

  // `fileName` names the level in the check's lines.
  explicit EditorDocument(content::LevelData level = NewLevel(),
                          std::string fileName = "level.json");

  const content::LevelData& Level() const { return level_; }
  const LevelCheck& Check() const { return check_; }
  // A level with errors can be neither played nor shared.
  bool CanPlay() const { return !check_.HasErrors(); }
  bool CanShare() const { return !check_.HasErrors(); }

  // Positions snap to multiples of the grid; 0 leaves them where they are put.
  float Grid() const { return grid_; }
  void SetGrid(float grid);
  engine::Vec2 Snap(engine::Vec2 point) const;

  // Bases. A new base is neutral, with the default troops and cap and a name of its own;
  // returns its index, or nothing when the level holds as many bases as it may.
  std::optional<size_t> AddBase(engine::Vec2 at);
  bool MoveBase(size_t base, engine::Vec2 to);
  // Refused for a team's first base: give the team another base, or remove it, first.
  bool DeleteBase(size_t base);
  // A drag moves one base through many points and is one undo step. Another edit, undo or
  // redo ends the drag first.
  bool BeginDrag(size_t base);
  bool DragTo(engine::Vec2 to);
  void EndDrag();
  // Puts the dragged base back where the drag found it, with no undo step.
  void CancelDrag();
  bool Dragging() const { return dragged_.has_value(); }

  // The team holding the base, if any.
  std::optional<size_t> OwnerOf(size_t base) const;
  // Gives `base` to `team` as its first base. The base the team held becomes neutral, or,
  // when `base` was another team's, goes to that team in exchange. Making a team's first
  // base neutral is refused, as a team cannot start without a base.
  bool SetOwner(size_t base, std::optional<size_t> team);
  bool SetTroops(size_t base, int32_t troops);
  bool SetCap(size_t base, int32_t cap);
  // An ability the base always carries (one of content::kAbilityCodes), or nothing for a
  // random draw as the level starts. An unknown code is refused.
  bool SetAbility(size_t base, std::optional<std::string_view> ability);

  // A computer team starting at the neutral `base`, in a colour no team of the level has.
  bool AddTeam(size_t base);
  // Removes a computer team; its base becomes neutral. The human team stays.
  bool RemoveTeam(size_t team);
  bool SetThinkingTime(size_t team, float seconds);

  bool SetName(const std::string& name);
  // The camera the level starts with, or nothing to let the game frame the map itself.
  bool SetCamera(std::optional<content::LevelCamera> camera);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

 private:
  bool HasBase(size_t base) const { return base < level_.bases.size(); }
  bool HasTeam(size_t team) const { return team < level_.teams.size(); }
  engine::Vec2 Place(engine::Vec2 point) const;
  std::string FreeBaseName() const;
  std::string FreeTeamName() const;
  bool NameUsed(const std::string& name) const;
  // Makes `changed` the level as one undo step, unless it equals the level as it is.
  bool Commit(content::LevelData changed);
  void PushUndo(content::LevelData before);
  void Recheck();

  content::LevelData level_;
  std::string fileName_;
  LevelCheck check_;
  float grid_ = kDefaultGrid;
  std::deque<content::LevelData> undo_;
  std::vector<content::LevelData> redo_;
  std::optional<size_t> dragged_;
  content::LevelData beforeDrag_;
};

}  // namespace editor
