#pragma once

#include <string>

#include "platform/render/Atlas.h"

namespace content {

// The game's icon, `size` pixels square and opaque: the title's first letter as the logo
// paints it, on a gold-rimmed blue hexagon over the page's navy. A `maskable` icon keeps
// all of it within the middle circle a launcher may crop to (80% of the side). An empty
// image, with `error` saying why, when the bold font cannot be read.
engine::Image8 PaintAppIcon(const std::string& boldFontPath, int size, bool maskable,
                            std::string& error);

}  // namespace content
