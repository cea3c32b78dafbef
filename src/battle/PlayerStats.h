#pragma once

#include <cstdint>
#include <string>

#include "battle/TeamList.h"
#include "platform/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace game {

class Base;

// Makes a scene object a team: the bases it owns, its attack, defence and speed, its
// colour and sprite, and the HUD labels it refreshes every frame.
class PlayerStats final : public engine::ComponentOf<PlayerStats> {
 public:
  engine::SpritePtr spriteEquipo;
  engine::Color colorEquipo;
  engine::Ref<engine::GameObject> HUDATAQUE;
  engine::Ref<engine::GameObject> HUDDEFENSA;
  engine::Ref<engine::GameObject> HUDGENERACION;
  engine::Ref<engine::GameObject> HUDVELOCIDAD;
  engine::Ref<engine::GameObject> HUDCantidadTotalAliado;
  engine::Ref<engine::GameObject> mAvatar;

  TeamList& BasesConquistadas() { return basesConquistadas; }
  const TeamList& BasesConquistadas() const { return basesConquistadas; }
  int32_t Ntropas() const { return ntropas; }
  void Ntropas(int32_t value) { ntropas = value; }
  int32_t Defensa() const { return defensa; }
  void Defensa(int32_t value) { defensa = value; }
  int32_t Ataque() const { return ataque; }
  void Ataque(int32_t value) { ataque = value; }
  int32_t Velocidad() const { return velocidad; }
  void Velocidad(int32_t value) { velocidad = value; }
  engine::Color ColorEquipo() const { return colorEquipo; }
  void ColorEquipo(engine::Color value) { colorEquipo = value; }

  // Applies (+1) or removes (-1) the effect of a base's ability code on this team.
  void AdiciondeStatsABase(const std::string& tipo, Base& baseActual, int32_t operador);
  // Sum of the generation increments of the bases in `equipo`.
  int32_t Generacion(const TeamList& equipo) const;
  void ActualizarDatosHUD();

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& visit) override;

 private:
  int32_t ExtraeTotal(const TeamList& Equipo) const;
  void ActualizarTotalHUD();

  TeamList basesConquistadas;
  int32_t ntropas = 100;
  int32_t defensa = 1;
  int32_t ataque = 1;
  int32_t velocidad = 1;
};

// Writes a number into the text label on `labelObject`, if it has one.
void ShowNumber(const engine::Ref<engine::GameObject>& labelObject, int32_t value);

}  // namespace game
