#pragma once

#include <cstdint>

#include "control/TeamColorSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace game {

class GameManagerTutorial1;
class TeamList;

// A team of the guided first battle: its colour and sprite. Its bases are one of the
// tutorial director's two lists, handed over by the director every frame; it keeps no list
// of its own, no ability statistics and no HUD.
class PlayerStatsTutorial1 final : public engine::ComponentOf<PlayerStatsTutorial1>,
                                   public TeamColorSource {
 public:
  using DirectorList = TeamList GameManagerTutorial1::*;

  engine::SpritePtr spriteEquipo;
  engine::Color colorEquipo;

  // The director's list of this team's bases; null before the first hand-over (or once
  // the director is gone).
  const TeamList* BasesConquistadas() const;
  void BasesConquistadas(GameManagerTutorial1& director, DirectorList list);
  int32_t Ntropas() const { return ntropas; }
  void Ntropas(int32_t value) { ntropas = value; }
  engine::Color ColorEquipo() const { return colorEquipo; }
  void ColorEquipo(engine::Color value) { colorEquipo = value; }
  engine::Color TeamColor() const override { return colorEquipo; }

  // Sum of the generation increments of the tutorial bases in `equipo`.
  int32_t Generacion(const TeamList& equipo) const;

  void VisitRefs(engine::RefVisitor& visit) override { visit(listHolder); }

 private:
  engine::Ref<GameManagerTutorial1> listHolder;
  DirectorList listField = nullptr;
  int32_t ntropas = 100;  // not read in the tutorial
};

}  // namespace game
