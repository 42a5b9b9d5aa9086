#pragma once

#include "Miscellaneous/Motion/Oscillator.h"
#include "States/Game/Actor/Enemy/Boss/BossParent.h"

#include <SFML/Audio/Sound.hpp>

#include <string>
#include <vector>

class BossAnchorPoint;
class Player;
class SoundEmitter;

// The boss of the last level: a tall blade fighter that pauses a second between attacks and picks one of
// five: a walking swing, a teleport to a side anchor and a dash at the player, a figure-eight spin above
// the player, a spinning sweep across the arena and a spinning dive. Its attacks are timed by the frames
// of its sheets; it teleports between the anchor points linked to its arena's final manager (read once,
// on its first update) and leaves a minion behind one teleport in four. Its music plays from its
// construction until the update after its death.
class BossFinal : public BossParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/Boss/BossFinal/";
    static constexpr const char* LimbFolder = "Assets/Sprites/Entities/Enemy/Boss/BossFinal/limbs/";
    static constexpr const char* SoundFolder = "Assets/Sounds/Boss/Final/";
    static constexpr const char* MusicPath = "Assets/Musics/FinalBoss.wav";

    // Animation numbers: indices into animations and sprites.
    static constexpr int AnimIdle = 0;
    static constexpr int AnimWalk = 1;
    static constexpr int AnimTeleportIn = 2;  ///< frame VanishFrame makes the boss untargetable
    static constexpr int AnimTeleportOut = 3;
    static constexpr int AnimSwing = 4;
    static constexpr int AnimDashWindUp = 5;
    static constexpr int AnimDashWindUp2 = 6;
    static constexpr int AnimDash = 7;
    static constexpr int AnimSlide = 8;
    static constexpr int AnimHitEffect = 9;
    static constexpr int AnimSpinStart = 10;
    static constexpr int AnimSpin = 11;
    static constexpr int AnimSpinEnd = 12;
    static constexpr int AnimDiveImpact = 13;
    static constexpr int AnimCount = 14;

    // Attack numbers.
    static constexpr int AttackBasic = 0;
    static constexpr int AttackTeleportDash = 1;
    static constexpr int AttackSpin = 2;
    static constexpr int AttackSweep = 3;
    static constexpr int AttackDive = 4;
    static constexpr int NoAttack = 5;  ///< before the first selection, or no forced attack

    // Frames of the sheets that time the attacks.
    static constexpr int VanishFrame = 15;  ///< of "tp_in"
    static constexpr int LungeFrame = 4;    ///< of "Att_basic"
    static constexpr int StrikeFrame = 5;
    static constexpr int StopFrame = 6;

    static constexpr float SwingDistance = 400.0f;    ///< pixels along x: nearer, the swing starts at once
    static constexpr float HoverHeight = 300.0f;      ///< pixels above the spin's and the sweep's anchor
    static constexpr float DiveHeight = 1200.0f;      ///< pixels above the player for the straight dive
    static constexpr float SpinMinimum = 3.0f;        ///< seconds
    static constexpr float SlideStep = 0.1f;          ///< seconds between two losses of speed
    static constexpr float SlideRest = 0.5f;          ///< seconds standing after the slide
    static constexpr float HitEffectDuration = 0.8f;  ///< seconds
    static constexpr float MusicVolume = 30.0f;
    static constexpr float SpriteScale = 0.6f;

    // Sounds: emitters in the global list, owned by the boss, given back by the destructor.
    SoundEmitter* deathSound = nullptr;
    SoundEmitter* walkSound = nullptr;
    SoundEmitter* basicAttackSound = nullptr;
    SoundEmitter* teleportSound = nullptr;
    SoundEmitter* spin1Sound = nullptr;
    SoundEmitter* spin2Sound = nullptr;
    SoundEmitter* impactSound = nullptr;
    SoundEmitter* impact2Sound = nullptr;
    SoundEmitter* jumpSound = nullptr;

    int animIndex = AnimIdle;       ///< the animation on show; with currentAttack, the attack's phase
    int currentAttack = NoAttack;   ///< the attack being run
    int forcedAttack = NoAttack;    ///< taken by the next selection without drawing
    int previousAttack = NoAttack;  ///< current when currentAttack was selected; the draw avoids it
    // The anchors belong to the scene; the lists only borrow them.
    std::vector<BossAnchorPoint*> otherAnchors;   ///< neither ground nor air: the side anchors
    std::vector<BossAnchorPoint*> groundAnchors;  ///< "Accroche Sol"
    std::vector<BossAnchorPoint*> airAnchors;     ///< "Accroche Air" and not "Accroche Sol"
    bool anchorsReady = false;
    float phaseTimer = 0.0f;    ///< seconds; the landing slide and the spin
    Vec2 teleportTarget;        ///< pixels; where the last teleport went, the centre of the spin
    Vec2 leftmostGround;        ///< pixels; (0, 0) with fewer than two ground anchors
    Vec2 rightmostGround;       ///< pixels; the same
    Oscillator spinPath;        ///< offset of the spin from teleportTarget, pixels
    bool effectActive = false;  ///< the dash's hit effect shows on the player
    float effectTimer = 0.0f;   ///< seconds the effect has shown
    sf::Sound music;

    BossFinal(GameData* data, Player* target);

    // Lifetime
    /// Stops the music and gives the emitters back.
    ~BossFinal() override;
    std::string GetTypeName() override;

    // Simulation
    /// Reads the anchors on the first call; after death only stops the music.
    void Update(float dt) override;

    // Drawing
    /// The hit effect behind the animation on show.
    void Draw(sf::RenderTarget& renderTarget) override;

    // Contacts
    /// Sets landed for a floor and a touched flag for a side; never stops the boss.
    void OnContactBegin(ContactInfo contact) override;

    // Enemy
    void RegisterLimbs() override;
    void SpawnLimbs() override;
    void EnterIdle() override;
    /// Selects the next attack and starts its first phase.
    void EnterAttack() override;
    void Die() override;
    /// Waits out the cooldown, then attacks once the player is within the detection range.
    void UpdateIdle(float dt) override;
    /// No transition of this boss leads to Chase.
    void UpdateChase(float dt) override;
    /// The current attack's handler.
    void UpdateAttack(float dt) override;

    // Combat
    /// A lethal amount kills within the call; otherwise one of the two impact sounds.
    void ApplyDamage(float amount, Vec2 knockback) override;
    /// hitDamage; a hit on the player also shows the dash's effect and switches the areas off.
    void OnHit(ITargetable* hitTarget) override;

    /// The body, the rays and the four damage areas (switched off), for a size in pixels.
    void SetupPhysics(Vec2 bodySize);
    /// Sorts the anchors linked to the final manager into the three lists.
    void SetupAnchors();
    /// Maybe leaves a minion, then moves the body to destination (pixels); nothing without a body.
    void Teleport(Vec2 destination);
    /// Faces the way a side anchor looks into the arena.
    void FaceAnchor(BossAnchorPoint* anchor);
    void DisableAttackAreas();

    // The attack handlers, dt in seconds.
    void BasicAttack(float dt);
    void TeleportDash(float dt);
    void SpinAboveTarget(float dt);
    void SweepArena(float dt);
    void Dive(float dt);

    /// Whether the attack has the anchors it needs: the dash side anchors, the spin a ground anchor,
    /// the sweep two; the swing and the dive always can.
    [[nodiscard]] bool CanUseAttack(int attack) const;
    /// A negative x scale on the first sprite.
    [[nodiscard]] bool FacingLeft() const;

private:
    /// Rewinds the animation on show and shows another.
    void SwitchAnimation(int next);
    [[nodiscard]] bool Showing(int anim) const;
    /// The animation on show is anim and has finished.
    [[nodiscard]] bool Finished(int anim) const;
    /// The animation on show is on frame.
    [[nodiscard]] bool OnFrame(int frame) const;
    /// The player's aim point, or the position without a target.
    [[nodiscard]] Vec2 Aim() const;
    /// The first phase of attacks 1-4; true once "tp_in" has finished.
    bool Vanish();
    /// Gravity off and still.
    void Float();
    /// Gravity on and still.
    void Fall();
    /// The end of a spin or a sweep: a random ground anchor, and the boss reappears there.
    void ReturnToGround();
    /// Back to Idle, which restarts the cooldown.
    void EndAttack();
    /// A red robot when landed, else a drone, where the boss stands.
    void LeaveMinion();
    static void Play(SoundEmitter* emitter);
    static void Stop(SoundEmitter* emitter);
};
