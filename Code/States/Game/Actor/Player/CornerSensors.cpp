/*
 * Tracks the ledges within reach of a body through two sensor boxes, one on each side. Create adds
 * the boxes and resets the state; OnBegin and OnEnd apply the same tag filter, so the touches they
 * count up and down match. The corner, side and climb flag describe the latest touch only.
 */
#include "States/Game/Actor/Player/CornerSensors.h"

#include "Miscellaneous/Actor.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <SFML/Graphics/Rect.hpp>

#include <cmath>

namespace
{
bool IsCornerTag(const std::string& tag) { return tag == "corner_right" || tag == "corner_left"; }
}

void CornerSensors::Create(const std::string& prefix, b2BodyId body, Vec2 offset, float bodyWidth, Vec2 size)
{
    this->prefix = prefix;
    this->body = body;
    count = 0;
    side.clear();
    canClimb = false;

    // Just outside the body's sides, the boxes' tops at offset.y.
    const float y = offset.y + size.y / 2.0f;
    // For a width of 40 and size.x of 20 this is 30, so the right box spans 20 to 40 and its inner
    // edge meets the body's side.
    const float reach = std::fabs(bodyWidth) / 2.0f + size.x / 2.0f;
    Physics::AddSensorBox(body, {offset.x + reach, y, 0.0f, size.x, size.y}, RightTag());
    Physics::AddSensorBox(body, {offset.x - reach, y, 0.0f, size.x, size.y}, LeftTag());
}

void CornerSensors::OnBegin(const ContactInfo& info)
{
    if (info.other == nullptr || !IsCornerTag(info.otherTag) ||
        (info.ownTag != RightTag() && info.ownTag != LeftTag()))
    {
        return;
    }
    ++count;
    // The collider's right corner is a ledge on the player's left.
    side = info.otherTag == "corner_right" ? "Left" : "Right";
    const Vec2 p = info.other->GetTransform().position;
    const sf::FloatRect b = info.other->GetBounds();
    // Position is taken as the collider's centre: one 200 wide at x 500 has its right corner at
    // 600.
    const float x = side == "Left" ? p.x + b.width / 2.0f : p.x - b.width / 2.0f;
    cornerPoint = {x, p.y - b.height / 2.0f};
    const auto* collider = dynamic_cast<const ActorLevelFloorCollider*>(info.other);
    // An actor that is not a floor collider counts as climbable.
    canClimb = collider == nullptr || collider->canClimbCorner;
}

void CornerSensors::OnEnd(const ContactInfo& info)
{
    // The last touch's corner, side and climb flag stay for the state machine.
    if (info.other == nullptr || !IsCornerTag(info.otherTag) ||
        (info.ownTag != RightTag() && info.ownTag != LeftTag()))
    {
        return;
    }
    if (count > 0)
    {
        --count;
    }
}
