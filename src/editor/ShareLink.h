#pragma once

// A level carried in a link: the page's address with the level in its fragment,
// "https://.../#level=" followed by the level's compact JSON, raw-DEFLATE compressed and
// base64url encoded. Both ways run the level checker, so that a link made here always
// opens and a damaged or hostile one is refused with one line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/LevelData.h"

namespace editor {

// What starts the fragment of a level's link.
inline constexpr std::string_view kShareFragmentStart = "#level=";
// The most a link's level may unpack to: the compact text of a level of well over a
// thousand bases, and far more than a link can carry.
inline constexpr size_t kShareMaxLevelBytes = size_t(512) << 10;
// How the checker names a level from a link in its messages.
inline constexpr std::string_view kShareLevelName = "from the link";

struct SharedLevel {
  content::LevelData level;
  std::string text;  // the level file's compact JSON, ready to be saved as a custom level
};

// The link to the level of the file text `levelText` on the page at `pageAddress` (any
// fragment the address has is replaced). Refuses a level the checker refuses, with its
// line in `error`.
std::optional<std::string> MakeShareLink(std::string_view pageAddress, std::string_view levelText,
                                         std::string& error);

// The level of a link made by MakeShareLink: a whole address or only its fragment
// ("#level=..."). On failure returns nullopt and sets `error` to one line: "the link is
// damaged: <reason>", or the checker's line about the level it holds.
std::optional<SharedLevel> OpenShareLink(std::string_view link, std::string& error);

}  // namespace editor
