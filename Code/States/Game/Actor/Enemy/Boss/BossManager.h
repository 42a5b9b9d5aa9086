#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

class Interactable;

/// Seconds: a delay that advances only while below its duration.
struct BossEndTimer
{
    float elapsed = 0.0f;
    float duration = 2.0f;
};

// A placed marker that ties a boss fight to its arena: the object to activate once when the fight
// starts, the lift the boss's death opens, and whether the boss is dead. It follows its boss, and
// draws only in the editor with debug drawing on.
class BossManager : public Actor
{
public:
    enum FightState : int
    {
        Waiting = 0,
        Fighting = 1,
        BossKilled = 2,
    };

    Interactable* requiredDoor = nullptr;  ///< "Required Door"; borrowed, a level object
    Actor* liftRequired = nullptr;  ///< "Lift Required"; borrowed; a Lift there opens on the boss's death
    bool bossDead = false;          ///< "Boss Dead"; set by the boss's death or by the level file
    int fightState = Waiting;       ///< FightState
    Actor* boss = nullptr;          ///< borrowed; bound by the spawner, cleared by the boss's destructor
    BossEndTimer endTimer;          ///< the delays of the final sequence

    BossManager(GameData* data, Vec2 position);

    // Lifetime
    /// Unlinks the boss, which may outlive its manager.
    ~BossManager() override;
    std::string GetTypeName() override;

    // Simulation
    /// Follows the bound boss; stays where it was placed without one.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    /// Called by a boss when it first sees the player: activates "Required Door" once, never after
    /// the boss died.
    void TriggerRequiredDoor();

protected:
    /// The manager's position onto its boss's.
    void FollowBoss();
    /// Whether the current scene is the level editor.
    [[nodiscard]] bool InEditor() const;
};
