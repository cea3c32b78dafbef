/*
 * Checks a loaded level for things that would spoil play and describes each in one line.
 * PlayabilityWarnings runs four checks in turn on one Warnings object, and each appends to the
 * shared lines through Warn, so the call order is the order of the report. Reachability is a graph
 * search that follows launches in their own direction from the human team's first base. The
 * overlap check compares pairs of bases and limits how much it prints.
 */
#include "content/LevelPlayability.h"

#include <algorithm>
#include <optional>

#include "content/BasePrefab.h"
#include "content/LevelMessages.h"
#include "content/TeamShapes.h"

namespace content {

namespace {

using level_text::Cat;
using level_text::Child;
using level_text::FormatFloat;
using level_text::FormatRounded;
using level_text::OneLine;
using level_text::Quoted;

class Warnings {
 public:
  Warnings(const LevelData& level, const std::string& fileName)
      : level_(level), fileName_(fileName) {}

  std::vector<std::string> lines;

  void NoOpponent() {
    if (std::none_of(level_.teams.begin(), level_.teams.end(),
                     [](const LevelTeam& team) { return !team.human; }))
      Warn("/teams has no computer team: the level is won at once");
  }

  // Teams take their shapes in the order the level builds them, the human team first.
  void SharedShapes() {
    std::vector<size_t> order;
    for (size_t t = 0; t < level_.teams.size(); ++t)
      if (level_.teams[t].human) order.push_back(t);
    for (size_t t = 0; t < level_.teams.size(); ++t)
      if (!level_.teams[t].human) order.push_back(t);
    // Places past the last shape wrap around: with eight shapes, place 8 gets the shape of place
    // 0, the human team's when there is one. The pointers name positions in the file, not places
    // in this order.
    for (size_t k = kTeamShapeCount; k < order.size(); ++k)
      Warn(Cat(Child("/teams", order[k]), " ", Quoted(level_.teams[order[k]].name),
               " takes the shape of ", Child("/teams", order[k % kTeamShapeCount]), ": only ",
               std::to_string(kTeamShapeCount), " teams have a shape of their own"));
  }

  void Unreachable() {
    auto human = std::find_if(level_.teams.begin(), level_.teams.end(),
                              [](const LevelTeam& team) { return team.human; });
    // Empty both without a human team and when its first base names no base of the level; the
    // search then has no start.
    std::optional<size_t> start =
        human == level_.teams.end() ? std::nullopt : IndexOf(human->firstBase);
    if (!start) {
      Warn("/teams has no human team with a known first base to reach the bases from");
      return;
    }
    const std::vector<bool> reached = ReachedFrom(*start);
    const std::string from =
        Cat(" cannot be reached from the human team's first base ", Quoted(human->firstBase));
    for (size_t i = 0; i < level_.bases.size(); ++i)
      if (!reached[i]) Warn(BaseRef(i) + from);
    for (size_t t = 0; t < level_.teams.size(); ++t) {
      const LevelTeam& team = level_.teams[t];
      if (team.human) continue;
      // An unknown first base gives no line here, as there is nothing to look up in reached. An
      // unreachable one is named twice: as a base above and as this team's start.
      std::optional<size_t> first = IndexOf(team.firstBase);
      if (first && !reached[*first]) {
        Warn(Cat(Child("/teams", t), " ", Quoted(team.name), " starts at ", Quoted(team.firstBase),
                 ", which", from));
      }
    }
  }

  // Each pair is reported at its later base. A base on many others (a heap of bases on
  // one point) gets one line naming a few, and past kOverlapLines bases are only counted,
  // so that the report stays short whatever the map.
  void Overlaps() {
    size_t shown = 0, unlisted = 0;
    for (size_t i = 0; i < level_.bases.size(); ++i) {
      std::vector<size_t> overlapped;  // the first kOverlapsNamed
      size_t count = 0;
      for (size_t j = 0; j < i; ++j) {
        if (!Overlap(level_.bases[i], level_.bases[j])) continue;
        // count goes on past the named bases so that the line can tell how many are left out.
        if (++count <= kOverlapsNamed) overlapped.push_back(j);
        if (shown >= kOverlapLines) break;  // from here on, bases are only counted
      }
      if (count == 0) continue;
      if (shown >= kOverlapLines) {
        ++unlisted;
      } else if (count <= kOverlapPairLines) {
        for (size_t j : overlapped) PairOverlap(i, j);
        shown += count;
      } else {
        ManyOverlaps(i, overlapped, count);
        ++shown;
      }
    }
    if (unlisted > 0)
      Warn(Cat(std::to_string(unlisted),
               unlisted == 1 ? " more base overlaps" : " more bases overlap",
               " others, not listed"));
  }

 private:
  // Must not exceed kOverlapsNamed: the pair lines are written from the list that is cut at that
  // length.
  static constexpr size_t kOverlapPairLines = 2;  // a line per pair, with the distance
  static constexpr size_t kOverlapsNamed = 3;
  static constexpr size_t kOverlapLines = 20;

  static bool Overlap(const LevelBase& a, const LevelBase& b) {
    // Bases that just touch do not overlap: radii 2 and 3 at distance 5 give 5 < 5, which is
    // false.
    return engine::Distance(a.position, b.position) < a.radius + b.radius;
  }

  void Warn(const std::string& what) {
    lines.push_back(OneLine(Cat("level ", fileName_, ": ", what)));
  }

  std::string BaseRef(size_t i) const {
    return Cat(Child("/bases", i), " ", Quoted(level_.bases[i].name));
  }

  std::optional<size_t> IndexOf(const std::string& name) const {
    auto found = std::find_if(level_.bases.begin(), level_.bases.end(),
                              [&](const LevelBase& base) { return base.name == name; });
    if (found == level_.bases.end()) return std::nullopt;
    return size_t(found - level_.bases.begin());
  }

  // A search over launches: from every base reached, to every base it reaches. Only the
  // bases not yet reached are tried, so a heap of bases that reach each other is quick.
  std::vector<bool> ReachedFrom(size_t start) const {
    std::vector<bool> reached(level_.bases.size(), false);
    std::vector<size_t> unreached;
    for (size_t i = 0; i < level_.bases.size(); ++i)
      if (i != start) unreached.push_back(i);
    // A base enters the frontier at most once, when it leaves unreached, so the search ends.
    std::vector<size_t> frontier = {start};
    reached[start] = true;
    while (!frontier.empty()) {
      const LevelBase& origin = level_.bases[frontier.back()];
      frontier.pop_back();
      for (size_t k = 0; k < unreached.size();) {
        const size_t target = unreached[k];
        if (!CanReach(origin, level_.bases[target])) {
          ++k;
          continue;
        }
        reached[target] = true;
        frontier.push_back(target);
        // The last entry fills the gap and k stays, so that entry is tested next: in {1, 2, 3, 4},
        // a hit at k = 1 leaves {1, 4, 3} and goes on with 4. The order of this list does not
        // matter.
        unreached[k] = unreached.back();
        unreached.pop_back();
      }
    }
    return reached;
  }

  void PairOverlap(size_t i, size_t j) {
    const LevelBase& a = level_.bases[j];
    const LevelBase& b = level_.bases[i];
    Warn(Cat(BaseRef(i), " overlaps ", BaseRef(j), " (centres ",
             FormatRounded(engine::Distance(a.position, b.position)), " apart, radii ",
             FormatFloat(b.radius), " + ", FormatFloat(a.radius), ")"));
  }

  void ManyOverlaps(size_t i, const std::vector<size_t>& named, size_t count) {
    std::string line = Cat(BaseRef(i), " overlaps ", std::to_string(count), " bases: ");
    for (size_t j : named) {
      if (j != named.front()) line += ", ";
      line += BaseRef(j);
    }
    // With a count of 5 and three named, this adds "and 2 more".
    if (count > named.size()) line += Cat(" and ", std::to_string(count - named.size()), " more");
    Warn(line);
  }

  // Both are references to the constructor's arguments, so the object must not outlive them.
  const LevelData& level_;
  const std::string& fileName_;
};

}  // namespace

bool CanReach(const LevelBase& origin, const LevelBase& target) {
  // The origin's own radius plays no part. With radii 1 and 5 and centres kReachRadius + 4 apart,
  // the small base reaches the big one (4 <= 5) but not the reverse (4 > 1).
  return engine::Distance(origin.position, target.position) <= kReachRadius + target.radius;
}

std::vector<std::string> PlayabilityWarnings(const LevelData& level, const std::string& fileName) {
  Warnings warnings(level, fileName);
  warnings.NoOpponent();
  warnings.SharedShapes();
  warnings.Unreachable();
  warnings.Overlaps();
  // lines is a member, not a local variable, so without the move it would be copied.
  return std::move(warnings.lines);
}

}  // namespace content
