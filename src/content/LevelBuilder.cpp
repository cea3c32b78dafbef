#include "content/LevelBuilder.h"

#include <map>

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/BasePrefab.h"
#include "content/LevelData.h"
#include "content/PacketPrefab.h"
#include "content/TeamPrefab.h"
#include "content/Widgets.h"
#include "control/Controls.h"
#include "control/InfinityLauncherHability.h"
#include "control/SliderLanzamiento.h"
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
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

GameObject& AddScreenCanvas(engine::Scene& scene, GameObject& parent, std::string name, int order) {
  GameObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::Canvas>().sortingOrder = order;
  return object;
}

engine::Text& AddLabel(GameObject& object, const std::string& text, float size) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.raycastTarget = false;
  return label;
}

// An end panel: a dimmed screen, a title, and the button back to the main menu.
engine::Button& AddEndPanel(engine::Scene& scene, GameObject& root, const char* name,
                            const char* title, const char* buttonName, engine::Color tint) {
  GameObject& panel = AddScreenCanvas(scene, root, name, 10);
  panel.SetActive(false);
  GameObject& shade = AddStretchedWidget(scene, panel, "Shade");
  shade.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});  // catches every touch
  AddLabel(AddWidget(scene, panel, "Title", {0.5f, 0.5f}, {1200, 200}, {0, 120}), title, 120)
      .SetColor(tint);
  GameObject& button = AddWidget(scene, panel, buttonName, {0.5f, 0.5f}, {520, 140}, {0, -140});
  button.AddComponent<engine::Image>().SetColor({0.95f, 0.95f, 0.95f, 1});
  AddLabel(AddStretchedWidget(scene, button, "Label"), "Menu", 60).SetColor({0.1f, 0.1f, 0.15f, 1});
  return button.AddComponent<engine::Button>();
}

// The opening: a curtain lifts while the level's name fades, on unscaled time.
engine::Animator& AddOpening(engine::Scene& scene, GameObject& root, const std::string& levelName) {
  GameObject& opening = AddScreenCanvas(scene, root, "Opening", 20);
  GameObject& curtain = AddStretchedWidget(scene, opening, "Curtain");
  auto& shade = curtain.AddComponent<engine::Image>();
  shade.SetColor({0.05f, 0.06f, 0.1f, 1});
  shade.raycastTarget = false;
  AddLabel(AddWidget(scene, opening, "Title", {0.5f, 0.5f}, {1600, 240}), levelName, 140);
  engine::AnimationState state{.name = "Opening", .length = kOpeningSeconds};
  state.tracks.push_back({.target = "Curtain", .alpha = {{0, 1}, {0.6f, 1}, {kOpeningSeconds, 0}}});
  state.tracks.push_back({.target = "Title",
                          .position = {{0, {0, 0}}, {kOpeningSeconds, {0, 60}}},
                          .alpha = {{0, 0}, {0.3f, 1}, {1.0f, 1}, {kOpeningSeconds, 0}}});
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
// and the infinite launcher (its toggle once ready, its recharge dial until then).
LaunchPanel AddLaunchPanel(engine::Scene& scene, GameObject& root, GameObject& team,
                           engine::Color color, const Art& art) {
  GameObject& canvas = AddScreenCanvas(scene, root, "LaunchPanel", 5);
  GameObject& bar = AddWidget(scene, canvas, "SliderLanzamiento", {0.5f, 0}, {760, 56}, {0, 70});
  auto& back = bar.AddComponent<engine::Image>();
  back.SetSprite(art.panel);
  back.SetColor({0.12f, 0.13f, 0.18f, 0.85f});
  GameObject& fillArea = AddStretchedWidget(scene, bar, "Fill Area");
  GameObject& fill = AddStretchedWidget(scene, fillArea, "Fill");
  fill.AddComponent<engine::Image>().raycastTarget = false;
  GameObject& handle = AddWidget(scene, bar, "Handle", {0, 0.5f}, {40, 80});
  handle.AddComponent<engine::Image>().raycastTarget = false;
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetMaxValue(100);
  slider.SetMinValue(1);
  slider.SetWholeNumbers(true);
  slider.fillRect = *fill.GetComponent<engine::RectTransform>();
  slider.handleRect = *handle.GetComponent<engine::RectTransform>();
  engine::Text& count =
      AddLabel(AddWidget(scene, bar, "NLANZAMIENTO", {1, 0.5f}, {140, 80}, {90, 0}), "40", 56);
  auto& driver = bar.AddComponent<game::SliderLanzamiento>();
  driver.NLANZAMIENTO = count;
  driver.SliderValue = slider;
  driver.ZonaRellenar = fillArea;
  driver.Equipo = team;

  GameObject& checkInfinity =
      AddWidget(scene, canvas, "CheckInfinity", {0.5f, 0}, {110, 110}, {-470, 70});
  checkInfinity.AddComponent<engine::Image>().SetSprite(art.panel);
  GameObject& mark = AddStretchedWidget(scene, checkInfinity, "Checkmark");
  auto& markImage = mark.AddComponent<engine::Image>();
  markImage.SetSprite(art.infinite);
  markImage.SetColor(color);
  markImage.raycastTarget = false;
  auto& toggle = checkInfinity.AddComponent<engine::Toggle>();
  toggle.graphic = markImage;
  checkInfinity.SetActive(false);  // shown once the launcher is ready

  GameObject& checkTimer =
      AddWidget(scene, canvas, "CheckTimer", {0.5f, 0}, {110, 110}, {-470, 70});
  auto& dial = checkTimer.AddComponent<engine::Image>();
  dial.SetSprite(art.infinite);
  dial.SetColor({0.5f, 0.5f, 0.55f, 1});
  dial.raycastTarget = false;
  GameObject& countDown = AddStretchedWidget(scene, checkTimer, "CountDownText");
  auto& seconds = countDown.AddComponent<engine::RichText>();
  seconds.SetFontSize(48);
  seconds.raycastTarget = false;
  return {&bar, &checkInfinity, &checkTimer, &countDown, &toggle};
}

// The human team's hands: its controls, its infinite launcher and the sounds they play.
void ArmHumanTeam(GameObject& team, const LaunchPanel& panel, GameObject& director, GameObject& eye,
                  const LevelCamera& camera, const Art& art) {
  auto& clicks = team.AddComponent<engine::AudioSource>();
  clicks.SetPlayOnAwake(false);
  clicks.SetOutputGroup(engine::AudioGroup::Effects);
  auto& controls = team.AddComponent<game::Controls>();
  controls.sliderLanzamiento = *panel.slider;
  controls.CheckInfinite = *panel.toggle;
  controls.Gamemanager = director;
  controls.camaraTouchs = *eye.GetComponent<engine::Camera>();
  controls.zoomOutMin = camera.zoomOutMin;
  controls.zoomOutMax = camera.zoomOutMax;
  controls.Clicker = art.selectSound;
  controls.DesClicker = art.launchSound;
  auto& launcher = team.AddComponent<game::InfinityLauncherHability>();
  launcher.CheckInfinity = *panel.checkInfinity;
  launcher.CheckTimer = *panel.checkTimer;
  launcher.CountDownText = *panel.countDown;
}

}  // namespace

GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelData& level, const Art& art,
                               GameObject* menuRoot) {
  GameObject& root = scene.CreateObject(level.name);
  root.SetActive(false);  // a template: only its clones play

  auto& packet = BuildPacketTemplate(scene, &root, art);
  GameObject& map = scene.CreateObject("Map", &root);
  std::map<std::string, GameObject*> bases;
  for (const LevelBase& base : level.bases)
    bases[base.name] = &BuildBase(scene, &map, base, art, packet);

  GameObject& director = scene.CreateObject("GameManager", &root);
  auto& manager = director.AddComponent<game::GameManager>();
  auto& roster = director.AddComponent<game::EnemyManager>();
  auto& music = director.AddComponent<engine::AudioSource>();
  music.SetOutputGroup(engine::AudioGroup::Music);
  music.SetLoop(true);

  GameObject& eye = scene.CreateObject("Main Camera", &root);
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(level.camera.center);
  eye.AddComponent<engine::Camera>().SetOrthographicSize(level.camera.size);

  GameObject& hud = AddScreenCanvas(scene, root, "HUD", 0);
  GameObject& humanHud = AddWidget(scene, hud, "HUDJugador", {0, 1}, {240, 280}, {130, -150});
  GameObject& opponentsHud =
      AddWidget(scene, hud, "HUDOpponents", {1, 1}, {240, 280}, {-130, -150});
  int opponentIndex = 0;
  for (const LevelTeam& team : level.teams) {
    GameObject* column = &humanHud;
    if (!team.human) {
      GameObject& own = AddStretchedWidget(scene, opponentsHud, "HUD" + team.name);
      own.SetLocalPosition({-250.0f * opponentIndex++, 0});
      column = &own;
    }
    GameObject& object = BuildTeam(
        scene, &root, {.name = team.name, .color = team.color, .sprite = {}}, art, column);
    // Avatars stand in the top corners of the opening view: the player's left, the others right.
    float halfWidth = level.camera.size * 16.0f / 9.0f, top = level.camera.size - 0.7f;
    float x = team.human ? -halfWidth + 0.7f : halfWidth - 0.7f - 1.2f * float(opponentIndex - 1);
    GameObject& avatar = engine::Require(object.FindChild(team.name + ".Avatar"), "team avatar");
    avatar.SetLocalPosition(level.camera.center + engine::Vec2{x, top});
    avatar.SetLocalScale({0.8f, 0.8f});
    GameObject& first = *bases.at(team.firstBase);
    if (team.human) {
      manager.Jugador1 = object;
      manager.Base1 = first;
      LaunchPanel panel = AddLaunchPanel(scene, root, object, team.color, art);
      ArmHumanTeam(object, panel, director, eye, level.camera, art);
    } else {
      auto& clicks = object.AddComponent<engine::AudioSource>();
      clicks.SetPlayOnAwake(false);
      clicks.SetOutputGroup(engine::AudioGroup::Effects);
      auto& player = object.AddComponent<game::IAADICIONAL>();
      player.BaseInicial = first;
      player.Phisics = *column;  // its HUD goes when it is beaten
      player.Clicker = art.selectSound;
      player.DesClicker = art.launchSound;
      player.TimeThink = team.TimeThink;
      player.GM = director;
      roster.PlayerList.emplace_back(player);
    }
  }

  manager.btnMainMenuVictory =
      AddEndPanel(scene, root, "CVictoria", "Victoria", "btnMainMenuVictory", {1, 0.85f, 0.3f, 1});
  manager.btnMainMenuDefeat =
      AddEndPanel(scene, root, "CDerrota", "Derrota", "btnMainMenuDefeat", {0.9f, 0.4f, 0.35f, 1});
  manager.CVictoria = *root.FindChild("CVictoria");
  manager.CDerrota = *root.FindChild("CDerrota");
  manager.CanvasPausedMenu = scene.CreateObject("PauseMenu", &root);
  manager.InitialAnimation = AddOpening(scene, root, level.name);
  manager.Scene_LevelTemplate = root;
  manager.Scene_MainMenu = menuRoot;
  return root;
}

}  // namespace content
