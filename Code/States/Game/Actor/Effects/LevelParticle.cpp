/*
 * Emits smoke or fire sprites from a point at a steady rate. Step moves the live particles and
 * turns elapsed time into new ones; Update calls it in play, and Draw calls it when no Update came
 * before. Type, rotation, speed and dispersion reach the particle system through
 * ApplyParticleType, so it must follow any change to them, while scale, lifetime and interval are
 * read at each emission. The emitter must live on the heap, since Update can delete it.
 */
#include "States/Game/Actor/Effects/LevelParticle.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/GoreAssetPaths.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Registry/ActorRegistration.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

SKARN_REGISTER_ACTOR(LevelParticle, "Particle", "Game/Effects")

namespace
{
constexpr float Pi = 3.1415927f;
constexpr float BoundsSize = 50.0f;  // pixels

const PropertyChoice ParticleTypes[] = {
    {"Smoke", LevelParticle::Smoke}, {"Fire", LevelParticle::Fire}, {"", 0}};
}

LevelParticle::LevelParticle(GameData* data, Vec2 position) : Actor(data, position)
{
    const auto declare = [this](const char* name, int propertyType, void* value, float min, float max,
                                bool reapplies) {
        Property property;
        property.name = name;
        property.type = propertyType;
        property.value = value;
        property.min = min;
        property.max = max;
        if (reapplies)
        {
            property.onChanged.Add(this, &LevelParticle::ApplyParticleType);
        }
        return property;
    };
    // Does not reapply, so moving the emitter keeps the particles in flight. The member needs
    // this-> because the parameter has the same name.
    properties.Add(declare("Position", Property::Position, &this->position, 0.0f, 0.0f, false));
    properties.Add(declare("Scale", Property::Position, &scale, 0.0f, 15.0f, true));
    properties.Add(declare("dispersion", Property::Position, &dispersion, 1.0f, 500.0f, true));
    properties.Add(declare("Rotation", Property::Int, &rotation, 0.0f, 360.0f, true));
    Property typeChoice = declare("Type of particle", Property::Enumeration, &type, 0.0f, 0.0f, true);
    typeChoice.choices = ParticleTypes;
    properties.Add(typeChoice);
    properties.Add(declare("Speed", Property::Float, &speed, 0.0f, 500.0f, true));
    properties.Add(declare("Spawn Rate by S", Property::Float, &spawnInterval, 0.01f, 100.0f, true));
    properties.Add(declare("Lifetime", Property::Float, &lifetime, 0.0f, 20.0f, true));

    type = Fire;
    // Makes the emitter usable as built; code that writes the fields afterwards has to call this
    // again.
    ApplyParticleType();
}

void LevelParticle::ApplyParticleType()
{
    const char* sheet = nullptr;
    if (type == Smoke)
    {
        sheet = GoreAssetPaths::Smoke;
        particles.frameCount = 1;
        particles.framesPerSecond = 0;
        particles.loop = true;
    }
    else if (type == Fire)
    {
        sheet = GoreAssetPaths::Fire;
        particles.frameCount = GoreAssetPaths::FireFrames;
        particles.framesPerSecond = 10;
        particles.loop = false;
    }
    // A type that is neither smoke nor fire leaves the sheet null and keeps the earlier texture
    // and frame settings.
    if (sheet && gameData && gameData->assets)
    {
        particles.texture = gameData->assets->GetTexture(sheet);
    }
    // Rotation -90 at speed 50 gives about (0, -50), which is up on screen.
    const float radians = static_cast<float>(rotation) * Pi / 180.0f;
    particles.baseVelocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    particles.dispersion = dispersion;
    particles.particles.clear();
}

void LevelParticle::Step(float dt)
{
    // Runs before the emission loop, so a new particle is not moved in the step that made it.
    particles.Update(dt, Vec2());
    emitAccumulator += dt;
    if (stopEmitting)
    {
        return;
    }
    // An infinite interval also becomes the minimum; with infinity or NaN the loop below would
    // never emit.
    const float interval =
        std::isfinite(spawnInterval) && spawnInterval > 0.0f ? spawnInterval : MinimumSpawnInterval;
    // One step may emit several: an interval of 0.05 and 0.12 accumulated seconds give two
    // particles and carry 0.02 over.
    while (emitAccumulator >= interval)
    {
        emitAccumulator -= interval;
        const float angle = Random::Unit() * 360.0f;
        particles.Emit(position, lifetime, angle, 1.0f, scale, {1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void LevelParticle::Update(float dt)
{
    updatedThisFrame = true;
    Step(dt);
    // Waits for the last particle, so a stopped trail thins out instead of vanishing. No member
    // may be touched after the delete.
    if (stopEmitting && particles.particles.empty())
    {
        delete this;  // the scene's list drops it in the destructor
    }
}

void LevelParticle::Draw(sf::RenderTarget& target)
{
    if (!updatedThisFrame)
    {
        Step(gameData ? gameData->dt : 0.0f);
    }
    // Cleared on every draw, so a second draw without an Update in between steps the particles
    // again.
    updatedThisFrame = false;
    particles.Draw(target, vertices);
}

sf::FloatRect LevelParticle::GetBounds()
{
    return {position.x - BoundsSize / 2.0f, position.y - BoundsSize / 2.0f, BoundsSize, BoundsSize};
}
