#pragma once

namespace engine {
class AudioSource;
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
// player, the camera, the HUD, the launch panel's place, the victory and defeat panels
// with their main-menu buttons, the pause menu's place and the opening animation. The
// buttons click through `clicks` (none: silent), a source that outlives the level.
// Starting in hierarchy order, the bases start before the director gives out types and
// the human team's first base, and the computer players claim theirs after it.
engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelData& level, const Art& art,
                                       engine::GameObject* menuRoot,
                                       engine::AudioSource* clicks = nullptr);

}  // namespace content
