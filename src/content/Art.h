#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/TeamShapes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/render/Atlas.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"

namespace content {

// An image of the atlas painted after the first frame: its region is blank until then.
struct LaterImage {
  std::string name;
  std::function<engine::Image8()> paint;
};

// The sprites and sounds that prefabs are built with, painted and synthesised once at
// start-up; the sprites are regions of one atlas. Sprites marked sliced have a border for
// sliced images.
struct Art {
  engine::SpritePtr pentagon;  // neutral bases and their fill gauges
  // Each team's sprite (its bases, gauges and packets) and HUD emblem, by TeamShape.
  std::array<engine::SpritePtr, kTeamShapeCount> teamShapes;
  std::array<engine::SpritePtr, kTeamShapeCount> teamEmblems;
  engine::SpritePtr glow;    // back lights
  engine::SpritePtr circle;  // packets: a disc with a darker rim
  engine::SpritePtr ring;    // the reach indicator
  engine::SpritePtr spark;   // particle effects
  engine::SpritePtr avatar;  // a team emblem: a bevelled hexagon with a pentagon at heart
  std::array<engine::SpritePtr, 4> abilityIcons;  // attack, defence, speed, generation
  engine::SpritePtr troopsIcon;                   // a team's total troops
  engine::SpritePtr blocked;                      // a hit the defence stopped
  engine::SpritePtr panel;                        // widget backgrounds (sliced)
  engine::SpritePtr pill;                         // bars and fills with round ends (sliced)
  engine::SpritePtr knob;                         // slider handles
  engine::SpritePtr button;                       // raised buttons (sliced)
  engine::SpritePtr card;                         // end panels (sliced)
  engine::SpritePtr toggle;                       // a toggle's frame (sliced)
  engine::SpritePtr infinite;                     // the infinite launcher's icon
  engine::SpritePtr lock;                         // a locked level
  engine::SpritePtr arrow;                        // a tutorial hint pointing down
  engine::SpritePtr pause;                        // the pause button
  engine::SpritePtr restart;                      // play the level again
  engine::SpritePtr next;                         // on to the next level
  engine::SpritePtr undo;                         // the editor's undo and redo
  engine::SpritePtr redo;
  engine::SpritePtr quit;     // close the game
  engine::SpritePtr hexagon;  // the music visual's pulse
  engine::SpritePtr grid;     // the map's backdrop, tiled
  engine::SpritePtr logo;     // the word "Conquista"; null when the font file is missing
  engine::AudioClipPtr captureSound;
  engine::AudioClipPtr selectSound;           // an origin is selected
  engine::AudioClipPtr launchSound;           // a launch is ordered
  engine::AudioClipPtr clickSound;            // a button is clicked
  engine::AudioClipPtr lockedSound;           // a locked button is pressed: a duller, quieter click
  std::vector<engine::AudioStreamPtr> songs;  // sequenced as they play
  engine::Font font;  // labels, regular and bold; not loaded when the font file is missing
  std::string fontError;
  engine::Atlas atlas;            // the pixels of every sprite above, and the font's
  std::vector<LaterImage> later;  // in the order PaintLater paints them
};

// kAll paints every image at once; kMenuFirst only what the main menu draws, and leaves
// the others, their regions blank, to PaintLater: the menu shows sooner.
enum class Painting { kAll, kMenuFirst };

Art MakeArt(Painting painting = Painting::kAll);
// Paints the next image left for later into the atlas (see Atlas::repaints); true while
// others remain.
bool PaintLater(Art& art);

// Images by their regions' names.
using PaintedImages = std::vector<std::pair<std::string, engine::Image8>>;
// The images left for later, painted in order apart from any atlas, so that a thread may
// paint them while the atlas is drawn from; PlacePainted puts them in.
PaintedImages PaintApart(std::vector<LaterImage> later);
// Paints the images into their regions of the atlas (see Atlas::repaints).
void PlacePainted(Art& art, const PaintedImages& images);

// DejaVu Sans from the system (fonts-dejavu-core), or the file `variable` names (for the
// bold face, CONQUISTA_BOLD_FONT); `file` is the system file's name.
std::string FontPath(const char* variable, const char* file);

}  // namespace content
