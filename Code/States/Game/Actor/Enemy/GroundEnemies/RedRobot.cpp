/*
 * Sets up a light, quick melee enemy whose skin may be swapped for a rare one. The constructor
 * settles the skin first, because the sprite and limb paths are built from it, then has the parent
 * build the shapes, and enters Idle once the numbers are set. Walking, chasing and fighting are
 * left to the parent.
 */
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <array>

namespace
{
constexpr float SpriteScale = 0.4f;
constexpr Vec2 OriginFactors{0.5f, 0.74f};
constexpr Vec2 BodySize{100.0f, 120.0f};  // pixels

// A count of 0 registers the weapon but spawns none of it; the other counts add up to 18 pieces.
constexpr std::array<LimbEntry, 13> Limbs{{
    {"weapon", "arme.png", 0, -1},
    {"av_bras", "avant bras.png", 2, -1},
    {"bassin", "bassin.png", 1, -1},
    {"biceps", "biceps.png", 2, -1},
    {"epaule", "epaule.png", 2, -1},
    {"genoux", "genoux.png", 2, -1},
    {"jambe", "jambe.png", 2, -1},
    {"tete", "tete.png", 1, 0},
    {"torse", "torse.png", 1, 1},
    {"dos1", "truc dorsale.png", 1, -1},
    {"dos2", "truc dorsale2.png", 1, -1},
    {"vertebre", "vertebre.png", 1, -1},
    {"pied", "pied.png", 2, -1},
}};

}

RedRobot::RedRobot(GameData* data, Actor* target) : GroundEnemyParent(data, target)
{
    // This must come before the first BasePath call, or the sprites would load from the plain
    // theme's folder.
    theme = SkinFor(theme);
    LoadSprites(BasePath(), StateSheetNames{"IDLE", "WALK", "ATTACK", "HIT.png"}, SpriteScale, OriginFactors);
    CreateBody(data, BodySize);
    CreateAttackHitboxes({150.0f, 180.0f}, {100.0f, 0.0f});
    CreateDamageSensor(BodySize, {0.0f, 0.0f});
    meleeDamage = 0.5f;
    maxHealth = 25.0f;
    health = 25.0f;
    moveSpeed = 200.0f;
    hurtSpeed = 200.0f;
    hurtDuration = 0.5f;
    detectionRange = 800.0f;
    attackRange = 120.0f;
    attackCooldown = 1.0f;
    size = BodySize;
    attackHitFrame = 2;
    idleTimer = 2.0f;
    hitSound = MakeSound("Assets/Sounds/Ennemy/Sword/BatHit.wav", 50.0f);
    hitSound2 = MakeSound("Assets/Sounds/Ennemy/Sword/BatHit2.wav", 50.0f);
    RedRobot::RegisterLimbs();
    ChangeState(EnemyState::Idle);
}

RedRobot::~RedRobot() = default;

std::string RedRobot::GetTypeName() { return "RedRobot"; }

std::string RedRobot::BasePath() const { return SpriteFolder + theme; }

void RedRobot::RegisterLimbs()
{
    RegisterLimbTable(BasePath(), Limbs.data(), static_cast<int>(Limbs.size()), SpriteScale);
}

void RedRobot::SpawnLimbs() { SpawnLimbTable(Limbs.data(), static_cast<int>(Limbs.size())); }

std::string RedRobot::SkinFor(const std::string& theme)
{
    // The choice hangs on the theme's text, not on a draw per robot. A hash of 30 leaves 0 and
    // gives the rare skin, 31 leaves 1 and keeps the theme.
    return SkinHash(theme + "|RedRobot") % RareSkinOdds == 0 ? RareSkin : theme;
}
