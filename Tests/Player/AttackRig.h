#pragma once

#include "Player/PlayerRig.h"

#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/Damager.h"
#include "States/Game/Actor/ITargetable.h"

#include <SFML/Window/Mouse.hpp>

#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the attack and ledge tests add to the player rig: fixture sheets whose frames fall on known
// updates, attack rows written into the scratch "PlayerData.json", and a target that notes its hits.

/// Seconds: a frame a little under 1/60 s, so every update of 1/60 s takes exactly one step. A
/// state entered during update U shows frame k on update U + k; with n frames its step runs on
/// U + 1 .. U + n and sees the animation finished on U + n.
inline constexpr float FixtureFrameSeconds = 0.016f;

/// Writes the state's "animation_Info.txt" into the scratch player folder: frames cells of the
/// generated sheet, each seconds long. 0 frames writes a clip without any frame.
inline void WriteFixtureSheet(int state, int frames, float seconds = FixtureFrameSeconds)
{
    std::ofstream out(PlayerRig::PlayerFolder() / PlayerStateName(state) / "animation_Info.txt");
    out << "[ANIMATION]\nNAME " << PlayerStateName(state) << "\nSTART 0 0\nFRAMES " << frames << "\n";
    for (int i = 0; i < frames; ++i)
    {
        out << "FRAME " << i * 480 << " 0 480 480 " << seconds << " 240 480\n";
    }
}

/// One attack row as "PlayerData.json" holds it.
struct FixtureRow
{
    int state = 0;
    float damageAmount = 0.0f;
    int damageFrame = 0;
    int damageFrameCount = 1;
    std::optional<int> cutAnimFrame;

    FixtureRow(int state, float damageAmount, int damageFrame, int damageFrameCount,
               std::optional<int> cutAnimFrame = std::nullopt)
        : state(state), damageAmount(damageAmount), damageFrame(damageFrame),
          damageFrameCount(damageFrameCount), cutAnimFrame(cutAnimFrame)
    {}
};

/// Replaces the scratch "PlayerData.json" with these rows; the player fills in the other states.
inline void WriteFixtureRows(const std::vector<FixtureRow>& rows)
{
    Json::Value root(Json::objectValue);
    for (const FixtureRow& row : rows)
    {
        Json::Value entry(Json::objectValue);
        entry["DamageAmount"] = row.damageAmount;
        entry["DamageFrame"] = row.damageFrame;
        entry["DamageFrameCount"] = row.damageFrameCount;
        if (row.cutAnimFrame)
        {
            entry["CutAnimFrame"] = *row.cutAnimFrame;
        }
        root[PlayerStateName(row.state)] = entry;
    }
    SaveJsonFileAtomic(PlayerRig::PlayerFolder().string(), Player::DataFileName, root);
}

// A target standing still: a 60 x 160 "DamageEnemy" box whose feet are at the given point. It
// overlaps nothing but damage areas, never dies, and notes every hit it takes.
class HitDummy : public Actor, public ITargetable
{
public:
    struct Hit
    {
        float damage = 0.0f;
        Vec2 knockback;
    };
    std::vector<Hit> hits;
    float health = 1000.0f;

    HitDummy(GameData* data, Vec2 feet) : Actor(data), ITargetable(data, "DamageEnemy", false)
    {
        bleeds = false;
        position = feet;
        body = Physics::CreateBody(data->worldId, 1, {feet.x, feet.y, 0.0f, 0.0f, 0.0f}, this, true);
        b2Body_SetGravityScale(body, 0.0f);
        const b2ShapeId box = Physics::AddBox(body, {0.0f, -80.0f, 0.0f, 60.0f, 160.0f}, "DamageEnemy");
        Physics::SetCategoryBits(box, 0x8);
        Physics::SetMaskBits(box, Damager::AreaCategory);
    }

    Vec2 GetAimPoint() override { return position; }
    Vec2 GetVelocity() override { return {}; }
    float GetHealth() override { return health; }
    float GetMaxHealth() override { return 1000.0f; }
    void ApplyDamage(float amount, Vec2 knockback) override
    {
        hits.push_back({amount, knockback});
        health -= amount;
    }
    void OnSensorBegin(ContactInfo contact) override { OnDamageTrigger(contact); }
};

// The player rig with fixture sheets and rows written before the player is made.
class AttackRigTest : public PlayerRigTest
{
protected:
    static constexpr int SheetFrames = 6;  ///< of every attack state unless a test says otherwise

    /// Every attack state gets a sheet of SheetFrames frames, then the rows are written.
    static void WriteFixtures(const std::vector<FixtureRow>& rows)
    {
        for (int state = PlayerState::LightAttack1; state <= PlayerState::FlurryAttack; ++state)
        {
            WriteFixtureSheet(state, SheetFrames);
        }
        WriteFixtureRows(rows);
    }

    /// A fresh rig for a case that needs a stage of its own.
    void ResetRig()
    {
        rig.reset();
        rig = std::make_unique<PlayerRig>();
    }

    /// A player whose feet are at feet on floors the caller built, past its first updates, facing
    /// facing (+1 right, -1 left), with its attack cooldowns over and no combo window open.
    Player* ReadyPlayer(Vec2 feet, int facing)
    {
        Player* player = rig->Spawn(feet);
        if (!player)
        {
            return nullptr;
        }
        rig->Frames(20);
        player->Face(facing);
        player->lightCooldownTimer.Close();
        player->heavyCooldownTimer.Close();
        player->comboTimer.Close();
        player->comboStep = 0;
        return player;
    }

    /// The button down for one update, then up.
    void Click(sf::Mouse::Button button)
    {
        rig->keys.SetMouseButton(button, true);
        rig->Frame();
        rig->keys.SetMouseButton(button, false);
    }
};
