/*
 * Builds a hashed grid in which any cell coordinate maps to a bucket, so the boxes need no common
 * bounds. Build copies the boxes, picks a cell size, counts entries to size the table, then sorts
 * them into buckets; Query relies on the same CellOf and ToCells to find them again.
 */
#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// Keeps a range's width, at most 2,000,000,001 cells, within int32 when it is computed.
constexpr float kCoordinateLimit = 1.0e9f;  // beyond int32 cell indices
}

int32_t UniformGrid::CellOf(float coordinate) const {
  float scaled = std::clamp(coordinate * inverseCell_, -kCoordinateLimit, kCoordinateLimit);
  auto truncated = static_cast<int32_t>(scaled);
  // Truncation rounds towards zero, so -1.5 gives -1 and needs one less, -2, while -2.0 stays as
  // it is.
  return truncated - (scaled < static_cast<float>(truncated));  // floor, without libm
}

bool UniformGrid::ToCells(const Aabb& box, CellRange& range) const {
  // Written so that NaN fails too: such a box (a body given a NaN velocity) sits in no
  // cell, and neither does one out at infinity.
  constexpr float kFar = 1.0e30f;
  if (!(box.min.x >= -kFar && box.min.y >= -kFar && box.max.x <= kFar && box.max.y <= kFar))
    return false;
  range = {CellOf(box.min.x), CellOf(box.min.y), CellOf(box.max.x), CellOf(box.max.y)};
  return true;
}

void UniformGrid::Build(std::span<const Aabb> boxes, float cellSize) {
  boxes_.assign(boxes.begin(), boxes.end());
  oversize_.clear();
  isOversize_.assign(boxes_.size(), 0);
  if (!(cellSize > 0)) {
    double total = 0;
    size_t counted = 0;
    for (const Aabb& box : boxes_) {
      float extent = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
      // One infinite box would otherwise make the mean useless for the rest.
      if (std::isfinite(extent)) {
        total += extent;
        ++counted;
      }
    }
    cellSize = counted > 0 ? static_cast<float>(total / double(counted)) : 1.0f;
    if (!(cellSize > 1e-4f)) cellSize = 1.0f;
  }
  inverseCell_ = 1.0f / cellSize;

  // Count the cells first, to size the table and keep huge items aside.
  size_t entryCount = 0;
  for (uint32_t item = 0; item < boxes_.size(); ++item) {
    CellRange range;
    if (!ToCells(boxes_[item], range)) continue;
    int64_t cells = int64_t(range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1);
    if (cells > kMaxCellsPerItem) {
      oversize_.push_back(item);
      isOversize_[item] = 1;
    } else {
      entryCount += size_t(cells);
    }
  }
  // A power of two lets mask_ replace a modulo: 100 entries ask for 200 buckets and get 256, with
  // mask 255.
  size_t tableSize = std::bit_ceil(std::max<size_t>(64, entryCount * 2));
  mask_ = static_cast<uint32_t>(tableSize - 1);
  bucketStart_.assign(tableSize + 1, 0);
  entries_.resize(entryCount);

  auto forEachCell = [&](auto&& action) {
    for (uint32_t item = 0; item < boxes_.size(); ++item) {
      CellRange range;
      if (isOversize_[item] || !ToCells(boxes_[item], range)) continue;
      for (int32_t cy = range.y0; cy <= range.y1; ++cy)
        for (int32_t cx = range.x0; cx <= range.x1; ++cx) action(item, cx, cy);
    }
  };
  // Counting one slot ahead makes the running sum yield starts: counts 2, 0, 1 are stored as 0, 2,
  // 0, 1 and become 0, 2, 2, 3.
  forEachCell([&](uint32_t, int32_t cx, int32_t cy) { ++bucketStart_[Hash(cx, cy) + 1]; });
  for (size_t b = 1; b <= tableSize; ++b) bucketStart_[b] += bucketStart_[b - 1];
  // The fill advances these copies, leaving bucketStart_ intact for queries.
  cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  forEachCell([&](uint32_t item, int32_t cx, int32_t cy) {
    entries_[cursor_[Hash(cx, cy)]++] = {item, cx, cy};
  });
}

}  // namespace engine
