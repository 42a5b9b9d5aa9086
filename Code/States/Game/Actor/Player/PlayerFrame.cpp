/*
 * Drives the player through one update and settles the hits given and taken. Update adjusts the
 * time step for rage and the dash, clears dead contacts, refreshes input, timers and rays, and
 * only then lets StepState run the current state. The velocity and damage request left by that
 * step are applied next, followed by the body, animation, trails and sounds. ApplyDamage, OnHit
 * and OnHitIgnored change the same health, state, rage and time scale fields that Update reads.
 */
#include "States/Game/Actor/Player/Player.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundPlayer.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Raycaster.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Actor/Enemy/EnemyParent.h"

#include <algorithm>

namespace
{

/// Drops ids whose body is gone: a collider rebuilt in place never reports the end of the old contact.
void DropInvalidBodies(std::vector<b2BodyId>& bodies)
{
    std::erase_if(bodies, [](b2BodyId body) { return !b2Body_IsValid(body); });
}

}  // namespace

void Player::Update(float dt)
{
    if (!camera && gameData && gameData->sceneManager && gameData->sceneManager->current)
    {
        camera = gameData->sceneManager->current->camera;
    }

    // Debug keys, read from the keyboard itself while held.
    if (GetInputSource().IsKeyPressed(sf::Keyboard::H))
    {
        health = MaxHealth;
    }
    if (GetInputSource().IsKeyPressed(sf::Keyboard::J))
    {
        rageCounter = 0;
    }
    hitThisFrame = false;

    UpdateFlash(dt);

    // Kills lower this counter and can take it below zero, so it is brought back into range before
    // use. During rage each tick raises it by one, and reaching rageMax ends the rage: from 4 with
    // a maximum of 10 that takes six ticks.
    rageCounter = std::clamp(rageCounter, 0, rageMax);
    if (rageActive)
    {
        rageTrail.Emit(sprite.sprite, 5.0f, 0.1f, 0.5f);
        rageTick.Advance(dt);
        if (rageTick.Done())
        {
            ++rageCounter;
            rageTick.Restart();
        }
        if (rageCounter == rageMax)
        {
            rageActive = false;
        }
        sprite.sprite.setColor(sf::Color(255, 100, 100, 255));
        dt *= rageTimeFactor;
    }
    else if (IsPressed("StartRage"))
    {
        rageStartSound.play();
        rageActive = true;
    }
    else
    {
        sprite.sprite.setColor(sf::Color::White);
    }

    stateChanged = false;
    if (state == PlayerState::DashAttack && gameData)
    {
        // Dash stops the game with a time scale of 0. On a step scaled to zero the dash animation
        // would never finish, and its end is what restores the scale.
        dt = gameData->rawDt;
    }
    if (!hasRespawnPoint)
    {
        respawnPoint = position;
        hasRespawnPoint = true;
    }

    // This comes before the state step because a dead id would keep a wall list from being empty,
    // and AttackMotion would go on cancelling the push on that side.
    for (std::vector<b2BodyId>* list : {&leftWalls, &rightWalls, &floors, &ceilings})
    {
        DropInvalidBodies(*list);
    }
    for (auto& [name, ray] : raycaster->rays)
    {
        DropInvalidBodies(ray.ignoreList);
    }

    Tick();
    input.Update(dt);
    for (PlayerTimer* timer : {&lightCooldownTimer, &heavyCooldownTimer, &regrabTimer, &coyoteTimer,
                               &comboTimer, &dodgeCooldownTimer})
    {
        timer->Advance(dt);
    }
    // The rays are cast before the step, so the ground and wall tests in it answer for the
    // position at the start of the update.
    raycaster->Update();

    if (health <= 0.0f && state != PlayerState::Death)
    {
        // Set ahead of the step, so the death state runs in this same update. The state check
        // keeps it from being entered again each time.
        ChangeState(PlayerState::Death);
    }
    StepState(dt);
    UpdateDamageAreas();
    // Velocity is in units per sixtieth of a second: a speed of 5 moves the player 5 units at dt =
    // 1/60 and 10 at 1/30.
    position += velocity * (dt * 60.0f);

    // The division takes the rage factor out of dt again. Health may reach zero or less here,
    // which the death check of the next update picks up.
    health -= (rageActive ? dt / rageTimeFactor : dt) * healthDrain;

    // Full colour down to half health, then a linear fade: a quarter of MaxHealth gives 0.5.
    DesaturateShader::SetTargetPercent(health > MaxHealth / 2.0f ? 1.0f : health / (MaxHealth / 2.0f));

    if (soundPlayer)
    {
        soundPlayer->Update(state, animations[static_cast<size_t>(state)].current);
    }

    // An override of 0 on an axis means none, so 0 itself cannot be used as a fixed coordinate. By
    // default the camera looks 200 units above the player.
    cameraPoint = {cameraOverride.x != 0.0f ? cameraOverride.x : position.x,
                   cameraOverride.y != 0.0f ? cameraOverride.y : position.y - 200.0f};

    // A blocked direction opens again only once its key has been released, so holding the key is
    // not enough.
    if (!walkLeftAllowed && !IsWalkLeftDown())
    {
        walkLeftAllowed = true;
    }
    if (!walkRightAllowed && !IsWalkRightDown())
    {
        walkRightAllowed = true;
    }

    SyncBodyTransform();
    // Animating after the step means that a frame change is seen by the state in the next update.
    animations[static_cast<size_t>(state)].Update(dt);

    dodgeTrail.Age(dt, sprite.position);
    if (stateChanged)
    {
        rageTrail.anchor = sprite.position;
    }
    rageTrail.Age(gameData ? gameData->rawDt : dt, sprite.position);

    if (heartbeatSound)
    {
        const float third = GetMaxHealth() / 3.0f;
        if (GetHealth() < third)
        {
            // The volume rises as health sinks below a third: with a third of 30, health 15 gives
            // 50 and health 0 gives 100.
            heartbeatSound->volume = (1.0f - GetHealth() / third) * 100.0f;
            heartbeatSound->Play();
        }
        else
        {
            heartbeatSound->Stop();
        }
    }
}

void Player::StepState(float dt)
{
    using namespace PlayerState;
    switch (state)
    {
    case Idle:
        UpdateIdle(dt);
        break;
    case Walk:
        UpdateWalk(dt);
        break;
    case Run:
        UpdateRun(dt);
        break;
    case ChargeJump:
        UpdateChargeJump(dt);
        break;
    case Jump:
        UpdateJump(dt);
        break;
    case Fall:
        UpdateFall(dt);
        break;
    case GrabCorner:
        UpdateGrabCorner(dt);
        break;
    case ClimbCorner:
    case MidClimbCorner:
        UpdateClimb(dt);
        break;
    case DodgeBack:
    case DodgeForeward:
        UpdateDodge(dt);
        break;
    case PlayerState::TakeDamage:
        UpdateTakeDamage(dt);
        break;
    case Death:
        UpdateDeath(dt);
        break;
    // Attack states have no case here and go through StepAttack, which ignores states it does not
    // know.
    default:
        StepAttack(dt);
        break;
    }
}

void Player::OnHitIgnored()
{
    // Only a hit ignored during a dodge earns the slow motion and zoom; in other states nothing
    // happens.
    if (state != PlayerState::DodgeBack && state != PlayerState::DodgeForeward)
    {
        return;
    }
    if (gameData)
    {
        gameData->timeScalePercent = static_cast<int>(perfectDodgeTimeScale);
        gameData->slowMotionRemaining = 0.3f;
    }
    if (camera)
    {
        camera->ZoomTo("Player", 0.8f, 0.1f, 3);
    }
}

void Player::ApplyDamage(float amount, Vec2 knockback)
{
    SoundEmitter* hurt = Random::Next() % 2 == 1 ? hurtSound : hurtSound2;
    if (hurt)
    {
        hurt->Play();
    }
    // A state whose row deals damage is not interrupted: the player loses health but keeps
    // attacking. A hit without knockback does not stagger either.
    if (attackData[static_cast<size_t>(state)].damageAmount == 0.0f && !(knockback == Vec2{}))
    {
        ChangeState(PlayerState::TakeDamage);
        velocity = knockback;
    }
    hitThisFrame = true;
    // Health stops at zero, and the change to the death state is left to Update.
    health = std::max(health - amount, 0.0f);
}

// Called with what an attack has struck: deals the current state's damage, then rewards a kill.
void Player::OnHit(ITargetable* target)
{
    if (!target)
    {
        return;
    }
    Vec2 knockback;
    // The dash and the flurry do not push their targets. Others push along the facing at 0.4 of
    // the walking speed, the charged attack at 0.8.
    if (state != PlayerState::DashAttack && state != PlayerState::FlurryAttack)
    {
        knockback = {static_cast<float>(Facing()) * walkSpeed * 0.4f, 0.0f};
        if (state == PlayerState::ChargedAttack)
        {
            knockback *= 2.0f;
        }
    }
    const bool isEnemy = dynamic_cast<EnemyParent*>(target) != nullptr;
    // Health is read before the blow so that only the hit that takes it to zero counts as a kill;
    // striking an already dead enemy gives nothing.
    const float before = target->GetHealth();
    target->TakeDamage(attackData[static_cast<size_t>(state)].damageAmount, knockback);
    hitLanded = true;
    if (isEnemy && before > 0.0f && target->GetHealth() <= 0.0f)
    {
        // The sound belongs to the kill that brings the counter from 1 to 0, so it is tested
        // before the decrement.
        if (rageCounter == 1)
        {
            rageReadySound.play();
        }
        --rageCounter;
        // Enemies with at least 100 maximum health give 22.5, others killHeal, and the total is
        // capped at MaxHealth.
        health = std::min(health + (target->GetMaxHealth() >= 100.0f ? 22.5f : killHeal), MaxHealth);
    }
}
