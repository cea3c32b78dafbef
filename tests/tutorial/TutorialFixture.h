#pragma once

// A whole run with one small campaign level, from whose main menu the tutorials are
// played: the templates as the game builds them, the campaign manager, and taps through
// the tutorial's own camera.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/TheManager.h"
#include "content/Art.h"
#include "content/LevelFixtures.h"
#include "content/Run.h"
#include "platform/Scene.h"
#include "platform/StorageFixtures.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/ControlsTutorial1.h"
#include "tutorial/GameManagerTutorial1.h"
#include "tutorial/GameManagerTutorial2.h"
#include "tutorial/PlayerStatsTutorial1.h"

// Painted once for every run of the test program.
inline const content::Art& SharedArt() {
  static const content::Art art = content::MakeArt();
  return art;
}

class TutorialRun {
 public:
  // A power of two, so that timers add up exactly.
  static constexpr float kFrame = 1.0f / 32;
  static constexpr int kOpeningFrames = 56;  // past the first battle's 1.5 s opening

  TutorialRun() {
    scene.log().SetEcho(false);
    scene.storage().SetDataDirectory(folder.path());
    run = content::BuildRun(scene, SharedArt(),
                            {Duel("Andaluc\xC3\xAD"
                                  "a")});
    scene.Frame(0);  // the progress loads, the tutorial button is wired
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame(kFrame);
  }
  void Click(const std::string& name) {
    engine::GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
  }
  // The first battle from the main menu's button, its opening played out unless asked not to.
  game::GameManagerTutorial1& StartFirst(bool playOpening = true) {
    Click("btnTutorial");
    Frames(1);
    if (playOpening) Frames(kOpeningFrames);
    return director();
  }
  game::GameManagerTutorial1& director() {
    engine::GameObject* holder = scene.Find("GameManager");
    auto* found = holder != nullptr ? holder->GetComponent<game::GameManagerTutorial1>() : nullptr;
    EXPECT_NE(found, nullptr) << "the first battle is not playing";
    return *found;
  }
  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* object = scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  game::BaseTutorial1& B(const std::string& name) { return game::TutorialBaseOf(Object(name)); }
  engine::GameObject& Team(const std::string& name) { return Object(name); }
  game::ControlsTutorial1& controls() {
    return *director().Jugador1->GetComponent<game::ControlsTutorial1>();
  }
  engine::Slider& slider() { return *controls().sliderLanzamiento->GetComponent<engine::Slider>(); }
  // A finger down on the base this frame, up the next.
  void Tap(const std::string& base) {
    engine::Vec2 screen = controls().camaraTouchs->WorldToScreenPoint(Object(base).position());
    scene.input().SetFrame({{0, screen, {}, engine::TouchPhase::Began}}, 0);
    scene.Frame(kFrame);
    scene.input().SetFrame({{0, screen, {}, engine::TouchPhase::Ended}}, 0);
    scene.Frame(kFrame);
    scene.input().SetFrame({}, 0);
  }
  bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel->activeInHierarchy(); }
  std::vector<std::string> Names(const game::TeamList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry->name());
    return names;
  }
  game::TheManager& campaign() { return *run.manager->GetComponent<game::TheManager>(); }
  std::vector<std::string> Log() {
    return {scene.log().lines().begin(), scene.log().lines().end()};
  }

  TempDir folder;
  engine::Scene scene;
  content::Run run;
};
