/*
 * Lays images out on shelves in one texture and copies their pixels in. Pack takes two passes,
 * because the height is known only once every image has its spot: the first picks positions, the
 * second paints and records regions. Repaint finds a region by name and paints through the same
 * Place, so its gap is renewed along with the image.
 */
#include "platform/render/Atlas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine {

Atlas Atlas::Pack(const std::vector<std::pair<std::string, Image8>>& images, int width) {
  struct Placement {
    int x, y;
  };
  std::vector<Placement> placements;
  int shelfX = kGap, shelfY = kGap, shelfHeight = 0;
  for (const auto& [name, image] : images) {
    // Past this check an image is sure to fit on a fresh shelf, so the wrap below happens at most
    // once per image.
    if (image.width + 2 * kGap > width)
      throw std::invalid_argument("image \"" + name + "\" is wider than the atlas");
    if (shelfX + image.width + kGap > width) {
      // Two gaps: one under the old shelf's tallest image, one above the new shelf.
      shelfY += shelfHeight + 2 * kGap;
      shelfX = kGap;
      shelfHeight = 0;
    }
    placements.push_back({shelfX, shelfY});
    shelfX += image.width + 2 * kGap;  // each image owns the gap on both of its sides
    shelfHeight = std::max(shelfHeight, image.height);
  }
  // With one image 100 high: 2 + 100 + 2 = 104, rounded up to 128.
  int height = static_cast<int>(
      std::bit_ceil(static_cast<unsigned>(std::max(1, shelfY + shelfHeight + kGap))));

  Atlas atlas;
  atlas.texture_ = Image8(width, height);
  for (size_t i = 0; i < images.size(); ++i) {
    const Image8& image = images[i].second;
    const Placement& at = placements[i];
    atlas.Place(image, at.x, at.y);
    float w = float(width), h = float(height);
    atlas.regions_.push_back({images[i].first,
                              {float(at.x) / w, float(at.y) / h},
                              {float(at.x + image.width) / w, float(at.y + image.height) / h},
                              at.x,
                              at.y,
                              image.width,
                              image.height});
  }
  return atlas;
}

void Atlas::Place(const Image8& image, int atX, int atY) {
  // An empty image has no edge pixel to repeat, and the clamp below would get an upper bound of
  // -1.
  if (image.width == 0 || image.height == 0) return;
  // Row by row: the start-up packs megabytes.
  for (int y = -kGap; y < image.height + kGap; ++y) {
    // Rows in the gap above and below copy the first and last row, which fills the corners too.
    const int sy = std::clamp(y, 0, image.height - 1);
    for (int x = 1; x <= kGap; ++x) {
      std::memcpy(texture_.at(atX - x, atY + y), image.at(0, sy), 4);
      std::memcpy(texture_.at(atX + image.width - 1 + x, atY + y), image.at(image.width - 1, sy),
                  4);
    }
    std::memcpy(texture_.at(atX, atY + y), image.at(0, sy), size_t(image.width) * 4);
  }
}

void Atlas::Repaint(const std::string& name, const Image8& image) {
  const Region* region = Find(name);
  if (region == nullptr) throw std::invalid_argument("the atlas has no region \"" + name + "\"");
  if (image.width != region->width || image.height != region->height)
    throw std::invalid_argument("image \"" + name + "\" is not the size of its region");
  Place(image, region->x, region->y);
  // Repainting a region twice lists its index twice.
  repaints_.push_back(size_t(region - regions_.data()));
}

// Among regions of the same name the first packed wins.
const Atlas::Region* Atlas::Find(const std::string& name) const {
  for (const Region& region : regions_) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

}  // namespace engine
