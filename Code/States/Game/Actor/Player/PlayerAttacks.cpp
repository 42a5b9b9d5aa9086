/*
 * Plays the player's attacks as states: a press picks a state, one step per update carries it out,
 * and a table row per state says on which frames it hurts. TryAttack chooses the opening blow or
 * finisher from comboStep and comboTimer, and StepAttack then passes each update to the current
 * state's step. A step raises attackActive to ask for damage; UpdateDamageAreas must run after it,
 * turns the request into an enabled area and lowers the flag. Light attacks store presses made
 * during the swing and act on them once the animation finishes, leaving comboStep and a running
 * comboTimer for the next press.
 */
#include "States/Game/Actor/Player/Player.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Raycaster.h"

#include <algorithm>
#include <cmath>

namespace
{

bool IsLightAttack(int state)
{
    // The range test relies on the four light attacks having consecutive values, as does the state
    // arithmetic in TryAttack and UpdateLightAttack.
    return state >= PlayerState::LightAttack1 && state <= PlayerState::LightAttack4;
}

/// The finisher a heavy press gives after `finished` light attacks; -1 for none.
int FinisherAfter(int finished)
{
    switch (finished)
    {
    case 1:
        return PlayerState::ChargedAttack;
    case 2:
        return PlayerState::JumpAttack;
    case 3:
        return PlayerState::DashAttack;
    case 4:
        return PlayerState::FlurryAttack;
    default:
        return -1;
    }
}

}  // namespace

bool Player::LightAttackPressed()
{
    // A running combo window lets the press through during the cooldown. UpdateLightAttack starts
    // both timers when a chain ends, so with the cooldown test alone the next blow would have to
    // wait it out.
    return IsPressed("LightAttack") && (lightCooldownTimer.Done() || !comboTimer.Done());
}

bool Player::HeavyAttackPressed()
{
    return IsPressed("HeavyAttack") && (heavyCooldownTimer.Done() || !comboTimer.Done());
}

// comboStep holds how many light attacks of the chain are finished, and it only matters here while
// comboTimer is still running.
void Player::TryAttack()
{
    if (LightAttackPressed())
    {
        if (comboTimer.Done())
        {
            ChangeState(PlayerState::LightAttack1);
        }
        else if (comboStep >= 1 && comboStep <= 3)
        {
            // The step is also the offset to the next blow: after two finished attacks,
            // LightAttack1 + 2 is LightAttack3. After the fourth there is no next one, so a light
            // press changes no state but still closes the window.
            ChangeState(PlayerState::LightAttack1 + comboStep);
        }
        else if (comboStep != 4)
        {
            ChangeState(PlayerState::LightAttack1);
        }
        comboTimer.Close();
    }
    if (HeavyAttackPressed())
    {
        if (airborne == 1)
        {
            // In the air a heavy press is the plunge whatever the combo says, and the combo step
            // and timer stay untouched.
            ChangeState(PlayerState::FallAttack);
        }
        else if (comboTimer.Done())
        {
            ChangeState(PlayerState::HeavyAttack);
            comboTimer.Close();
        }
        else
        {
            const int finisher = FinisherAfter(comboStep);
            // Step 2 gives JumpAttack, for example, while step 0 has no finisher and falls back to
            // the plain heavy attack. Clearing the step afterwards keeps the same chain from
            // paying out twice.
            ChangeState(finisher >= 0 ? finisher : PlayerState::HeavyAttack);
            comboStep = 0;
            comboTimer.Close();
        }
    }
}

void Player::UpdateFacing()
{
    if (IsWalkRightDown())
    {
        Face(1);
    }
    else if (IsWalkLeftDown())
    {
        Face(-1);
    }
}

// Shared movement of the light, heavy and charged attacks: a single push on the damage frame,
// friction after it, then the air or ground handling.
void Player::AttackMotion(float dt)
{
    const SpriteAnimation& animation = animations[static_cast<size_t>(state)];
    const PlayerAttackData& row = attackData[static_cast<size_t>(state)];
    if (animation.current >= row.damageFrame)
    {
        int direction = Facing();
        if ((direction > 0 && (!rightWalls.empty() || !walkRightAllowed)) ||
            (direction < 0 && (!leftWalls.empty() || !walkLeftAllowed)))
        {
            // A wall or a blocked walking direction on the facing side cancels the push. On the
            // ground the player then stops dead; in the air the present speed is kept, as the push
            // is added there.
            direction = 0;
        }
        // The damage frame can last several updates, so frameChanged limits the push to the first
        // of them.
        if (animation.current == row.damageFrame && animation.frameChanged)
        {
            const float lunge = static_cast<float>(direction) * attackLunge;
            velocity.x = airborne == 0 ? lunge : velocity.x + lunge;
        }
        else
        {
            // Velocity is counted per sixtieth of a second, so the friction is raised to the
            // number of such steps in dt. At dt = 1/30 the exponent is 2, the same slowdown as two
            // updates at 1/60.
            velocity.x *= std::pow(attackFriction, dt * 60.0f);
        }
    }
    if (airborne == 1)
    {
        if (GroundHit())
        {
            // Clearing the flag here lets the grounded block below snap the player to the floor in
            // the same update.
            airborne = 0;
        }
        SinkWithAirControl(dt);
    }
    if (airborne == 0)
    {
        SnapToGround();
        coyoteTimer.Restart();
        if (!GroundHit())
        {
            EdgeGuard();
        }
    }
}

void Player::BufferAttackPresses()
{
    // The latest press wins and drops the other, so at most one of the two flags is set by this
    // method. Light wins when both arrive together.
    if (LightAttackPressed())
    {
        lightBuffered = true;
        heavyBuffered = false;
    }
    else if (HeavyAttackPressed())
    {
        heavyBuffered = true;
        lightBuffered = false;
    }
}

void Player::KickOnHit(float duration, float zoom, float angle)
{
    // hitLanded is set by OnHit, so a swing that meets nothing leaves the camera alone.
    if (camera && HasActiveArea() && hitLanded)
    {
        camera->ZoomAndRotate("Player", duration, zoom, angle);
    }
}

void Player::LeanForBlow(int frame)
{
    const PlayerAttackData& row = attackData[static_cast<size_t>(state)];
    // Frame 0 pulls the zoom to 0.9 and the first update of the damage frame brings it back to
    // 1.0. If the damage frame were 0, the 0.9 would win.
    const bool blow = frame == row.damageFrame && animations[static_cast<size_t>(state)].frameChanged;
    if (camera && (frame == 0 || blow))
    {
        camera->ZoomTo("Player", frame == 0 ? 0.9f : 1.0f, 0.5f, 2);
    }
}

void Player::UpdateLightAttack(float dt)
{
    // The state at entry is kept because the code below tells by comparison whether a follow-up
    // was chosen and whether the attack has ended.
    const int started = state;
    attackActive = true;
    AttackMotion(dt);
    BufferAttackPresses();
    KickOnHit(1.0f, 0.9f, Facing() > 0 ? 3.0f : -3.0f);
    if (animations[static_cast<size_t>(state)].finished)
    {
        // Forget the hit now, or the next blow of the chain would kick the camera before it had
        // struck anything.
        hitLanded = false;
        // LightAttack3 gives step 3, the number FinisherAfter and TryAttack expect.
        comboStep = state - PlayerState::LightAttack1 + 1;
        const bool heavy = heavyBuffered;
        if (lightBuffered && state < PlayerState::LightAttack4)
        {
            ChangeState(state + 1);
        }
        else if (heavy && airborne == 0)
        {
            // The step is between 1 and 4 here, so a finisher always exists. A heavy press stored
            // in the air is not used, and the attack ends in a fall below.
            ChangeState(FinisherAfter(comboStep));
        }
        if (state == started)
        {
            ChangeState(airborne == 1 ? PlayerState::Fall : PlayerState::Idle);
        }
    }
    if (state != started)
    {
        // The hand-over: a dodge may cancel it, and the combo window opens.
        if (DodgePressed())
        {
            ChangeState(PlayerState::Dodge);
        }
        lightBuffered = false;
        heavyBuffered = false;
        // The cooldown starts only when the chain leaves the light attacks, so chained blows
        // follow each other without a wait.
        if (!IsLightAttack(state))
        {
            lightCooldownTimer.Restart();
        }
        // The player can turn between two blows of a chain.
        UpdateFacing();
        comboTimer.Restart();
    }
}

void Player::UpdateHeavyAttack(float dt)
{
    const int frame = animations[PlayerState::HeavyAttack].current;
    attackActive = true;
    AttackMotion(dt);
    LeanForBlow(frame);
    KickOnHit(1.0f, 0.9f, Facing() > 0 ? 3.0f : -3.0f);
    if (animations[PlayerState::HeavyAttack].finished)
    {
        ChangeState(PlayerState::Idle);
        heavyCooldownTimer.Restart();
        // Leave before the ground check, which could otherwise replace Idle with Fall.
        return;
    }
    if (!GroundHit())
    {
        ChangeState(PlayerState::Fall);
    }
}

void Player::UpdateChargedAttack(float dt)
{
    const int frame = animations[PlayerState::ChargedAttack].current;
    attackActive = true;
    // Clearing the speed before AttackMotion means that the push on the damage frame lasts one
    // update, with no slide after it as the heavy attack has. Swapping the two calls would erase
    // the push itself.
    velocity.x = 0.0f;
    LeanForBlow(frame);
    AttackMotion(dt);
    KickOnHit(1.0f, 0.9f, Facing() > 0 ? 3.0f : -3.0f);
    if (animations[PlayerState::ChargedAttack].finished)
    {
        ChangeState(PlayerState::Idle);
        lightCooldownTimer.Restart();
        heavyCooldownTimer.Restart();
    }
    else if (!GroundHit())
    {
        ChangeState(PlayerState::Fall);
    }
}

// Three phases after each other: wind-up until the damage frame, a timed rise, then a hover that
// ends in a fall or a plunge.
void Player::UpdateJumpAttack(float dt)
{
    const SpriteAnimation& animation = animations[PlayerState::JumpAttack];
    attackActive = true;
    // Presses are collected from the first frame, so one made during the wind-up or the rise still
    // triggers the plunge when the hover begins.
    BufferAttackPresses();
    velocity.x = 0.0f;
    if (animation.current == 0 && animation.frameChanged)
    {
        cameraOverride.y = position.y;  // the camera keeps its height while the player rises
    }
    if (animation.current < attackData[PlayerState::JumpAttack].damageFrame)
    {
        return;
    }
    jumpAttackRiseTimer.Advance(dt);
    if (!jumpAttackRiseTimer.Done())
    {
        // Up is negative y. Under a ceiling the upward speed is not renewed, but the rise timer
        // keeps running, so the phase still ends.
        if (ceilings.empty())
        {
            velocity.y = -jumpAttackRiseSpeed;
        }
        return;
    }
    // The rest of the rise fades exponentially, independent of the frame rate: after 0.1 seconds
    // about 37 percent of the speed is left.
    velocity.y *= std::exp(-10.0f * dt);
    jumpAttackHoverTimer.Advance(dt);
    if (lightBuffered || heavyBuffered)
    {
        ChangeState(PlayerState::FallAttack);
    }
    else if (jumpAttackHoverTimer.Done())
    {
        ChangeState(PlayerState::Fall);
    }
    if (state != PlayerState::JumpAttack)
    {
        // Both timers are rewound on the way out, as the next jump attack expects to find them
        // unspent.
        jumpAttackRiseTimer.Restart();
        jumpAttackHoverTimer.Restart();
    }
}

// A short hop, then a straight drop at constant speed until the ground ray hits. The drop never
// raises attackActive; the damage comes from the impact state.
void Player::UpdateFallAttack(float dt)
{
    fallAttackWindupTimer.Advance(dt);
    // Zero means no override, so the camera follows the player's height again after the jump
    // attack had fixed it.
    cameraOverride.y = 0.0f;
    if (!fallAttackWindupTimer.Done())
    {
        velocity = {0.0f, -fallAttackHopSpeed};
    }
    else if (!GroundHit())
    {
        velocity = {0.0f, fallAttackSpeed};
    }
    else
    {
        ChangeState(PlayerState::FallAttackImpact);
        velocity.y = 0.0f;
        fallAttackWindupTimer.Restart();
        lightCooldownTimer.Restart();
        heavyCooldownTimer.Restart();
    }
}

void Player::UpdateFallAttackImpact(float)
{
    velocity = {};
    SnapToGround();
    attackActive = true;
    if (camera && HasActiveArea())
    {
        if (hitLanded)
        {
            camera->ZoomAndRotate("Player", 1.5f, 0.9f, 0.0f);
        }
        // The shake comes with the active area even if nobody was hit; only the zoom above needs a
        // hit.
        camera->Shake("Player", {5.0f, 5.0f}, 0.3f);
    }
    if (animations[PlayerState::FallAttackImpact].finished)
    {
        ChangeState(PlayerState::Idle);
    }
}

void Player::UpdateDashAttack(float)
{
    const SpriteAnimation& animation = animations[PlayerState::DashAttack];
    const PlayerAttackData& row = attackData[PlayerState::DashAttack];
    attackActive = true;
    const int frame = animation.current;
    velocity = {};
    // Without a cut frame the value is 0, which the branch for frame 0 takes first, so no dash
    // happens.
    const int cut = row.cutAnimFrame.value_or(0);
    KickOnHit(0.5f, 0.9f, 0.0f);
    if (frame == 0)
    {
        if (camera)
        {
            camera->ZoomTo("Player", 0.8f, 0.5f, 2);
        }
    }
    else if (frame == cut && animation.frameChanged)
    {
        Dash();
    }
    if (animation.finished)
    {
        if (gameData)
        {
            // Dash set the time scale to 0, and this puts the game back in motion.
            gameData->timeScalePercent = 100;
        }
        ChangeState(PlayerState::Idle);
        RemoveArea("DashAttack");
    }
    if (state != PlayerState::DashAttack)
    {
        lightCooldownTimer.Restart();
        heavyCooldownTimer.Restart();
    }
}

// Moves the player along the floor within a single update, testing the way in steps, then lays a
// damage area over the path covered.
void Player::Dash()
{
    // The rest of the game stands still until the dash's state ends.
    if (gameData)
    {
        gameData->timeScalePercent = 0;
        gameData->slowMotionRemaining = 10.0f;
    }
    const Vec2 start = position;
    const float direction = static_cast<float>(Facing());
    // Each step is one wall ray long, so the rays leave no gap between two probes. wallRayLength
    // must be positive, or the loop would not advance.
    for (float travelled = 0.0f; travelled < dashDistance; travelled += wallRayLength)
    {
        position.x = start.x + direction * travelled;
        // The body has to be moved and the rays cast again at each step, or every probe would
        // answer for the starting point.
        SyncBodyTransform();
        raycaster->Update();
        const bool wall = direction > 0.0f ? RayHits("RightWallDown") || RayHits("RightWallUp")
                                           : RayHits("LeftWallDown") || RayHits("LeftWallUp");
        if (wall || !GroundHit())
        {
            // At a wall or a ledge, back off by the ray length and half the body: with a ray of 10
            // and a width of 40 that is 30 units.
            position.x -= direction * (wallRayLength + bodyWidth / 2.0f);
            break;
        }
        position.y = raycaster->rays.at("Ground").hitPoint.y;  // the dash follows the floor
    }
    if (camera)
    {
        camera->ZoomTo("Player", 1.0f, 0.5f, 2);
    }
    // The band from the feet to the head between the start and the end of the dash.
    const Vec2 end = position;
    const Vec2 back = start - end;
    // The corners are relative to the end of the dash. A dash 300 to the right on level floor has
    // back = (-300, 0), so the band stretches behind the player.
    const std::vector<Vec2> points{{0.0f, 0.0f}, back, {back.x, back.y - bodyHeight}, {0.0f, -bodyHeight}};
    AddPolygonArea("DashAttack", 10.0f, points, {end.x - start.x, bodyHeight + end.y - start.y});
}

void Player::UpdateFlurryAttack(float)
{
    const SpriteAnimation& animation = animations[PlayerState::FlurryAttack];
    const int frame = animation.current;
    velocity = {};
    attackActive = true;
    if (frame == 0 && camera)
    {
        // The zoom is spread over all frames after the first, so it closes in for the length of
        // the flurry.
        float duration = 0.0f;
        for (size_t i = 1; i < animation.frames.size(); ++i)
        {
            duration += animation.frames[i].duration;
        }
        camera->ZoomTo("Player", 0.7f, duration, 2);
    }
    if (camera && HasActiveArea())
    {
        if (hitLanded)
        {
            camera->ZoomAndRotate("Player_FLURRY_ATTACK", 1.5f, 1.0f, Facing() > 0 ? 5.0f : -5.0f);
        }
        camera->Shake("Player", {2.0f, 2.0f}, 0.1f);
    }
    hitLanded = false;  // each landed hit kicks once
    if (animation.finished)
    {
        ChangeState(PlayerState::Idle);
    }
    else if (!GroundHit())
    {
        ChangeState(PlayerState::Fall);
    }
    // Checked last, so a dodge overrides both the normal end and the fall.
    if (DodgePressed())
    {
        ChangeState(PlayerState::Dodge);
    }
    if (state != PlayerState::FlurryAttack)
    {
        lightCooldownTimer.Restart();
        heavyCooldownTimer.Restart();
        if (camera)
        {
            camera->ZoomTo("Player", 1.0f, 0.5f, 2);
        }
    }
}

void Player::StepAttack(float dt)
{
    using namespace PlayerState;
    switch (state)
    {
    case LightAttack1:
    case LightAttack2:
    case LightAttack3:
    case LightAttack4:
        UpdateLightAttack(dt);
        break;
    case HeavyAttack:
        UpdateHeavyAttack(dt);
        break;
    case ChargedAttack:
        UpdateChargedAttack(dt);
        break;
    case JumpAttack:
        UpdateJumpAttack(dt);
        break;
    case FallAttack:
        UpdateFallAttack(dt);
        break;
    case FallAttackImpact:
        UpdateFallAttackImpact(dt);
        break;
    case DashAttack:
        UpdateDashAttack(dt);
        break;
    case FlurryAttack:
        UpdateFlurryAttack(dt);
        break;
    // States without an attack step are ignored, which lets StepState send everything it does not
    // know here.
    default:
        break;
    }
}

// Names the area an attack state uses, the front one following the facing at the moment of the
// call. An empty name means no area: FallAttack gets one, as only its impact hurts.
std::string Player::DamageAreaOf(int attackState) const
{
    using namespace PlayerState;
    switch (attackState)
    {
    case LightAttack1:
    case LightAttack2:
    case LightAttack3:
    case LightAttack4:
    case HeavyAttack:
    case ChargedAttack:
    case FlurryAttack:
        return Facing() > 0 ? "FrontAttackRight" : "FrontAttackLeft";
    case JumpAttack:
    case FallAttackImpact:
        return "ZoneAttack";
    case DashAttack:
        return "DashAttack";
    default:
        return "";
    }
}

// Uses the state left by the step, so after a hand-over the row and frame are already those of the
// new state.
void Player::UpdateDamageAreas()
{
    const std::string area = DamageAreaOf(state);
    const PlayerAttackData& row = attackData[static_cast<size_t>(state)];
    const int frame = animations[static_cast<size_t>(state)].current;
    if (row.damageFrameCount == 1)
    {
        // A one-frame area is switched off at the next update; the latch below keeps it from
        // coming straight back on.
        SetAllAreasEnabled(false);
    }
    if (attackActive && !damageLatched && !area.empty())
    {
        if (row.damageFrameCount == 0)
        {
            // Flips every update the step asks for it, whatever the frame.
            SetAreaEnabled(area, !IsAreaEnabled(area), 0);
        }
        else if (row.damageFrameCount > 0 && frame >= row.damageFrame &&
                 frame < row.damageFrame + row.damageFrameCount)
        {
            // A damage frame of 3 with a count of 2 covers frames 3 and 4. The latch then stops
            // further requests from touching the area.
            SetAreaEnabled(area, true, 0);
            damageLatched = true;
        }
        else
        {
            SetAreaEnabled(area, false, 0);
        }
    }
    // The request holds for one update, so a step must renew it each time.
    attackActive = false;
}
