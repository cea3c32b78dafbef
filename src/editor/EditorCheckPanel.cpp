/*
 * Shows the findings of the level check as a summary button and a card of pages. LateUpdate
 * compares the session's revision with the one last shown and refreshes when they differ, while
 * toggling and paging refresh at once. Lines gives the one order, errors first, that both drawing
 * and clicking use, so a slot means the same line in each.
 */
#include "editor/EditorCheckPanel.h"

#include <algorithm>
#include <string>

#include "content/Widgets.h"
#include "editor/EditorSession.h"
#include "editor/PanelLook.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace editor {

using game::ExtraText;

std::vector<CheckLine> EditorCheckPanel::Lines() const {
  std::vector<CheckLine> lines = session->document().Check().lines;
  // Stable, so errors move to the front while each group keeps the order the check gave.
  std::stable_partition(lines.begin(), lines.end(),
                        [](const CheckLine& line) { return line.error; });
  return lines;
}

size_t EditorCheckPanel::Pages() const {
  const size_t count = session->document().Check().lines.size();
  // Rounds up: with 5 lines a page, 11 lines would make 3 pages. At least 1, so that Pages() - 1
  // in Refresh cannot wrap around.
  return std::max<size_t>(1, (count + kLinesPerPage - 1) / kLinesPerPage);
}

bool EditorCheckPanel::open() const {
  const LevelCheck& check = session->document().Check();
  // Until the player chooses, the card is open exactly when there are errors; an empty check keeps
  // it closed regardless.
  return !check.lines.empty() && chosenOpen_.value_or(check.HasErrors());
}

void EditorCheckPanel::Toggle() {
  if (session->document().Check().lines.empty()) return;
  // Negates what is shown now, including the default, so the first click always changes the card.
  chosenOpen_ = !open();
  Refresh();
}

void EditorCheckPanel::ChooseLine(size_t slot) {
  const std::vector<CheckLine> lines = Lines();
  const size_t index = page_ * kLinesPerPage + slot;
  // The lines are read afresh, so a slot may have no line any more; a line without bases has
  // nothing to select.
  if (index >= lines.size() || lines[index].bases.empty()) return;
  session->Select(lines[index].bases.front());
}

void EditorCheckPanel::PreviousPage() {
  if (page_ == 0) return;
  --page_;
  Refresh();
}

void EditorCheckPanel::NextPage() {
  if (page_ + 1 >= Pages()) return;
  ++page_;
  Refresh();
}

void EditorCheckPanel::Refresh() {
  shown_ = session->revision();
  const std::vector<CheckLine> lines = Lines();
  // A clean level forgets the player's choice.
  if (lines.empty()) chosenOpen_.reset();
  // Lines may have gone since the last refresh, so the page is pulled back to the last one that
  // exists.
  page_ = std::min(page_, Pages() - 1);

  const auto errors = static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const CheckLine& line) { return line.error; }));
  engine::Text& pill = content::ButtonLabel(*btnPill);
  if (lines.empty()) {
    pill.SetText(Say(scene(), ExtraText::kEditorNoProblems));
  } else {
    pill.SetText(Say(scene(), ExtraText::kEditorErrors) + ": " + std::to_string(errors) + "   " +
                 Say(scene(), ExtraText::kEditorWarnings) + ": " +
                 std::to_string(lines.size() - errors));
  }
  ShowButton(*btnPill, !lines.empty(), errors > 0);
  card->SetActive(open());
  if (!open()) return;

  ShowPage(lines);
}

void EditorCheckPanel::ShowPage(const std::vector<CheckLine>& lines) {
  const bool paged = Pages() > 1;
  // Grows downward from the card's top edge; rows are placed at negative y by their centres.
  float top = kPadding;
  auto place = [&top](engine::GameObject& row) {
    row.SetLocalPosition({row.localPosition().x, -top - kRowHeight / 2});
    top += kRowHeight + kRowGap;
  };
  for (engine::GameObject* row :
       {&btnPrevious->gameObject(), &btnNext->gameObject(), &pageLabel->gameObject()}) {
    // The pager's three objects share one row, so `top` moves on only once, after the loop.
    row->SetActive(paged);
    if (paged) row->SetLocalPosition({row->localPosition().x, -top - kRowHeight / 2});
  }
  if (paged) {
    top += kRowHeight + kRowGap;
    ShowButton(*btnPrevious, page_ > 0);
    ShowButton(*btnNext, page_ + 1 < Pages());
    pageLabel->SetText(std::to_string(page_ + 1) + " / " + std::to_string(Pages()));
  }
  for (size_t slot = 0; slot < kLinesPerPage; ++slot) {
    engine::Button& button = *btnLines[slot];
    const size_t index = page_ * kLinesPerPage + slot;
    button.gameObject().SetActive(index < lines.size());
    if (index >= lines.size()) continue;
    place(button.gameObject());
    engine::Text& text = content::ButtonLabel(button);
    text.SetText(lines[index].text);
    text.SetColor(lines[index].error ? kErrorInk : kWarningInk);
    button.interactable = !lines[index].bases.empty();
  }
  // The last row added a gap that has nothing below it; it is exchanged for the bottom padding.
  card->GetComponent<engine::RectTransform>()->sizeDelta.y = top - kRowGap + kPadding;
}

void EditorCheckPanel::OnEnable() {
  // Makes the next LateUpdate refresh, provided no revision equals kNever.
  shown_ = kNever;
  chosenOpen_.reset();
  page_ = 0;
}

void EditorCheckPanel::LateUpdate() {
  if (session && session->revision() != shown_) Refresh();
}

}  // namespace editor
