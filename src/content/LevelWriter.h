#pragma once

// Level data back to the text of a level file, for the editor and for sharing: what
// ParseLevel reads back as the same data.
#include <string>

#include "content/LevelData.h"

namespace content {

enum class LevelLayout {
  kReadable,  // the shipped files' look: 2-space indent, one line per team and per base
  kCompact,   // no spaces or line breaks, for links
};

// The file's fields in the README's order (name, camera, teams, bases; within each object
// the order of its table), numbers as short as they read back, and every optional field
// left out while it holds its default (the camera too, when all of it does). Colours are
// "#RRGGBB", with "AA" only when not opaque.
std::string WriteLevel(const LevelData& level, LevelLayout layout = LevelLayout::kReadable);

}  // namespace content
