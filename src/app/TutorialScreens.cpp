/*
 * Finds which tutorial screen is up and reports its state. There are two directors, one for the
 * first tutorial and one for the abilities screen, both sought under the scene's active roots at
 * each call, with nothing kept between calls. TutorialScreen and TutorialState try the first
 * tutorial before the abilities screen, so they agree on which one counts if both are present.
 */
#include "app/TutorialScreens.h"

#include <array>

#include "app/StateLine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/ControlsTutorial1.h"
#include "tutorial/GameManagerTutorial1.h"
#include "tutorial/GameManagerTutorial2.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// The active level roots, where a screen's director lives.
template <class Director, class Find>
Director* OnActiveRoot(engine::Scene& scene, Find find) {
  for (size_t i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = scene.root(i);
    // A root has no parent, so its own flag is enough to tell whether it is active.
    if (!root.activeSelf()) continue;
    if (Director* found = find(root)) return found;
  }
  return nullptr;
}

// Takes pointers because an initializer list would copy the references. Names come out in the
// order of the arguments, and an unset or inactive panel is left out.
ordered_json Shown(std::initializer_list<const engine::Ref<engine::GameObject>*> panels) {
  ordered_json shown = ordered_json::array();
  for (const auto* panel : panels) {
    if (engine::GameObject* object = panel->Get(); object != nullptr && object->activeSelf())
      shown.push_back(object->name());
  }
  return shown;
}

// Battle bases share this tag and are skipped here for want of a BaseTutorial1. An owner of null
// means that the base has none.
ordered_json FirstBattleBases(engine::Scene& scene) {
  ordered_json bases = ordered_json::array();
  for (engine::GameObject* object : scene.FindGameObjectsWithTag("pentagonos")) {
    auto* base = object->GetComponent<game::BaseTutorial1>();
    if (base == nullptr) continue;
    engine::GameObject* owner = base->DuenioBase1();
    bases.push_back({{"name", object->name()},
                     {"owner", owner != nullptr ? ordered_json(owner->name()) : ordered_json()},
                     {"Ntropas", base->Ntropas1()},
                     {"Capturado", base->Capturado1()}});
  }
  return bases;
}

}  // namespace

// The director must sit on a "GameManager" child of the root; a root without that child is passed
// over and the next one tried.
game::GameManagerTutorial1* FirstTutorial(engine::Scene& scene) {
  return OnActiveRoot<game::GameManagerTutorial1>(scene, [](engine::GameObject& root) {
    engine::GameObject* holder = root.FindChild("GameManager");
    return holder != nullptr ? holder->GetComponent<game::GameManagerTutorial1>() : nullptr;
  });
}

// Unlike the first tutorial's, this director is found by its type alone, whatever its object is
// called.
game::GameManagerTutorial2* AbilitiesScreen(engine::Scene& scene) {
  return OnActiveRoot<game::GameManagerTutorial2>(scene, [](engine::GameObject& root) {
    return root.GetComponentInChildren<game::GameManagerTutorial2>();
  });
}

engine::GameObject* TutorialScreen(engine::Scene& scene) {
  if (game::GameManagerTutorial1* first = FirstTutorial(scene))
    return first->Scene_LevelTemplate.Get();
  game::GameManagerTutorial2* screen = AbilitiesScreen(scene);
  return screen != nullptr ? screen->Scene_LevelTemplate.Get() : nullptr;
}

// Goes through the first tutorial's human team only, so on the abilities screen the result is
// null.
engine::Camera* TutorialCamera(engine::Scene& scene) {
  game::GameManagerTutorial1* director = FirstTutorial(scene);
  engine::GameObject* team = director != nullptr ? director->Jugador1.Get() : nullptr;
  auto* controls = team != nullptr ? team->GetComponent<game::ControlsTutorial1>() : nullptr;
  return controls != nullptr ? controls->camaraTouchs.Get() : nullptr;
}

ordered_json TutorialState(engine::Scene& scene) {
  // Every key is set beforehand, so the shape is the same on both screens and on neither; the
  // branches fill in only what applies.
  ordered_json state = {{"director", nullptr},
                        {"step", nullptr},
                        {"panels", ordered_json::array()},
                        {"visited", ordered_json::array()},
                        {"bases", ordered_json::array()},
                        {"selection", nullptr}};
  if (game::GameManagerTutorial1* first = FirstTutorial(scene)) {
    state["director"] = "first";
    // Step 0 means that none is pending and stays null.
    if (int step = first->PendingStep(); step != 0) state["step"] = step;
    state["panels"] =
        Shown({&first->Step_TouchBase, &first->Step_SliderSelector,
               &first->Step_SliderSelectorArrow, &first->Step_Conquista, &first->Step_Victoria});
    state["bases"] = FirstBattleBases(scene);
    engine::GameObject* team = first->Jugador1.Get();
    auto* controls = team != nullptr ? team->GetComponent<game::ControlsTutorial1>() : nullptr;
    if (controls != nullptr)
      state["selection"] =
          SelectionState(controls->PuntoOrigen(), controls->ReachFlashing(), *team);
  } else if (game::GameManagerTutorial2* screen = AbilitiesScreen(scene)) {
    state["director"] = "abilities";
    state["panels"] = Shown({&screen->_Iddle, &screen->_Generation, &screen->_Attack,
                             &screen->_Infinite, &screen->_Defense, &screen->_Velocity});
    // Names are matched to visited() by position, so both must keep one order: true, false, true,
    // false, false gives Generation and Infinite. A new ability needs its name here too, since a
    // list shorter than kAbilities still compiles and leaves null pointers.
    constexpr std::array<const char*, game::GameManagerTutorial2::kAbilities> kNames = {
        "Generation", "Attack", "Infinite", "Defense", "Velocity"};
    std::array<bool, game::GameManagerTutorial2::kAbilities> visited = screen->visited();
    for (size_t i = 0; i < visited.size(); ++i)
      if (visited[i]) state["visited"].push_back(kNames[i]);
  }
  return state;
}

}  // namespace app
