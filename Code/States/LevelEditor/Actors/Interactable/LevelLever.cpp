/*
 * Relays an activation to one linked object and draws the lever itself. The constructor declares
 * the editable properties, and their change listeners drive the rest: several rebuild the physics
 * body, the link moves its subscription, and the activation flag calls Interact. The link is kept
 * in step by three fields: the property writes linkedObject, while subscribedActor and
 * subscriptionId remember which listener has to be removed. Draw advances the handle's swing from
 * the game data's dt, which is why Update is empty.
 */
#include "States/LevelEditor/Actors/Interactable/LevelLever.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cmath>

SKARN_REGISTER_ACTOR(LevelLever, "Lever", "Level/Interactables")

namespace
{
constexpr float BodyRadius = 1.0f;  // pixels

// The run's asset cache, or one of the lever's own for a lever made without data (never in the game).
AssetManager& AssetsFor(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    // Made on the first call and never deleted, so it outlives the sprites built on it.
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

Property Declare(const char* name, int type, void* value, float min = 0.0f, float max = 0.0f)
{
    return Property::Declare(name, type, value, min, max);
}
}

LevelLever::LevelLever(GameData* data, Vec2 position) : Interactable(data, position)
{
    BuildBody();

    handleSprite = new ShadedSprite(AssetsFor(data));
    handleSprite->SetTexture(DoorLeverAssetPaths::Handle);
    handleSprite->SetOrigin({0.5f, 1.0f});
    baseSprite = new ShadedSprite(AssetsFor(data));
    baseSprite->SetTexture(DoorLeverAssetPaths::Base);
    baseSprite->SetOrigin({0.5f, 0.5f});

    // A property added through here gets ApplyProperties as a listener, so changing it rebuilds
    // the body. Sprite Size is added without it because Draw reads the scale afresh each time.
    const auto rebuilds = [this](Property property) {
        properties.Add(std::move(property));
        Property& added = properties.Get(properties.count - 1);
        added.onChanged.Add(this, &LevelLever::ApplyProperties);
        return &added;
    };
    // The constructor's parameter hides the member, so this-> matters: a property bound to the
    // parameter would point at a dead variable once the constructor returns.
    rebuilds(Declare("Position", Property::Position, &this->position));
    rebuilds(Declare("Size", Property::Position, &size, 0.1f, 20.0f));
    rebuilds(Declare("Rotation", Property::Float, &rotation, 0.0f, 360.0f));
    rebuilds(Declare("Rotation Speed", Property::Float, &rotationSpeed, 0.0f, 720.0f));
    rebuilds(Declare("Interaction Radius", Property::Float, &interactionRadius, 20.0f, 500.0f));
    rebuilds(Declare("Is Activated", Property::Bool, &isActivated))
        ->onChanged.Add(this, &LevelLever::OnActivatedChanged);
    properties.Add(Declare("Sprite Size", Property::Size, &spriteSize, 0.1f, 10.0f));
    Property link = Declare("Linked object", Property::ActorLink, &linkedObject);
    link.linkKind = Property::InteractableLink;
    properties.Add(std::move(link));
    properties.Get(properties.count - 1).onChanged.Add(this, &LevelLever::OnLinkChanged);

    handleAngle = initialHandleAngle;
    LogLine("Created Lever at position " + position.ToString(), LogLevel::Info, false);
}

LevelLever::~LevelLever()
{
    // Without this the linked object could later call OnLinkedActorGone on a deleted lever.
    Unsubscribe();
    delete handleSprite;
    handleSprite = nullptr;
    delete baseSprite;
    baseSprite = nullptr;
}

std::string LevelLever::GetTypeName() { return "LevelLever"; }

void LevelLever::Update(float) {}

void LevelLever::Draw(sf::RenderTarget& target)
{
    if (linkedObject != nullptr)
    {
        const sf::Vertex line[] = {{{position.x, position.y}, sf::Color::Red},
                                   {{linkedObject->position.x, linkedObject->position.y}, sf::Color::Red}};
        target.draw(line, 2, sf::Lines);
    }

    const float goal = isActivated ? OnAngle : OffAngle;
    // The speed's sign is dropped, so a negative one still swings towards the goal. At 360 degrees
    // per second and a dt of 1/60 s the step is 6 degrees, so the 90 degrees between the two ends
    // take 15 draws.
    const float step = std::fabs(rotationSpeed) * (gameData != nullptr ? gameData->dt : 0.0f);
    // Snapping within one step keeps the handle from swinging to and fro past its goal.
    if (std::fabs(goal - handleAngle) <= step)
    {
        handleAngle = goal;
    }
    else
    {
        handleAngle += goal > handleAngle ? step : -step;
    }

    if (handleSprite == nullptr)
    {
        return;
    }
    const float radians = rotation * 3.14159265f / 180.0f;
    // The drop (0, 75) is turned with the lever: at 90 degrees and scale 1 the pivot lies 75
    // pixels to the left of the position.
    const Vec2 pivot{position.x - HandleDrop * std::sin(radians) * spriteSize.x,
                     position.y + HandleDrop * std::cos(radians) * spriteSize.y};
    handleSprite->SetPosition(pivot);
    handleSprite->SetRotation(handleAngle + rotation);
    handleSprite->SetScale(spriteSize);
    handleSprite->sprite.setColor(isActivated ? onColour : offColour);
    handleSprite->Draw(target);
    if (baseSprite != nullptr)
    {
        baseSprite->SetPosition(position);
        baseSprite->SetRotation(rotation);
        baseSprite->SetScale(spriteSize);
        baseSprite->Draw(target);
    }
}

sf::FloatRect LevelLever::GetBounds()
{
    const float r = interactionRadius;
    return {position.x - r, position.y - r, 2.0f * r, 2.0f * r};
}

float LevelLever::GetRotation() { return rotation; }

void LevelLever::SetRotation(float degrees) { rotation = degrees; }

Vec2 LevelLever::GetSize() { return size; }

void LevelLever::SetSize(Vec2 newSize) { size = newSize; }

void LevelLever::ApplyProperties()
{
    BuildBody();
    LogLine("Lever updated: pos=" + position.ToString(), LogLevel::Info, false);
}

void LevelLever::BuildBody()
{
    if (b2Body_IsValid(body))
    {
        Physics::DestroyBody(body);
    }
    const b2WorldId world = gameData ? gameData->worldId : b2_nullWorldId;
    // No owner: a contact with the lever reports no actor.
    body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, nullptr, false);
    Physics::AddCircle(body, {}, BodyRadius, "Lever");
}

void LevelLever::Interact()
{
    // In a ring from A to B and back, A sets its flag and calls B, B calls A, and A returns here;
    // then B and A clear their flags in turn.
    if (forwarding || linkedObject == nullptr)
    {
        return;
    }
    forwarding = true;
    linkedObject->Interact();
    forwarding = false;
}

void LevelLever::OnActivatedChanged() { Interact(); }

void LevelLever::OnLinkChanged()
{
    // The property has already overwritten linkedObject, so the old target is known only through
    // subscribedActor and must be let go before that is replaced.
    Unsubscribe();
    if (linkedObject != nullptr)
    {
        subscribedActor = linkedObject;
        subscriptionId = subscribedActor->linkChanged.Add(this, &LevelLever::OnLinkedActorGone);
    }
}

void LevelLever::OnLinkedActorGone(Actor*)
{
    // Dropping the id keeps a later Unsubscribe from calling Remove on an actor that is gone.
    subscriptionId = -1;
    linkedObject = nullptr;
    subscribedActor = nullptr;
}

void LevelLever::Unsubscribe()
{
    if (subscribedActor != nullptr && subscriptionId >= 0)
    {
        subscribedActor->linkChanged.Remove(subscriptionId);
    }
    subscribedActor = nullptr;
    subscriptionId = -1;
}
