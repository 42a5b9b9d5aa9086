#pragma once

#include "States/Game/Actor/Enemy/GroundEnemies/GroundEnemyParent.h"

#include <cstdint>
#include <string>

// The small, fast robot with a bat; now and then it wears the rare "BlueGem" skin.
class RedRobot : public GroundEnemyParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/GroundEnemy/RedRobot/";
    static constexpr const char* RareSkin = "BlueGem";
    static constexpr uint32_t RareSkinOdds = 15;

    RedRobot(GameData* data, Actor* target);

    // Lifetime
    ~RedRobot() override;
    std::string GetTypeName() override;

    // Enemy
    void RegisterLimbs() override;
    void SpawnLimbs() override;

    /// The sprite folder of the skin: SpriteFolder + theme.
    [[nodiscard]] std::string BasePath() const;

    /// The skin a red robot wears in a theme: RareSkin when the hash of theme + "|RedRobot" is a multiple
    /// of RareSkinOdds, else the theme itself.
    [[nodiscard]] static std::string SkinFor(const std::string& theme);
};
