#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;
struct LevelData;

// The menu's music: the songs under the menu root and a large faint hexagon behind the
// logo, pulsing with them. Call before the logo is added, so that the logo draws on top.
void AddMenuMusic(engine::Scene& scene, engine::GameObject& menuRoot, const Art& art);

// A level's music: the songs under the match director, whose end-of-match mute reaches
// them there, and a faint hexagon behind the map's centre.
void AddLevelMusic(engine::Scene& scene, engine::GameObject& levelRoot,
                   engine::GameObject& director, const LevelData& level, const Art& art);

}  // namespace content
