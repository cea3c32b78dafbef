#include "content/TutorialBuilder.h"

#include <map>
#include <optional>

#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/Backdrop.h"
#include "content/BasePrefab.h"
#include "content/LaunchSlider.h"
#include "content/LevelBuilder.h"
#include "content/MusicBuilder.h"
#include "content/PacketPrefab.h"
#include "content/Widgets.h"
#include "control/Controls.h"
#include "control/InfinityLauncherHability.h"
#include "localisation/ExtraText.h"
#include "localisation/TextId.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StickToWidget.h"
#include "platform/ui/Text.h"
#include "tutorial/ControlsTutorial1.h"
#include "tutorial/FixedAbilities.h"
#include "tutorial/GameManagerTutorial1.h"
#include "tutorial/GameManagerTutorial2.h"
#include "tutorial/LeaveToMenu.h"
#include "tutorial/PlayerStatsTutorial1.h"
#include "tutorial/ResetTutorial1.h"
#include "tutorial/ThirdTutorialGuide.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using game::TextId;

namespace {

constexpr Color kHumanColor{0.549f, 0.62f, 1, 1};           // as the campaign's "#8C9EFF"
constexpr Color kComputerColor{0.929f, 0.498f, 0.345f, 1};  // as the campaign's "#ED7F58"
// Opaque: the hint and end-panel cards stand over the map's labels, which would show through.
constexpr Color kCardColor{0.24f, 0.26f, 0.36f, 1};
constexpr Color kGold{1, 0.85f, 0.3f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.18f, 1};  // marks on the light face of a button
constexpr float kTutorialOpeningSeconds = 1.5f;
constexpr float kAbilitiesOpeningSeconds = 1.0f;
// Ability names stay on one line, shrinking to fit no further than this part of their size.
constexpr float kNameFloor = 0.6f;
// The abilities' row keeps this far from the screen's sides; its names this far apart.
constexpr float kAbilityRowMargin = 100;
constexpr float kAbilityNameGap = 10;

// What every part of the tutorials is built with.
struct Kit {
  // The kit only borrows these, and BuildTutorials keeps it on its stack, so a component must not
  // hold on to the kit itself.
  engine::Scene& scene;
  const Art& art;
  engine::AudioSource* clicks;

  engine::Button& AddButton(GameObject& parent, const std::string& name, TextId text, Vec2 size,
                            Vec2 offset) const {
    // The qualification is needed: inside Kit the plain name finds this member and hides the free
    // function.
    return content::AddButton(scene, parent, name, text, size, offset, art, clicks);
  }
  GameObject& AddCard(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset) const {
    GameObject& card = AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
    AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
    return card;
  }
  // A label bound to an interface text, in a rectangle it may fill.
  engine::Text& AddText(GameObject& parent, const std::string& name, TextId text, float fontSize,
                        Vec2 size, Vec2 offset, Color color = Color::White()) const {
    // The label starts empty because BindText supplies its words. The Text is returned so that
    // callers can go on to set wrapping, style or the smallest font scale.
    GameObject& object = AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
    return BindText(AddBoldLabel(object, std::string(), fontSize, color), text);
  }
};

// A dimmed screen catching every touch, a card, the title and one button.
engine::Button& AddEndPanel(const Kit& kit, GameObject& root, const char* name, TextId title,
                            Color tint, const char* buttonName, TextId buttonText) {
  GameObject& panel = AddScreenCanvas(kit.scene, root, name, 10);
  panel.SetActive(false);
  AddScreenCover(kit.scene, panel, "Shade").AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  GameObject& card = kit.AddCard(panel, "Card", {1000, 560}, {0, 0});
  GameObject& ribbon = AddWidget(kit.scene, card, "Ribbon", {0.5f, 1}, {760, 10}, {0, -36});
  AddPicture(ribbon, kit.art.pill, tint, engine::Image::Type::Sliced);
  kit.AddText(panel, "Title", title, 130, {1200, 200}, {0, 100}, tint);
  return kit.AddButton(panel, buttonName, buttonText, {620, 140}, {0, -150});
}

// A curtain that lifts, on unscaled time, while the title (if any) rises and fades: the
// opening of a screen.
engine::Animator& AddOpening(const Kit& kit, GameObject& root, float seconds,
                             std::optional<TextId> title = std::nullopt) {
  GameObject& opening = AddScreenCanvas(kit.scene, root, "Opening", 20);
  GameObject& curtain = AddScreenCover(kit.scene, opening, "Curtain");
  auto& shade = curtain.AddComponent<engine::Image>();
  shade.SetColor({0.05f, 0.06f, 0.1f, 1});
  shade.raycastTarget = false;
  engine::AnimationState state{.name = "Opening", .length = seconds};
  state.tracks.push_back(
      {.target = "Curtain", .alpha = {{0, 1}, {seconds * 0.4f, 1}, {seconds, 0}}});
  if (title) {
    kit.AddText(opening, "Title", *title, 120, {1600, 240}, {0, -60});
    state.tracks.push_back(
        {.target = "Title",
         .position = {{0, {0, 0}}, {seconds, {0, 60}}},
         .alpha = {{0, 0}, {seconds * 0.2f, 1}, {seconds * 0.66f, 1}, {seconds, 0}}});
  }
  return opening.AddComponent<engine::Animator>(engine::AnimatorData{
      .states = {state}, .defaultStates = {"Opening"}, .timeMode = engine::TimeMode::kUnscaled});
}

// ---- the guided first battle ----------------------------------------------------------

// Three bases: the player's reaches the neutral one, which reaches the enemy's, so that
// the battle takes the steps in their order. The enemy never acts and soon stops growing.
LevelData FirstTutorialLevel() {
  // The level lists no teams: BuildFirstTutorial makes both by hand with AddTutorialTeam. The data
  // serves the backdrop, the bases, the camera and the music.
  LevelData level;
  level.name = kFirstTutorialName;
  // Both zoom limits equal the opening size, which leaves no range to zoom in.
  level.camera = {.center = {0, 0}, .size = 6, .zoomOutMin = 6, .zoomOutMax = 6};
  // The neutral base lies about 5.1 units from each of the others, which are 9 apart. That gap
  // makes it the stepping stone, so moving a base can upset the order of the steps. Fields not
  // named keep LevelBase's defaults.
  level.bases = {
      {.name = "BaseAliada", .position = {-4.5f, -1}, .radius = 0.9f},
      {.name = "BaseNeutral", .position = {0, 1.5f}, .Ntropas = 40},
      {.name = "BaseEnemiga",
       .position = {4.5f, -1},
       .radius = 0.9f,
       .Ntropas = 60,
       .MaxTropas = 120,
       .secondsToCount = 0.5f},
  };
  return level;
}

// A team of the first battle: its statistics, and its avatar (the team's sprite under the
// emblem) stuck to `slot`, a widget of the HUD.
GameObject& AddTutorialTeam(const Kit& kit, GameObject& root, const std::string& name, Color color,
                            size_t shape, GameObject& slot, GameObject& eye) {
  // One shape index picks both the team's sprite and its emblem, so the two agree. It must be
  // valid in teamShapes and in teamEmblems.
  GameObject& team = kit.scene.CreateObject(name, &root);
  auto& stats = team.AddComponent<game::PlayerStatsTutorial1>();
  stats.spriteEquipo = kit.art.teamShapes[shape];
  stats.colorEquipo = color;
  // BuildFirstTutorial looks this object up as "Jugador1.Avatar" and "IA1.Avatar", so the suffix
  // has to stay the same in both places.
  GameObject& avatar = kit.scene.CreateObject(name + ".Avatar", &team);
  avatar.AddComponent<engine::SpriteRenderer>().SetSprite(kit.art.avatar);
  auto& stick = avatar.AddComponent<engine::StickToWidget>();
  // The slot must already have its RectTransform and the eye its Camera, which is why the HUD rows
  // and the camera are built before the teams.
  stick.widget = slot.GetComponent<engine::RectTransform>();
  stick.camera = eye.GetComponent<engine::Camera>();
  // As a child of the avatar the emblem follows it to the slot. The scale of 1.1 and the sorting
  // order of 1 let it cover the avatar beneath.
  GameObject& emblem = kit.scene.CreateObject(name + ".Emblem", &avatar);
  emblem.SetLocalScale({1.1f, 1.1f});
  auto& look = emblem.AddComponent<engine::SpriteRenderer>();
  look.SetSprite(kit.art.teamEmblems[shape]);
  look.SetColor(color);
  look.SetSortingOrder(1);
  return team;
}

// Hands the caller the widgets it must wire up elsewhere. The pointers are borrowed from the
// scene's objects and the row owns none of them.
struct HudRow {
  GameObject* slot;        // where the avatar stands
  GameObject* generation;  // the generation label
  GameObject* total;       // the troop total label
};

// A team's row of the first battle's HUD: the emblem, its generation and its troops.
HudRow AddHudRow(const Kit& kit, GameObject& hud, const std::string& name, Vec2 anchor,
                 float towardsCentre, Color color, const std::string& generationName,
                 const std::string& totalName) {
  constexpr float kHeight = 60, kSlot = 70, kCell = 150, kIcon = 34;
  const float width = kSlot + 2 * kCell;
  // The width is 70 + 2 * 150 = 370, so the centre lies 16 + 185 = 201 units in from the anchored
  // side, which leaves a margin of 16. The sign of towardsCentre must lead away from that side: 1
  // for a left anchor, -1 for a right one.
  GameObject& row = AddWidget(kit.scene, hud, name, anchor, {width, kHeight},
                              {towardsCentre * (16 + width / 2), -16 - kHeight / 2});
  // The plate is 308 wide and centred at 220, so it runs from 66 to 374: 4 units beyond the cells
  // at each end, and clear of most of the emblem's slot.
  GameObject& plate = AddWidget(kit.scene, row, "Plate", {0, 0.5f},
                                {width - kSlot + 8, kHeight - 8}, {kSlot + (width - kSlot) / 2, 0});
  AddPicture(plate, kit.art.pill, {0.04f, 0.05f, 0.09f, 0.62f}, engine::Image::Type::Sliced);
  GameObject& slot = AddWidget(kit.scene, row, name + ".EmblemSlot", {0, 0.5f},
                               {kHeight - 6, kHeight - 6}, {kSlot / 2, 0});
  // Places a label after the room kept for its icon. For index 0 the label runs from 110 to 220,
  // and the icon, centred 23 units before it, fills 70 to 104; index 1 is the same 150 further on.
  // The icon is a child of the label, so the two move and hide together.
  auto cell = [&](int index, const std::string& label, const engine::SpritePtr& icon) {
    float left = kSlot + kCell * float(index) + kIcon + 6;
    float cellWidth = kCell - kIcon - 6;
    GameObject& object = AddWidget(kit.scene, row, label, {0, 0.5f}, {cellWidth, kHeight},
                                   {left + cellWidth / 2, 0});
    engine::Text& text = AddBoldLabel(object, "0", 34, {0.95f, 0.96f, 1, 1});
    text.alignment = engine::TextAlignment::MiddleLeft;
    GameObject& mark =
        AddWidget(kit.scene, object, "Icon", {0, 0.5f}, {kIcon, kIcon}, {-(kIcon / 2 + 6), 0});
    AddPicture(mark, icon, color);
    return &object;
  };
  // The icons are ordered attack, defence, speed, generation, so 3 is generation.
  GameObject* generation = cell(0, generationName, kit.art.abilityIcons[3]);
  GameObject* total = cell(1, totalName, kit.art.troopsIcon);
  return {&slot, generation, total};
}

// One hint of the chain: a card under the HUD with its text, and with `more` a smaller line
// of our own below it; hidden until its step.
GameObject& AddHint(const Kit& kit, GameObject& canvas, const char* name, TextId text,
                    std::optional<game::ExtraText> more = std::nullopt) {
  constexpr float kTop = -100, kHeight = 150, kMoreHeight = 60;
  const float height = kHeight + (more ? kMoreHeight : 0);
  GameObject& hint =
      AddWidget(kit.scene, canvas, name, {0.5f, 1}, {1240, height}, {0, kTop - height / 2});
  AddPicture(hint, kit.art.card, kCardColor, engine::Image::Type::Sliced);
  GameObject& label = AddWidget(kit.scene, hint, "Text", {0.5f, 0.5f}, {1180, 120},
                                {0, more ? kMoreHeight / 2 : 0});
  BindText(AddBoldLabel(label, std::string(), 48, Color::White()), text).wrap = true;
  if (more) {
    GameObject& line = AddWidget(kit.scene, hint, "More", {0.5f, 0.5f}, {1180, kMoreHeight},
                                 {0, -(height - kMoreHeight) / 2 + 6});
    AddBoldLabel(line, std::string(), 36, {0.85f, 0.88f, 1, 1}).wrap = true;
    line.AddComponent<game::ExtraLabel>(*more);
  }
  hint.SetActive(false);
  return hint;
}

// The arrow over the launch slider, bobbing on unscaled time.
GameObject& AddSliderArrow(const Kit& kit, GameObject& canvas) {
  GameObject& arrow =
      AddWidget(kit.scene, canvas, "Step_SliderSelectorArrow", {0.5f, 0}, {110, 110}, {0, 200});
  AddPicture(arrow, kit.art.arrow, kGold);
  engine::AnimationState bob{.name = "Bob", .length = 0.8f, .loop = true};
  // The first and last keys are equal, so the loop restarts without a jump. The track names no
  // target, unlike the opening's, because it moves the object that carries the Animator.
  bob.tracks.push_back({.position = {{0, {0, 0}}, {0.4f, {0, -24}}, {0.8f, {0, 0}}}});
  arrow.AddComponent<engine::Animator>(engine::AnimatorData{
      .states = {bob}, .defaultStates = {"Bob"}, .timeMode = engine::TimeMode::kUnscaled});
  arrow.SetActive(false);
  return arrow;
}

GameObject& BuildFirstTutorial(const Kit& kit) {
  engine::Scene& scene = kit.scene;
  const LevelData level = FirstTutorialLevel();
  GameObject& root = scene.CreateObject(level.name);
  root.SetActive(false);  // a template: only its clones play
  AddBackdrop(scene, root, level, kit.art);
  auto& packet = BuildTutorialPacketTemplate(scene, &root, kit.art);
  GameObject& map = scene.CreateObject("Map", &root);
  for (const LevelBase& base : level.bases) BuildTutorialBase(scene, &map, base, kit.art, packet);

  GameObject& eye = scene.CreateObject("Main Camera", &root);
  eye.SetTag("MainCamera");
  eye.SetLocalPosition(level.camera.center);
  eye.AddComponent<engine::Camera>().SetOrthographicSize(level.camera.size);

  GameObject& hud = AddScreenCanvas(scene, root, "HUD", 0);
  HudRow human = AddHudRow(kit, hud, "HUDJugador", {0, 1}, 1, kHumanColor, "HUDGENERACION",
                           "HUDCantidadTotalAliado");
  HudRow computer = AddHudRow(kit, hud, "HUDEnemigo", {1, 1}, -1, kComputerColor, "HUDGENERACIONEN",
                              "HUDCantidadTotalEnemigo");
  engine::Button& pauseButton = AddPauseButton(scene, hud, kit.art, kit.clicks);
  // Built in the order a frame runs them: the bases above, the launch panel and the teams,
  // then the director, which judges the frame.
  GameObject& launchPanel = AddScreenCanvas(scene, root, "LaunchPanel", 5);
  GameObject& player = AddTutorialTeam(kit, root, "Jugador1", kHumanColor, 0, *human.slot, eye);
  GameObject& opponent = AddTutorialTeam(kit, root, "IA1", kComputerColor, 1, *computer.slot, eye);
  GameObject& slider = AddLaunchSlider(scene, launchPanel, player, kHumanColor, kit.art);
  auto& clicks = player.AddComponent<engine::AudioSource>();
  clicks.SetPlayOnAwake(false);
  clicks.SetOutputGroup(engine::AudioGroup::Effects);
  auto& controls = player.AddComponent<game::ControlsTutorial1>();
  controls.sliderLanzamiento = slider;
  controls.camaraTouchs = *eye.GetComponent<engine::Camera>();
  controls.Clicker = kit.art.selectSound;
  controls.DesClicker = kit.art.launchSound;
  controls.RefuseClicker = kit.art.lockedSound;

  GameObject& music = scene.CreateObject("Music", &root);
  auto& song = music.AddComponent<engine::AudioSource>();
  song.SetOutputGroup(engine::AudioGroup::Music);
  song.SetLoop(true);
  // The songs sit under the music object, which the director switches off at the end.
  AddLevelMusic(scene, root, music, level, kit.art);

  GameObject& directorObject = scene.CreateObject("GameManager", &root);
  auto& director = directorObject.AddComponent<game::GameManagerTutorial1>();
  controls.Gamemanager = directorObject;
  director.Jugador1 = player;
  director.Jugador2 = opponent;
  director.backgroundMusic = music;
  director.AvatarJugador1 = *player.FindChild("Jugador1.Avatar");
  director.AvatarJugador2 = *opponent.FindChild("IA1.Avatar");
  director.HUDCantidadTotalAliado = *human.total;
  director.HUDCantidadTotalEnemigo = *computer.total;
  // After the director, as in a level: the opening's hold on game time is set before a key
  // is read.
  const PauseMenu pause = AddPauseMenu(scene, root, pauseButton, &controls, kit.art, kit.clicks);
  auto& restart = pause.menu->AddComponent<game::ResetTutorial1>();
  pause.restart->onClick.AddListener(restart, &game::ResetTutorial1::BeguinAgain);
  director.CanvasPausedMenu = *pause.menu;

  GameObject& hints = AddScreenCanvas(scene, root, "Hints", 8);
  director.Step_TouchBase = AddHint(kit, hints, "Step_TouchBase", TextId::kSelectYourBase);
  director.Step_SliderSelector = AddHint(kit, hints, "Step_SliderSelector", TextId::kSelectTroops);
  director.Step_SliderSelectorArrow = AddSliderArrow(kit, hints);
  // Where a base stands selected and a tap it cannot reach answers with its ring.
  director.Step_Conquista = AddHint(kit, hints, "Step_Conquista", TextId::kSelectBaseToConquer,
                                    game::ExtraText::kCancelSelection);
  director.Step_Victoria = AddHint(kit, hints, "Step_Victoria", TextId::kConquerTheEnemy);

  director.btnMainMenuVictory = AddEndPanel(kit, root, "CVictoria", TextId::kVictory, kGold,
                                            "btnMainMenuVictory", TextId::kContinue);
  engine::Button& defeatButton =
      AddEndPanel(kit, root, "CDerrota", TextId::kDefeat, {0.95f, 0.42f, 0.36f, 1},
                  "btnMainMenuDefeat", TextId::kBackToMainMenu);
  director.btnMainMenuDefeat = defeatButton;
  auto& leave = defeatButton.gameObject().AddComponent<game::LeaveToMenu>();
  leave.button = defeatButton;
  leave.Scene_LevelTemplate = root;
  director.CVictoria = *root.FindChild("CVictoria");
  director.CDerrota = *root.FindChild("CDerrota");
  director.InitialAnimation = AddOpening(kit, root, kTutorialOpeningSeconds, TextId::kTutorial);
  director.Scene_LevelTemplate = root;
  return root;
}

// ---- the abilities screen -------------------------------------------------------------

struct Ability {
  // One row of the table behind the abilities screen: it names the button and the panel to create
  // and supplies the texts and icon that both show.
  const char* button;
  const char* panel;
  TextId name;
  TextId description;
  // A reference, not a copy: the sprite must outlive the table. The rows refer to members of the
  // kit's art, which do.
  const engine::SpritePtr& icon;
};

// A panel of one ability: its icon, its name and what it does; hidden until chosen.
GameObject& AddAbilityPanel(const Kit& kit, GameObject& canvas, const Ability& ability) {
  // The same size and place as the "_Iddle" card, so that a chosen ability's panel takes over
  // exactly where the instruction stood.
  GameObject& panel = kit.AddCard(canvas, ability.panel, {1560, 440}, {0, -150});
  // The icon spans 70 to 270 units from the panel's left edge. The texts, 1200 wide and shifted by
  // 120, span 300 to 1500, which leaves 30 units between them and 60 at the right.
  GameObject& icon = AddWidget(kit.scene, panel, "Icon", {0, 0.5f}, {200, 200}, {170, 0});
  AddPicture(icon, ability.icon, kGold);
  kit.AddText(panel, "Name", ability.name, 64, {1200, 100}, {120, 140}, kGold)
      .SetMinFontScale(kNameFloor);
  engine::Text& description =
      kit.AddText(panel, "Description", ability.description, 44, {1200, 280}, {120, -50});
  // Labels from the kit come out bold, so the longer description is set back to normal weight.
  description.fontStyle = engine::FontStyle::Normal;
  description.wrap = true;
  panel.SetActive(false);
  return panel;
}

GameObject& BuildAbilitiesScreen(const Kit& kit) {
  engine::Scene& scene = kit.scene;
  const auto& icons = kit.art.abilityIcons;  // attack, defence, speed, generation
  const Ability abilities[] = {
      {"btnGeneration", "_Generation", TextId::kGenerationName, TextId::kGenerationDescription,
       icons[3]},
      {"btnAttack", "_Attack", TextId::kAttackName, TextId::kAttackDescription, icons[0]},
      {"btnInfinite", "_Infinite", TextId::kInfiniteName, TextId::kInfiniteDescription,
       kit.art.infinite},
      {"btnDefense", "_Defense", TextId::kDefenceName, TextId::kDefenceDescription, icons[1]},
      {"btnVelocity", "_Velocity", TextId::kSpeedName, TextId::kSpeedDescription, icons[2]},
  };
  GameObject& root = scene.CreateObject(kAbilitiesScreenName);
  root.SetActive(false);
  root.AddComponent<engine::Canvas>();
  auto& night = AddScreenCover(scene, root, "Backdrop").AddComponent<engine::Image>();
  night.SetColor({0.05f, 0.06f, 0.1f, 1});
  night.raycastTarget = false;
  GameObject& light = AddWidget(scene, root, "Light", {0.5f, 0.5f}, {2600, 2600}, {0, 160});
  AddPicture(light, kit.art.glow, {0.3f, 0.42f, 0.75f, 0.22f});
  kit.AddText(root, "Title", TextId::kAbilitiesTitle, 84, {1600, 130}, {0, 440}, kGold);

  GameObject& directorObject = scene.CreateObject("Director", &root);
  auto& director = directorObject.AddComponent<game::GameManagerTutorial2>();
  engine::Ref<engine::Button>* buttons[] = {&director.btnGeneration, &director.btnAttack,
                                            &director.btnInfinite, &director.btnDefense,
                                            &director.btnVelocity};
  engine::Ref<GameObject>* panels[] = {&director._Generation, &director._Attack,
                                       &director._Infinite, &director._Defense,
                                       &director._Velocity};
  // The row spans the screen, one slot per ability, so that a wider screen gives the names
  // more room: a phone's floor for the eye leaves a long German word no less.
  GameObject& row = AddWidget(scene, root, "Abilities", {0.5f, 0.5f}, {0, 300}, {0, 220});
  auto& across = *row.GetComponent<engine::RectTransform>();
  across.SetAnchors({0, 0.5f}, {1, 0.5f});
  across.sizeDelta = {-2 * kAbilityRowMargin, 300};
  const int count = game::GameManagerTutorial2::kAbilities;
  for (int i = 0; i < count; ++i) {
    const Ability& ability = abilities[i];
    const float left = float(i) / float(count), right = float(i + 1) / float(count);
    const float middle = (left + right) / 2;
    engine::Button& button = content::AddButton(scene, row, ability.button, std::string(),
                                                {190, 190}, {0, 30}, kit.art, kit.clicks);
    button.gameObject().GetComponent<engine::RectTransform>()->SetAnchors({middle, 0.5f},
                                                                          {middle, 0.5f});
    GameObject& icon = AddWidget(scene, button.gameObject(), "Icon", {0.5f, 0.5f}, {120, 120});
    AddPicture(icon, ability.icon, kInk);
    engine::Text& name = kit.AddText(row, std::string(ability.button) + "Name", ability.name, 32,
                                     {0, 70}, {0, -105});
    name.SetMinFontScale(kNameFloor);
    auto& slot = *name.gameObject().GetComponent<engine::RectTransform>();
    slot.SetAnchors({left, 0.5f}, {right, 0.5f});
    slot.sizeDelta = {-kAbilityNameGap, 70};
    *buttons[i] = button;
  }
  director._Iddle = kit.AddCard(root, "_Iddle", {1560, 440}, {0, -150});
  kit.AddText(*director._Iddle, "Text", TextId::kAbilitiesInstruction, 52, {1400, 300}, {0, 0})
      .wrap = true;
  director._Iddle->SetActive(false);  // shown once the opening is over
  for (int i = 0; i < game::GameManagerTutorial2::kAbilities; ++i)
    *panels[i] = AddAbilityPanel(kit, root, abilities[i]);

  engine::Button& exit = kit.AddButton(root, "_btnExit", TextId::kContinue, {560, 130}, {0, -450});
  director._btnExit = exit.gameObject();
  director._btnExit->SetActive(false);
  // No Restart: the screen holds nothing to lose, and starting it over would only close
  // the panels and forget the abilities visited. Nothing rests while paused: the menu's
  // shade takes every touch.
  AddPauseMenu(scene, root, AddPauseButton(scene, root, kit.art, kit.clicks), nullptr, kit.art,
               kit.clicks, /*withRestart=*/false);
  director.CanvasAnimation = AddOpening(kit, root, kAbilitiesOpeningSeconds);
  director.Scene_LevelTemplate = root;
  return root;
}

}  // namespace

// ---- the third tutorial ---------------------------------------------------------------

// Tried with the autopilot slowed to a first-time player's pace, one move every 10 to 20
// seconds: it wins in one and a half to four minutes, the opponent moving every 16.
LevelData ThirdTutorialLevel() {
  // Each team's firstBase must be the name of a base listed below, and ThirdTutorialAbilities uses
  // the same names. A base renamed here has to be renamed in both places.
  LevelData level;
  level.name = kThirdTutorialName;
  // Unlike the first battle, this one has a zoom range, from 3 to 7.5, with the opening size of
  // 6.5 inside it.
  level.camera = {.center = {0, 0}, .size = 6.5f, .zoomOutMin = 3, .zoomOutMax = 7.5f};
  level.teams = {
      {.name = "Jugador1", .human = true, .color = kHumanColor, .firstBase = "Campamento"},
      {.name = "IA1", .color = kComputerColor, .firstBase = "Fortaleza", .TimeThink = 8},
  };
  level.bases = {
      {.name = "Campamento", .position = {-8, 0}},
      {.name = "Molino", .position = {-4.5f, 2.5f}, .Ntropas = 40},
      {.name = "Atalaya", .position = {-4.5f, -2.5f}, .Ntropas = 40},
      {.name = "Faro", .position = {-1, 3.2f}, .Ntropas = 60},
      {.name = "Ermita", .position = {-0.5f, 0}, .radius = 1.0f, .Ntropas = 80},
      {.name = "Vado", .position = {-1, -3.2f}, .Ntropas = 60},
      {.name = "Torre", .position = {3, 2.5f}, .Ntropas = 100},
      {.name = "Cantera", .position = {3, -2.5f}, .Ntropas = 100},
      {.name = "Aldea", .position = {4.5f, 0.2f}, .Ntropas = 120},
      {.name = "Puerto", .position = {6.5f, -3.6f}, .Ntropas = 90},
      {.name = "Fortaleza", .position = {8, 0}, .Ntropas = 300},
  };
  return level;
}

// Attack lies near the player, whose packets hurt an enemy base only with more attack than
// the enemy's defence; three attack bases against two of defence, so that the enemy can
// never hold more defence than the player can gain attack.
std::vector<PlannedAbility> ThirdTutorialAbilities() {
  // Every base of the level appears once. Molino and Atalaya, the two nearest to Campamento at
  // about 4.3 units, both give attack, so the player can gain it with the first conquests. Besides
  // the attack and defence bases there are three of generation and three of speed.
  return {{"Campamento", "GENERACION"}, {"Molino", "ATAQUE"},      {"Atalaya", "ATAQUE"},
          {"Faro", "GENERACION"},       {"Ermita", "DEFENSA"},     {"Vado", "ATAQUE"},
          {"Torre", "DEFENSA"},         {"Cantera", "VELOCIDAD"},  {"Aldea", "GENERACION"},
          {"Puerto", "VELOCIDAD"},      {"Fortaleza", "VELOCIDAD"}};
}

namespace {

// The guided lines' banner, at the top between and below the teams' rows, where the
// tutorial's map leaves room; it takes no touch.
void AddGuide(const Kit& kit, GameObject& root, game::ThirdTutorialGuide& guide) {
  GameObject& canvas = AddScreenCanvas(kit.scene, root, "Guide", 6);
  constexpr Vec2 kBanner{1000, 100};
  constexpr float kBelowRows = 16 + 60 + 12;
  const std::pair<game::ThirdTutorialGuide::Line, game::ExtraText> lines[] = {
      {game::ThirdTutorialGuide::kSpeed, game::ExtraText::kGuideSpeed},
      {game::ThirdTutorialGuide::kCancel, game::ExtraText::kGuideCancel},
      {game::ThirdTutorialGuide::kLauncher, game::ExtraText::kGuideLauncher},
      {game::ThirdTutorialGuide::kBlocked, game::ExtraText::kGuideBlocked}};
  const char* names[] = {"GuideSpeed", "GuideCancel", "GuideLauncher", "GuideBlocked"};
  for (const auto& [line, text] : lines) {
    GameObject& banner = AddWidget(kit.scene, canvas, names[line], {0.5f, 1}, kBanner,
                                   {0, -kBelowRows - kBanner.y / 2});
    AddPicture(banner, kit.art.pill, {0.04f, 0.05f, 0.09f, 0.8f}, engine::Image::Type::Sliced)
        .raycastTarget = false;
    GameObject& label =
        AddWidget(kit.scene, banner, "Text", {0.5f, 0.5f}, {kBanner.x - 60, kBanner.y - 16});
    AddBoldLabel(label, "", 36, engine::Color::White()).wrap = true;
    label.AddComponent<game::ExtraLabel>(text);
    banner.SetActive(false);
    guide.lines[size_t(line)] = banner;
  }
}

GameObject& BuildThirdTutorial(const Kit& kit, GameObject* menuRoot) {
  GameObject& root =
      BuildLevelTemplate(kit.scene, ThirdTutorialLevel(), kit.art, menuRoot, kit.clicks);
  GameObject& director = engine::Require(root.FindChild("GameManager"), "the tutorial's director");
  // Added after the GameManager, so that it wakes after the random draw and replaces it.
  auto& planned = director.AddComponent<game::FixedAbilities>();
  std::map<std::string, GameObject*> bases;
  GameObject& map = engine::Require(root.FindChild("Map"), "the tutorial's map");
  for (size_t i = 0; i < map.childCount(); ++i) bases[map.child(i).name()] = &map.child(i);
  for (const PlannedAbility& ability : ThirdTutorialAbilities())
    planned.entries.push_back({*bases.at(ability.base), ability.tipo});
  auto& guide = director.AddComponent<game::ThirdTutorialGuide>();
  guide.director = *director.GetComponent<game::GameManager>();
  GameObject& player = engine::Require(root.FindChild("Jugador1"), "the tutorial's player");
  guide.controls = *player.GetComponent<game::Controls>();
  guide.launcher = *player.GetComponent<game::InfinityLauncherHability>();
  guide.map = map;
  AddGuide(kit, root, guide);
  return root;
}

}  // namespace

// Builds all three tutorials and returns pointers to their roots, objects that live in the scene.
// The menu root is needed by the third alone.
Tutorials BuildTutorials(engine::Scene& scene, const Art& art, GameObject* menuRoot,
                         engine::AudioSource* clicks) {
  const Kit kit{scene, art, clicks};
  Tutorials tutorials;
  tutorials.first = &BuildFirstTutorial(kit);
  tutorials.abilities = &BuildAbilitiesScreen(kit);
  tutorials.third = &BuildThirdTutorial(kit, menuRoot);
  // The links are set last because each one points forward to a tutorial built after its director.
  // Passing true makes the search include inactive objects; the roots are inactive, so without it
  // the directors would not be found.
  tutorials.first->GetComponentInChildren<game::GameManagerTutorial1>(true)->Scene_Tutorial2 =
      tutorials.abilities;
  tutorials.abilities->GetComponentInChildren<game::GameManagerTutorial2>(true)->Scene_Tutorial3 =
      tutorials.third;
  return tutorials;
}

}  // namespace content
