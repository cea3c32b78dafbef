#include "platform/physics/StaticGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t kLayer = 1;

Aabb Square(Vec2 corner, float side) {
  return {corner, {corner.x + side, corner.y + side}};
}

bool StrictlyInside(const Aabb& box, const Aabb& around) {
  return box.min.x > around.min.x && box.min.y > around.min.y && box.max.x < around.max.x &&
         box.max.y < around.max.y;
}

// Unit squares, so that cells are two units wide.
StaticGrid GridOf(const std::vector<Aabb>& boxes) {
  StaticGrid grid;
  grid.Build(boxes, std::vector<uint32_t>(boxes.size(), kLayer));
  return grid;
}

struct Found {
  bool known = false;
  Aabb around{};
  std::array<uint32_t, StaticGrid::kMaxNear> near{};
  uint32_t nearCount = 0;
};

Found NearBoxOf(const StaticGrid& grid, const Aabb& box, Vec2 heading) {
  Found found;
  found.known = grid.NearBox(box, heading, kLayer, found.around, found.near, found.nearCount,
                             [](uint32_t) {});
  return found;
}

// How many more steps a box moving by `heading` each step stays strictly inside `around`.
int StepsInside(Aabb box, Vec2 heading, const Aabb& around) {
  int steps = 0;
  for (; steps < 1000; ++steps) {
    box = {box.min + heading, box.max + heading};
    if (!StrictlyInside(box, around)) break;
  }
  return steps;
}

// A packet's box finds its near box once every so many steps; the fewer, the cheaper.
TEST(StaticGrid, ANearBoxLastsLongAlongTheWayItsBoxMoves) {
  // Far corners that only set the grid's size, then what stands near the way.
  const std::vector<Aabb> corners = {Square({-20, -20}, 1), Square({20, 20}, 1)};
  struct Case {
    const char* name;
    Vec2 heading;
    std::vector<Aabb> beside;
  };
  const Case cases[] = {
      {"right, open ground", {0.05f, 0}, {}},
      {"left, open ground", {-0.05f, 0}, {}},
      {"up, open ground", {0, 0.05f}, {}},
      {"diagonally, open ground", {0.04f, -0.03f}, {}},
      {"right, a square just above the way ahead", {0.05f, 0}, {Square({1.5f, 0.5f}, 1)}},
      {"up, a square just right of the way ahead", {0, 0.05f}, {Square({0.5f, 1.5f}, 1)}},
      {"right, squares behind and below",
       {0.05f, 0},
       {Square({-1.5f, 0}, 1), Square({0, -1.4f}, 1)}},
  };
  const Aabb box = Square({0, 0}, 0.2f);
  for (const Case& c : cases) {
    std::vector<Aabb> boxes = corners;
    boxes.insert(boxes.end(), c.beside.begin(), c.beside.end());
    const Found found = NearBoxOf(GridOf(boxes), box, c.heading);
    ASSERT_TRUE(found.known) << c.name;
    EXPECT_EQ(found.nearCount, 0u) << c.name;
    // Two cells ahead, as far as a box may go before it needs another.
    EXPECT_GE(StepsInside(box, c.heading, found.around), 60) << c.name;
  }
}

// Whatever the heading, a box strictly inside the near box overlaps only the items named.
TEST(StaticGrid, ABoxInsideItsNearBoxOverlapsOnlyTheItemsNamed) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spot(0, 20), size(0.3f, 2), unit(-1, 1), share(0, 1);
  std::vector<Aabb> boxes;
  for (int i = 0; i < 60; ++i) {
    const Vec2 corner{spot(random), spot(random)};
    boxes.push_back({corner, {corner.x + size(random), corner.y + size(random)}});
  }
  const StaticGrid grid = GridOf(boxes);
  int checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const Aabb box = Square({spot(random), spot(random)}, 0.2f);
    const Vec2 heading = trial % 4 == 0 ? Vec2{} : Vec2{unit(random), unit(random)} * 0.1f;
    const Found found = NearBoxOf(grid, box, heading);
    if (!found.known) continue;
    for (int probe = 0; probe < 20; ++probe) {
      // A small box anywhere strictly inside.
      const Aabb& a = found.around;
      const float w = 0.1f;
      const Vec2 corner{a.min.x + (a.max.x - a.min.x - w) * share(random),
                        a.min.y + (a.max.y - a.min.y - w) * share(random)};
      const Aabb inside = Square(corner, w);
      if (!StrictlyInside(inside, found.around)) continue;
      ++checked;
      for (uint32_t item = 0; item < boxes.size(); ++item) {
        if (!boxes[item].Overlaps(inside)) continue;
        const auto named = found.near.begin() + found.nearCount;
        EXPECT_NE(std::find(found.near.begin(), named, item), named)
            << "trial " << trial << " item " << item;
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace engine
