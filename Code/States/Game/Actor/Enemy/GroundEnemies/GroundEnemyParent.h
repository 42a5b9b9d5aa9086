#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <cstdint>
#include <string>

class SoundEmitter;

/// The file names of a walking enemy's sheets inside its skin folder.
struct StateSheetNames
{
    const char* idle = "idle";
    const char* walk = "walk";
    const char* attack = "attack";
    const char* hit = "hit.png";
};

/// One limb of a walking enemy's death burst.
struct LimbEntry
{
    const char* name = "";
    const char* file = "";  ///< inside "<skin folder>/limbs/"
    int count = 1;          ///< spawned at death
    int trail = -1;         ///< 0 smoke, 1 fire, -1 either at random
};

/// What the terrain around a walking enemy lets it do, from its rays and contacts.
enum class GroundMoveState : int
{
    Free = 0,
    BlockedRight = 1,
    RiseRight = 2,   ///< rising ground ahead toward +x
    ClimbRight = 3,  ///< the ground under the right side is higher
    LedgeRight = 4,  ///< no ground under the right side
    BlockedLeft = 5,
    RiseLeft = 6,
    ClimbLeft = 7,
    LedgeLeft = 8,
    Landed = 9
};

// The enemies that walk on floors and slopes: they idle, patrol between bounds they discover, chase the
// target when they see it, swing a melee attack in front of themselves, and are knocked back by hits.
// Five rays keep their footing at walls, ledges and slopes. The concrete enemy supplies the numbers,
// sprites, sounds and limbs, and calls CreateBody, CreateAttackHitboxes and CreateDamageSensor.
class GroundEnemyParent : public EnemyParent, public Damager
{
public:
    static constexpr uint64_t EnemyCategory = 0x8;
    static constexpr float FootstepInterval = 0.5f;  ///< seconds
    static constexpr float PatrolReach = 500.0f;     ///< pixels each side of the first patrol position
    static constexpr float PatrolTolerance = 20.0f;  ///< pixels

    // Sounds: emitters in the global list, owned there; given back by the destructor (the walk sound by
    // Die). The two hit sounds are the concrete enemy's, null until it makes them.
    SoundEmitter* walkSound = nullptr;
    SoundEmitter* walkSound2 = nullptr;
    SoundEmitter* deathSound = nullptr;
    SoundEmitter* damagedSound = nullptr;
    SoundEmitter* hitSound = nullptr;
    SoundEmitter* hitSound2 = nullptr;
    SoundEmitter* swingSound = nullptr;

    bool swingReady = true;      ///< the swing sound may play at the next hit frame
    float footstepTimer = 1.0f;  ///< seconds to the next footstep
    GroundMoveState moveState = GroundMoveState::Free;
    GroundMoveState prevMoveState = GroundMoveState::Free;
    float patrolTarget = 0.0f;  ///< x, pixels: where the current patrol walk ends
    float patrolLeft = 0.0f;    ///< x, pixels
    float patrolRight = 0.0f;   ///< x, pixels
    bool patrolBoundsSet = false;

    ShadedSprite idleSprite;
    ShadedSprite walkSprite;
    ShadedSprite attackSprite;
    ShadedSprite hitSprite;  ///< a single image, shown in Hurt
    SpriteAnimation idleAnimation;
    SpriteAnimation walkAnimation;
    SpriteAnimation attackAnimation;

    float hurtElapsed = 0.0f;  ///< seconds in Hurt
    float meleeDamage = 0.0f;  ///< one melee hit
    int attackHitFrame = 0;    ///< the attack animation's frame that makes the swing hurt
    b2ShapeId damageBox = b2_nullShapeId;
    b2Polygon damageBoxPolygon;  ///< the damage box as created (facing +x), metres
    bool facingRight = true;

    GroundEnemyParent(GameData* data, Actor* target);

    // Lifetime
    ~GroundEnemyParent() override;

    // Simulation
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& renderTarget) override;

    // Contacts
    /// The terrain state from the contact normal (floors, walls).
    void OnContactBegin(ContactInfo contact) override;
    /// To the damage trigger.
    void OnSensorBegin(ContactInfo contact) override;

    // Enemy
    void RestartStateAnimation() override;
    void EnterIdle() override;
    void EnterPatrol() override;
    void EnterChase() override;
    void EnterAttack() override;
    void EnterHurt() override;
    void Die() override;
    void UpdateIdle(float dt) override;
    void UpdatePatrol(float dt) override;
    void UpdateChase(float dt) override;
    void UpdateAttack(float dt) override;
    void UpdateHurt(float dt) override;
    void RemoveHitboxes() override;
    /// How much of a hit counts; 1 here.
    virtual float GetDamageMultiplier();

    // Combat
    /// The multiplier, the knockback (halved and reversed against a wall), then Hurt or Dead.
    void ApplyDamage(float amount, Vec2 knockback) override;
    /// A random one of the two hit sounds, then the melee damage.
    void OnHit(ITargetable* hitTarget) override;

    // Building, for the concrete enemy's constructor; pixels.
    /// A circle of radius size.x / 2 + 5 with a size box on top, the five terrain rays and the look ray.
    void CreateBody(GameData* data, Vec2 size);
    /// "Attack_right" at (-offset.x, offset.y) and "Attack_left" at offset, bottom-centred, both off.
    void CreateAttackHitboxes(Vec2 areaSize, Vec2 offset);
    /// The solid "DamageEnemy" box that damage areas detect, centred at offset.
    void CreateDamageSensor(Vec2 boxSize, Vec2 offset);
    /// An emitter owned by this enemy (range 1000, not spatial); its buffer may be missing.
    SoundEmitter* MakeSound(const std::string& path, float volume);
    /// The state animations "<base>/<name>" (idle and walk loop, attack plays once) and the hit image, all
    /// at scale; the hit and common sprites turn about originFactors. Missing files give the asset cache's
    /// fallbacks and warnings.
    void LoadSprites(const std::string& base, const StateSheetNames& names, float scale, Vec2 originFactors);
    /// Registers the limbs of the table from "<base>/limbs/" at scale (both axes).
    void RegisterLimbTable(const std::string& base, const LimbEntry* limbs, int count, float scale);
    /// Spawns each limb of the table as many times as it says, in table order, from the aim point.
    void SpawnLimbTable(const LimbEntry* limbs, int count);

    // Moving
    /// Nothing when v is the velocity already. With face, a nonzero v.x turns the sprites, the slope rays
    /// and the damage box toward its side.
    void SetVelocity(Vec2 v, bool face);
    /// Terrain reactions, the terrain scan, the walk animation and the footsteps; dt in seconds.
    void MoveOnGround(float dt);
    /// Chase when the target is visible and the terrain neither blocks nor ends.
    void TryChase();
    /// Reads the slope and ground rays into moveState; switches gravity on slopes.
    void ScanTerrain();
    /// What the current terrain state does to a walk.
    void ApplyMoveState();
    /// Records the old state in prevMoveState first.
    void SetMoveState(GroundMoveState next);

    /// True for the states that stop a walk: blocked or at a ledge.
    [[nodiscard]] static bool IsBlockedOrLedge(GroundMoveState s);

private:
    /// Heads toward +x: velocity x above 0, or 0 with y above 0.
    [[nodiscard]] bool MovingRight() const;
    /// Heads toward -x: velocity x below 0, or 0 with y below 0.
    [[nodiscard]] bool MovingLeft() const;
    /// Keeps only the horizontal part of the velocity.
    void Flatten();
    /// Puts the damage box on the facing side (it was made for +x).
    void FaceDamageBox();
};
