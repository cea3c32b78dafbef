#pragma once

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// Seconds the logo takes to leave when Play is first pressed, on unscaled time.
inline constexpr float kLogoExitSeconds = 0.8f;

inline constexpr const char* kTutorialButton = "btnTutorial";
inline constexpr const char* kMainPanel = "MainMenu";
inline constexpr const char* kSelectionPanel = "SelectionWorld";
// Left without a listener here: the editor, built above the menu, wires them.
inline constexpr const char* kEditorButton = "btnEditor";  // on the main panel
inline constexpr const char* kCustomButton = "btnCustom";  // on the level selection
// The logo's stand-in, which shows the game's name on the menu once the logo has gone.
inline constexpr const char* kLogoStandIn = "LogoAgain";

// The menu root "MenuInicial", active: a backdrop, the logo "Logo_Initial" (its animator's
// state "ExitLogo" sends it away), and four panels of which the main one shows: main (Play,
// Options), options (the sliders "musicSlider" and "sfxSlider", -80 to 0 dB, under
// `Volumen`; one button per language; Back), level selection (one entry per name, at most
// ten, tagged "Level" and named "1" to "10", then Back and delete progress) and delete
// confirmation (Yes, No). `ButtonsMenu` on the root wires them; the level selection's last
// child "LevelLocks" carries `WorldLoadLevels` and `LevelsManage`. The entries' labels are
// the level names; the buttons click through `clicks` (none: silent). The stored volumes
// reach the mixer as the menu is built.
// The main panel also holds the Editor button (kEditorButton) and the level selection the
// Custom button (kCustomButton), both for the editor to wire. The main panel holds the
// Tutorial button (kTutorialButton); until the tutorial is
// finished or a level is won it pulses, and a tag over the first entry suggests the tutorial. Where
// the scene says the platform can close the game, a Quit button "btnQuit" sits in the main panel's
// corner; Escape steps back one panel (`MenuEscape` on the root).
// Behind the logo waits its stand-in kLogoStandIn, hidden: `LogoReturn` on the root shows it
// with the main panel and the options once the logo has gone.
engine::GameObject& BuildMenu(engine::Scene& scene, const Art& art,
                              const std::vector<std::string>& levelNames,
                              engine::AudioSource* clicks = nullptr);

// A button of one of the menu's panels, by name; throws MissingReference naming it.
engine::Button& PanelButton(engine::GameObject& menuRoot, const char* panelName,
                            const char* buttonName);
// The main panel's Tutorial button, for the campaign manager to wire.
engine::Button& TutorialButton(engine::GameObject& menuRoot);

// Gives the menu's level buttons their templates, in campaign order; levels past the
// templates there are stay without one.
void ConnectLevels(engine::GameObject& menuRoot, const std::vector<engine::GameObject*>& levels);

}  // namespace content
