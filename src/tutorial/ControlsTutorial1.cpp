/*
 * Turns the taps of a single finger into selecting a base, deselecting it or launching from it.
 * Each Update steps the reach flash, reads the touch, then drops a selection whose base has
 * changed owner; a tap goes from CompruebaToques through ControlSeleccion to Select, DesSelect or
 * Launch. mPuntoOrigen and mPuntosDestinoPosibles carry the selection from one tap to the next.
 * The code also moves the director's step flags on: the first tapped base passes the tutorial to
 * the slider step, and the slider change after it to the conquest step.
 */
#include "tutorial/ControlsTutorial1.h"

#include "battle/TeamList.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tutorial/BaseTutorial1.h"
#include "tutorial/GameManagerTutorial1.h"
#include "tutorial/PlayerStatsTutorial1.h"

namespace game {

using engine::GameObject;
using engine::Require;

namespace {

// An empty holder and a holder without a slider both end in the same Require.
engine::Slider& SliderOn(const engine::Ref<GameObject>& holder) {
  GameObject* object = holder.Get();
  return Require(object != nullptr ? object->GetComponentInChildren<engine::Slider>(true) : nullptr,
                 "launch slider");
}

engine::Color OwnerColor(const BaseTutorial1& base) {
  GameObject& owner = Require(base.DuenioBase1(), "the base's owner");
  return Require(owner.GetComponent<PlayerStatsTutorial1>(), "PlayerStatsTutorial1 on the owner")
      .ColorEquipo();
}

}  // namespace

void ControlsTutorial1::Start() {
  SliderOn(sliderLanzamiento).onValueChanged.AddListener(*this, &ControlsTutorial1::SliderChanged);
  // The bases are gathered once, by tag, so one created after this would not answer a tap.
  for (GameObject* base : scene().FindGameObjectsWithTag("pentagonos"))
    mPentagonos.emplace_back(*base);
}

void ControlsTutorial1::Update() {
  // Unscaled time keeps the flash advancing while the director holds the time scale at 0.
  mReachFlash.Step(scene().time().unscaledDeltaTime());
  CompruebaToques();
  RubbishController();
}

GameManagerTutorial1& ControlsTutorial1::Director() const {
  return Require(Gamemanager->GetComponent<GameManagerTutorial1>(),
                 "GameManagerTutorial1 on Gamemanager");
}

void ControlsTutorial1::CompruebaToques() {
  const engine::Input& input = scene().input();
  // With two fingers down nothing is read, so a second finger landing while the first is held
  // selects nothing.
  if (input.touchCount() != 1) return;
  const TeamList* own = Require(gameObject().GetComponent<PlayerStatsTutorial1>(),
                                "PlayerStatsTutorial1 beside ControlsTutorial1")
                            .BasesConquistadas();
  if (own == nullptr) return;  // the director has not handed the lists over yet
  touch = input.GetTouch(0);
  // Acting on the first phase alone gives one tap per finger; a finger held for 30 frames would
  // otherwise select and deselect over and over.
  if (touch.phase != engine::TouchPhase::Began) return;
  touchPos = camaraTouchs->ScreenToWorldPoint(touch.position);
  // A finger that came down on a widget means the widget, not a base beside it.
  const bool onMap = !scene().ui().IsPointerOverGameObject(touch.fingerId);
  GameObject* base = TappedBase(mPentagonos, *camaraTouchs, touch.position, onMap);
  if (base == nullptr) {
    if (onMap) ShowReach();
    return;
  }
  ControlSeleccion(*base, *own);
  // Any base, own or not, completes the first step.
  GameManagerTutorial1& director = Director();
  // Clearing one flag and setting the next keeps a single step pending: PendingStep goes from 1 to
  // 2 here, and later taps skip the block.
  if (director.event_TouchBase) {
    director.event_TouchBase = false;
    director.Step_TouchBase->SetActive(false);
    director.event_SliderSelector = true;
  }
}

void ControlsTutorial1::ControlSeleccion(GameObject& tocado, const TeamList& Equipo) {
  switch (ChooseTouch(tocado, Equipo, mPuntoOrigen.Get(), mPuntosDestinoPosibles)) {
    case TouchChoice::kSelect:
      Select(tocado);
      break;
    case TouchChoice::kDeselect:
      DesSelect();
      break;
    case TouchChoice::kLaunch:
      Launch(tocado);
      break;
    case TouchChoice::kNothing:
      // Without a selection there is no reach to show and nothing was refused, so the tap stays
      // silent.
      if (mPuntoOrigen.Get() != nullptr) {
        ShowReach();
        PlayClip(gameObject(), RefuseClicker);
      }
      break;
  }
}

void ControlsTutorial1::ShowReach() {
  if (GameObject* selected = mPuntoOrigen.Get())
    mReachFlash.Start(*TutorialBaseOf(*selected).RangoParticle);
}

void ControlsTutorial1::Select(GameObject& origen) {
  BaseTutorial1& base = TutorialBaseOf(origen);
  // The flash runs on a RangoParticle, perhaps this base's own, so it stops before MarkOrigin is
  // given that ring.
  mReachFlash.Stop();
  mPuntoOrigen = origen;
  MarkOrigin(*base.RangoParticle, *base.OrigenParticle, OwnerColor(base));
  PlayClip(gameObject(), Clicker);
  // Refilled after mPuntoOrigen is set: the next tap's ChooseTouch gets both and must find them
  // describing the same base.
  mAlcance.Refill(origen, mPuntosDestinoPosibles);
}

void ControlsTutorial1::Launch(GameObject& tocado) {
  lanzado = true;
  mPuntoDestino = tocado;
  mReachFlash.Stop();
  // An origin has to be selected by now, since mPuntoOrigen is dereferenced without a test.
  BaseTutorial1& origin = TutorialBaseOf(*mPuntoOrigen);
  MarkDestination(*TutorialBaseOf(tocado).DestinoParticle, OwnerColor(origin));
  PlayClip(gameObject(), DesClicker);
  // The count comes from the controls of the origin's owner; an origin captured in this
  // same frame has an owner without them, and the order goes no further.
  GameObject* owner = origin.DuenioBase1();
  auto* ownerControls = owner != nullptr ? owner->GetComponent<ControlsTutorial1>() : nullptr;
  // The selection is left in place on this path. RubbishController runs later in the same Update,
  // finds that the owner is not this object and deselects.
  if (ownerControls == nullptr) {
    lanzado = false;
    return;
  }
  int32_t count = PacketCount(SliderOn(ownerControls->sliderLanzamiento).value());
  bool infinite = CheckInfinite && CheckInfinite->isOn();
  origin.LanzarTropas(tocado, count, infinite);
  // The order ends the selection, so another launch needs its origin tapped again.
  mPuntoOrigen = nullptr;
  mAlcance.Drop(mPuntosDestinoPosibles);
  mPuntoDestino = nullptr;
  lanzado = false;
}

// Works with nothing selected too, when it only stops the flash. The destination list keeps its
// entries until the next Refill or Drop.
void ControlsTutorial1::DesSelect() {
  mReachFlash.Stop();
  if (GameObject* selected = mPuntoOrigen.Get()) {
    BaseTutorial1& base = TutorialBaseOf(*selected);
    UnmarkOrigin(*base.RangoParticle, *base.OrigenParticle);
  }
  mPuntoOrigen = nullptr;
}

void ControlsTutorial1::RubbishController() {
  GameObject* selected = mPuntoOrigen.Get();
  if (selected != nullptr && TutorialBaseOf(*selected).DuenioBase1() != &gameObject()) DesSelect();
}

void ControlsTutorial1::SliderChanged(float) {
  ComprobeStatusTutorial();
}

void ControlsTutorial1::ComprobeStatusTutorial() {
  GameManagerTutorial1& director = Director();
  // A slider moved before the first base is touched completes nothing, because this flag is still
  // false then.
  if (!director.event_SliderSelector) return;
  director.event_SliderSelector = false;
  director.Step_SliderSelector->SetActive(false);
  director.event_Conquista = true;
}

void ControlsTutorial1::VisitRefs(engine::RefVisitor& visit) {
  visit(sliderLanzamiento)(CheckInfinite)(
      Gamemanager)(camaraTouchs)(mPuntoOrigen)(mPuntoDestino)(mPentagonos);
  // The optional holds no list after a launch, so it is tested before it is dereferenced.
  if (mPuntosDestinoPosibles) visit(*mPuntosDestinoPosibles);
  mReachFlash.VisitRefs(visit);
}

}  // namespace game
