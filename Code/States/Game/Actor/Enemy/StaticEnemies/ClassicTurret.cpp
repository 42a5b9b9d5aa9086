/*
 * Fills in a static enemy as a two-barrelled turret. The constructor picks a skin, loads the
 * images from that skin's folder and sets the health, ranges and muzzle lengths. StaticEnemyParent
 * then does the mounting, aiming and firing with these values, and EnterChase spaces the shots.
 */
#include "States/Game/Actor/Enemy/StaticEnemies/ClassicTurret.h"

#include "States/Game/Actor/Effects/LimbSpawner.h"

namespace
{
// Where each image's mount point or pivot sits, as fractions of its size.
constexpr Vec2 MountOrigin{0.4697917f, 0.0138889f};
constexpr Vec2 ChamberOrigin{0.4697917f, 0.6787037f};
constexpr Vec2 CollisionSize{80.0f, 120.0f};  // pixels
// Pixels on screen from the look point to each muzzle: the lengths of (45.94630, 105.40520) and
// (48.57130, 105.40520).
constexpr float TopMuzzle = 114.98399f;
constexpr float BottomMuzzle = 116.05786f;
constexpr const char* LimbNames[4] = {"chamber", "canonBot", "canonTop", "base"};
}

ClassicTurret::ClassicTurret(GameData* data, Actor* target) : StaticEnemyParent(data, target)
{
    // Comes before the first BasePath call, which reads theme: the image and limb paths all depend
    // on the chosen skin.
    theme = SkinFor(theme);
    const std::string base = BasePath();
    sprite.SetTexture(base + "/base.png");
    sprite.SetOrigin(MountOrigin);
    cableSprite.SetTexture(base + "/cable.png");
    cableSprite.SetOrigin(MountOrigin);
    chamberSprite.SetTexture(base + "/chamber.png");
    chamberSprite.SetOrigin(ChamberOrigin);

    topCanon.animation.Load(&topCanon.sprite.sprite, base + "/canonTopAnim", SpriteAnimation::Once);
    bottomCanon.animation.Load(&bottomCanon.sprite.sprite, base + "/canonBotAnim", SpriteAnimation::Once);
    for (TurretCanon* canon : {&topCanon, &bottomCanon})
    {
        canon->firing = false;
        canon->animation.elapsed = 0.0f;
        canon->animation.Update(0.0f);
    }
    topCanon.muzzleLength = TopMuzzle;
    bottomCanon.muzzleLength = BottomMuzzle;
    for (ShadedSprite* s : {&sprite, &cableSprite, &chamberSprite, &topCanon.sprite, &bottomCanon.sprite})
    {
        s->SetScale({SpriteScale, SpriteScale});
    }

    maxHealth = 1.0f;
    health = 1.0f;
    moveSpeed = 0.0f;
    hurtSpeed = 0.0f;
    hurtDuration = 0.5f;
    detectionRange = 600.0f;
    attackRange = 600.0f;
    attackCooldown = 0.5f;
    size = {0.0f, 0.0f};  // no height: the aim point is the mount point

    // For 80 x 120 this makes solid boxes of 80 x 120 and 160 x 40, and a larger damage box of 160
    // x 168.
    CreateLaserSight(CollisionSize);
    projectileKind = ProjectileKind::Standard;
    AddPlayerLooker(data, {0.0f, 0.0f});
    // Named with its class because virtual dispatch inside a constructor stops at this class
    // anyway.
    ClassicTurret::RegisterLimbs();
}

ClassicTurret::~ClassicTurret() = default;

std::string ClassicTurret::GetTypeName() { return "ClassicTurret"; }

std::string ClassicTurret::BasePath() const { return SpriteFolder + theme; }

// With odds of 3, a hash of 9 gives DirtyTurret and 10 gives default.
std::string ClassicTurret::SkinFor(const std::string& theme)
{
    // The same hash the red robot's skin is chosen by.
    return SkinHash(theme + "|ClassicTurret") % RareSkinOdds == 0 ? RareSkin : CommonSkin;
}

void ClassicTurret::RegisterLimbs()
{
    for (const char* name : LimbNames)
    {
        limbSpawner->RegisterPrefab(name, BasePath() + "/limbs/" + name + ".png", {SpriteScale, SpriteScale},
                                    {0.5f, 0.5f});
    }
}

// The parent constructor enters Chase quietly with the timer at 0, so this delay does not hold
// back the first shot.
void ClassicTurret::EnterChase() { cooldownLeft = ChaseTimer; }
