/*
 * Gathers one frame's state into a single JSON object. StateLine finds the level through the
 * match's director and the human side's controls through HumanControls, then hands them to small
 * helpers that each build one part. Bases, packets and texts are looked up across the whole scene,
 * while teams and opponents come from the level's own tree. Whatever is absent becomes null or an
 * empty array or object instead of a missing key, so readers find the same top-level keys in a
 * battle, a menu or a tutorial.
 */
#include "app/StateLine.h"

#include <cmath>

#include "app/AdsState.h"
#include "app/CampaignState.h"
#include "app/CustomLevelsState.h"
#include "app/EditorState.h"
#include "app/MusicState.h"
#include "app/TutorialScreens.h"
#include "battle/Base.h"
#include "battle/GameManager.h"
#include "battle/PlayerStats.h"
#include "battle/StalemateWatch.h"
#include "battle/Tropas.h"
#include "campaign/TheManager.h"
#include "control/Controls.h"
#include "control/InfinityLauncherHability.h"
#include "localisation/ExtraText.h"
#include "localisation/ObtenerTexto.h"
#include "localisation/ObtenerTextoMainMenu.h"
#include "localisation/Traducciones.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeepLegible.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tutorial/TropasTutorial1.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// Four decimals: enough to follow a packet, and stable to read.
double Rounded(float value) {
  // Widening to double before scaling gives the double nearest to the short decimal: 0.1f widens
  // to 0.10000000149, is scaled and rounded to 1000, and prints as 0.1. Rounding in float would
  // bring the long tail back.
  return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

// Null stands for a reference that leads nowhere, such as a base without an owner.
ordered_json NameOrNull(const engine::GameObject* object) {
  return object != nullptr ? ordered_json(object->name()) : ordered_json(nullptr);
}

// Null when no match is given. A panel counts as shown by its own active flag alone, whatever its
// parents' state, and an unset panel counts as not shown.
ordered_json Match(const game::GameManager* director) {
  if (director == nullptr) return nullptr;
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
  };
  // The watch is looked up on the director's own object; a match without one reports stalemate as
  // false, not null.
  const auto* watch = director->gameObject().GetComponent<game::StalemateWatch>();
  return {{"EstadoPartida", director->EstadoPartida},
          {"OthersDefeated", director->OthersDefeated()},
          {"victory", shown(director->CVictoria)},
          {"defeat", shown(director->CDerrota)},
          {"stalemate", watch != nullptr && watch->stalemate()}};
}

// Gives the label's text as it stands, without asking whether the label is active. Null means that
// the base has no label or that the label has no RichText.
ordered_json DamageShown(const game::Base& base) {
  const engine::GameObject* label = base.damageLabel();
  const auto* text = label != nullptr ? label->GetComponent<engine::RichText>() : nullptr;
  return text != nullptr ? ordered_json(text->text()) : ordered_json(nullptr);
}

// How tall a base's troop number and ability mark show on the screen, in CSS pixels.
ordered_json ShownCssPixels(const engine::GameObject* mark, float height,
                            const engine::Camera* camera) {
  // The size depends on the camera, so without the human side's controls or their camera the sizes
  // are null rather than zero.
  if (mark == nullptr || camera == nullptr) return nullptr;
  float pixels = engine::KeepLegible::CssPixels(*mark, height, *camera);
  // Two decimals, worked out in double: 12.346 becomes 1234.6, rounds to 1235 and is written as
  // 12.35.
  return std::round(static_cast<double>(pixels) * 100) / 100;
}

// The first Text found under the base is taken for its troop number, with the font size as its
// height. Another Text placed ahead of it in the tree would be measured instead.
ordered_json TroopNumberCssPixels(const engine::GameObject& base, const engine::Camera* camera) {
  const auto* label = base.GetComponentInChildren<engine::Text>();
  if (label == nullptr) return nullptr;
  return ShownCssPixels(&label->gameObject(), label->fontSize(), camera);
}

// The icon is the mark with its badge.
ordered_json IconCssPixels(const game::Base& base, const engine::Camera* camera) {
  // IdentifiedType is the mark inside the icon, so its parent is what gets measured. A mark
  // without a parent, or a parent without a RectTransform, gives null.
  const engine::GameObject* mark = base.IdentifiedType.Get();
  const engine::GameObject* icon = mark != nullptr ? mark->parent() : nullptr;
  const auto* rect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return nullptr;
  return ShownCssPixels(icon, rect->LocalRect().size().y, camera);
}

// The first tutorial's bases are searched for under the same tag but through BaseTutorial1, in
// TutorialScreens.cpp. An object carrying the tag without a game::Base is passed over here.
ordered_json Bases(engine::Scene& scene, const engine::Camera* camera) {
  ordered_json bases = ordered_json::array();
  for (engine::GameObject* object : scene.FindGameObjectsWithTag("pentagonos")) {
    auto* base = object->GetComponent<game::Base>();
    if (base == nullptr) continue;
    // The counter can be infinite, which JSON cannot hold as a number: the library would write
    // null. It is written as the string "inf" instead, so a reader of this key must accept both a
    // number and a string.
    float counter = base->ContadorLanzamientoVigente();
    bases.push_back({{"name", object->name()},
                     {"owner", NameOrNull(base->DuenioBase1())},
                     {"Ntropas", base->Ntropas1()},
                     {"MaxTropas", base->MaxTropas1()},
                     {"tipo", base->Tipo()},
                     {"Capturado", base->Capturado1()},
                     {"contadorLanzamientoVigente",
                      std::isinf(counter) ? ordered_json("inf") : ordered_json(Rounded(counter))},
                     {"label_css_px", TroopNumberCssPixels(*object, camera)},
                     {"icon_css_px", IconCssPixels(*base, camera)},
                     {"blocked", base->blocked()},
                     {"damage", DamageShown(*base)}});
  }
  return bases;
}

// No level gives an empty array, so a reader can loop over the teams without checking for null.
ordered_json Teams(engine::GameObject* level) {
  ordered_json teams = ordered_json::array();
  if (level == nullptr) return teams;
  std::vector<game::PlayerStats*> all;
  level->GetComponentsInChildren(all);
  for (game::PlayerStats* stats : all) {
    // A reference that no longer leads to a base stays in the list as null, so the array is as
    // long as the team's own list.
    ordered_json owned = ordered_json::array();
    for (const auto& base : stats->BasesConquistadas()) owned.push_back(NameOrNull(base.Get()));
    teams.push_back({{"name", stats->gameObject().name()},
                     {"Ataque", stats->Ataque()},
                     {"Defensa", stats->Defensa()},
                     {"Velocidad", stats->Velocidad()},
                     {"BasesConquistadas", owned}});
  }
  return teams;
}

// One template serves both packet classes, which need only share Valor, Ataque and Duenio. The
// position comes from the object, not from the packet component.
template <class Packet>
ordered_json PacketEntry(const engine::GameObject& object, const Packet& packet) {
  engine::Vec2 at = object.position();
  return {{"Valor", packet.Valor()},
          {"Ataque", packet.Ataque()},
          {"from", NameOrNull(packet.Duenio())},
          {"position", {Rounded(at.x), Rounded(at.y)}}};
}

// The battles' packets and the first tutorial's.
ordered_json Packets(engine::Scene& scene) {
  // The search covers the scene and not the level, so it needs no director and finds tutorial
  // packets too. A tagged object with neither component is left out.
  ordered_json packets = ordered_json::array();
  for (engine::GameObject* object : scene.FindGameObjectsWithTag("Trop")) {
    if (auto* packet = object->GetComponent<game::Tropas>())
      packets.push_back(PacketEntry(*object, *packet));
    else if (auto* tutorial = object->GetComponent<game::TropasTutorial1>())
      packets.push_back(PacketEntry(*object, *tutorial));
  }
  return packets;
}

// Empty without a level, like the teams. Nothing is filtered by vencido here: a beaten opponent
// that the search finds is still listed, with the flag set.
ordered_json Opponents(engine::GameObject* level) {
  ordered_json opponents = ordered_json::array();
  if (level == nullptr) return opponents;
  std::vector<game::IAADICIONAL*> players;
  level->GetComponentsInChildren(players);
  for (game::IAADICIONAL* player : players) {
    opponents.push_back({{"name", player->gameObject().name()},
                         {"vencido", player->vencido},
                         {"PuntoOrigen", NameOrNull(player->PuntoOrigen())},
                         {"MejorDestino", NameOrNull(player->MejorDestino())},
                         {"Timer", Rounded(player->Timer())}});
  }
  return opponents;
}

// Null as soon as one link is missing: the director, its Jugador1, or the Controls on that object.
// Callers must check the result.
game::Controls* HumanControls(const game::GameManager* director) {
  engine::GameObject* team = director != nullptr ? director->Jugador1.Get() : nullptr;
  return team != nullptr ? team->GetComponent<game::Controls>() : nullptr;
}

// Writes the keys camera, selection, slider and infinite straight into the line, in that order.
// With null controls all four are still written, as null.
void AddControls(ordered_json& line, game::Controls* controls) {
  engine::Camera* camera = controls != nullptr ? controls->camaraTouchs.Get() : nullptr;
  if (camera == nullptr) {
    line["camera"] = nullptr;
  } else {
    engine::Vec2 at = camera->gameObject().position();
    line["camera"] = {{"position", {Rounded(at.x), Rounded(at.y)}},
                      {"size", Rounded(camera->orthographicSize())}};
  }
  // TutorialState builds its selection with the same function, so both have one shape.
  line["selection"] = controls != nullptr
                          ? SelectionState(controls->PuntoOrigen(), controls->ReachFlashing(),
                                           controls->gameObject())
                          : ordered_json(nullptr);
  engine::GameObject* sliderObject =
      controls != nullptr ? controls->sliderLanzamiento.Get() : nullptr;
  auto* slider = sliderObject != nullptr ? sliderObject->GetComponent<engine::Slider>() : nullptr;
  line["slider"] =
      slider != nullptr ? ordered_json(Rounded(slider->value())) : ordered_json(nullptr);
  // The launcher sits on the same object as the controls, but its toggle is reached through the
  // controls.
  auto* launcher = controls != nullptr
                       ? controls->gameObject().GetComponent<game::InfinityLauncherHability>()
                       : nullptr;
  if (launcher == nullptr) {
    line["infinite"] = nullptr;
  } else {
    // A launcher was found, so controls cannot be null here. The toggle still can be, and then
    // "on" is false.
    engine::Toggle* toggle = controls->CheckInfinite.Get();
    line["infinite"] = {{"ready", launcher->ready()},
                        {"on", toggle != nullptr && toggle->isOn()},
                        {"countDown", Rounded(launcher->countDownSeconds())}};
  }
}

// Where a bound label stands: a button's label by the button's name, any other label
// as "parent/name".
std::string LabelKey(const engine::GameObject& label) {
  // A "Label" under "Play" gives "Play", a "Title" under "Card" gives "Card/Title", and a root
  // gives its own name.
  const engine::GameObject* parent = label.parent();
  if (parent == nullptr) return label.name();
  if (label.name() == "Label") return parent->name();
  return parent->name() + "/" + label.name();
}

// Whether a player can see a label: drawn (its canvas enabled, its colour not clear) and,
// on a screen canvas, not wholly off the screen, where a closed menu slides its card.
bool Visible(const engine::TextGraphic& label) {
  const engine::Canvas* canvas = label.canvas();
  if (!label.isActiveAndEnabled() || canvas == nullptr || !canvas->isActiveAndEnabled() ||
      !(label.color().a > 0))
    return false;
  const auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
  // The screen test below needs a screen-space canvas and a rectangle; any other label that got
  // this far counts as visible.
  if (canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace || rect == nullptr) return true;
  // The comparisons are strict, so touching the edge is not enough: a label spanning x from -300
  // to 0 is off the screen, one from -300 to 1 is on it.
  const engine::Rect on = rect->ScreenRect();
  const engine::Vec2 screen = label.scene().screen().size();
  return on.max.x > 0 && on.max.y > 0 && on.min.x < screen.x && on.min.y < screen.y;
}

// Walks the tree depth first, parents before children. An inactive object ends the walk for its
// whole subtree, so the labels of a hidden panel are not visited.
void AddBoundTexts(const engine::GameObject& object, ordered_json& texts) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<game::ObtenerTexto>() != nullptr ||
      object.GetComponent<game::ObtenerTextoMainMenu>() != nullptr ||
      object.GetComponent<game::ExtraLabel>() != nullptr) {
    // RichText is preferred; Text is the fallback when the object has none.
    const engine::TextGraphic* label = object.GetComponent<engine::RichText>();
    if (label == nullptr) label = object.GetComponent<engine::Text>();
    // Keys are not checked for repeats: when two visible labels share one, the later in tree order
    // replaces the earlier text.
    if (label != nullptr && Visible(*label)) texts[LabelKey(object)] = label->text();
  }
  for (size_t i = 0; i < object.childCount(); ++i) AddBoundTexts(object.child(i), texts);
}

// What the options say of the last export or import, while they say it.
ordered_json ProgressNotice(engine::Scene& scene) {
  // Found by name, so renaming the object in the scene would turn this into null. A label with no
  // text gives an empty string instead.
  engine::GameObject* notice = scene.Find("ProgressNotice");
  const auto* label = notice != nullptr ? notice->GetComponent<engine::Text>() : nullptr;
  return label != nullptr ? ordered_json(label->text()) : ordered_json(nullptr);
}

ordered_json Texts(engine::Scene& scene) {
  // Starts as an object because a default value is null: with no visible bound label the result is
  // {}.
  ordered_json texts = ordered_json::object();
  for (size_t i = 0; i < scene.rootCount(); ++i) AddBoundTexts(scene.root(i), texts);
  return texts;
}

}  // namespace

// Lies outside the unnamed namespace because TutorialScreens.cpp calls it too.
ordered_json SelectionState(const engine::GameObject* origin, bool ringFlashing,
                            const engine::GameObject& team) {
  const auto* speaker = team.GetComponent<engine::AudioSource>();
  // A playing speaker without a clip counts as silent; this check also guards the clip's name
  // below.
  const bool sounding = speaker != nullptr && speaker->isPlaying() && speaker->clip() != nullptr;
  return {{"PuntoOrigen", NameOrNull(origin)},
          {"ring", ringFlashing},
          {"sound", sounding ? ordered_json(speaker->clip()->name()) : ordered_json(nullptr)}};
}

// Keys keep the order in which they are first assigned, so moving an assignment moves its key in
// the printed line.
ordered_json StateLine(engine::Scene& scene, int64_t frame, game::GameManager* director,
                       const std::vector<std::string>& log) {
  engine::GameObject* level = director != nullptr ? director->Scene_LevelTemplate.Get() : nullptr;
  // The progress and the language both hang on this one object, looked up by name; without it both
  // are null.
  engine::GameObject* holder = scene.Find("TheManager");
  auto* manager = holder != nullptr ? holder->GetComponent<game::TheManager>() : nullptr;
  ordered_json line;
  line["frame"] = frame;
  line["time_scale"] = Rounded(scene.time().timeScale());
  line["speed"] = scene.speed();
  line["seed"] = scene.random().seed();
  line["level"] = NameOrNull(level);
  line["match"] = Match(director);
  game::Controls* controls = HumanControls(director);
  // The human side's camera is the one the label and icon sizes are measured with.
  line["bases"] = Bases(scene, controls != nullptr ? controls->camaraTouchs.Get() : nullptr);
  line["teams"] = Teams(level);
  line["packets"] = Packets(scene);
  AddControls(line, controls);
  line["opponents"] = Opponents(level);
  // A match's level goes first; without one the tutorial's level is asked about, and that may be
  // null as well.
  line["paused"] = Paused(level != nullptr ? level : TutorialScreen(scene));
  line["menu"] = MenuState(scene);
  line["custom"] = CustomLevelsState(scene);
  line["tutorial"] = TutorialState(scene);
  line["progress"] = manager != nullptr ? ordered_json(manager->Progress()) : ordered_json(nullptr);
  auto* languages = holder != nullptr ? holder->GetComponent<game::Traducciones>() : nullptr;
  line["language"] = languages != nullptr ? ordered_json(languages->idioma) : ordered_json(nullptr);
  line["texts"] = Texts(scene);
  line["progress_notice"] = ProgressNotice(scene);
  line["ads"] = AdsState(scene);
  line["music"] = MusicState(scene, director);
  line["editor"] = EditorState(scene);
  line["log"] = log;
  return line;
}

}  // namespace app
