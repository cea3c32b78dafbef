#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Geometry.h"

namespace engine {

// A dense grid over the static colliders' boxes, asked each step by every moving collider.
// Static colliders are few and rarely change, so the grid spans just their bounds; a cell
// is found with two multiplications, and its entries carry their boxes and layer bits, so
// that a query reads one short run of memory and touches no collider.
class StaticGrid {
 public:
  static constexpr int32_t kMaxCellsPerAxis = 256;
  // Items spanning more cells than this are kept aside and tested against every query.
  static constexpr int64_t kMaxCellsPerItem = 256;
  // A query box spanning more cells than this scans the items instead.
  static constexpr int64_t kMaxCellsPerQuery = 1024;

  void Build(std::span<const Aabb> boxes, std::span<const uint32_t> layerBits);

  // Visits each item on one of `layers` whose box overlaps `box`, once.
  template <class F>
  void Query(const Aabb& box, uint32_t layers, F&& visit) const {
    VisitEntries(box, layers, [&](const Entry& entry) { visit(entry.item); });
  }

  static constexpr uint32_t kMaxNear = 2;
  // Visits what Query would, and finds a box around `box`, reaching further along
  // `heading` (its last move) than to its sides, that among the items on `layers` only
  // those visited overlap: a box strictly inside it overlaps no other either. They are put
  // in `near`; false when too many.
  template <class F>
  bool NearBox(const Aabb& box, Vec2 heading, uint32_t layers, Aabb& around,
               std::span<uint32_t, kMaxNear> near, uint32_t& nearCount, F&& visit) const {
    nearCount = 0;
    Aabb reach;
    if (!Reach(box, heading, reach)) {
      Query(box, layers, visit);
      return false;
    }
    around = reach;
    bool tooMany = false;
    VisitEntries(reach, layers, [&](const Entry& entry) {
      if (CutAway(box, heading, entry.box, around)) return;
      visit(entry.item);
      if (nearCount == kMaxNear) {
        tooMany = true;
      } else {
        near[nearCount++] = entry.item;
      }
    });
    return !tooMany;
  }

 private:
  struct Entry {
    Aabb box;
    uint32_t layerBit;
    uint32_t item;
  };

  template <class F>
  void VisitEntries(const Aabb& box, uint32_t layers, F&& visit) const {
    for (const Entry& entry : oversize_) {
      if ((entry.layerBit & layers) && entry.box.Overlaps(box)) visit(entry);
    }
    if (columns_ == 0 || !Placeable(box)) return;
    const int32_t x0 = Column(box.min.x), x1 = Column(box.max.x);
    const int32_t y0 = Row(box.min.y), y1 = Row(box.max.y);
    if (x0 == x1 && y0 == y1) {  // the usual case: one cell, which holds an item once
      const uint32_t cell = uint32_t(y0) * uint32_t(columns_) + uint32_t(x0);
      for (uint32_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
        const Entry& entry = entries_[e];
        if ((entry.layerBit & layers) && entry.box.Overlaps(box)) visit(entry);
      }
      return;
    }
    if (int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerQuery) {
      for (const Entry& entry : placed_) {
        if ((entry.layerBit & layers) && entry.box.Overlaps(box)) visit(entry);
      }
      return;
    }
    for (int32_t cy = y0; cy <= y1; ++cy) {
      for (int32_t cx = x0; cx <= x1; ++cx) {
        const uint32_t cell = uint32_t(cy) * uint32_t(columns_) + uint32_t(cx);
        for (uint32_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
          const Entry& entry = entries_[e];
          if (!(entry.layerBit & layers) || !entry.box.Overlaps(box)) continue;
          // Report the item only from the cell holding the low corner of the overlap.
          if (Column(std::max(entry.box.min.x, box.min.x)) != cx ||
              Row(std::max(entry.box.min.y, box.min.y)) != cy)
            continue;
          visit(entry);
        }
      }
    }
  }

  // The box reaching around `box`, or false when there is none to be had (a box out of the
  // grid's reach, or NaN).
  bool Reach(const Aabb& box, Vec2 heading, Aabb& reach) const;
  // Narrows `around` so that it leaves out `other`, on a side that leaves `box` the longest
  // way along `heading`; false when `box` overlaps `other`.
  static bool CutAway(const Aabb& box, Vec2 heading, const Aabb& other, Aabb& around);

  // Written so that NaN fails too: such a box sits in no cell, nor one out at infinity.
  static bool Placeable(const Aabb& box) {
    constexpr float kFar = 1.0e30f;
    return box.min.x >= -kFar && box.min.y >= -kFar && box.max.x <= kFar && box.max.y <= kFar;
  }
  // Clamped to the grid, so that boxes beyond it share its edge cells; a truncation of a
  // number clamped to 0 or more is its floor.
  int32_t Column(float x) const {
    return static_cast<int32_t>(std::clamp((x - origin_.x) * inverseCell_, 0.0f, lastColumn_));
  }
  int32_t Row(float y) const {
    return static_cast<int32_t>(std::clamp((y - origin_.y) * inverseCell_, 0.0f, lastRow_));
  }

  Vec2 origin_;
  float cell_ = 1;
  float inverseCell_ = 1;
  int32_t columns_ = 0;
  float lastColumn_ = 0, lastRow_ = 0;
  std::vector<uint32_t> cellStart_;  // columns x rows + 1
  std::vector<Entry> entries_;       // by cell
  std::vector<Entry> placed_;        // every item in a cell, once
  std::vector<Entry> oversize_;
};

}  // namespace engine
