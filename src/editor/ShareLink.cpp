/*
 * Packs a level's text into a link and unpacks it again. Making runs check, compact, deflate,
 * encode; opening runs decode, inflate, check. Both directions share CheckedLevel, so they accept
 * the same levels and the same size.
 */
#include "editor/ShareLink.h"

#include "content/LevelFile.h"
#include "content/LevelMessages.h"
#include "editor/Base64Url.h"
#include "editor/Deflate.h"
#include "platform/storage/Json.h"

namespace editor {

namespace {

using content::level_text::Cat;

std::string Damaged(std::string_view reason) {
  return engine::OneLine(Cat("the link is damaged: ", reason));
}

// The checked level of `text` and its compact JSON.
std::optional<SharedLevel> CheckedLevel(std::string_view text, std::string& error) {
  // The checker goes first because its error line is the one shown to the user.
  std::optional<content::LevelData> level =
      content::ParseLevel(text, std::string(kShareLevelName), error);
  if (!level) return std::nullopt;
  // The checker accepted it, so it parses and nests shallowly.
  std::optional<nlohmann::json> root = engine::ParseJson(text);
  if (!root) return std::nullopt;
  // The text is dumped anew from the parsed JSON, so the whitespace of the input counts neither in
  // the link nor against the limit.
  SharedLevel shared{std::move(*level), engine::DumpJson(*root)};
  // Checked on opening too, so that a level a link opens always makes a link again.
  if (shared.text.size() > kShareMaxLevelBytes) {
    error = Cat("level ", kShareLevelName,
                ": too large for a link: ", std::to_string(shared.text.size()),
                " bytes of compact JSON, at most ", std::to_string(kShareMaxLevelBytes));
    return std::nullopt;
  }
  return shared;
}

}  // namespace

std::optional<std::string> MakeShareLink(std::string_view pageAddress, std::string_view levelText,
                                         std::string& error) {
  std::optional<SharedLevel> shared = CheckedLevel(levelText, error);
  if (!shared) return std::nullopt;
  // With no '#', find gives npos and substr keeps the whole address; "page#old" becomes
  // "page#level=...".
  std::string link(pageAddress.substr(0, pageAddress.find('#')));
  link += kShareFragmentStart;
  link += EncodeBase64Url(Deflate(shared->text));
  return link;
}

std::optional<SharedLevel> OpenShareLink(std::string_view link, std::string& error) {
  const size_t fragment = link.find('#');
  if (fragment == link.npos || !link.substr(fragment).starts_with(kShareFragmentStart)) {
    error = Damaged(Cat("it has no ", kShareFragmentStart, " part"));
    return std::nullopt;
  }
  const std::string_view encoded = link.substr(fragment + kShareFragmentStart.size());
  // A bare "#level=" gets its own reason here, before any decoding.
  if (encoded.empty()) {
    error = Damaged("it holds no level");
    return std::nullopt;
  }
  std::string reason;
  std::optional<std::string> compressed = DecodeBase64Url(encoded, reason);
  if (!compressed) {
    error = Damaged(reason);
    return std::nullopt;
  }
  // The limit of 524288 bytes is passed to Inflate, since a short link can unpack to a very large
  // text.
  std::optional<std::string> text = Inflate(*compressed, kShareMaxLevelBytes, reason);
  if (!text) {
    error = Damaged(reason);
    return std::nullopt;
  }
  // Well-formed packing says nothing about the level inside, so its errors come from the checker,
  // without the "damaged" prefix.
  return CheckedLevel(*text, error);
}

}  // namespace editor
