/*
 * Sets up a slow melee enemy with much health that takes double damage from behind. The
 * constructor loads the sprites, builds the body, the hitboxes and the damage sensor through the
 * parent, sets the numbers and enters Idle last, when everything that state uses exists. The
 * parent then runs the AI and asks back for the limbs and the damage multiplier.
 */
#include "States/Game/Actor/Enemy/GroundEnemies/HeavyMeleeEnemy.h"

#include <array>

namespace
{
constexpr float SpriteScale = 0.6f;
constexpr Vec2 OriginFactors{0.4f, 0.75f};
constexpr Vec2 BodySize{120.0f, 220.0f};  // pixels

// The counts add up to 12 pieces in one death burst.
constexpr std::array<LimbEntry, 10> Limbs{{
    {"shield", "shield.png", 1, -1},
    {"arm1", "arm1.png", 1, -1},
    {"arm2", "arm2.png", 1, -1},
    {"feet", "feet.png", 2, -1},
    {"head", "head.png", 1, 0},
    {"hips", "hips.png", 1, -1},
    {"leg1", "leg1.png", 1, -1},
    {"leg2", "leg2.png", 1, -1},
    {"shoulder", "shoulder.png", 2, -1},
    {"torso", "torso.png", 1, 1},
}};
}

HeavyMeleeEnemy::HeavyMeleeEnemy(GameData* data, Actor* target) : GroundEnemyParent(data, target)
{
    LoadSprites(BasePath(), StateSheetNames{}, SpriteScale, OriginFactors);
    CreateBody(data, BodySize);
    CreateAttackHitboxes({264.0f, 330.0f}, {120.0f, 55.0f});
    CreateDamageSensor({180.0f, 330.0f}, {48.0f, -88.0f});
    meleeDamage = 0.3f;
    maxHealth = 75.0f;
    health = 75.0f;
    moveSpeed = 100.0f;
    hurtSpeed = 200.0f;
    hurtDuration = 0.3f;
    detectionRange = 800.0f;
    attackRange = 150.0f;
    attackCooldown = 1.0f;
    size = BodySize;
    attackHitFrame = 6;
    idleTimer = 2.0f;
    hitSound = MakeSound("Assets/Sounds/Ennemy/Shield/ShieldHit.wav", 50.0f);
    // The class is named because a virtual call in a constructor never reaches a further derived
    // class.
    HeavyMeleeEnemy::RegisterLimbs();
    ChangeState(EnemyState::Idle);
}

HeavyMeleeEnemy::~HeavyMeleeEnemy() = default;

std::string HeavyMeleeEnemy::GetTypeName() { return "HeavyMeleeEnemy"; }

std::string HeavyMeleeEnemy::BasePath() const { return SpriteFolder + theme; }

void HeavyMeleeEnemy::RegisterLimbs()
{
    RegisterLimbTable(BasePath(), Limbs.data(), static_cast<int>(Limbs.size()), SpriteScale);
}

void HeavyMeleeEnemy::SpawnLimbs() { SpawnLimbTable(Limbs.data(), static_cast<int>(Limbs.size())); }

float HeavyMeleeEnemy::GetDamageMultiplier()
{
    ITargetable* aimed = TargetOf();
    if (aimed == nullptr)
    {
        return 1.0f;
    }
    // The side is judged by where the target stands now, not by the knockback. Facing right at x =
    // 500 with the target at 400 gives 2, so a hit of 40 counts as 80 and exceeds the full health
    // of 75. An equal x counts as right.
    const bool targetOnLeft = aimed->GetAimPoint().x < position.x;
    const bool facesTarget = targetOnLeft ? !facingRight : facingRight;
    return facesTarget ? 1.0f : 2.0f;
}
