/*
 * Keeps a team's attack, defence and speed, and writes its figures to the HUD on each update.
 * Those three are stored and shifted by AdiciondeStatsABase, while generation and the troop total
 * are summed afresh from the team's bases, so a change in a base shows without any notification.
 * The sums saturate, since a wrapped total would show as negative.
 */
#include "battle/PlayerStats.h"

#include "battle/AbilityType.h"
#include "battle/Base.h"
#include "battle/Int32.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace game {

using engine::GameObject;

void ShowNumber(const engine::Ref<GameObject>& labelObject, int32_t value) {
  engine::Require(labelObject->GetComponent<engine::Text>(), "text label")
      .SetText(std::to_string(value));
}

// `operador` is added as it is, so a +1 and a later -1 cancel out: attack goes from 1 to 2 and
// back. An index outside 0 to 3 leaves both team and base untouched.
void PlayerStats::AdiciondeStatsABase(const std::string& tipo, Base& baseActual, int32_t operador) {
  switch (AbilityIndex(tipo)) {
    case 0:
      ataque = SaturatingAdd(ataque, operador);
      break;
    case 1:
      defensa = SaturatingAdd(defensa, operador);
      break;
    case 2:
      velocidad = SaturatingAdd(velocidad, operador);
      break;
    case 3:
      baseActual.Incremento(3);  // gained or lost alike: the base keeps generating 3
      break;
    default:
      break;
  }
}

int32_t PlayerStats::Generacion(const TeamList& equipo) const {
  int32_t total = 0;
  for (const auto& base : equipo)
    total = SaturatingAdd(total, engine::Require(base->GetComponent<Base>(), "Base").Incremento());
  return total;
}

int32_t PlayerStats::ExtraeTotal(const TeamList& Equipo) const {
  int32_t total = 0;
  for (const auto& base : Equipo)
    total = SaturatingAdd(total, engine::Require(base->GetComponent<Base>(), "Base").Ntropas1());
  return total;
}

void PlayerStats::Start() {
  // Painted once, at start: setting ColorEquipo later changes the field but does not recolour the
  // avatar here.
  auto& avatar =
      engine::Require(mAvatar->GetComponent<engine::SpriteRenderer>(), "avatar sprite renderer");
  avatar.SetSprite(spriteEquipo);
  avatar.SetColor(colorEquipo);
  BasesConquistadas().Reserve(scene().physics().staticColliderCount());
}

void PlayerStats::Update() {
  ActualizarDatosHUD();
  ActualizarTotalHUD();
}

void PlayerStats::ActualizarDatosHUD() {
  ShowNumber(HUDATAQUE, ataque);
  ShowNumber(HUDDEFENSA, defensa);
  ShowNumber(HUDGENERACION, Generacion(basesConquistadas));
  ShowNumber(HUDVELOCIDAD, velocidad);
}

void PlayerStats::ActualizarTotalHUD() {
  ShowNumber(HUDCantidadTotalAliado, ExtraeTotal(basesConquistadas));
}

void PlayerStats::VisitRefs(engine::RefVisitor& visit) {
  visit(HUDATAQUE)(HUDDEFENSA)(HUDGENERACION)(HUDVELOCIDAD)(HUDCantidadTotalAliado)(mAvatar);
  basesConquistadas.VisitRefs(visit);
}

}  // namespace game
