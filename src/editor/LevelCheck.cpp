#include "editor/LevelCheck.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "content/LevelFile.h"
#include "content/LevelWriter.h"

namespace editor {

bool LevelCheck::HasErrors() const {
  return std::any_of(lines.begin(), lines.end(), [](const CheckLine& line) { return line.error; });
}

std::vector<const CheckLine*> LevelCheck::LinesNaming(size_t index) const {
  std::vector<const CheckLine*> naming;
  for (const CheckLine& line : lines)
    if (std::find(line.bases.begin(), line.bases.end(), index) != line.bases.end())
      naming.push_back(&line);
  return naming;
}

std::vector<size_t> BasesNamed(std::string_view line) {
  constexpr std::string_view kPrefix = "/bases/";
  std::vector<size_t> bases;
  for (size_t at = line.find(kPrefix); at != line.npos; at = line.find(kPrefix, at + 1)) {
    const char* first = line.data() + at + kPrefix.size();
    const char* last = line.data() + line.size();
    size_t index = 0;
    auto [end, code] = std::from_chars(first, last, index);
    // "/bases/12x" is no pointer of ours; a pointer token ends at '/', a space or the line.
    if (code != std::errc() || (end != last && *end != '/' && *end != ' ')) continue;
    if (std::find(bases.begin(), bases.end(), index) == bases.end()) bases.push_back(index);
  }
  return bases;
}

LevelCheck CheckLevel(const content::LevelData& level, const std::string& fileName) {
  LevelCheck check;
  auto add = [&](bool error, std::string text) {
    std::vector<size_t> bases = BasesNamed(text);
    check.lines.push_back({error, std::move(text), std::move(bases)});
  };
  // Through the text, as a saved or shared file would be read, so that nothing the
  // writer cannot say passes here.
  std::string error;
  std::optional<content::LevelData> read =
      content::ParseLevel(content::WriteLevel(level), fileName, error);
  if (!read) {
    add(true, error);
    return check;
  }
  for (std::string& warning : content::PlayabilityWarnings(*read, fileName))
    add(false, std::move(warning));
  return check;
}

}  // namespace editor
