#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Rect.hpp>

#include <span>

// One camera blocker as the push-out reads it.
struct BlockerBox
{
    sf::FloatRect bounds;  ///< world pixels, y down
    bool active = true;
    bool blockX = true;
    bool blockY = true;
};

/// The view centre (pixels) pushed out of the boxes, taken in order, each tested against the view
/// the ones before it left. The view (viewSize pixels, centred on the centre) leaves an active box
/// it overlaps the shorter way along an axis the box blocks; a box blocking both axes pushes along
/// the shallower one, y on a tie. Rectangles that only touch do not overlap.
[[nodiscard]] Vec2 PushOutOfBlockers(Vec2 centre, Vec2 viewSize, std::span<const BlockerBox> blockers);
