/*
 * Keeps each custom level as a JSON file and ties the level's name, which is read from inside the
 * file, to the file name on disk. Listing and single reads share ReadOrKeepAside, which parses the
 * text and moves a file that fails out of the way. Writing parses first, then searches a fresh
 * listing for a file that already holds that level name, and picks a free file name only when
 * there is none. Storage exceptions caught on the way become one-line errors for the caller.
 */
#include "editor/CustomLevels.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "content/LevelFile.h"
#include "platform/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"

namespace editor {

namespace {

constexpr std::string_view kExtension = ".json";

// Characters no file name here may hold, on any of the systems the game runs on.
bool Unsafe(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("/\\:*?\"<>|").find(char(c)) != std::string_view::npos;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// `stem` cut to at most `bytes`, never inside a UTF-8 sequence.
std::string CutAtCharacter(std::string stem, size_t bytes) {
  if (stem.size() <= bytes) return stem;
  // stem[end] is the first byte dropped; while it is a continuation byte, the cut moves back
  // towards the start of its character. With a limit of 64, a two-byte character at bytes 63 and
  // 64 is dropped whole and 63 bytes stay.
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
  stem.resize(end);
  return stem;
}

std::string Reason(const std::exception& failure) {
  return engine::OneLine(failure.what());
}

}  // namespace

// Members are built in the order the class declares them, so fileSystem_ and ownFileSystem_ must
// stay declared before storage_, which is given *fileSystem_ and may so be using ownFileSystem_.
CustomLevels::CustomLevels(engine::Log& log, const std::filesystem::path& dataDirectory,
                           engine::FileSystem* fileSystem)
    : log_(log),
      folder_(dataDirectory / kFolder),
      fileSystem_(fileSystem != nullptr ? fileSystem : &ownFileSystem_),
      storage_(log, *fileSystem_, [](std::string_view) { return std::nullopt; }) {
  storage_.SetDataDirectory(folder_);
}

std::string CustomLevels::FileNameFor(std::string_view levelName) {
  std::string stem;
  // Works byte by byte: "a/b" becomes "a_b", while the bytes of a multi-byte UTF-8 character are
  // all 0x80 or above and pass unchanged.
  for (char c : levelName) stem += Unsafe(static_cast<unsigned char>(c)) ? '_' : c;
  stem = CutAtCharacter(std::move(stem), kMaxStemBytes);
  // A leading dot would hide the file, and "." or ".." are no names.
  if (!stem.empty() && stem.front() == '.') stem.front() = '_';
  // Without a stem the name would be just ".json", which List skips for its leading dot.
  if (stem.empty()) stem = "level";
  return stem + std::string(kExtension);
}

std::vector<CustomLevels::Entry> CustomLevels::List(std::vector<std::string>& problems) {
  std::vector<engine::FileSystem::Entry> entries;
  std::error_code code = fileSystem_->ListDirectory(folder_, entries);
  if (code == std::errc::no_such_file_or_directory) return {};  // nothing made yet
  if (code) {
    problems.push_back(engine::OneLine("cannot list " + folder_.string() + ": " + code.message()));
    return {};
  }
  std::vector<Entry> levels;
  // The entries were collected before this loop, so moving a damaged file aside does not disturb
  // the walk.
  for (const engine::FileSystem::Entry& entry : entries) {
    // Temporaries of a write and the kept-aside files are no levels.
    if (!entry.regularFile || entry.name.front() == '.' || !EndsWith(entry.name, kExtension))
      continue;
    std::string error;
    if (std::optional<content::LevelData> level = ReadOrKeepAside(entry.name, error))
      levels.push_back({level->name, entry.name});
    else
      problems.push_back(error);
  }
  // Two files can hold the same level name; the file name then decides, so the order does not hang
  // on how the directory is read.
  std::sort(levels.begin(), levels.end(), [](const Entry& a, const Entry& b) {
    return a.name != b.name ? a.name < b.name : a.file < b.file;
  });
  return levels;
}

std::optional<content::LevelData> CustomLevels::Read(std::string_view file, std::string& error) {
  return ReadOrKeepAside(std::string(file), error);
}

std::optional<content::LevelData> CustomLevels::ReadOrKeepAside(const std::string& file,
                                                                std::string& error) {
  std::optional<std::string> text;
  try {
    text = storage_.ReadText(file);
  } catch (const std::invalid_argument& refused) {
    error = engine::OneLine("level " + file + ": is not a file name in " + folder_.string());
    return std::nullopt;
  } catch (const std::exception& failure) {
    // A failed read says nothing about the content, so the file stays where it is; only text that
    // fails to parse is kept aside.
    error = engine::OneLine("level " + file + ": " + Reason(failure));
    return std::nullopt;
  }
  if (!text) {
    error = engine::OneLine("level " + file + ": there is no such custom level");
    return std::nullopt;
  }
  std::optional<content::LevelData> level = content::ParseLevel(*text, file, error);
  if (level) return level;
  // KeepAside can fail too. Both outcomes are added to the parser's message, so the first cause is
  // never lost.
  try {
    error += "; kept aside as " + storage_.KeepAside(file);
  } catch (const std::exception& failure) {
    error += "; could not be kept aside: " + Reason(failure);
  }
  error = engine::OneLine(error);
  log_.Write(error);
  return std::nullopt;
}

// Reads the whole folder through List, so it can also move damaged files aside. Where files share
// a level name, the one first in file order is found.
std::optional<std::string> CustomLevels::FileOf(std::string_view name) {
  std::vector<std::string> ignored;
  for (const Entry& entry : List(ignored))
    if (entry.name == name) return entry.file;
  return std::nullopt;
}

std::optional<std::string> CustomLevels::Write(std::string_view text, const std::string& origin,
                                               std::string& error) {
  std::optional<content::LevelData> level = content::ParseLevel(text, origin, error);
  if (!level) return std::nullopt;
  std::optional<std::string> file = FileOf(level->name);
  try {
    if (!file) {
      const std::string first = FileNameFor(level->name);
      // "a/b" and "a:b" both give "a_b.json". With the first saved, the second tries "a_b-2.json",
      // then "a_b-3.json", until ReadText finds no file.
      const std::string stem = first.substr(0, first.size() - kExtension.size());
      file = first;
      // Taken by a level of another name, or by a file that is not a level at all.
      for (int n = 2; storage_.ReadText(*file).has_value(); ++n)
        file = stem + "-" + std::to_string(n) + std::string(kExtension);
    }
    // The text goes to disk as it came; the parsed level served only to check it and to give the
    // name.
    storage_.WriteText(*file, text);
  } catch (const std::exception& failure) {
    error = engine::OneLine("level " + file.value_or(origin) +
                            " could not be saved: " + Reason(failure));
    return std::nullopt;
  }
  return file;
}

bool CustomLevels::Delete(std::string_view file, std::string& error) {
  std::filesystem::path path;
  try {
    // PathOf throws on a name it refuses, so Remove is not reached with one.
    path = storage_.PathOf(file);
  } catch (const std::exception&) {
    error = engine::OneLine("level " + std::string(file) + ": is not a file name in " +
                            folder_.string());
    return false;
  }
  if (std::error_code code = fileSystem_->Remove(path)) {
    error =
        engine::OneLine("level " + std::string(file) + " could not be deleted: " + code.message());
    return false;
  }
  return true;
}

}  // namespace editor
