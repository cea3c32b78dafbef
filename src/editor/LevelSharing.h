#pragma once

// Sharing a level: its link, on the page the game runs in or, outside a browser, on the
// page a setting names, handed to the platform's share sheet or clipboard; outside a
// browser the level's file is handed out too.
#include <string>
#include <string_view>

#include "platform/storage/Storage.h"

namespace content {
struct LevelData;
}  // namespace content

namespace engine {
class Scene;
}  // namespace engine

namespace editor {

// The page a link made outside a browser opens: $CONQUISTA_SHARE_PAGE, else the page
// scripts/web serves (the game has no public site).
inline constexpr std::string_view kDefaultSharePage = "http://127.0.0.1:8080/";
std::string SharePage(const engine::Storage::Environment& environment);

// Shares `level` as a link to `pageAddress` and, when `handFile`, gives its file too.
// Returns what happened, in one line for the player, in the language shown.
std::string ShareLevel(engine::Scene& scene, const content::LevelData& level,
                       std::string_view pageAddress, bool handFile);

}  // namespace editor
