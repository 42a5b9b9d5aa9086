/*
 * Keeps track of what the player touches, as lists of walls, floors and ceilings that the movement
 * code reads. A beginning contact is sorted by its normal: one-way platforms and slopes are dealt
 * with first and enter no list, and the rest is filed and stops the matching speed. An ending
 * contact undoes this by removing the body from the rays' ignore lists and one entry from the
 * contact lists. Sensor contacts go to damage handling and the two corner sensors instead.
 */
#include "States/Game/Actor/Player/Player.h"

#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Player/CornerSensors.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <algorithm>
#include <cmath>

namespace
{

bool IsTraversable(Actor* actor)
{
    // The cast yields null for other kinds of actor, which therefore count as solid.
    auto* floor = dynamic_cast<ActorLevelFloorCollider*>(actor);
    return floor && floor->traversable;
}

}  // namespace

void Player::OnSensorBegin(ContactInfo info)
{
    // Damage is handled before the tag filter, so contacts tagged Ignore still reach it.
    OnDamageTrigger(info);
    if (info.ownTag == "Ignore")
    {
        return;
    }
    lowerCorner->OnBegin(info);
    upperCorner->OnBegin(info);
}

void Player::OnSensorEnd(ContactInfo info)
{
    // Ends are passed on unfiltered, so the corner sensors can be told of the end of a contact
    // whose begin was held back.
    lowerCorner->OnEnd(info);
    upperCorner->OnEnd(info);
}

void Player::OnContactBegin(ContactInfo info)
{
    if (info.ownTag == "Ignore" || info.otherTag != "Platform" || !info.other)
    {
        return;
    }
    const Vec2 n = info.normal;
    const b2BodyId other = info.other->body;
    const bool traversable = IsTraversable(info.other);
    // A one-way platform met from straight above or below: the rays look through it while the box
    // passes.
    if (traversable && std::fabs(n.y) > 0.95f)
    {
        raycaster->IgnoreBody(other);
        return;
    }
    const SlopeContact slope = ClassifySlopeContact("Platform", n);
    if (slope.isSlope)
    {
        // Only a slope on the side the player is moving towards is hidden from the rays. Returning
        // here keeps slopes from stopping the player as walls do.
        if ((slope.side == 2 && velocity.x > 0.0f) || (slope.side == 1 && velocity.x < 0.0f))
        {
            raycaster->IgnoreBody(other);
        }
        return;
    }
    const float angle = DirectionToAngle(n);
    if (std::fabs(angle) > slopeMaxAngle)
    {
        velocity.x = 0.0f;
        (angle > 0.0f ? leftWalls : rightWalls).push_back(other);
    }
    // Y grows downward, so a floor's normal points to -1. The tolerance of 0.05 admits surfaces
    // tilted by up to about 18 degrees.
    if (n.y >= -1.05f && n.y <= -0.95f)
    {
        velocity.y = 0.0f;
        floors.push_back(other);
    }
    else if (n.y >= 0.95f && n.y <= 1.05f && !traversable)
    {
        velocity.y = 0.0f;
        ceilings.push_back(other);
    }
    if (traversable && n.y > 0.0f)
    {
        raycaster->IgnoreBody(other);
    }
}

void Player::OnContactEnd(ContactInfo info)
{
    if (info.ownTag == "Ignore" || info.otherTag != "Platform" || !info.other)
    {
        return;
    }
    const b2BodyId other = info.other->body;
    for (auto& [name, ray] : raycaster->rays)
    {
        std::erase_if(ray.ignoreList, [&](b2BodyId ignored) { return ignored == other; });
    }
    for (std::vector<b2BodyId>* list : {&leftWalls, &rightWalls, &floors, &ceilings})
    {
        // A body can be listed once per contact, so one end removes one entry, the newest, from
        // the first list that holds it.
        const auto found =
            std::find_if(list->rbegin(), list->rend(), [&](b2BodyId body) { return body == other; });
        if (found != list->rend())
        {
            // A reverse iterator's base lies one element further on, hence the next. In [A, B, A]
            // the end of A erases the last entry and leaves [A, B].
            list->erase(std::next(found).base());
            return;
        }
    }
}

Player::SlopeContact Player::ClassifySlopeContact(const std::string& otherTag, Vec2 n) const
{
    SlopeContact result;
    if (otherTag != "Platform")
    {
        return result;
    }
    const float angle = DirectionToAngle(n);
    const float magnitude = std::fabs(angle);
    // The second range is the first moved up by 100: with limits of 20 and 60, both 45 and 145
    // count as slopes.
    result.isSlope = (slopeMinAngle < magnitude && magnitude < slopeMaxAngle) ||
                     (slopeMinAngle < magnitude - 100.0f && magnitude - 100.0f < slopeMaxAngle);
    if (angle > 0.0f)
    {
        // The side comes from the signs of the angle and n.y together. OnContactBegin pairs side 1
        // with moving left and side 2 with moving right; an angle of 0 leaves the default.
        result.side = n.y >= 0.0f ? 1 : 2;
    }
    else if (angle < 0.0f)
    {
        result.side = n.y < 0.0f ? 1 : 2;
    }
    return result;
}
