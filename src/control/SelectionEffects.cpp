#include "control/SelectionEffects.h"

#include "battle/Base.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

// The reach circle: the first image on the range effect's object or below it.
void ShowRange(Base& base, bool shown) {
  if (auto* indicator = base.RangoParticle->gameObject().GetComponentInChildren<engine::Image>())
    indicator->SetEnabled(shown);
}

}  // namespace

Base& BaseOf(engine::GameObject& object) {
  return engine::Require(object.GetComponent<Base>(), "Base");
}

void MarkOrigin(Base& base) {
  ShowRange(base, true);
  base.OrigenParticle->Play();
  base.RangoParticle->Play();
}

void UnmarkOrigin(Base& base) {
  base.OrigenParticle->Stop();
  base.RangoParticle->Stop();
  ShowRange(base, false);
}

void PlayClip(engine::GameObject& speaker, const engine::AudioClipPtr& clip) {
  auto* source = speaker.GetComponent<engine::AudioSource>();
  if (source == nullptr || clip == nullptr) return;
  source->SetClip(clip);
  source->Play();
}

}  // namespace game
