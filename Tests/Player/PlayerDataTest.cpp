/*
 * Runs one loop over a table of cases. Each case's prepare step alters the scratch player folder,
 * a player is then constructed with stdout captured, and the case's check gets the live player,
 * the log and the data file's bytes from before and after. Reading and rewriting both happen while
 * the player is made, so a case must change the folder after the rig exists and before Spawn. A
 * separate test makes two players in turn on one stage to show that a hand-edited file survives
 * the round trip byte for byte.
 */
#include "Player/PlayerRig.h"

#include "Miscellaneous/Core/JsonFiles.h"
#include "Support/ReadWholeFile.h"
#include "Support/TextFiles.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The attack table the player reads from its folder's "PlayerData.json" and writes back: what a
// broken, odd or stale file gives, and what the rewrite keeps.

namespace
{
namespace fs = std::filesystem;
using namespace PlayerState;

/// The 24 state folders the generator makes: every state but Dodge.
std::vector<std::string> StateFolderNames()
{
    // With the comment key these 24 names make up the 25 members that the full-file checks count.
    std::vector<std::string> names;
    for (int state = 0; state < Count; ++state)
    {
        if (state != Dodge)
        {
            names.emplace_back(PlayerStateName(state));
        }
    }
    return names;
}

// Json::Value equality compares the stored type as well as the number, so an amount written back
// as 3.0 would not equal Entry(3, ...).
Json::Value Entry(int amount, int frame, int count)
{
    Json::Value entry(Json::objectValue);
    entry["DamageAmount"] = amount;
    entry["DamageFrame"] = frame;
    entry["DamageFrameCount"] = count;
    return entry;
}

/// A line at level WARNING or ERROR that names the data file.
bool ComplainedAboutData(const std::string& printed)
{
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line))
    {
        // Level and file name must stand on the same line: a warning about something else followed
        // by an info line naming PlayerData does not count.
        const bool serious =
            line.find("[WARNING]") != std::string::npos || line.find("[ERROR]") != std::string::npos;
        if (serious && line.find("PlayerData") != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// The default is one damage frame, not zero. The cut frame must be absent, so even a stored 0
// would fail.
void ExpectDefaultRow(const PlayerAttackData& row)
{
    EXPECT_FLOAT_EQ(row.damageAmount, 0.0f);
    EXPECT_EQ(row.damageFrame, 0);
    EXPECT_EQ(row.damageFrameCount, 1);
    EXPECT_FALSE(row.cutAnimFrame.has_value());
}

// Leaves cutAnimFrame unchecked; cases that care about it test it themselves.
void ExpectRow(const PlayerAttackData& row, float amount, int frame, int count)
{
    EXPECT_FLOAT_EQ(row.damageAmount, amount);
    EXPECT_EQ(row.damageFrame, frame);
    EXPECT_EQ(row.damageFrameCount, count);
}

/// What came of one construction.
struct Outcome
{
    // Borrowed: Outcome does not delete it, and the next case's rig.reset() comes only after this
    // Outcome is gone.
    Player* player = nullptr;
    std::string before;   ///< the data file's bytes before the player was made ("" without one)
    std::string after;    ///< and after
    std::string printed;  ///< the log lines of the construction
    // Parses anew on each call and returns a temporary, so the checks copy the result before
    // looking into it.
    [[nodiscard]] Json::Value Written() const { return ParseJson(after); }
};

struct DataCase
{
    const char* name;
    /// Changes the scratch player folder before the player is made.
    std::function<void()> prepare;
    // Runs after construction, when the rewrite has already happened or failed.
    std::function<void(const Outcome&)> check;
};

// Raw text allows content no JSON writer would produce. Callers wrap literals in std::string
// because a bare literal converts equally well to Json::Value, which would make the call
// ambiguous.
void WriteData(const std::string& text) { WriteText(PlayerRig::DataFile(), text); }
void WriteData(const Json::Value& root)
{
    // The round-trip test compares bytes, so it counts on this layout matching the player's own
    // rewrite.
    SaveJsonFileAtomic(PlayerRig::PlayerFolder().string(), Player::DataFileName, root);
}

// A file that cannot be used as a whole: default rows, a warning, and the file left as it was.
void ExpectUntouchedWithDefaults(const Outcome& o)
{
    // Covers Dodge too: it has no folder but still has a row.
    for (int state = 0; state < Count; ++state)
    {
        SCOPED_TRACE(PlayerStateName(state));
        ExpectDefaultRow(o.player->attackData[state]);
    }
    EXPECT_TRUE(ComplainedAboutData(o.printed)) << o.printed;
    EXPECT_EQ(o.after, o.before) << "not rewritten";
}

// Built before any test runs, so the lambdas capture nothing and ask PlayerRig for the paths only
// when called.
const DataCase DataCases[] = {
    {"MissingFile", [] { fs::remove(PlayerRig::DataFile()); },
     [](const Outcome& o) {
         for (int state = 0; state < Count; ++state)
         {
             SCOPED_TRACE(PlayerStateName(state));
             ExpectDefaultRow(o.player->attackData[state]);
         }
         const Json::Value written = o.Written();
         // A failed ASSERT in a check leaves only that lambda; the loop still goes on to play the
         // player.
         ASSERT_TRUE(written.isObject());
         EXPECT_EQ(written["__comment"].asString(), Player::DataComment);
         EXPECT_EQ(written.size(), 25u) << "the comment and one entry per folder";
         for (const std::string& name : StateFolderNames())
         {
             SCOPED_TRACE(name);
             EXPECT_EQ(written[name], Entry(0, 0, 1));
             EXPECT_TRUE(written[name]["DamageAmount"].isInt()) << "written as integers";
         }
         EXPECT_FALSE(written.isMember("Dodge"));
     }},
    {"MalformedFile", [] { WriteData(std::string("{ \"Walk\": { \"DamageAmount\": 3, ")); },
     ExpectUntouchedWithDefaults},
    {"ArrayFile", [] { WriteData(std::string("[ 1, 2, 3 ]\n")); }, ExpectUntouchedWithDefaults},
    {"NullFile", [] { WriteData(std::string("null\n")); }, ExpectUntouchedWithDefaults},
    {"NonObjectEntry",
     [] {
         Json::Value root(Json::objectValue);
         root["Walk"] = 5;
         root["LightAttack1"] = Entry(3, 1, 2);
         WriteData(root);
     },
     [](const Outcome& o) {
         // A bad entry costs only its own row: Walk falls back to the defaults while LightAttack1
         // beside it is read in full.
         ExpectDefaultRow(o.player->attackData[Walk]);
         ExpectRow(o.player->attackData[LightAttack1], 3.0f, 1, 2);
         EXPECT_TRUE(ComplainedAboutData(o.printed)) << o.printed;
         const Json::Value written = o.Written();
         EXPECT_EQ(written["Walk"], Json::Value(5)) << "kept as read";
         EXPECT_EQ(written["LightAttack1"], Entry(3, 1, 2));
     }},
    {"TextValues",
     [] {
         Json::Value root(Json::objectValue);
         Json::Value entry(Json::objectValue);
         entry["DamageAmount"] = "3";
         entry["DamageFrame"] = "one";
         entry["DamageFrameCount"] = 2;
         entry["CutAnimFrame"] = "late";
         root["LightAttack1"] = entry;
         WriteData(root);
     },
     [](const Outcome& o) {
         const PlayerAttackData& row = o.player->attackData[LightAttack1];
         // Each member is judged alone: the text "3" is not converted, so the amount stays 0,
         // while the numeric count of 2 is taken.
         ExpectRow(row, 0.0f, 0, 2);
         EXPECT_FALSE(row.cutAnimFrame.has_value());
         EXPECT_TRUE(ComplainedAboutData(o.printed)) << o.printed;
         const Json::Value written = o.Written()["LightAttack1"];
         EXPECT_EQ(written["DamageAmount"], Json::Value("3")) << "written back as read";
         EXPECT_EQ(written["DamageFrame"], Json::Value("one"));
         EXPECT_EQ(written["CutAnimFrame"], Json::Value("late"));
     }},
    {"FramesOutsideTheSheet",
     [] {
         Json::Value root(Json::objectValue);
         root["LightAttack1"] = Entry(3, 40, 9);
         WriteData(root);
     },
     [](const Outcome& o) {
         // Frame 40 and count 9 are neither clamped nor dropped, in the row or in the file.
         ExpectRow(o.player->attackData[LightAttack1], 3.0f, 40, 9);
         EXPECT_EQ(o.Written()["LightAttack1"], Entry(3, 40, 9));
     }},
    {"StrayFolder",
     [] {
         // A folder that names no state, sorted after Idle, with a sheet and an entry of its own.
         fs::copy(PlayerRig::PlayerFolder() / "Idle", PlayerRig::PlayerFolder() / "Zextra");
         Json::Value root(Json::objectValue);
         root["Idle"] = Entry(0, 2, 3);
         root["Zextra"] = Entry(9, 1, 1);
         WriteData(root);
     },
     [](const Outcome& o) {
         // If the stray folder's 9, 1, 1 leaked into the row of the folder before it, it would
         // show here.
         ExpectRow(o.player->attackData[Idle], 0.0f, 2, 3);
         const Json::Value written = o.Written();
         EXPECT_EQ(written["Zextra"], Entry(9, 1, 1)) << "the entry stays in the file";
         EXPECT_EQ(written["Idle"], Entry(0, 2, 3));
     }},
    {"FolderWithoutPng", [] { fs::remove(PlayerRig::PlayerFolder() / "TakeDamage" / "animation.png"); },
     [](const Outcome& o) {
         // The loop later enters TakeDamage as well, so a state with no frames must get through
         // its updates.
         EXPECT_TRUE(o.player->animations[TakeDamage].frames.empty()) << "the folder is skipped";
         EXPECT_FALSE(o.player->animations[Idle].frames.empty());
         EXPECT_EQ(o.Written()["TakeDamage"], Entry(0, 0, 1)) << "its entry is still written";
     }},
    {"EntryWithoutWalk",
     [] {
         Json::Value root(Json::objectValue);
         root["Idle"] = Entry(0, 0, 1);
         root["LightAttack2"] = Entry(4, 2, 1);
         WriteData(root);
     },
     [](const Outcome& o) {
         // Entries missing from the file are filled in with defaults, without disturbing those
         // that were there.
         const Json::Value written = o.Written();
         EXPECT_EQ(written["Walk"], Entry(0, 0, 1));
         EXPECT_EQ(written["LightAttack2"], Entry(4, 2, 1));
         ExpectRow(o.player->attackData[LightAttack2], 4.0f, 2, 1);
     }},
    {"EntryOfADeletedFolder",
     [] {
         Json::Value root(Json::objectValue);
         root["OldMove"] = Entry(7, 1, 1);
         root["Walk"] = Entry(0, 0, 1);
         WriteData(root);
     },
     [](const Outcome& o) {
         const Json::Value written = o.Written();
         // An entry lives as long as its folder: OldMove has none and is dropped, whereas Zextra
         // in the stray case has one and is kept.
         EXPECT_FALSE(written.isMember("OldMove"));
         // The file began with two entries; one goes and the missing ones are added, giving 24
         // plus the comment.
         EXPECT_EQ(written.size(), 25u);
     }},
    {"CutAnimFrameSurvives",
     [] {
         Json::Value root(Json::objectValue);
         Json::Value dash = Entry(5, 1, 2);
         dash["CutAnimFrame"] = 3;
         dash["Note"] = "other keys stay too";
         root["DashAttack"] = dash;
         WriteData(root);
     },
     [](const Outcome& o) {
         const PlayerAttackData& row = o.player->attackData[DashAttack];
         ExpectRow(row, 5.0f, 1, 2);
         // Guards the dereference below, which is undefined on an empty optional.
         ASSERT_TRUE(row.cutAnimFrame.has_value());
         EXPECT_EQ(*row.cutAnimFrame, 3);
         EXPECT_FALSE(o.player->attackData[FlurryAttack].cutAnimFrame.has_value());
         const Json::Value dash = o.Written()["DashAttack"];
         EXPECT_EQ(dash["CutAnimFrame"], Json::Value(3));
         EXPECT_EQ(dash["Note"], Json::Value("other keys stay too"));
     }},
    {"FailedRewrite",
     [] {
         // The writer's temporary file cannot be made where a folder of that name stands.
         fs::remove(PlayerRig::DataFile());
         fs::create_directories(PlayerRig::PlayerFolder() / (std::string(Player::DataFileName) + ".tmp"));
     },
     [](const Outcome& o) {
         EXPECT_TRUE(ComplainedAboutData(o.printed)) << o.printed;
         EXPECT_FALSE(fs::is_regular_file(PlayerRig::DataFile()));
         ExpectDefaultRow(o.player->attackData[Walk]);
         EXPECT_EQ(o.player->state, Idle) << "construction went on to the end";
     }},
};

class PlayerDataTest : public PlayerRigTest
{};

// Each case on a stage and a scratch folder of its own.
TEST_F(PlayerDataTest, ReadsWhatItCanAndRewritesAsDesigned)
{
    for (const DataCase& c : DataCases)
    {
        SCOPED_TRACE(c.name);
        // Plain assignment would build the new rig while the old one and its scratch folder still
        // existed.
        rig.reset();
        rig = std::make_unique<PlayerRig>();
        rig->Ground();
        c.prepare();
        Outcome o;
        o.before = ReadWholeFile(PlayerRig::DataFile());
        // Only the construction is captured, so complaints from other steps cannot count. The
        // capture ends before the ASSERT, so a failure does not leave stdout redirected.
        testing::internal::CaptureStdout();
        o.player = rig->Spawn({960.0f, PlayerRig::FloorTop});
        o.printed = testing::internal::GetCapturedStdout();
        ASSERT_NE(o.player, nullptr) << o.printed;
        o.after = ReadWholeFile(PlayerRig::DataFile());
        c.check(o);

        // Whatever the file held, the player plays: each row is used in its state.
        for (const int state : {Idle, LightAttack1, TakeDamage})
        {
            // Entered directly rather than by keys, so the rows some cases spoil are used whatever
            // the player was doing.
            o.player->ChangeState(state);
            rig->Frames(10);
        }
        EXPECT_TRUE(o.player->visible);
    }
}

// A file the player wrote, edited by hand, is read back without a complaint and rewritten byte for
// byte as the writer would write it.
TEST_F(PlayerDataTest, ReadsBackAnEditedFileAndRewritesItUnchanged)
{
    rig->Ground();
    // Makes the first player write a complete file, which then serves as the base for the edit.
    fs::remove(PlayerRig::DataFile());
    Player* first = rig->Spawn({960.0f, PlayerRig::FloorTop});
    ASSERT_NE(first, nullptr);
    Json::Value root = ParseJson(ReadWholeFile(PlayerRig::DataFile()));
    root["LightAttack1"] = Entry(3, 1, 2);
    // Changes one member and keeps the rest of the entry; 7.5 also shows that fractions survive.
    root["HeavyAttack"]["DamageAmount"] = 7.5;
    WriteData(root);
    // The reference is the file after the edit, not what the first player wrote.
    const std::string edited = ReadWholeFile(PlayerRig::DataFile());
    delete first;
    // Rig and stage both still point at the deleted player; clear them before anything uses them.
    rig->player = nullptr;
    rig->stage->player = nullptr;

    testing::internal::CaptureStdout();
    Player* second = rig->Spawn({960.0f, PlayerRig::FloorTop});
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(ComplainedAboutData(printed)) << printed;
    ExpectRow(second->attackData[LightAttack1], 3.0f, 1, 2);
    EXPECT_FLOAT_EQ(second->attackData[HeavyAttack].damageAmount, 7.5f);
    EXPECT_EQ(ReadWholeFile(PlayerRig::DataFile()), edited);
}
}
