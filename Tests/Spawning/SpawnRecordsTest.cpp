/*
 * Pins down how stored level objects are turned into spawn data, from single flag texts up to
 * complete player and enemy records. Each test builds a snapshot in memory with Record, passes it
 * to a reader and compares the outputs, and where warnings matter Printed captures the console
 * text. The readers follow one pattern: a wrong type id is refused and leaves the outputs alone,
 * while a bad property in an accepted record falls back to a default without rejecting the record.
 */
#include "States/Game/SpawnRecords.h"

#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Properties are kept as text pairs in the given order, and the position goes into the transform,
// which is where the readers take it from.
ObjectSnapshot Record(const std::string& typeId, Vec2 position,
                      std::vector<std::pair<std::string, std::string>> properties = {})
{
    ObjectSnapshot record;
    record.objectId = "obj_7";
    record.typeId = typeId;
    record.transform.position = position;
    for (auto& [id, value] : properties)
    {
        record.properties.push_back({id, value});
    }
    return record;
}

// Whatever the call printed on the console (the log's lines).
template <class Call>
std::string Printed(Call call)
{
    // Only one capture of stdout can be open at a time, so calls to Printed must not be nested.
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}
}

TEST(SpawnRecords, ParseBoolTextAcceptsOnlyOneTrueAndOnInAnyCase)
{
    // There is no trimming and no number parsing: " 1", "1 " and "01" are all false, although each
    // would read as the number 1.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},    {"true", true},   {"TRUE", true}, {"True", true}, {"tRuE", true},
        {"on", true},   {"ON", true},     {"On", true},   {"", false},    {"0", false},
        {"yes", false}, {" 1", false},    {"1 ", false},  {"01", false},  {"true ", false},
        {"off", false}, {"false", false}, {"t", false},   {"2", false},   {"onn", false},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(ParseBoolText(text), expected);
    }
    // The explicit length keeps the zero byte in the string. Built from the literal alone, it
    // would end after the "1" and be true.
    EXPECT_FALSE(ParseBoolText(std::string("1\0", 2))) << "a byte after the one";
    EXPECT_FALSE(ParseBoolText("\xff\xfe")) << "binary junk";
}

TEST(SpawnRecords, PlayerSpawnRecordTakesExactTypeIdsAndReadsItsFlags)
{
    struct Case
    {
        const char* name;
        ObjectSnapshot record;
        bool accepted;
        bool active;
        bool isDefault;
    };
    const Case cases[] = {
        {"display name", Record("Player Spawn", {10.0f, -20.0f}, {{"Active Spawn", "1"}}), true, true, false},
        {"class name", Record("LevelPlayerSpawn", {10.0f, -20.0f}, {{"Default Spawn", "on"}}), true, false,
         true},
        {"both flags",
         Record("Player Spawn", {10.0f, -20.0f}, {{"Default Spawn", "TRUE"}, {"Active Spawn", "On"}}), true,
         true, true},
        {"no flags stored", Record("Player Spawn", {10.0f, -20.0f}), true, false, false},
        {"flags that do not read",
         Record("Player Spawn", {10.0f, -20.0f}, {{"Active Spawn", "yes"}, {"Default Spawn", "\x01\x02"}}),
         true, false, false},
        {"lower case", Record("player spawn", {10.0f, -20.0f}, {{"Active Spawn", "1"}}), false, false, false},
        {"reported type name with a blank", Record("Level Player Spawn", {10.0f, -20.0f}), false, false,
         false},
        {"enemy spawn", Record("Enemy Spawn", {10.0f, -20.0f}), false, false, false},
        {"empty", Record("", {10.0f, -20.0f}), false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The starting values differ from what an accepted record without flags must yield. A
        // reader that skipped absent flags would leave them true and fail, and a rejected record
        // must leave all three as set here.
        Vec2 position{-1.0f, -1.0f};
        bool active = true;
        bool isDefault = true;
        const bool accepted = ReadPlayerSpawnRecord(c.record, position, active, isDefault);
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(position, Vec2(10.0f, -20.0f));
            EXPECT_EQ(active, c.active);
            EXPECT_EQ(isDefault, c.isDefault);
        }
        else
        {
            EXPECT_EQ(position, Vec2(-1.0f, -1.0f)) << "outputs untouched";
            EXPECT_TRUE(active);
            EXPECT_TRUE(isDefault);
        }
    }
}

TEST(SpawnRecords, EnemySpawnRecordTakesExactTypeIdsOnly)
{
    // Near misses: other case, a trailing blank, the other spawn type, a shortened name and no
    // name. The record holds a valid count of 3, so a reader that wrote before checking the type
    // would change the 7.
    for (const char* typeId : {"enemy spawn", "Enemy spawn", "LevelEnemySpawn ", "Player Spawn", "Enemy", ""})
    {
        SCOPED_TRACE(typeId);
        EnemySpawnRecord out;
        out.x = 5.0f;
        out.count = 7;
        EXPECT_FALSE(ReadEnemySpawnRecord(Record(typeId, {1.0f, 2.0f}, {{"Spawn Count", "3"}}), out));
        EXPECT_EQ(out.x, 5.0f) << "out untouched";
        EXPECT_EQ(out.count, 7);
    }
    for (const char* typeId : {"Enemy Spawn", "LevelEnemySpawn"})
    {
        SCOPED_TRACE(typeId);
        EnemySpawnRecord out;
        // Filled with leftovers on purpose: a record without properties must still overwrite every
        // field, so that one record can be reused for several objects.
        out.radius = 99.0f;
        out.count = 7;
        ASSERT_TRUE(ReadEnemySpawnRecord(Record(typeId, {500.0f, 300.0f}), out));
        EXPECT_EQ(out.x, 500.0f);
        EXPECT_EQ(out.y, 300.0f);
        EXPECT_EQ(out.radius, 0.0f) << "the defaults, not what the caller left there";
        EXPECT_EQ(out.count, 1);
        EXPECT_EQ(out.type, EnemyType::RedRobot);
    }
}

// A stored number is taken only when it fills its whole text; anything else keeps the default and
// says so, and nothing that a file can hold stops the load.
TEST(SpawnRecords, EnemySpawnNumbersReadWholeFieldsWithClampsAndDefaults)
{
    struct Case
    {
        const char* property;
        std::string text;
        float radius;
        int count;
        EnemyType type;
        bool warns;
    };
    // Each row stores one property, so the other two columns show the defaults: radius 0, count 1,
    // RedRobot. Readable but out-of-range values are clamped silently: radius -50 gives 0, count
    // -5 gives 1, type 9 gives BossFinal (5) and type -3 gives GroundHeavy (0). Unreadable ones
    // give the default and a warning, as do nan, infinity and exponents too large or too small for
    // a float. A leading blank is accepted, a trailing one is not. The literal with the zero byte
    // is split because "\00" would be read as a single escape.
    const Case cases[] = {
        {"Spawn Radius", "100", 100.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Radius", "12.5", 12.5f, 1, EnemyType::RedRobot, false},
        {"Spawn Radius", " 40", 40.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Radius", "-50", 0.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Radius", "1e3", 1000.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Radius", "40 ", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "3abc", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "nan", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "-inf", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "1e99", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius", "1e-99", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Radius",
         std::string("5\0"
                     "0",
                     3),
         0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "3", 0.0f, 3, EnemyType::RedRobot, false},
        {"Spawn Count", "50", 0.0f, 50, EnemyType::RedRobot, false},
        {"Spawn Count", "1000", 0.0f, 1000, EnemyType::RedRobot, false},
        {"Spawn Count", "2", 0.0f, 2, EnemyType::RedRobot, false},
        {"Spawn Count", "1", 0.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Count", "0", 0.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Count", "-5", 0.0f, 1, EnemyType::RedRobot, false},
        {"Spawn Count", "3abc", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "3.0", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "nan", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "99999999999999999999999", 0.0f, 1, EnemyType::RedRobot, true},
        {"Spawn Count", "\xff\x00\x7f", 0.0f, 1, EnemyType::RedRobot, true},
        {"Enemy Type", "0", 0.0f, 1, EnemyType::GroundHeavy, false},
        {"Enemy Type", "3", 0.0f, 1, EnemyType::ClassicTurret, false},
        {"Enemy Type", "5", 0.0f, 1, EnemyType::BossFinal, false},
        {"Enemy Type", "9", 0.0f, 1, EnemyType::BossFinal, false},
        {"Enemy Type", "-3", 0.0f, 1, EnemyType::GroundHeavy, false},
        {"Enemy Type", "9abc", 0.0f, 1, EnemyType::RedRobot, true},
        {"Enemy Type", "Boss Mecha", 0.0f, 1, EnemyType::RedRobot, true},
        {"Enemy Type", "", 0.0f, 1, EnemyType::RedRobot, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + " \"" + c.text + "\"");
        EnemySpawnRecord out;
        bool accepted = false;
        const std::string printed = Printed([&] {
            accepted = ReadEnemySpawnRecord(Record("Enemy Spawn", {0.0f, 0.0f}, {{c.property, c.text}}), out);
        });
        ASSERT_TRUE(accepted);
        EXPECT_EQ(out.radius, c.radius);
        EXPECT_EQ(out.count, c.count);
        EXPECT_EQ(out.type, c.type);
        const bool warned = printed.find("[WARNING]") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << printed;
        if (c.warns)
        {
            // With many objects in a level, the warning is only useful if it tells which object
            // and which property to correct.
            EXPECT_NE(printed.find("obj_7"), std::string::npos) << "names the object: " << printed;
            EXPECT_NE(printed.find(c.property), std::string::npos) << printed;
        }
    }
}

TEST(SpawnRecords, StoredCountAboveTheCapSpawnsTheCapWithAWarningNamingTheObject)
{
    // The texts step over the cap by one, stay within a 32-bit int, exceed it, and reach the
    // largest signed 64-bit value. All must end at the cap, so the number has to be compared
    // before it is narrowed to int. A number beyond 64 bits counts as unreadable instead and gives
    // 1, as the table above shows.
    for (const char* text : {"1001", "2000000000", "3000000000", "9223372036854775807"})
    {
        SCOPED_TRACE(text);
        ObjectSnapshot record = Record("LevelEnemySpawn", {0.0f, 0.0f}, {{"Spawn Count", text}});
        // Differs from the id that Record fills in, so the warning must take its name from this
        // record.
        record.objectId = "obj_42";
        EnemySpawnRecord out;
        const std::string printed = Printed([&] { ASSERT_TRUE(ReadEnemySpawnRecord(record, out)); });
        EXPECT_EQ(out.count, LevelEnemySpawn::MaxSpawnCount);
        EXPECT_NE(printed.find("[WARNING]"), std::string::npos) << printed;
        EXPECT_NE(printed.find("obj_42"), std::string::npos) << printed;
    }
    // The cap itself is allowed: a stored 1000 passes without a warning in the table above, and
    // 1001 is the first value to be cut.
    EXPECT_EQ(LevelEnemySpawn::MaxSpawnCount, 1000);
}

TEST(SpawnRecords, EnemySpawnReadsEveryFieldOfOneRecord)
{
    EnemySpawnRecord out;
    // The Position text disagrees with the transform on purpose, to show which one counts. The
    // unknown property must be skipped without spoiling the fields beside it.
    ASSERT_TRUE(ReadEnemySpawnRecord(Record("Enemy Spawn", {500.0f, 300.0f},
                                            {{"Position", "1,2"},
                                             {"Spawn Radius", "100"},
                                             {"Spawn Count", "3"},
                                             {"Enemy Type", "4"},
                                             {"Unknown", "junk"}}),
                                     out));
    EXPECT_EQ(out.x, 500.0f) << "from the transform, not the Position property";
    EXPECT_EQ(out.y, 300.0f);
    EXPECT_EQ(out.radius, 100.0f);
    EXPECT_EQ(out.count, 3);
    EXPECT_EQ(out.type, EnemyType::BossMecha);
}
