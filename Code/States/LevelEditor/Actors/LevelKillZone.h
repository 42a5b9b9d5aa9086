#pragma once

#include "States/LevelEditor/Actors/ActorTriggerBox.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <string>

// A trigger box that kills whatever can be hurt when it enters: it deals its current health plus one.
// Its link, transition and level switch do nothing; its camera zoom works as a trigger box's.
class LevelKillZone : public ActorTriggerBox
{
public:
    sf::RectangleShape rectangle;  ///< debug drawing only

    LevelKillZone(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    /// With debug drawing, the zone turned by its rotation.
    void Draw(sf::RenderTarget& target) override;

    // Contacts
    void OnSensorBegin(ContactInfo contact) override;
};
