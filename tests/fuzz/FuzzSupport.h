#pragma once

// What every reader's fuzz target shares: a contract check that stops the run with the
// input's fault named, and a scratch data folder per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/FileSystem.h"

namespace fuzz {

// The system's file calls without the flushes to the device: durability is the kill
// test's business, and a flush per input would slow the search a hundredfold.
class UnflushedFileSystem : public engine::FileSystem {
 public:
  std::error_code Sync(Handle) override { return {}; }
  std::error_code SyncDirectory(const std::filesystem::path&) override { return {}; }
};

// The input as the reader sees it: the file's bytes.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts, so that libFuzzer keeps the input, when `holds` is false.
void Expect(bool holds, std::string_view contract, std::string_view detail = {});

// A refusal is exactly one non-empty line of valid UTF-8 without control characters,
// starting with `prefix` (the reader and the file).
void ExpectOneLine(std::string_view message, std::string_view prefix);

// An empty folder of this process in /dev/shm (else the system's temporary folder), emptied
// again on every call, so that each input starts from nothing; removed at exit.
const std::filesystem::path& FreshFolder(std::string_view target);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Whether `folder` holds a file or folder of that name.
bool Holds(const std::filesystem::path& folder, std::string_view name);

}  // namespace fuzz
