/*
 * Checks the generated "PlayerData.json" in two ways: its numbers against the animation sheets
 * beside it, and its bytes against what the game's own JSON writer produces. The fixture parses
 * the file afresh for each test. One test walks the state folders on disk and looks up each one's
 * entry; the other saves the parsed table again and compares the two files.
 */
#include "Support/GeneratedGame.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Animation/AnimFrame.h"
#include "Miscellaneous/Animation/SpriteAnimation.h"
#include "Miscellaneous/Core/JsonFiles.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The states whose hits deal damage; every other state folder is no attack.
const std::vector<std::string> AttackStates = {
    "LightAttack1", "LightAttack2", "LightAttack3",      "LightAttack4", "HeavyAttack",  "ChargedAttack",
    "JumpAttack",   "FallAttack",   "FallAttack-Impact", "DashAttack",   "FlurryAttack",
};

// Compares whole names, so "FallAttack-Impact" counts as an attack through its own entry in the
// list, not through "FallAttack".
bool IsAttack(const std::string& state)
{
    for (const std::string& attack : AttackStates)
    {
        if (attack == state)
        {
            return true;
        }
    }
    return false;
}

int SheetFrames(const fs::path& stateFolder)
{
    std::ifstream info(stateFolder / "animation_Info.txt", std::ios::binary);
    return static_cast<int>(SpriteAnimation::ReadFrames(info).size());
}
}

// "PlayerData.json" as the generator program wrote it for this test pass.
class PlayerDataFile : public ::testing::Test
{
protected:
    // Takes the rewritten copy, so the comparison leaves the generated file alone.
    ScratchFolder folder{"PlayerDataFile"};
    // Must stay declared above player, whose initialiser reads it: members are initialised in
    // declaration order.
    fs::path root = GeneratedGame::Folder();
    fs::path player = root / "Assets/Sprites/Entities/Player";
    Json::Value data;

    // A fatal failure here keeps the test body from running, so both tests can rely on data being
    // a JSON object.
    void SetUp() override
    {
        ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage();
        data = LoadJsonFile((player / "PlayerData.json").string());
        ASSERT_TRUE(data.isObject());
    }
};

TEST_F(PlayerDataFile, EveryStateFolderHasOneEntryAndEveryAttackWindowLiesInsideItsSheet)
{
    int states = 0;
    int attacks = 0;
    for (const auto& entry : fs::directory_iterator(player))
    {
        // The table itself lies among the state folders and is no state.
        if (!entry.is_directory())
        {
            continue;
        }
        ++states;
        const std::string state = entry.path().filename().string();
        SCOPED_TRACE(state);
        ASSERT_TRUE(data.isMember(state));
        // data is not const, so indexing it with an absent name would add a null member and upset
        // the size check at the end; the isMember assertion rules that out. Lookups through the
        // const row add nothing.
        const Json::Value& row = data[state];
        for (const char* key : {"DamageAmount", "DamageFrame", "DamageFrameCount"})
        {
            ASSERT_TRUE(row[key].isInt()) << key << " is written as an integer";
        }
        const int amount = row["DamageAmount"].asInt();
        const int first = row["DamageFrame"].asInt();
        const int count = row["DamageFrameCount"].asInt();
        const int frames = SheetFrames(entry.path());
        ASSERT_GT(frames, 0);

        if (!IsAttack(state))
        {
            // Anything but 0 would count the state as attacking: hits would no longer knock it back.
            EXPECT_EQ(amount, 0);
            EXPECT_EQ(first, 0);
            EXPECT_EQ(count, 1);
            EXPECT_FALSE(row.isMember("CutAnimFrame"));
            continue;
        }
        ++attacks;
        EXPECT_GT(amount, 0);
        EXPECT_GE(first, 0);
        EXPECT_LT(first, frames) << "the window opens on a frame the sheet has";
        // The window covers frames first to first + count - 1. With 6 frames and first 5, a count
        // of 1 gives 6 and passes, while 2 gives 7 and fails.
        EXPECT_GE(count, 0);
        // Count 0 runs from the first frame to the end, so only the first frame needs checking.
        EXPECT_LE(first + count, frames) << "the window closes inside the sheet";
        if (state == "DashAttack")
        {
            ASSERT_TRUE(row["CutAnimFrame"].isInt()) << "without it the dash never travels";
            EXPECT_EQ(row["CutAnimFrame"].asInt(), 2);
            EXPECT_LT(row["CutAnimFrame"].asInt(), frames);
        }
        else
        {
            EXPECT_FALSE(row.isMember("CutAnimFrame"));
        }
    }
    // The loop sees only folders that exist, so these totals are what catch a missing state or a
    // listed attack without a folder.
    EXPECT_EQ(states, 24);
    EXPECT_EQ(attacks, static_cast<int>(AttackStates.size()));
    EXPECT_FALSE(data.isMember("Dodge")) << "the dodge request has no folder";
    EXPECT_EQ(data.size(), 25u) << "the states and the comment, nothing else";
}

TEST_F(PlayerDataFile, HoldsTheBytesTheGameWritesBack)
{
    const std::string made = ReadWholeFile(player / "PlayerData.json");
    EXPECT_EQ(
        data["__comment"].asString(),
        "DamageFrameCount : if is 0 : take the count of every frames between the damage frame and the end "
        "of the animation");
    // The writer sorts members by name: the comment goes after every state.
    EXPECT_GT(made.rfind("\"__comment\""), made.rfind("\"TakeDamage\""));
    // Also pins the order inside an entry: "CutAnimFrame" sorts ahead of the "Damage" keys, so it
    // directly follows the brace.
    EXPECT_NE(made.find("\n  \"DashAttack\" : \n  {\n    \"CutAnimFrame\" : 2,"), std::string::npos)
        << "two-space indentation, the writer's own layout";

    SaveJsonFileAtomic(folder.Path().string(), "Rewritten.json", data);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Rewritten.json"), made);
}
