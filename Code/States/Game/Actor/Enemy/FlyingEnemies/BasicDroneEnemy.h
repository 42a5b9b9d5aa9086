#pragma once

#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Motion/Oscillator.h"
#include "States/Game/Actor/Enemy/FlyingEnemies/FlyingEnemyParent.h"

#include <SFML/Audio/Sound.hpp>

#include <cstdint>
#include <string>

// The kamikaze drone. It hovers where it appeared, flies straight at the player when it sees him, stops
// within ArmDistance, shakes harder and harder while its fuse burns and blows up: its explosion area is
// live for one physics step, then it dies into limbs and blood and an explosion plays where it was.
// Losing sight, it flies to where it last saw the player, waits and drifts home. Damage cannot kill it
// (its health is 2^31); its own explosion or a kill zone (health + 1) does.
class BasicDroneEnemy : public FlyingEnemyParent
{
public:
    static constexpr const char* SpriteFolder = "Assets/Sprites/Entities/Enemy/FlyingEnemy/DorskCase/";
    static constexpr const char* ExplosionSheet = "Assets/Sprites/Game/Particle/explosion";
    static constexpr const char* FuseSound = "Assets/Sounds/Ennemy/Drone/Grenade.wav";
    static constexpr const char* ExplosionArea = "DroneExplosion";
    static constexpr float ArmDistance = 100.0f;      ///< pixels from the player's aim point
    static constexpr float ExplosionRadius = 200.0f;  ///< pixels
    static constexpr float HomeSpeedFactor = 0.2f;    ///< of moveSpeed, drifting home
    static constexpr float MaxFuseShake = 10.0f;      ///< pixels, when the fuse ends

    Vec2 home;                  ///< pixels; where the first update found the drone
    std::string skin;           ///< skin folder: "1", "2" or "default"
    Vec2 anchor;                ///< pixels; the hover point it steers; it is drawn at anchor + shake
    Vec2 shake;                 ///< pixels; fuseShake's latest output
    Vec2 lastSeen;              ///< pixels; the player's aim point when last seen while chasing; (0, 0): none
    bool armed = false;         ///< the fuse burns (while the player is in sight)
    float fuseElapsed = 0.0f;   ///< seconds
    float fuseDuration = 0.6f;  ///< seconds
    Oscillator fuseShake;
    int limbCount = 0;  ///< limb images found in the skin's "Limbs" folder
    bool exploded = false;
    float returnTimer = 0.0f;  ///< seconds waited where the player was last seen
    float returnDelay = 2.0f;  ///< seconds before drifting home
    ShadedSprite explosionSprite;
    SpriteAnimation explosion;  ///< drives explosionSprite once the drone is dead
    sf::Sound sound;            ///< the fuse's end; silent without its file

    BasicDroneEnemy(GameData* data, Actor* target);

    // Lifetime
    ~BasicDroneEnemy() override;
    std::string GetTypeName() override;

    // Simulation
    /// Dead: plays the explosion, then deletes itself. Alive: the base update, then the hover, the chase,
    /// the fuse or the way home.
    void Update(float dt) override;

    // Drawing
    /// The drone, or once dead its explosion.
    void Draw(sf::RenderTarget& renderTarget) override;

    // Enemy
    void RegisterLimbs() override;
    /// One of each limb and a burst of blood, at the position.
    void SpawnLimbs() override;

    /// The sprite folder of the skin: SpriteFolder + skin.
    [[nodiscard]] std::string BasePath() const;

    /// The skin a drone wears in a theme, from the FNV-1a hash of theme + "|DorskCaseDrone" modulo 3:
    /// "1", "2" or "default".
    [[nodiscard]] static std::string SkinFor(const std::string& theme);

private:
    /// The player in sight: chase, or once near enough burn the fuse.
    void FollowTarget(Vec2 targetPoint, float dt);
    /// The player out of sight: to the last-seen point, wait, then home.
    void SearchOrReturn(float dt);
    /// The end of the fuse: the sound, and the explosion area live for the coming physics step.
    void Explode();
};
