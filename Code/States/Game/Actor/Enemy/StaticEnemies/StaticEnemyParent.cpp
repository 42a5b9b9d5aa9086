#include "States/Game/Actor/Enemy/StaticEnemies/StaticEnemyParent.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LaserBeam.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Effects/Limbs.h"
#include "States/Game/Actor/Enemy/Projectiles/ShotgunProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/SniperProjectile.h"
#include "States/Game/Actor/Enemy/Projectiles/StandardProjectile.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// The angle conversions the mounting and the wreck are computed with, rounded as they are.
constexpr float DegreesToRadiansRounded = 0.01745328f;
constexpr float WreckDegreesToRadians = 0.017453292f;
constexpr float SoundRange = 1000.0f;  // pixels
constexpr float AttackAreaDamage = 10.0f;
constexpr Vec2 AttackAreaSize{50.0f, 50.0f};  // pixels
constexpr Vec2 WreckOrigin{0.5f, 0.9f};

// Turns into the directions of DirectionToVector, in the order of the mount ray names.
constexpr int MountDirections[8] = {3, 2, 0, 1, 5, 4, 6, 7};

constexpr int FireTrail = 1;
constexpr int SmokeTrail = 0;

struct RoundSetUp
{
    Vec2 circle;  // pixels
    float speed;  // pixels per second
    float damage;
    float lifetime;  // seconds
    bool visible;
};
constexpr RoundSetUp StandardRound{{5.0f, 5.0f}, 500.0f, 0.5f, 5.0f, true};
constexpr RoundSetUp SniperRound{{10.0f, 10.0f}, 1000.0f, 4000.0f, 5.0f, false};

void SetUpRound(ProjectileParent& round, const RoundSetUp& setUp)
{
    round.CreateSensor(setUp.circle);
    round.speed = setUp.speed;
    round.damage = setUp.damage;
    round.lifetime = setUp.lifetime;
    if (setUp.visible)
    {
        round.LoadLook(ProjectileParent::BulletSheet, ProjectileParent::BulletScale);
    }
}

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whole multiples of 90 degrees after truncation toward zero, as the range rules read them.
bool IsRightAngleMultiple(float degrees) { return static_cast<int>(degrees) % 90 == 0; }
}

StaticEnemyParent::StaticEnemyParent(GameData* data, Actor* target)
    : EnemyParent(data, target), Damager(&body), cableSprite(AssetsOf(data)), chamberSprite(AssetsOf(data)),
      topCanon(AssetsOf(data)), bottomCanon(AssetsOf(data))
{
    if (!b2Body_IsValid(body))
    {
        return;
    }
    // A static enemy is never moved by the physics: a static body replaces the base's dynamic one.
    Physics::DestroyBody(body);
    body = Physics::CreateBody(data->worldId, 0, {}, this, false);
    if (!b2Body_IsValid(body))
    {
        return;
    }
    // Straight into Chase; the enemy base's enter operation for it does nothing.
    SwitchStateQuietly(EnemyState::Chase);
    AddBoxArea(AttackAreaName, AttackAreaDamage, AttackAreaSize, {0.0f, 0.0f}, {0.5f, 0.5f}, PlayerCategory);
    groundRays = std::make_unique<Raycaster>(body, data);
    CreateMountSensors(mountRayNames);
    sf::SoundBuffer* buffer = data->assets != nullptr ? data->assets->GetSoundBuffer(GunshotSound) : nullptr;
    gunshot = SoundEmitter::Create({this, 100.0f, buffer, SoundRange, false});
}

StaticEnemyParent::~StaticEnemyParent()
{
    // Emitters already freed with the scene's sound lists are no longer in the list: unknown pointers
    // are ignored there.
    if (gunshot != nullptr)
    {
        RemoveSoundEmitter(gunshot);
    }
}

std::string StaticEnemyParent::GetTypeName() { return "StaticEnemyParent"; }

void StaticEnemyParent::CreateMountSensors(const std::array<std::string, 8>& names)
{
    if (!groundRays)
    {
        return;
    }
    for (size_t i = 0; i < names.size(); ++i)
    {
        groundRays->AddRay(names[i], DirectionToVector(MountDirections[i]), MountReach, {0.0f, 0.0f});
    }
}

void StaticEnemyParent::CreateLaserSight(Vec2 size)
{
    // The body sits at the point that touches the surface and the enemy hangs below it, as on a ceiling.
    const float w = size.x;
    const float h = size.y;
    const PhysicsRect boxes[3] = {{0.0f, h / 2.0f, 0.0f, w, h},
                                  {0.0f, 25.0f, 0.0f, 2.0f * w, h / 3.0f},
                                  {0.0f, h / 2.0f, 0.0f, 2.0f * w, 1.4f * h}};
    const char* tags[3] = {"Enemy", "Enemy", "DamageEnemy"};
    for (int i = 0; i < 3; ++i)
    {
        const b2ShapeId shape = Physics::AddBox(body, boxes[i], tags[i]);
        b2Body_SetFixedRotation(body, true);
        Physics::SetCategoryBits(shape, EnemyCategory);
    }

    laserSight = std::make_unique<LaserBeam>();
    laserSight->width = LaserWidth;
    laserSight->RenderCurve();
    laserSight->SetColour(sf::Color::Red);
    laserSight->RenderCurve();
    laserSight->start = position;
    laserSight->end = position;
    laserSight->glowSprite.setPosition(position.x, position.y);
}

Actor* StaticEnemyParent::FindMountSurface() const
{
    if (!groundRays)
    {
        return nullptr;
    }
    float best = MountReach;
    Actor* chosen = nullptr;
    for (const std::string& name : mountRayNames)
    {
        auto ray = groundRays->rays.find(name);
        if (ray == groundRays->rays.end() || !ray->second.hit)
        {
            // Not a plain nearest-hit search: after a miss, a later hit within reach replaces a nearer one.
            best = MountReach;
            continue;
        }
        const float d = (ray->second.hitPoint - position).Length();
        if (d < best)
        {
            best = d;
            chosen = ray->second.hitActor;
        }
    }
    return chosen;
}

std::optional<MountPose> StaticEnemyParent::PlaceOnSurface(Vec2 p, const ActorTransform& surface,
                                                           Vec2 surfaceSize)
{
    const Vec2 t = surface.position;
    const float w = surfaceSize.x;
    const float h = surfaceSize.y;
    // A surface not turned at all may read as -0 degrees: counted as 0, so a floor gives -180, not 180.
    float a = surface.rotation + 0.0f;
    float along = w;
    float across = h;
    if (h > w && t.y - h / 2.0f < p.y && p.y < t.y + h / 2.0f)
    {
        // A tall shape beside the enemy: a wall, whose long axis is its height.
        a += 90.0f;
        along = h;
        across = w;
    }
    if (!(along > 0.0f))
    {
        return std::nullopt;
    }

    // The distance from p to the surface's axis line by Heron's formula on the triangle p, E1, E2, less
    // half the thickness: the distance to the face. On the axis line itself rounding can make the
    // radicand a hair negative: it is taken as 0.
    const float theta = a * DegreesToRadiansRounded;
    const Vec2 u{std::cos(theta), std::sin(theta)};
    const Vec2 e1 = t + u * (along / 2.0f);
    const Vec2 e2 = t - u * (along / 2.0f);
    const float d1 = (e1 - p).Length();
    const float d2 = (e2 - p).Length();
    const float s = (d2 + d1 + along) / 2.0f;
    const float radicand = std::max(0.0f, s * (s - d2) * (s - d1) * (s - along));
    const float dist = 2.0f * std::sqrt(radicand) / along - across / 2.0f;

    const float thetaN = (a + 90.0f) * DegreesToRadiansRounded;
    Vec2 n{std::cos(thetaN), std::sin(thetaN)};
    const Vec2 q1 = p + n * dist;
    const Vec2 q2 = p - n * dist;
    MountPose pose;
    float rho = 0.0f;
    if ((q2 - t).Length() > (q1 - t).Length())
    {
        pose.position = q1;
        rho = std::atan2(-u.y, -u.x);
    }
    else
    {
        n = -n;
        pose.position = p + n * dist;
        rho = std::atan2(u.y, u.x);
    }
    pose.intoSurface = n;
    pose.angle = rho * 180.0f / Pi;
    if (!std::isfinite(dist) || !IsFinite(pose.position) || !IsFinite(n) || !std::isfinite(pose.angle))
    {
        return std::nullopt;
    }
    return pose;
}

float StaticEnemyParent::AimCentreFor(float angle)
{
    if (!IsRightAngleMultiple(angle))
    {
        return angle - 90.0f;
    }
    float centre = angle + 90.0f;
    if (centre >= 180.0f)
    {
        centre = -(centre - 180.0f);
    }
    return centre;
}

float StaticEnemyParent::AimAngle(Vec2 look, Vec2 aim, float centre)
{
    Vec2 v = aim - look;
    v.Normalize();
    float alpha = std::atan2(v.y, v.x) * 180.0f / Pi;
    if (IsRightAngleMultiple(centre))
    {
        if (alpha > centre + AimHalfRange)
        {
            alpha = centre + AimHalfRange;
        }
        else
        {
            alpha = std::max(centre - AimHalfRange, alpha);
        }
    }
    return alpha;
}

void StaticEnemyParent::MountOnSurface()
{
    mounted = true;
    Actor* surface = FindMountSurface();
    if (surface == nullptr)
    {
        return;
    }
    // A NaN placement (a surface of no size, say) must never reach the body: it would corrupt the world.
    const std::optional<MountPose> pose =
        PlaceOnSurface(position, surface->GetTransform(), surface->GetSize());
    if (pose)
    {
        Mount(*pose);
    }
}

void StaticEnemyParent::Mount(const MountPose& pose)
{
    position = pose.position;
    Physics::SetPosition(body, position);
    b2Body_SetTransform(body, b2Body_GetPosition(body), b2MakeRot(-pose.angle * WreckDegreesToRadians));
    sprite.SetRotation(pose.angle);
    cableSprite.SetRotation(pose.angle);
    mountAngle = pose.angle;

    const Vec2 toPivot = pose.intoSurface * -PivotHeight;
    const Vec2 pivot = position + toPivot;
    chamberSprite.SetPosition(pivot);
    topCanon.sprite.SetPosition(pivot);
    bottomCanon.sprite.SetPosition(pivot);
    if (laserSight)
    {
        laserSight->start = pivot;
    }
    // The line of sight starts at the pivot from now on.
    if (lookRays)
    {
        lookRays->RemoveRay(LookRayName);
        lookRays->AddRay(LookRayName, DirectionToVector(3), 1.0f, toPivot);
    }
    aimCentre = AimCentreFor(pose.angle);
    const float rho = pose.angle * Pi / 180.0f;
    lookPoint = pivot + Vec2{0.46979168f * std::cos(rho), 0.6787037f * std::sin(rho)};
    if (groundRays)
    {
        for (const std::string& name : mountRayNames)
        {
            groundRays->RemoveRay(name);
        }
    }
}

void StaticEnemyParent::Update(float dt)
{
    if (!UpdateEnemy(dt) || dead)
    {
        return;
    }
    for (TurretCanon* canon : {&topCanon, &bottomCanon})
    {
        if (canon->firing)
        {
            canon->animation.Update(dt);
            if (canon->animation.finished)
            {
                canon->animation.Restart();
                canon->animation.elapsed = 0.0f;
                canon->animation.Update(0.0f);
                canon->firing = false;
            }
        }
        else
        {
            canon->animation.elapsed = 0.0f;
            canon->animation.Update(0.0f);
        }
    }
    if (!mounted)
    {
        MountOnSurface();
    }
    sprite.SetPosition(position);
    cableSprite.SetPosition(position);

    ITargetable* aimed = TargetOf();
    if (aimed == nullptr)
    {
        return;
    }
    const Vec2 aim = aimed->GetAimPoint();
    if (laserSight)
    {
        laserSight->end = aim;
        laserSight->glowSprite.setPosition(aim.x, aim.y);
    }
    const float alpha = AimAngle(GetLookPoint(), aim, aimCentre);
    chamberSprite.SetRotation(alpha);
    topCanon.sprite.SetRotation(alpha);
    bottomCanon.sprite.SetRotation(alpha);
}

void StaticEnemyParent::Draw(sf::RenderTarget& renderTarget)
{
    if (removalPending)
    {
        return;
    }
    cableSprite.Draw(renderTarget);
    bottomCanon.sprite.Draw(renderTarget);
    topCanon.sprite.Draw(renderTarget);
    chamberSprite.Draw(renderTarget);
    sprite.Draw(renderTarget);
    if (gameData != nullptr && gameData->debugDraw)
    {
        if (lookRays)
        {
            lookRays->Draw(renderTarget);
        }
        if (groundRays)
        {
            groundRays->Draw(renderTarget);
        }
    }
    if (targetVisible && laserSight)
    {
        laserSight->Draw(renderTarget);
    }
}

void StaticEnemyParent::OnSensorBegin(ContactInfo contact) { OnDamageTrigger(contact); }

void StaticEnemyParent::SpawnLimbs()
{
    limbSpawner->SpawnPrefab("chamber", lookPoint, FireTrail, RandomLimbDirection);
    limbSpawner->Spawn("canonBot", lookPoint, false, RandomLimbDirection);
    limbSpawner->Spawn("canonTop", lookPoint, false, RandomLimbDirection);
    // The base's wreck does not fall: it keeps hanging where the enemy was mounted, turned as it was.
    Limbs* base = limbSpawner->SpawnPrefab("base", lookPoint, SmokeTrail, {0.0f, 0.0f});
    if (base == nullptr)
    {
        return;
    }
    b2Body_SetGravityScale(base->body, 0.0f);
    if (base->sprite != nullptr)
    {
        base->sprite->SetOrigin(WreckOrigin);
    }
    if (b2Body_IsValid(base->body))
    {
        b2Body_SetTransform(base->body, b2Body_GetPosition(base->body),
                            b2MakeRot(-mountAngle * WreckDegreesToRadians));
    }
}

Vec2 StaticEnemyParent::GetMuzzlePoint()
{
    const TurretCanon* canon = topCanon.firing ? &topCanon : bottomCanon.firing ? &bottomCanon : nullptr;
    if (canon == nullptr)
    {
        return {0.0f, 0.0f};
    }
    const float gamma = chamberSprite.rotation * Pi / 180.0f;
    return lookPoint + Vec2{std::cos(gamma), std::sin(gamma)} * canon->muzzleLength;
}

Vec2 StaticEnemyParent::GetLookPoint() { return lookPoint; }

void StaticEnemyParent::EnterAttack() { Shoot(); }

void StaticEnemyParent::UpdateChase(float dt)
{
    cooldownLeft -= dt;
    if (!targetVisible || cooldownLeft > 0.0f)
    {
        return;
    }
    if (!topCanon.firing)
    {
        topCanon.firing = true;
    }
    else if (!bottomCanon.firing)
    {
        bottomCanon.firing = true;
    }
    ChangeState(EnemyState::Attack);
}

void StaticEnemyParent::Shoot()
{
    const float gamma = chamberSprite.rotation * Pi / 180.0f;
    const Vec2 direction{std::cos(gamma), std::sin(gamma)};
    if (gunshot != nullptr)
    {
        gunshot->Play();
    }
    // The rounds belong to the scene from here on.
    switch (projectileKind)
    {
    case ProjectileKind::Standard:
        SetUpRound(*new StandardProjectile(gameData, this, direction), StandardRound);
        break;
    case ProjectileKind::Sniper:
        SetUpRound(*new SniperProjectile(gameData, this, direction), SniperRound);
        break;
    case ProjectileKind::Shotgun:
        new ShotgunProjectile(gameData, this, direction);
        break;
    default:
        break;
    }
    ChangeState(EnemyState::Chase);
}

void StaticEnemyParent::RemoveHitboxes() { RemoveArea(AttackAreaName); }

void StaticEnemyParent::OnHit(ITargetable*) {}
