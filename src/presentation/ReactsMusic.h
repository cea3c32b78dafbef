#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// Plays one song picked at random from `Canciones` and makes `Affected` pulse with the
// lowest band of its spectrum. Each song is a source on its own inactive object that
// plays when activated: the component only activates the chosen one. The pulse steps by
// a fixed amount per frame, not per second, so it goes on while game time stands still.
class ReactsMusic final : public engine::ComponentOf<ReactsMusic> {
 public:
  static constexpr float kStep = 0.002f;
  static constexpr size_t kBins = 512;
  static constexpr size_t kBassBin = 1;  // about 47 Hz: the songs' bass

  std::vector<engine::Ref<engine::AudioSource>> Canciones;
  engine::Ref<engine::AudioSource> _audioSource;
  float _bass = 0;  // bin kBassBin of a kBins spectrum, read every frame
  float tamano = 0;
  engine::Ref<engine::GameObject> Affected;

  void ChooseAndSetSong();
  void GetSpectrumAudioSource();
  float hexagonPlayMusic();
  void GoToTarget();

  // The index in `Canciones` of the song playing, or -1 before the choice or without songs.
  int32_t chosenSong() const { return chosenSong_; }

  void OnEnable() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override { visit(Canciones)(_audioSource)(Affected); }

 private:
  bool chosen_ = false;
  int32_t chosenSong_ = -1;
  bool silent_ = false;  // no song to play: logged once, then nothing
};

}  // namespace game
