/*
 * Checks which spawn becomes the player's start, first from bare candidates and then from stored
 * level records. Both tests run a table of named cases through ChoosePlayerStart and compare the
 * optional position it returns. An active spawn outranks a default one, and a default one outranks
 * an unflagged one. Among several active or several default spawns the last wins, but among
 * unflagged ones the first does.
 */
#include "States/Game/PlayerStart.h"

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(PlayerStart, TakesTheLastActiveThenTheLastDefaultThenTheFirstSpawn)
{
    using C = PlayerStartCandidate;
    // Each candidate is a position, then its active flag, then its default flag. With an active
    // spawn at 10 and defaults at 20 and 30, the answer is 10: order only decides between spawns
    // of equal rank.
    const struct
    {
        const char* name;
        std::vector<C> spawns;
        // No value means that no spawn was found, which differs from a spawn placed at the origin.
        std::optional<Vec2> expected;
    } cases[] = {
        {"no spawn: the player keeps the origin", {}, std::nullopt},
        {"none flagged: the first", {C{{10, 0}, false, false}, C{{20, 0}, false, false}}, Vec2{10, 0}},
        {"only one, unflagged", {C{{7, 8}, false, false}}, Vec2{7, 8}},
        {"two active: the later",
         {C{{10, 0}, true, false}, C{{20, 0}, false, false}, C{{30, 0}, true, false}},
         Vec2{30, 0}},
        {"active before defaults still wins",
         {C{{10, 0}, true, false}, C{{20, 0}, false, true}, C{{30, 0}, false, true}},
         Vec2{10, 0}},
        {"active after defaults wins",
         {C{{10, 0}, false, true}, C{{20, 0}, true, false}, C{{30, 0}, false, true}},
         Vec2{20, 0}},
        {"two defaults: the later",
         {C{{10, 0}, false, true}, C{{20, 0}, false, false}, C{{30, 0}, false, true}},
         Vec2{30, 0}},
        {"active and default counts as active",
         {C{{10, 0}, true, true}, C{{20, 0}, false, true}},
         Vec2{10, 0}},
        {"a later plain active beats an earlier active default",
         {C{{10, 0}, true, true}, C{{20, 0}, true, false}},
         Vec2{20, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::optional<Vec2> chosen = ChoosePlayerStart(c.spawns);
        // Must hold before the positions are compared: it guarantees that expected has a value
        // whenever chosen does.
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen)
        {
            EXPECT_FLOAT_EQ(chosen->x, c.expected->x);
            EXPECT_FLOAT_EQ(chosen->y, c.expected->y);
        }
    }
}

namespace
{
// A null flag leaves its property out of the record, while "0" stores it with a false value, so
// the cases can cover both.
ObjectSnapshot SpawnRecord(const std::string& typeId, Vec2 at, const char* active, const char* isDefault)
{
    ObjectSnapshot record;
    // Built from the whole part of x, so a spawn at x = 10 becomes obj_10. Records within one case
    // need different x values to get different ids.
    record.objectId = "obj_" + std::to_string(static_cast<int>(at.x));
    record.typeId = typeId;
    record.transform.position = at;
    if (active)
    {
        record.properties.push_back({"Active Spawn", active});
    }
    if (isDefault)
    {
        record.properties.push_back({"Default Spawn", isDefault});
    }
    return record;
}
}

TEST(PlayerStart, ReadsTheFlagsOfTheStoredPlayerSpawnsAndPassesOverOtherRecords)
{
    const std::string P = "Player Spawn";
    // Flags are stored as text: "1", "on", "true" and "TRUE" count as true, but "yes" and " 1"
    // with its leading space do not. In that last case a true reading of either would move the
    // answer from 10 to 20. Both "Player Spawn" and "LevelPlayerSpawn" are accepted as type ids,
    // with upper and lower case significant.
    const struct
    {
        const char* name;
        std::vector<ObjectSnapshot> records;
        std::optional<Vec2> expected;
    } cases[] = {
        {"no record: the origin is the player's", {}, std::nullopt},
        {"none flagged: the first",
         {SpawnRecord(P, {10, 5}, nullptr, nullptr), SpawnRecord("LevelPlayerSpawn", {20, 5}, "0", "0")},
         Vec2{10, 5}},
        {"two active: the later",
         {SpawnRecord(P, {10, 5}, "1", nullptr), SpawnRecord(P, {20, 5}, "0", "1"),
          SpawnRecord(P, {30, 5}, "TRUE", nullptr)},
         Vec2{30, 5}},
        {"active against defaults",
         {SpawnRecord(P, {10, 5}, nullptr, "on"), SpawnRecord(P, {20, 5}, "true", nullptr),
          SpawnRecord(P, {30, 5}, nullptr, "1")},
         Vec2{20, 5}},
        {"a flag that does not read as true is false",
         {SpawnRecord(P, {10, 5}, nullptr, nullptr), SpawnRecord(P, {20, 5}, "yes", " 1")},
         Vec2{10, 5}},
        {"only exact type ids are spawns",
         {SpawnRecord("player spawn", {10, 5}, "1", nullptr),
          SpawnRecord("Floor Collider", {20, 5}, "1", nullptr)},
         std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Takes the stored records directly, so reading the flags and skipping other types are
        // tested along with the ranking.
        const std::optional<Vec2> chosen = ChoosePlayerStart(c.records);
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen)
        {
            EXPECT_FLOAT_EQ(chosen->x, c.expected->x);
            EXPECT_FLOAT_EQ(chosen->y, c.expected->y);
        }
    }
}
