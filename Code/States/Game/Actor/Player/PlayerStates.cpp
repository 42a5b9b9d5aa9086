/*
 * Runs the player's movement states step by step and carries out the changes between them. A step
 * reads input, ground rays, wall lists and ledge sensors, sets velocity or position, and may call
 * ChangeState, which also clears what the last state left behind. A step can change state more
 * than once and the last change stands, so the order of the checks is their priority. Here y grows
 * downwards: a jump is a negative velocity.y, and position is the point at the player's feet.
 */
#include "States/Game/Actor/Player/Player.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "States/Game/Actor/Effects/LimbSpawner.h"
#include "States/Game/Actor/Player/CornerSensors.h"
#include "States/Game/PlayerSpawning.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <algorithm>
#include <cmath>

namespace
{

/// The "Ground" preset a state enters with: 0 "Maxi", 1 "Minim", -1 as airborne already is, -2 untouched.
int GroundPresetOf(int state)
{
    using namespace PlayerState;
    switch (state)
    {
    case Idle:
    case Walk:
    case Run:
    case ChargeJump:
    case ClimbCorner:
    case MidClimbCorner:
        return 0;
    case Jump:
    case Fall:
    case GrabCorner:
    case FallAttackImpact:
        return 1;
    case LightAttack1:
    case LightAttack2:
    case LightAttack3:
    case LightAttack4:
    case HeavyAttack:
    case ChargedAttack:
    case DashAttack:
    case FlurryAttack:
    case TakeDamage:
        return -1;
    case JumpAttack:
    case FallAttack:
        return 2;  // "Minim" without touching airborne
    // Both dodges and Death land here. They keep the ray length and airborne as they were, and
    // UpdateDeath reads that airborne to choose between resting on the ground and sinking.
    default:
        return -2;
    }
}

bool IsDodge(int state)
{
    return state == PlayerState::Dodge || state == PlayerState::DodgeBack ||
           state == PlayerState::DodgeForeward;
}

}  // namespace

// Resolves a Dodge request, swaps the state, clears per-state data, sets the ground ray and last
// places the player for a ledge, a climb or death. Callers keep running after it, so a velocity
// set before the call ends up in entryVelocity and one set after it does not.
void Player::ChangeState(int newState)
{
    stateChanged = true;
    if (newState == PlayerState::Dodge)
    {
        // A walk key held toward the facing side gives the forward dodge, anything else the back
        // dodge: facing right with only WalkLeft held becomes DodgeBack.
        const bool forward = Facing() > 0 ? IsWalkRightDown() : IsWalkLeftDown();
        if (b2Shape_IsValid(ignoreShape))
        {
            Physics::DestroyShape(ignoreShape, true);
        }
        ignoreShape = Physics::AddBox(body, {0.0f, -bodyHeight / 1.5f, 0.0f, 800.0f, bodyHeight}, "Ignore");
        Physics::SetCategoryBits(ignoreShape, 0x4);
        Physics::SetMaskBits(ignoreShape, 0x20);
        if (std::find(tags.begin(), tags.end(), "Ignore") == tags.end())
        {
            tags.emplace_back("Ignore");
        }
        newState = forward ? PlayerState::DodgeForeward : PlayerState::DodgeBack;
    }
    else if (IsDodge(state) && b2Shape_IsValid(ignoreShape))
    {
        Physics::DestroyShape(ignoreShape, true);
        ignoreShape = b2_nullShapeId;
    }

    // Both are set before the placement calls at the end, because UpdateClimb picks its ledge from
    // state and previousState. Two changes in one step leave the middle one here: Walk to Fall to
    // Jump ends with previousState at Fall.
    previousState = state;
    state = newState;
    if (state >= 0 && state < PlayerState::Count)
    {
        animations[static_cast<size_t>(state)].Restart();
    }
    entryVelocity = velocity;
    damageLatched = false;
    attackActive = false;
    if (gameData)
    {
        gameData->timeScalePercent = 100;
    }
    lightBuffered = false;
    heavyBuffered = false;
    cameraOverride = {};
    SetAllAreasEnabled(false);

    switch (GroundPresetOf(state))
    {
    case 0:
        raycaster->ApplyLengthPreset("Ground", "Maxi");
        airborne = 0;
        break;
    case 1:
        raycaster->ApplyLengthPreset("Ground", "Minim");
        airborne = 1;
        break;
    case 2:
        raycaster->ApplyLengthPreset("Ground", "Minim");
        break;
    case -1:
        raycaster->ApplyLengthPreset("Ground", airborne == 0 ? "Maxi" : "Minim");
        break;
    default:
        break;
    }

    if (state == PlayerState::GrabCorner)
    {
        UpdateGrabCorner(0.0f);
    }
    else if (state == PlayerState::ClimbCorner || state == PlayerState::MidClimbCorner)
    {
        UpdateClimb(0.0f);
    }
    else if (state == PlayerState::Death)
    {
        velocity = {};
        if (b2Body_IsValid(body))
        {
            b2Body_SetLinearVelocity(body, {});
        }
    }
}

int Player::Facing() const { return sprite.scale.x > 0.0f ? 1 : -1; }

void Player::Face(int direction)
{
    const float size = std::fabs(sprite.scale.x);
    sprite.SetScale({direction > 0 ? size : -size, sprite.scale.y});
}

// Input predicates: down is Pressed or Held, pressed is the one update it went down.

bool Player::IsDown(const std::string& action)
{
    const InputState current = input[action].state;
    return current == InputState::Pressed || current == InputState::Held;
}

bool Player::IsPressed(const std::string& action) { return input[action].state == InputState::Pressed; }

bool Player::IsWalkRightDown() { return IsDown("WalkRight"); }

bool Player::IsWalkLeftDown() { return IsDown("WalkLeft"); }

bool Player::HasUsableWalkDirection()
{
    return (IsWalkLeftDown() && leftWalls.empty() && walkLeftAllowed) ||
           (IsWalkRightDown() && rightWalls.empty() && walkRightAllowed);
}

bool Player::WantsRun()
{
    return IsDown("Run") &&
           (IsWalkRightDown() || (IsWalkLeftDown() && leftWalls.empty() && walkLeftAllowed)) &&
           ((rightWalls.empty() && walkRightAllowed) || (leftWalls.empty() && walkLeftAllowed));
}

bool Player::RayHits(const std::string& ray) const { return raycaster && raycaster->GetHit(ray, nullptr); }

bool Player::GroundHit() const { return RayHits("Ground"); }

// The coyote timer allows a jump for a short time after the ground is lost. Idle, Walk, Run and
// the ledge steps restart it at each update, and a jump made out of a fall closes it.
bool Player::CanJump() const { return GroundHit() || !coyoteTimer.Done(); }

bool Player::JumpPressed() { return IsPressed("Jump") && CanJump(); }

// The same press also satisfies JumpPressed, so the steps must test this first.
bool Player::WantsDropThrough() { return IsDown("WalkDown") && IsPressed("Jump") && GroundHit(); }

bool Player::CanDodge() const { return GroundHit() && dodgeCooldownTimer.Done(); }

bool Player::DodgePressed() { return IsPressed("Dodge") && CanDodge(); }

namespace
{

/// A ledge of sensors that allows climbing, touched now, on the side the player faces.
bool CanTakeLedge(const CornerSensors& sensors, int facing)
{
    return sensors.canClimb && sensors.count > 0 &&
           ((sensors.side == "Right" && facing > 0) || (sensors.side == "Left" && facing < 0));
}

}  // namespace

// regrabTimer restarts when the player leaves a hang and holds off both ledge checks until it runs
// out, so a jump off a ledge does not catch it again at once.
bool Player::CanGrabCorner() const { return regrabTimer.Done() && CanTakeLedge(*upperCorner, Facing()); }

bool Player::CanMidClimb() const { return regrabTimer.Done() && CanTakeLedge(*lowerCorner, Facing()); }

// Motion shared by the steps.

void Player::HorizontalMove(float speed, bool keepMomentum, bool allowTurn)
{
    // Starts from zero, so the x speed lasts only while a step keeps asking for it. If both walk
    // keys are held and both sides are open, right wins because it is tested first.
    velocity.x = 0.0f;
    if (speed == 0.0f)
    {
        return;
    }
    const int facing = Facing();
    if (IsWalkRightDown() && rightWalls.empty() && walkRightAllowed && (allowTurn || facing == 1))
    {
        velocity.x = speed;
        Face(1);
    }
    else if (IsWalkLeftDown() && leftWalls.empty() && walkLeftAllowed && (allowTurn || facing == -1))
    {
        velocity.x = -speed;
        Face(-1);
    }
    else if (keepMomentum)
    {
        // No key counted, so the move goes on by the facing side. Facing right with speed -300, as
        // in a back dodge, gives velocity.x = -300, and the check at the end then looks at the
        // left wall.
        if (rightWalls.empty() && walkRightAllowed && facing == 1)
        {
            velocity.x = speed;
        }
        else if (leftWalls.empty() && walkLeftAllowed && facing == -1)
        {
            velocity.x = -speed;
        }
    }
    // A negative speed moves against the side the checks above looked at (the back dodge): the wall
    // and the edge lock of the side it really moves toward must hold it too, or it slides into walls.
    if (speed < 0.0f && ((velocity.x > 0.0f && (!rightWalls.empty() || !walkRightAllowed)) ||
                         (velocity.x < 0.0f && (!leftWalls.empty() || !walkLeftAllowed))))
    {
        velocity.x = 0.0f;
    }
}

void Player::SnapToGround()
{
    if (!raycaster)
    {
        return;
    }
    const auto ground = raycaster->rays.find("Ground");
    if (ground != raycaster->rays.end() && ground->second.hit)
    {
        position.y = ground->second.hitPoint.y;
    }
}

// Each foot ray that misses moves the player half a body width back from that side and locks
// walking toward it. With bodyWidth 40 and only GroundLeft missing, x grows by 20; if both miss,
// the two shifts cancel and both sides lock.
void Player::EdgeGuard()
{
    if (!RayHits("GroundLeft"))
    {
        position.x += bodyWidth / 2.0f;
        walkLeftAllowed = false;
    }
    if (!RayHits("GroundRight"))
    {
        position.x -= bodyWidth / 2.0f;
        walkRightAllowed = false;
    }
    velocity.x = 0.0f;
}

// Returns false without changing anything when the floor is not an ActorLevelFloorCollider marked
// traversable. The caller then goes on, and the same press becomes an ordinary jump.
bool Player::TryDropThrough()
{
    const auto ground = raycaster->rays.find("Ground");
    if (ground == raycaster->rays.end() || !ground->second.hit)
    {
        return false;
    }
    auto* floor = dynamic_cast<ActorLevelFloorCollider*>(ground->second.hitActor);
    if (!floor || !floor->traversable)
    {
        return false;
    }
    // The ground ray has to pass over this floor's body from now on. Otherwise UpdateFall would
    // find it again and snap the player back onto it.
    ground->second.ignoreList.push_back(ground->second.lastHit.body);
    ChangeState(PlayerState::Fall);
    return true;
}

void Player::StartJump()
{
    ChangeState(PlayerState::Jump);
    velocity.y = -std::sqrt(jumpSpeedSquared);
}

void Player::SteerInAir()
{
    // The speed the player left the ground with, or walking speed once a walk key is pressed.
    if ((IsWalkLeftDown() || IsWalkRightDown()) && entryVelocity.x == 0.0f)
    {
        entryVelocity = {walkSpeed, walkSpeed};
    }
    // HorizontalMove takes the direction from the keys, so only the size is passed. With no key
    // held the player stops in x, but entryVelocity stays and pressing again brings the speed
    // back.
    HorizontalMove(std::fabs(entryVelocity.x), false, true);
}

void Player::SinkWithAirControl(float dt)
{
    velocity.x = 0.0f;
    // Upward speed is dropped first: with velocity.y at -300 the result is just this update's
    // share of gravity, while at 200 the share is added to 200.
    velocity.y = dt * gravity * airAttackGravityFactor + std::max(velocity.y, 0.0f);
    if (IsWalkRightDown() && rightWalls.empty() && walkRightAllowed)
    {
        velocity.x = walkSpeed;
        Face(1);
    }
    else if (IsWalkLeftDown() && leftWalls.empty() && walkLeftAllowed)
    {
        velocity.x = -walkSpeed;
        Face(-1);
    }
}

void Player::CatchLedgeOrAttack()
{
    if (CanMidClimb())
    {
        ChangeState(PlayerState::MidClimbCorner);
    }
    else if (CanGrabCorner())
    {
        ChangeState(PlayerState::GrabCorner);
    }
    else
    {
        TryAttack();
    }
}

// The movement states' steps.

void Player::UpdateIdle(float)
{
    coyoteTimer.Restart();
    if (WantsDropThrough() && TryDropThrough())
    {
        return;
    }
    if (DodgePressed())
    {
        ChangeState(PlayerState::DodgeBack);
        return;
    }
    if (JumpPressed())
    {
        StartJump();
        return;
    }
    velocity.x = 0.0f;
    if (HasUsableWalkDirection())
    {
        ChangeState(WantsRun() ? PlayerState::Run : PlayerState::Walk);
    }
    else if (GroundHit())
    {
        b2Body_SetLinearVelocity(body, {});
        b2Body_SetGravityScale(body, 0.0f);
    }
    else
    {
        ChangeState(PlayerState::Fall);
    }
    TryAttack();
    SnapToGround();
}

void Player::UpdateWalk(float)
{
    coyoteTimer.Restart();
    // Must come before the changes below: ChangeState copies velocity into entryVelocity, and that
    // is how a jump or fall starts with walking speed.
    HorizontalMove(walkSpeed, false, true);
    if (WantsDropThrough() && TryDropThrough())
    {
        return;
    }
    if (DodgePressed())
    {
        ChangeState(PlayerState::Dodge);
        return;
    }
    if (!GroundHit())
    {
        ChangeState(PlayerState::Fall);
    }
    else if (!HasUsableWalkDirection())
    {
        ChangeState(PlayerState::Idle);
    }
    else if (WantsRun())
    {
        ChangeState(PlayerState::Run);
    }
    // Overrides a change to Fall made just above. The coyote timer was restarted at the top of
    // this step, so with a limit above 0 a press in the very update the ground ends still jumps.
    if (JumpPressed())
    {
        StartJump();
    }
    TryAttack();
    SnapToGround();
}

void Player::UpdateRun(float)
{
    coyoteTimer.Restart();
    HorizontalMove(runSpeed, false, true);
    if (WantsDropThrough() && TryDropThrough())
    {
        return;
    }
    if (DodgePressed())
    {
        ChangeState(PlayerState::Dodge);
        return;
    }
    if (HasUsableWalkDirection())
    {
        if (GroundHit() && !WantsRun())
        {
            ChangeState(PlayerState::Walk);
        }
        else if (!GroundHit())
        {
            ChangeState(PlayerState::Fall);
        }
    }
    else
    {
        ChangeState(PlayerState::Idle);
    }
    if (JumpPressed())
    {
        StartJump();
    }
    TryAttack();
    SnapToGround();
}

// No transition enters it: holding Jump already gives the higher jump. Kept for the sheet and the
// attack table that carry the state.
void Player::UpdateChargeJump(float dt)
{
    if (previousState == PlayerState::Run)
    {
        velocity.y = -std::sqrt(2.0f * gravity * runJumpHeight);
        velocity.x = static_cast<float>(Facing()) * runSpeed * dt;
        ChangeState(PlayerState::Jump);
        return;
    }
    if (previousState != PlayerState::Idle && previousState != PlayerState::Walk)
    {
        ChangeState(PlayerState::Idle);
        return;
    }
    SpriteAnimation& animation = animations[PlayerState::ChargeJump];
    const float charge = chargeTween.Update(dt);
    const bool full = charge >= chargeTween.to;
    if (!animation.frames.empty())
    {
        const size_t shown = full ? animation.frames.size() - 1 : 0;
        animation.current = static_cast<int>(shown);
        const AnimFrame& frame = animation.frames[shown];
        Vec2 origin{frame.pivotX, frame.pivotY};
        if (full)
        {
            origin += chargeShake.Update(dt);
        }
        sprite.sprite.setOrigin(origin.x, origin.y);
    }
    if (IsPressed("Jump"))
    {
        return;
    }
    velocity.y = -std::sqrt(2.0f * gravity * charge);
    velocity.x = static_cast<float>(Facing()) * walkSpeed * dt;
    ChangeState(PlayerState::Jump);
    chargeTween.elapsed = 0.0f;
}

void Player::UpdateJump(float dt)
{
    // Letting go of Jump while still rising cuts the jump short. Gravity then makes velocity.y
    // positive in the same update, so the state is Fall straight away.
    if (input["Jump"].state != InputState::Held && velocity.y < 0.0f)
    {
        velocity.y = 0.0f;
    }
    velocity.y += dt * gravity;
    SteerInAir();
    if (velocity.y >= 0.0f)
    {
        ChangeState(PlayerState::Fall);
    }
    CatchLedgeOrAttack();
}

void Player::UpdateFall(float dt)
{
    velocity.y += dt * gravity;
    if (JumpPressed())
    {
        StartJump();
        // Uses up the grace time, so the timer cannot grant another jump in the fall that follows.
        coyoteTimer.Close();
        return;
    }
    SteerInAir();

    const auto ground = raycaster->rays.find("Ground");
    if (ground != raycaster->rays.end() && ground->second.hit)
    {
        position.y = ground->second.hitPoint.y;
        const Vec2 normal = ground->second.lastHit.normal;
        // For a unit normal, 0.6 allows floors up to about 53 degrees from level. A normal of
        // (0.87, 0.5) fails, and with slopeSlideSpeed 100 the velocity becomes (87, 50), sideways
        // and down.
        if (normal.y > 0.6f)
        {
            ChangeState(PlayerState::Idle);
            velocity.y = 0.0f;
        }
        else
        {
            // Too steep to stand on: slide off along the floor's normal.
            velocity = Vec2{normal.x, normal.y} * slopeSlideSpeed;
        }
    }

    CatchLedgeOrAttack();
}

void Player::UpdateGrabCorner(float dt)
{
    coyoteTimer.Restart();
    velocity = {};
    const Vec2 corner = upperCorner->cornerPoint;
    // The body hangs beside the ledge: for a "Right" corner at x 500 and bodyWidth 40, x is 480.
    // The feet go one body height below the corner, which puts the head level with it.
    position.x = upperCorner->side == "Right" ? corner.x - bodyWidth / 2.0f : corner.x + bodyWidth / 2.0f;
    position.y = corner.y + bodyHeight;
    sprite.SetPosition(corner);
    spriteFollowsPosition = false;
    if (dt <= 0.0f)
    {
        return;
    }
    if (IsPressed("Jump"))
    {
        if (IsDown("WalkDown"))
        {
            ChangeState(PlayerState::Fall);
        }
        else if (IsWalkRightDown())
        {
            if (upperCorner->side == "Left")
            {
                velocity = {ledgeJumpSpeed, -std::sqrt(jumpSpeedSquared)};
                Face(1);
                ChangeState(PlayerState::Jump);
            }
            else if (upperCorner->canClimb)
            {
                ChangeState(PlayerState::ClimbCorner);
            }
        }
        else if (IsWalkLeftDown())
        {
            if (upperCorner->side == "Right")
            {
                velocity = {-ledgeJumpSpeed, -std::sqrt(jumpSpeedSquared)};
                Face(-1);
                ChangeState(PlayerState::Jump);
            }
            else if (upperCorner->canClimb)
            {
                ChangeState(PlayerState::ClimbCorner);
            }
        }
    }
    // Any way out of the hang forgets both sensor contacts and restarts regrabTimer, so
    // CatchLedgeOrAttack cannot take a ledge again right away.
    if (state != PlayerState::GrabCorner)
    {
        upperCorner->count = 0;
        lowerCorner->count = 0;
        regrabTimer.Restart();
    }
}

void Player::UpdateClimb(float)
{
    coyoteTimer.Restart();
    velocity = {};
    sprite.SetPosition(previousState == PlayerState::GrabCorner ? upperCorner->cornerPoint
                                                                : lowerCorner->cornerPoint);
    spriteFollowsPosition = false;
    const CornerSensors& sensors = state == PlayerState::ClimbCorner ? *upperCorner : *lowerCorner;
    // Already the spot where the climb ends, on the other side of the corner from the hang: a
    // "Right" corner at x 500 with bodyWidth 40 gives 520, against 480 while hanging.
    position.x = sensors.side == "Left" ? sensors.cornerPoint.x - bodyWidth / 2.0f
                                        : sensors.cornerPoint.x + bodyWidth / 2.0f;
    position.y = sensors.cornerPoint.y;
    if (animations[static_cast<size_t>(state)].finished)
    {
        ChangeState(PlayerState::Idle);
        rightWalls.clear();
        leftWalls.clear();
        upperCorner->count = 0;
        lowerCorner->count = 0;
        spriteFollowsPosition = true;
    }
}

void Player::UpdateDodge(float dt)
{
    dodgeTrail.Emit(sprite.sprite, 10.0f, 0.1f, 0.5f);
    HorizontalMove(state == PlayerState::DodgeForeward ? dodgeSpeed : -dodgeSpeed, true, false);
    dodgeTimer.Advance(dt);
    if (dodgeTimer.Done() || !RayHits("GroundLeft") || !RayHits("GroundRight"))
    {
        // If the time ran out with both foot rays on the ground, this only stops the player; at an
        // edge it also moves back and locks that side.
        EdgeGuard();
        ChangeState(PlayerState::Idle);
    }
    SnapToGround();
    // True just after the change to Idle. dodgeTimer is rewound for the next dodge, and the
    // cooldown is counted from the end of this one.
    if (state != PlayerState::DodgeBack && state != PlayerState::DodgeForeward)
    {
        if (camera)
        {
            camera->ZoomTo("Player", 1.0f, 0.5f, 3);
        }
        dodgeTimer.Restart();
        dodgeCooldownTimer.Restart();
    }
}

void Player::UpdateTakeDamage(float dt)
{
    // On the ground the feet stay snapped and edges hold the player. In the air the player sinks
    // until the ray meets ground, which clears airborne for the next update.
    if (airborne == 0)
    {
        SnapToGround();
        if (!GroundHit())
        {
            EdgeGuard();
        }
    }
    else
    {
        if (GroundHit())
        {
            airborne = 0;
        }
        SinkWithAirControl(dt);
    }
    if (animations[PlayerState::TakeDamage].finished)
    {
        ChangeState(PlayerState::Idle);
    }
}

void Player::UpdateDeath(float dt)
{
    deathTimer.Advance(dt);
    if (!deathTimer.Done())
    {
        velocity = {};
        if (airborne == 0)
        {
            SnapToGround();
            velocity.y = 0.0f;
        }
        else
        {
            if (GroundHit())
            {
                airborne = 0;
            }
            // velocity was zeroed above, so the speed does not build up: each update sinks by one
            // share of gravity alone.
            velocity.y += dt * gravity * airAttackGravityFactor;
            HorizontalMove(walkSpeed, false, true);
        }
        SnapToGround();
        sprite.drawOffset = deathShake.Update(dt);
        return;
    }
    if (heartbeatSound)
    {
        heartbeatSound->Stop();
    }
    // visible doubles as the once-only guard, since this part runs at each update until the
    // respawn.
    if (visible)
    {
        if (limbSpawner)
        {
            limbSpawner->SpawnBurst(GetAimPoint(), limbCount);
        }
        SpawnBlood(2.0f, false);
        visible = false;
    }
    respawnTimer.Advance(dt);
    // PlayerTimer stays done once past its limit, so a RespawnPlayer that returns false is tried
    // again at the next update. On success both timers are rewound for the next death.
    if (respawnTimer.Done() && RespawnPlayer(this))
    {
        deathTimer.Restart();
        respawnTimer.Restart();
    }
}
