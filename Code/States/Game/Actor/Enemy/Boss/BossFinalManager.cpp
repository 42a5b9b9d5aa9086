/*
 * Ends the game after the final boss's death, using one timer twice: Update fills endTimer, runs
 * the credits roll, empties the timer and fills it again before loading the menu. creditsShown
 * tells the two passes apart. The roll is called through a single replaceable function that all
 * final managers share. The level's anchor links sit in a fixed array whose slots the properties
 * point at, and GetAnchorPoints turns them into typed pointers for the boss.
 */
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Menu/Credits.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <utility>

SKARN_REGISTER_ACTOR(BossFinalManager, "Boss Final Manager", "Game/Boss")

namespace
{
void RunRealCredits(GameData* data)
{
    Credits roll(data != nullptr ? data->window : nullptr, data);
    roll.Run();
}

BossFinalManager::CreditsRoll& CurrentRoll()
{
    // Built on the first call, so SetCreditsRoll works however early it is called.
    static BossFinalManager::CreditsRoll roll = RunRealCredits;
    return roll;
}
}

BossFinalManager::BossFinalManager(GameData* data, Vec2 position) : BossManager(data, position)
{
    name = "Boss Final Manager";
    for (int i = 0; i < AnchorCount; ++i)
    {
        Property link;
        link.name = std::to_string(i) + "ancor Required";
        link.type = Property::ActorLink;
        // The property keeps the address of the slot inside this object, so the array must stay
        // where it is for as long as the properties are used.
        link.value = &anchors[static_cast<size_t>(i)];
        properties.Add(link);
    }
}

std::string BossFinalManager::GetTypeName() { return "Boss Final Manager"; }

void BossFinalManager::Update(float dt)
{
    FollowBoss();
    if (!bossDead)
    {
        return;
    }
    // With dt = 0.5 the fourth update brings elapsed to 2.0 and falls through to the next step in
    // that same update.
    if (endTimer.elapsed < endTimer.duration)
    {
        endTimer.elapsed += dt;
    }
    if (endTimer.elapsed < endTimer.duration)
    {
        return;
    }
    if (!creditsShown)
    {
        // Blocks until the roll ends, so its running time never enters endTimer; the reset below
        // then gives a full second delay.
        RunCreditsRoll(gameData);
        creditsShown = true;
        endTimer.elapsed = 0.0f;
        return;
    }
    // The scene stops updating once the switch starts, so this asks once.
    if (gameData != nullptr && gameData->sceneManager != nullptr)
    {
        gameData->sceneManager->LoadScene("Menu");
    }
}

void BossFinalManager::Draw(sf::RenderTarget& target)
{
    if (gameData == nullptr || !gameData->debugDraw)
    {
        return;
    }
    for (Actor* anchor : anchors)
    {
        if (anchor == nullptr)
        {
            continue;
        }
        const sf::Vertex line[] = {{{position.x, position.y}, {255, 30, 220, 220}},
                                   {{anchor->position.x, anchor->position.y}, {255, 220, 80, 220}}};
        target.draw(line, 2, sf::Lines);
    }
}

std::vector<BossAnchorPoint*> BossFinalManager::GetAnchorPoints() const
{
    std::vector<BossAnchorPoint*> points;
    for (Actor* anchor : anchors)
    {
        if (anchor != nullptr)
        {
            // A linked actor of another kind becomes a null entry, so callers must test each
            // pointer.
            points.push_back(dynamic_cast<BossAnchorPoint*>(anchor));
        }
    }
    return points;
}

void BossFinalManager::SetCreditsRoll(CreditsRoll roll)
{
    // Calling an empty std::function throws, so an empty roll is replaced before it is stored.
    CurrentRoll() = roll ? std::move(roll) : CreditsRoll(RunRealCredits);
}

void BossFinalManager::RunCreditsRoll(GameData* data) { CurrentRoll()(data); }
