/*
 * Builds a room out of colliders the lift owns, slides one of its doors and sends the player to
 * the level selector from a sensor inside. PlaceColliders derives the geometry from the position:
 * the ends of both door paths, the six blocks and the lift's own body. Update lays the room out
 * again when the position differs from lastPosition, then moves the chosen door along its path by
 * elapsed over animTime. Interact only resets that clock; the movement itself happens in the
 * following updates.
 */
#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/LiftAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"
#include "States/LevelSelector/GameSelector.h"

#include <algorithm>

SKARN_REGISTER_ACTOR(Lift, "Lift", "Level/Lift")

namespace
{
// The room round the position, pixels, y down: each block's centre offset and size.
struct Block
{
    Vec2 centre;
    Vec2 size;
};
// With y down, the roof covers -250 to -200, the side walls -200 to -50, and the floor starts at
// 290 - 25 = 265, which is FloorTop. The gap between wall and floor on each side is the doorway.
constexpr Block Roof{{0.0f, -225.0f}, {500.0f, 50.0f}};
constexpr Block Floor{{0.0f, 290.0f}, {500.0f, 50.0f}};
constexpr Block LeftWall{{-225.0f, -125.0f}, {50.0f, 150.0f}};
constexpr Block RightWall{{225.0f, -125.0f}, {50.0f, 150.0f}};
// A closed door spans 105 +/- 162.5, so -57.5 to 267.5, and overlaps both the wall above and the
// floor. Open, it spans -372.5 to -47.5 and leaves the doorway free.
constexpr Vec2 DoorSize{25.0f, 325.0f};
constexpr float DoorX = 225.0f;
constexpr float DoorClosedY = 105.0f;
constexpr float DoorOpenY = -210.0f;

// The run's asset cache, or one of the lift's own for a lift made without data (never in the game).
AssetManager& AssetsFor(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

// Null when there is no data, no scene manager or no current scene; callers must allow for that.
Scene* CurrentSceneOf(GameData* data)
{
    return data != nullptr && data->sceneManager != nullptr ? data->sceneManager->current : nullptr;
}

void Place(ActorLevelFloorCollider* block, Vec2 centre, Vec2 size)
{
    if (block == nullptr)
    {
        return;
    }
    // Position and size are set first so that CreateBody finds the new values.
    block->position = centre;
    block->size = size;
    block->CreateBody();
}

}

Lift::Lift(GameData* data, Vec2 position)
    : Interactable(data, position), liftSprite(AssetsFor(data)), doorSprite(AssetsFor(data))
{
    const b2WorldId world = data != nullptr ? data->worldId : b2_nullWorldId;
    body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, true);

    // A lift in the level selector is scenery: behind its neighbours, and no way out.
    Scene* scene = CurrentSceneOf(data);
    // The cast of a null scene gives null, so a lift without a scene gets the trigger too.
    if (dynamic_cast<GameSelector*>(scene) != nullptr)
    {
        depth = -1.0f;
    }
    else
    {
        Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, TriggerWidth, TriggerHeight}, "Trigger");
        LogLine("Lift created with transition trigger", LogLevel::Info, false);
    }

    // The blocks belong to the lift: out of the scene's list, so it neither updates, draws, saves
    // nor deletes them.
    for (ActorLevelFloorCollider** block : {&roof, &floor, &leftWall, &rightWall, &rightDoor, &leftDoor})
    {
        *block = new ActorLevelFloorCollider(data, {0.0f, 0.0f});
        if (scene != nullptr)
        {
            scene->RemoveActor(*block);
        }
    }
    // Called directly rather than through LayoutColliders, which is virtual: during construction
    // an override in a derived class would not be reached.
    PlaceColliders();

    const auto declare = [this](const char* name, int type, void* value) {
        properties.Add(Property::Declare(name, type, value));
        // A pointer to a virtual method still dispatches, so a derived class's LayoutColliders
        // runs when a property changes.
        properties.Get(properties.count - 1).onChanged.Add(this, &Lift::LayoutColliders);
    };
    declare("Position", Property::Position, &this->position);
    declare("Door in rightside", Property::Bool, &doorOnRight);
    declare("Anim Time", Property::Float, &animTime);
    Property& time = properties.Get(properties.count - 1);
    time.min = 0.1f;
    time.max = 10.0f;

    liftSprite.SetTexture(LiftAssetPaths::Room);
    liftSprite.SetOrigin({0.5f, 0.5f});
    doorSprite.SetTexture(LiftAssetPaths::Door);
    doorSprite.SetOrigin({0.5f, 0.5f});
}

Lift::~Lift()
{
    // Their destructors destroy their bodies; none of them is in a scene's list.
    for (ActorLevelFloorCollider* block : {roof, floor, leftWall, rightWall, rightDoor, leftDoor})
    {
        delete block;
    }
}

std::string Lift::GetTypeName() { return "Lift"; }

void Lift::Update(float dt)
{
    if (position != lastPosition)
    {
        LayoutColliders();
    }

    ActorLevelFloorCollider* door = doorOnRight ? rightDoor : leftDoor;
    const Vec2 closed = doorOnRight ? rightDoorClosed : leftDoorClosed;
    const Vec2 open = doorOnRight ? rightDoorOpen : leftDoorOpen;
    if (door != nullptr && b2Body_IsValid(body))
    {
        // Written as a negated test so that NaN is caught along with zero and negative times,
        // before the division below.
        if (!(animTime > 0.0f))
        {
            // No length to share out: the door stays where it is.
            animating = false;
        }
        else if (animTime > elapsed)
        {
            // With animTime 2 and elapsed 1 after this step, t is 0.5 and an opening door stands
            // at 105 - 315 * 0.5 = -52.5 from the position. The clock is shared by both
            // directions; only the ends swap.
            elapsed += dt;
            // Held to the path's ends: the last step would carry the door past its open point.
            const float t = std::clamp(elapsed / animTime, 0.0f, 1.0f);
            if (direction == 0)
            {
                door->position = closed + (open - closed) * t;
            }
            else if (direction == 1)
            {
                door->position = open + (closed - open) * t;
            }
            door->CreateBody();
        }
        else if (elapsed > animTime)
        {
            // Reached when animTime was shortened below the time already run.
            elapsed = animTime;
        }
        if (animTime > 0.0f && elapsed >= animTime)
        {
            elapsed = animTime;
            animating = false;
        }
    }

    Actor::Update(dt);
    // Checked again so that a position changed during the base update is followed in the same
    // frame.
    if (position != lastPosition)
    {
        LayoutColliders();
    }
}

void Lift::Draw(sf::RenderTarget& target)
{
    liftSprite.SetPosition(position);
    liftSprite.Draw(target);
    // One sprite serves both doors. It is placed from the collider's position, so the picture
    // follows the sliding body.
    for (ActorLevelFloorCollider* door : {leftDoor, rightDoor})
    {
        if (door != nullptr)
        {
            doorSprite.SetPosition(door->position);
            doorSprite.Draw(target);
        }
    }
}

void Lift::OnSensorBegin(ContactInfo contact)
{
    // The cast also turns away a contact that carries no actor.
    if (contact.ownTag != "Trigger" || dynamic_cast<Player*>(contact.other) == nullptr)
    {
        return;
    }
    if (gameData != nullptr && gameData->sceneManager != nullptr)
    {
        // Refused only while a switch is already loading, which then leaves the level anyway.
        static_cast<void>(gameData->sceneManager->LoadScene("GameSelector"));
    }
}

bool Lift::CanResize() { return false; }

void Lift::ApplyProperties() { LayoutColliders(); }

void Lift::Interact()
{
    LogLine("Toggle lift", LogLevel::Info, false);
    if (used)
    {
        return;
    }
    // The opening that starts by itself does not set animating, so an activation during it starts
    // the slide again from the closed end. If a movement is already flagged, it runs on untouched,
    // yet the single use is still spent.
    if (!animating)
    {
        direction = 0;
        animating = true;
        elapsed = 0.0f;
    }
    used = true;
}

void Lift::LayoutColliders() { PlaceColliders(); }

void Lift::PlaceColliders()
{
    // The path ends come first because the doors are placed on the closed ones below.
    rightDoorClosed = position + Vec2{DoorX, DoorClosedY};
    leftDoorClosed = position + Vec2{-DoorX, DoorClosedY};
    rightDoorOpen = position + Vec2{DoorX, DoorOpenY};
    leftDoorOpen = position + Vec2{-DoorX, DoorOpenY};

    Place(roof, position + Roof.centre, Roof.size);
    Place(floor, position + Floor.centre, Floor.size);
    Place(leftWall, position + LeftWall.centre, LeftWall.size);
    Place(rightWall, position + RightWall.centre, RightWall.size);
    Place(rightDoor, rightDoorClosed, DoorSize);
    Place(leftDoor, leftDoorClosed, DoorSize);

    Physics::SetTransform(body, position, 0.0f);
    // Recorded last, so Update sees no difference until the position changes again.
    lastPosition = position;
}
