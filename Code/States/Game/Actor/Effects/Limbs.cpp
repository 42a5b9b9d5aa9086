/*
 * A flying limb: a physics body with a sprite that follows it, ages, fades and finally deletes
 * itself, so it must be made with new. The three constructors differ in the shape they ask for and
 * share Build, which makes the sprite, sizes the body from the scaled image and launches it.
 * Update copies the body's place to the sprite and advances one timer that drives the fade, the
 * end and the trail. The trail is a separate emitter that the limb moves along, tells to stop and
 * then lets go.
 */
#include "States/Game/Actor/Effects/Limbs.h"

#include "States/Game/Actor/Effects/LevelParticle.h"
#include "States/Game/Actor/Effects/LimbPrefab.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>

namespace
{
constexpr float Damping = 1.5f;
constexpr float GravityScale = 3.0f;
constexpr float Restitution = 0.3f;
constexpr float CapsuleFriction = 0.1f;
constexpr float Friction = 0.5f;

// A scaled image side truncated to whole pixels; a negative scale gives none.
float ScaledSide(unsigned pixels, float scale)
{
    const float side = static_cast<float>(pixels) * scale;
    // 33 pixels at scale 0.5 give 16.5, cut to 16. Anything below 1 becomes 0, which makes Build
    // fall back to the size it was given.
    return side >= 1.0f ? static_cast<float>(static_cast<unsigned>(side)) : 0.0f;
}
}

Limbs::Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
             float speed, float radius, LevelParticle* trail)
    : Actor(data, position), trail(trail)
{
    // The square of side 2 x radius serves as the body size when the image gives none.
    Build(LimbPrefab::Circle, texturePath, scale, direction, speed, Vec2(2.0f * radius, 2.0f * radius),
          radius);
}

Limbs::Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
             float speed, Vec2 size, LevelParticle* trail)
    : Actor(data, position), trail(trail)
{
    Build(LimbPrefab::Box, texturePath, scale, direction, speed, size, 0.0f);
}

Limbs::Limbs(GameData* data, const std::string& texturePath, Vec2 scale, Vec2 position, Vec2 direction,
             float speed, Vec2 size, float radius, LevelParticle* trail)
    : Actor(data, position), trail(trail)
{
    Build(LimbPrefab::Capsule, texturePath, scale, direction, speed, size, radius);
}

void Limbs::Build(int kind, const std::string& texturePath, Vec2 scale, Vec2 direction, float speed,
                  Vec2 size, float radius)
{
    SKARN_ASSERT(gameData && gameData->assets);
    Vec2 side = size;
    if (gameData && gameData->assets)
    {
        sprite = new ShadedSprite(*gameData->assets);
        sprite->SetTexture(texturePath);
        sprite->SetOrigin({0.5f, 0.5f});
        sprite->SetScale(scale);
        sprite->SetPosition(position);
        const sf::Vector2u pixels = sprite->texture->getSize();
        const Vec2 scaled(ScaledSide(pixels.x, scale.x), ScaledSide(pixels.y, scale.y));
        // Both sides must be usable, or the given size replaces both; the two sources are never
        // mixed. A 64 x 32 image at scale 0.5 gives a 32 x 16 body whatever size says.
        if (scaled.x != 0.0f && scaled.y != 0.0f)
        {
            side = scaled;
        }
    }
    // Keeps the body from having a zero or negative side.
    side = Vec2(std::max(MinimumBodySide, side.x), std::max(MinimumBodySide, side.y));

    const b2WorldId world = gameData ? gameData->worldId : b2_nullWorldId;
    body = Physics::CreateBody(world, 1, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
    if (!b2Body_IsValid(body))
    {
        return;  // no world: the limb still ages, fades and goes
    }
    const PhysicsRect centred{0.0f, 0.0f, 0.0f, side.x, side.y};
    b2ShapeId shape = b2_nullShapeId;
    if (kind == LimbPrefab::Circle)
    {
        // A positive radius wins over the image; otherwise half the shorter side is used, 8 for a
        // 32 x 16 body.
        shape = Physics::AddCircle(body, centred, radius > 0.0f ? radius : std::min(side.x, side.y) / 2.0f,
                                   "Limbs");
    }
    else if (kind == LimbPrefab::Box)
    {
        shape = Physics::AddBox(body, centred, "Limbs");
    }
    else
    {
        shape = Physics::AddCapsule(body, centred, radius, "Limbs");
    }

    // The body's y runs opposite to the direction's, and speeds are converted from pixels to
    // metres: (0, 1) at 750 px/s becomes (0, -750) / PixelsPerMeter.
    b2Body_SetLinearVelocity(body, Vec2(direction.x * speed, -direction.y * speed) / Physics::PixelsPerMeter);
    b2Body_SetLinearDamping(body, Damping);
    b2Body_SetAngularDamping(body, Damping);
    Physics::SetCategoryBits(shape, Category);
    Physics::SetMaskBits(shape, CollidesWith);
    b2Body_SetGravityScale(body, GravityScale);
    b2Shape_SetFriction(shape, kind == LimbPrefab::Capsule ? CapsuleFriction : Friction);
    b2Shape_SetRestitution(shape, Restitution);
    // True makes Box2D recompute the body's mass from the new density at once.
    b2Shape_SetDensity(shape, 1.0f, true);

    if (kind == LimbPrefab::Capsule)
    {
        // Capsules start turned by 0 to -359 whole degrees; circles and boxes keep the angle 0
        // they were created with.
        Physics::SetTransform(body, position, -static_cast<float>(Random::Next() % 360));
    }
}

// The trail is not deleted here, since it is an actor that removes itself after being stopped.
Limbs::~Limbs() { delete sprite; }

std::string Limbs::GetTypeName() { return "Limbs"; }

void Limbs::Update(float dt)
{
    // Set at the end of an earlier Update, so the limb remains a valid object for the rest of that
    // frame, and Draw skips it.
    if (dead)
    {
        delete this;  // the scene's list drops it in the destructor
        return;
    }
    Actor::Update(dt);
    // Without a body the sprite stays where Build put it.
    const bool hasBody = b2Body_IsValid(body);
    if (sprite && hasBody)
    {
        sprite->SetPosition(Physics::ToPixels(b2Body_GetPosition(body)));
        sprite->SetRotation(Physics::ToScreenDegrees(b2Rot_GetAngle(b2Body_GetRotation(body))));
    }

    timer += dt;
    if (sprite && timer > FadeStart)
    {
        sf::Color colour = sprite->sprite.getColor();
        // The fade takes one second: half a second past FadeStart the alpha is 127. The clamp
        // keeps later, negative values out of the cast to an unsigned byte.
        colour.a = static_cast<sf::Uint8>(std::clamp(1.0f - (timer - FadeStart), 0.0f, 1.0f) * 255.0f);
        sprite->sprite.setColor(colour);
    }
    if (timer > Lifetime)
    {
        dead = true;
    }
    FollowWithTrail();
}

void Limbs::FollowWithTrail()
{
    if (!trail)
    {
        return;
    }
    trail->position = b2Body_IsValid(body) ? Physics::ToPixels(b2Body_GetPosition(body)) : Vec2();
    if (trail->type == LevelParticle::Smoke && timer > SmokeTime)
    {
        trail->stopEmitting = true;  // it deletes itself once its particles are gone
        // Dropped at once, because the emitter may be gone by the next Update.
        trail = nullptr;
    }
    else if (trail->type == LevelParticle::Fire && timer > FireBurnTime)
    {
        LevelParticle* fire = trail;
        fire->stopEmitting = true;
        // The smoke takes over where the fire stops and derives its look from it: scale 0.1, speed
        // 75 and interval 0.05 become 0.4, 45 and 0.04, so larger, slower and denser.
        auto* smoke = new LevelParticle(gameData, fire->position);
        smoke->type = LevelParticle::Smoke;
        smoke->scale = fire->scale * 4.0f;
        smoke->lifetime = fire->lifetime * 1.7f;
        smoke->rotation = fire->rotation;
        smoke->speed = fire->speed * 0.6f;
        smoke->dispersion = fire->dispersion * 2.0f;
        smoke->spawnInterval = fire->spawnInterval * 0.8f;
        smoke->ApplyParticleType();
        // The smoke branch handles it from the next Update on. The timer is not reset, so
        // SmokeTime counts from the limb's start and not from the change to smoke.
        trail = smoke;
    }
}

void Limbs::Draw(sf::RenderTarget& target)
{
    if (dead || !sprite)
    {
        return;
    }
    sprite->Draw(target);
}
