#pragma once

#include "platform/render/Atlas.h"

namespace content {

// The game's marks and widget pieces, painted white (or in greys, to be tinted as a whole)
// on `size` pixels square. Icons keep a margin so that they read at any size.
engine::Image8 PaintAttackIcon(int size);      // a sword
engine::Image8 PaintDefenceIcon(int size);     // a shield
engine::Image8 PaintBlockedIcon(int size);     // a strike glancing off a shield
engine::Image8 PaintSpeedIcon(int size);       // two chevrons
engine::Image8 PaintGenerationIcon(int size);  // a plus cut out of a disc
engine::Image8 PaintTroopsIcon(int size);      // a figure, head and shoulders
engine::Image8 PaintInfinityIcon(int size);
engine::Image8 PaintArrowIcon(int size);     // pointing down
engine::Image8 PaintLockIcon(int size);      // a padlock with a keyhole
engine::Image8 PaintPauseIcon(int size);     // two upright bars
engine::Image8 PaintRestartIcon(int size);   // an arrow turning round to its own tail
engine::Image8 PaintNextIcon(int size);      // an arrow to the right
engine::Image8 PaintUndoIcon(int size);      // an arrow over the top, turning back to the left
engine::Image8 PaintRedoIcon(int size);      // the same turning to the right
engine::Image8 PaintQuitIcon(int size);      // the power symbol: a broken ring, a bar
engine::Image8 PaintEmblem(int size);        // a bevelled hexagon with a pentagon at heart
engine::Image8 PaintHexagonPulse(int size);  // a hexagon outline over a faint fill
engine::Image8 PaintKnob(int size);          // a round handle over its soft shadow

// Pieces for sliced images: the returned border is what stays unstretched.
struct SlicedImage {
  engine::Image8 image;
  float border;
};
SlicedImage PaintPill(int size);    // bars and their fills: rounded ends
SlicedImage PaintButton(int size);  // a raised face on a darker lip
SlicedImage PaintCard(int size);    // a dark panel with a lighter rim
SlicedImage PaintToggleFrame(int size);
SlicedImage PaintRoundedSquare(int size);

// A square of the backdrop's grid: lines along its edges and quarters, to tile the map.
engine::Image8 PaintGridTile(int size);

}  // namespace content
