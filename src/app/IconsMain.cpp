// Paints the game's icons into a folder: what the page's manifest, a phone's home screen
// and the desktop ask for.
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content/AppIcon.h"

namespace {

struct IconFile {
  const char* name;
  int size;
  bool maskable;
};

constexpr IconFile kIcons[] = {
    {"icon-192.png", 192, false},        {"icon-512.png", 512, false},
    {"maskable-192.png", 192, true},     {"maskable-512.png", 512, true},
    {"apple-touch-icon.png", 180, true},  // iOS rounds the corners itself
    {"icon-64.png", 64, false},          {"icon-256.png", 256, false},
};

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, a failed icon with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: conquista_icons BOLD_FONT FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::error_code made;
  // The error_code overload reports failure without throwing. The code is not read: a folder that
  // could not be made shows up as the first icon failing to be written.
  std::filesystem::create_directories(folder, made);
  for (const IconFile& icon : kIcons) {
    std::string error;
    engine::Image8 image = content::PaintAppIcon(argv[1], icon.size, icon.maskable, error);
    const std::string path = (folder / icon.name).string();
    // An image of width 0 means the painting failed, and testing it first keeps it from the PNG
    // writer. Pixels have four channels, so a row of a 192-pixel icon is 768 bytes.
    if (image.width == 0 || stbi_write_png(path.c_str(), image.width, image.height, 4,
                                           image.pixels.data(), image.width * 4) == 0) {
      std::fprintf(stderr, "conquista_icons: %s: %s\n", path.c_str(),
                   error.empty() ? "cannot be written" : error.c_str());
      // Stops at the first failure; icons written before it stay in the folder.
      return 1;
    }
  }
  return 0;
}
