/*
 * Answers a sensor contact by damaging the visitor for slightly more than its remaining health,
 * provided it is an ITargetable; other visitors are only logged. Drawing is separate and has no
 * effect on the contact.
 */
#include "States/LevelEditor/Actors/LevelKillZone.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "States/Game/Actor/ITargetable.h"

#include <SFML/Graphics/RenderTarget.hpp>

SKARN_REGISTER_ACTOR(LevelKillZone, "Kill Zone", "Level/Triggers")

LevelKillZone::LevelKillZone(GameData* data, Vec2 position) : ActorTriggerBox(data, position)
{
    name = "Kill Zone";
    rectangle.setFillColor({220, 50, 50, 80});
    rectangle.setOutlineColor({220, 50, 50, 255});
    rectangle.setOutlineThickness(2.0f);
}

std::string LevelKillZone::GetTypeName() { return "Kill Zone"; }

void LevelKillZone::OnSensorBegin(ContactInfo contact)
{
    if (!contact.other)
    {
        return;
    }
    LogLine("Kill Zone triggered by " + contact.other->GetTypeName(), LogLevel::Info, false);
    auto* target = dynamic_cast<ITargetable*>(contact.other);
    if (!target)
    {
        return;
    }
    const float health = target->GetHealth();
    // A target at zero or below takes no further hit; one with 75 health is dealt 76.
    if (health > 0.0f)
    {
        target->TakeDamage(health + 1.0f, {0.0f, 0.0f});
    }
}

void LevelKillZone::Draw(sf::RenderTarget& target)
{
    if (!gameData || !gameData->debugDraw)
    {
        return;
    }
    // The rectangle keeps no link to size, position or rotation, so each draw copies them afresh.
    rectangle.setSize({size.x, size.y});
    rectangle.setOrigin(size.x * 0.5f, size.y * 0.5f);
    rectangle.setPosition(position.x, position.y);
    rectangle.setRotation(rotation);
    target.draw(rectangle);
}
