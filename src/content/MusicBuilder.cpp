#include "content/MusicBuilder.h"

#include "content/Art.h"
#include "content/LevelData.h"
#include "content/Widgets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ReactsMusic.h"

namespace content {

namespace {

using engine::GameObject;

// One inactive object per song under `parent`, each playing its song, looped, through
// the Music group once activated; and the component that picks one.
game::ReactsMusic& AddSongs(engine::Scene& scene, GameObject& parent, GameObject& affected,
                            const Art& art) {
  GameObject& holder = scene.CreateObject("Musica", &parent);
  // Asleep while it is filled: enabled on a live menu, it would choose from no songs.
  holder.SetActive(false);
  auto& music = holder.AddComponent<game::ReactsMusic>();
  music.Affected = affected;
  for (const engine::AudioStreamPtr& song : art.songs) {
    GameObject& object = scene.CreateObject(song->name(), &holder);
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetStream(song);
    source.SetLoop(true);
    source.SetOutputGroup(engine::AudioGroup::Music);
    music.Canciones.emplace_back(source);
  }
  holder.SetActive(true);
  return music;
}

}  // namespace

void AddMenuMusic(engine::Scene& scene, GameObject& menuRoot, const Art& art) {
  GameObject& hexagon = AddWidget(scene, menuRoot, "Hexagono", {0.5f, 0.5f}, {680, 680}, {0, 220});
  AddPicture(hexagon, art.hexagon, {0.45f, 0.6f, 1, 0.3f}).raycastTarget = false;
  AddSongs(scene, menuRoot, hexagon, art);
}

void AddLevelMusic(engine::Scene& scene, GameObject& levelRoot, GameObject& director,
                   const LevelData& level, const Art& art) {
  // The pulse scales about 1; the holder gives the size, most of the opening view's height.
  GameObject& holder = scene.CreateObject("Hexagono", &levelRoot);
  holder.SetLocalPosition(level.camera.center);
  float across = level.camera.size * 1.5f;
  holder.SetLocalScale({across, across});
  GameObject& pulse = scene.CreateObject("Pulso", &holder);
  auto& sprite = pulse.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(art.hexagon);
  sprite.SetColor({0.45f, 0.6f, 1, 0.07f});
  sprite.SetSortingOrder(-15);  // over the backdrop's light, under its grid and the bases
  AddSongs(scene, director, pulse, art);
}

}  // namespace content
