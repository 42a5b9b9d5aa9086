#pragma once

#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/CircleShape.hpp>

#include <string>

// A place where the player may appear, with two flags the level's consumers weigh: the start of a
// level and the respawn each pick among the spawns by their own precedence. Activated through a
// link (a lever, a trigger box), it becomes the scene's only active spawn: a checkpoint.
class LevelPlayerSpawn : public Interactable
{
public:
    sf::CircleShape marker;  ///< shown only with debug drawing
    bool isDefault = false;  ///< "Default Spawn"
    bool isActive = false;   ///< "Active Spawn"

    LevelPlayerSpawn(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Nothing: a spawn point has no body to follow.
    void Update(float dt) override;

    // Drawing
    /// The marker, only with debug drawing; gold when default, light blue when active, else green.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    sf::FloatRect GetBounds() override;

    // Activation
    /// This spawn becomes active and every other spawn of the scene inactive; the default flags stay.
    void Interact() override;
};
