/*
 * Stops a fuzz run at the first broken contract and gives each input an empty folder to work in.
 * FreshFolder picks one path per process on its first call and keeps it in Folder(), where an
 * empty path means none is chosen yet. Later calls empty that folder and reuse it, and
 * RemoveFolder deletes it at exit.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/storage/Json.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  if (!Folder().empty()) fs::remove_all(Folder(), ignored);
}

}  // namespace

void Expect(bool holds, std::string_view contract, std::string_view detail) {
  if (holds) return;
  // A string_view need not end in a zero byte, so each is printed by its length.
  std::fprintf(stderr, "contract broken: %.*s\n%.*s\n", int(contract.size()), contract.data(),
               int(detail.size()), detail.data());
  std::abort();
}

void ExpectOneLine(std::string_view message, std::string_view prefix) {
  Expect(!message.empty(), "a refusal says why", message);
  Expect(message.find_first_of("\r\n") == std::string_view::npos, "a refusal is one line", message);
  // Nor may it move the terminal's cursor or change its colours.
  Expect(std::none_of(message.begin(), message.end(),
                      [](char c) { return (c >= 0 && c < ' ') || c == 0x7F; }),
         "a refusal holds no control character", message);
  Expect(engine::IsValidUtf8(message), "a refusal is valid UTF-8", message);
  Expect(message.starts_with(prefix), "a refusal names the reader and the file", message);
  Expect(message.size() > prefix.size(), "a refusal says more than the file's name", message);
}

const fs::path& FreshFolder(std::string_view target) {
  fs::path& folder = Folder();
  if (folder.empty()) {
    // In memory where there is such a folder: every input writes and removes a few files,
    // which would otherwise wait on the disk.
    std::error_code noShm;
    const fs::path base =
        fs::is_directory("/dev/shm", noShm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // Only the first call's `target` goes into the name, as in conquista-fuzz-ads-4242; later ones
    // are ignored.
    folder = base / ("conquista-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
    // Registered after the static path was built, so it runs before that path is destroyed.
    std::atexit(RemoveFolder);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  // Errors while emptying are ignored, but this overload throws when the folder cannot be made.
  fs::create_directories(folder);
  return folder;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

bool Holds(const fs::path& folder, std::string_view name) {
  std::error_code ignored;
  return fs::exists(folder / name, ignored);
}

}  // namespace fuzz
