#include "platform/physics/StaticGrid.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Cells this many times the mean item: a small moving box then mostly falls in one cell.
constexpr float kCellsPerMeanItem = 2.0f;
// How far around a box its near box may reach, in cells: further lasts longer as the box
// moves, nearer is quicker to find. A box at rest reaches as far each way; a moving one
// reaches ahead along its move, where its next steps go, and only a little to the sides
// and behind.
constexpr float kNearReach = 0.5f;
constexpr float kNearAhead = 2.0f;
constexpr float kNearAside = 0.15f;
}  // namespace

void StaticGrid::Build(std::span<const Aabb> boxes, std::span<const uint32_t> layerBits) {
  placed_.clear();
  oversize_.clear();
  entries_.clear();
  cellStart_.clear();
  columns_ = 0;

  Aabb bounds{};
  double total = 0;
  size_t counted = 0;
  for (const Aabb& box : boxes) {
    if (!Placeable(box)) continue;
    bounds = counted == 0
                 ? box
                 : Aabb{{std::min(bounds.min.x, box.min.x), std::min(bounds.min.y, box.min.y)},
                        {std::max(bounds.max.x, box.max.x), std::max(bounds.max.y, box.max.y)}};
    total += std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    ++counted;
  }
  // columns_ stays 0 here, which VisitEntries and Reach take to mean an empty grid.
  if (counted == 0) return;
  const float width = bounds.max.x - bounds.min.x, height = bounds.max.y - bounds.min.y;
  float cell = static_cast<float>(total / static_cast<double>(counted)) * kCellsPerMeanItem;
  if (!(cell > 1e-4f)) cell = 1.0f;
  constexpr auto kAxis = static_cast<float>(kMaxCellsPerAxis);
  // Widely spread items get larger cells, which bounds the table. A width of 1000 with cells of 2
  // raises the cell to 1000 / 256 = 3.90625, giving 257 columns, since the far edge opens one
  // more.
  cell = std::max({cell, width / kAxis, height / kAxis});
  cell_ = cell;
  inverseCell_ = 1.0f / cell;
  origin_ = bounds.min;
  columns_ = static_cast<int32_t>(std::floor(width * inverseCell_)) + 1;
  const int32_t rows = static_cast<int32_t>(std::floor(height * inverseCell_)) + 1;
  lastColumn_ = static_cast<float>(columns_ - 1);
  lastRow_ = static_cast<float>(rows - 1);
  cellStart_.assign(size_t(columns_) * size_t(rows) + 1, 0);

  for (uint32_t item = 0; item < boxes.size(); ++item) {
    const Aabb& box = boxes[item];
    if (!Placeable(box)) continue;
    const int32_t x0 = Column(box.min.x), x1 = Column(box.max.x);
    const int32_t y0 = Row(box.min.y), y1 = Row(box.max.y);
    const Entry entry{box, layerBits[item], item};
    if (int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) {
      oversize_.push_back(entry);
      continue;
    }
    placed_.push_back(entry);
    for (int32_t cy = y0; cy <= y1; ++cy)
      for (int32_t cx = x0; cx <= x1; ++cx) ++cellStart_[size_t(cy) * size_t(columns_) + cx];
  }
  // Counts become ends, then filling each cell from its end turns them into starts.
  for (size_t c = 1; c + 1 < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  // The extra slot lets the last cell's run end at cellStart_[cell + 1] too. Counts 2, 0, 1 have
  // become 2, 2, 3, 3, and the fill below leaves 0, 2, 2, 3.
  cellStart_.back() = cellStart_[cellStart_.size() - 2];
  entries_.resize(cellStart_.back());
  // Going backwards while cells fill from their ends keeps each cell's items in input order.
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    const int32_t x0 = Column(it->box.min.x), x1 = Column(it->box.max.x);
    const int32_t y0 = Row(it->box.min.y), y1 = Row(it->box.max.y);
    for (int32_t cy = y0; cy <= y1; ++cy)
      for (int32_t cx = x0; cx <= x1; ++cx)
        entries_[--cellStart_[size_t(cy) * size_t(columns_) + cx]] = *it;
  }
}

bool StaticGrid::Reach(const Aabb& box, Vec2 heading, Aabb& reach) const {
  if (!Placeable(box)) return false;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (columns_ == 0) {
    reach = {{-kInfinity, -kInfinity}, {kInfinity, kInfinity}};
    return true;
  }
  const float length = std::max(std::abs(heading.x), std::abs(heading.y));
  if (!(length > 0)) {
    const float margin = cell_ * kNearReach;
    reach = {{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
    return Placeable(reach);
  }
  const float ahead = cell_ * kNearAhead / length, aside = cell_ * kNearAside;
  const float dx = heading.x * ahead, dy = heading.y * ahead;
  reach = {{box.min.x - aside + std::min(dx, 0.0f), box.min.y - aside + std::min(dy, 0.0f)},
           {box.max.x + aside + std::max(dx, 0.0f), box.max.y + aside + std::max(dy, 0.0f)}};
  return Placeable(reach);
}

bool StaticGrid::CutAway(const Aabb& box, Vec2 heading, const Aabb& other, Aabb& around) {
  // Sides in order: left, right, bottom, top.
  const float gaps[4] = {box.min.x - other.max.x, other.min.x - box.max.x, box.min.y - other.max.y,
                         other.min.y - box.max.y};
  // A side the box heads away from, or along, costs nothing to bring in: of those, the one
  // furthest off; then of the sides ahead, the one that leaves the box the longer way to go.
  const float ahead[4] = {-heading.x, heading.x, -heading.y, heading.y};
  int side = -1;
  for (int s = 0; s < 4; ++s) {
    if (gaps[s] > 0 && !(ahead[s] > 0) && (side < 0 || gaps[s] > gaps[side])) side = s;
  }
  if (side < 0) {
    const float room[4] = {box.min.x - around.min.x, around.max.x - box.max.x,
                           box.min.y - around.min.y, around.max.y - box.max.y};
    float longest = -1;
    for (int s = 0; s < 4; ++s) {
      if (!(gaps[s] > 0)) continue;
      // Steps until the box leaves by this side once cut, and by the other side ahead.
      const int across = s < 2 ? 2 + (ahead[3] > 0) : (ahead[1] > 0);
      float steps = std::min(room[s], gaps[s]) / ahead[s];
      if (ahead[across] > 0) steps = std::min(steps, room[across] / ahead[across]);
      if (steps > longest) {
        longest = steps;
        side = s;
      }
    }
    if (side < 0) return false;
  }
  switch (side) {
    case 0:
      around.min.x = std::max(around.min.x, other.max.x);
      break;
    case 1:
      around.max.x = std::min(around.max.x, other.min.x);
      break;
    case 2:
      around.min.y = std::max(around.min.y, other.max.y);
      break;
    default:
      around.max.y = std::min(around.max.y, other.min.y);
      break;
  }
  return true;
}

}  // namespace engine
