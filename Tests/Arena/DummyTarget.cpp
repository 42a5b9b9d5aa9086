/*
 * Keeps a physics box with health and takes it through a death in two steps. Sensor contacts are
 * passed to OnDamageTrigger, and ApplyDamage lowers the health; at zero it marks the dummy dead
 * and gives up the body, while the object lives on until Update removes it. Code that runs between
 * those steps must expect a null body.
 */
#include "Arena/DummyTarget.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace
{
const sf::Color BodyColour(150, 150, 160);
constexpr float BarHeight = 10.0f;  // pixels
constexpr float BarGap = 16.0f;     // pixels above the head

// Blends each channel linearly, from a at t = 0 to b at t = 1, and makes the result opaque. The
// sum is done in floats because b may be darker than a; 150 towards 255 at t = 0.5 gives 202.5,
// cut to 202. Keep t within 0 to 1 so the result fits a byte.
sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    const auto channel = [t](sf::Uint8 x, sf::Uint8 y) {
        return static_cast<sf::Uint8>(static_cast<float>(x) +
                                      (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}
}

DummyTarget::DummyTarget(GameData* data, Vec2 position, float health)
    : EnemyParent(data, nullptr), health(health), maxHealth(health)
{
    this->position = position;
    // In front of the floors and out of the blood mask; the arena's camera never moves anyway.
    layer = 1;
    parallaxX = false;
    parallaxY = false;
    body = Physics::CreateBody(data ? data->worldId : b2_nullWorldId, 1,
                               {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, true);
    const b2ShapeId box = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, Width, Height}, "DamageEnemy");
    Physics::SetCategoryBits(box, Category);
}

std::string DummyTarget::GetTypeName() { return "DummyTarget"; }

void DummyTarget::Update(float dt)
{
    if (dead)
    {
        if (onDeath)
        {
            onDeath(*this);
        }
        // The dummy must live on the heap, and onDeath must not delete it, since that happens
        // here. No member may be touched afterwards, hence the return.
        delete this;
        return;
    }
    if (b2Body_IsValid(body))
    {
        // Physics leads and the actor follows, so the drawing and the aim point use the body's
        // place as of this update.
        position = Physics::ToPixels(b2Body_GetPosition(body));
    }
    UpdateFlash(dt);
}

void DummyTarget::OnSensorBegin(ContactInfo contact) { OnDamageTrigger(contact); }

void DummyTarget::Draw(sf::RenderTarget& target)
{
    if (dead)
    {
        return;
    }
    sf::RectangleShape block({Width, Height});
    block.setOrigin(Width * 0.5f, Height * 0.5f);
    block.setPosition(position.x, position.y);
    block.setFillColor(Mix(BodyColour, hitColour, flash));
    block.setOutlineColor(sf::Color(40, 40, 48));
    block.setOutlineThickness(-4.0f);
    target.draw(block);

    const float left = position.x - Width * 0.5f;
    // Y grows downward: with the centre at 500 the head is at 420, and the bar spans 394 to 404.
    const float top = position.y - Height * 0.5f - BarGap - BarHeight;
    sf::RectangleShape back({Width, BarHeight});
    back.setPosition(left, top);
    back.setFillColor(sf::Color(30, 30, 30));
    target.draw(back);
    // The clamp keeps the bar inside its background when health is below zero or above the
    // maximum; 50 of 75 gives 64 of 96 pixels.
    sf::RectangleShape bar({Width * std::clamp(health / maxHealth, 0.0f, 1.0f), BarHeight});
    bar.setPosition(left, top);
    bar.setFillColor(sf::Color(90, 210, 90));
    target.draw(bar);
}

Vec2 DummyTarget::GetAimPoint() { return position; }

Vec2 DummyTarget::GetVelocity() { return Physics::ToPixels(b2Body_GetLinearVelocity(body)); }

float DummyTarget::GetHealth() { return health; }

float DummyTarget::GetMaxHealth() { return maxHealth; }

bool DummyTarget::CanBeHit() { return !dead; }

void DummyTarget::ApplyDamage(float amount, Vec2)
{
    health -= amount;
    // Further hits still lower health, but the dead flag lets the body be destroyed only once.
    if (health <= 0.0f && !dead)
    {
        // Later events of this step skip its shapes; the actor itself goes in its next update.
        dead = true;
        Physics::DestroyBody(body);
        body = b2_nullBodyId;
    }
}
