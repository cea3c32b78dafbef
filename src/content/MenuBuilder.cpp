#include "content/MenuBuilder.h"

#include <algorithm>

#include "campaign/ButtonsMenu.h"
#include "campaign/LevelButtonLook.h"
#include "campaign/LevelsManage.h"
#include "campaign/LogoReturn.h"
#include "campaign/MenuEscape.h"
#include "campaign/TutorialInvitation.h"
#include "campaign/WorldLoadLevels.h"
#include "content/Art.h"
#include "content/MenuExtras.h"
#include "content/MusicBuilder.h"
#include "content/Widgets.h"
#include "localisation/ExtraText.h"
#include "localisation/Traducciones.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/LanguageButton.h"
#include "presentation/ProgressTransfer.h"
#include "presentation/RecordLabels.h"
#include "presentation/VibrationSwitch.h"
#include "presentation/Volumen.h"

namespace content {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using game::ButtonsMenu;
using game::TextId;

namespace {

constexpr Color kCardColor{0.24f, 0.26f, 0.36f, 0.96f};
constexpr Color kTitleColor{1, 0.85f, 0.3f, 1};
constexpr Color kWarningInk{0.66f, 0.14f, 0.1f, 1};  // labels of the buttons that delete
constexpr Vec2 kWideButton{620, 160};
constexpr Vec2 kBackButton{440, 140};
constexpr Vec2 kLevelEntry{310, 200};

// What every part of the menu is built with.
struct MenuKit {
  engine::Scene& scene;
  const Art& art;
  engine::AudioSource* clicks;

  Button& AddButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 size,
                    Vec2 offset) const {
    return content::AddButton(scene, parent, name, text, size, offset, art, clicks);
  }
  // A button whose label is an interface text in the current language.
  Button& AddButton(GameObject& parent, const std::string& name, game::TextId text, Vec2 size,
                    Vec2 offset) const {
    return content::AddButton(scene, parent, name, text, size, offset, art, clicks);
  }
  GameObject& AddCard(GameObject& panel, Vec2 size, Vec2 offset) const {
    GameObject& card = AddWidget(scene, panel, "Card", {0.5f, 0.5f}, size, offset);
    AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
    return card;
  }
  engine::Text& AddTitle(GameObject& panel, const std::string& text, float size,
                         Vec2 offset) const {
    return AddBoldLabel(AddWidget(scene, panel, "Title", {0.5f, 0.5f}, {1400, 160}, offset), text,
                        size, Color::White());
  }
  engine::Text& AddTitle(GameObject& panel, game::TextId text, float size, Vec2 offset) const {
    return BindText(AddTitle(panel, std::string(), size, offset), text);
  }
};

void AddBackdrop(const MenuKit& kit, GameObject& root) {
  auto& night = AddScreenCover(kit.scene, root, "Backdrop").AddComponent<engine::Image>();
  night.SetColor({0.05f, 0.06f, 0.1f, 1});
  night.raycastTarget = false;
  GameObject& light = AddWidget(kit.scene, root, "Light", {0.5f, 0.5f}, {2600, 2600}, {0, 160});
  AddPicture(light, kit.art.glow, {0.3f, 0.42f, 0.75f, 0.22f});
}

// The game's name, as a picture or, without one, as bold letters.
GameObject& AddLogoNamed(const MenuKit& kit, GameObject& root, const std::string& name) {
  constexpr Vec2 kAt{0, 270};
  if (kit.art.logo == nullptr) {
    GameObject& logo = AddWidget(kit.scene, root, name, {0.5f, 0.5f}, {1600, 300}, kAt);
    AddBoldLabel(logo, "Conquista", 160, kTitleColor);
    return logo;
  }
  GameObject& logo = AddWidget(kit.scene, root, name, {0.5f, 0.5f}, kit.art.logo->size * 1.6f, kAt);
  AddPicture(logo, kit.art.logo, Color::White());
  return logo;
}

// The game's name, rising away as it fades once Play is pressed; its stand-in fades in where
// it stood whenever the main panel or the options show again.
game::LogoReturn& AddLogo(const MenuKit& kit, GameObject& root) {
  GameObject& logo = AddLogoNamed(kit, root, ButtonsMenu::kLogo);
  engine::AnimationState exit{.name = ButtonsMenu::kLogoExit, .length = kLogoExitSeconds};
  exit.tracks.push_back({.target = "",
                         .position = {{0, {0, 0}}, {0.15f, {0, -24}}, {kLogoExitSeconds, {0, 560}}},
                         .alpha = {{0, 1}, {0.2f, 1}, {kLogoExitSeconds, 0}}});
  logo.AddComponent<engine::Animator>(
      engine::AnimatorData{.states = {exit}, .timeMode = engine::TimeMode::kUnscaled});
  GameObject& standIn = AddLogoNamed(kit, root, kLogoStandIn);
  standIn.SetActive(false);
  constexpr float kEnterSeconds = 0.5f;
  engine::AnimationState enter{.name = "EnterLogo", .length = kEnterSeconds};
  enter.tracks.push_back({.target = "", .alpha = {{0, 0}, {kEnterSeconds, 1}}});
  standIn.AddComponent<engine::Animator>(engine::AnimatorData{
      .states = {enter}, .defaultStates = {"EnterLogo"}, .timeMode = engine::TimeMode::kUnscaled});
  auto& comeback = root.AddComponent<game::LogoReturn>();
  comeback.original = logo;
  comeback.standIn = standIn;
  return comeback;
}

void AddMainPanel(const MenuKit& kit, GameObject& panel, ButtonsMenu& menu) {
  menu.btnPlay = kit.AddButton(panel, "btnPlay", TextId::kPlay, {680, 180}, {0, -90});
  ButtonLabel(*menu.btnPlay).SetFontSize(76);
  // Tutorial, the editor and the options in one row under Play.
  constexpr Vec2 kRowButton{540, 160};
  constexpr float kRowStep = 570;
  Button& tutorial =
      kit.AddButton(panel, kTutorialButton, TextId::kTutorial, kRowButton, {-kRowStep, -300});
  tutorial.gameObject().AddComponent<game::TutorialPulse>().button = tutorial;
  Button& editor = kit.AddButton(panel, kEditorButton, std::string(), kRowButton, {0, -300});
  ButtonLabel(editor).gameObject().AddComponent<game::ExtraLabel>(game::ExtraText::kEditor);
  menu.btnOptions =
      kit.AddButton(panel, "btnOptions", TextId::kOptions, kRowButton, {kRowStep, -300});
  menu.saveFailedNotice = AddSaveFailedNotice(kit.scene, panel, {0, -450});
}

// The options card in two columns under its title, every control a finger's height: the
// volumes on the left, each label over its slider, the languages on the right, Back below.
constexpr float kOptionsLeft = -380, kOptionsRight = 377;

// A volume's label with its slider, in decibels, below it; the label centred at `y`.
engine::Slider& AddVolumeRow(const MenuKit& kit, GameObject& panel, const std::string& name,
                             TextId text, float y) {
  constexpr float kWidth = 600;
  GameObject& label =
      AddWidget(kit.scene, panel, name + "Label", {0.5f, 0.5f}, {kWidth, 60}, {kOptionsLeft, y});
  BindText(AddBoldLabel(label, "", 52, Color::White()), text).alignment =
      engine::TextAlignment::MiddleLeft;
  engine::Slider& slider = AddSlider(kit.scene, panel, name, {0.5f, 0.5f}, {kWidth, 40},
                                     {kOptionsLeft, y - 95}, kTitleColor, kit.art);
  slider.SetMaxValue(0);
  slider.SetMinValue(engine::AudioMixer::kSilentDecibels);
  return slider;
}

// Each language by its own name, two a row; the current one stands out.
void AddLanguageButtons(const MenuKit& kit, GameObject& panel, float y) {
  constexpr int kColumns = 2;
  constexpr Vec2 kButton{320, kTouchTarget};
  constexpr float kGap = 10;
  GameObject& grid =
      AddWidget(kit.scene, panel, "Languages", {0.5f, 0.5f},
                {2 * kButton.x + kGap, 3 * kButton.y + 2 * kGap}, {kOptionsRight, y});
  for (int32_t index = 0; index < game::Traducciones::kLanguages; ++index) {
    int column = index % kColumns, row = index / kColumns;
    Vec2 at{(kButton.x + kGap) * (float(column) - 0.5f), (kButton.y + kGap) * float(1 - row)};
    std::string name = "btnLanguage" + std::string(game::Traducciones::LanguageName(index));
    Button& button =
        kit.AddButton(grid, name, std::string(game::Traducciones::OwnName(index)), kButton, at);
    ButtonLabel(button).SetFontSize(46);
    auto& choice = button.gameObject().AddComponent<game::LanguageButton>();
    choice.idioma = index;
    choice.panel = panel;
    button.onClick.AddListener(choice, &game::LanguageButton::Choose);
  }
}

// The "Vibration" switch, left of Back: a frame that holds a light while on.
engine::Toggle& AddVibrationRow(const MenuKit& kit, GameObject& panel, float y) {
  GameObject& box = AddWidget(kit.scene, panel, "toggleVibration", {0.5f, 0.5f},
                              {kTouchTarget, kTouchTarget}, {-640, y});
  AddPicture(box, kit.art.toggle, kTitleColor, engine::Image::Type::Sliced);
  GameObject& light = AddWidget(kit.scene, box, "Checkmark", {0.5f, 0.5f}, {64, 64});
  engine::Image& mark = AddPicture(light, kit.art.knob, kTitleColor);
  auto& toggle = box.AddComponent<engine::Toggle>();
  toggle.graphic = mark;
  toggle.SetIsOnWithoutNotify(game::VibrationSwitch::Restore(kit.scene));
  auto& choice = panel.AddComponent<game::VibrationSwitch>();
  toggle.onValueChanged.AddListener(choice, &game::VibrationSwitch::Set);
  GameObject& label =
      AddWidget(kit.scene, panel, "VibrationLabel", {0.5f, 0.5f}, {330, 90}, {-395, y});
  AddBoldLabel(label, "", 52, Color::White()).alignment = engine::TextAlignment::MiddleLeft;
  label.AddComponent<game::ExtraLabel>(game::ExtraText::kVibration);
  return toggle;
}

// "Export progress" and "Import progress", right of Back, each label on two lines if it
// needs them; their outcome shows in place of the title.
void AddProgressRow(const MenuKit& kit, GameObject& panel, float y,
                    game::ProgressTransfer& transfer) {
  constexpr Vec2 kButton{250, kTouchTarget};
  constexpr float kFirstX = 345, kGap = 10;
  const std::pair<const char*, game::ExtraText> kButtons[] = {
      {"btnExportProgress", game::ExtraText::kExportProgress},
      {"btnImportProgress", game::ExtraText::kImportProgress}};
  for (size_t index = 0; index < std::size(kButtons); ++index) {
    const auto& [name, text] = kButtons[index];
    Button& button = kit.AddButton(panel, name, std::string(), kButton,
                                   {kFirstX + float(index) * (kButton.x + kGap), y});
    engine::Text& label = ButtonLabel(button);
    label.SetFontSize(36);
    label.wrap = true;
    label.gameObject().AddComponent<game::ExtraLabel>(text);
    if (index == 0)
      button.onClick.AddListener(transfer, &game::ProgressTransfer::Export);
    else
      button.onClick.AddListener(transfer, &game::ProgressTransfer::Import);
  }
  GameObject& notice =
      AddWidget(kit.scene, panel, "ProgressNotice", {0.5f, 0.5f}, {1440, 130}, {0, 75});
  AddBoldLabel(notice, "", 36, kTitleColor).wrap = true;
  notice.SetActive(false);
  transfer.notice = *notice.GetComponent<engine::Text>();
}

// Below the logo, which stays while the options show: the title, a slider for each volume,
// the languages and Back. `Volumen` sits on the panel itself, so that every hiding stores
// the volumes.
void AddOptionsPanel(const MenuKit& kit, GameObject& panel, ButtonsMenu& menu) {
  kit.AddCard(panel, {1500, 660}, {0, -200});
  engine::Text& title = kit.AddTitle(panel, TextId::kOptions, 72, {0, 75});
  title.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {1400, 90};
  engine::Slider& music = AddVolumeRow(kit, panel, "musicSlider", TextId::kMusic, -5);
  engine::Slider& effects = AddVolumeRow(kit, panel, "sfxSlider", TextId::kEffects, -205);
  auto& volumes = panel.AddComponent<game::Volumen>();
  volumes.masterMixer = &kit.scene.audio().mixer();
  volumes.musicSlider = music;
  volumes.sfxSlider = effects;
  music.onValueChanged.AddListener(volumes, &game::Volumen::SetMusicVolume);
  effects.onValueChanged.AddListener(volumes, &game::Volumen::SetEffectsVolume);
  // Volumen restores the sliders only when the options are first shown, but the stored
  // volumes must be heard from the start: the sliders take them now, and the bindings
  // carry them to the mixer.
  engine::Preferences& preferences = kit.scene.preferences();
  music.SetValue(preferences.GetFloat(game::Volumen::kMusic, 0.0f));
  effects.SetValue(preferences.GetFloat(game::Volumen::kEffects, 0.0f));
  AddLanguageButtons(kit, panel, -180);
  engine::Toggle& vibration = AddVibrationRow(kit, panel, -455);
  menu.btnBackOptions =
      kit.AddButton(panel, "btnBackOptions", TextId::kBack, {400, kTouchTarget}, {0, -455});
  auto& transfer = panel.AddComponent<game::ProgressTransfer>();
  transfer.title = title.gameObject();
  transfer.musicSlider = music;
  transfer.sfxSlider = effects;
  transfer.vibration = vibration;
  AddProgressRow(kit, panel, -455, transfer);
}

// A tag just above the first entry that starts the tutorial, shown while nothing is won yet;
// clear of the entry, so that a touch on either starts what it shows.
void AddTutorialSuggestion(const MenuKit& kit, GameObject& panel, Vec2 entryCentre) {
  constexpr Vec2 kTag{260, 64};
  constexpr float kGap = 8;
  GameObject& holder = kit.scene.CreateObject("TutorialSuggestion", &panel);
  // No click of its own: it clicks the tutorial button, which plays one.
  const Vec2 at = entryCentre + Vec2{0, kLevelEntry.y / 2 + kGap + kTag.y / 2};
  Button& tag = content::AddButton(kit.scene, holder, "btnTutorialSuggestion", std::string(), kTag,
                                   at, kit.art, nullptr);
  BindText(ButtonLabel(tag), TextId::kTutorial).SetFontSize(40);
  // A finger's height, reaching up from the tag and never down over the entry.
  AddTouchArea(kit.scene, tag.gameObject(), {kTag.x, kTouchTarget},
               {0, (kTouchTarget - kTag.y) / 2});
  tag.normalColor = kTitleColor;
  tag.targetGraphic->SetColor(kTitleColor);
  auto& suggestion = holder.AddComponent<game::TutorialSuggestion>();
  suggestion.suggestion = tag.gameObject();
  suggestion.tutorialButton = TutorialButton(engine::Require(panel.parent(), "the menu root"));
}

// One entry of the level selection: its number over its name and, once won, its record;
// dimmed with a padlock in the corner while locked.
Button& AddLevelEntry(const MenuKit& kit, GameObject& grid, int number, const std::string& name,
                      Vec2 offset) {
  Button& button = kit.AddButton(grid, std::to_string(number), name, kLevelEntry, offset);
  GameObject& entry = button.gameObject();
  entry.SetTag(game::WorldLoadLevels::kEntryTag);
  engine::Text& title = ButtonLabel(button);
  title.SetFontSize(40);
  title.gameObject().SetLocalPosition({0, -18});
  GameObject& digits = AddWidget(kit.scene, entry, "Number", {0.5f, 0.5f}, {300, 100}, {0, 46});
  engine::Text& count = AddLabel(digits, std::to_string(number), 80);
  count.SetColor(title.color());
  count.fontStyle = engine::FontStyle::Bold;
  // Inside the card with a margin, clear of its rim and shadow along the bottom edge.
  GameObject& record = AddWidget(kit.scene, entry, "Record", {0.5f, 0.5f}, {290, 32}, {0, -60});
  AddLabel(record, "", 28).SetColor(title.color());
  record.AddComponent<game::LevelRecordLabel>().level = name;
  GameObject& lock = AddWidget(kit.scene, entry, "Lock", {1, 1}, {84, 84}, {-14, -14});
  AddPicture(lock, kit.art.lock, {0.95f, 0.86f, 0.5f, 1});
  auto& look = entry.AddComponent<game::LevelButtonLook>();
  look.button = button;
  look.labels = {title, count};
  look.lockMark = lock;
  look.recordLine = record;
  AddLockedAnswer(kit.art, kit.clicks, entry, look);
  return button;
}

// Five levels a row, two rows, with room above for the tutorial's tag; Back and the deletion
// below. Built hidden: its locks are read from the progress, which is loaded only at the
// first frame. They sit on the last child, so that the entries are already active when
// `WorldLoadLevels` collects them on the panel's first showing.
void AddSelectionPanel(const MenuKit& kit, GameObject& panel, ButtonsMenu& menu,
                       const std::vector<std::string>& levelNames) {
  constexpr int kColumns = 5, kMiddleColumn = kColumns / 2;
  GameObject& grid = AddWidget(kit.scene, panel, "Levels", {0.5f, 0.5f}, {1800, 480}, {0, 30});
  int count = std::min<int>(ButtonsMenu::kLevels, static_cast<int>(levelNames.size()));
  for (int number = 1; number <= count; ++number) {
    int column = (number - 1) % kColumns, row = (number - 1) / kColumns;
    Vec2 at{350.0f * float(column - kMiddleColumn), row == 0 ? 120.0f : -120.0f};
    menu.LevelButton(number) = AddLevelEntry(kit, grid, number, levelNames[number - 1], at);
  }
  kit.AddTitle(panel, TextId::kLevelSelection, 80, {0, 420});
  menu.btnBackSelectionWorld =
      kit.AddButton(panel, "btnBackSelectionWorld", TextId::kBack, kBackButton, {-560, -360});
  menu.btnExit = kit.AddButton(panel, "btnExit", TextId::kNewGame, {600, 140}, {520, -360});
  ButtonLabel(*menu.btnExit).SetFontSize(50);
  ButtonLabel(*menu.btnExit).SetColor(kWarningInk);
  // Between Back and the deletion: the levels made or received.
  Button& custom = kit.AddButton(panel, kCustomButton, std::string(), {500, 140}, {-60, -360});
  ButtonLabel(custom).gameObject().AddComponent<game::ExtraLabel>(game::ExtraText::kCustomLevels);
  if (menu.LevelButton(1))
    AddTutorialSuggestion(kit, panel,
                          grid.localPosition() + menu.LevelButton(1)->gameObject().localPosition());
  GameObject& locks = kit.scene.CreateObject("LevelLocks", &panel);
  locks.AddComponent<game::WorldLoadLevels>();
  locks.AddComponent<game::LevelsManage>();
}

void AddDeletePanel(const MenuKit& kit, GameObject& panel, ButtonsMenu& menu) {
  kit.AddCard(panel, {1200, 660}, {0, 0});
  // The question is a sentence in most languages: it wraps on the card, above the buttons.
  engine::Text& question = kit.AddTitle(panel, TextId::kDeleteQuestion, 84, {0, 160});
  question.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {1100, 240};
  question.wrap = true;
  // The records go with the progress: the question says so.
  GameObject& records =
      AddWidget(kit.scene, panel, "RecordsGoToo", {0.5f, 0.5f}, {1100, 90}, {0, -10});
  AddBoldLabel(records, "", 44, {1, 0.55f, 0.45f, 1}).wrap = true;
  records.AddComponent<game::ExtraLabel>(game::ExtraText::kRecordsGoToo);
  menu.btnYes = kit.AddButton(panel, "btnYes", TextId::kYes, {400, 150}, {-250, -180});
  ButtonLabel(*menu.btnYes).SetColor(kWarningInk);
  menu.btnNo = kit.AddButton(panel, "btnNo", TextId::kNo, {400, 150}, {250, -180});
}

}  // namespace

GameObject& BuildMenu(engine::Scene& scene, const Art& art,
                      const std::vector<std::string>& levelNames, engine::AudioSource* clicks) {
  const MenuKit kit{scene, art, clicks};
  GameObject& root = scene.CreateObject("MenuInicial");
  root.AddComponent<engine::Canvas>();
  AddBackdrop(kit, root);
  AddMenuMusic(scene, root, art);
  game::LogoReturn& comeback = AddLogo(kit, root);
  auto& menu = root.AddComponent<ButtonsMenu>();
  menu.Scene_MainMenu = root;
  root.AddComponent<game::MenuEscape>().menu = menu;
  GameObject& main = AddStretchedWidget(scene, root, kMainPanel);
  GameObject& options = AddStretchedWidget(scene, root, "OptionsMenu");
  comeback.panels = {main, options};
  GameObject& selection = AddStretchedWidget(scene, root, kSelectionPanel);
  GameObject& confirm = AddStretchedWidget(scene, root, "ComprobeDelete");
  for (GameObject* hidden : {&options, &selection, &confirm}) hidden->SetActive(false);
  AddMainPanel(kit, main, menu);
  if (scene.quitAvailable()) AddQuitButton(scene, art, clicks, main);
  AddOptionsPanel(kit, options, menu);
  AddSelectionPanel(kit, selection, menu, levelNames);
  AddDeletePanel(kit, confirm, menu);
  menu._MainMenu = main;
  menu._OptionsMenu = options;
  menu._SelectionWorld = selection;
  menu._ComprobeDelete = confirm;
  return root;
}

Button& PanelButton(GameObject& menuRoot, const char* panelName, const char* buttonName) {
  GameObject* panel = menuRoot.FindChild(panelName);
  GameObject* button = panel != nullptr ? panel->FindChild(buttonName) : nullptr;
  return engine::Require(button != nullptr ? button->GetComponent<Button>() : nullptr,
                         (std::string(panelName) + "'s button " + buttonName).c_str());
}

Button& TutorialButton(GameObject& menuRoot) {
  return PanelButton(menuRoot, kMainPanel, kTutorialButton);
}

void ConnectLevels(GameObject& menuRoot, const std::vector<GameObject*>& levels) {
  auto& menu = engine::Require(menuRoot.GetComponent<ButtonsMenu>(), "ButtonsMenu on the menu");
  int count = std::min<int>(ButtonsMenu::kLevels, static_cast<int>(levels.size()));
  for (int number = 1; number <= count; ++number) menu.LevelScene(number) = levels[number - 1];
}

}  // namespace content
