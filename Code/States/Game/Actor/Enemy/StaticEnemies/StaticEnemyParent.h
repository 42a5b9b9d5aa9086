#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class LaserBeam;
class SoundEmitter;

/// What a static enemy fires; any other value fires nothing.
enum class ProjectileKind : int
{
    Standard = 0,
    Sniper = 1,
    Shotgun = 2
};

/// One barrel of a static enemy. Embedded in its enemy, never moved (the animation points at the sprite).
struct TurretCanon
{
    ShadedSprite sprite;
    SpriteAnimation animation;  ///< the recoil, driving sprite
    bool firing = false;        ///< the recoil is running
    float muzzleLength = 0.0f;  ///< pixels from the look point to the muzzle along the barrel

    explicit TurretCanon(AssetManager& assets) : sprite(assets), animation(&assets) {}
};

/// Where a static enemy hangs on a surface, found by MountOnSurface.
struct MountPose
{
    Vec2 position;       ///< pixels: the mount point on the surface's face
    Vec2 intoSurface;    ///< unit: from the mount point into the surface
    float angle = 0.0f;  ///< degrees: the base's rotation
};

// The enemies that never move: on its first update one fastens itself to the nearest wall, floor or
// ceiling within 200 px, then turns its barrels toward the target within 110 degrees of the surface's
// normal, shows a red laser sight while it sees the target and fires a round every 0.25 s. Any hit of
// the player's kills it; its base's wreck stays hanging where it was. The concrete enemy supplies the
// images, the collision size, the numbers and the limbs. The spawner moves the body into place before
// the first update.
class StaticEnemyParent : public EnemyParent, public Damager
{
public:
    static constexpr uint64_t EnemyCategory = 0x8;
    static constexpr uint64_t PlayerCategory = 0x4;
    static constexpr float MountReach = 200.0f;    ///< pixels: the mount rays' length
    static constexpr float PivotHeight = 89.75f;   ///< pixels from the mount point to the barrel pivot
    static constexpr float AimHalfRange = 110.0f;  ///< degrees each side of aimCentre
    static constexpr float LaserWidth = 10.0f;     ///< pixels
    static constexpr float Pi = 3.14159f;          ///< the rounded value the angles are taken with
    static constexpr const char* AttackAreaName = "Attack";
    static constexpr const char* GunshotSound = "Assets/Sounds/Ennemy/Turret/Gunshot.wav";

    ProjectileKind projectileKind = ProjectileKind::Standard;
    std::array<std::string, 8> mountRayNames{"GroundRight",     "GroundLeft",    "GroundUp",
                                             "GroundDown",      "GroundUpRight", "GroundUpLeft",
                                             "GroundDownRight", "GroundDownLeft"};
    bool mounted = false;             ///< the mounting step has run
    float aimCentre = 0.0f;           ///< degrees: the middle of the barrels' range
    SoundEmitter* gunshot = nullptr;  ///< owned by the emitter list; handed back by the destructor
    float mountAngle = 0.0f;          ///< degrees: the base's rotation once mounted
    ShadedSprite cableSprite;         ///< the fixed mount piece, drawn first
    ShadedSprite chamberSprite;       ///< turns with the barrels about the pivot
    TurretCanon topCanon;             ///< fires first
    TurretCanon bottomCanon;
    Vec2 lookPoint;                         ///< pixels: aimed, fired and burst from; (0, 0) until mounted
    std::unique_ptr<LaserBeam> laserSight;  ///< from the pivot to the target's aim point; null until made

    /// A static body in place of the enemy base's dynamic one, the chase state with its timer at 0, the
    /// harmless "Attack" area, the eight mount rays and the gunshot; without a world, none of these.
    StaticEnemyParent(GameData* data, Actor* target);

    // Lifetime
    ~StaticEnemyParent() override;
    std::string GetTypeName() override;

    // Simulation
    /// The enemy base's update, the recoils, the mounting on the first update, then the aim.
    void Update(float dt) override;

    // Drawing
    /// Cable, bottom barrel, top barrel, chamber, base; the laser while the target is in sight.
    void Draw(sf::RenderTarget& renderTarget) override;

    // Contacts
    /// To the damage trigger.
    void OnSensorBegin(ContactInfo contact) override;

    // Enemy
    /// The chamber (with fire), both barrels and the base's wreck, which stays where the enemy hung.
    void SpawnLimbs() override;
    /// Pixels: the muzzle of the barrel that is firing (the top one when both are), or (0, 0).
    Vec2 GetMuzzlePoint() override;
    /// Pixels: lookPoint.
    Vec2 GetLookPoint() override;
    /// Entering Attack is a shot.
    void EnterAttack() override;
    /// The chase timer runs down here as well as in the enemy base, so 0.5 s lasts 0.25 s; a shot when
    /// the target is in sight and the timer has run out.
    void UpdateChase(float dt) override;
    /// Takes the "Attack" area off.
    void RemoveHitboxes() override;

    // Combat
    /// The "Attack" area hurts nobody.
    void OnHit(ITargetable* hitTarget) override;

    // Building, for the concrete enemy's constructor
    /// Adds each named ray, MountReach long from the body position, pointing as its name says.
    void CreateMountSensors(const std::array<std::string, 8>& names);
    /// The three collision boxes of a w x h enemy hanging from its body position, and the laser sight.
    void CreateLaserSight(Vec2 size);

    /// The first-update step: the nearest surface the rays found (see FindMountSurface), the body moved
    /// onto its face and turned away from it, the pieces placed at the pivot and the aim range centred.
    /// Without a surface, or when the surface gives no sound placement, nothing moves.
    void MountOnSurface();
    /// A shot from the muzzle along the chamber's angle, then back to Chase.
    void Shoot();

    /// Where an enemy at p hangs on a surface centred at its transform's position with the given size
    /// (pixels, degrees); nothing when the surface has no length or a result is not a finite number.
    [[nodiscard]] static std::optional<MountPose> PlaceOnSurface(Vec2 p, const ActorTransform& surface,
                                                                 Vec2 surfaceSize);
    /// The centre of the barrels' range for a base turned by angle degrees: along the surface's normal.
    [[nodiscard]] static float AimCentreFor(float angle);
    /// The angle (degrees) toward aim from look, held within AimHalfRange of centre when centre is a
    /// whole multiple of 90 degrees, compared as they are, without wrapping.
    [[nodiscard]] static float AimAngle(Vec2 look, Vec2 aim, float centre);

protected:
    /// The actor whose shape one of the mount rays hit: rays in name order, each hit nearer than the best
    /// so far wins, and a ray that hit nothing sets the best back to MountReach.
    [[nodiscard]] Actor* FindMountSurface() const;
    /// Applies a found placement to the body, the sprites, the laser, the look ray and the look point.
    void Mount(const MountPose& pose);
};
