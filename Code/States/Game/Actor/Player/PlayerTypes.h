#pragma once

#include <optional>
#include <string>

// The player's states, by index. Each name is its animation folder under the player folder and its
// entry in "PlayerData.json"; Dodge only asks ChangeState for one of the two dodges.
namespace PlayerState
{
constexpr int Idle = 0;
constexpr int Walk = 1;
constexpr int Run = 2;
constexpr int ChargeJump = 3;
constexpr int Jump = 4;
constexpr int Fall = 5;
constexpr int GrabCorner = 6;
constexpr int ClimbCorner = 7;
constexpr int MidClimbCorner = 8;
constexpr int Dodge = 9;
constexpr int DodgeBack = 10;
constexpr int DodgeForeward = 11;
constexpr int LightAttack1 = 12;
constexpr int LightAttack2 = 13;
constexpr int LightAttack3 = 14;
constexpr int LightAttack4 = 15;
constexpr int HeavyAttack = 16;
constexpr int ChargedAttack = 17;
constexpr int JumpAttack = 18;
constexpr int FallAttack = 19;
constexpr int FallAttackImpact = 20;
constexpr int DashAttack = 21;
constexpr int FlurryAttack = 22;
constexpr int TakeDamage = 23;
constexpr int Death = 24;
constexpr int Count = 25;
}

/// The folder name of a state ("Dodge" for 9, which has no folder); "" outside 0 .. 24.
[[nodiscard]] const char* PlayerStateName(int state);
/// The SpriteAnimation mode a state's animation plays in.
[[nodiscard]] int PlayerStateMode(int state);
/// Exact, case-sensitive; "Dodge" and every unknown name give Idle.
[[nodiscard]] int PlayerStateFromName(const std::string& name);

/// One row of the attack table. A state with damageAmount 0 counts as not attacking.
struct PlayerAttackData
{
    float damageAmount = 0.0f;
    int damageFrame = 0;              ///< first frame of the damage window
    int damageFrameCount = 1;         ///< 1: one update; 0: flips every update; above 1: until the state ends
    std::optional<int> cutAnimFrame;  ///< DashAttack: the frame the dash travels on
};

/// Seconds. Advances only while below its limit.
struct PlayerTimer
{
    float elapsed = 0.0f;
    float limit = 0.0f;

    void Advance(float dt)
    {
        if (elapsed < limit)
        {
            elapsed += dt;
        }
    }
    [[nodiscard]] bool Done() const { return elapsed >= limit; }
    void Restart() { elapsed = 0.0f; }
    void Close() { elapsed = limit; }
};
