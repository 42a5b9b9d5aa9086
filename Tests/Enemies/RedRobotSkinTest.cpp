#include "States/Game/Actor/Enemy/GroundEnemies/RedRobot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SkinCase
{
    const char* theme;
    uint32_t remainder;  ///< of the hash of theme + "|RedRobot", modulo 15
    const char* skin;
};

// The four themes the levels give never draw the rare skin; a theme whose hash is a multiple of 15 does.
TEST(RedRobot, SkinFollowsTheHashOfTheTheme)
{
    const SkinCase cases[] = {
        {"Submerged_City", 11, "Submerged_City"},
        {"UnderGround", 6, "UnderGround"},
        {"UnderWater", 4, "UnderWater"},
        {"default", 12, "default"},
        {"theme46", 0, "BlueGem"},
    };
    for (const SkinCase& c : cases)
    {
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(SkinHash(std::string(c.theme) + "|RedRobot") % RedRobot::RareSkinOdds, c.remainder);
        EXPECT_EQ(RedRobot::SkinFor(c.theme), c.skin);
    }
}

// FNV-1a's published values: the empty text is the offset basis, and bytes above 127 count unsigned.
TEST(RedRobot, SkinHashIsFnv1a)
{
    EXPECT_EQ(SkinHash(""), 2166136261u);
    EXPECT_EQ(SkinHash("a"), 0xe40c292cu);
    EXPECT_EQ(SkinHash("foobar"), 0xbf9cf968u);
    EXPECT_EQ(SkinHash("\xff"), (2166136261u ^ 0xffu) * 16777619u);
}
}
