/*
 * Writes the label from Start alone, by its text id.
 */
#include "localisation/ObtenerTextoMainMenu.h"

#include "localisation/LabelText.h"

namespace game {

void ObtenerTextoMainMenu::Start() {
  WriteLabelText(gameObject(), IDTexto);
}

}  // namespace game
