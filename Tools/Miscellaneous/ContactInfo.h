#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <string>

class Actor;

// What an actor's contact and sensor handlers receive, by value, from the scene's physics step.
struct ContactInfo
{
    Actor* other = nullptr;  ///< the other shape's actor; null when that shape has no owner. Borrowed.
    Vec2 normal;             ///< physics axes (y up); see the scene's contact dispatch for which normal
    std::string ownTag;      ///< tag of the receiver's own shape ("" without user data)
    std::string otherTag;
};
