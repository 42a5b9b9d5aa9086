/*
 * Builds, switches and draws a door whose state lives in two flags, isOpen and hasCollider.
 * CreateBody turns the flags into physics by replacing the whole body; it runs from the
 * constructor, from each property's change event, from Toggle and from Draw. Draw compares the
 * flags with shownFrame and closedBodyBuilt, its memory of what was last shown and built, so a
 * door closed by a plain write to the flag still gets its picture and its box.
 */
#include "States/LevelEditor/Actors/LevelDoor.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

#include <cmath>

SKARN_REGISTER_ACTOR(LevelDoor, "Door", "Level/Interactables")

namespace
{
constexpr float OutlineThickness = 2.0f;  // pixels
// A side the glue cannot build (zero, negative, not a number) becomes its smallest box, and a huge
// one is held to what a level can span.
constexpr float LargestSide = 100000.0f;  // pixels

float BuildableSide(float side)
{
    // Written as a negated test because every comparison with NaN is false: NaN lands here
    // together with zero and negative sides. A side of 250000 passes on and comes back as 100000.
    if (!(side > 0.0f))
    {
        return 0.0f;
    }
    return std::fmin(side, LargestSide);
}

// The run's asset cache, or one of the door's own for a door made without data (never in the game).
AssetManager& AssetsFor(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    // Made at the first call that needs it, shared by later ones and never deleted, so a sprite
    // made from it cannot outlive it.
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}
}

LevelDoor::LevelDoor(GameData* data, Vec2 position) : ActorLevelFloorCollider(data, "Door")
{
    size = {64.0f, 128.0f};
    this->position = position;
    properties.Clear();

    sprite = new ShadedSprite(AssetsFor(data));
    sprite->SetTexture(DoorLeverAssetPaths::Door);
    sprite->SetOrigin({0.5f, 0.5f});
    shownFrame = -1;
    ShowFrame(0);

    const auto declare = [this](const char* name, int type, void* value, float min = 0.0f, float max = 0.0f) {
        properties.Add(Property::Declare(name, type, value, min, max));
        // The entry just added sits at count - 1; hooking the stored entry makes each edit rebuild
        // the body with the new values.
        properties.Get(properties.count - 1).onChanged.Add(this, &LevelDoor::CreateBody);
    };
    declare("Position", Property::Position, &this->position);
    declare("Size", Property::Position, &size, 1.0f, 500.0f);
    declare("Rotation", Property::Float, &rotation, 0.0f, 360.0f);
    declare("Move Speed", Property::Float, &moveSpeed, 1.0f, 300.0f);
    declare("Is Activated", Property::Bool, &isOpen);
    declare("Has Collider", Property::Bool, &hasCollider);
    declare("Sprite Size", Property::Size, &spriteSize, 0.1f, 10.0f);

    // Not through the virtual call: nothing derives further while this runs.
    LevelDoor::CreateBody();
    LogLine("Created Door at position " + position.ToString(), LogLevel::Info, false);
}

LevelDoor::~LevelDoor()
{
    delete sprite;
    sprite = nullptr;
}

std::string LevelDoor::GetTypeName() { return "LevelDoor"; }

void LevelDoor::CreateBody()
{
    if (b2Body_IsValid(body))
    {
        // The old body must go before its handle is overwritten, or its box would stay in the
        // world and keep blocking.
        Physics::DestroyBody(body);
    }
    const b2WorldId world = gameData ? gameData->worldId : b2_nullWorldId;
    body = Physics::CreateBody(world, 0, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
    Physics::SetTransform(body, position, rotation);
    // An open door keeps a valid body without shapes, so nothing collides with it while its
    // transform stays set.
    if (!hasCollider || isOpen)
    {
        return;
    }
    const b2ShapeId box =
        Physics::AddBox(body, {0.0f, 0.0f, 0.0f, BuildableSide(size.x), BuildableSide(size.y)}, "Platform");
    Physics::SetCategoryBits(box, BoxCategory);
    Physics::SetMaskBits(box, BoxMask);
    LogLine(fmt::format("Door updated: pos={} size=({:f},{:f}) open=false hasCollider=true",
                        position.ToString(), size.x, size.y),
            LogLevel::Info, false);
}

void LevelDoor::Toggle()
{
    isOpen = !isOpen;
    if (hasCollider)
    {
        CreateBody();
    }
}

void LevelDoor::ShowFrame(int frame)
{
    // Recorded even when there is no texture, so Draw does not ask again on each frame.
    shownFrame = frame;
    if (sprite == nullptr || sprite->texture == nullptr)
    {
        return;
    }
    const int halfWidth = static_cast<int>(sprite->texture->getSize().x) / 2;
    const int height = static_cast<int>(sprite->texture->getSize().y);
    // The closed picture is the left half, the open one the right: a texture 128 pixels wide gives
    // halves of 64, and frame 1 starts at x = 64.
    sprite->sprite.setTextureRect({frame * halfWidth, 0, halfWidth, height});
    sprite->SetOrigin(sprite->originFactors);
}

void LevelDoor::Draw(sf::RenderTarget& target)
{
    const int wanted = isOpen ? 1 : 0;
    if (shownFrame != wanted)
    {
        ShowFrame(wanted);
    }

    // A door closed without a rebuild (a field set directly) gets its box at the next frame.
    if (isOpen || !hasCollider)
    {
        // Cleared while nothing blocks, so the next closing rebuilds once. It starts false, so a
        // door made closed is also rebuilt at its first draw.
        closedBodyBuilt = false;
    }
    else if (!closedBodyBuilt)
    {
        CreateBody();
        closedBodyBuilt = true;
    }

    if (sprite != nullptr)
    {
        sprite->SetPosition(position);
        sprite->SetRotation(rotation);
        sprite->SetScale(spriteSize);
        sprite->sprite.setColor(isOpen ? openColour : closedColour);
        sprite->Draw(target);
    }

    sf::RectangleShape frame({size.x, size.y});
    frame.setOrigin(size.x * 0.5f, size.y * 0.5f);
    frame.setPosition(position.x, position.y);
    frame.setRotation(rotation);
    frame.setOutlineThickness(OutlineThickness);
    frame.setFillColor(isOpen ? sf::Color(0, 255, 0, 50) : sf::Color(255, 0, 0, 50));
    frame.setOutlineColor(isOpen ? sf::Color::Green : sf::Color::Red);
    target.draw(frame);
}
