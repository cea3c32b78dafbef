#pragma once

#include <optional>
#include <vector>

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
// selects, deselects or launches; one finger sliding pans the camera, unless it came down on
// the interface; two fingers zoom; the mouse wheel steps the launch slider. A selection
// whose base is lost is dropped. It works whatever the time scale: launches ordered while
// time stands still leave when it runs again.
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

  engine::GameObject* PuntoOrigen() const { return mPuntoOrigen.Get(); }
  // None after a launch; empty before the first selection.
  const std::optional<std::vector<engine::Ref<engine::GameObject>>>& PuntosDestinoPosibles() const {
    return mPuntosDestinoPosibles;
  }
  engine::GameObject* PuntoDestino() const { return mPuntoDestino.Get(); }

  void CompruebaToques();
  void ControlSeleccion(engine::GameObject& tocado, const TeamList& Equipo);
  void DesSelect();
  void ManejaZoom();
  void zoom(float increment);
  void CalculateMovement(engine::Vec2 pMovement);
  void ControlSliderTropas();
  void RubbishController();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  bool ScanTouchedBases();
  void Select(engine::GameObject& origen);
  void Launch(engine::GameObject& tocado);
  void RefreshBases();
  void NoteWhereFingersCameDown(const engine::Input& input);
  bool CameDownOnInterface(int fingerId) const;

  engine::Ref<engine::GameObject> mPuntoOrigen;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mPuntosDestinoPosibles =
      std::vector<engine::Ref<engine::GameObject>>{};
  engine::Ref<engine::GameObject> mPuntoDestino;
  std::vector<engine::Ref<engine::GameObject>> mPentagonos;
  engine::Touch touch;
  engine::Vec2 touchPos;
  bool lanzado = false;
  // Whether each finger on the screen came down on the interface; a drag that starts on a
  // widget never pans, one that starts on the map pans over widgets too.
  struct FingerStart {
    int fingerId;
    bool onInterface;
  };
  std::vector<FingerStart> mFingerStarts;
};

}  // namespace game
