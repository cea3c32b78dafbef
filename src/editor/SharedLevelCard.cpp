/*
 * Offers the level of a shared link on a card and carries out the player's choice. Open fills
 * offered_, which Play and Keep then read; Wire connects the buttons to these actions and has to
 * run after the button refs are set.
 */
#include "editor/SharedLevelCard.h"

#include <string>

#include "editor/CustomLevels.h"
#include "editor/EditorSession.h"
#include "editor/PageLink.h"
#include "localisation/ExtraText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

std::string Words(engine::Scene& scene, game::ExtraText text) {
  return std::string(game::ExtraTextIn(text, game::ShownLanguage(scene)));
}

}  // namespace

void SharedLevelCard::Wire() {
  // Listeners hold a Ref and look the card up at each click, so a click after the card is gone
  // does nothing.
  const engine::Ref<SharedLevelCard> self(this);
  auto on = [&self](const engine::Ref<engine::Button>& button, void (SharedLevelCard::*action)()) {
    engine::Require(button.Get(), "a button of the shared level's card")
        .onClick.AddListener([self, action] {
          if (SharedLevelCard* card = self.Get()) (card->*action)();
        });
  };
  on(play, &SharedLevelCard::Play);
  on(keep, &SharedLevelCard::Keep);
  on(cancel, &SharedLevelCard::Cancel);
}

bool SharedLevelCard::Open(std::string_view address) {
  std::string error;
  offered_ = LevelFromAddress(address, error);
  // No level and no error means an ordinary address; no level with an error means a refused link,
  // which still shows the card.
  if (!offered_ && error.empty()) {
    gameObject().SetActive(false);
    return false;
  }
  if (!offered_) scene().log().Write("shared link refused: " + error);
  title->SetText(
      Words(scene(), offered_ ? game::ExtraText::kLevelFromLink : game::ExtraText::kLinkRefused));
  levelName->SetText(offered_ ? offered_->level.name : std::string());
  detail->SetText(offered_ ? std::string() : error);
  play->gameObject().SetActive(offered_.has_value());
  keep->gameObject().SetActive(offered_.has_value());
  gameObject().SetActive(true);
  return true;
}

void SharedLevelCard::Play() {
  if (!offered_ || !playLevel) return;
  gameObject().SetActive(false);
  // The template of the previous Play is destroyed before a new one is built, so repeated plays do
  // not pile up.
  if (engine::GameObject* old = played_.Get()) scene().Destroy(*old);
  played_ = playLevel(offered_->level);
}

void SharedLevelCard::Keep() {
  // Without a session or its custom levels there is nowhere to write, and Keep does nothing.
  CustomLevels* levels = session ? session->customLevels.get() : nullptr;
  if (!offered_ || levels == nullptr) return;
  std::string error;
  std::optional<std::string> file = levels->Write(offered_->text, "a shared link", error);
  if (!file) scene().log().Write(error);
  detail->SetText(file ? Words(scene(), game::ExtraText::kLevelKept)
                       : Words(scene(), game::ExtraText::kLevelNotKept) + ": " + error);
  // Kept once: a second press would only write it again.
  keep->gameObject().SetActive(!file);
}

void SharedLevelCard::Cancel() {
  // Only hides the card; offered_ keeps its level until the next Open.
  gameObject().SetActive(false);
}

}  // namespace editor
