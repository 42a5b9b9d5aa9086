#pragma once

#include "States/Game/Actor/Enemy/GroundEnemies/GroundEnemyParent.h"

#include <string>

// The big, slow robot with a shield in front: a hit in its back counts twice.
class HeavyMeleeEnemy : public GroundEnemyParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/GroundEnemy/heavyRobot/";

    HeavyMeleeEnemy(GameData* data, Actor* target);

    // Lifetime
    ~HeavyMeleeEnemy() override;
    std::string GetTypeName() override;

    // Enemy
    void RegisterLimbs() override;
    void SpawnLimbs() override;
    /// 1 for a target on the side the robot faces (its shield), 2 behind it.
    float GetDamageMultiplier() override;

    /// The sprite folder of the skin: SpriteFolder + theme.
    [[nodiscard]] std::string BasePath() const;
};
