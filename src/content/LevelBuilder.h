#pragma once

namespace engine {
class AudioSource;
class Button;
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;
struct LevelData;

// Seconds of the opening animation, played on unscaled time while game time stands still.
inline constexpr float kOpeningSeconds = 1.5f;

// The inactive template of a level, named after it: the packet template, the bases, the
// match director (with the music source), the human team and one team per computer
// player, the camera, the HUD with the pause button "btnPause", the launch panel, the pause
// menu "PauseMenu" (Resume "btnReanude", Restart "btnBeguinAgain", back to the main menu
// "btnExitMenu"; `ResetLevel` on it), the victory and defeat panels (Restart
// "btnRetryVictory" / "btnRetryDefeat" and their main-menu buttons; with `nextLevel`, the
// victory's "btnNextLevel", to be connected) and the opening animation. The buttons click
// through `clicks` (none: silent), a source that outlives the level.
// Starting in hierarchy order, the bases start before the director gives out types and
// the human team's first base, and the computer players claim theirs after it.
engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelData& level, const Art& art,
                                       engine::GameObject* menuRoot,
                                       engine::AudioSource* clicks = nullptr,
                                       bool nextLevel = false);

// The pause button "btnPause", in the bottom left corner of `hud`, a screen canvas.
engine::Button& AddPauseButton(engine::Scene& scene, engine::GameObject& hud, const Art& art,
                               engine::AudioSource* clicks);

struct PauseMenu {
  engine::GameObject* menu;
  engine::Button* restart;  // for the caller to bind; null without one
};
// The pause menu "PauseMenu" of a screen, which must be a direct child of its root: Resume
// "btnReanude", Restart "btnBeguinAgain" (unless `withRestart` is false) and back to the
// main menu "btnExitMenu", bound to the `ResetLevel` it carries. `pauseButton`, Escape, P
// and a lost focus open it while game time runs; `held` (the map's controls, which select
// bases under any widget; may be null) rests while it is open.
PauseMenu AddPauseMenu(engine::Scene& scene, engine::GameObject& root, engine::Button& pauseButton,
                       engine::Component* held, const Art& art, engine::AudioSource* clicks,
                       bool withRestart = true);

// The hint "ZoomHint" on a level template: how to zoom on a touch screen and on the
// desktop, a card under the HUD for the first seconds of the level.
void AddZoomHint(engine::Scene& scene, engine::GameObject& levelTemplate, const Art& art);

// Gives the victory panel of a template built with a next-level button the template that
// button starts.
void ConnectNextLevel(engine::GameObject& levelTemplate, engine::GameObject& next);

}  // namespace content
