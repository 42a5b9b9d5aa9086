#pragma once

#include "States/Game/Actor/Enemy/Boss/BossParent.h"

#include <string>

class Player;
class SoundEmitter;

// The walking mecha: it walks up to the player and, after each one-second cooldown, strikes on the side
// it faces, charges with its drill, or rises, hovers toward the player and smashes down. Every attack is
// timed by the frames of its animation; the animation on show is the one at animIndex.
class BossMechaV2 : public BossParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/Boss/MECHA/";
    static constexpr const char* SoundFolder = "Assets/Sounds/Boss/Mecha/";

    // Animations, by their index into animations and sprites.
    static constexpr int IdleAnimation = 0;
    static constexpr int WalkAnimation = 1;
    static constexpr int BasicAnimation = 2;
    static constexpr int ChargeAnimation = 3;
    static constexpr int TakeOffAnimation = 4;  ///< the ground smash rising
    static constexpr int HoverAnimation = 5;    ///< the ground smash hovering and dropping
    static constexpr int LandingAnimation = 6;  ///< the ground smash landing
    static constexpr int AnimationCount = 7;

    // The frames that time the attacks.
    static constexpr int BasicStrikeFrame = 8;
    static constexpr int BasicRecoverFrame = 9;
    static constexpr int ChargeRushFrame = 11;
    static constexpr int ChargeStopFrame = 17;
    static constexpr int LaunchSoundFrame = 15;
    static constexpr int RiseFrame = 19;

    static constexpr float HoverTime = 3.0f;  ///< seconds hovering before the drop
    static constexpr float RushFactor =
        10.0f;                            ///< direction length of the charge, rise and drop (x moveSpeed)
    static constexpr int SmashTicks = 2;  ///< area ticks the "Ground_Smash" area stays on

    // Sounds: emitters in the global list, owned there; given back by the destructor.
    SoundEmitter* deathSound = nullptr;
    SoundEmitter* walkSound = nullptr;
    SoundEmitter* drillSound = nullptr;
    SoundEmitter* landingSound = nullptr;
    SoundEmitter* flyingSound = nullptr;
    SoundEmitter* launchSound = nullptr;
    SoundEmitter* damagedSound = nullptr;

    bool launchSoundPlayed = false;  ///< in the running ground smash
    int animIndex = IdleAnimation;   ///< the animation on show; in Attack it also tells the attack
    float hoverTimer = 0.0f;         ///< seconds hovering in the ground smash

    BossMechaV2(GameData* data, Player* target);

    // Lifetime
    ~BossMechaV2() override;
    std::string GetTypeName() override;

    // Simulation
    /// The boss update, then the animation on show advances.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& renderTarget) override;

    // Enemy
    void RegisterLimbs() override;
    void SpawnLimbs() override;
    void EnterIdle() override;
    void EnterPatrol() override;
    /// Opens the arena's required door the first time, and walks.
    void EnterChase() override;
    /// One of the three attacks, drawn at random.
    void EnterAttack() override;
    /// The death sound, then the boss's death.
    void Die() override;
    void UpdateIdle(float dt) override;
    void UpdateChase(float dt) override;
    void UpdateAttack(float dt) override;

    // Combat
    /// The damaged sound on a hit it survives; death in the same call otherwise.
    void ApplyDamage(float amount, Vec2 knockback) override;

    /// The body, damage box, rays, look ray and the five damage areas, all areas off; pixels.
    void SetupPhysics(Vec2 bodySize);

    // The attacks, run by UpdateAttack by the animation on show.
    void BasicAttack();
    void Charge();
    void GroundSmash(float dt);

    /// Restarts the animation on show, then shows index.
    void SwitchAnimation(int index);
    /// The animation on show.
    [[nodiscard]] SpriteAnimation& ShownAnimation();
    /// The first sprite is mirrored.
    [[nodiscard]] bool FacingLeft() const;

private:
    /// (-1, 0) when the target's aim point is left of the boss, else (1, 0); (0, 0) without a target.
    [[nodiscard]] Vec2 TowardTarget() const;
    /// Pixels from the boss's position to the target's aim point; infinite without a target.
    [[nodiscard]] float TargetDistance() const;
    /// Back to Idle, which restarts the cooldown; side areas left on by a short sheet go off.
    void EndAttack();
};
