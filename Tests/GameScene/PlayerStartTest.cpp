#include "States/Game/PlayerStart.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(PlayerStart, TakesTheLastActiveThenTheLastDefaultThenTheFirstSpawn)
{
    using C = PlayerStartCandidate;
    const struct
    {
        const char* name;
        std::vector<C> spawns;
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
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen)
        {
            EXPECT_FLOAT_EQ(chosen->x, c.expected->x);
            EXPECT_FLOAT_EQ(chosen->y, c.expected->y);
        }
    }
}
