/*
 * Copies the player's progress between the data folder and a single file, with no scene built.
 * RunProgressFlag sets up a quiet log and a storage, then hands them to Export or Import. Both
 * pass the text through ProgressFile::Check before writing, and both report failure as 2 with a
 * message in `error`. Exceptions from either end up in RunProgressFlag, which turns them into the
 * same result.
 */
#include "app/ProgressFlags.h"

#include <exception>
#include <fstream>
#include <ostream>

#include "campaign/ProgressFile.h"
#include "localisation/ExtraText.h"
#include "platform/Log.h"
#include "platform/storage/FileExchange.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"

namespace app {

namespace {

constexpr int32_t kEnglish = 2;

std::string English(game::ExtraText text) {
  return std::string(game::ExtraTextIn(text, kEnglish));
}

int Export(engine::Storage& storage, const std::string& file, std::ostream& out,
           std::string& error) {
  // The text is checked as an import would check it, before the file is opened: opening truncates,
  // so a faulty progress must be refused while an existing file still has its content.
  const std::string text = game::ProgressFile::Text(game::ProgressFile::Read(storage));
  game::ProgressParts check;
  if (std::optional<std::string> fault = game::ProgressFile::Check(text, check)) {
    error = English(game::ExtraText::kProgressNotExported) + *fault;
    return 2;
  }
  std::ofstream written(file, std::ios::binary | std::ios::trunc);
  written << text;
  // Closing flushes the buffer, so the test below sees a failed open, a failed write and a disk
  // that filled up at the last moment.
  written.close();
  if (!written) {
    error = English(game::ExtraText::kProgressNotExported) + "cannot write " + file;
    return 2;
  }
  out << English(game::ExtraText::kProgressSavedTo) << file << '\n';
  return 0;
}

int Import(engine::Storage& storage, const std::string& file, std::ostream& out,
           std::string& error) {
  const std::string bytes = engine::FileExchange::ReadHandedIn(file).bytes;
  game::ProgressParts parts;
  if (std::optional<std::string> fault = game::ProgressFile::Check(bytes, parts)) {
    error = file + ": " + English(game::ExtraText::kNotProgress) + *fault;
    return 2;
  }
  game::ProgressFile::Write(storage, parts);
  out << English(game::ExtraText::kProgressImported) << " into " << storage.dataDirectory().string()
      << '\n';
  return 0;
}

}  // namespace

int RunProgressFlag(const Options& options, std::ostream& out, std::string& error) {
  engine::Log log;
  log.SetEcho(false);
  engine::Storage storage(log);
  if (!options.dataDir.empty()) storage.SetDataDirectory(options.dataDir);
  try {
    // An export file name wins if both are given.
    const int code = options.exportProgress.empty()
                         ? Import(storage, options.importProgress, out, error)
                         : Export(storage, options.exportProgress, out, error);
    error = engine::OneLine(error);
    return code;
  } catch (const std::exception& failure) {
    error = engine::OneLine(failure.what());
    return 2;
  }
}

}  // namespace app
