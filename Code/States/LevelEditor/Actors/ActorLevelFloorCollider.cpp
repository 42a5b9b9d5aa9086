#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <cmath>

SKARN_REGISTER_ACTOR(ActorLevelFloorCollider, "Floor Collider", "Level/Colliders")

namespace
{
/// A usable side in pixels, or 0, which the glue turns into its smallest box.
float UsableSide(float side) { return std::isfinite(side) && side > 0.0f ? side : 0.0f; }
}

ActorLevelFloorCollider::ActorLevelFloorCollider(GameData* data, Vec2 position) : Actor(data, position)
{
    // Not through the virtual call: a derived class is not built yet.
    BuildBody();

    const auto declare = [this](const std::string& name, int type, void* value) -> Property& {
        Property property;
        property.name = name;
        property.type = type;
        property.value = value;
        properties.Add(property);
        Property& added = properties.Get(properties.count - 1);
        added.onChanged.Add(this, &ActorLevelFloorCollider::CreateBody);
        return added;
    };
    declare("Position", Property::Position, &this->position);
    Property& sizeProperty = declare("Size", Property::Position, &size);
    sizeProperty.min = 1.0f;
    sizeProperty.max = 99999.0f;
    Property& rotationProperty = declare("Rotation", Property::Float, &rotation);
    rotationProperty.min = 0.0f;
    rotationProperty.max = 360.0f;
    declare("Traversable", Property::Bool, &traversable);
    declare("Corner Left Enabled", Property::Bool, &cornerLeftEnabled);
    declare("Corner Right Enabled", Property::Bool, &cornerRightEnabled);
    declare("Can Climb Corner", Property::Bool, &canClimbCorner);
}

ActorLevelFloorCollider::ActorLevelFloorCollider(GameData* data, const char* name)
    : Actor(data, std::string(name))
{}

std::string ActorLevelFloorCollider::GetTypeName() { return "LevelFloorCollider"; }

void ActorLevelFloorCollider::Update(float) {}

void ActorLevelFloorCollider::Draw(sf::RenderTarget&) {}

float ActorLevelFloorCollider::GetRotation() { return rotation; }

void ActorLevelFloorCollider::SetRotation(float degrees) { rotation = degrees; }

Vec2 ActorLevelFloorCollider::GetSize() { return size; }

void ActorLevelFloorCollider::SetSize(Vec2 newSize) { size = newSize; }

void ActorLevelFloorCollider::ApplyProperties() { CreateBody(); }

void ActorLevelFloorCollider::CreateBody() { BuildBody(); }

void ActorLevelFloorCollider::BuildBody()
{
    if (b2Body_IsValid(body))
    {
        Physics::DestroyBody(body);
    }
    const b2WorldId world = gameData ? gameData->worldId : b2_nullWorldId;
    body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
    const float width = UsableSide(size.x);
    const float height = UsableSide(size.y);
    Physics::AddBox(body, {0.0f, 0.0f, 0.0f, width, height}, "Platform");
    Physics::SetTransform(body, position, rotation);

    // Corners only where the block is square to the screen; the sensors turn with the body.
    if (!std::isfinite(rotation) || std::fmod(std::trunc(rotation), 90.0f) != 0.0f)
    {
        return;
    }
    const float inset = CornerSize * 0.5f;
    if (cornerLeftEnabled)
    {
        Physics::AddSensorBox(
            body, {inset - width * 0.5f, inset - height * 0.5f, 0.0f, CornerSize, CornerSize}, "corner_left");
    }
    if (cornerRightEnabled)
    {
        Physics::AddSensorBox(body,
                              {width * 0.5f - inset, inset - height * 0.5f, 0.0f, CornerSize, CornerSize},
                              "corner_right");
    }
}
