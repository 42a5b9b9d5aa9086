/*
 * Runs a ground boss whose sheet on show is also the phase of its attack. Idle turns to Chase
 * within detectionRange, Chase to Attack within attackRange once the cooldown is over, and
 * EndAttack returns to Idle. EnterAttack only picks a first sheet; UpdateAttack finds the handler
 * from animIndex, and the handler moves the boss and switches named damage areas on chosen frames.
 * A frame can last several updates, so the frame steps must bear repeating or be guarded by a
 * flag. Damage leads to the Dead state through ApplyDamage.
 */
#include "States/Game/Actor/Enemy/Boss/BossMechaV2.h"

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <limits>

namespace
{
// Each category is a single bit, so masks are built with | and ~: player and enemy together are
// 0xC.
constexpr uint64_t PlayerCategory = 0x4;
constexpr uint64_t EnemyCategory = 0x8;
constexpr uint64_t BloodCategory = 0x40;
constexpr uint64_t LevelCategory = 0x1;
constexpr Vec2 BodySize{200.0f, 200.0f};  // pixels
constexpr float AreaDamage = 10.0f;       // kept with the areas; every hit deals hitDamage
constexpr int DirectionDown = 1;

struct SheetEntry
{
    const char* name;
    int mode;
};

// By animation index.
constexpr std::array<SheetEntry, BossMechaV2::AnimationCount> Sheets{{
    {"idle_sheet", SpriteAnimation::Loop},
    {"walk_sheet", SpriteAnimation::Loop},
    {"Att_basic", SpriteAnimation::Once},
    {"charge_sheet", SpriteAnimation::Once},
    {"A2_P1", SpriteAnimation::Once},
    {"A2_P2", SpriteAnimation::Loop},
    {"A2_P3", SpriteAnimation::Once},
}};

struct LimbImage
{
    const char* name;
    const char* file;  // inside "<sprite folder>/limbs/"
};

constexpr std::array<LimbImage, 6> LimbImages{{
    {"drill", "drill.png"},
    {"jet1", "jet1.png"},
    {"body1", "body1.png"},
    {"body2", "body2.png"},
    {"jet2", "jet2.png"},
    {"leg", "legs.png"},
}};

// The burst at death, in spawn order.
constexpr std::array<const char*, 8> LimbBurst{"drill", "drill", "jet1", "jet2",
                                               "body1", "body2", "leg",  "leg"};

// Keys of the damage areas: SetupPhysics creates them under these names and the attack handlers
// switch them by the same names.
constexpr const char* ChargeLeft = "Charge_left";
constexpr const char* ChargeRight = "Charge_right";
constexpr const char* GroundSmashArea = "Ground_Smash";
constexpr const char* BasicLeft = "Basic_left";
constexpr const char* BasicRight = "Basic_right";
}

BossMechaV2::BossMechaV2(GameData* data, Player* target) : BossParent(data, target)
{
    // animIndex is used on both animations and sprites, so the order of Sheets has to match the
    // animation constants.
    for (const SheetEntry& sheet : Sheets)
    {
        const int index = AddAnimation(std::string(SpriteFolder) + sheet.name, sheet.mode);
        sprites[index].SetScale({1.0f, 1.0f});
    }
    SetupPhysics(BodySize);
    maxHealth = 100.0f;
    health = 100.0f;
    moveSpeed = 200.0f;
    hurtSpeed = 0.0f;
    hurtDuration = 0.5f;
    detectionRange = 1000.0f;
    attackRange = 600.0f;
    attackCooldown = 1.0f;
    size = BodySize;
    hitDamage = 1.0f;
    BossMechaV2::RegisterLimbs();
    // Entering Idle restarts the sheet on show, so the sheets must be loaded before this first
    // state change.
    ChangeState(EnemyState::Idle);

    deathSound = MakeSound(SoundFolder, "Death.wav", 100.0f);
    walkSound = MakeSound(SoundFolder, "Walk.wav", 100.0f);
    drillSound = MakeSound(SoundFolder, "Drill.wav", 100.0f);
    landingSound = MakeSound(SoundFolder, "Landing.wav", 100.0f);
    flyingSound = MakeSound(SoundFolder, "Flying.wav", 50.0f);
    launchSound = MakeSound(SoundFolder, "Lunching.wav", 75.0f);
    damagedSound = MakeSound(SoundFolder, "Damaged.wav", 100.0f);
}

BossMechaV2::~BossMechaV2()
{
    // Emitters already freed with the scene's sound lists are no longer in the list: unknown pointers
    // are ignored there.
    for (SoundEmitter** emitter :
         {&deathSound, &walkSound, &drillSound, &landingSound, &flyingSound, &launchSound, &damagedSound})
    {
        if (*emitter != nullptr)
        {
            RemoveSoundEmitter(*emitter);
            *emitter = nullptr;
        }
    }
}

std::string BossMechaV2::GetTypeName() { return "BossMechaV2"; }

void BossMechaV2::SetupPhysics(Vec2 bodySize)
{
    const float w = bodySize.x;
    const float h = bodySize.y;
    // Half the width plus 5 pixels: 105 for the 200 pixel body. The box below then sits 210 above
    // the circle's centre.
    const float r = w * 0.5f + 5.0f;

    // The player and the other enemies pass through the body.
    const uint64_t bodyMask = Damager::AllBits & ~(PlayerCategory | EnemyCategory);
    const b2ShapeId circle = Physics::AddCircle(body, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, r, "Enemy");
    const b2ShapeId box = Physics::AddBox(body, {0.0f, -2.0f * r, 0.0f, w, h}, "Enemy");
    for (const b2ShapeId shape : {circle, box})
    {
        Physics::SetCategoryBits(shape, EnemyCategory);
        Physics::SetMaskBits(shape, bodyMask);
    }
    // Touches nothing of the level, the player or the enemies; damage areas (0x20) still find it.
    const b2ShapeId damageBox = Physics::AddBox(body, {0.0f, -h * 0.5f, 0.0f, w, 2.0f * h}, "DamageEnemy");
    Physics::SetCategoryBits(damageBox, EnemyCategory);
    Physics::SetMaskBits(damageBox, Damager::AllBits &
                                        ~(LevelCategory | PlayerCategory | EnemyCategory | BloodCategory));
    if (b2Body_IsValid(body))
    {
        // Keeps the boss upright; resting on a circle, it could otherwise roll over at a contact.
        b2Body_SetFixedRotation(body, true);
    }

    // Cast every update and drawn in debug view; the boss reads none of their hits.
    groundRays = std::make_unique<Raycaster>(body, gameData);
    // For r = 105 the side rays are 262.5 long and start 105 to each side; the middle one is 110
    // long and ends 5 below the circle.
    groundRays->AddRay("GroundLeft", DirectionToVector(DirectionDown), 2.5f * r, {-r, 0.0f});
    groundRays->AddRay("GroundRight", DirectionToVector(DirectionDown), 2.5f * r, {r, 0.0f});
    groundRays->AddRay("GroundMiddle", DirectionToVector(DirectionDown), r + 5.0f, {0.0f, 0.0f});
    AddPlayerLooker(gameData, {0.0f, -h * 0.5f});

    const Vec2 bottomCentre{0.5f, 1.0f};
    // Each offset places the middle of an area's lower edge. With a 200 by 200 body, the charge
    // areas are 300 by 300 at x = -300 and 300, the smash area is 300 by 200 at the centre and the
    // basic areas are 400 by 300 at x = -400 and 400; all of them end 100 below the position.
    AddBoxArea(ChargeLeft, AreaDamage, {1.5f * w, 1.5f * h}, {-1.5f * w, h * 0.5f}, bottomCentre, AllBits);
    AddBoxArea(ChargeRight, AreaDamage, {1.5f * w, 1.5f * h}, {1.5f * w, h * 0.5f}, bottomCentre, AllBits);
    AddBoxArea(GroundSmashArea, AreaDamage, {1.5f * w, h}, {0.0f, h * 0.5f}, bottomCentre, AllBits);
    AddBoxArea(BasicLeft, AreaDamage, {2.0f * w, 1.5f * h}, {-2.0f * w, h * 0.5f}, bottomCentre, AllBits);
    AddBoxArea(BasicRight, AreaDamage, {2.0f * w, 1.5f * h}, {2.0f * w, h * 0.5f}, bottomCentre, AllBits);
    for (const char* area : {ChargeLeft, ChargeRight, GroundSmashArea, BasicLeft, BasicRight})
    {
        // The areas start switched off, so that touching the boss's surroundings deals nothing
        // until an attack opens one.
        SetAreaEnabled(area, false, 0);
    }
    hitDamage = 1.0f;
}

void BossMechaV2::Update(float dt)
{
    // Only a boss that was dead already may be deleted by the removal countdown in there.
    const bool wasAlive = !dead;
    BossParent::Update(dt);
    // wasAlive is a local and is tested first: if the boss was deleted in the call above, no
    // member may be read. A dead boss's sheet stays on its last frame.
    if (wasAlive && !dead)
    {
        ShownAnimation().Update(dt);
    }
}

void BossMechaV2::Draw(sf::RenderTarget& renderTarget)
{
    if (removalPending)
    {
        return;
    }
    BossParent::Draw(renderTarget);
    sprites[animIndex].Draw(renderTarget);
}

void BossMechaV2::RegisterLimbs()
{
    for (const LimbImage& limb : LimbImages)
    {
        limbSpawner->RegisterPrefab(limb.name, std::string(SpriteFolder) + "limbs/" + limb.file, {0.9f, 0.9f},
                                    {0.5f, 0.5f});
    }
}

void BossMechaV2::SpawnLimbs()
{
    for (const char* name : LimbBurst)
    {
        limbSpawner->SpawnPrefab(name, GetAimPoint(), Random::Next() % 2, RandomLimbDirection);
    }
}

void BossMechaV2::SwitchAnimation(int index)
{
    // Rewinds the sheet being left, not the one about to show, so it must run before animIndex
    // changes. Every sheet left this way waits at its start for its next use. An index outside the
    // list, such as -1 or 7 with seven sheets, shows idle.
    ShownAnimation().Restart();
    animIndex = index >= 0 && index < static_cast<int>(animations.size()) ? index : IdleAnimation;
}

SpriteAnimation& BossMechaV2::ShownAnimation() { return animations[animIndex]; }

bool BossMechaV2::FacingLeft() const
{
    // The facing is not stored separately: the sign of the first sprite's x scale holds it.
    return !sprites.empty() && sprites.front().sprite.getScale().x < 0.0f;
}

Vec2 BossMechaV2::TowardTarget() const
{
    ITargetable* aimed = TargetOf();
    if (aimed == nullptr)
    {
        return {0.0f, 0.0f};
    }
    // Only the side counts, not the distance: a boss at x = 500 with the player at 300 gets -1. At
    // equal x it gets 1.
    return {position.x > aimed->GetAimPoint().x ? -1.0f : 1.0f, 0.0f};
}

float BossMechaV2::TargetDistance() const
{
    ITargetable* aimed = TargetOf();
    if (aimed == nullptr)
    {
        // Infinity fails the detection test and passes the "too far" test in UpdateChase, so
        // without a target the boss neither starts a chase nor attacks.
        return std::numeric_limits<float>::infinity();
    }
    return (aimed->GetAimPoint() - position).Length();
}

void BossMechaV2::EnterIdle()
{
    SwitchAnimation(IdleAnimation);
    // Turns toward the player, then stands.
    FaceDirection(TowardTarget());
    FaceDirection({0.0f, 0.0f});
}

void BossMechaV2::EnterPatrol() { SwitchAnimation(WalkAnimation); }

void BossMechaV2::EnterChase()
{
    if (manager != nullptr)
    {
        // Called on every entry to Chase; the manager ignores all calls after the first.
        manager->TriggerRequiredDoor();
    }
    SwitchAnimation(WalkAnimation);
}

void BossMechaV2::EnterAttack()
{
    // The sheet chosen here is the whole record of the attack drawn, as UpdateAttack has nothing
    // else to go by.
    switch (Random::Next() % 3)
    {
    case 0:
        drillSound->Play();
        SwitchAnimation(ChargeAnimation);
        break;
    case 1:
        SwitchAnimation(TakeOffAnimation);
        break;
    default:
        SwitchAnimation(BasicAnimation);
        break;
    }
}

void BossMechaV2::Die()
{
    if (deathSound != nullptr)
    {
        deathSound->Play();
    }
    BossParent::Die();
}

void BossMechaV2::UpdateIdle(float)
{
    // The limit is inclusive: at exactly 1000 pixels the chase starts.
    if (TargetDistance() <= detectionRange && gameData != nullptr && !dead)
    {
        ChangeState(EnemyState::Chase);
    }
}

void BossMechaV2::UpdateChase(float)
{
    // Sets the walking direction on each update, so the boss turns when the player crosses over. A
    // player who gets beyond detectionRange is still followed, as nothing here returns to Idle.
    FaceDirection(TowardTarget());
    if (TargetDistance() > attackRange)
    {
        // No footsteps while the boss is held still, for example by a wall.
        if (velocity.x != 0.0f)
        {
            PlayIfIdle(walkSound);
        }
        return;
    }
    // Stands facing the player until the cooldown has run out.
    FaceDirection({0.0f, 0.0f});
    if (gameData != nullptr && !dead && cooldownLeft <= 0.0f)
    {
        ChangeState(EnemyState::Attack);
    }
}

void BossMechaV2::UpdateAttack(float dt)
{
    // The three smash sheets share one handler because that attack changes sheets as it goes; the
    // basic swing and the charge each keep one sheet to the end.
    switch (animIndex)
    {
    case BasicAnimation:
        BasicAttack();
        break;
    case ChargeAnimation:
        Charge();
        break;
    case TakeOffAnimation:
    case HoverAnimation:
    case LandingAnimation:
        GroundSmash(dt);
        break;
    default:
        break;
    }
}

void BossMechaV2::BasicAttack()
{
    const SpriteAnimation& shown = ShownAnimation();
    // The swing never turns the boss, so the side worked out here stays the same from the strike
    // to the recovery and the same area is closed again.
    const char* side = FacingLeft() ? BasicLeft : BasicRight;
    if (shown.current == BasicStrikeFrame)
    {
        SetAreaEnabled(side, true, 0);
    }
    if (shown.current == BasicRecoverFrame)
    {
        // EndAttack closes the area too, in case no update falls on this frame.
        SetAreaEnabled(side, false, 0);
    }
    if (shown.finished)
    {
        EndAttack();
    }
}

void BossMechaV2::Charge()
{
    const SpriteAnimation& shown = ShownAnimation();
    if (shown.current == ChargeRushFrame)
    {
        // Set again on every update of the frame: a wall contact may have stopped the rush.
        if (FacingLeft())
        {
            FaceDirection({-RushFactor, 0.0f});
            SetAreaEnabled(ChargeLeft, true, 0);
        }
        else
        {
            FaceDirection({RushFactor, 0.0f});
            SetAreaEnabled(ChargeRight, true, 0);
        }
    }
    if (shown.current == ChargeStopFrame)
    {
        FaceDirection({0.0f, 0.0f});
        // Checks both sides rather than the current facing, so whichever area the rush opened is
        // closed.
        for (const char* area : {ChargeRight, ChargeLeft})
        {
            if (IsAreaEnabled(area))
            {
                SetAreaEnabled(area, false, 0);
            }
        }
    }
    if (shown.finished)
    {
        EndAttack();
    }
}

void BossMechaV2::GroundSmash(float dt)
{
    const SpriteAnimation& shown = ShownAnimation();
    // The smash runs through take-off, hover and landing, each with its own sheet. The first two
    // phases return early, so the code at the end belongs to landing alone.
    if (animIndex == TakeOffAnimation)
    {
        // The frame can last several updates; the flag keeps the sound from starting again on each
        // one. The landing phase clears it for the next smash.
        if (shown.current == LaunchSoundFrame && !launchSoundPlayed)
        {
            launchSound->Play();
            launchSoundPlayed = true;
        }
        if (shown.current == RiseFrame)
        {
            FaceDirection({0.0f, -RushFactor});
            SetGravity(false);
            // The flag is still set from standing on the ground. Left so, the hover phase would
            // take it for a touchdown and land at once.
            landed = false;
        }
        if (shown.finished)
        {
            SwitchAnimation(HoverAnimation);
            // Ends the climb; with gravity off the boss then stays at this height while it hovers.
            FaceDirection({0.0f, 0.0f});
            launchSound->Stop();
        }
        return;
    }
    if (animIndex == HoverAnimation)
    {
        PlayIfIdle(flyingSound);
        // Tested before the timer, so a touchdown ends the phase at once. The timer is cleared
        // here because the next smash starts counting from it.
        if (landed)
        {
            hoverTimer = 0.0f;
            FaceDirection({0.0f, 0.0f});
            SwitchAnimation(LandingAnimation);
            // Off again at the second area tick: the one of the next update.
            SetAreaEnabled(GroundSmashArea, true, SmashTicks);
            return;
        }
        hoverTimer += dt;
        // The drop starts once the hover time is up and the boss is no longer rising, and is set
        // again on each update until it lands. Its direction has no x part, so the boss falls
        // straight down and the player can step aside; until then it follows the player sideways.
        if (hoverTimer >= HoverTime && velocity.y >= 0.0f)
        {
            SetGravity(true);
            FaceDirection({0.0f, RushFactor});
        }
        else
        {
            FaceDirection(TowardTarget());
        }
        return;
    }
    PlayIfIdle(landingSound);
    launchSoundPlayed = false;
    if (shown.finished)
    {
        landingSound->Stop();
        EndAttack();
    }
}

void BossMechaV2::EndAttack()
{
    // Closes what an attack may have left open. The smash area is not in the list because it runs
    // out by its own tick count.
    for (const char* area : {ChargeLeft, ChargeRight, BasicLeft, BasicRight})
    {
        if (IsAreaEnabled(area))
        {
            SetAreaEnabled(area, false, 0);
        }
    }
    // A boss that died during the attack must not be taken out of Dead.
    if (gameData != nullptr && !dead)
    {
        ChangeState(EnemyState::Idle);
    }
}

void BossMechaV2::ApplyDamage(float amount, Vec2)
{
    // The knockback is ignored. From 100 health, hits of 40 leave 60 and 20 with the damaged
    // sound, and the third leaves -20 and kills; exactly 0 kills too. Later hits still lower
    // health, but the dead flag keeps the state from being entered again.
    health -= amount;
    if (health > 0.0f)
    {
        damagedSound->Play();
        return;
    }
    if (gameData != nullptr && !dead)
    {
        ChangeState(EnemyState::Dead);
    }
}
