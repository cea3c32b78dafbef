/*
 * Passes files and links between game and player through callbacks plugged in from outside. Giving
 * throws when its callback is unset, while picking then does nothing. Files handed in queue up,
 * and each Take removes the oldest or returns nothing. The static functions touch neither queue
 * nor callbacks: they choose a folder, write under a free name and read a file's start.
 */
#include "platform/storage/FileExchange.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string FileExchange::Hand(std::string_view name, std::string_view bytes) {
  if (!offer_) throw std::runtime_error("this platform cannot give files");
  return offer_(name, bytes);
}

FileExchange::LinkShared FileExchange::ShareLink(std::string_view title, std::string_view link) {
  lastSharedLink_ = link;
  if (!linkSharer_) throw std::runtime_error("this platform cannot give links");
  return linkSharer_(title, link);
}

void FileExchange::Pick() {
  if (picker_) picker_();
}

std::optional<FileExchange::Delivery> FileExchange::Take() {
  if (delivered_.empty()) return std::nullopt;
  Delivery next = std::move(delivered_.front());
  delivered_.pop_front();
  return next;
}

fs::path FileExchange::DownloadFolder(const Storage::Environment& environment,
                                      const fs::path& fallback) {
  // With an error code passed, a folder that cannot be examined counts as absent instead of
  // throwing.
  std::error_code ignored;
  std::optional<std::string> chosen = environment("XDG_DOWNLOAD_DIR");
  if (chosen && !chosen->empty() && fs::is_directory(*chosen, ignored)) return *chosen;
  std::optional<std::string> home = environment("HOME");
  if (home && !home->empty() && fs::is_directory(fs::path(*home) / "Downloads", ignored))
    return fs::path(*home) / "Downloads";
  return fallback;
}

fs::path FileExchange::WriteBeside(const fs::path& folder, std::string_view name,
                                   std::string_view bytes) {
  const fs::path plain(name);
  constexpr int kMostTries = 1000;
  for (int number = 1; number <= kMostTries; ++number) {
    fs::path path = folder / plain;
    if (number > 1)
      path = folder /
             (plain.stem().string() + "-" + std::to_string(number) + plain.extension().string());
    std::error_code ignored;
    // Looks at the link itself, so a dangling link counts as a taken name; following it would
    // report nothing there, and the write would go to its target.
    if (fs::exists(fs::symlink_status(path, ignored))) continue;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so the check below also catches a failure at that
    // point.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
  }
  throw std::runtime_error("no free name for " + std::string(name) + " in " + folder.string());
}

FileExchange::Delivery FileExchange::ReadHandedIn(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  Delivery delivery{path.filename().string(), std::string(kMostBytes + 1, '\0')};
  in.read(delivery.bytes.data(), std::streamsize(delivery.bytes.size()));
  // A file shorter than the buffer sets the end and fail flags, which is normal here; only bad
  // means a read error. The resize then cuts the buffer to the bytes read, 10 for a 10-byte file.
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  delivery.bytes.resize(size_t(in.gcount()));
  return delivery;
}

}  // namespace engine
