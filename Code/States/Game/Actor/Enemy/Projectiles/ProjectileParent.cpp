/*
 * Flies an enemy's shot in a straight line until it hits, is stopped or runs out of time. The
 * constructor places it at the shooter and fixes its direction; the creator then adds the solid
 * circle, the look and the lifetime. Contacts and hits only set removeMe, and Update acts on that
 * mark. The body and the sprite are both moved to the position Update works out.
 */
#include "States/Game/Actor/Enemy/Projectiles/ProjectileParent.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"
#include "States/Game/Actor/ITargetable.h"

#include <cmath>

namespace
{
constexpr Vec2 DamageAreaSize{20.0f, 20.0f};  // pixels
constexpr Vec2 Centred{0.5f, 0.5f};
constexpr float ProjectileDepth = -1.0f;
constexpr float DrawDepth = 0.01f;

// The run's asset cache, or one of the rounds' own for a round made without data (never in the game).
AssetManager& AssetsFor(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    // Made at the first need and never deleted, so the references handed to sprites stay valid
    // until the program ends.
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}

Vec2 StartPoint(Actor* owner)
{
    if (owner == nullptr)
    {
        return {};
    }
    if (auto* enemy = dynamic_cast<EnemyParent*>(owner))
    {
        return enemy->GetMuzzlePoint();
    }
    return owner->position;
}
}

// Damager receives the address of body, not its value, as the body itself is created only further
// down.
ProjectileParent::ProjectileParent(GameData* data, Actor* owner, Vec2 direction)
    : Actor(data), Damager(&body), owner(owner), animation(&AssetsFor(data)), sprite(AssetsFor(data))
{
    position = StartPoint(owner);
    if (data != nullptr)
    {
        body = Physics::CreateBody(data->worldId, 1, {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, false);
        b2Body_SetGravityScale(body, 0.0f);
    }
    this->direction = direction;
    this->direction.Normalize();
    // Screen y grows downward, so (0, 1) gives 90 degrees and points down. A direction of (3, 4)
    // becomes (0.6, 0.8) and about 53 degrees; a zero direction gives 0.
    rotation = std::atan2(this->direction.y, this->direction.x) * 180.0f / Pi;
    sprite.SetRotation(rotation);
    sprite.SetPosition(position);
    depth = ProjectileDepth;
    AddBoxArea(DamageAreaName, 1.0f, DamageAreaSize, {0.0f, 0.0f}, Centred, PlayerCategory);
}

ProjectileParent::~ProjectileParent() = default;

std::string ProjectileParent::GetTypeName() { return "ProjectileParent"; }

void ProjectileParent::CreateSensor(Vec2 size)
{
    const b2ShapeId circle = Physics::AddCircle(body, {}, size.x * 0.5f + 1.0f, ShapeTag);
    b2Body_SetFixedRotation(body, true);
    Physics::SetCategoryBits(circle, Category);
    // Clearing the enemy bit lets the round leave its shooter without striking it. Rounds share
    // that category, so they pass through one another as well.
    Physics::SetMaskBits(circle, AllBits & ~Category);
}

void ProjectileParent::LoadLook(const std::string& basePath, float scale)
{
    animation.Load(&sprite.sprite, basePath, SpriteAnimation::Loop);
    sprite.SetScale({scale, scale});
}

void ProjectileParent::Update(float dt)
{
    if (removeMe)
    {
        // Nothing may touch a member after this, hence the return straight away. Since the
        // callbacks only mark the round, it outlives the call that stopped it.
        delete this;
        return;
    }
    // A round left at the default lifetime of 0 is marked by its first update and never moves.
    lifetime -= dt;
    if (lifetime <= 0.0f)
    {
        removeMe = true;
        return;
    }
    animation.Update(dt);
    // The flight goes on from where physics left the body. At speed 500 and a dt of 0.016 the step
    // is 8 pixels, in any direction, because direction has unit length.
    position = b2Body_IsValid(body) ? Physics::ToPixels(b2Body_GetPosition(body)) : Vec2{};
    position += direction * (speed * dt);
    Physics::SetPosition(body, position);
    sprite.SetPosition(position);
}

void ProjectileParent::Draw(sf::RenderTarget& target)
{
    depth = DrawDepth;
    sprite.Draw(target);
}

void ProjectileParent::OnContactBegin(ContactInfo contact)
{
    // A round already marked ignores further contacts, so it is stopped and logged once.
    if (removeMe || contact.other == nullptr)
    {
        return;
    }
    LogLine("COLLISION Projectile Collide whit " + contact.other->name, LogLevel::Warning, true);
    StopUnlessPlayer(*contact.other);
}

void ProjectileParent::OnSensorBegin(ContactInfo contact)
{
    if (removeMe || contact.other == nullptr)
    {
        return;
    }
    LogLine("TRIGGER Projectile Collide whit " + contact.otherTag + " Actor name : " + contact.other->name,
            LogLevel::Warning, true);
    StopUnlessPlayer(*contact.other);
}

void ProjectileParent::StopUnlessPlayer(const Actor& other)
{
    // By name, exactly: the player's own shapes never stop a round, only its damage zone takes the hit.
    if (other.name == PlayerName)
    {
        return;
    }
    LogLine("Projectile collided with an object and will be destroyed.", LogLevel::Info, false);
    removeMe = true;
}

void ProjectileParent::OnHit(ITargetable* target)
{
    if (target != nullptr)
    {
        // The zero vector means the hit deals damage without knockback.
        target->TakeDamage(damage, {0.0f, 0.0f});
    }
    removeMe = true;
}
