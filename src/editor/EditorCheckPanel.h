#pragma once

// The check's panel in the bottom left corner of the editor: a pill that counts the
// errors and warnings and, open, the lines themselves, errors first, a page at a time.
// A tap on a line selects the first base it names. It opens by itself while the level has
// an error (which keeps it from being played), not for warnings alone, which would cover
// the map for a level still being drawn; once the player opens or closes it, that choice
// holds until the level is clean again.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "editor/LevelCheck.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace editor {

class EditorSession;

class EditorCheckPanel final : public engine::ComponentOf<EditorCheckPanel> {
 public:
  static constexpr size_t kLinesPerPage = 4;
  // The card grows up from its bottom edge to hold the rows it shows: the pages' row when
  // there are pages, then the lines.
  static constexpr float kRowHeight = 100;
  static constexpr float kRowGap = 12;
  static constexpr float kPadding = 20;

  engine::Ref<EditorSession> session;
  engine::Ref<engine::Button> btnPill;
  engine::Ref<engine::GameObject> card;  // the lines, shown while open
  std::array<engine::Ref<engine::Button>, kLinesPerPage> btnLines;
  engine::Ref<engine::Button> btnPrevious, btnNext;
  engine::Ref<engine::Text> pageLabel;

  bool open() const;
  void Toggle();
  // The line shown in that slot of the page.
  void ChooseLine(size_t slot);
  void PreviousPage();
  void NextPage();

  // Shows the session as it is now.
  void Refresh();

  void OnEnable() override;
  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& visit) override {
    visit(session)(btnPill)(card)(btnPrevious)(btnNext)(pageLabel);
    for (auto& line : btnLines) visit(line);
  }

 private:
  // The check's lines, errors first.
  std::vector<CheckLine> Lines() const;
  size_t Pages() const;
  void ShowPage(const std::vector<CheckLine>& lines);

  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  uint64_t shown_ = kNever;
  std::optional<bool> chosenOpen_;  // the player's choice, while the level has lines
  size_t page_ = 0;
};

}  // namespace editor
