/*
 * Fetches the text afresh by IDTexto on each enable.
 */
#include "localisation/ObtenerTexto.h"

#include "localisation/LabelText.h"

namespace game {

void ObtenerTexto::OnEnable() {
  WriteLabelText(gameObject(), IDTexto);
}

}  // namespace game
