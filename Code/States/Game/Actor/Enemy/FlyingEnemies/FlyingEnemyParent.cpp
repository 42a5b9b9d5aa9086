/*
 * Sets up a weightless enemy that looks for its target from its body origin and takes
 * contactDamage off what it hits.
 */
#include "States/Game/Actor/Enemy/FlyingEnemies/FlyingEnemyParent.h"

namespace
{
constexpr uint64_t PlayerCategory = 0x4;
}

FlyingEnemyParent::FlyingEnemyParent(GameData* data, Actor* target)
    : EnemyParent(data, target), Damager(&body)
{
    SetGravity(false);
    AddPlayerLooker(data, {0.0f, 0.0f});
}

FlyingEnemyParent::~FlyingEnemyParent() = default;

std::string FlyingEnemyParent::GetTypeName() { return "FlyingEnemyParent"; }

void FlyingEnemyParent::Update(float dt)
{
    if (removalPending)
    {
        // Die set the flag in an earlier update, so no countdown is waited for. No member may be
        // touched after the delete.
        delete this;
        return;
    }
    if (!UpdateEnemy(dt))
    {
        return;
    }
    sprite.SetPosition(position);
}

void FlyingEnemyParent::OnSensorBegin(ContactInfo contact) { OnDamageTrigger(contact); }

void FlyingEnemyParent::RemoveHitboxes() {}

void FlyingEnemyParent::OnHit(ITargetable* hitTarget)
{
    if (hitTarget != nullptr)
    {
        hitTarget->TakeDamage(contactDamage, {0.0f, 0.0f});
    }
}

b2ShapeId FlyingEnemyParent::CreateDamageSensor(Vec2 boxSize)
{
    const b2ShapeId box = Physics::AddBox(body, {0.0f, 0.0f, 0.0f, boxSize.x, boxSize.y}, tags.front());
    b2Body_SetFixedRotation(body, true);
    Physics::SetCategoryBits(box, EnemyCategory);
    // Clears 0x4 and 0x8 from the mask, so the player and other enemies pass through the box.
    Physics::SetMaskBits(box, AllBits & ~(PlayerCategory | EnemyCategory));
    return box;
}
