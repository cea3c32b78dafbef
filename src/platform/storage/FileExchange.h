#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Storage.h"

namespace engine {

// Files that pass between the game and the player: one the game hands out (a download in
// the page, a file in the Downloads folder of a computer) and those the player hands in
// (picked in the page, dropped on the window); and links the game gives (the system's
// share sheet, the clipboard). The backend plugs in how; a file handed in waits here until
// the game takes it in its own frame.
class FileExchange {
 public:
  // Gives the file to the player; returns where it went, for the player to find it.
  // Throws std::exception on failure.
  using Offer = std::function<std::string(std::string_view name, std::string_view bytes)>;
  // Asks the player for a file, which comes back later through Deliver.
  using Picker = std::function<void()>;
  struct Delivery {
    std::string name;
    std::string bytes;  // at most kMostBytes + 1: enough to tell a file too big
  };
  // Where a link went: the system's share sheet opened with it, or the clipboard holds it.
  enum class LinkShared { kSheet, kClipboard };
  // Gives a link to the player; throws std::exception on failure.
  using LinkSharer = std::function<LinkShared(std::string_view title, std::string_view link)>;
  // No file the game takes is larger.
  static constexpr size_t kMostBytes = size_t(1) << 20;

  void SetOffer(Offer offer) { offer_ = std::move(offer); }
  void SetPicker(Picker picker) { picker_ = std::move(picker); }
  void SetLinkSharer(LinkSharer sharer) { linkSharer_ = std::move(sharer); }

  // Throws std::runtime_error where the platform has no way to give files.
  std::string Hand(std::string_view name, std::string_view bytes);
  bool canHand() const { return static_cast<bool>(offer_); }
  // Keeps the link as the last one shared (tests and the page's state read it), then gives
  // it; throws std::runtime_error where the platform has no way to give links.
  LinkShared ShareLink(std::string_view title, std::string_view link);
  const std::string& lastSharedLink() const { return lastSharedLink_; }
  bool canPick() const { return static_cast<bool>(picker_); }
  void Pick();
  void Deliver(Delivery delivery) { delivered_.push_back(std::move(delivery)); }
  std::optional<Delivery> Take();

  // Where a computer's player finds a file the game gives: $XDG_DOWNLOAD_DIR, else
  // ~/Downloads, when that folder exists; else `fallback` (the data folder).
  static std::filesystem::path DownloadFolder(const Storage::Environment& environment,
                                              const std::filesystem::path& fallback);
  // Writes `bytes` as `name` in `folder`, next to what is there: "name.json", else
  // "name-2.json", "name-3.json", ...; returns the path written.
  static std::filesystem::path WriteBeside(const std::filesystem::path& folder,
                                           std::string_view name, std::string_view bytes);
  // The start of a file, up to kMostBytes + 1 bytes; throws std::runtime_error naming it.
  static Delivery ReadHandedIn(const std::filesystem::path& path);

 private:
  Offer offer_;
  Picker picker_;
  LinkSharer linkSharer_;
  std::string lastSharedLink_;
  std::deque<Delivery> delivered_;
};

}  // namespace engine
