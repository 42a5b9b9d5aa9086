#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Input/InputMap.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "Miscellaneous/Motion/Tween.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/ITargetable.h"
#include "States/Game/Actor/Player/AfterImageTrail.h"
#include "States/Game/Actor/Player/PlayerTypes.h"

#include <SFML/Audio/Sound.hpp>

#include <array>
#include <string>
#include <vector>

class CornerSensors;
class GameCamera;
class LimbSpawner;
class PlayerUI;
class Raycaster;
class SoundEmitter;
class SoundPlayer;
struct SoundListener;

/// What the camera follows.
struct CameraTarget
{
    Vec2 cameraPoint;
};

// The character the game is played with. It moves itself: each update its state machine sets a
// velocity, the position advances by dt x 60 x velocity, and the body is only placed there so the
// physics world reports what it touches. Distances in pixels (y down), speeds in pixels per 1/60 s,
// times in seconds.
class Player : public Actor, public ITargetable, public Damager, public CameraTarget
{
public:
    /// Where the states' folders and "PlayerData.json" live.
    static constexpr const char* Folder = "Assets/Sprites/Entities/Player/";
    static constexpr const char* DataFileName = "PlayerData.json";
    static constexpr const char* DataComment =
        "DamageFrameCount : if is 0 : take the count of every frames between the damage frame and the end of "
        "the animation";
    static constexpr const char* HitShaderPath = "Assets/Sprites/Entities/EntityHit.frag";
    static constexpr const char* LimbFolder = "Assets/Sprites/Entities/Limbs/Player/";
    static constexpr float MaxHealth = 45.0f;

    using Actor::gameData;  // ITargetable keeps the same pointer

    bool stateChanged = false;
    bool hitThisFrame = false;  ///< the HUD shakes on it
    bool hitLanded = false;

    // Tuning, set once.
    float bodyWidth = 40.0f;
    float bodyHeight = 180.0f;
    float groundProbeExtra = 64.0f;
    float walkSpeed = 4.25f;
    float runSpeed = 11.7f;
    float jumpSpeedSquared = 120.0f;
    float runJumpHeight = 3.0f;
    float ledgeJumpSpeed = 9.0f;
    float coyoteTime = 0.1f;
    float attackLunge = 10.0f;
    float attackFriction = 0.925f;
    float comboWindow = 0.3f;
    float jumpAttackRiseTime = 0.3f;
    float jumpAttackRiseSpeed = 16.0f;
    float jumpAttackHoverTime = 0.5f;
    float fallAttackSpeed = 40.0f;
    float fallAttackHopSpeed = 4.0f;
    float fallAttackWindup = 0.2f;
    float airAttackGravityFactor = 0.5f;
    float regrabCooldown = 0.2f;
    float dashDistance = 600.0f;
    float wallRayLength = 10.0f;
    float gravity = 20.0f;
    float slopeSlideSpeed = 3.0f;
    float lightAttackCooldown = 0.3f;
    float heavyAttackCooldown = 0.4f;
    float slopeMinAngle = 30.0f;
    float slopeMaxAngle = 60.0f;
    float dodgeDuration = 0.15f;
    float dodgeCooldown = 0.3f;
    float dodgeSpeed = 33.33f;
    float perfectDodgeTimeScale = 20.0f;
    float deathDelay = 1.5f;
    Vec2 deathShakeAmplitude{5.0f, 0.0f};

    int state = PlayerState::Fall;
    int previousState = PlayerState::Fall;
    int airborne = 1;  ///< 0: the "Ground" ray reaches far ("Maxi"); 1: just below the feet ("Minim")
    std::array<PlayerAttackData, PlayerState::Count> attackData{};

    ShadedSprite sprite;  ///< facing is the sign of its horizontal scale
    std::array<SpriteAnimation, PlayerState::Count> animations;
    bool spriteFollowsPosition = true;
    bool visible = true;
    Oscillator chargeShake{{0.0f, 0.0f}, {3.0f, 0.0f}, 0.01f, 0, 0};
    Oscillator deathShake{{0.0f, 0.0f}, {5.0f, 0.0f}, 0.05f, 0, 0};
    Vec2 velocity;
    Vec2 entryVelocity;  ///< the velocity at the last state change
    Tween chargeTween{0.0f, 120.0f, 1.0f, 0, false, 0.0f};

    Raycaster* raycaster = nullptr;        ///< owned
    CornerSensors* upperCorner = nullptr;  ///< owned; by the head
    CornerSensors* lowerCorner = nullptr;  ///< owned; by the waist

    // Platform bodies the solid box touches, by contact direction; one entry per begin report.
    std::vector<b2BodyId> leftWalls;
    std::vector<b2BodyId> rightWalls;
    std::vector<b2BodyId> floors;
    std::vector<b2BodyId> ceilings;
    b2ShapeId ignoreShape = b2_nullShapeId;  ///< the dodge's wide "Ignore" box while it exists

    InputMap input;  ///< the player's own actions, updated with its own time step
    bool walkLeftAllowed = true;
    bool walkRightAllowed = true;
    bool lightBuffered = false;
    bool heavyBuffered = false;
    PlayerTimer jumpAttackRiseTimer{0.0f, 0.3f};
    PlayerTimer jumpAttackHoverTimer{0.0f, 0.5f};
    PlayerTimer fallAttackWindupTimer{0.0f, 0.2f};
    PlayerTimer comboTimer{0.0f, 0.3f};
    bool attackActive = false;
    int comboStep = 0;  ///< light attacks the current combo has finished
    bool damageLatched = false;
    PlayerTimer lightCooldownTimer{0.0f, 0.3f};
    PlayerTimer heavyCooldownTimer{0.0f, 0.4f};
    PlayerTimer regrabTimer{0.0f, 0.2f};
    PlayerTimer coyoteTimer{0.0f, 0.1f};
    PlayerTimer dodgeTimer{0.0f, 0.15f};
    PlayerTimer dodgeCooldownTimer{0.0f, 0.3f};
    PlayerTimer deathTimer{0.0f, 1.5f};

    float health = MaxHealth;
    float healthDrain = 1.0f;  ///< per second of play
    float killHeal = 4.0f;
    Vec2 respawnPoint;
    bool hasRespawnPoint = false;
    PlayerTimer respawnTimer{0.0f, 3.0f};

    PlayerUI* hud = nullptr;  ///< owned
    SoundListener* listener = nullptr;
    SoundPlayer* soundPlayer = nullptr;  ///< owned
    SoundEmitter* hurtSound = nullptr;
    SoundEmitter* hurtSound2 = nullptr;
    SoundEmitter* heartbeatSound = nullptr;
    LimbSpawner* limbSpawner = nullptr;  ///< owned
    int limbCount = 0;
    GameCamera* camera = nullptr;  ///< the current scene's, borrowed
    Vec2 cameraOverride;           ///< a coordinate that is not 0 replaces the position's in cameraPoint

    AfterImageTrail dodgeTrail;
    AfterImageTrail rageTrail;
    float rageTimeFactor = 1.5f;
    int rageMax = 25;
    int rageCounter = 25;  ///< counts down toward 0, a full bar
    bool rageActive = true;
    PlayerTimer rageTick{0.0f, 0.4f};
    sf::Sound rageReadySound;
    sf::Sound rageStartSound;

    explicit Player(GameData* data);
    ~Player() override;

    // Lifetime
    std::string GetTypeName() override;

    // Simulation (PlayerFrame.cpp)
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Contacts (PlayerContacts.cpp)
    void OnContactBegin(ContactInfo info) override;
    void OnContactEnd(ContactInfo info) override;
    void OnSensorBegin(ContactInfo info) override;
    void OnSensorEnd(ContactInfo info) override;
    struct SlopeContact
    {
        bool isSlope = false;
        int side = 0;  ///< 1 or 2: which horizontal motion the rays stop seeing it for; 0 none
    };
    [[nodiscard]] SlopeContact ClassifySlopeContact(const std::string& otherTag, Vec2 n) const;

    // Combat
    Vec2 GetAimPoint() override;
    Vec2 GetVelocity() override;
    float GetHealth() override;
    float GetMaxHealth() override;
    void OnHitIgnored() override;
    bool CanBeHit() override;
    void ApplyDamage(float amount, Vec2 knockback) override;
    void OnHit(ITargetable* target) override;

    // Set-up
    void LoadPlayerData();
    /// The state sounds and the three hurt and heartbeat emitters; a second call replaces the first's.
    void LoadSounds();
    void SyncBodyTransform();

    // The state machine (PlayerStates.cpp)
    void ChangeState(int newState);
    [[nodiscard]] int Facing() const;  ///< +1 right, -1 left
    void Face(int direction);

    [[nodiscard]] bool IsDown(const std::string& action);
    [[nodiscard]] bool IsPressed(const std::string& action);
    [[nodiscard]] bool IsWalkRightDown();
    [[nodiscard]] bool IsWalkLeftDown();
    [[nodiscard]] bool HasUsableWalkDirection();
    [[nodiscard]] bool WantsRun();
    [[nodiscard]] bool GroundHit() const;
    [[nodiscard]] bool RayHits(const std::string& ray) const;
    [[nodiscard]] bool CanJump() const;
    [[nodiscard]] bool JumpPressed();
    [[nodiscard]] bool WantsDropThrough();
    [[nodiscard]] bool CanDodge() const;
    [[nodiscard]] bool DodgePressed();
    [[nodiscard]] bool CanGrabCorner() const;
    [[nodiscard]] bool CanMidClimb() const;

    void HorizontalMove(float speed, bool keepMomentum, bool allowTurn);
    void SnapToGround();
    bool TryDropThrough();
    void EdgeGuard();
    void StartJump();
    /// The horizontal part of a jump or fall: the take-off speed, steered by the walk keys.
    void SteerInAir();
    /// Half gravity, never rising, walking speed under the walk keys: attacks, hurts and deaths in the air.
    void SinkWithAirControl(float dt);
    /// The end of a jump or fall step: a ledge at the waist, one at the head, else an attack.
    void CatchLedgeOrAttack();

    void UpdateIdle(float dt);
    void UpdateWalk(float dt);
    void UpdateRun(float dt);
    void UpdateChargeJump(float dt);
    void UpdateJump(float dt);
    void UpdateFall(float dt);
    void UpdateGrabCorner(float dt);
    void UpdateClimb(float dt);
    void UpdateDodge(float dt);
    void UpdateTakeDamage(float dt);
    void UpdateDeath(float dt);

    // Attacks (PlayerAttacks.cpp)
    [[nodiscard]] bool LightAttackPressed();
    [[nodiscard]] bool HeavyAttackPressed();
    /// Called at the end of the standing, walking, running, jumping and falling steps.
    void TryAttack();
    /// Face the walk key held, if any.
    void UpdateFacing();
    /// The lunge at the damage frame, then friction; half gravity and air control in the air.
    void AttackMotion(float dt);
    void UpdateLightAttack(float dt);
    void UpdateHeavyAttack(float dt);
    void UpdateChargedAttack(float dt);
    void UpdateJumpAttack(float dt);
    void UpdateFallAttack(float dt);
    void UpdateFallAttackImpact(float dt);
    void UpdateDashAttack(float dt);
    void UpdateFlurryAttack(float dt);
    /// The step of an attack state.
    void StepAttack(float dt);
    /// The damage area of the current state, on in its damage frames.
    void UpdateDamageAreas();
    /// "FrontAttackRight"/"FrontAttackLeft" by facing, "ZoneAttack", "DashAttack", or "" for a state without one.
    [[nodiscard]] std::string DamageAreaOf(int state) const;

private:
    void BuildShapes();
    void BuildRays();
    void LoadAnimations();
    void BindInputs();
    void LoadLimbs();
    void ReleaseSounds();
    /// The step of the current state.
    void StepState(float dt);
    void BufferAttackPresses();
    /// The camera kick of a blow that landed while an area is on.
    void KickOnHit(float duration, float zoom, float angle);
    /// Leans the camera in on the wind-up (frame 0) and back out at the blow.
    void LeanForBlow(int frame);
    /// Travels up to dashDistance along the floor at once and lays the "DashAttack" area over the path.
    void Dash();
};
