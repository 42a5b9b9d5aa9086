// The walking enemies' AI states and their terrain reactions (GroundEnemyParent.h).

#include "States/Game/Actor/Enemy/GroundEnemies/GroundEnemyParent.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Physics/Raycaster.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float MinIdleTime = 5.0f;  // seconds; up to 4 more at random
constexpr int IdleTimeSpread = 5;
constexpr float RayReach = 100.0f;     // pixels: where a slope ray that met nothing counts its end
constexpr float GroundReach = 200.0f;  // pixels: the same for a ground ray
}

void GroundEnemyParent::EnterIdle()
{
    // The animation is rewound only while it is unfinished; a finished one is left as it stands.
    if (!idleAnimation.finished)
    {
        idleAnimation.Restart();
    }
    // A zero x does not turn the sprites, so the enemy rests facing the way it last walked.
    SetVelocity({0.0f, 0.0f}, true);
}

void GroundEnemyParent::UpdateIdle(float dt)
{
    idleAnimation.Update(dt);
    idleTimer += dt;
    // The extra 0 to 4 seconds are drawn again on each update, not once per rest. At 5.2 seconds
    // only a draw of 0 ends the rest, at 7.2 seconds a draw of 0, 1 or 2 does, and from 9 seconds
    // on every draw does.
    if (idleTimer >= MinIdleTime + static_cast<float>(Random::Next() % IdleTimeSpread))
    {
        idleTimer = 0.0f;
        ChangeState(EnemyState::Patrol);
    }
    // UpdateChase sends an enemy in attack range back to Idle while its cooldown runs. Without
    // this test Idle would return it to Chase at once, and the two states would alternate until
    // the cooldown ended.
    if (cooldownLeft <= 0.0f)
    {
        TryChase();
    }
}

void GroundEnemyParent::EnterPatrol()
{
    if (!walkAnimation.finished)
    {
        walkAnimation.Restart();
    }
    // The wall or ledge that ended the last walk is behind the enemy now: the old state comes back so
    // the new walk is not stopped at once.
    if (IsBlockedOrLedge(moveState))
    {
        std::swap(moveState, prevMoveState);
    }
    const float x = position.x;
    // The bounds are laid around the first patrol position only. Later patrols keep them, and
    // ApplyMoveState moves them to the walls and ledges it meets.
    if (!patrolBoundsSet)
    {
        patrolLeft = x - PatrolReach;
        patrolRight = x + PatrolReach;
        patrolBoundsSet = true;
    }
    const float r = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
    const float span = r * (patrolRight - patrolLeft);
    const bool nearRightEnd = patrolLeft <= x - PatrolTolerance && x + PatrolTolerance > patrolRight;
    // The shift moves the whole range of targets by the tolerance. With bounds 500 and 1500, x =
    // 1000 and r = 0.25 the target is 500 + 250 - 20 = 730, so the walk goes left. From x = 1490,
    // which counts as near the right end, the same r gives 770. A target can therefore lie up to
    // 20 pixels outside the bounds.
    patrolTarget = patrolLeft + span + (nearRightEnd ? PatrolTolerance : -PatrolTolerance);
    SetVelocity({x > patrolTarget ? -1.0f : 1.0f, 0.0f}, true);
}

void GroundEnemyParent::UpdatePatrol(float dt)
{
    if (std::fabs(patrolTarget - position.x) <= PatrolTolerance)
    {
        ChangeState(EnemyState::Idle);
    }
    // Terrain comes before the target check, because TryChase refuses to chase on a blocked or
    // ledge state and should judge the state found in this update.
    MoveOnGround(dt);
    TryChase();
}

void GroundEnemyParent::EnterChase()
{
    if (!walkAnimation.finished)
    {
        walkAnimation.Restart();
    }
}

void GroundEnemyParent::UpdateChase(float dt)
{
    ITargetable* aimed = TargetOf();
    if (!targetVisible || aimed == nullptr)
    {
        ChangeState(EnemyState::Idle);
        return;
    }
    const Vec2 aim = aimed->GetAimPoint();
    const float distance = (aim - position).Length();
    // The distance is a straight line, so height counts too. With a detection range of 800 and an
    // attack range of 150, a target at 900 is given up, one at 400 is walked to, and one at 120 is
    // attacked, or waited for in Idle while the cooldown runs.
    if (distance > detectionRange)
    {
        ChangeState(EnemyState::Idle);
    }
    else if (distance >= attackRange)
    {
        // Only x is chosen here. The present y is passed on, so turning toward the target does not
        // cancel a fall or a climb.
        SetVelocity({position.x <= aim.x ? 1.0f : -1.0f, velocity.y}, true);
        MoveOnGround(dt);
    }
    else if (cooldownLeft <= 0.0f)
    {
        ChangeState(EnemyState::Attack);
    }
    else
    {
        ChangeState(EnemyState::Idle);
    }
}

void GroundEnemyParent::EnterAttack() { SetVelocity({0.0f, 0.0f}, true); }

void GroundEnemyParent::UpdateAttack(float dt)
{
    attackAnimation.Update(dt);
    // One animation frame can last several updates. The area is enabled on each of them, while
    // swingReady lets the sound play just on the first and is set again by any other frame.
    if (attackAnimation.current == attackHitFrame)
    {
        if (swingReady)
        {
            swingSound->Play();
            swingReady = false;
        }
        // Live for this update only: the next Tick switches it off unless the frame is still the same.
        const bool facesRight = attackSprite.sprite.getScale().x >= 0.0f;
        // The names run against the sides: "Attack_left" is created at +offset.x, which is in
        // front of an enemy facing +x, and "Attack_right" at -offset.x. Swapping them would make
        // the swing land behind its back.
        SetAreaEnabled(facesRight ? "Attack_left" : "Attack_right", true, 1);
    }
    else
    {
        swingReady = true;
    }
    if (attackAnimation.finished)
    {
        // If the hit frame is also the last one, an area is still on here and would go on hurting
        // during the chase.
        for (const char* area : {"Attack_right", "Attack_left"})
        {
            if (IsAreaEnabled(area))
            {
                SetAreaEnabled(area, false, 0);
            }
        }
        // EnterAttack only stops the walk, so the swing is rewound here for the next attack.
        attackAnimation.Restart();
        ChangeState(EnemyState::Chase);
    }
}

void GroundEnemyParent::EnterHurt()
{
    hurtElapsed = 0.0f;
    // A slope may have left gravity off, and a knocked back enemy has to fall.
    SetGravity(true);
}

void GroundEnemyParent::UpdateHurt(float dt)
{
    hurtElapsed += dt;
    if (hurtElapsed >= hurtDuration)
    {
        hurtElapsed = 0.0f;
        // This ends the knockback; otherwise the enemy would carry its speed into the chase.
        // UpdateChase then drops to Idle by itself if the target is out of sight.
        SetVelocity({0.0f, 0.0f}, true);
        ChangeState(EnemyState::Chase);
    }
}

void GroundEnemyParent::Die()
{
    EnemyParent::Die();
    // Footsteps stop with the enemy; the other sounds may still be heard.
    RemoveSoundEmitter(walkSound);
    walkSound = nullptr;
}

// A state acts mostly on a walk toward its own side, so an enemy blocked on the right can still
// leave to the left. Walls and ledges also teach the patrol its bounds: stopped at x = 1200, it
// takes 1200 as patrolRight, whether that narrows or widens the old range. This holds during a
// chase too, since both walks pass through MoveOnGround.
void GroundEnemyParent::ApplyMoveState()
{
    const float vx = velocity.x;
    const float x = position.x;
    switch (moveState)
    {
    case GroundMoveState::BlockedRight:
        if (vx > 0.0f)
        {
            patrolRight = x;
            ChangeState(EnemyState::Idle);
        }
        break;
    case GroundMoveState::RiseRight:
        if (vx < 0.0f && prevMoveState != GroundMoveState::RiseRight)
        {
            Flatten();
            SetGravity(false);
        }
        else if (vx > 0.0f)
        {
            SetMoveState(GroundMoveState::ClimbRight);
        }
        break;
    case GroundMoveState::ClimbRight:
        if (vx > 0.0f)
        {
            Flatten();
        }
        else if (vx < 0.0f)
        {
            SetMoveState(GroundMoveState::RiseRight);
        }
        break;
    case GroundMoveState::LedgeRight:
        if (vx > 0.0f)
        {
            patrolRight = x;
            if (velocity.y != 0.0f)
            {
                Flatten();
            }
            ChangeState(EnemyState::Idle);
        }
        break;
    case GroundMoveState::BlockedLeft:
        if (vx < 0.0f)
        {
            patrolLeft = x;
            ChangeState(EnemyState::Idle);
        }
        break;
    case GroundMoveState::RiseLeft:
        if (vx < 0.0f && prevMoveState != GroundMoveState::RiseLeft)
        {
            SetGravity(false);
            Flatten();
        }
        else if (vx > 0.0f)
        {
            SetMoveState(GroundMoveState::ClimbLeft);
        }
        break;
    case GroundMoveState::ClimbLeft:
        if (vx < 0.0f)
        {
            Flatten();
        }
        else if (vx > 0.0f)
        {
            SetMoveState(GroundMoveState::RiseLeft);
        }
        break;
    case GroundMoveState::LedgeLeft:
        if (vx < 0.0f)
        {
            patrolLeft = x;
            if (velocity.y != 0.0f)
            {
                Flatten();
            }
            ChangeState(EnemyState::Idle);
        }
        break;
    case GroundMoveState::Landed:
        if (velocity.y != 0.0f)
        {
            Flatten();
        }
        break;
    default:
        break;
    }
}

void GroundEnemyParent::ScanTerrain()
{
    if (!groundRays)
    {
        return;
    }
    const Ray& high = groundRays->rays.at("SlopeHigh");
    const Ray& low = groundRays->rays.at("SlopeLow");
    const float x = position.x;
    const float y = position.y;
    // A missed ray counts as ending 100 pixels away on the side of the walk, so one hit and one
    // miss can still be compared. A velocity x of 0 counts as left.
    const float missedX = velocity.x > 0.0f ? x + RayReach : x - RayReach;
    const float hx = high.hit ? high.hitPoint.x : missedX;
    const float lx = low.hit ? low.hitPoint.x : missedX;
    if (high.hit || low.hit)
    {
        // Both rays ending at the same x means an upright wall. A standing enemy takes neither
        // branch and goes on to the ground rays.
        if (hx == lx)
        {
            if (velocity.x > 0.0f)
            {
                SetMoveState(GroundMoveState::BlockedRight);
                return;
            }
            if (velocity.x < 0.0f)
            {
                SetMoveState(GroundMoveState::BlockedLeft);
                return;
            }
        }
        else if (MovingLeft())
        {
            if (hx >= lx)
            {
                SetMoveState(GroundMoveState::BlockedLeft);
                return;
            }
            SetGravity(false);
            SetMoveState(GroundMoveState::RiseLeft);
        }
        else if (MovingRight())
        {
            // A slope is met by the low ray first. Walking right from x = 500, low 540 and high
            // 560 is a rise, while a missed low ray (600) with high 560 is an overhang and blocks.
            if (lx >= hx)
            {
                SetMoveState(GroundMoveState::BlockedRight);
                return;
            }
            // There is no return after a rise: the ground rays below may still replace it with a
            // climb or a ledge.
            SetGravity(false);
            SetMoveState(GroundMoveState::RiseRight);
        }
    }

    const Ray& leftGround = groundRays->rays.at("GroundLeft");
    const Ray& rightGround = groundRays->rays.at("GroundRight");
    float gl = y + GroundReach;
    if (leftGround.hit)
    {
        // A miss on the left is no ledge while rising to the right. The left ground then counts as
        // 200 pixels down, which lets the height comparison below find the climb.
        gl = leftGround.hitPoint.y;
    }
    else if (moveState != GroundMoveState::RiseRight)
    {
        SetMoveState(GroundMoveState::LedgeLeft);
        return;
    }
    float gr = y + GroundReach;
    if (rightGround.hit)
    {
        gr = rightGround.hitPoint.y;
    }
    else if (moveState != GroundMoveState::RiseLeft)
    {
        SetMoveState(GroundMoveState::LedgeRight);
        return;
    }

    // y grows downward: the smaller y is the higher ground.
    if (MovingLeft() && gl < gr)
    {
        SetGravity(true);
        SetMoveState(GroundMoveState::ClimbLeft);
        return;
    }
    // With gl = 400 and gr = 380 the right side is higher, so the state becomes ClimbRight. Level
    // or falling ground leaves the state unchanged.
    if (MovingRight() && gr < gl)
    {
        SetGravity(true);
        SetMoveState(GroundMoveState::ClimbRight);
        return;
    }
    // With nothing under the middle, gravity must return, or an enemy leaving a slope would hang
    // in the air.
    if (!groundRays->rays.at("GroundMiddle").hit)
    {
        SetGravity(true);
    }
}
