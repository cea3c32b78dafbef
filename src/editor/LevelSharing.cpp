/*
 * Turns a level into a link and reports the outcome in the shown language. ShareLevel writes the
 * level to text once, builds the link from it, passes the link to the scene's file exchange, then
 * may hand out the same text as a file. Each failure is logged, and the link and the file fail
 * independently once a link exists.
 */
#include "editor/LevelSharing.h"

#include <exception>
#include <optional>

#include "content/LevelData.h"
#include "content/LevelWriter.h"
#include "editor/CustomLevels.h"
#include "editor/ShareLink.h"
#include "localisation/ExtraText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"

namespace editor {

namespace {

constexpr const char* kSeparator = " \xC2\xB7 ";  // a middle dot

std::string Words(engine::Scene& scene, game::ExtraText text) {
  return std::string(game::ExtraTextIn(text, game::ShownLanguage(scene)));
}

}  // namespace

std::string SharePage(const engine::Storage::Environment& environment) {
  std::optional<std::string> page = environment("CONQUISTA_SHARE_PAGE");
  // A variable that is set but empty counts as unset, so the default page is used.
  return page && !page->empty() ? *page : std::string(kDefaultSharePage);
}

std::string ShareLevel(engine::Scene& scene, const content::LevelData& level,
                       std::string_view pageAddress, bool handFile) {
  const std::string text = content::WriteLevel(level);
  std::string error;
  std::optional<std::string> link = MakeShareLink(pageAddress, text, error);
  // Without a link nothing is handed out, not even the file.
  if (!link) {
    scene.log().Write(engine::OneLine("share: " + error));
    return Words(scene, game::ExtraText::kLinkNotShared) + ": " + error;
  }
  std::string said;
  // An exception here ends only the link's part; the file below is still tried.
  try {
    using Way = engine::FileExchange::LinkShared;
    const Way way = scene.files().ShareLink(level.name, *link);
    said = Words(scene,
                 way == Way::kSheet ? game::ExtraText::kLinkShared : game::ExtraText::kLinkCopied);
  } catch (const std::exception& failure) {
    scene.log().Write(engine::OneLine(std::string("share: ") + failure.what()));
    said = Words(scene, game::ExtraText::kLinkNotShared);
  }
  if (!handFile || !scene.files().canHand()) return said;
  try {
    const std::string where = scene.files().Hand(CustomLevels::FileNameFor(level.name), text);
    said += kSeparator + Words(scene, game::ExtraText::kLevelFileSavedTo) + " " + where;
  } catch (const std::exception& failure) {
    // The player's line keeps the link's outcome; a failed file shows only in the log.
    scene.log().Write(engine::OneLine(std::string("share: the level file: ") + failure.what()));
  }
  return said;
}

}  // namespace editor
