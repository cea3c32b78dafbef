/*
 * Connects the menu's buttons to panel changes and level starts. Start looks up the manager and
 * registers the click handlers, so the button fields must be filled in before it runs. Panel
 * handlers swap one panel for another through Switch, while the level handlers pass their number
 * to LoadNumbered, which finds the template that LoadLevel hands to StartLevel. The delete path
 * runs from BtnExit to a confirmation, and BTNYes or BTNNo ends it.
 */
#include "campaign/ButtonsMenu.h"

#include <array>
#include <string>

#include "campaign/LevelRecords.h"
#include "campaign/LevelStart.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

using ButtonField = engine::Ref<engine::Button> ButtonsMenu::*;
using SceneField = engine::Ref<engine::GameObject> ButtonsMenu::*;

// Index 0 is level 1, so the order here decides which button a number reaches; kLevelScenes must
// keep the same order.
constexpr std::array<ButtonField, ButtonsMenu::kLevels> kLevelButtons = {
    &ButtonsMenu::level1, &ButtonsMenu::level2, &ButtonsMenu::level3, &ButtonsMenu::level4,
    &ButtonsMenu::level5, &ButtonsMenu::level6, &ButtonsMenu::level7, &ButtonsMenu::level8,
    &ButtonsMenu::level9, &ButtonsMenu::level10};

constexpr std::array<SceneField, ButtonsMenu::kLevels> kLevelScenes = {
    &ButtonsMenu::Scene_Level1, &ButtonsMenu::Scene_Level2, &ButtonsMenu::Scene_Level3,
    &ButtonsMenu::Scene_Level4, &ButtonsMenu::Scene_Level5, &ButtonsMenu::Scene_Level6,
    &ButtonsMenu::Scene_Level7, &ButtonsMenu::Scene_Level8, &ButtonsMenu::Scene_Level9,
    &ButtonsMenu::Scene_Level10};

// Turns a level number into an array index: 1 gives 0 and 10 gives 9. Numbers outside 1 to 10
// throw, so the tables are not indexed out of bounds.
size_t Slot(int number) {
  if (number < 1 || number > ButtonsMenu::kLevels)
    throw std::out_of_range("level number " + std::to_string(number) + " is not 1 to 10");
  return static_cast<size_t>(number - 1);
}

}  // namespace

engine::Ref<engine::Button>& ButtonsMenu::LevelButton(int number) {
  return this->*kLevelButtons[Slot(number)];
}

engine::Ref<engine::GameObject>& ButtonsMenu::LevelScene(int number) {
  return this->*kLevelScenes[Slot(number)];
}

void ButtonsMenu::Start() {
  TM = TheManager::Of(scene());
  using Handler = void (ButtonsMenu::*)();
  struct Wire {
    ButtonField button;
    Handler handler;
    const char* name;
  };
  const Wire panelButtons[] = {
      {&ButtonsMenu::btnPlay, &ButtonsMenu::BtnPlay, "btnPlay"},
      {&ButtonsMenu::btnOptions, &ButtonsMenu::BtnOptions, "btnOptions"},
      {&ButtonsMenu::btnExit, &ButtonsMenu::BtnExit, "btnExit"},
      {&ButtonsMenu::btnBackOptions, &ButtonsMenu::BtnBackOptions, "btnBackOptions"},
      {&ButtonsMenu::btnBackSelectionWorld, &ButtonsMenu::BtnBackSelection,
       "btnBackSelectionWorld"},
      {&ButtonsMenu::btnYes, &ButtonsMenu::BTNYes, "btnYes"},
      {&ButtonsMenu::btnNo, &ButtonsMenu::BTNNo, "btnNo"}};
  for (const Wire& wire : panelButtons)
    engine::Require((this->*wire.button).Get(), wire.name).onClick.AddListener(*this, wire.handler);
  const Handler levelHandlers[kLevels] = {&ButtonsMenu::Level1Load, &ButtonsMenu::Level2Load,
                                          &ButtonsMenu::Level3Load, &ButtonsMenu::Level4Load,
                                          &ButtonsMenu::Level5Load, &ButtonsMenu::Level6Load,
                                          &ButtonsMenu::Level7Load, &ButtonsMenu::Level8Load,
                                          &ButtonsMenu::Level9Load, &ButtonsMenu::Level10Load};
  // A run with fewer levels leaves the buttons of the missing ones unset.
  for (int number = 1; number <= kLevels; ++number) {
    if (engine::Button* button = LevelButton(number).Get())
      button->onClick.AddListener(*this, levelHandlers[Slot(number)]);
  }
}

void ButtonsMenu::Switch(engine::GameObject& hide, engine::GameObject& show) {
  hide.SetActive(false);
  show.SetActive(true);
}

void ButtonsMenu::BtnPlay() {
  SendLogoAway();
  Switch(*_MainMenu, *_SelectionWorld);
}

void ButtonsMenu::SendLogoAway() {
  // After the first press the logo is gone (or going): that is expected, and only logged.
  engine::GameObject* logo = scene().Find(kLogo);
  // A missing logo and a logo without an Animator both end up as null here, so one test covers
  // them.
  engine::Animator* animator = logo != nullptr ? logo->GetComponent<engine::Animator>() : nullptr;
  if (animator == nullptr) {
    scene().log().Write("Este objeto ya ha sido eliminado");
    return;
  }
  animator->Play(kLogoExit);
  // The delay of 3 seconds leaves the exit animation time to play before the object goes.
  scene().Destroy(*logo, kLogoSeconds);
}

void ButtonsMenu::BtnOptions() {
  Switch(*_MainMenu, *_OptionsMenu);
}

// Despite its name it does not quit: it replaces the level selection with the delete confirmation.
void ButtonsMenu::BtnExit() {
  Switch(*_SelectionWorld, *_ComprobeDelete);
}

void ButtonsMenu::BtnBackOptions() {
  Switch(*_OptionsMenu, *_MainMenu);
}

void ButtonsMenu::BtnBackSelection() {
  Switch(*_SelectionWorld, *_MainMenu);
}

void ButtonsMenu::BTNYes() {
  scene().log().Write("Bum, partida borrada");
  _ComprobeDelete->SetActive(false);
  bool saved = TM->DeleteProgress();
  // The best times belong to the progress they were won in: a new game starts without them.
  if (LevelRecords* records = LevelRecords::Of(scene())) records->Clear();
  // The level selection has been hidden since BtnExit, so this call in effect only brings the main
  // panel up.
  BtnBackSelection();
  // Set on success as well, which hides a notice left from an earlier failed attempt.
  if (engine::GameObject* notice = saveFailedNotice.Get()) notice->SetActive(!saved);
}

void ButtonsMenu::BTNNo() {
  Switch(*_ComprobeDelete, *_SelectionWorld);
}

// A button can be wired while its template is unset; the press is then logged and the menu stays
// as it is.
void ButtonsMenu::LoadNumbered(int number) {
  engine::GameObject* level = LevelScene(number).Get();
  if (level == nullptr) {
    scene().log().Write(std::string("LoadLevel: level ") + std::to_string(number) +
                        " has no template in this run");
    return;
  }
  LoadLevel(*level);
}

// Scene_MainMenu is the whole menu root that StartLevel hides, unlike _MainMenu, which is one
// panel.
void ButtonsMenu::LoadLevel(engine::GameObject& SceneToLoad) {
  StartLevel(*TM, *Scene_MainMenu, SceneToLoad);
}

// Every Ref field of the class is passed on here, the private TM included, so a new one has to be
// added as well.
void ButtonsMenu::VisitRefs(engine::RefVisitor& visit) {
  visit(btnPlay)(btnOptions)(btnExit)(btnBackOptions)(btnBackSelectionWorld)(btnYes)(btnNo);
  visit(level1)(level2)(level3)(level4)(level5)(level6)(level7)(level8)(level9)(level10);
  visit(_MainMenu)(_OptionsMenu)(_SelectionWorld)(_ComprobeDelete);
  visit(Scene_Level1)(Scene_MainMenu)(Scene_Level2)(Scene_Level3)(Scene_Level4)(Scene_Level5);
  visit(Scene_Level6)(Scene_Level7)(
      Scene_Level8)(Scene_Level9)(Scene_Level10)(TM)(saveFailedNotice);
}

}  // namespace game
