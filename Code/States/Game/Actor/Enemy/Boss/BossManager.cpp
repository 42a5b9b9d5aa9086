/*
 * Binds a boss to its arena through a pair of borrowed pointers: the manager knows its boss and
 * the boss knows its manager, so whichever goes first has to clear the other's pointer. While
 * bound, the manager copies the boss's position on every update. The fight state leaves Waiting
 * once, when the boss reports the player, and that step activates the door. Drawing only shows
 * these links and changes nothing.
 */
#include "States/Game/Actor/Enemy/Boss/BossManager.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"
#include "States/LevelEditor/LevelEditor.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

SKARN_REGISTER_ACTOR(BossManager, "Boss Manager", "Game/Boss")

namespace
{
constexpr float MarkerRadius = 28.0f;  // pixels
constexpr float MarkerOutline = 2.0f;  // pixels
constexpr int MarkerPoints = 30;

Property Declare(const char* name, int type, void* value, int linkKind = 0)
{
    Property property = Property::Declare(name, type, value);
    property.linkKind = linkKind;
    return property;
}

void DrawLink(sf::RenderTarget& target, Vec2 from, Vec2 to, sf::Color fromColour, sf::Color toColour)
{
    const sf::Vertex line[] = {{{from.x, from.y}, fromColour}, {{to.x, to.y}, toColour}};
    target.draw(line, 2, sf::Lines);
}
}

BossManager::BossManager(GameData* data, Vec2 position) : Actor(data, position)
{
    name = "Boss Manager";
    // The parameter hides the member of the same name; without this-> the property would keep the
    // address of a local that dies with the constructor.
    properties.Add(Declare("Position", Property::Position, &this->position));
    properties.Add(Declare("Required Door", Property::ActorLink, &requiredDoor, Property::InteractableLink));
    properties.Add(Declare("Lift Required", Property::ActorLink, &liftRequired));
    properties.Add(Declare("Boss Dead", Property::Bool, &bossDead));
}

BossManager::~BossManager()
{
    auto* bound = dynamic_cast<BossParent*>(boss);
    // The cast gives null for no boss or for another kind of actor. A boss that has since been
    // bound to a different manager keeps that link.
    if (bound != nullptr && bound->manager == this)
    {
        bound->manager = nullptr;
    }
    boss = nullptr;
}

std::string BossManager::GetTypeName() { return "Boss Manager"; }

void BossManager::Update(float) { FollowBoss(); }

void BossManager::FollowBoss()
{
    if (boss != nullptr)
    {
        position = boss->position;
    }
}

bool BossManager::InEditor() const
{
    // A null current scene also casts to null, so the answer is then false.
    return gameData != nullptr && gameData->sceneManager != nullptr &&
           dynamic_cast<LevelEditor*>(gameData->sceneManager->current) != nullptr;
}

void BossManager::Draw(sf::RenderTarget& target)
{
    // InEditor is true only with game data present, so it has to be tested before debugDraw is
    // read.
    if (!InEditor() || !gameData->debugDraw)
    {
        return;
    }
    sf::CircleShape marker(MarkerRadius, MarkerPoints);
    // SFML places a circle by its top left corner; this origin centres it on the position.
    marker.setOrigin(MarkerRadius, MarkerRadius);
    marker.setPosition(position.x, position.y);
    marker.setFillColor({255, 220, 80, 28});
    marker.setOutlineColor({255, 220, 80, 220});
    marker.setOutlineThickness(MarkerOutline);
    target.draw(marker);
    if (requiredDoor != nullptr)
    {
        DrawLink(target, position, requiredDoor->position, {255, 30, 220, 220}, {255, 220, 80, 220});
    }
    if (liftRequired != nullptr)
    {
        DrawLink(target, position, liftRequired->position, {30, 220, 255, 220}, {80, 255, 80, 220});
    }
}

void BossManager::TriggerRequiredDoor()
{
    if (bossDead || fightState != Waiting)
    {
        return;
    }
    // Set before the door is activated, so a call made from within Interact finds the fight
    // started and returns. Without a door the fight still counts as started.
    fightState = Fighting;
    if (requiredDoor != nullptr)
    {
        requiredDoor->Interact();
    }
}
