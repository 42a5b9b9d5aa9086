/*
 * Drives an enemy as a state machine tied to a physics body. For a living enemy, UpdateEnemy runs
 * the current state's hook, takes the body's position, adds the enemy's own step, writes it back
 * and then tests the line of sight to the target. ChangeState switches and runs the entry hook,
 * while SwitchStateQuietly only records the change and, on leaving Attack, starts the cooldown.
 * Death destroys the body at once, but the object lingers until removalDelay has run out and then
 * deletes itself.
 */
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace
{
constexpr Vec2 ShakeAmplitude{10.0f, 5.0f};  // pixels
constexpr float ShakePeriod = 0.05f;         // seconds

bool SameLetters(const std::string& a, const std::string& b)
{
    // The size test comes first because std::equal reads as many characters from b as a has; the
    // casts keep std::tolower off negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}

// Cuts the path down to its file name up to the first dot and returns the table's spelling:
// "Levels/underground.map" gives "UnderGround", an unlisted name gives "default".
std::string LevelThemeFromPath(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string stem = file.substr(0, file.find('.'));
    static constexpr std::array<const char*, 3> Themes = {"Submerged_City", "UnderGround", "UnderWater"};
    for (const char* theme : Themes)
    {
        if (SameLetters(stem, theme))
        {
            return theme;
        }
    }
    return "default";
}

EnemyParent::EnemyParent(GameData* data, Actor* target)
    : Actor(data), ITargetable(data, "DamageEnemy", true), target(target),
      theme(data != nullptr ? LevelThemeFromPath(data->currentLevel) : "default"),
      limbSpawner(std::make_unique<LimbSpawner>(data)), sprite(AssetsOf(data)),
      hurtShake({0.0f, 0.0f}, ShakeAmplitude, ShakePeriod, OscillatorKind::Wander, EaseKind::Linear)
{
    if (data != nullptr)
    {
        body = Physics::CreateBody(data->worldId, 1, {}, this, false);
    }
}

EnemyParent::~EnemyParent()
{
    // The rays only hold the body's id; the body itself goes with the Actor part.
    lookRays.reset();
    groundRays.reset();
    limbSpawner.reset();
}

std::string EnemyParent::GetTypeName() { return "EnemyParent"; }

void EnemyParent::Update(float dt) { static_cast<void>(UpdateEnemy(dt)); }

// Returns false only after delete this, so a caller must then leave without touching a member.
// True also covers a dead enemy still waiting for removal.
bool EnemyParent::UpdateEnemy(float dt)
{
    if (gameData == nullptr)
    {
        return true;
    }
    if (removalPending)
    {
        removalDelay -= dt;
        if (removalDelay <= 0.0f)
        {
            delete this;
            return false;
        }
    }
    // Through GetHealth: a subclass may keep its health elsewhere.
    if (GetHealth() <= 0.0f && state != EnemyState::Dead)
    {
        // Catches health lost without a state change, as with the base ApplyDamage. dead is set
        // again below, so updates stop even if an override of Die leaves the flag alone.
        if (!dead)
        {
            SwitchStateQuietly(EnemyState::Dead);
            Die();
        }
        dead = true;
    }
    if (dead)
    {
        return true;
    }

    UpdateState(dt);

    // Reading the body first keeps what physics did to it since the last frame. velocity is a
    // direction scaled by the state's speed: (1, 0) at 200 for 0.016 s adds 3.2 pixels.
    if (b2Body_IsValid(body))
    {
        position = Physics::ToPixels(b2Body_GetPosition(body));
    }
    const float speed = state == EnemyState::Hurt ? hurtSpeed : moveSpeed;
    position += velocity * (speed * dt);
    Physics::SetPosition(body, position);

    if (groundRays)
    {
        groundRays->Update();
    }
    if (state == EnemyState::Hurt)
    {
        shakeOffset = hurtShake.Update(dt);
    }
    if (lookRays)
    {
        DetectTarget();
    }
    return true;
}

void EnemyParent::Draw(sf::RenderTarget& renderTarget)
{
    if (removalPending)
    {
        return;
    }
    sprite.Draw(renderTarget);
    if (gameData != nullptr && gameData->debugDraw)
    {
        if (lookRays)
        {
            lookRays->Draw(renderTarget);
        }
        if (groundRays)
        {
            groundRays->Draw(renderTarget);
        }
    }
}

void EnemyParent::OnContactBegin(ContactInfo contact)
{
    if (target == nullptr || contact.other != target)
    {
        return;
    }
    if (gameData != nullptr && !dead)
    {
        // Bypasses ChangeState, so the entry hook has to be called by hand. A touch during an
        // attack still starts the cooldown, and one while already hurt restarts the timer.
        SwitchStateQuietly(EnemyState::Hurt);
        RestartStateAnimation();
        EnterHurt();
    }
    hurtTimer = hurtDuration;
}

void EnemyParent::RegisterLimbs() {}

void EnemyParent::SpawnLimbs() {}

Vec2 EnemyParent::GetMuzzlePoint() { return position; }

Vec2 EnemyParent::GetLookPoint() { return position; }

void EnemyParent::RestartStateAnimation() {}

void EnemyParent::EnterIdle() {}

void EnemyParent::EnterPatrol() {}

void EnemyParent::EnterChase() {}

void EnemyParent::EnterAttack() {}

void EnemyParent::EnterHurt() { hurtShake.period = std::max(hurtDuration, 0.0f); }

void EnemyParent::Die()
{
    dead = true;
    if (b2Body_IsValid(body))
    {
        Physics::DestroyBody(body);
    }
    // The null id makes later validity checks fail, so UpdateEnemy does not read a destroyed body.
    body = b2_nullBodyId;
    SpawnLimbs();
    removalPending = true;
}

void EnemyParent::UpdateState(float dt)
{
    if (gameData == nullptr || dead)
    {
        return;
    }
    if (cooldownLeft > 0.0f)
    {
        cooldownLeft -= dt;
    }
    switch (state)
    {
    case EnemyState::Idle:
        UpdateIdle(dt);
        break;
    case EnemyState::Patrol:
        UpdatePatrol(dt);
        break;
    case EnemyState::Chase:
        UpdateChase(dt);
        break;
    case EnemyState::Attack:
        UpdateAttack(dt);
        break;
    case EnemyState::Hurt:
        UpdateHurt(dt);
        break;
    case EnemyState::Dead:
        UpdateDead(dt);
        break;
    default:
        break;
    }
}

void EnemyParent::UpdateIdle(float) {}

void EnemyParent::UpdatePatrol(float) {}

void EnemyParent::UpdateChase(float) {}

void EnemyParent::UpdateAttack(float)
{
    if (attackDone)
    {
        ChangeState(EnemyState::Chase);
    }
}

void EnemyParent::UpdateHurt(float dt)
{
    hurtTimer -= dt;
    if (hurtTimer <= 0.0f)
    {
        ChangeState(EnemyState::Chase);
        // Winds the shake back to its start, so the next hurt does not continue from the middle of
        // this one.
        hurtShake.phase = 0.0f;
        hurtShake.wanderX.elapsed = 0.0f;
        hurtShake.wanderY.elapsed = 0.0f;
        hurtShake.wanderLeg = 0;
        shakeOffset = {};
    }
}

void EnemyParent::UpdateDead(float) {}

void EnemyParent::RemoveHitboxes() {}

// y grows downward, so the aim lies half a height above position: y 500 with a height of 100 gives
// 450.
Vec2 EnemyParent::GetAimPoint() { return {position.x, position.y - size.y * 0.5f}; }

Vec2 EnemyParent::GetVelocity() { return velocity; }

float EnemyParent::GetHealth() { return health; }

float EnemyParent::GetMaxHealth() { return maxHealth; }

void EnemyParent::OnHitIgnored() {}

bool EnemyParent::CanBeHit() { return !invulnerable && !removalPending; }

void EnemyParent::ApplyDamage(float amount, Vec2) { health -= amount; }

void EnemyParent::ChangeState(EnemyState next)
{
    if (gameData == nullptr || dead)
    {
        return;
    }
    // The new state is in place before its entry hook runs, so a hook may change state again.
    // Asking for the current state runs its hook once more.
    SwitchStateQuietly(next);
    EnterState(next);
}

void EnemyParent::DetectTarget()
{
    ITargetable* aimed = TargetOf();
    if (aimed == nullptr || !lookRays)
    {
        targetVisible = false;
        return;
    }
    const Vec2 aim = aimed->GetAimPoint();
    auto ray = lookRays->rays.find(LookRayName);
    if (ray == lookRays->rays.end())
    {
        targetVisible = false;
        return;
    }
    // Not normalised: with length 1 the ray spans exactly from the look point's offset to the aim.
    ray->second.direction = aim - GetLookPoint();
    const float distance = (aim - position).Length();
    // Out of range the answer is no whatever the ray meets: the long casts of far enemies are skipped.
    if (!(distance < detectionRange))
    {
        targetVisible = false;
        return;
    }
    lookRays->Update();
    // Whatever the ray hits counts as an obstacle, so visible means that it reached the aim point
    // freely.
    targetVisible = !ray->second.hit;
}

void EnemyParent::AddPlayerLooker(GameData* data, Vec2 offset)
{
    lookRays = std::make_unique<Raycaster>(body, data);
    lookRays->AddRay(LookRayName, DirectionToVector(3), 1.0f, offset);
}

void EnemyParent::SwitchStateQuietly(EnemyState next)
{
    if (state == EnemyState::Attack)
    {
        cooldownLeft = attackCooldown;
    }
    prevState = state;
    state = next;
}

void EnemyParent::EnterState(EnemyState entered)
{
    switch (entered)
    {
    case EnemyState::Idle:
        EnterIdle();
        break;
    case EnemyState::Patrol:
        EnterPatrol();
        break;
    case EnemyState::Chase:
        EnterChase();
        break;
    case EnemyState::Attack:
        EnterAttack();
        break;
    case EnemyState::Hurt:
        EnterHurt();
        break;
    case EnemyState::Dead:
        Die();
        break;
    default:
        break;
    }
}

// A run-time cast from Actor across to a separate base; null without a target or for one that is
// not an ITargetable.
ITargetable* EnemyParent::TargetOf() const { return dynamic_cast<ITargetable*>(target); }

void EnemyParent::SetGravity(bool on)
{
    if (on == gravityOn)
    {
        return;
    }
    b2Body_SetGravityScale(body, on ? 1.0f : 0.0f);
    gravityOn = on;
}

AssetManager& EnemyParent::AssetsOf(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    // Created on first use, shared by callers without an asset manager and never deleted, so
    // references to it stay valid until exit.
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

// Each byte goes in by XOR before the multiplication, and the unsigned product wraps modulo 2^32.
// The cast gives the same hash whether char is signed or not.
uint32_t SkinHash(const std::string& text)
{
    uint32_t hash = 2166136261u;  // FNV-1a offset basis
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;  // FNV prime
    }
    return hash;
}
