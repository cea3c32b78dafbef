#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class TheManager;

// The menu root's buttons: switches between the main, options, level-selection and
// delete-confirmation panels (hiding before showing), starts the chosen level and deletes
// the progress, with the records won in it, once confirmed. Level buttons and templates a run lacks
// stay unset.
class ButtonsMenu final : public engine::ComponentOf<ButtonsMenu> {
 public:
  static constexpr int kLevels = 10;
  static constexpr const char* kLogo = "Logo_Initial";
  static constexpr const char* kLogoExit = "ExitLogo";
  static constexpr float kLogoSeconds = 3;

  engine::Ref<engine::Button> btnPlay, btnOptions;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnBackOptions;
  engine::Ref<engine::Button> btnBackSelectionWorld;
  engine::Ref<engine::Button> btnYes, btnNo;
  engine::Ref<engine::Button> level1, level2, level3, level4, level5, level6, level7, level8,
      level9, level10;
  engine::Ref<engine::GameObject> _MainMenu, _OptionsMenu, _SelectionWorld, _ComprobeDelete;
  engine::Ref<engine::GameObject> Scene_Level1, Scene_MainMenu, Scene_Level2, Scene_Level3,
      Scene_Level4, Scene_Level5, Scene_Level6, Scene_Level7, Scene_Level8, Scene_Level9,
      Scene_Level10;
  // Shown on the main panel when deleting the progress could not be saved.
  engine::Ref<engine::GameObject> saveFailedNotice;

  // Level button and template of level `number` (1 to 10), as fields to fill.
  engine::Ref<engine::Button>& LevelButton(int number);
  engine::Ref<engine::GameObject>& LevelScene(int number);

  void Start() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  void BtnPlay();
  void BtnOptions();
  void BtnExit();
  void BtnBackOptions();
  void BtnBackSelection();
  void BTNYes();
  void BTNNo();
  void Level1Load() { LoadNumbered(1); }
  void Level2Load() { LoadNumbered(2); }
  void Level3Load() { LoadNumbered(3); }
  void Level4Load() { LoadNumbered(4); }
  void Level5Load() { LoadNumbered(5); }
  void Level6Load() { LoadNumbered(6); }
  void Level7Load() { LoadNumbered(7); }
  void Level8Load() { LoadNumbered(8); }
  void Level9Load() { LoadNumbered(9); }
  void Level10Load() { LoadNumbered(10); }
  void LoadNumbered(int number);
  void LoadLevel(engine::GameObject& SceneToLoad);
  void SendLogoAway();
  static void Switch(engine::GameObject& hide, engine::GameObject& show);

  engine::Ref<TheManager> TM;
};

}  // namespace game
