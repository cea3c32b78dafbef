#pragma once

#include <cstddef>

#include "platform/Vec2.h"
#include "platform/render/Atlas.h"

namespace content {

// The shapes that tell the teams apart without their colours, in the order a level's teams
// take them: the human team first, then the computer teams. Neutral bases keep the
// pentagon, which no team takes.
enum class TeamShape { kDisc, kSquare, kTriangle, kDiamond, kStar, kCross, kWedge, kBar };
inline constexpr size_t kTeamShapeCount = 8;

// The shape for the team at `index` in the level's order (human first); past the last shape
// they come round again.
TeamShape TeamShapeAt(size_t index);
const char* TeamShapeName(TeamShape shape);

// Signed distance to the shape in unit coordinates (the square from -1 to 1, y up),
// negative inside. Every shape covers about the area of the neutral pentagon.
float TeamShapeDistance(TeamShape shape, engine::Vec2 p);

// A base of that shape: a bright bevel round a face lit from above, to be tinted.
engine::Image8 PaintTeamBase(TeamShape shape, int size);
// The team's HUD emblem: a bevelled hexagon with the team's shape at heart.
engine::Image8 PaintTeamEmblem(TeamShape shape, int size);

}  // namespace content
