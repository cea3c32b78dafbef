#pragma once

#include <optional>
#include <vector>

#include "control/Mapping1.h"
#include "control/SelectionEffects.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/Input.h"

namespace engine {
class Camera;
class GameObject;
class Toggle;
}  // namespace engine

namespace game {

class TeamList;

// The human player's input, on the human team object. A finger that comes down on a base
// (or, off the interface, within a finger's slop of one) selects, deselects or launches;
// with a base selected, a tap that can do none of these flashes its reach circle, with the
// refusal sound when it fell on a base. One finger sliding pans the camera, unless it came
// down on the interface; two fingers zoom, as do Ctrl with the wheel and the + and - keys;
// the wheel alone steps the launch slider. A selection whose base is lost is dropped. It
// works whatever the time scale: launches ordered while time stands still leave when it
// runs again.
class Controls final : public engine::ComponentOf<Controls> {
 public:
  // World units panned per screen pixel, per unit of orthographic size.
  static constexpr float VelocidadMovimientoCamara = 0.0025f;

  engine::Ref<engine::GameObject> sliderLanzamiento;
  engine::Ref<engine::Toggle> CheckInfinite;
  engine::Ref<engine::GameObject> Gamemanager;
  engine::Ref<engine::Camera> camaraTouchs;
  engine::Vec2 touchStart;
  float zoomOutMin = 1.0f;
  float zoomOutMax = 10.0f;
  engine::AudioClipPtr Clicker;
  engine::AudioClipPtr DesClicker;
  engine::AudioClipPtr RefuseClicker;  // a tapped base the selection cannot reach

  engine::GameObject* PuntoOrigen() const { return mPuntoOrigen.Get(); }
  // None after a launch; empty before the first selection.
  const std::optional<std::vector<engine::Ref<engine::GameObject>>>& PuntosDestinoPosibles() const {
    return mPuntosDestinoPosibles;
  }
  engine::GameObject* PuntoDestino() const { return mPuntoDestino.Get(); }
  // Whether the selected base's reach circle is flashing, after a tap it could not answer.
  bool ReachFlashing() const { return mReachFlash.shown(); }

  void CompruebaToques();
  void ControlSeleccion(engine::GameObject& tocado, const TeamList& Equipo);
  void DesSelect();
  void ManejaZoom();
  void zoom(float increment);
  // Ctrl with the wheel, and the + and - keys: a step of zoom per notch or press.
  void ZoomFromDesktop();
  void CalculateMovement(engine::Vec2 pMovement);
  void ControlSliderTropas();
  void RubbishController();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  bool ScanTouchedBases();
  void Select(engine::GameObject& origen);
  void ShowReach();
  // A buzz for each base the team has taken since the last frame.
  void FeelCaptures();
  void Launch(engine::GameObject& tocado);
  void RefreshBases();
  void NoteWhereFingersCameDown(const engine::Input& input);
  bool CameDownOnInterface(int fingerId) const;

  engine::Ref<engine::GameObject> mPuntoOrigen;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mPuntosDestinoPosibles =
      std::vector<engine::Ref<engine::GameObject>>{};
  Mapping1 mAlcance;
  engine::Ref<engine::GameObject> mPuntoDestino;
  std::vector<engine::Ref<engine::GameObject>> mPentagonos;
  engine::Touch touch;
  engine::Vec2 touchPos;
  bool lanzado = false;
  int mBasesGained = 0;  // the team's, at the last frame
  RingFlash mReachFlash;
  // Whether each finger on the screen came down on the interface; a drag that starts on a
  // widget never pans, one that starts on the map pans over widgets too.
  struct FingerStart {
    int fingerId;
    bool onInterface;
  };
  static constexpr size_t kFingersAtOnce = 10;  // room made ahead; more still work
  std::vector<FingerStart> mFingerStarts;
};

}  // namespace game
