/*
 * Shows the custom levels a page at a time and carries out what the buttons ask. Wire binds the
 * buttons; after that each enable runs Refresh, which reads the folder into entries_, brings page_
 * back into range and calls ShowPage to put that state on the widgets. Buttons pass only a row
 * number, which EntryAt turns into an entry at the time of the click, so its meaning follows page_
 * and entries_. While deleting_ holds an entry, ShowPage shows the question in place of the list.
 */
#include "editor/CustomLevelsPage.h"

#include <algorithm>

#include "campaign/LevelRecords.h"
#include "editor/EditorSession.h"
#include "localisation/ExtraText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/RecordLabels.h"

namespace editor {

namespace {

std::string Words(engine::Scene& scene, game::ExtraText text) {
  return std::string(game::ExtraTextIn(text, game::ShownLanguage(scene)));
}

void SetLine(const engine::Ref<engine::Text>& label, std::string line) {
  if (engine::Text* text = label.Get()) text->SetText(std::move(line));
}

}  // namespace

void CustomLevelsPage::Wire() {
  const engine::Ref<CustomLevelsPage> self(this);
  // Bound through a handle: a click after the page is gone does nothing.
  auto on = [&self](const engine::Ref<engine::Button>& button, auto action) {
    engine::Require(button.Get(), "a button of the custom levels page")
        .onClick.AddListener([self, action] {
          if (CustomLevelsPage* page = self.Get()) action(*page);
        });
  };
  for (size_t index = 0; index < kRows; ++index) {
    const Row& row = rows[index];
    on(row.play, [index](CustomLevelsPage& page) { page.Play(index); });
    on(row.edit, [index](CustomLevelsPage& page) { page.Edit(index); });
    on(row.share, [index](CustomLevelsPage& page) { page.Share(index); });
    on(row.remove, [index](CustomLevelsPage& page) { page.AskDelete(index); });
  }
  on(back, [](CustomLevelsPage& page) { page.Back(); });
  on(newLevel, [](CustomLevelsPage& page) { page.NewLevel(); });
  on(previous, [](CustomLevelsPage& page) { page.Turn(-1); });
  on(next, [](CustomLevelsPage& page) { page.Turn(1); });
  on(yes, [](CustomLevelsPage& page) { page.ConfirmDelete(); });
  on(no, [](CustomLevelsPage& page) { page.CancelDelete(); });
}

void CustomLevelsPage::OnEnable() {
  deleting_.reset();
  // Clears the old notice before Refresh, which may set a new one.
  Tell("");
  Refresh();
}

void CustomLevelsPage::Update() {
  if (!scene().input().GetKeyDown(engine::Key::Escape)) return;
  // Escape answers an open question with No first; only another press leaves the page.
  if (deleting_)
    CancelDelete();
  else
    Back();
}

size_t CustomLevelsPage::pageCount() const {
  // Rounds up: 9 entries in rows of 4 give (9 + 3) / 4 = 3 pages. An empty list still counts as
  // one page, which keeps pageCount() - 1 in Refresh from wrapping below zero.
  return std::max<size_t>(1, (entries_.size() + kRows - 1) / kRows);
}

void CustomLevelsPage::Refresh() {
  std::vector<std::string> problems;
  CustomLevels* levels = session ? session->customLevels.get() : nullptr;
  entries_ = levels != nullptr ? levels->List(problems) : std::vector<CustomLevels::Entry>{};
  // The lines themselves went to the log, with where each file was put.
  if (!problems.empty()) Tell(Words(scene(), game::ExtraText::kLevelsKeptAside));
  // Deleting the fifth of five levels on the second page leaves one page, so page_ drops from 1 to
  // 0.
  page_ = std::min(page_, pageCount() - 1);
  ShowPage();
}

void CustomLevelsPage::ShowPage() {
  const game::LevelRecords* records = game::LevelRecords::Of(scene());
  for (size_t index = 0; index < kRows; ++index) {
    const CustomLevels::Entry* entry = EntryAt(index);
    const Row& row = rows[index];
    row.row->SetActive(entry != nullptr);
    if (entry == nullptr) continue;
    SetLine(row.name, entry->name);
    // Records are found by level name, not by file, so files that share a name show the same
    // record.
    SetLine(
        row.record,
        game::RecordLine(scene(), records != nullptr ? records->FindCustom(entry->name) : nullptr));
  }
  emptyLine->gameObject().SetActive(entries_.empty());
  const bool paged = pageCount() > 1;
  for (const auto* turn : {&previous, &next}) (*turn)->gameObject().SetActive(paged);
  previous->interactable = page_ > 0;
  next->interactable = page_ + 1 < pageCount();
  pageLine->gameObject().SetActive(paged);
  SetLine(pageLine, std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
  list->SetActive(!deleting_);
  confirm->SetActive(deleting_.has_value());
}

void CustomLevelsPage::Tell(std::string line) {
  notice->gameObject().SetActive(!line.empty());
  SetLine(notice, std::move(line));
}

// On page_ 1, row 2 is entry 1 * 4 + 2 = 6, the seventh. The pointer goes into entries_ and is
// good only until the next Refresh replaces it.
const CustomLevels::Entry* CustomLevelsPage::EntryAt(size_t row) const {
  const size_t index = page_ * kRows + row;
  return row < kRows && index < entries_.size() ? &entries_[index] : nullptr;
}

std::optional<content::LevelData> CustomLevelsPage::ReadAt(size_t row) {
  const CustomLevels::Entry* entry = EntryAt(row);
  CustomLevels* levels = session ? session->customLevels.get() : nullptr;
  if (entry == nullptr || levels == nullptr) return std::nullopt;
  std::string error;
  std::optional<content::LevelData> level = levels->Read(entry->file, error);
  if (!level) {
    // Changed or damaged since it was listed: the list shows what is there now.
    scene().log().Write(error);
    // Read has already moved a damaged file aside, so this listing may meet no problem and stay
    // silent; that is why the notice is set after it. From here on `entry` points into the
    // replaced list and must not be used.
    Refresh();
    Tell(Words(scene(), game::ExtraText::kLevelsKeptAside));
  }
  return level;
}

void CustomLevelsPage::Play(size_t row) {
  std::optional<content::LevelData> level = ReadAt(row);
  if (!level || !playLevel) return;
  // Reached only once the new level has been read, so a failed read leaves the last template
  // alone. Destroying it here keeps one template at a time from this page.
  if (engine::GameObject* old = played_.Get()) scene().Destroy(*old);
  played_ = playLevel(*level);
}

void CustomLevelsPage::Edit(size_t row) {
  const CustomLevels::Entry* entry = EntryAt(row);
  if (entry == nullptr || !session) return;
  // Copied because ReadAt may refresh the list and replace the entry.
  const std::string file = entry->file;
  if (std::optional<content::LevelData> level = ReadAt(row)) session->Open(*level, file);
}

void CustomLevelsPage::Share(size_t row) {
  std::optional<content::LevelData> level = ReadAt(row);
  if (level && shareLevel) Tell(shareLevel(*level));
}

void CustomLevelsPage::AskDelete(size_t row) {
  const CustomLevels::Entry* entry = EntryAt(row);
  if (entry == nullptr) return;
  // A copy, not a row number, so the question stays about this level whatever happens to entries_.
  deleting_ = *entry;
  SetLine(question, Words(scene(), game::ExtraText::kDeleteLevelQuestion) + "\n" + entry->name);
  ShowPage();
}

void CustomLevelsPage::ConfirmDelete() {
  if (!deleting_) return;
  // The name is taken out before reset destroys the entry that holds it. deleting_ must be empty
  // before Refresh, or ShowPage would keep the question up.
  const std::string file = deleting_->file;
  deleting_.reset();
  std::string error;
  CustomLevels* levels = session ? session->customLevels.get() : nullptr;
  const bool deleted = levels != nullptr && levels->Delete(file, error);
  if (!deleted) scene().log().Write(error);
  // Runs after a failure too, as the file may have changed or gone since it was listed.
  Refresh();
  Tell(deleted ? "" : Words(scene(), game::ExtraText::kLevelNotDeleted));
}

void CustomLevelsPage::CancelDelete() {
  deleting_.reset();
  ShowPage();
}

void CustomLevelsPage::Back() {
  gameObject().SetActive(false);
  if (engine::GameObject* shown = selection.Get()) shown->SetActive(true);
}

void CustomLevelsPage::NewLevel() {
  if (session) session->OpenNew();
}

void CustomLevelsPage::Turn(int pages) {
  // Signed on purpose: page_ 0 turned by -1 gives -1 and is refused, where size_t would wrap to a
  // huge page.
  const long long target = static_cast<long long>(page_) + pages;
  if (target < 0 || target >= static_cast<long long>(pageCount())) return;
  page_ = static_cast<size_t>(target);
  ShowPage();
}

// Covers each Ref that the page and its rows hold; a new one must be added here by hand to keep it
// so.
void CustomLevelsPage::VisitRefs(engine::RefVisitor& visit) {
  visit(session)(selection)(list)(confirm)(back)(newLevel)(previous)(next)(yes)(no);
  visit(pageLine)(emptyLine)(notice)(question)(played_);
  for (Row& row : rows)
    visit(row.row)(row.name)(row.record)(row.play)(row.edit)(row.share)(row.remove);
}

}  // namespace editor
