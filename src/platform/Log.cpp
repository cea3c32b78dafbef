#include "platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

// "2027-01-01T08:30:05.123Z ": sortable, and the same whatever the machine's time zone.
std::string Timestamp() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto milliseconds =
      duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ ", static_cast<int>(milliseconds));
  return text;
}

}  // namespace

void Log::Write(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (file_) {
    const std::string stamp = Timestamp();
    std::fprintf(file_.get(), "%s%.*s\n", stamp.c_str(), static_cast<int>(line.size()),
                 line.data());
    std::fflush(file_.get());  // a crash keeps every line before it
  }
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.emplace_back(line);
  ++written_;
}

void Log::Write(std::string_view first, std::string_view second) {
  std::string line;
  line.reserve(first.size() + second.size());
  line.append(first).append(second);
  Write(line);
}

bool Log::Contains(std::string_view fragment) const {
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::filesystem::path Log::FileOf(const std::filesystem::path& directory, int age) {
  if (age == 0) return directory / kFileName;
  return directory / ("conquista." + std::to_string(age) + ".log");
}

bool Log::KeepFileIn(const std::filesystem::path& directory, std::string& error) {
  file_.reset();
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  if (failure) {
    error = "cannot create " + directory.string() + ": " + failure.message();
    return false;
  }
  // Oldest first, so that each rename finds its place free; a missing file is no fault.
  std::filesystem::remove(FileOf(directory, kFilesKept - 1), failure);
  for (int age = kFilesKept - 2; age >= 0; --age)
    std::filesystem::rename(FileOf(directory, age), FileOf(directory, age + 1), failure);
  const std::filesystem::path path = FileOf(directory, 0);
  file_.reset(std::fopen(path.c_str(), "we"));
  if (!file_) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
