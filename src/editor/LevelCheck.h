#pragma once

// The check of `--check-levels` on a level being edited: the strict reader on the level's
// written text, then the playability warnings, each line with the bases it names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelData.h"

namespace editor {

struct CheckLine {
  bool error = false;         // an error refuses the level; a warning only tells
  std::string text;           // the checker's own line, "level NAME: /bases/3/radius ..."
  std::vector<size_t> bases;  // indices of the bases it names, in the order it names them
};

struct LevelCheck {
  std::vector<CheckLine> lines;  // the reader's error, if any, else the warnings

  bool HasErrors() const;
  // The lines that name the base at `index`, for marking it on the map.
  std::vector<const CheckLine*> LinesNaming(size_t index) const;
};

// What the level check command would say of `level` saved as `fileName`.
LevelCheck CheckLevel(const content::LevelData& level, const std::string& fileName);

// The base indices a line names through "/bases/N" pointers, each once.
std::vector<size_t> BasesNamed(std::string_view line);

}  // namespace editor
