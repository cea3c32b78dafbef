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

class GameManagerTutorial1;
class TeamList;

// The human player's controls in the guided first battle, on the human team object beside
// PlayerStatsTutorial1: a finger coming down on a base selects, deselects or launches as
// in Controls, with its finger's slop and its answers to a tap the selection cannot take,
// and no pan, zoom or wheel. A touch on any base completes the first step and
// a change of the launch slider the second. They work whatever the time scale.
class ControlsTutorial1 final : public engine::ComponentOf<ControlsTutorial1> {
 public:
  engine::Ref<engine::GameObject> sliderLanzamiento;
  engine::Ref<engine::Toggle> CheckInfinite;  // none: launches are never unlimited
  engine::Ref<engine::GameObject> Gamemanager;
  engine::Ref<engine::Camera> camaraTouchs;
  engine::Vec2 touchStart;  // not read in the tutorial
  float zoomOutMin = 1.0f;  // not read in the tutorial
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
  void RubbishController();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  GameManagerTutorial1& Director() const;
  void SliderChanged(float value);
  void ComprobeStatusTutorial();
  void Select(engine::GameObject& origen);
  void Launch(engine::GameObject& tocado);
  void ShowReach();

  engine::Ref<engine::GameObject> mPuntoOrigen;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mPuntosDestinoPosibles =
      std::vector<engine::Ref<engine::GameObject>>{};
  Mapping1 mAlcance;
  engine::Ref<engine::GameObject> mPuntoDestino;
  std::vector<engine::Ref<engine::GameObject>> mPentagonos;
  engine::Touch touch;
  engine::Vec2 touchPos;
  bool lanzado = false;
  RingFlash mReachFlash;
};

}  // namespace game
