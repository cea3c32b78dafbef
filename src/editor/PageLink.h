#pragma once

// The level a player opened the page with: the page's own address, when its fragment is a
// level's link ("https://.../#level=...").
#include <optional>
#include <string>
#include <string_view>

#include "editor/ShareLink.h"

namespace editor {

// The address of the page the game runs in; empty outside a browser.
std::string PageAddress();

// The level of `address` when its fragment is a level's link. nullopt both without a
// "#level=" fragment (`error` left empty) and for a refused link (`error` set to its one
// line, to show).
std::optional<SharedLevel> LevelFromAddress(std::string_view address, std::string& error);

// The level of PageAddress() when it holds one. nullopt both without a "#level=" fragment
// (`error` left empty) and for a refused link (`error` set to its one line, to show).
std::optional<SharedLevel> LevelFromPageAddress(std::string& error);

}  // namespace editor
