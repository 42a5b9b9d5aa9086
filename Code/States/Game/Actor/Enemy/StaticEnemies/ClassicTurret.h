#pragma once

#include "States/Game/Actor/Enemy/StaticEnemies/StaticEnemyParent.h"

#include <string>

// The turret the enemy spawner builds: two barrels on a chamber over a base and a cable, in one of two
// skins, dying to a single hit.
class ClassicTurret : public StaticEnemyParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/StaticEnemy/ClassicTurret/";
    static constexpr const char* RareSkin = "DirtyTurret";
    static constexpr const char* CommonSkin = "default";
    static constexpr uint32_t RareSkinOdds = 3;
    static constexpr float SpriteScale = 0.125f;
    static constexpr float ChaseTimer = 0.5f;  ///< seconds; the double countdown makes it 0.25 s

    ClassicTurret(GameData* data, Actor* target);

    // Lifetime
    ~ClassicTurret() override;
    std::string GetTypeName() override;

    // Enemy
    void RegisterLimbs() override;
    /// Restarts the chase timer: the next shot comes 0.25 s later.
    void EnterChase() override;

    /// The sprite folder of the skin: SpriteFolder + skin.
    [[nodiscard]] std::string BasePath() const;
    /// RareSkin when the hash of theme + "|ClassicTurret" is a multiple of RareSkinOdds, else CommonSkin.
    [[nodiscard]] static std::string SkinFor(const std::string& theme);
};
