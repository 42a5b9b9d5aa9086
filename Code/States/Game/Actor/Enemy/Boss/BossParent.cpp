/*
 * Runs what bosses share on top of the enemy base: movement by a direction vector, mirrored
 * sprites, contact flags, damage and death. Update hands the frame to UpdateEnemy first and
 * touches the boss afterwards only if it still exists. A lethal hit goes through ChangeState to
 * Die in the same call, and Die passes the news to the arena's manager and lift. AddAnimation
 * fills animations and sprites together, so their indices match.
 */
#include "States/Game/Actor/Enemy/Boss/BossParent.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "States/Game/Actor/Enemy/Boss/BossManager.h"
#include "States/Game/Actor/Enemy/Boss/BossUI.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/LevelEditor/Actors/Interactable/Lift.h"

#include <cmath>

namespace
{
// A contact normal this close to an axis counts as along it (physics axes, y up).
constexpr float AxisNormal = 0.999f;
}

BossParent::BossParent(GameData* data, Player* target) : EnemyParent(data, target), Damager(&body)
{
    if (data != nullptr)
    {
        AddPlayerLooker(data, {0.0f, 0.0f});
    }
    // The widget registers itself with the current scene's list, which owns it.
    bossUI = new BossUI(data, this);
}

BossParent::~BossParent()
{
    if (bossUI != nullptr)
    {
        // Cleared before the delete below, because the bar's destructor would otherwise write
        // through this pointer into the boss being destroyed.
        bossUI->boss = nullptr;
        // A bar that found no scene to own it is the boss's own.
        if (bossUI->scene == nullptr)
        {
            delete bossUI;
        }
        bossUI = nullptr;
    }
    if (manager != nullptr && manager->boss == this)
    {
        manager->boss = nullptr;
    }
}

std::string BossParent::GetTypeName() { return "BossParent"; }

void BossParent::Update(float dt)
{
    // The order of the two tests matters: false from UpdateEnemy means the boss has deleted
    // itself, so removalPending may be read only after true.
    if (!UpdateEnemy(dt) || removalPending)
    {
        return;
    }
    Tick();
    for (ShadedSprite& sprite : sprites)
    {
        sprite.SetPosition(position);
    }
    if (GetInputSource().IsKeyPressed(sf::Keyboard::U))
    {
        ApplyDamage(DebugKillDamage, {0.0f, 0.0f});
    }
}

void BossParent::OnContactBegin(ContactInfo contact)
{
    // Only near-exact axis normals count: (0, -1) is a landing and (1, 0) a wall, while a slope
    // such as (0.7, -0.7) does neither.
    if (contact.normal.y < -AxisNormal)
    {
        landed = true;
    }
    else if (contact.normal.x > AxisNormal || contact.normal.x < -AxisNormal)
    {
        FaceDirection({0.0f, 0.0f});
    }
}

void BossParent::OnSensorBegin(ContactInfo contact) { OnDamageTrigger(contact); }

void BossParent::EnterHurt() {}

void BossParent::Die()
{
    // The base death only schedules the removal, so the boss still exists for the lines below.
    EnemyParent::Die();
    if (gameData == nullptr || gameData->sceneManager == nullptr || manager == nullptr)
    {
        return;
    }
    manager->bossDead = true;
    manager->fightState = BossManager::BossKilled;
    // Opened as the lift's own activation opens it, but also after an earlier activation used it up.
    auto* lift = dynamic_cast<Lift*>(manager->liftRequired);
    // The cast gives null for a missing or different required object, and a lift already moving
    // keeps its progress.
    if (lift != nullptr && !lift->animating)
    {
        lift->direction = 0;
        lift->used = true;
        lift->animating = true;
        lift->elapsed = 0.0f;
    }
}

void BossParent::UpdateChase(float)
{
    ITargetable* aimed = TargetOf();
    if (aimed == nullptr)
    {
        return;
    }
    const float x = position.x > aimed->GetAimPoint().x ? -1.0f : 1.0f;
    FaceDirection({x, velocity.y});
}

void BossParent::UpdateAttack(float) {}

void BossParent::UpdateHurt(float) {}

void BossParent::RemoveHitboxes()
{
    RemoveArea("Charge_left");
    RemoveArea("Charge_right");
    RemoveArea("Ground_Smash");
}

std::string BossParent::GetKindName() { return "Boss"; }

void BossParent::ApplyDamage(float amount, Vec2)
{
    health -= amount;
    if (GetHealth() <= 0.0f && gameData != nullptr && !dead)
    {
        // Runs Die at once through EnterState; the base version only subtracts and leaves the
        // death to the next update. The dead test keeps further hits from starting a second one.
        ChangeState(EnemyState::Dead);
    }
}

void BossParent::OnHit(ITargetable* target)
{
    if (target != nullptr)
    {
        target->TakeDamage(hitDamage, {0.0f, 0.0f});
    }
}

void BossParent::FaceDirection(Vec2 direction)
{
    velocity = direction;
    if (direction.x > 0.0f)
    {
        SetFacing(true);
    }
    else if (direction.x < 0.0f)
    {
        SetFacing(false);
    }
}

void BossParent::SetFacing(bool right)
{
    if (sprites.empty())
    {
        return;
    }
    // The sprite's own scale: the ShadedSprite field stays (0, 0) until someone sets it.
    const sf::Vector2f first = sprites.front().sprite.getScale();
    // Taking the absolute value first makes repeated calls harmless: from (-3, 3), facing right
    // gives (3, 3) and facing left stays (-3, 3). Every sprite gets the first one's scale.
    const Vec2 scale{right ? std::fabs(first.x) : -std::fabs(first.x), first.y};
    for (ShadedSprite& sprite : sprites)
    {
        sprite.SetScale(scale);
    }
}

int BossParent::AddAnimation(const std::string& basePath, int mode)
{
    sprites.emplace_back(AssetsOf(gameData));
    animations.emplace_back(&AssetsOf(gameData));
    // Growing the vector can move its sprites in memory, so earlier animations must get their
    // targets again before one is used.
    BindAnimations();
    animations.back().Load(&sprites.back().sprite, basePath, mode);
    return static_cast<int>(animations.size()) - 1;
}

void BossParent::BindAnimations()
{
    for (size_t i = 0; i < animations.size() && i < sprites.size(); ++i)
    {
        animations[i].target = &sprites[i].sprite;
    }
}

SoundEmitter* BossParent::MakeSound(const std::string& folder, const std::string& file, float volume)
{
    constexpr float SoundRange = 1000.0f;  // pixels
    sf::SoundBuffer* buffer = gameData != nullptr && gameData->assets != nullptr
                                  ? gameData->assets->GetSoundBuffer(folder + file)
                                  : nullptr;
    return SoundEmitter::Create({this, volume, buffer, SoundRange, false});
}

void BossParent::PlayIfIdle(SoundEmitter* sound)
{
    if (sound != nullptr && sound->state == SoundEmitter::Idle)
    {
        sound->Play();
    }
}
