#pragma once

// The card a page opened from a level's link shows over the menu: the level's name with
// Play, Keep (among the custom levels) and Cancel; for a link that holds no level it can
// play, the reason in one line and Cancel. Nothing it does writes outside the custom
// levels' folder.
#include <functional>
#include <optional>
#include <string_view>

#include "editor/ShareLink.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace editor {

class EditorSession;

class SharedLevelCard final : public engine::ComponentOf<SharedLevelCard> {
 public:
  // Builds a playable template of `level` whose ways out lead back to the menu, starts it
  // and returns the template.
  using LevelPlayer = std::function<engine::GameObject&(const content::LevelData&)>;

  engine::Ref<EditorSession> session;  // whose custom levels keep it
  engine::Ref<engine::Text> title, levelName, detail;
  engine::Ref<engine::Button> play, keep, cancel;
  LevelPlayer playLevel;

  // Shows the card for `address` when its fragment is a level's link: the level offered,
  // or the refusal; an address without one leaves it hidden. Returns whether it shows.
  bool Open(std::string_view address);
  // Gives every button its action; the builder calls it once all are set.
  void Wire();

  const std::optional<SharedLevel>& offered() const { return offered_; }

  void VisitRefs(engine::RefVisitor& visit) override {
    visit(session)(title)(levelName)(detail)(play)(keep)(cancel)(played_);
  }

 private:
  void Play();
  void Keep();
  void Cancel();

  std::optional<SharedLevel> offered_;
  engine::Ref<engine::GameObject> played_;
};

}  // namespace editor
