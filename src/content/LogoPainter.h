#pragma once

#include <string>
#include <string_view>

#include "platform/render/Atlas.h"

namespace content {

// A word set in the TrueType font at `path`, `pixelHeight` tall, lit from above (cream to
// gold), with a dark outline and a drop shadow: the title of the game. An empty image,
// with `error` saying why, when the font cannot be read.
engine::Image8 PaintLogo(const std::string& path, std::string_view word, float pixelHeight,
                         std::string& error);

}  // namespace content
