#pragma once

#include "Miscellaneous/ContactInfo.h"
#include "Miscellaneous/Core/Vec2.h"
#include "Miscellaneous/Physics/Physics.h"

#include <string>

// A pair of small sensors beside the player (one each side) that notice the corner sensors level
// floor colliders carry at their top corners: where the last touched ledge is and whether it can
// be climbed.
class CornerSensors
{
public:
    int count = 0;  ///< corners touched now; never below 0
    b2BodyId body = b2_nullBodyId;
    Vec2 cornerPoint;  ///< the touched collider's top corner on the player's side, pixels
    std::string side;  ///< "Right" or "Left": where that corner is from the player
    bool canClimb = false;
    std::string prefix;  ///< "up" or "down"; tags are prefix + "corner_sensor_right"/"_left"

    /// Two size.x x size.y sensors on body, at offset.y + size.y / 2 and just outside bodyWidth.
    void Create(const std::string& prefix, b2BodyId body, Vec2 offset, float bodyWidth, Vec2 size);
    void OnBegin(const ContactInfo& info);
    void OnEnd(const ContactInfo& info);

    [[nodiscard]] std::string RightTag() const { return prefix + "corner_sensor_right"; }
    [[nodiscard]] std::string LeftTag() const { return prefix + "corner_sensor_left"; }
};
