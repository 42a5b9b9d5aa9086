#include "GeneratorKit.h"

#include "Miscellaneous/Core/JsonFiles.h"

#include <json/value.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// The player's attack table, "PlayerData.json": one entry per state folder. The player reads it and
// writes it straight back through the same writer, so this file holds exactly the bytes the game
// writes; the damage windows are picked on the frames where the blade lands in PlayerAssets' sheets.
namespace Gen
{
namespace
{
// The same text as Player::DataComment; the player rewrites the file with it on every start.
constexpr const char* DataComment =
    "DamageFrameCount : if is 0 : take the count of every frames between the damage frame and the end of the "
    "animation";

struct AttackRow
{
    const char* state;
    int damageAmount = 0;
    int damageFrame = 0;
    int damageFrameCount = 1;  ///< 1: one update; 0: flips on every update from damageFrame to the end
    std::optional<int> cutAnimFrame;
};

// Every state folder; the ones that are no attack deal nothing (0 / 0 / 1).
const std::vector<AttackRow>& Rows()
{
    static const std::vector<AttackRow> rows = {
        {"Idle", 0, 0, 1, {}},
        {"Walk", 0, 0, 1, {}},
        {"Run", 0, 0, 1, {}},
        {"ChargeJump", 0, 0, 1, {}},
        {"Jump", 0, 0, 1, {}},
        {"Fall", 0, 0, 1, {}},
        {"GrabCorner", 0, 0, 1, {}},
        {"ClimbCorner", 0, 0, 1, {}},
        {"MidClimbCorner", 0, 0, 1, {}},
        {"DodgeBack", 0, 0, 1, {}},
        {"DodgeForeward", 0, 0, 1, {}},
        {"LightAttack1", 8, 2, 1, {}},        // 5 frames: the cut crosses the front on frame 2
        {"LightAttack2", 9, 2, 1, {}},        // 5 frames: the return cut on frame 2
        {"LightAttack3", 10, 3, 1, {}},       // 6 frames: the overhead lands on frame 3
        {"LightAttack4", 12, 2, 1, {}},       // 6 frames: the thrust reaches out on frame 2
        {"HeavyAttack", 20, 5, 1, {}},        // 8 frames: the slam on frame 5
        {"ChargedAttack", 25, 3, 1, {}},      // 7 frames: the rising cut on frame 3
        {"JumpAttack", 15, 7, 1, {}},         // 9 frames: the launcher's cut on frame 7
        {"FallAttack", 20, 0, 1, {}},         // 4 looping frames of the plunge
        {"FallAttack-Impact", 20, 0, 1, {}},  // 5 frames: the blade meets the ground on frame 0
        {"DashAttack", 30, 2, 1, 2},          // 6 frames: the dash travels and cuts on frame 2
        {"FlurryAttack", 5, 2, 0, {}},        // 10 frames: a cut every other update from frame 2 on
        {"TakeDamage", 0, 0, 1, {}},
        {"Death", 0, 0, 1, {}},
    };
    return rows;
}

Json::Value PlayerData()
{
    Json::Value root(Json::objectValue);
    root["__comment"] = DataComment;
    for (const AttackRow& row : Rows())
    {
        Json::Value entry(Json::objectValue);
        entry["DamageAmount"] = row.damageAmount;
        entry["DamageFrame"] = row.damageFrame;
        entry["DamageFrameCount"] = row.damageFrameCount;
        if (row.cutAnimFrame)
        {
            entry["CutAnimFrame"] = *row.cutAnimFrame;
        }
        root[row.state] = entry;
    }
    return root;
}

bool WritePlayerData(const fs::path& path)
{
    try
    {
        SaveJsonFileAtomic(path.parent_path().string(), path.filename().string(), PlayerData());
        return true;
    }
    catch (const std::exception& error)
    {
        std::cerr << "AssetGenerator: " << path.string() << ": " << error.what() << '\n';
        return false;
    }
}
}

void GeneratePlayerData() { Ensure("Assets/Sprites/Entities/Player/PlayerData.json", WritePlayerData); }
}
