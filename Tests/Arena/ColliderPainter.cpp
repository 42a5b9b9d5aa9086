/*
 * Draws each floor collider of the current scene as an outlined rectangle. Draw queries the scene
 * anew on each call and keeps nothing between calls, so a collider that was moved, turned or
 * switched between solid and one-way shows that in the next picture.
 */
#include "Arena/ColliderPainter.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace
{
const sf::Color Fill(70, 78, 92);
const sf::Color Edge(150, 160, 178);
// One-way platforms: lighter and neutral, so they read apart from solid ground.
const sf::Color OneWayFill(92, 92, 100);
const sf::Color OneWayEdge(196, 196, 206);
constexpr float EdgeThickness = 3.0f;  // pixels, inside the block
}

ColliderPainter::ColliderPainter(GameData* data) : Actor(data)
{
    // Between the mask's drawing depth (-9) and its bounds depth (-5).
    depth = -8.0f;
}

std::string ColliderPainter::GetTypeName() { return "ColliderPainter"; }

void ColliderPainter::Draw(sf::RenderTarget& target)
{
    // With no game data, scene manager or current scene, nothing is drawn.
    Scene* scene = gameData && gameData->sceneManager ? gameData->sceneManager->current : nullptr;
    if (!scene)
    {
        return;
    }
    for (ActorLevelFloorCollider* collider : scene->GetActorsOfType<ActorLevelFloorCollider>())
    {
        sf::RectangleShape block({collider->size.x, collider->size.y});
        // The origin at the middle makes position the block's centre and the point it rotates
        // about.
        block.setOrigin(collider->size.x * 0.5f, collider->size.y * 0.5f);
        block.setPosition(collider->position.x, collider->position.y);
        block.setRotation(collider->rotation);
        block.setFillColor(collider->traversable ? OneWayFill : Fill);
        block.setOutlineColor(collider->traversable ? OneWayEdge : Edge);
        // A negative thickness grows the outline inward, so the painted block keeps the collider's
        // exact size.
        block.setOutlineThickness(-EdgeThickness);
        target.draw(block);
    }
}
