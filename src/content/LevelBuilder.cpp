#include "content/LevelBuilder.h"

#include <map>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/OpponentRows.h"
#include "battle/StalemateWatch.h"
#include "campaign/MenuPause.h"
#include "campaign/NextLevel.h"
#include "campaign/PauseControls.h"
#include "campaign/PauseFunctionsButtons.h"
#include "campaign/ResetLevel.h"
#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/BasePrefab.h"
#include "content/LaunchSlider.h"
#include "content/LevelData.h"
#include "content/MusicBuilder.h"
#include "content/PacketPrefab.h"
#include "content/TeamPrefab.h"
#include "content/Widgets.h"
#include "control/BoardFraming.h"
#include "control/Controls.h"
#include "control/GameSpeed.h"
#include "control/InfinityLauncherHability.h"
#include "control/TimedHint.h"
#include "localisation/ExtraText.h"
#include "opponent/EnemyManager.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/StickToWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/RecordLabels.h"
#include "tutorial/FixedAbilities.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

// Opaque: the cards stand over the map's labels, which would show through them.
constexpr engine::Color kCardColor{0.24f, 0.26f, 0.36f, 1};
constexpr Vec2 kIconButton{150, 150};
constexpr float kButtonGap = 40;

// Buttons of these widths side by side, centred on 0: the centre of each.
std::vector<float> RowCentres(const std::vector<float>& widths) {
  float total = kButtonGap * float(widths.size() - 1);
  for (float width : widths) total += width;
  std::vector<float> centres;
  float left = -total / 2;
  for (float width : widths) {
    centres.push_back(left + width / 2);
    left += width + kButtonGap;
  }
  return centres;
}

struct EndPanelLook {
  const char* name;
  game::TextId title;
  const char* mainMenuButton;
  const char* retryButton;
  engine::Color tint;
  bool nextButton;  // a victory with a level to follow
};

struct EndPanelButtons {
  engine::Button* mainMenu;
  engine::Button* retry;
  engine::Button* next;  // null without one
};

// An end panel: a dimmed screen, a card with the title, and a row of buttons: play again
// (an icon), back to the main menu and, when asked for, on to the next level (an icon).
EndPanelButtons AddEndPanel(engine::Scene& scene, GameObject& root, const EndPanelLook& look,
                            const Art& art, engine::AudioSource* clicks) {
  GameObject& panel = AddScreenCanvas(scene, root, look.name, 10);
  panel.SetActive(false);
  GameObject& shade = AddScreenCover(scene, panel, "Shade");
  shade.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});  // catches every touch
  GameObject& card = AddWidget(scene, panel, "Card", {0.5f, 0.5f}, {1120, 560}, {0, 0});
  AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
  GameObject& ribbon = AddWidget(scene, card, "Ribbon", {0.5f, 1}, {760, 10}, {0, -36});
  AddPicture(ribbon, art.pill, look.tint, engine::Image::Type::Sliced);
  BindText(AddBoldLabel(AddWidget(scene, panel, "Title", {0.5f, 0.5f}, {1200, 200}, {0, 100}), "",
                        130, look.tint),
           look.title);
  constexpr float kMainWidth = 620, kRowY = -150;
  std::vector<float> widths = {kIconButton.x, kMainWidth};
  if (look.nextButton) widths.push_back(kIconButton.x);
  const std::vector<float> at = RowCentres(widths);
  EndPanelButtons buttons{};
  buttons.retry = &AddIconButton(scene, panel, look.retryButton, art.restart, kIconButton,
                                 {at[0], kRowY}, art, clicks);
  buttons.mainMenu = &AddButton(scene, panel, look.mainMenuButton, "", {kMainWidth, kIconButton.y},
                                {at[1], kRowY}, art, clicks);
  BindText(ButtonLabel(*buttons.mainMenu), game::TextId::kBackToMainMenu).SetFontSize(44);
  if (look.nextButton)
    buttons.next = &AddIconButton(scene, panel, "btnNextLevel", art.next, kIconButton,
                                  {at[2], kRowY}, art, clicks);
  return buttons;
}

// Seconds the pause menu takes to come in and to go.
constexpr float kPauseSeconds = 0.3f;
// Far below any screen: where the closed menu's shade waits, so that it catches no touch.
constexpr Vec2 kOutOfReach{0, -5000};

// The pause menu's two states, on unscaled time: the shade darkens as the card rises from
// below the screen, and the card sinks away as the shade clears, which then steps out of
// reach.
engine::AnimatorData PauseAnimations() {
  constexpr Vec2 kBelow{0, -1400};
  engine::AnimationState opening{.name = game::PauseFunctionsButtons::kOpening,
                                 .length = kPauseSeconds};
  opening.tracks.push_back(
      {.target = "Shade", .position = {{0, {0, 0}}}, .alpha = {{0, 0}, {0.2f, 0.6f}}});
  opening.tracks.push_back(
      {.target = "Card", .position = {{0, kBelow}, {0.22f, {0, 24}}, {kPauseSeconds, {0, 0}}}});
  engine::AnimationState closing{.name = game::PauseFunctionsButtons::kClosing,
                                 .length = kPauseSeconds};
  closing.tracks.push_back(
      {.target = "Shade",
       .position = {{0, {0, 0}}, {kPauseSeconds, {0, 0}}, {kPauseSeconds, kOutOfReach}},
       .alpha = {{0, 0.6f}, {0.25f, 0}}});
  closing.tracks.push_back({.target = "Card", .position = {{0, {0, 0}}, {0.25f, kBelow}}});
  return {.states = {opening, closing}, .timeMode = engine::TimeMode::kUnscaled};
}

}  // namespace

// Its canvas, enabled at the first pause, draws over the map a shade that takes every touch
// and a card with the title, Resume, Restart (an icon) and back to the main menu.
PauseMenu AddPauseMenu(engine::Scene& scene, GameObject& root, engine::Button& pauseButton,
                       engine::Component* held, const Art& art, engine::AudioSource* clicks,
                       bool withRestart) {
  GameObject& menu = AddScreenCanvas(scene, root, "PauseMenu", 15);
  menu.GetComponent<engine::Canvas>()->SetEnabled(false);
  AddScreenCover(scene, menu, "Shade").AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
  GameObject& card = AddWidget(scene, menu, "Card", {0.5f, 0.5f}, {1160, 620}, {0, 0});
  AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
  BindText(AddBoldLabel(AddWidget(scene, card, "Title", {0.5f, 0.5f}, {1000, 150}, {0, 195}), "",
                        110, engine::Color::White()),
           game::TextId::kPause);
  constexpr float kRowWidth = 800, kRowY = -160;
  engine::Button& resume =
      AddButton(scene, card, "btnReanude", "", {kRowWidth, kIconButton.y}, {0, 40}, art, clicks);
  BindText(ButtonLabel(resume), game::TextId::kResume);
  // Without Restart, back to the main menu takes the whole row.
  float mainWidth = kRowWidth, mainX = 0;
  engine::Button* restart = nullptr;
  if (withRestart) {
    mainWidth = kRowWidth - kIconButton.x - kButtonGap;
    const std::vector<float> at = RowCentres({kIconButton.x, mainWidth});
    restart = &AddIconButton(scene, card, "btnBeguinAgain", art.restart, kIconButton,
                             {at[0], kRowY}, art, clicks);
    mainX = at[1];
  }
  engine::Button& exit = AddButton(scene, card, "btnExitMenu", "", {mainWidth, kIconButton.y},
                                   {mainX, kRowY}, art, clicks);
  BindText(ButtonLabel(exit), game::TextId::kBackToMainMenu).SetFontSize(42);

  menu.AddComponent<engine::Animator>(PauseAnimations());
  auto& pause = menu.AddComponent<game::PauseFunctionsButtons>();
  pause.mPauseMenu = menu;
  pause.btnPause = pauseButton;
  pause.btnReanude = resume;
  auto& ways = menu.AddComponent<game::ResetLevel>();
  exit.onClick.AddListener(ways, &game::ResetLevel::ExitMenu);
  menu.AddComponent<game::MenuPause>();
  auto& hold = menu.AddComponent<game::PauseControls>();
  hold.pause = pause;
  if (held != nullptr) hold.heldWhilePaused.emplace_back(*held);
  return {&menu, restart};
}

// In the bottom left corner: the top centre, between the teams' rows, lies over a base in
// most levels, and a tap meant for the base would pause instead.
engine::Button& AddPauseButton(engine::Scene& scene, GameObject& hud, const Art& art,
                               engine::AudioSource* clicks) {
  constexpr Vec2 kSize{kTouchTarget, kTouchTarget};
  constexpr float kMargin = 16;
  engine::Button& button = AddIconButton(scene, hud, "btnPause", art.pause, kSize, {}, art, clicks);
  button.gameObject().GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 0});
  button.gameObject().SetLocalPosition(Vec2{kMargin, kMargin} + kSize * 0.5f);
  return button;
}

namespace {

// The game speed button, towards the bottom right corner, level with the launch slider:
// there it covers no base as the levels start (beside the pause button it would cover
// Lisboa in Europa, in the very corner Sídney in Mundial; bigger, it would cover Estambul or
// Durban). Just a finger's size on a phone held sideways. Its label says the speed.
engine::Button& AddSpeedButton(engine::Scene& scene, GameObject& hud, const Art& art,
                               engine::AudioSource* clicks) {
  constexpr Vec2 kSize{124, 124};
  engine::Button& button = AddButton(scene, hud, "btnSpeed", "x1", kSize, {}, art, clicks);
  button.gameObject().GetComponent<engine::RectTransform>()->SetAnchors({1, 0}, {1, 0});
  button.gameObject().SetLocalPosition({-210, kSize.y / 2});
  auto& speed = button.gameObject().AddComponent<game::GameSpeed>();
  speed.button = button;
  speed.label = ButtonLabel(button);
  return button;
}

// The opening: a curtain lifts while the game's logo and the level's name fade, on unscaled
// time.
engine::Animator& AddOpening(engine::Scene& scene, GameObject& root, const std::string& levelName,
                             const Art& art) {
  GameObject& opening = AddScreenCanvas(scene, root, "Opening", 20);
  GameObject& curtain = AddScreenCover(scene, opening, "Curtain");
  auto& shade = curtain.AddComponent<engine::Image>();
  shade.SetColor({0.05f, 0.06f, 0.1f, 1});
  shade.raycastTarget = false;
  GameObject& title = AddWidget(scene, opening, "Title", {0.5f, 0.5f}, {1600, 240}, {0, -60});
  AddBoldLabel(title, levelName, 120, engine::Color::White());
  engine::AnimationState state{.name = "Opening", .length = kOpeningSeconds};
  state.tracks.push_back({.target = "Curtain", .alpha = {{0, 1}, {0.6f, 1}, {kOpeningSeconds, 0}}});
  auto rise = [&](const char* target) {
    state.tracks.push_back({.target = target,
                            .position = {{0, {0, 0}}, {kOpeningSeconds, {0, 60}}},
                            .alpha = {{0, 0}, {0.3f, 1}, {1.0f, 1}, {kOpeningSeconds, 0}}});
  };
  rise("Title");
  if (art.logo != nullptr) {
    AddPicture(AddWidget(scene, opening, "Logo", {0.5f, 0.5f}, art.logo->size, {0, 140}), art.logo,
               engine::Color::White());
    rise("Logo");
  }
  return opening.AddComponent<engine::Animator>(engine::AnimatorData{
      .states = {state}, .defaultStates = {"Opening"}, .timeMode = engine::TimeMode::kUnscaled});
}

struct LaunchPanel {
  GameObject* slider;
  GameObject* checkInfinity;
  GameObject* checkTimer;
  GameObject* countDown;
  engine::Toggle* toggle;
};

// The launch panel along the bottom of the screen: the slider with its fill and count,
// and the infinite launcher (its toggle once ready, its recharge count until then).
LaunchPanel AddLaunchPanel(engine::Scene& scene, GameObject& root, GameObject& team,
                           engine::Color color, const Art& art) {
  GameObject& canvas = AddScreenCanvas(scene, root, "LaunchPanel", 5);
  GameObject& bar = AddLaunchSlider(scene, canvas, team, color, art);
  constexpr Vec2 kInfiniteBox{kTouchTarget, kTouchTarget};

  // Ready: a frame in the team's colour; on, the infinity lights up white over its dim self.
  GameObject& checkInfinity =
      AddWidget(scene, canvas, "CheckInfinity", {0.5f, 0}, kInfiniteBox, {-480, 70});
  auto& frame = checkInfinity.AddComponent<engine::Image>();
  frame.SetSprite(art.toggle);
  frame.type = engine::Image::Type::Sliced;
  frame.SetColor(color);
  AddPicture(AddStretchedWidget(scene, checkInfinity, "Icon"), art.infinite, color.WithAlpha(0.8f));
  engine::Image& markImage = AddPicture(AddStretchedWidget(scene, checkInfinity, "Checkmark"),
                                        art.infinite, engine::Color::White());
  auto& toggle = checkInfinity.AddComponent<engine::Toggle>();
  toggle.graphic = markImage;
  checkInfinity.SetActive(false);  // shown once the launcher is ready

  // Recharging: a grey frame, the infinity faint behind the seconds still to wait.
  GameObject& checkTimer =
      AddWidget(scene, canvas, "CheckTimer", {0.5f, 0}, kInfiniteBox, {-480, 70});
  AddPicture(checkTimer, art.toggle, {0.42f, 0.44f, 0.52f, 1}, engine::Image::Type::Sliced);
  AddPicture(AddStretchedWidget(scene, checkTimer, "Icon"), art.infinite,
             {0.6f, 0.62f, 0.7f, 0.35f});
  GameObject& countDown = AddStretchedWidget(scene, checkTimer, "CountDownText");
  auto& seconds = countDown.AddComponent<engine::RichText>();
  seconds.SetFontSize(56);
  seconds.fontStyle = engine::FontStyle::Bold;
  seconds.outline = kLabelOutline;
  seconds.raycastTarget = false;
  return {&bar, &checkInfinity, &checkTimer, &countDown, &toggle};
}

// The human team's hands: its controls, its infinite launcher and the sounds they play.
game::Controls& ArmHumanTeam(GameObject& team, const LaunchPanel& panel, GameObject& eye,
                             const LevelCamera& camera, const Art& art) {
  auto& clicks = team.AddComponent<engine::AudioSource>();
  clicks.SetPlayOnAwake(false);
  clicks.SetOutputGroup(engine::AudioGroup::Effects);
  auto& controls = team.AddComponent<game::Controls>();
  controls.sliderLanzamiento = *panel.slider;
  controls.CheckInfinite = *panel.toggle;
  controls.camaraTouchs = *eye.GetComponent<engine::Camera>();
  controls.zoomOutMin = camera.zoomOutMin;
  controls.zoomOutMax = camera.zoomOutMax;
  controls.Clicker = art.selectSound;
  controls.DesClicker = art.launchSound;
  controls.RefuseClicker = art.lockedSound;
  auto& launcher = team.AddComponent<game::InfinityLauncherHability>();
  launcher.CheckInfinity = *panel.checkInfinity;
  launcher.CheckTimer = *panel.checkTimer;
  launcher.CountDownText = *panel.countDown;
  return controls;
}

// Over the map, once no packet can hurt anyone: the notice and a Restart button. Only the
// button takes touches, so that the player can play on beneath.
GameObject& AddStalemateNotice(engine::Scene& scene, GameObject& root, game::ResetLevel& ways,
                               const Art& art, engine::AudioSource* clicks) {
  GameObject& notice = AddScreenCanvas(scene, root, "StalemateNotice", 8);
  notice.SetActive(false);
  constexpr Vec2 kCard{1240, 190};
  GameObject& card = AddWidget(scene, notice, "Card", {0.5f, 0.5f}, kCard, {0, 200});
  AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced).raycastTarget = false;
  constexpr float kPad = 20;
  const float textWidth = kCard.x - kIconButton.x - 3 * kPad;
  GameObject& text = AddWidget(scene, card, "Text", {0, 0.5f}, {textWidth, kCard.y - 2 * kPad},
                               {kPad + textWidth / 2, 0});
  AddBoldLabel(text, "", 50, engine::Color::White()).wrap = true;
  text.AddComponent<game::ExtraLabel>(game::ExtraText::kStalemate);
  engine::Button& restart =
      AddIconButton(scene, card, "btnStalemateRestart", art.restart, kIconButton,
                    {kCard.x / 2 - kPad - kIconButton.x / 2, 0}, art, clicks);
  restart.onClick.AddListener(ways, &game::ResetLevel::BeguinAgain);
  return notice;
}

// Bases whose file fixes an ability keep it: added after the director's GameManager, the
// list wakes after the random draw (which every base still takes, so that the others draw as
// they would) and replaces it.
void AddFixedAbilities(GameObject& director, const LevelData& level,
                       const std::map<std::string, GameObject*>& bases) {
  game::FixedAbilities* fixed = nullptr;
  for (const LevelBase& base : level.bases) {
    if (base.ability.empty()) continue;
    if (fixed == nullptr) fixed = &director.AddComponent<game::FixedAbilities>();
    fixed->entries.push_back({*bases.at(base.name), base.ability});
  }
}

}  // namespace

GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelData& level, const Art& art,
                               GameObject* menuRoot, engine::AudioSource* clicks, bool nextLevel) {
  GameObject& root = scene.CreateObject(level.name);
  root.SetActive(false);  // a template: only its clones play
  AddBackdrop(scene, root, level, art);

  auto& packet = BuildPacketTemplate(scene, &root, art);
  GameObject& map = scene.CreateObject("Map", &root);
  std::map<std::string, GameObject*> bases;
  for (const LevelBase& base : level.bases)
    bases[base.name] = &BuildBase(scene, &map, base, art, packet);

  GameObject& eye = scene.CreateObject("Main Camera", &root);
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(level.camera.center);
  eye.AddComponent<engine::Camera>().SetOrthographicSize(level.camera.size);

  GameObject& hud = AddScreenCanvas(scene, root, "HUD", 0);
  // The player's row in the top left corner, the opponents' compact ones stacked where they
  // cover no base, the top right corner when it is free.
  constexpr float kMargin = 16;
  const Vec2 rowSize{kHudRowWidth, kHudRowHeight};
  const Vec2 opponentRowSize{kHudCompactRowWidth, kHudRowHeight};
  GameObject& humanHud = AddWidget(scene, hud, "HUDJugador", {0, 1}, rowSize,
                                   {kMargin + rowSize.x / 2, -kMargin - rowSize.y / 2});
  int opponentCount = 0;
  for (const LevelTeam& team : level.teams) opponentCount += team.human ? 0 : 1;
  const Vec2 stackSize{opponentRowSize.x, opponentRowSize.y * float(opponentCount)};
  GameObject& opponentsHud = AddWidget(scene, hud, "HUDOpponents", {1, 1}, stackSize,
                                       {-kMargin - stackSize.x / 2, -kMargin - stackSize.y / 2});
  auto& opponentRows = opponentsHud.AddComponent<game::OpponentRows>();
  opponentRows.camera = *eye.GetComponent<engine::Camera>();
  opponentRows.map = map;
  opponentRows.margin = kMargin;
  engine::Button& pauseButton = AddPauseButton(scene, hud, art, clicks);
  engine::Button& speedButton = AddSpeedButton(scene, hud, art, clicks);
  // Built in the order a frame runs them: the bases above, then the human team with its
  // launch panel, the computer teams, and last the director, which judges the frame.
  std::vector<const LevelTeam*> teams;
  for (const LevelTeam& team : level.teams)
    if (team.human) teams.push_back(&team);
  for (const LevelTeam& team : level.teams)
    if (!team.human) teams.push_back(&team);
  GameObject* human = nullptr;
  GameObject* humanFirstBase = nullptr;
  game::Controls* controls = nullptr;
  std::vector<game::IAADICIONAL*> players;
  int opponentIndex = 0;
  for (size_t index = 0; index < teams.size(); ++index) {
    const LevelTeam& team = *teams[index];
    GameObject* row = &humanHud;
    if (!team.human) {
      row = &AddWidget(scene, opponentsHud, "HUD" + team.name, {0.5f, 1}, opponentRowSize,
                       {0, -opponentRowSize.y * (float(opponentIndex++) + 0.5f)});
    }
    GameObject& object = BuildTeam(scene, &root,
                                   {.name = team.name,
                                    .color = team.color,
                                    .sprite = art.teamShapes[size_t(TeamShapeAt(index))],
                                    .emblem = art.teamEmblems[size_t(TeamShapeAt(index))]},
                                   art, row, team.human ? TeamRow::kFull : TeamRow::kCompact);
    GameObject& avatar = engine::Require(object.FindChild(team.name + ".Avatar"), "team avatar");
    engine::Require(avatar.GetComponent<engine::StickToWidget>(), "avatar anchor").camera =
        eye.GetComponent<engine::Camera>();
    GameObject& first = *bases.at(team.firstBase);
    if (team.human) {
      human = &object;
      humanFirstBase = &first;
      LaunchPanel panel = AddLaunchPanel(scene, root, object, team.color, art);
      controls = &ArmHumanTeam(object, panel, eye, level.camera, art);
      GameObject* count = panel.slider->FindChild("NLANZAMIENTO");
      auto& framing = eye.AddComponent<game::BoardFraming>();
      framing.center = level.camera.center;
      framing.size = level.camera.size;
      framing.map = map;
      framing.controls = *controls;
      for (GameObject* widget :
           {&humanHud, panel.slider, count, panel.checkInfinity, panel.checkTimer,
            &pauseButton.gameObject(), &speedButton.gameObject()}) {
        opponentRows.keepClear.emplace_back(*widget->GetComponent<engine::RectTransform>());
        framing.edgeWidgets.emplace_back(*widget->GetComponent<engine::RectTransform>());
      }
    } else {
      auto& clicks = object.AddComponent<engine::AudioSource>();
      clicks.SetPlayOnAwake(false);
      clicks.SetOutputGroup(engine::AudioGroup::Effects);
      auto& player = object.AddComponent<game::IAADICIONAL>();
      player.BaseInicial = first;
      player.Phisics = *row;  // its HUD goes when it is beaten
      player.Clicker = art.selectSound;
      player.DesClicker = art.launchSound;
      player.TimeThink = team.TimeThink;
      players.push_back(&player);
    }
  }

  GameObject& director = scene.CreateObject("GameManager", &root);
  auto& manager = director.AddComponent<game::GameManager>();
  auto& roster = director.AddComponent<game::EnemyManager>();
  auto& music = director.AddComponent<engine::AudioSource>();
  music.SetOutputGroup(engine::AudioGroup::Music);
  music.SetLoop(true);
  AddLevelMusic(scene, root, director, level, art);
  AddFixedAbilities(director, level, bases);
  manager.Jugador1 = human;
  manager.Base1 = humanFirstBase;
  engine::Require(controls, "the human team's controls").Gamemanager = director;
  for (game::IAADICIONAL* player : players) {
    player->GM = director;
    roster.PlayerList.emplace_back(*player);
  }

  // After the director, so that the opening's hold on game time is set before a key is read.
  const PauseMenu pause = AddPauseMenu(scene, root, pauseButton, controls, art, clicks);
  auto& ways = *pause.menu->GetComponent<game::ResetLevel>();
  manager.CanvasPausedMenu = *pause.menu;
  director.AddComponent<game::StalemateWatch>().notice =
      AddStalemateNotice(scene, root, ways, art, clicks);
  const EndPanelButtons victory = AddEndPanel(scene, root,
                                              {"CVictoria",
                                               game::TextId::kVictory,
                                               "btnMainMenuVictory",
                                               "btnRetryVictory",
                                               {1, 0.85f, 0.3f, 1},
                                               nextLevel},
                                              art, clicks);
  const EndPanelButtons defeat = AddEndPanel(scene, root,
                                             {"CDerrota",
                                              game::TextId::kDefeat,
                                              "btnMainMenuDefeat",
                                              "btnRetryDefeat",
                                              {0.95f, 0.42f, 0.36f, 1},
                                              false},
                                             art, clicks);
  manager.btnMainMenuVictory = victory.mainMenu;
  manager.btnMainMenuDefeat = defeat.mainMenu;
  for (engine::Button* retry : {pause.restart, victory.retry, defeat.retry})
    retry->onClick.AddListener(ways, &game::ResetLevel::BeguinAgain);
  if (victory.next != nullptr) {
    auto& next = victory.next->gameObject().AddComponent<game::NextLevel>();
    next.levelInstance = root;
    next.menuRoot = menuRoot;
    victory.next->onClick.AddListener(next, &game::NextLevel::PlayNext);
  }
  manager.CVictoria = *root.FindChild("CVictoria");
  manager.saveFailedNotice = AddSaveFailedNotice(scene, *manager.CVictoria, {0, -40});
  GameObject& record =
      AddWidget(scene, *manager.CVictoria, "Record", {0.5f, 0.5f}, {1000, 56}, {0, 8});
  AddBoldLabel(record, "", 44, engine::Color::White());
  record.AddComponent<game::VictoryRecordLabel>();
  manager.CDerrota = *root.FindChild("CDerrota");
  manager.InitialAnimation = AddOpening(scene, root, level.name, art);
  manager.Scene_LevelTemplate = root;
  manager.Scene_MainMenu = menuRoot;
  return root;
}

void AddZoomHint(engine::Scene& scene, GameObject& levelTemplate, const Art& art) {
  GameObject& canvas = AddScreenCanvas(scene, levelTemplate, "Hints", 8);
  GameObject& card = AddWidget(scene, canvas, "ZoomHint", {0.5f, 1}, {1240, 110}, {0, -155});
  AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
  GameObject& line = AddWidget(scene, card, "Text", {0.5f, 0.5f}, {1180, 90});
  AddBoldLabel(line, std::string(), 38, engine::Color::White()).wrap = true;
  line.AddComponent<game::ExtraLabel>(game::ExtraText::kZoomHint);
  // Past the opening, long enough to read.
  card.AddComponent<game::TimedHint>().seconds = kOpeningSeconds + 7;
}

void ConnectNextLevel(GameObject& levelTemplate, GameObject& next) {
  GameObject* button = levelTemplate.FindChild("CVictoria")->FindChild("btnNextLevel");
  engine::Require(button != nullptr ? button->GetComponent<game::NextLevel>() : nullptr,
                  "the victory panel's next-level button")
      .nextLevel = next;
}

}  // namespace content
