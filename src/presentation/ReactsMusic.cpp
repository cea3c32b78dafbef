/*
 * Wakes one randomly drawn song, then each frame turns one bin of its spectrum into a target scale
 * that the affected object creeps towards. The draw happens once, on the first enable, and leaves
 * either a source or the silent flag for Update to rely on.
 */
#include "presentation/ReactsMusic.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"

namespace game {

void ReactsMusic::OnEnable() {
  if (chosen_) return;
  chosen_ = true;
  ChooseAndSetSong();
}

void ReactsMusic::ChooseAndSetSong() {
  if (Canciones.empty()) {
    silent_ = true;
    scene().log().Write("ReactsMusic en " + gameObject().name() + ": no hay canciones");
    return;
  }
  chosenSong_ = scene().random().Below(int32_t(Canciones.size()));
  _audioSource = Canciones[size_t(chosenSong_)];
  _audioSource->gameObject().SetActive(true);
}

void ReactsMusic::Update() {
  if (silent_) return;
  GetSpectrumAudioSource();
  tamano = hexagonPlayMusic();
  GoToTarget();
}

void ReactsMusic::GetSpectrumAudioSource() {
  // One bin of the transform rather than all of them: the rest would go unread.
  _bass = _audioSource->GetSpectrumBin(kBassBin, kBins);
}

float ReactsMusic::hexagonPlayMusic() {
  return _bass + 1.0f;
}

// With a bass of 0.3 the target is 1.3, so a scale of 1.0 grows to 1.002 this frame. Only x is
// compared; y takes the same step.
void ReactsMusic::GoToTarget() {
  engine::GameObject& affected = *Affected;
  engine::Vec2 scale = affected.localScale();
  if (scale.x > tamano) {
    affected.SetLocalScale({scale.x - kStep, scale.y - kStep});
  } else if (scale.x < tamano) {
    affected.SetLocalScale({scale.x + kStep, scale.y + kStep});
  }
}

}  // namespace game
