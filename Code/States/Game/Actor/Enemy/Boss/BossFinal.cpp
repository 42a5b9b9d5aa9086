/*
 * Runs a boss fight as chains of animation clips: an attack's handler moves on when the shown clip
 * finishes, reaches a frame, or a contact, position or timer condition is met. Idle waits out the
 * cooldown, EnterAttack picks an attack, UpdateAttack calls its handler and EndAttack returns to
 * idle. The teleporting attacks first play a vanishing clip, then move the body, usually with
 * gravity off, and must restore gravity and vulnerability on the way back. Contacts, teleports and
 * attacks share the landed and touched flags, so the order in which these are read and cleared
 * matters.
 */
#include "States/Game/Actor/Enemy/Boss/BossFinal.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Enemy/Boss/BossAnchorPoint.h"
#include "States/Game/Actor/Enemy/Boss/BossFinalManager.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/BasicDroneEnemy.h"
#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"
#include "States/Game/Actor/Player/Player.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>
#include <cmath>
#include <new>

namespace
{
constexpr uint64_t LevelCategory = 0x1;
constexpr uint64_t PlayerCategory = 0x4;
constexpr uint64_t EnemyCategory = 0x8;
constexpr uint64_t BloodCategory = 0x40;
constexpr float AreaDamage = 10.0f;    // stored with the areas; hits deal hitDamage
constexpr float DashSpeed = 10.0f;     // direction units: x moveSpeed = 2000 px/s
constexpr float SlideSpeed = 5.0f;     // 1000 px/s
constexpr float SpinSpeed = 8.0f;      // 1600 px/s, the sweep and the dive
constexpr float LungeSpeed = 10.0f;    // 2000 px/s
// For a unit normal this allows a tilt of about 2.6 degrees; the side limit below allows about 8.
constexpr float FloorNormal = 0.999f;  // |normal.y| beyond it: a floor
constexpr float SideNormal = 0.99f;    // |normal.x| beyond it: a side
constexpr float DegreesPerRadian = 180.0f / 3.14159f;

constexpr const char* AttackLeft = "Attack_left";
constexpr const char* AttackRight = "Attack_right";
constexpr const char* SpinArea = "Spin";
constexpr const char* DashArea = "Dash";
// Setup and DisableAttackAreas walk this list, so an area missing here would not be switched off
// by them.
constexpr std::array<const char*, 4> AreaNames = {AttackLeft, AttackRight, SpinArea, DashArea};

struct SheetEntry
{
    const char* name;
    int mode;
};
// In animation-number order.
constexpr std::array<SheetEntry, BossFinal::AnimCount> Sheets = {{
    {"idle", SpriteAnimation::Loop},
    {"Walk", SpriteAnimation::Loop},
    {"tp_in", SpriteAnimation::Once},
    {"tp_out", SpriteAnimation::Once},
    {"Att_basic", SpriteAnimation::Once},
    {"attack1/Att1_p2", SpriteAnimation::Once},
    {"attack1/Att1_p3", SpriteAnimation::Once},
    {"attack1/Att1_p4", SpriteAnimation::Loop},
    {"attack1/Att1_p5", SpriteAnimation::Once},
    {"attack1/effect_p5", SpriteAnimation::Loop},
    {"attack2/Att2_p2", SpriteAnimation::Once},
    {"attack2/Att2_p3", SpriteAnimation::Loop},
    {"attack2/Att2_p2_In", SpriteAnimation::Once},
    {"attack2/Att2_p4", SpriteAnimation::Once},
}};

// Each name serves both as prefab key and as image file name. Every name in the burst below must
// occur here, or it is spawned without having been registered.
constexpr std::array<const char*, 11> LimbNames = {"arm1", "arm2", "blade", "foot",     "hand", "head",
                                                   "hips", "leg1", "leg2",  "shoulder", "torso"};
// The death burst, in spawn order.
constexpr std::array<const char*, 19> LimbBurst = {
    "arm1", "arm1", "arm2", "arm2", "blade", "blade", "foot",     "foot",     "hand", "hand",
    "head", "hips", "leg1", "leg1", "leg2",  "leg2",  "shoulder", "shoulder", "torso"};

// Direction scaled to unit length; (0, 0) stays.
Vec2 Unit(Vec2 v)
{
    const float length = v.Length();
    // The zero vector is kept apart to avoid dividing by zero.
    return length > 0.0f ? v * (1.0f / length) : Vec2{};
}

// Screen degrees of a unit direction, turned half a turn when flip is set.
float DegreesOf(Vec2 unit, bool flip)
{
    // With y down, (1, 0) gives 0 and (0, 1) gives 90. A sprite mirrored to face left needs the
    // half turn: (-1, 0) gives 180 + 180, which is upright again.
    return std::atan2(unit.y, unit.x) * DegreesPerRadian + (flip ? 180.0f : 0.0f);
}
}

BossFinal::BossFinal(GameData* data, Player* target)
    : BossParent(data, target),
      spinPath({0.0f, 0.0f}, {400.0f, 200.0f}, -3.0f, OscillatorKind::FigureEight, EaseKind::CubicInOut)
{
    AssetManager& assets = AssetsOf(data);
    if (sf::SoundBuffer* buffer = assets.GetSoundBuffer(MusicPath))
    {
        music.setBuffer(*buffer);
    }
    music.setLoop(true);
    music.setVolume(MusicVolume);
    music.play();

    for (const SheetEntry& sheet : Sheets)
    {
        // The returned index addresses the matching sprite. The order of Sheets has to agree with
        // the Anim numbers, because these index both animations and sprites.
        const int index = AddAnimation(std::string(SpriteFolder) + sheet.name, sheet.mode);
        sprites[static_cast<size_t>(index)].SetScale({SpriteScale, SpriteScale});
    }

    SetupPhysics({50.0f, 200.0f});
    maxHealth = 200.0f;
    health = 200.0f;
    moveSpeed = 200.0f;
    hurtSpeed = 0.0f;
    hurtDuration = 0.5f;
    detectionRange = 10000.0f;
    attackRange = 1000.0f;
    attackCooldown = 1.0f;
    size = {50.0f, 200.0f};

    BossFinal::RegisterLimbs();
    // Comes after the sheets are added, since entering idle indexes the animation list.
    ChangeState(EnemyState::Idle);
    // The anchors are looked up in the first Update, once the manager has had a chance to be
    // linked.
    anchorsReady = false;

    deathSound = MakeSound(SoundFolder, "Death.wav", 100.0f);
    walkSound = MakeSound(SoundFolder, "Walk.wav", 100.0f);
    basicAttackSound = MakeSound(SoundFolder, "basicAttack.wav", 100.0f);
    teleportSound = MakeSound(SoundFolder, "TP.wav", 75.0f);
    spin1Sound = MakeSound(SoundFolder, "Spin1.wav", 100.0f);
    spin2Sound = MakeSound(SoundFolder, "Spin2.wav", 100.0f);
    impactSound = MakeSound(SoundFolder, "Impact.wav", 100.0f);
    impact2Sound = MakeSound(SoundFolder, "Impact2.wav", 100.0f);
    jumpSound = MakeSound(SoundFolder, "jump.wav", 100.0f);
}

BossFinal::~BossFinal()
{
    music.stop();
    // Emitters already freed with the scene's sound lists are no longer in the list: unknown pointers
    // are ignored there.
    for (SoundEmitter** emitter : {&deathSound, &walkSound, &basicAttackSound, &teleportSound, &spin1Sound,
                                   &spin2Sound, &impactSound, &impact2Sound, &jumpSound})
    {
        // The loop runs over the addresses of the members, so clearing the pointer clears the
        // member itself.
        if (*emitter != nullptr)
        {
            RemoveSoundEmitter(*emitter);
            *emitter = nullptr;
        }
    }
}

std::string BossFinal::GetTypeName() { return "BossFinal"; }

// Builds the body around an origin at the feet. For 50 x 200 the wheel has radius 30, the trunk is
// offset 100 px upwards and the damage box measures 70 x 280, larger than the solid shapes.
void BossFinal::SetupPhysics(Vec2 bodySize)
{
    const float w = bodySize.x;
    const float h = bodySize.y;
    const float r = w * 0.5f + 5.0f;
    // Leaving out players and enemies lets the boss pass through them; its attacks reach the
    // player through the damage areas instead.
    const uint64_t solidMask = AllBits & ~(PlayerCategory | EnemyCategory);
    const b2ShapeId wheel = Physics::AddCircle(body, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, r, "Enemy");
    const b2ShapeId trunk = Physics::AddBox(body, {0.0f, -h * 0.5f, 0.0f, w, h}, "Enemy");
    // Hit by damage areas only: it neither stands on the level nor meets bodies or blood.
    const b2ShapeId damageBox =
        Physics::AddBox(body, {0.0f, -1.4f * h / 3.0f, 0.0f, 1.4f * w, 1.4f * h}, tags.front());
    for (const b2ShapeId shape : {wheel, trunk})
    {
        Physics::SetCategoryBits(shape, EnemyCategory);
        Physics::SetMaskBits(shape, solidMask);
    }
    Physics::SetCategoryBits(damageBox, EnemyCategory);
    Physics::SetMaskBits(damageBox,
                         AllBits & ~(LevelCategory | PlayerCategory | EnemyCategory | BloodCategory));
    if (b2Body_IsValid(body))
    {
        // Without this the body would roll over on its round wheel.
        b2Body_SetFixedRotation(body, true);
    }

    groundRays = std::make_unique<Raycaster>(body, gameData);
    // With r = 30 the outer rays start 30 px to either side and are 90 px long; the middle one is
    // 110 px.
    groundRays->AddRay("GroundLeft", DirectionToVector(1), 3.0f * r, {-r, 0.0f});
    groundRays->AddRay("GroundRight", DirectionToVector(1), 3.0f * r, {r, 0.0f});
    groundRays->AddRay("GroundMiddle", DirectionToVector(1), r + 80.0f, {0.0f, 0.0f});
    AddPlayerLooker(gameData, {0.0f, -h * 0.5f});

    // For 50 x 200 the two swing areas are 75 x 200 and sit 75 px to either side, the spin circle
    // has a radius of about 133 px and the dash box is 75 px square.
    AddBoxArea(AttackLeft, AreaDamage, {1.5f * w, h}, {-1.5f * w, 0.0f}, {0.5f, 1.0f}, AllBits);
    AddBoxArea(AttackRight, AreaDamage, {1.5f * w, h}, {1.5f * w, 0.0f}, {0.5f, 1.0f}, AllBits);
    AddCircleArea(SpinArea, AreaDamage, 2.0f * h / 3.0f, {0.0f, 0.0f});
    AddBoxArea(DashArea, AreaDamage, {1.5f * w, 1.5f * w}, {0.0f, 0.0f}, {0.5f, 0.5f}, AllBits);
    for (const char* area : AreaNames)
    {
        // All areas start switched off; the attack handlers turn them on for the dangerous part of
        // a move.
        SetAreaEnabled(area, false, 0);
    }
    hitDamage = HitDamage;
}

// Sorts each anchor into exactly one list. Ground wins over air, and both win over the wall flags,
// so an anchor marked both ground and air is used as ground alone. Without a final manager the
// lists stay empty and CanUseAttack leaves the swing and the dive.
void BossFinal::SetupAnchors()
{
    auto* finalManager = dynamic_cast<BossFinalManager*>(manager);
    if (finalManager == nullptr)
    {
        return;
    }
    for (BossAnchorPoint* anchor : finalManager->GetAnchorPoints())
    {
        // A link to something that is not an anchor has no flags and no place in the arena.
        if (anchor == nullptr)
        {
            continue;
        }
        if (anchor->ground)
        {
            groundAnchors.push_back(anchor);
        }
        else if (anchor->air)
        {
            airAnchors.push_back(anchor);
        }
        else
        {
            otherAnchors.push_back(anchor);
        }
    }
    if (groundAnchors.size() < 2)
    {
        LogLine("Not enough ground anchor points found for BossFinal. Expected at least 2, but found " +
                    std::to_string(groundAnchors.size()) +
                    ". BossFinal will not be able to use ground-based attacks.",
                LogLevel::Warning, true);
        // The end points stay unset, which is harmless to the random choice: CanUseAttack rules
        // out the sweep below two ground anchors. One anchor is still enough for the spin.
        return;
    }
    Vec2 left = groundAnchors.front()->position;
    Vec2 right = left;
    for (const BossAnchorPoint* anchor : groundAnchors)
    {
        if (anchor->position.x < left.x)
        {
            left = anchor->position;
        }
        if (anchor->position.x > right.x)
        {
            right = anchor->position;
        }
    }
    // Whole positions are kept, not just x, because the sweep starts at a height measured from its
    // starting anchor.
    leftmostGround = left;
    rightmostGround = right;
}

void BossFinal::Update(float dt)
{
    // Must run once only: SetupAnchors appends to the lists, so a second run would enter the
    // anchors twice.
    if (!anchorsReady)
    {
        SetupAnchors();
        anchorsReady = true;
    }
    if (removalPending)
    {
        music.stop();
        // The base update may delete the boss: nothing of it is touched afterwards.
        BossParent::Update(dt);
        return;
    }
    BossParent::Update(dt);
    // The base update may have killed the boss, so the flags are tested again before its clips
    // advance.
    if (dead || removalPending)
    {
        music.stop();
        return;
    }
    animations[static_cast<size_t>(animIndex)].Update(dt);

    if (effectActive)
    {
        effectTimer += dt;
        if (effectTimer >= HitEffectDuration)
        {
            // Rewinds the effect here because SwitchAnimation, which rewinds the other clips,
            // never sees it.
            effectActive = false;
            effectTimer = 0.0f;
            animations[AnimHitEffect].Restart();
        }
        else
        {
            // Set again on each update so that the effect follows the player.
            sprites[AnimHitEffect].SetPosition(Aim());
            animations[AnimHitEffect].Update(dt);
        }
    }
}

void BossFinal::Draw(sf::RenderTarget& renderTarget)
{
    if (removalPending)
    {
        return;
    }
    EnemyParent::Draw(renderTarget);
    if (effectActive)
    {
        // Drawn before the boss, so the boss covers the effect where they overlap.
        sprites[AnimHitEffect].Draw(renderTarget);
    }
    sprites[static_cast<size_t>(animIndex)].Draw(renderTarget);
}

// The flags are set here and stay set until a handler clears them, so a handler must clear old
// ones before it waits for a new contact. Contacts at other angles, such as slopes, set none.
void BossFinal::OnContactBegin(ContactInfo contact)
{
    if (contact.normal.y < -FloorNormal)
    {
        landed = true;
    }
    else if (contact.normal.x > SideNormal)
    {
        touchedRight = true;
    }
    else if (contact.normal.x < -SideNormal)
    {
        touchedLeft = true;
    }
}

void BossFinal::RegisterLimbs()
{
    for (const char* limb : LimbNames)
    {
        limbSpawner->RegisterPrefab(limb, std::string(LimbFolder) + limb + ".png", {0.4f, 0.4f},
                                    {0.5f, 0.5f});
    }
}

void BossFinal::SpawnLimbs()
{
    // The table repeats a name for each copy: eight parts come twice; head, hips and torso once.
    for (const char* limb : LimbBurst)
    {
        limbSpawner->SpawnPrefab(limb, GetAimPoint(), Random::Next() % 2, RandomLimbDirection);
    }
}

void BossFinal::EnterIdle()
{
    // TeleportDash turns invulnerability on and never off, so for that attack it ends here.
    invulnerable = false;
    SwitchAnimation(AnimIdle);
    // Without a target Aim returns the boss's own position, and the boss faces right.
    SetFacing(position.x <= Aim().x);
    FaceDirection({0.0f, 0.0f});
}

// Tells which attacks have the anchors they need. The dive is allowed without air anchors because
// it can start above the player instead.
bool BossFinal::CanUseAttack(int attack) const
{
    switch (attack)
    {
    case AttackTeleportDash:
        return !otherAnchors.empty();
    case AttackSpin:
        return !groundAnchors.empty();
    case AttackSweep:
        return groundAnchors.size() >= 2;
    default:
        return true;
    }
}

void BossFinal::EnterAttack()
{
    int next = forcedAttack;
    // A forced attack skips the CanUseAttack test, which is why the handlers check for empty
    // anchor lists themselves.
    if (forcedAttack == NoAttack)
    {
        // The swing and the dive need no anchor, so at least one choice differs from previousAttack.
        std::vector<int> choices;
        // Relies on the attacks being numbered without gaps from AttackBasic, with NoAttack right
        // after the last.
        for (int attack = AttackBasic; attack < NoAttack; ++attack)
        {
            if (CanUseAttack(attack))
            {
                choices.push_back(attack);
            }
        }
        do
        {
            next = choices[static_cast<size_t>(Random::Next()) % choices.size()];
        } while (next == previousAttack);
    }
    // Cleared here so that forcing lasts for a single attack.
    forcedAttack = NoAttack;
    previousAttack = currentAttack;
    currentAttack = next;

    // These attacks all open with the vanishing clip; their handlers take over when it ends.
    if (next != AttackBasic)
    {
        SwitchAnimation(AnimTeleportIn);
        return;
    }
    const Vec2 aim = Aim();
    if (std::fabs(position.x - aim.x) < SwingDistance)
    {
        SwitchAnimation(AnimSwing);
        return;
    }
    // Too far to swing: the boss walks first, and BasicAttack starts the swing once the distance
    // is short enough.
    SwitchAnimation(AnimWalk);
    FaceDirection({position.x - aim.x > 0.0f ? -1.0f : 1.0f, 0.0f});
    if (walkSound != nullptr)
    {
        // Looping is set on the emitter and also on a sound it already holds. BasicAttack stops it
        // when the walk ends.
        walkSound->loop = true;
        if (sf::Sound* playing = walkSound->Sound())
        {
            playing->setLoop(true);
        }
        walkSound->Play();
    }
}

void BossFinal::Die()
{
    Play(deathSound);
    BossParent::Die();
}

void BossFinal::UpdateIdle(float)
{
    if (target == nullptr || (position - Aim()).Length() > detectionRange)
    {
        return;
    }
    // Only the final manager opens the arena; a plain one belongs to another boss's fight.
    if (auto* finalManager = dynamic_cast<BossFinalManager*>(manager))
    {
        // Called on every idle update with the target in range, even while the cooldown is still
        // running.
        finalManager->TriggerRequiredDoor();
    }
    if (gameData != nullptr && !dead && cooldownLeft <= 0.0f)
    {
        ChangeState(EnemyState::Attack);
    }
}

// Intentionally empty: idle goes straight to the attack state, and closing in on the player is
// part of the basic attack.
void BossFinal::UpdateChase(float) {}

void BossFinal::UpdateAttack(float dt)
{
    switch (currentAttack)
    {
    case AttackBasic:
        BasicAttack(dt);
        break;
    case AttackTeleportDash:
        TeleportDash(dt);
        break;
    case AttackSpin:
        SpinAboveTarget(dt);
        break;
    case AttackSweep:
        SweepArena(dt);
        break;
    case AttackDive:
        Dive(dt);
        break;
    default:
        break;
    }
}

// Walks until the player is near, then lets the frames of the swing clip drive the rest: lunge,
// area on, area off and stop, and finally back to idle.
void BossFinal::BasicAttack(float)
{
    if (Showing(AnimWalk) && std::fabs(position.x - Aim().x) < SwingDistance)
    {
        Stop(walkSound);
        FaceDirection({0.0f, 0.0f});
        SwitchAnimation(AnimSwing);
    }
    if (!Showing(AnimSwing))
    {
        return;
    }
    if (touchedLeft || touchedRight)
    {
        FaceDirection({0.0f, 0.0f});
    }
    if (OnFrame(LungeFrame))
    {
        FaceDirection({FacingLeft() ? -LungeSpeed : LungeSpeed, 0.0f});
        PlayIfIdle(basicAttackSound);
    }
    if (OnFrame(StrikeFrame))
    {
        // The area on the side the boss faces.
        SetAreaEnabled(FacingLeft() ? AttackLeft : AttackRight, true, 0);
    }
    if (OnFrame(StopFrame))
    {
        // Switches off both sides, so the side that was struck need not be remembered.
        SetAreaEnabled(AttackLeft, false, 0);
        SetAreaEnabled(AttackRight, false, 0);
        FaceDirection({0.0f, 0.0f});
    }
    if (Finished(AnimSwing))
    {
        EndAttack();
    }
}

// Vanishes, reappears at a wall anchor, winds up in two clips, dashes at the player and bounces
// off walls until it meets the floor, then slides to a halt and rests.
void BossFinal::TeleportDash(float dt)
{
    if (Showing(AnimTeleportIn) && Vanish())
    {
        if (otherAnchors.empty())
        {
            // Only a forced dash gets here: nowhere to dash from.
            EndAttack();
            return;
        }
        BossAnchorPoint* anchor = otherAnchors[static_cast<size_t>(Random::Next()) % otherAnchors.size()];
        // Faces away from the wall the anchor belongs to, ready for the wind-up.
        FaceAnchor(anchor);
        Teleport(anchor->position);
        Float();
        // Cleared after Teleport, which still reads it to choose the minion. From here a new floor
        // contact is needed to end the dash.
        landed = false;
        SwitchAnimation(AnimDashWindUp);
    }
    if (Finished(AnimDashWindUp))
    {
        SwitchAnimation(AnimDashWindUp2);
    }
    if (Finished(AnimDashWindUp2))
    {
        Play(jumpSound);
        const Vec2 aim = Aim();
        // Never upward: a dash from below the player still goes down.
        const Vec2 direction = Unit({aim.x - position.x, std::fabs(aim.y - position.y)});
        SetAreaEnabled(DashArea, true, 0);
        // For a player 300 px left and 300 px below, the direction is at 135 degrees; the half
        // turn makes it 315, which tilts the left-facing sprite down by 45.
        sprites[AnimDash].SetRotation(DegreesOf(direction, position.x > aim.x));
        FaceDirection(direction * DashSpeed);
        SwitchAnimation(AnimDash);
    }
    if (Showing(AnimDash))
    {
        if (landed)
        {
            // The floor turns the dash into a flat slide at half the dash speed, with gravity back
            // on.
            FaceDirection({FacingLeft() ? -SlideSpeed : SlideSpeed, 0.0f});
            Fall();
            SwitchAnimation(AnimSlide);
        }
        else if (touchedLeft || touchedRight)
        {
            // A wall reverses the horizontal part and keeps the downward part, so the dash still
            // heads for the floor.
            const Vec2 bounced{-velocity.x, velocity.y};
            FaceDirection(bounced);
            sprites[AnimDash].SetRotation(DegreesOf(Unit(bounced), touchedRight));
            // Cleared after the rotation above has read touchedRight, so that the next wall can
            // cause another bounce.
            touchedLeft = false;
            touchedRight = false;
        }
    }
    if (!Showing(AnimSlide))
    {
        return;
    }
    // Braking starts once the slide clip has played out.
    if (Finished(AnimSlide))
    {
        phaseTimer += dt;
        if (velocity.x != 0.0f)
        {
            if (phaseTimer >= SlideStep)
            {
                phaseTimer = 0.0f;
                // Takes off one direction unit, or 200 px/s, per SlideStep: 5, 4, 3, 2, 1, 0.
                // These whole numbers are exact in a float, so the test for zero below is met.
                FaceDirection({velocity.x > 0.0f ? velocity.x - 1.0f : velocity.x + 1.0f, 0.0f});
                if (velocity.x == 0.0f)
                {
                    SetAreaEnabled(DashArea, false, 0);
                }
            }
        }
        else if (phaseTimer >= SlideRest)
        {
            // The boss has stood still for the rest time; the timer is reset for the next attack
            // that uses it.
            phaseTimer = 0.0f;
            EndAttack();
        }
    }
    // A wall ends the slide at once; the zero speed then leads to the resting branch above.
    if (touchedLeft || touchedRight)
    {
        FaceDirection({0.0f, 0.0f});
        SetAreaEnabled(DashArea, false, 0);
    }
}

// Vanishes, reappears over the player, circles there with the spin area on for a random time and
// then returns to a ground anchor.
void BossFinal::SpinAboveTarget(float dt)
{
    if (Showing(AnimTeleportIn) && Vanish())
    {
        const Vec2 aim = Aim();
        Teleport({aim.x, aim.y - HoverHeight});
        Float();
        landed = false;
        SwitchAnimation(AnimSpinStart);
    }
    if (Finished(AnimSpinStart))
    {
        SetAreaEnabled(SpinArea, true, 0);
        Play(spin1Sound);
        SwitchAnimation(AnimSpin);
    }
    if (Showing(AnimSpin))
    {
        phaseTimer += dt;
        // Places the body directly on the path around teleportTarget, the spot Teleport stored.
        // The centre does not follow the player during the spin.
        Physics::SetPosition(body, teleportTarget + spinPath.Update(dt));
        // Once the minimum time is over, each update has an even chance of ending the spin.
        if (phaseTimer >= SpinMinimum && (Random::Next() & 1) == 0)
        {
            phaseTimer = 0.0f;
            SwitchAnimation(AnimSpinEnd);
            // Back to the start of the eight for the next spin, as the hurt shake is reset.
            spinPath.phase = 0.0f;
            spinPath.wanderX.elapsed = 0.0f;
            spinPath.wanderY.elapsed = 0.0f;
            spinPath.wanderLeg = 0;
            Stop(spin1Sound);
            SetAreaEnabled(SpinArea, false, 0);
        }
    }
    if (Finished(AnimSpinEnd))
    {
        ReturnToGround();
    }
    if (Finished(AnimTeleportOut))
    {
        EndAttack();
    }
}

// Vanishes, reappears above one end of the arena, crosses to the other end at constant height and
// returns to a ground anchor.
void BossFinal::SweepArena(float)
{
    if (Showing(AnimTeleportIn) && Vanish())
    {
        const Vec2 start = (Random::Next() & 1) == 1 ? rightmostGround : leftmostGround;
        Teleport({start.x, start.y - HoverHeight});
        Float();
        landed = false;
        // On from the wind-up already, whereas SpinAboveTarget waits for the spin itself.
        SetAreaEnabled(SpinArea, true, 0);
        Play(spin2Sound);
        SwitchAnimation(AnimSpinStart);
    }
    if (Finished(AnimSpinStart))
    {
        FaceDirection({position.x == leftmostGround.x ? SpinSpeed : -SpinSpeed, 0.0f});
        SwitchAnimation(AnimSpin);
    }
    // The direction is part of the test because the boss starts at one end: going left from the
    // rightmost anchor must not count as having arrived.
    if (Showing(AnimSpin) && ((velocity.x > 0.0f && position.x >= rightmostGround.x) ||
                              (velocity.x < 0.0f && position.x <= leftmostGround.x)))
    {
        Stop(spin2Sound);
        SetAreaEnabled(SpinArea, false, 0);
        FaceDirection({0.0f, 0.0f});
        SwitchAnimation(AnimSpinEnd);
    }
    if (Finished(AnimSpinEnd))
    {
        ReturnToGround();
    }
    if (Finished(AnimTeleportOut))
    {
        EndAttack();
    }
}

// Winds up where it vanished, then teleports and plunges, either from an air anchor towards the
// player or straight down from above, until it touches the floor.
void BossFinal::Dive(float)
{
    if (Showing(AnimTeleportIn) && Vanish())
    {
        Play(spin2Sound);
        SwitchAnimation(AnimSpinStart);
    }
    if (Finished(AnimSpinStart))
    {
        const Vec2 aim = Aim();
        const bool fromAnchor = Random::Next() % 2 == 1;
        if (fromAnchor && !airAnchors.empty())
        {
            BossAnchorPoint* anchor = airAnchors[static_cast<size_t>(Random::Next()) % airAnchors.size()];
            Teleport(anchor->position);
            // Teleport has already refreshed position, so the direction is measured from the
            // anchor and not from the old place.
            FaceDirection(Unit(aim - position) * SpinSpeed);
        }
        else
        {
            Teleport({aim.x, aim.y - DiveHeight});
            FaceDirection({0.0f, SpinSpeed});
        }
        Float();
        // Drops the contact from before the teleport, which would otherwise end the dive at once.
        landed = false;
        SetAreaEnabled(SpinArea, true, 0);
        SwitchAnimation(AnimSpin);
    }
    if (Showing(AnimSpin) && landed)
    {
        Stop(spin2Sound);
        Play(impactSound);
        SetAreaEnabled(SpinArea, false, 0);
        // The boss can be hurt during the impact clip, before idle would have allowed it.
        invulnerable = false;
        Fall();
        FaceDirection({0.0f, 0.0f});
        SwitchAnimation(AnimDiveImpact);
    }
    if (Finished(AnimDiveImpact))
    {
        // The next attack after a dive is the swing, without a draw. EnterAttack uses the value
        // up.
        forcedAttack = AttackBasic;
        EndAttack();
    }
}

// Returns true once the vanishing clip is over. On the way it makes the boss invulnerable, and the
// caller's later steps or EnterIdle have to undo that.
bool BossFinal::Vanish()
{
    if (OnFrame(VanishFrame))
    {
        invulnerable = true;
        PlayIfIdle(teleportSound);
    }
    return Finished(AnimTeleportIn);
}

void BossFinal::ReturnToGround()
{
    // Without a ground anchor (only a forced attack gets here) the boss falls from where it is.
    if (!groundAnchors.empty())
    {
        BossAnchorPoint* anchor = groundAnchors[static_cast<size_t>(Random::Next()) % groundAnchors.size()];
        FaceAnchor(anchor);
        Teleport(anchor->position);
    }
    // Needed on both paths, since the spin and the sweep switched gravity off.
    Fall();
    invulnerable = false;
    SwitchAnimation(AnimTeleportOut);
}

void BossFinal::EndAttack()
{
    if (gameData != nullptr && !dead)
    {
        ChangeState(EnemyState::Idle);
    }
}

// Moves the body and the cached position together and remembers the spot for the spin path.
void BossFinal::Teleport(Vec2 destination)
{
    if (!b2Body_IsValid(body))
    {
        return;
    }
    // One teleport in four leaves a minion. This comes before the move so that it appears at the
    // place being left. Attacks that teleport twice, such as the spin, draw twice.
    if (Random::Next() % 4 == 0)
    {
        LeaveMinion();
    }
    teleportTarget = destination;
    Physics::SetPosition(body, destination);
    // Read back at once so that code later in the same update computes with the new place.
    position = Physics::ToPixels(b2Body_GetPosition(body));
}

void BossFinal::LeaveMinion()
{
    EnemyParent* minion = nullptr;
    // A ground robot if the boss has touched the floor since the flag was last cleared, otherwise
    // a drone.
    if (landed)
    {
        minion = new (std::nothrow) RedRobot(gameData, target);
    }
    else
    {
        minion = new (std::nothrow) BasicDroneEnemy(gameData, target);
    }
    // Failed allocation merely means no minion. The boss keeps no pointer to the one it creates.
    if (minion == nullptr)
    {
        return;
    }
    // Body and position are both set, so the minion does not show at its construction spot until
    // its next update.
    Physics::SetPosition(minion->body, position);
    minion->position = position;
}

// An anchor for the right wall alone makes the boss face left, one for the left wall alone makes
// it face right, and one with both flags makes it face the player. With neither flag the first
// branch applies and it faces left.
void BossFinal::FaceAnchor(BossAnchorPoint* anchor)
{
    if (anchor == nullptr)
    {
        return;
    }
    if (!anchor->left)
    {
        SetFacing(false);
    }
    else if (!anchor->right)
    {
        SetFacing(true);
    }
    else
    {
        SetFacing(Aim().x > anchor->position.x);
    }
}

void BossFinal::DisableAttackAreas()
{
    for (const char* area : AreaNames)
    {
        if (IsAreaEnabled(area))
        {
            SetAreaEnabled(area, false, 0);
        }
    }
}

void BossFinal::ApplyDamage(float amount, Vec2)
{
    health -= amount;
    if (health <= 0.0f)
    {
        // The dead test keeps further hits from entering the death state again.
        if (gameData != nullptr && !dead)
        {
            ChangeState(EnemyState::Dead);
        }
        return;
    }
    if (impactSound != nullptr && impact2Sound != nullptr)
    {
        ((Random::Next() & 1) == 1 ? impact2Sound : impactSound)->Play();
    }
}

void BossFinal::OnHit(ITargetable* hitTarget)
{
    if (hitTarget == nullptr)
    {
        return;
    }
    // Only a hit on the boss's own target shows the effect and uses up the areas.
    if (hitTarget != TargetOf())
    {
        // Anything else the areas meet (minions included) takes the hit and the areas stay on.
        hitTarget->TakeDamage(hitDamage, {0.0f, 0.0f});
        return;
    }
    if (Showing(AnimDash) || Showing(AnimSlide))
    {
        effectActive = true;
        sprites[AnimHitEffect].SetPosition(hitTarget->GetAimPoint());
    }
    hitTarget->TakeDamage(hitDamage, {0.0f, 0.0f});
    // An area hits the player once per time it is switched on.
    DisableAttackAreas();
}

// The facing is read from the mirrored scale of the first sprite; without sprites the boss counts
// as facing right.
bool BossFinal::FacingLeft() const { return !sprites.empty() && sprites.front().sprite.getScale().x < 0.0f; }

// Rewinds the clip being left, not the one entered, so a clip lies ready at its start for its next
// use.
void BossFinal::SwitchAnimation(int next)
{
    animations[static_cast<size_t>(animIndex)].Restart();
    animIndex = next;
}

bool BossFinal::Showing(int anim) const { return animIndex == anim; }

bool BossFinal::Finished(int anim) const
{
    // A clip that is not shown never counts as finished, so the handlers can test the clips of a
    // chain one after another.
    return animIndex == anim && animations[static_cast<size_t>(anim)].finished;
}

// Stays true for as long as the frame is shown, which may be several updates; sounds tied to a
// frame therefore go through PlayIfIdle. A clip without frames matches none.
bool BossFinal::OnFrame(int frame) const
{
    const SpriteAnimation& shown = animations[static_cast<size_t>(animIndex)];
    return !shown.frames.empty() && shown.current == frame;
}

Vec2 BossFinal::Aim() const
{
    ITargetable* aimed = TargetOf();
    // Falling back to the boss's own position gives a distance of zero, so callers need no null
    // check of their own.
    return aimed != nullptr ? aimed->GetAimPoint() : position;
}

void BossFinal::Float()
{
    if (!b2Body_IsValid(body))
    {
        return;
    }
    b2Body_SetGravityScale(body, 0.0f);
    // Removes leftover falling speed, which would carry on even without gravity.
    b2Body_SetLinearVelocity(body, {0.0f, 0.0f});
    gravityOn = false;
}

void BossFinal::Fall()
{
    if (!b2Body_IsValid(body))
    {
        return;
    }
    b2Body_SetGravityScale(body, 1.0f);
    // The fall starts from rest, whatever speed the attack left on the body.
    b2Body_SetLinearVelocity(body, {0.0f, 0.0f});
    gravityOn = true;
}

void BossFinal::Play(SoundEmitter* emitter)
{
    if (emitter != nullptr)
    {
        emitter->Play();
    }
}

void BossFinal::Stop(SoundEmitter* emitter)
{
    if (emitter != nullptr)
    {
        emitter->Stop();
    }
}
