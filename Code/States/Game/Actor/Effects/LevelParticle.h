#pragma once

#include "States/Game/Actor/Effects/ParticleSystem.h"

#include "Miscellaneous/Actor.h"

// A placeable emitter of smoke or fire sprites ("Particle" in the editor's palette); limbs make
// them in code as their trails. Fields are written directly by that code, which then calls
// ApplyParticleType.
class LevelParticle : public Actor
{
public:
    enum Type : int
    {
        Smoke = 0,
        Fire = 1,
    };

    /// What a spawn interval at or below 0 (or not a number) from a level file counts as: the
    /// property's minimum, so the emission loop always ends.
    static constexpr float MinimumSpawnInterval = 0.01f;

    int rotation = 0;               ///< degrees, the direction particles drift
    float emitAccumulator = 0.0f;   ///< seconds not yet spent on emissions
    bool updatedThisFrame = false;  ///< set by Update, cleared by Draw
    float speed = 100.0f;           ///< px/s along rotation
    Vec2 scale{1.0f, 1.0f};         ///< of every new particle
    Vec2 dispersion;                ///< pixels: spawn-offset range per axis
    float spawnInterval = 0.01f;    ///< seconds between emissions ("Spawn Rate by S")
    float lifetime = 1.0f;          ///< seconds, of a smoke particle
    int type = Fire;                ///< Type
    bool stopEmitting = false;      ///< no new particles; the emitter deletes itself once empty
    ParticleSystem particles;
    sf::VertexArray vertices;  ///< scratch for drawing the particles; refilled on every draw

    LevelParticle(GameData* data, Vec2 position);

    /// Sheet, base velocity and dispersion for the current fields; clears the particles in flight.
    /// Also what every property edit calls.
    void ApplyParticleType();
    /// Emits and moves particles; dt in seconds.
    void Step(float dt);

    // Simulation
    /// Steps, then deletes the emitter when it stopped and its last particle is gone.
    void Update(float dt) override;

    // Drawing
    /// Steps by the frame time first when no update came since the last draw (the editor draws
    /// without updating).
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// 50 x 50 px centred on the position.
    sf::FloatRect GetBounds() override;
};
