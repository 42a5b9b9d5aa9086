/*
 * Marks a place for the player and keeps two flags on it for others to read. Interact works on the
 * whole current scene, moving the active flag to this spawn and clearing it on the others, while
 * the property list writes one spawn's flag alone. The marker's position is refreshed from the
 * actor's before each draw and each bounds query.
 */
#include "States/LevelEditor/Actors/LevelPlayerSpawn.h"

#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

#include <SFML/Graphics/RenderTarget.hpp>

SKARN_REGISTER_ACTOR(LevelPlayerSpawn, "Player Spawn", "Gameplay/Spawners")

namespace
{
constexpr float MarkerRadius = 20.0f;  // pixels
constexpr int MarkerPoints = 30;
constexpr float MarkerOutline = 2.0f;  // pixels
const sf::Color DefaultColour(255, 215, 0, 255);
const sf::Color ActiveColour(80, 220, 255, 255);

}

LevelPlayerSpawn::LevelPlayerSpawn(GameData* data, Vec2 position)
    : Interactable(data, position), marker(MarkerRadius, MarkerPoints)
{
    marker.setFillColor({0, 255, 0, 128});
    marker.setOutlineColor(sf::Color::Green);
    marker.setOutlineThickness(MarkerOutline);
    marker.setOrigin(MarkerRadius, MarkerRadius);
    marker.setPosition(position.x, position.y);

    properties.Add(Property::Declare("Position", Property::Position, &this->position));
    properties.Add(Property::Declare("Default Spawn", Property::Bool, &isDefault));
    properties.Add(Property::Declare("Active Spawn", Property::Bool, &isActive));

    LogLine("Created Player Spawn at position " + position.ToString(), LogLevel::Info, false);
}

std::string LevelPlayerSpawn::GetTypeName() { return "LevelPlayerSpawn"; }

void LevelPlayerSpawn::Update(float) {}

void LevelPlayerSpawn::Draw(sf::RenderTarget& target)
{
    if (!gameData || !gameData->debugDraw)
    {
        return;
    }
    marker.setPosition(position.x, position.y);
    // Default is tested first, so a spawn with both flags set shows gold.
    marker.setOutlineColor(isDefault ? DefaultColour : isActive ? ActiveColour : sf::Color::Green);
    target.draw(marker);
}

sf::FloatRect LevelPlayerSpawn::GetBounds()
{
    // The position may have moved since the last draw (the gizmo, a load), and nothing is drawn
    // without debug drawing.
    marker.setPosition(position.x, position.y);
    return marker.getGlobalBounds();
}

void LevelPlayerSpawn::Interact()
{
    Scene* scene = gameData && gameData->sceneManager ? gameData->sceneManager->current : nullptr;
    if (!scene || !scene->actors)
    {
        // With no scene to walk there are no other spawns to clear, so this one is just marked.
        isActive = true;
        return;
    }
    for (Actor* actor : *scene->actors)
    {
        if (auto* spawn = dynamic_cast<LevelPlayerSpawn*>(actor))
        {
            // One assignment both sets and clears: with three spawns in the scene, activating the
            // second leaves false, true, false, whatever the flags were before.
            spawn->isActive = spawn == this;
        }
    }
    isActive = true;  // also when this spawn is not (yet) one of the scene's
}
