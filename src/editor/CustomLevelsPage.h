#pragma once

// The level selection's "Custom" page: the custom levels a page of rows at a time, each
// with its best time and Play, Edit, Share and Delete (which asks first), New level for the
// editor, and a line for what went wrong or what sharing did. It lists the folder again
// each time it shows, so a level saved in the editor is there on the way back.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "editor/CustomLevels.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace editor {

class EditorSession;

class CustomLevelsPage final : public engine::ComponentOf<CustomLevelsPage> {
 public:
  static constexpr size_t kRows = 4;

  // Builds a playable template of `level` whose ways out lead back to the menu, starts it
  // and returns the template.
  using LevelPlayer = std::function<engine::GameObject&(const content::LevelData&)>;
  // Shares `level`; returns the line that tells the player how it went.
  using LevelSharer = std::function<std::string(const content::LevelData&)>;

  struct Row {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Text> name, record;
    engine::Ref<engine::Button> play, edit, share, remove;
  };

  engine::Ref<EditorSession> session;
  engine::Ref<engine::GameObject> selection;  // the level selection, where Back goes
  engine::Ref<engine::GameObject> list;       // rows and the bottom bar, hidden while asking
  engine::Ref<engine::GameObject> confirm;    // the delete question's card
  engine::Ref<engine::Button> back, newLevel, previous, next, yes, no;
  engine::Ref<engine::Text> pageLine, emptyLine, notice, question;
  std::array<Row, kRows> rows;
  LevelPlayer playLevel;
  LevelSharer shareLevel;

  // Gives every button its action; the builder calls it once all are set.
  void Wire();

  void OnEnable() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

  const std::vector<CustomLevels::Entry>& entries() const { return entries_; }
  size_t page() const { return page_; }
  size_t pageCount() const;
  // The level the delete question is about, while it is asked.
  const std::optional<CustomLevels::Entry>& deleting() const { return deleting_; }

 private:
  void Refresh();
  void ShowPage();
  void Tell(std::string line);
  // The entry shown in `row` of this page, if any.
  const CustomLevels::Entry* EntryAt(size_t row) const;
  std::optional<content::LevelData> ReadAt(size_t row);

  void Play(size_t row);
  void Edit(size_t row);
  void Share(size_t row);
  void AskDelete(size_t row);
  void ConfirmDelete();
  void CancelDelete();
  void Back();
  void NewLevel();
  void Turn(int pages);

  std::vector<CustomLevels::Entry> entries_;
  size_t page_ = 0;
  std::optional<CustomLevels::Entry> deleting_;
  // The template of the last level played from here, replaced by the next.
  engine::Ref<engine::GameObject> played_;
};

}  // namespace editor
