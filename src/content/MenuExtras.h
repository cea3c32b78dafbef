#pragma once

namespace engine {
class AudioSource;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class LevelButtonLook;
}  // namespace game

namespace content {

struct Art;

// Seconds a locked level entry shakes when pressed, on unscaled time.
inline constexpr float kShakeSeconds = 0.32f;

// A locked level entry's answer to a press, for `look` on `entry`: a short shake from side
// to side and a muted click, played beside the button clicks `clicks` (none: silent) by one
// source that every entry shares.
void AddLockedAnswer(const Art& art, engine::AudioSource* clicks, engine::GameObject& entry,
                     game::LevelButtonLook& look);

// The source beside the button clicks `clicks` (none: none) that plays the muted click of a
// press refused, one for every refusing widget.
engine::AudioSource* LockedClick(const Art& art, engine::AudioSource* clicks);

// The Quit button "btnQuit", the power sign in the top right corner of `panel`; it clicks
// through `clicks` (none: silent). Only for platforms that let the game close itself.
void AddQuitButton(engine::Scene& scene, const Art& art, engine::AudioSource* clicks,
                   engine::GameObject& panel);

}  // namespace content
