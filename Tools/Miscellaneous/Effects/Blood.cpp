#include "Miscellaneous/Effects/Blood.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/BloodPaths.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Speed = 10.0f;        // pixels per second for each step of the random speed
constexpr int SpeedSteps = 300;       // the random speed factor is 0 .. 299
constexpr float MinLifetime = 0.01f;  // seconds
constexpr float LifetimeSpread = 0.24f;
constexpr float Damping = 0.995f;  // per 1/60 s
constexpr float Fall = 9.81f * 0.15f;

// Every drop of a frame asks for the same factor, thousands of times over.
float DampingOver(float f)
{
    static float lastF = 1.0f;
    static float lastD = Damping;
    if (f != lastF)
    {
        lastF = f;
        lastD = std::pow(Damping, f);
    }
    return lastD;
}
}

Blood::Blood(GameData* data, Vec2 position, Vec2 direction) : Actor(data, position)
{
    float textureWidth = NominalWidth;
    if (data && data->assets)
    {
        const sf::Texture* texture = data->assets->GetTexture(BloodPaths::Drop);
        sprite.setTexture(*texture, true);
        textureWidth = static_cast<float>(texture->getSize().x);
    }
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(bounds.width * 0.5f, bounds.height * 0.5f);

    // A larger picture is drawn larger: the factors are of the nominal width.
    const float s = textureWidth / NominalWidth;
    const float r1 = Random::Unit();
    const float r2 = Random::Unit();
    scale = {(0.4f + 0.3f * r1) * s, (0.25f + 0.35f * r2) * s};
    sprite.setScale(scale.x, scale.y);
    sprite.setPosition(position.x, position.y);

    velocity = direction * (Speed * static_cast<float>(Random::Next() % SpeedSteps));
    lifetime = MinLifetime + LifetimeSpread * Random::Unit();

    body = Physics::CreateBody(data ? data->worldId : b2_nullWorldId, 1,
                               {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
    if (b2Body_IsValid(body))
    {
        const b2ShapeId box = Physics::AddBox(body, {BoxOffset, BoxOffset, 0.0f, BoxSize, BoxSize}, "blood");
        Physics::SetCategoryBits(box, Category);
        Physics::SetMaskBits(box, Mask);
        b2Body_SetLinearVelocity(body, Physics::ToMeters(velocity));
    }
}

Blood::~Blood()
{
    if (system)
    {
        system->ForgetDrop(this);
    }
}

void Blood::Update(float dt)
{
    lifetime -= dt;
    if (lifetime <= 0.0f)
    {
        dead = true;
    }
    const bool hasBody = b2Body_IsValid(body);
    if (hasBody)
    {
        position = Physics::ToPixels(b2Body_GetPosition(body));
    }

    // The body's velocity is set every update, so the drop flies on a flat arc of its own; the
    // damping and the fall are per 1/60 s and scaled to this update's length.
    const float f = std::clamp(dt * 60.0f, 0.25f, 2.0f);
    const float d = DampingOver(f);
    velocity.x *= d;
    velocity.y = (velocity.y + Fall * dt) * d;
    if (hasBody)
    {
        b2Body_SetLinearVelocity(body, Physics::ToMeters(velocity * f));
    }
    sprite.setPosition(position.x, position.y);
}

void Blood::OnContactBegin(ContactInfo contact)
{
    if (!touched)
    {
        // The normal arrives in physics axes (y up), from this drop toward the other shape.
        touchNormal = {contact.normal.x, -contact.normal.y};
        touched = true;
    }
    dead = true;
}

Vec2 Blood::StainPoint() const
{
    if (!touched)
    {
        return position;
    }
    // The body origin sits off the box centre; the touched face is half a box from the centre.
    return position + Vec2{BoxOffset, BoxOffset} + touchNormal * (BoxSize * 0.5f);
}
