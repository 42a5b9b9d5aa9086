#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "States/Game/Actor/ITargetable.h"

#include <cstdint>
#include <memory>
#include <string>

class AssetManager;
class LimbSpawner;
class Raycaster;

/// The six AI states every enemy has; each has one enter and one update operation.
enum class EnemyState : int
{
    Idle = 0,
    Patrol = 1,
    Chase = 2,
    Attack = 3,
    Hurt = 4,
    Dead = 5
};

/// The skin folder for a level file: "Submerged_City", "UnderGround" or "UnderWater" when the file's stem
/// (its name up to the first '.') is one of them in any case, else "default".
[[nodiscard]] std::string LevelThemeFromPath(const std::string& path);
/// 32-bit FNV-1a of the text's bytes: enemies pick their skins by it.
[[nodiscard]] uint32_t SkinHash(const std::string& text);

// Base of every enemy: an actor that can be hit through its "DamageEnemy" shapes, goes after its target
// (the player), and runs a six-state AI whose enter and update operations the families fill in. It is
// moved by setting its body's position every update; the physics step adds only gravity and collisions.
// What kills of one give the player is decided by this type. It may be deleted between any two updates
// (the level's respawn clears every enemy at once).
class EnemyParent : public Actor, public ITargetable
{
public:
    static constexpr float DefaultRemovalDelay = 5.0f;  ///< seconds from death to deletion
    static constexpr const char* LookRayName = "playerLooker";

    using Actor::gameData;  // the same pointer ITargetable keeps

    Actor* target = nullptr;                   ///< borrowed; the player, whose ITargetable is aimed at
    std::string theme = "default";             ///< skin folder of the enemy's sprites
    std::unique_ptr<LimbSpawner> limbSpawner;  ///< the death burst
    ShadedSprite sprite;                       ///< the common sprite; the walkers leave it bare
    Oscillator hurtShake;                      ///< shake while hurt, pixels
    Vec2 shakeOffset;                          ///< pixels; hurtShake's latest output
    EnemyState state = EnemyState::Idle;
    EnemyState prevState = EnemyState::Idle;  ///< the state before the last change
    Vec2 velocity;                            ///< direction; scaled by moveSpeed, or hurtSpeed in Hurt
    float maxHealth = 0.0f;
    float health = 0.0f;
    float moveSpeed = 0.0f;               ///< pixels per second per velocity unit
    float hurtSpeed = 0.0f;               ///< the same, in Hurt (knockback)
    float hurtDuration = 0.0f;            ///< seconds
    float detectionRange = 0.0f;          ///< pixels; the target is not seen from there on
    float attackRange = 0.0f;             ///< pixels
    float attackCooldown = 0.0f;          ///< seconds; restarted whenever Attack is left
    Vec2 size;                            ///< pixels; the aim point is half the height up
    float idleTimer = 0.0f;               ///< seconds idle
    float cooldownLeft = 0.0f;            ///< seconds of attack cooldown still to run
    float hurtTimer = 0.0f;               ///< seconds of Hurt left (the base hurt update)
    std::unique_ptr<Raycaster> lookRays;  ///< the line of sight toward the target, or null
    bool targetVisible = false;           ///< DetectTarget's latest answer
    bool attackDone = false;              ///< lets the base attack update go back to Chase
    bool dead = false;                    ///< death has been entered
    bool gravityOn = true;                ///< the body's gravity scale is 1
    bool invulnerable = false;
    bool removalPending = false;               ///< set by Die; the enemy only counts down from then on
    float removalDelay = DefaultRemovalDelay;  ///< seconds left before the enemy deletes itself
    std::unique_ptr<Raycaster> groundRays;     ///< terrain rays of the families that need them, or null

    /// With data, a dynamic body at the origin owned by the enemy; the family adds its shapes and the
    /// spawner moves it into place. Without data there is no body and updates do nothing.
    EnemyParent(GameData* data, Actor* target);

    // Lifetime
    ~EnemyParent() override;
    std::string GetTypeName() override;

    // Simulation
    /// Removal countdown, death, the state's update, the movement, the rays and the line of sight.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& renderTarget) override;

    // Contacts
    /// Touching the target hurts this enemy (the flying and static families keep this).
    void OnContactBegin(ContactInfo contact) override;

    // Enemy: limbs and points
    /// Families register their limb prefabs here; their constructors call it directly.
    virtual void RegisterLimbs();
    /// The death burst; called by Die.
    virtual void SpawnLimbs();
    /// Pixels: where a projectile starts.
    virtual Vec2 GetMuzzlePoint();
    /// Pixels: where the line of sight is aimed from.
    virtual Vec2 GetLookPoint();
    /// Restarts the animation of prevState, when the state just changed by hand.
    virtual void RestartStateAnimation();

    // Enemy: entering a state (through ChangeState)
    virtual void EnterIdle();
    virtual void EnterPatrol();
    virtual void EnterChase();
    virtual void EnterAttack();
    virtual void EnterHurt();
    /// Destroys the body, bursts into limbs and starts the removal countdown.
    virtual void Die();

    // Enemy: updating a state; dt in seconds
    /// The cooldown, then the current state's update.
    virtual void UpdateState(float dt);
    virtual void UpdateIdle(float dt);
    virtual void UpdatePatrol(float dt);
    virtual void UpdateChase(float dt);
    virtual void UpdateAttack(float dt);
    virtual void UpdateHurt(float dt);
    virtual void UpdateDead(float dt);
    /// Takes the family's attack areas off; nothing here (a target dummy has none).
    virtual void RemoveHitboxes();

    // Combat
    Vec2 GetAimPoint() override;
    Vec2 GetVelocity() override;
    float GetHealth() override;
    float GetMaxHealth() override;
    void OnHitIgnored() override;
    bool CanBeHit() override;
    /// Subtracts; the state follows at the next update.
    void ApplyDamage(float amount, Vec2 knockback) override;

    /// Nothing without data or once dead. Leaving Attack restarts the attack cooldown.
    void ChangeState(EnemyState next);
    /// The line of sight: visible when nearer than detectionRange and no level geometry lies between.
    void DetectTarget();
    /// Makes lookRays and its "playerLooker" ray at offset (pixels from the body origin).
    void AddPlayerLooker(GameData* data, Vec2 offset);

protected:
    /// The base update; false when the enemy deleted itself (nothing of it may be touched then).
    [[nodiscard]] bool UpdateEnemy(float dt);
    /// The state changes by hand that skip ChangeState's enter call: the cooldown rule and the
    /// bookkeeping of ChangeState, without the enter operation.
    void SwitchStateQuietly(EnemyState next);
    /// The enter operation of a state.
    void EnterState(EnemyState entered);
    /// The target's ITargetable, or null.
    [[nodiscard]] ITargetable* TargetOf() const;
    /// The body's gravity scale 1 (true) or 0 (false), when it is not so already.
    void SetGravity(bool on);
    /// The asset cache of data, or a process-wide one when there is none.
    [[nodiscard]] static AssetManager& AssetsOf(GameData* data);
};
