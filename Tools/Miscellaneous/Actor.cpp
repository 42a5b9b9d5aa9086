/*
 * Ties an actor's life to the current scene and its physics body, and supplies the defaults that
 * derived classes override. Construction registers the actor with the current scene if there is
 * one; destruction takes it out, tells the listeners, then destroys the body. While the body is
 * valid, position, bounds and transform come from it; otherwise the stored position and a fixed
 * box stand in.
 */
#include "Miscellaneous/Actor.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <utility>

namespace
{
constexpr float FallbackBoxSize = 32.0f;  // pixels, for an actor without a body

// Null at any missing link, so actors can be built and destroyed with no scene at all.
Scene* CurrentScene(GameData* data)
{
    if (!data || !data->sceneManager)
    {
        return nullptr;
    }
    return data->sceneManager->current;
}
}

Actor::Actor(GameData* data) : gameData(data) { JoinCurrentScene(); }

Actor::Actor(GameData* data, Vec2 position) : position(position), gameData(data) { JoinCurrentScene(); }

Actor::Actor(GameData* data, std::string name) : gameData(data), name(std::move(name)) { JoinCurrentScene(); }

// Runs inside the base constructor: a virtual call on the actor during AddActor reaches Actor's
// own version, not the derived one.
void Actor::JoinCurrentScene()
{
    if (Scene* scene = CurrentScene(gameData))
    {
        scene->AddActor(this);
    }
}

Actor::~Actor()
{
    if (Scene* scene = CurrentScene(gameData))
    {
        scene->RemoveActor(this);
    }
    // Whoever linked to this actor drops the link before the pointer dangles.
    linkChanged.Invoke(this);
    if (b2Body_IsValid(body))
    {
        Physics::DestroyBody(body);  // with the user data of its shapes
    }
}

std::string Actor::GetTypeName() { return "Actor"; }

void Actor::Update(float)
{
    if (b2Body_IsValid(body))
    {
        position = Physics::ToPixels(b2Body_GetPosition(body));
    }
}

void Actor::Draw(sf::RenderTarget&) {}

void Actor::OnContactBegin(ContactInfo) {}

void Actor::OnContactEnd(ContactInfo) {}

void Actor::OnContactHit(ContactInfo) {}

void Actor::OnSensorBegin(ContactInfo) {}

void Actor::OnSensorEnd(ContactInfo) {}

sf::FloatRect Actor::GetBounds()
{
    if (b2Body_IsValid(body))
    {
        const b3AABB box = b2Body_ComputeAABB(body);
        // Physics y points up and screen y down, so the negated upper bound becomes the top: y
        // from 2 to 5 gives top -5 and height 3, before scaling to pixels.
        const sf::FloatRect bounds(Physics::ToPixels(box.lowerBound.x), -Physics::ToPixels(box.upperBound.y),
                                   Physics::ToPixels(box.upperBound.x - box.lowerBound.x),
                                   Physics::ToPixels(box.upperBound.y - box.lowerBound.y));
        // Only an all-zero rectangle falls through to the fallback box.
        if (bounds.left != 0.0f || bounds.top != 0.0f || bounds.width != 0.0f || bounds.height != 0.0f)
        {
            return bounds;
        }
    }
    return {position.x, position.y, FallbackBoxSize, FallbackBoxSize};
}

ActorTransform Actor::GetTransform()
{
    if (!b2Body_IsValid(body))
    {
        return {position, 0.0f, {1.0f, 1.0f}};
    }
    // Read from the body, since position lags behind until the next Update.
    const Vec2 pixels = Physics::ToPixels(b2Body_GetPosition(body));
    return {pixels, Physics::ToScreenDegrees(b2Rot_GetAngle(b2Body_GetRotation(body))), {1.0f, 1.0f}};
}

bool Actor::CanRotate() { return b2Body_IsValid(body); }

// Goes through the virtual CanRotate, so overriding that one changes both answers.
bool Actor::CanResize() { return CanRotate(); }

float Actor::GetRotation() { return 0.0f; }

void Actor::SetRotation(float) {}

Vec2 Actor::GetSize() { return {FallbackBoxSize, FallbackBoxSize}; }

void Actor::SetSize(Vec2) {}

void Actor::ApplyProperties() {}

bool Actor::HasHandle() { return false; }

sf::FloatRect Actor::GetHandleRect() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

Vec2 Actor::GetHandlePoint() { return {0.0f, 0.0f}; }

void Actor::SetHandlePoint(Vec2) {}
