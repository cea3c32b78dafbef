/*
 * Reads two parts of the level UI into JSON, each found in the scene by its object's name and then
 * by its component. Either part becomes null on its own when its object or component is missing,
 * and nothing is kept between calls.
 */
#include "app/CustomLevelsState.h"

#include "editor/CustomLevelsPage.h"
#include "editor/CustomPageBuilder.h"
#include "editor/SharedLevelCard.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using nlohmann::ordered_json;

ordered_json ShownLine(const engine::Ref<engine::Text>& label) {
  const engine::Text* text = label.Get();
  // Unset, hidden and empty labels all come out as null, so a reader of the line cannot tell them
  // apart.
  if (text == nullptr || !text->gameObject().activeInHierarchy() || text->text().empty())
    return nullptr;
  return text->text();
}

ordered_json PageState(engine::Scene& scene) {
  engine::GameObject* panel = scene.Find(editor::kCustomPanel);
  const auto* page = panel != nullptr ? panel->GetComponent<editor::CustomLevelsPage>() : nullptr;
  if (page == nullptr) return nullptr;
  ordered_json names = ordered_json::array();
  // Rows that are switched off are skipped, so the array can be shorter than page->rows.
  for (const editor::CustomLevelsPage::Row& row : page->rows)
    if (row.row && row.row->activeInHierarchy() && row.name) names.push_back(row.name->text());
  // page() counts from zero: on the last of three pages it gives 2, written as page 3 of 3.
  return {{"levels", names},
          {"page", page->page() + 1},
          {"pages", page->pageCount()},
          {"notice", ShownLine(page->notice)},
          {"deleting", page->deleting() ? ordered_json(page->deleting()->name) : nullptr}};
}

ordered_json CardState(engine::Scene& scene) {
  engine::GameObject* holder = scene.Find(editor::kSharedLevelCard);
  const auto* card = holder != nullptr ? holder->GetComponent<editor::SharedLevelCard>() : nullptr;
  if (card == nullptr) return nullptr;
  return {{"level", card->offered() ? ordered_json(card->offered()->level.name) : nullptr},
          {"detail", ShownLine(card->detail)}};
}

}  // namespace

ordered_json CustomLevelsState(engine::Scene& scene) {
  return {{"page", PageState(scene)}, {"card", CardState(scene)}};
}

}  // namespace app
