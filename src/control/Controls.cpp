/*
 * Turns touches, wheel and keys into selections, launches, pans and zooms, once per frame from
 * Update. A tap goes through ScanTouchedBases, which finds the base meant, to ControlSeleccion,
 * which asks ChooseTouch and then selects, deselects, launches or refuses. These steps share the
 * selected base and its destinations: Select sets both, a completed Launch clears both, and
 * DesSelect clears the base alone. Touches are handled before the check for a lost selection, so
 * Launch must cope with an origin whose owner has just changed.
 */
#include "control/Controls.h"

#include <algorithm>
#include <cmath>

#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace game {

using engine::GameObject;
using engine::Require;

namespace {

engine::Slider* SliderOn(GameObject* holder) {
  return holder != nullptr ? holder->GetComponentInChildren<engine::Slider>(true) : nullptr;
}

// Buzzes under the finger, milliseconds: a light one for a choice, a firmer one for a launch.
constexpr int kSelectBuzz = 12;
constexpr int kLaunchBuzz = 22;
constexpr int kCaptureBuzz = 40;  // a base the team takes

// Each notch or press of the desktop's zoom scales the view by this much.
constexpr float kDesktopZoomStep = 1.2f;
// More notches than this in one frame zoom no further.
constexpr float kMostDesktopSteps = 10;

}  // namespace

void Controls::Start() {
  RefreshBases();
  mAlcance.Reserve(scene(), &mPuntosDestinoPosibles);
  mFingerStarts.reserve(kFingersAtOnce);
}

void Controls::RefreshBases() {
  mPentagonos.clear();
  for (GameObject* base : scene().FindGameObjectsWithTag("pentagonos"))
    mPentagonos.emplace_back(*base);
}

void Controls::Update() {
  mReachFlash.Step(scene().time().unscaledDeltaTime());
  FeelCaptures();
  CompruebaToques();
  ZoomFromDesktop();
  ControlSliderTropas();
  RubbishController();
}

void Controls::CompruebaToques() {
  const engine::Input& input = scene().input();
  NoteWhereFingersCameDown(input);
  if (input.touchCount() == 1) {
    touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
      touchPos = camaraTouchs->ScreenToWorldPoint(touch.position);
      // A scan that returns false has not acted on the tap, so the second one cannot select or
      // launch twice.
      if (!ScanTouchedBases()) {
        // A base of the array is gone: search again and start over, once.
        RefreshBases();
        ScanTouchedBases();
      }
    }
    if (touch.phase == engine::TouchPhase::Moved && !CameDownOnInterface(touch.fingerId)) {
      // The minus sign makes the map follow the finger, and the size keeps the pan in step with
      // the zoom: at size 6, 100 pixels to the right move the camera 0.0025 * 6 * 100 = 1.5 units
      // left.
      float size = camaraTouchs->orthographicSize();
      CalculateMovement(touch.deltaPosition * (-VelocidadMovimientoCamara * size));
    }
  } else if (input.touchCount() == 2) {
    ManejaZoom();
  }
}

// Forgets the fingers that have left, then judges new ones and keeps the answer while they slide,
// so one that came down on a widget still counts as on the interface over the map. It has to run
// before the touches are handled, since both pan and tap ask CameDownOnInterface.
void Controls::NoteWhereFingersCameDown(const engine::Input& input) {
  const std::vector<engine::Touch>& touches = input.touches();
  std::erase_if(mFingerStarts, [&](const FingerStart& start) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const engine::Touch& t) { return t.fingerId == start.fingerId; });
  });
  for (const engine::Touch& t : touches) {
    auto start = std::find_if(mFingerStarts.begin(), mFingerStarts.end(),
                              [&](const FingerStart& s) { return s.fingerId == t.fingerId; });
    // A finger already down when these controls first see it is judged where it is then.
    if (start == mFingerStarts.end())
      mFingerStarts.push_back({t.fingerId, scene().ui().IsPointerOverGameObject(t.fingerId)});
    else if (t.phase == engine::TouchPhase::Began)
      start->onInterface = scene().ui().IsPointerOverGameObject(t.fingerId);
  }
}

bool Controls::CameDownOnInterface(int fingerId) const {
  auto start = std::find_if(mFingerStarts.begin(), mFingerStarts.end(),
                            [&](const FingerStart& s) { return s.fingerId == fingerId; });
  return start != mFingerStarts.end() && start->onInterface;
}

bool Controls::ScanTouchedBases() {
  const TeamList& own =
      Require(gameObject().GetComponent<PlayerStats>(), "PlayerStats beside Controls")
          .BasesConquistadas();
  for (const auto& entry : mPentagonos)
    if (entry.Get() == nullptr) return false;
  // A finger that came down on a widget means the widget, not a base beside it.
  const bool onMap = !CameDownOnInterface(touch.fingerId);
  // onMap turns off the slop alone: a base whose body lies right under the tap is found even for a
  // finger on a widget.
  if (GameObject* tocado = TappedBase(mPentagonos, *camaraTouchs, touch.position, onMap))
    ControlSeleccion(*tocado, own);
  else if (onMap)
    ShowReach();
  return true;
}

void Controls::ControlSeleccion(GameObject& tocado, const TeamList& Equipo) {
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
      if (mPuntoOrigen.Get() != nullptr) {
        ShowReach();
        PlayClip(gameObject(), RefuseClicker);
      }
      break;
  }
}

// Compares the team's count with the last frame's: 0 to 1 stays quiet, 1 to 2 buzzes, and 1 to 3
// within one frame buzzes once.
void Controls::FeelCaptures() {
  const auto* stats = gameObject().GetComponent<PlayerStats>();
  if (stats == nullptr) return;
  const int gained = stats->BasesConquistadas().gained();
  // The first base is handed out by the level, not taken.
  if (gained > mBasesGained && mBasesGained > 0) scene().haptics().Pulse(kCaptureBuzz);
  mBasesGained = gained;
}

void Controls::ShowReach() {
  if (GameObject* selected = mPuntoOrigen.Get())
    mReachFlash.Start(*BaseOf(*selected).RangoParticle);
}

void Controls::Select(GameObject& origen) {
  Base& base = BaseOf(origen);
  // Stopping the flash puts its circle back to its resting alpha, which MarkOrigin then reads and
  // keeps in the new colour.
  mReachFlash.Stop();
  mPuntoOrigen = origen;
  MarkOrigin(base);
  PlayClip(gameObject(), Clicker);
  scene().haptics().Pulse(kSelectBuzz);
  mAlcance.Refill(origen, mPuntosDestinoPosibles);
}

void Controls::Launch(GameObject& tocado) {
  lanzado = true;
  mPuntoDestino = tocado;
  mReachFlash.Stop();
  Base& origin = BaseOf(*mPuntoOrigen);
  MarkDestination(*BaseOf(tocado).DestinoParticle, OwnerColor(origin));
  PlayClip(gameObject(), DesClicker);
  scene().haptics().Pulse(kLaunchBuzz);
  // The count comes from the controls of the origin's owner; an origin captured in this
  // same frame has an owner without them, and the order goes no further.
  GameObject* owner = origin.DuenioBase1();
  Controls* ownerControls = owner != nullptr ? owner->GetComponent<Controls>() : nullptr;
  // The selection stays set on this path; RubbishController finds the changed owner later in the
  // same Update and drops it.
  if (ownerControls == nullptr) {
    lanzado = false;
    return;
  }
  engine::Slider& slider =
      Require(SliderOn(ownerControls->sliderLanzamiento.Get()), "launch slider");
  int32_t count = PacketCount(slider.value());
  bool infinite = CheckInfinite && CheckInfinite->isOn();
  origin.LanzarTropas(tocado, count, infinite);
  mPuntoOrigen = nullptr;
  // Leaves no list at all rather than an empty one, and keeps its memory for the next Select.
  mAlcance.Drop(mPuntosDestinoPosibles);
  mPuntoDestino = nullptr;
  lanzado = false;
}

// The destinations stay as they were: ChooseTouch reads them only while a base is selected, and
// the next Select refills them.
void Controls::DesSelect() {
  mReachFlash.Stop();
  if (GameObject* selected = mPuntoOrigen.Get()) {
    UnmarkOrigin(BaseOf(*selected));
  }
  mPuntoOrigen = nullptr;
}

// Takes each finger's last position as its position less its delta. Fingers that go from 150 to
// 200 pixels apart give (200 - 150) * 0.01 = 0.5, so size 6 becomes 5.5.
void Controls::ManejaZoom() {
  const engine::Input& input = scene().input();
  const engine::Touch& first = input.GetTouch(0);
  const engine::Touch& second = input.GetTouch(1);
  float before = engine::Distance(first.position - first.deltaPosition,
                                  second.position - second.deltaPosition);
  float now = engine::Distance(first.position, second.position);
  zoom((now - before) * 0.01f);
}

// A positive increment shrinks the orthographic size and so zooms in. zoomOutMin must not exceed
// zoomOutMax, or std::clamp has no defined result.
void Controls::zoom(float increment) {
  engine::Camera& camera = *camaraTouchs;
  camera.SetOrthographicSize(
      std::clamp(camera.orthographicSize() - increment, zoomOutMin, zoomOutMax));
}

void Controls::ZoomFromDesktop() {
  const engine::Input& input = scene().input();
  float steps = input.controlHeld() ? input.GetAxis("Mouse ScrollWheel") : 0.0f;
  if (input.GetKeyDown(engine::Key::Plus)) ++steps;
  if (input.GetKeyDown(engine::Key::Minus)) --steps;
  if (steps == 0) return;
  steps = std::clamp(steps, -kMostDesktopSteps, kMostDesktopSteps);
  const float size = camaraTouchs->orthographicSize();
  // Dividing by a power makes steps in and out undo each other within the limits: one step in
  // takes size 6 to 6 / 1.2 = 5, and one step out takes it back to 6.
  zoom(size - size / std::pow(kDesktopZoomStep, steps));
}

void Controls::CalculateMovement(engine::Vec2 pMovement) {
  // Along the camera's own axes, whatever its scale.
  GameObject& eye = camaraTouchs->gameObject();
  // The matrix columns are the camera's axes in world space, brought to length 1 so that scale
  // does not change the pan. An axis of zero length stays zero, which avoids a division by zero
  // and gives no movement along it.
  engine::Affine2 frame = eye.localToWorld();
  engine::Vec2 right{frame.a, frame.b}, up{frame.c, frame.d};
  if (right.LengthSquared() > 0) right = right * (1.0f / right.Length());
  if (up.LengthSquared() > 0) up = up * (1.0f / up.Length());
  eye.SetPosition(eye.position() + right * pMovement.x + up * pMovement.y);
}

void Controls::ControlSliderTropas() {
  const engine::Input& input = scene().input();
  float wheel = input.GetAxis("Mouse ScrollWheel");
  if (wheel == 0 || input.controlHeld()) return;  // with Ctrl, the wheel zooms
  engine::Slider& slider = Require(SliderOn(sliderLanzamiento.Get()), "launch slider");
  // Only the wheel's direction counts: a turn of 1 or of 3 in one frame both ask for 42 from 40.
  slider.SetValue(slider.value() + (wheel > 0 ? 2.0f : -2.0f));
}

void Controls::RubbishController() {
  GameObject* selected = mPuntoOrigen.Get();
  if (selected != nullptr && BaseOf(*selected).DuenioBase1() != &gameObject()) DesSelect();
}

void Controls::VisitRefs(engine::RefVisitor& visit) {
  visit(sliderLanzamiento)(CheckInfinite)(
      Gamemanager)(camaraTouchs)(mPuntoOrigen)(mPuntoDestino)(mPentagonos);
  if (mPuntosDestinoPosibles) visit(*mPuntosDestinoPosibles);
  mReachFlash.VisitRefs(visit);
}

}  // namespace game
