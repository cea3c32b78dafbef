#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

// An RGBA image, 8 bits a channel, rows from the top.
struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  Image8() = default;
  Image8(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
  uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* at(int x, int y) const {
    return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  }
};

// The one texture every sprite lives in. Images are packed on shelves with a gap around
// each, edge pixels repeated into the gap, so that linear filtering never reads a
// neighbour's colours.
class Atlas {
 public:
  static constexpr int kGap = 2;

  struct Region {
    std::string name;
    Vec2 uvMin, uvMax;  // normalised, v from the top of the texture
    int x, y, width, height;
  };

  // Packs the images in the order given, wrapping at `width` pixels; the height grows to
  // a power of two. Throws std::invalid_argument for an image wider than the atlas.
  static Atlas Pack(const std::vector<std::pair<std::string, Image8>>& images, int width = 2048);

  const Image8& texture() const { return texture_; }
  const std::vector<Region>& regions() const { return regions_; }
  const Region* Find(const std::string& name) const;

  // Paints `image` into the region `name` as Pack would have, for a region packed blank
  // and painted later. Throws std::invalid_argument for no such region or another size.
  void Repaint(const std::string& name, const Image8& image);
  // The regions repainted so far, as indices into regions(), in order: what a texture
  // uploaded earlier lacks.
  const std::vector<size_t>& repaints() const { return repaints_; }

 private:
  // The image at x, y with its edge pixels repeated into the gap around it.
  void Place(const Image8& image, int x, int y);

  Image8 texture_;
  std::vector<Region> regions_;
  std::vector<size_t> repaints_;
};

}  // namespace engine
