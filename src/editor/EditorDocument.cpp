/*
 * Holds the level being edited and keeps its undo history and check in step with it. An edit
 * usually copies the level, changes the copy and hands it to Commit, which swaps it in, stores the
 * old level for undo and runs the check again. A drag works differently: DragTo changes the level
 * in place, while the copy taken by BeginDrag waits for EndDrag to store it or CancelDrag to
 * restore it. Other level edits, undo and redo therefore call EndDrag first, before they read or
 * copy the level. Bases and teams are addressed by index, but a team refers to its base by name.
 */
#include "editor/EditorDocument.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/LevelSchema.h"

namespace editor {

namespace {

using content::LevelBase;
using content::LevelData;
using content::LevelLimits;
using content::LevelTeam;

// Splits 0xRRGGBB into channels from 0 to 1, with full opacity: 0x8C9EFF gives 140/255, 158/255
// and 255/255, about 0.55, 0.62 and 1.
constexpr engine::Color Hex(uint32_t rgb) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
          float(rgb & 0xFF) / 255.0f, 1};
}

// The campaign's colours first: they stay apart from each other and from the board.
constexpr engine::Color kHumanColor = Hex(0x8C9EFF);
// AddTeam takes the first colour here that no team has, so the order is the order of preference.
// There are seven, one for each team beside the human one under kMaxTeams.
constexpr engine::Color kComputerColors[] = {Hex(0xED7F58), Hex(0x872AD2), Hex(0x65FCD4),
                                             Hex(0xFFFF27), Hex(0xA63A20), Hex(0x3DB35A),
                                             Hex(0xE8E8E8)};

int32_t TroopsInRange(int32_t troops) {
  return std::clamp(troops, 0, LevelLimits::kMaxTroops);
}

float CoordinateInRange(float value) {
  return std::clamp(value, -LevelLimits::kMaxCoordinate, LevelLimits::kMaxCoordinate);
}

// Must be asked before Place: std::clamp hands a NaN back unchanged, because every comparison with
// it is false, and the NaN would end up in the level.
bool Finite(engine::Vec2 point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

// The team holds the base only because firstBase repeats the base's name exactly; OwnerOf compares
// the two strings.
LevelData EditorDocument::NewLevel() {
  LevelData level;
  level.name = "Nivel";
  level.bases = {{.name = "Base 1", .position = {0, 0}}};
  level.teams = {{.name = "Jugador1", .human = true, .color = kHumanColor, .firstBase = "Base 1"}};
  return level;
}

EditorDocument::EditorDocument(LevelData level, std::string fileName)
    : level_(std::move(level)), fileName_(std::move(fileName)) {
  Recheck();
}

// A grid that is not finite leaves the old one in place, and a negative one becomes 0, which turns
// snapping off. The grid is not part of the level, so changing it adds no undo step.
void EditorDocument::SetGrid(float grid) {
  if (std::isfinite(grid)) grid_ = std::clamp(grid, 0.0f, LevelLimits::kMaxCoordinate);
}

// With a grid of 0.5, 1.3 becomes 2.6 steps, rounds to 3 and lands on 1.5. Halfway points round
// away from zero, so 0.25 goes to 0.5 and -0.25 to -0.5. The early return also keeps a grid of 0
// from dividing.
engine::Vec2 EditorDocument::Snap(engine::Vec2 point) const {
  if (grid_ <= 0) return point;
  return {std::round(point.x / grid_) * grid_, std::round(point.y / grid_) * grid_};
}

// Clamps after snapping, since rounding can carry a point past the limit. At the edge the limit
// wins over the grid.
engine::Vec2 EditorDocument::Place(engine::Vec2 point) const {
  const engine::Vec2 snapped = Snap(point);
  return {CoordinateInRange(snapped.x), CoordinateInRange(snapped.y)};
}

bool EditorDocument::NameUsed(const std::string& name) const {
  return std::any_of(level_.bases.begin(), level_.bases.end(),
                     [&](const LevelBase& base) { return base.name == name; }) ||
         std::any_of(level_.teams.begin(), level_.teams.end(),
                     [&](const LevelTeam& team) { return team.name == name; });
}

// Starts one past the count, which is usually free. After "Base 2" of three is deleted, two
// remain, "Base 3" is found taken and "Base 4" is returned. The search ends because only finitely
// many names are in use.
std::string EditorDocument::FreeBaseName() const {
  for (size_t n = level_.bases.size() + 1;; ++n)
    if (std::string name = "Base " + std::to_string(n); !NameUsed(name)) return name;
}

std::string EditorDocument::FreeTeamName() const {
  for (size_t n = 1;; ++n)
    if (std::string name = "IA" + std::to_string(n); !NameUsed(name)) return name;
}

// Nothing means either a neutral base or an index out of range, so callers that must tell them
// apart ask HasBase first.
std::optional<size_t> EditorDocument::OwnerOf(size_t base) const {
  if (!HasBase(base)) return std::nullopt;
  for (size_t t = 0; t < level_.teams.size(); ++t)
    if (level_.teams[t].firstBase == level_.bases[base].name) return t;
  return std::nullopt;
}

// FreeBaseName reads the level as it was before the addition. Commit's answer is not needed, as
// one more base always makes the copy differ.
std::optional<size_t> EditorDocument::AddBase(engine::Vec2 at) {
  EndDrag();
  if (!Finite(at) || level_.bases.size() >= LevelLimits::kMaxBases) return std::nullopt;
  LevelData changed = level_;
  changed.bases.push_back({.name = FreeBaseName(), .position = Place(at)});
  Commit(std::move(changed));
  return level_.bases.size() - 1;
}

bool EditorDocument::MoveBase(size_t base, engine::Vec2 to) {
  EndDrag();
  if (!HasBase(base) || !Finite(to)) return false;
  LevelData changed = level_;
  changed.bases[base].position = Place(to);
  return Commit(std::move(changed));
}

bool EditorDocument::DeleteBase(size_t base) {
  EndDrag();
  if (!HasBase(base) || OwnerOf(base)) return false;
  LevelData changed = level_;
  // Later bases move down by one index, so an index held from before may now name another base.
  // Ownership survives the shift because teams store names.
  changed.bases.erase(changed.bases.begin() + std::ptrdiff_t(base));
  return Commit(std::move(changed));
}

// Ending an earlier drag first stores its snapshot before beforeDrag_ is overwritten. Success
// means that a drag has begun, not that the level has changed.
bool EditorDocument::BeginDrag(size_t base) {
  EndDrag();
  if (!HasBase(base)) return false;
  dragged_ = base;
  beforeDrag_ = level_;
  return true;
}

// Writes to the level without Commit, so many points make no undo steps. With a grid of 0.5, a
// base at 1.0 dragged to 1.2 snaps back to 1.0, and the check is not run again.
bool EditorDocument::DragTo(engine::Vec2 to) {
  if (!dragged_ || !Finite(to)) return false;
  const engine::Vec2 placed = Place(to);
  engine::Vec2& position = level_.bases[*dragged_].position;
  if (position == placed) return false;
  position = placed;
  Recheck();
  return true;
}

// Does nothing without a drag, which lets the edits call it unconditionally. A base brought back
// to where it started adds no step. No recheck is needed, since DragTo has already checked the
// current level.
void EditorDocument::EndDrag() {
  if (!dragged_) return;
  dragged_.reset();
  if (level_ != beforeDrag_) PushUndo(std::move(beforeDrag_));
}

void EditorDocument::CancelDrag() {
  if (!dragged_) return;
  dragged_.reset();
  if (level_ == beforeDrag_) return;
  level_ = std::move(beforeDrag_);
  Recheck();
}

bool EditorDocument::SetOwner(size_t base, std::optional<size_t> team) {
  EndDrag();
  if (!HasBase(base) || (team && !HasTeam(*team))) return false;
  const std::optional<size_t> owner = OwnerOf(base);
  if (owner == team) return false;
  if (!team) return false;  // the owner would be left without a base
  LevelData changed = level_;
  // Has to come before the next assignment, which overwrites the base being handed over. If team 0
  // holds "Base 1" and team 1 holds "Base 2", giving "Base 2" to team 0 first sends "Base 1" to
  // team 1.
  if (owner) changed.teams[*owner].firstBase = changed.teams[*team].firstBase;
  changed.teams[*team].firstBase = changed.bases[base].name;
  return Commit(std::move(changed));
}

bool EditorDocument::SetTroops(size_t base, int32_t troops) {
  EndDrag();
  if (!HasBase(base)) return false;
  LevelData changed = level_;
  changed.bases[base].Ntropas = TroopsInRange(troops);
  return Commit(std::move(changed));
}

bool EditorDocument::SetCap(size_t base, int32_t cap) {
  EndDrag();
  if (!HasBase(base)) return false;
  LevelData changed = level_;
  changed.bases[base].MaxTropas = TroopsInRange(cap);
  return Commit(std::move(changed));
}

bool EditorDocument::SetAbility(size_t base, std::optional<std::string_view> ability) {
  EndDrag();
  if (!HasBase(base)) return false;
  const auto& codes = content::kAbilityCodes;
  if (ability && std::find(codes.begin(), codes.end(), *ability) == codes.end()) return false;
  LevelData changed = level_;
  changed.bases[base].ability = std::string(ability.value_or(""));
  return Commit(std::move(changed));
}

bool EditorDocument::AddTeam(size_t base) {
  EndDrag();
  if (!HasBase(base) || OwnerOf(base) || level_.teams.size() >= kMaxTeams) return false;
  engine::Color color = kComputerColors[0];
  for (engine::Color candidate : kComputerColors) {
    if (std::none_of(level_.teams.begin(), level_.teams.end(),
                     [&](const LevelTeam& team) { return team.color == candidate; })) {
      color = candidate;
      break;
    }
  }
  LevelData changed = level_;
  changed.teams.push_back({.name = FreeTeamName(),
                           .color = color,
                           .firstBase = level_.bases[base].name,
                           .TimeThink = kDefaultThinkingTime});
  return Commit(std::move(changed));
}

bool EditorDocument::RemoveTeam(size_t team) {
  EndDrag();
  if (!HasTeam(team) || level_.teams[team].human) return false;
  LevelData changed = level_;
  changed.teams.erase(changed.teams.begin() + std::ptrdiff_t(team));
  // Only the team goes. Its base stays in the level, and OwnerOf then finds no team naming it.
  // Later teams move down by one index.
  return Commit(std::move(changed));
}

bool EditorDocument::SetThinkingTime(size_t team, float seconds) {
  EndDrag();
  // Infinity is let through, because the clamp turns it into the longest or shortest time; NaN has
  // no such place.
  if (!HasTeam(team) || std::isnan(seconds)) return false;
  LevelData changed = level_;
  changed.teams[team].TimeThink = std::clamp(seconds, 0.0f, kMaxThinkingTime);
  return Commit(std::move(changed));
}

bool EditorDocument::SetName(const std::string& name) {
  EndDrag();
  if (name.empty()) return false;
  LevelData changed = level_;
  changed.name = name;
  return Commit(std::move(changed));
}

bool EditorDocument::SetCamera(std::optional<content::LevelCamera> camera) {
  EndDrag();
  content::LevelCamera chosen = camera.value_or(content::LevelCamera{});
  if (!Finite(chosen.center) || std::isnan(chosen.size) || std::isnan(chosen.zoomOutMin) ||
      std::isnan(chosen.zoomOutMax))
    return false;
  // Sizes stay positive and the zoom's limits in order, all within the reader's bounds.
  constexpr float kSmallest = 0.01f;
  constexpr float kLargest = LevelLimits::kMaxCameraSize;
  chosen.center = {CoordinateInRange(chosen.center.x), CoordinateInRange(chosen.center.y)};
  chosen.size = std::clamp(chosen.size, kSmallest, kLargest);
  chosen.zoomOutMin = std::clamp(chosen.zoomOutMin, kSmallest, kLargest);
  // Uses the minimum already clamped above as its lower bound, so the bounds stay in order: a
  // minimum of 8 with a maximum of 5 gives 8 for both.
  chosen.zoomOutMax = std::clamp(chosen.zoomOutMax, chosen.zoomOutMin, kLargest);
  LevelData changed = level_;
  changed.camera = chosen;
  return Commit(std::move(changed));
}

// A drag still open becomes a step of its own here, and that step is the one undone. The current
// level moves to redo_ before the emptied entry is popped.
bool EditorDocument::Undo() {
  EndDrag();
  if (undo_.empty()) return false;
  redo_.push_back(std::exchange(level_, std::move(undo_.back())));
  undo_.pop_back();
  Recheck();
  return true;
}

bool EditorDocument::Redo() {
  EndDrag();
  if (redo_.empty()) return false;
  // Pushes directly, because PushUndo would clear the redo steps still to come.
  undo_.push_back(std::exchange(level_, std::move(redo_.back())));
  redo_.pop_back();
  Recheck();
  return true;
}

bool EditorDocument::Commit(LevelData changed) {
  if (changed == level_) return false;
  PushUndo(std::exchange(level_, std::move(changed)));
  Recheck();
  return true;
}

// A new step starts a new branch, so whatever could be redone is dropped. The 201st step pushes
// out the oldest.
void EditorDocument::PushUndo(LevelData before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kMaxUndoSteps) undo_.pop_front();
  redo_.clear();
}

void EditorDocument::Recheck() {
  check_ = CheckLevel(level_, fileName_);
}

}  // namespace editor
