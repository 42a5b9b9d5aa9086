/*
 * Gives walking enemies their body, sprites, sounds, attack areas and reaction to hits. Solid
 * contacts set moveState, which the hit reaction and TryChase read. SetVelocity turns the enemy as
 * a whole, mirroring sprites, slope rays and damage box together, while code that writes velocity
 * directly leaves the facing alone. A hit changes the state at once instead of at the next update.
 * Limbs must be registered before they are spawned, since both steps go by the same names.
 */
#include "States/Game/Actor/Enemy/GroundEnemies/GroundEnemyParent.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

namespace
{
constexpr uint64_t PlayerCategory = 0x4;
constexpr uint64_t BloodCategory = 0x40;
constexpr uint64_t LevelCategory = 0x1;
constexpr float SoundRange = 1000.0f;      // pixels
constexpr float GroundRayLength = 200.0f;  // pixels
constexpr float SlopeRayLength = 100.0f;   // pixels
constexpr float MiddleRayLength = 10.0f;   // pixels
constexpr int DirectionDown = 1;
constexpr int DirectionLeft = 2;
constexpr int DirectionRight = 3;
}

GroundEnemyParent::GroundEnemyParent(GameData* data, Actor* target)
    : EnemyParent(data, target), Damager(&body), idleSprite(AssetsOf(data)), walkSprite(AssetsOf(data)),
      attackSprite(AssetsOf(data)), hitSprite(AssetsOf(data)), idleAnimation(&AssetsOf(data)),
      walkAnimation(&AssetsOf(data)), attackAnimation(&AssetsOf(data))
{
    walkSound = MakeSound("Assets/Sounds/Ennemy/Walk.wav", 10.0f);
    walkSound2 = MakeSound("Assets/Sounds/Ennemy/Walk2.wav", 10.0f);
    deathSound = MakeSound("Assets/Sounds/Ennemy/Death.wav", 100.0f);
    damagedSound = MakeSound("Assets/Sounds/Ennemy/Damaged.wav", 50.0f);
    swingSound = MakeSound("Assets/Sounds/Ennemy/Sword/Swing.wav", 100.0f);
}

GroundEnemyParent::~GroundEnemyParent()
{
    // Emitters already freed with the scene's sound lists are no longer in the list: unknown pointers
    // are ignored there.
    for (SoundEmitter* emitter :
         {walkSound, walkSound2, deathSound, damagedSound, hitSound, hitSound2, swingSound})
    {
        if (emitter != nullptr)
        {
            RemoveSoundEmitter(emitter);
        }
    }
}

SoundEmitter* GroundEnemyParent::MakeSound(const std::string& path, float volume)
{
    sf::SoundBuffer* buffer =
        gameData != nullptr && gameData->assets != nullptr ? gameData->assets->GetSoundBuffer(path) : nullptr;
    return SoundEmitter::Create({this, volume, buffer, SoundRange, false});
}

void GroundEnemyParent::LoadSprites(const std::string& base, const StateSheetNames& names, float scale,
                                    Vec2 originFactors)
{
    idleAnimation.Load(&idleSprite.sprite, base + "/" + names.idle, SpriteAnimation::Loop);
    walkAnimation.Load(&walkSprite.sprite, base + "/" + names.walk, SpriteAnimation::Loop);
    attackAnimation.Load(&attackSprite.sprite, base + "/" + names.attack, SpriteAnimation::Once);
    hitSprite.SetTexture(base + "/" + names.hit);
    for (ShadedSprite* s : {&sprite, &idleSprite, &walkSprite, &attackSprite, &hitSprite})
    {
        s->SetScale({scale, scale});
    }
    hitSprite.SetOrigin(originFactors);
    sprite.SetOrigin(originFactors);
}

void GroundEnemyParent::RegisterLimbTable(const std::string& base, const LimbEntry* limbs, int count,
                                          float scale)
{
    for (int i = 0; i < count; ++i)
    {
        limbSpawner->RegisterPrefab(limbs[i].name, base + "/limbs/" + limbs[i].file, {scale, scale},
                                    {0.5f, 0.5f});
    }
}

void GroundEnemyParent::SpawnLimbTable(const LimbEntry* limbs, int count)
{
    for (int i = 0; i < count; ++i)
    {
        for (int n = 0; n < limbs[i].count; ++n)
        {
            // A trail of 0 or more is used as given; a negative one draws 0 or 1 anew for each
            // copy, so copies of one limb can differ.
            const int trail = limbs[i].trail >= 0 ? limbs[i].trail : Random::Next() % 2;
            limbSpawner->SpawnPrefab(limbs[i].name, GetAimPoint(), trail, RandomLimbDirection);
        }
    }
}

void GroundEnemyParent::Update(float dt)
{
    // Tick stops as soon as health is gone, even if the state is not Dead yet.
    if (GetHealth() > 0.0f)
    {
        Tick();
    }
    if (!UpdateEnemy(dt))
    {
        return;
    }
    if (removalPending)
    {
        return;
    }
    sprite.SetPosition(position);
    idleSprite.SetPosition(position);
    walkSprite.SetPosition(position);
    attackSprite.SetPosition(position);
    hitSprite.SetPosition(position + shakeOffset);
}

void GroundEnemyParent::Draw(sf::RenderTarget& renderTarget)
{
    switch (state)
    {
    case EnemyState::Idle:
        idleSprite.Draw(renderTarget);
        break;
    case EnemyState::Patrol:
    case EnemyState::Chase:
        walkSprite.Draw(renderTarget);
        break;
    case EnemyState::Attack:
        attackSprite.Draw(renderTarget);
        break;
    case EnemyState::Hurt:
        hitSprite.Draw(renderTarget);
        break;
    default:
        break;
    }
    EnemyParent::Draw(renderTarget);
}

void GroundEnemyParent::OnContactBegin(ContactInfo contact)
{
    const Vec2 n = contact.normal;
    // y grows downward, so a normal of (0, -1) points up from a floor and (-1, 0) points left from
    // a wall on the right. The 0.999 limit admits tilts of about 2.5 degrees; a 10-degree slope
    // (0.985) changes nothing.
    if (n.y < -0.999f)
    {
        SetMoveState(GroundMoveState::Landed);
    }
    else if (n.x < -0.999f)
    {
        SetMoveState(GroundMoveState::BlockedRight);
    }
    else if (n.x > 0.999f)
    {
        SetMoveState(GroundMoveState::BlockedLeft);
    }
}

void GroundEnemyParent::OnSensorBegin(ContactInfo contact) { OnDamageTrigger(contact); }

void GroundEnemyParent::RestartStateAnimation()
{
    // prevState is the state just left, so the switch must be recorded before this call. Hurt and
    // Dead have no sheet to rewind.
    switch (prevState)
    {
    case EnemyState::Idle:
        idleAnimation.Restart();
        break;
    case EnemyState::Patrol:
    case EnemyState::Chase:
        walkAnimation.Restart();
        break;
    case EnemyState::Attack:
        attackAnimation.Restart();
        break;
    default:
        break;
    }
}

float GroundEnemyParent::GetDamageMultiplier() { return 1.0f; }

void GroundEnemyParent::ApplyDamage(float amount, Vec2 knockback)
{
    health -= GetDamageMultiplier() * amount;
    // Exactly 0 health counts as death.
    if (health > 0.0f)
    {
        damagedSound->Play();
        if (moveState == GroundMoveState::BlockedRight || moveState == GroundMoveState::BlockedLeft)
        {
            // Pressed against a wall: pushed back off it at half the strength.
            const Vec2 away = knockback * -0.5f;
            if (!(away == velocity))
            {
                velocity = away;
            }
            // Leaves the blocked state, so a second hit gets the full knockback instead of another
            // reversal, unless the enemy is blocked again first.
            SetMoveState(GroundMoveState::Landed);
        }
        else
        {
            // Written directly, not through SetVelocity, so being knocked back does not turn the
            // enemy round.
            velocity = knockback;
        }
        if (gameData != nullptr && !dead)
        {
            // The order counts: the switch records prevState, the restart reads it, and EnterHurt
            // is called by hand because the quiet switch leaves it out.
            SwitchStateQuietly(EnemyState::Hurt);
            RestartStateAnimation();
            EnterHurt();
        }
        return;
    }
    damagedSound->Play();
    deathSound->Play();
    if (gameData != nullptr && !dead)
    {
        SwitchStateQuietly(EnemyState::Dead);
        Die();
    }
}

void GroundEnemyParent::OnHit(ITargetable* hitTarget)
{
    SoundEmitter* sound = (Random::Next() & 1) != 0 ? hitSound2 : hitSound;
    if (sound != nullptr)
    {
        sound->Play();
    }
    if (hitTarget != nullptr)
    {
        hitTarget->TakeDamage(meleeDamage, {0.0f, 0.0f});
    }
}

void GroundEnemyParent::RemoveHitboxes()
{
    RemoveArea("Attack_right");
    RemoveArea("Attack_left");
}

void GroundEnemyParent::CreateBody(GameData* data, Vec2 bodySize)
{
    // A width of 50 gives r = 50 / 2 + 5 = 30: the circle is the foot, and the box centre sits 60
    // above the body origin, negative y being up.
    const float r = bodySize.x * 0.5f + 5.0f;
    const uint64_t mask = AllBits & ~(PlayerCategory | EnemyCategory | BloodCategory);
    const b2ShapeId circle = Physics::AddCircle(body, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, r, "Enemy");
    const b2ShapeId box = Physics::AddBox(body, {0.0f, -2.0f * r, 0.0f, bodySize.x, bodySize.y}, "Enemy");
    for (const b2ShapeId shape : {circle, box})
    {
        Physics::SetCategoryBits(shape, EnemyCategory);
        Physics::SetMaskBits(shape, mask);
    }
    b2Body_SetFixedRotation(body, true);

    groundRays = std::make_unique<Raycaster>(body, data);
    // For r = 30 the long rays start 30 to either side, the lower slope ray 22.5 below the origin,
    // and the middle ray at the circle's bottom. The slope rays first point right; SetVelocity
    // turns them by name.
    groundRays->AddRay("GroundLeft", DirectionToVector(DirectionDown), GroundRayLength, {-r, 0.0f});
    groundRays->AddRay("GroundRight", DirectionToVector(DirectionDown), GroundRayLength, {r, 0.0f});
    groundRays->AddRay("SlopeHigh", DirectionToVector(DirectionRight), SlopeRayLength, {0.0f, 0.0f});
    groundRays->AddRay("SlopeLow", DirectionToVector(DirectionRight), SlopeRayLength, {0.0f, 0.75f * r});
    groundRays->AddRay("GroundMiddle", DirectionToVector(DirectionDown), MiddleRayLength, {0.0f, r});
    AddPlayerLooker(data, {0.0f, -bodySize.y * 0.5f});
}

void GroundEnemyParent::CreateAttackHitboxes(Vec2 areaSize, Vec2 offset)
{
    const Vec2 bottomCentre{0.5f, 1.0f};
    // offset places the left area and its mirror image the right one: (-40, 0) puts them at -40
    // and 40. Their damage is 0 because OnHit deals meleeDamage.
    AddBoxArea("Attack_right", 0.0f, areaSize, {-offset.x, offset.y}, bottomCentre, AllBits);
    AddBoxArea("Attack_left", 0.0f, areaSize, offset, bottomCentre, AllBits);
    SetAllAreasEnabled(false);
}

void GroundEnemyParent::CreateDamageSensor(Vec2 boxSize, Vec2 offset)
{
    damageBox =
        Physics::AddBox(body, {offset.x, offset.y, 0.0f, boxSize.x, boxSize.y}, ITargetable::tags.front());
    Physics::SetCategoryBits(damageBox, EnemyCategory);
    // Touches nothing of the level, the player or the enemies; damage areas (0x20) still find it.
    Physics::SetMaskBits(damageBox,
                         AllBits & ~(LevelCategory | PlayerCategory | EnemyCategory | BloodCategory));
    // Kept as the right-facing original. FaceDamageBox derives the left-facing box from it, not
    // from the current shape, so repeated turns add no error.
    damageBoxPolygon = b2Shape_GetPolygon(damageBox);
}

void GroundEnemyParent::SetVelocity(Vec2 v, bool face)
{
    if (v == velocity)
    {
        return;
    }
    velocity = v;
    // With v.x at 0 the last facing stays, so a stop or a purely vertical move does not turn the
    // enemy.
    if (face && v.x != 0.0f)
    {
        const bool right = v.x > 0.0f;
        for (ShadedSprite* s : {&sprite, &idleSprite, &walkSprite, &attackSprite, &hitSprite})
        {
            const sf::Vector2f scale = s->sprite.getScale();
            // The sign depends on the direction alone: 0.5 and -0.5 both become -0.5 when moving
            // left.
            const float sx = right ? std::fabs(scale.x) : -std::fabs(scale.x);
            s->SetScale({sx, scale.y});
        }
        if (groundRays)
        {
            groundRays->SetDirection("SlopeHigh", right ? DirectionRight : DirectionLeft);
            groundRays->SetDirection("SlopeLow", right ? DirectionRight : DirectionLeft);
        }
        facingRight = right;
    }
    FaceDamageBox();
}

void GroundEnemyParent::FaceDamageBox()
{
    const Vec2 centre = damageBoxPolygon.centroid;
    // The shape is not valid before CreateDamageSensor or once the body is destroyed. A box
    // centred on the origin needs no mirroring.
    if (!b2Shape_IsValid(damageBox) || (centre.x == 0.0f && centre.y == 0.0f))
    {
        return;
    }
    const b2Polygon current = b2Shape_GetPolygon(damageBox);
    if (facingRight)
    {
        // The first vertex tells which side is in place. Setting the polygon only on a change
        // spares Box2D from rebuilding the shape's contacts.
        if (!(current.vertices[0] == damageBoxPolygon.vertices[0]))
        {
            b2Shape_SetPolygon(damageBox, &damageBoxPolygon);
        }
        return;
    }
    b2Polygon mirrored = damageBoxPolygon;
    for (int i = 0; i < mirrored.count; ++i)
    {
        // Shifts x instead of negating it: with the centre at 20, vertices at 15 and 25 go to -25
        // and -15. Vertex order and normals stay valid, and the result equals a mirror image only
        // because a box is symmetric about its centre.
        mirrored.vertices[i].x -= 2.0f * centre.x;
    }
    mirrored.centroid.x -= 2.0f * centre.x;
    if (!(current.vertices[0] == mirrored.vertices[0]))
    {
        b2Shape_SetPolygon(damageBox, &mirrored);
    }
}

void GroundEnemyParent::MoveOnGround(float dt)
{
    ApplyMoveState();
    ScanTerrain();
    walkAnimation.Update(dt);
    footstepTimer -= dt;
    // One step at most sounds per call and the timer restarts from the full interval, so a long dt
    // causes no burst of steps.
    if (footstepTimer <= 0.0f)
    {
        SoundEmitter* step = (Random::Next() & 1) != 0 ? walkSound2 : walkSound;
        if (step != nullptr)
        {
            step->Play();
        }
        footstepTimer = FootstepInterval;
    }
}

void GroundEnemyParent::TryChase()
{
    // Seeing the target is not enough: at a wall or ledge the enemy stays in its current state.
    if (targetVisible && !IsBlockedOrLedge(moveState))
    {
        ChangeState(EnemyState::Chase);
    }
}

bool GroundEnemyParent::IsBlockedOrLedge(GroundMoveState s)
{
    return s == GroundMoveState::BlockedRight || s == GroundMoveState::LedgeRight ||
           s == GroundMoveState::BlockedLeft || s == GroundMoveState::LedgeLeft;
}

void GroundEnemyParent::SetMoveState(GroundMoveState next)
{
    // Repeats are dropped so that prevMoveState keeps the last different state: Landed,
    // BlockedLeft, BlockedLeft leaves Landed there.
    if (next == moveState)
    {
        return;
    }
    prevMoveState = moveState;
    moveState = next;
}

bool GroundEnemyParent::MovingRight() const
{
    // Vertical motion decides only when x is 0: (0, 5), downward, counts as right, and (0, -5) as
    // left in MovingLeft. At zero velocity both are false.
    return velocity.x > 0.0f || (velocity.x == 0.0f && velocity.y > 0.0f);
}

bool GroundEnemyParent::MovingLeft() const
{
    return velocity.x < 0.0f || (velocity.x == 0.0f && velocity.y < 0.0f);
}

// Takes the climb or fall out and keeps the horizontal speed: (3, -2) becomes (3, 0).
void GroundEnemyParent::Flatten() { SetVelocity({velocity.x, 0.0f}, true); }
