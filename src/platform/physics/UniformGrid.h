#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Geometry.h"

namespace engine {

// A spatial hash over boxes, rebuilt in one pass (counting sort into buckets). Queries
// report each item once, however many cells it shares with the query box.
class UniformGrid {
 public:
  // Items spanning more cells than this are kept aside and tested against every query.
  static constexpr int64_t kMaxCellsPerItem = 256;
  // A query box spanning more cells than this scans the items instead.
  static constexpr int64_t kMaxCellsPerQuery = 1024;

  // `cellSize` <= 0 picks one from the boxes' mean size.
  void Build(std::span<const Aabb> boxes, float cellSize = 0);
  bool empty() const { return boxes_.empty(); }

  template <class F>
  void Query(const Aabb& box, F&& visit) const {
    for (uint32_t item : oversize_) {
      if (boxes_[item].Overlaps(box)) visit(item);
    }
    CellRange range;
    if (!ToCells(box, range)) return;
    if (int64_t(range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMaxCellsPerQuery) {
      for (uint32_t item = 0; item < boxes_.size(); ++item) {
        if (!IsOversize(item) && boxes_[item].Overlaps(box)) visit(item);
      }
      return;
    }
    for (int32_t cy = range.y0; cy <= range.y1; ++cy) {
      for (int32_t cx = range.x0; cx <= range.x1; ++cx) {
        uint32_t bucket = Hash(cx, cy);
        for (uint32_t e = bucketStart_[bucket]; e < bucketStart_[bucket + 1]; ++e) {
          const Entry& entry = entries_[e];
          if (entry.cx != cx || entry.cy != cy) continue;  // another cell in this bucket
          uint32_t item = entry.item;
          const Aabb& other = boxes_[item];
          if (!other.Overlaps(box)) continue;
          // Report the pair only from the cell holding the low corner of the overlap.
          if (CellOf(std::max(other.min.x, box.min.x)) != cx ||
              CellOf(std::max(other.min.y, box.min.y)) != cy)
            continue;
          visit(item);
        }
      }
    }
  }

 private:
  struct Entry {
    uint32_t item;
    int32_t cx, cy;
  };
  struct CellRange {
    int32_t x0, y0, x1, y1;
  };
  int32_t CellOf(float coordinate) const;
  bool IsOversize(uint32_t item) const { return isOversize_[item] != 0; }
  bool ToCells(const Aabb& box, CellRange& range) const;
  uint32_t Hash(int32_t cx, int32_t cy) const {
    uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^ static_cast<uint32_t>(cy) * 0x85EBCA77u;
    return (h ^ (h >> 15)) & mask_;
  }

  float inverseCell_ = 1;
  uint32_t mask_ = 0;
  std::vector<Aabb> boxes_;
  std::vector<uint32_t> bucketStart_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> oversize_;
  std::vector<uint8_t> isOversize_;
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
