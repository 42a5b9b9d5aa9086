#pragma once

#include "Miscellaneous/Vec2.h"

#include <cstdint>

// Value ids of physics objects. An id holds a slot (index1 = slot + 1, 0 is null) and the slot's
// generation when it was made, so an id of a destroyed object never reads valid again.
// These headers never include Box2D: only the physics glue does.

struct b2WorldId
{
    uint16_t index1 = 0;
    uint16_t generation = 0;
};

struct b2BodyId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

struct b2ShapeId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

struct b2JointId
{
    int32_t index1 = 0;
    uint16_t world0 = 0;
    uint16_t generation = 0;
};

inline constexpr b2WorldId b2_nullWorldId{};
inline constexpr b2BodyId b2_nullBodyId{};
inline constexpr b2ShapeId b2_nullShapeId{};
inline constexpr b2JointId b2_nullJointId{};

/// What a new world is made from (metres, y up).
struct b2WorldDef
{
    Vec2 gravity{0.0f, -10.0f};
    bool enableSleep = true;
};
