/*
 * Drives a BloodSplashSystem by hand through the steps of a frame and checks its lists afterwards.
 * SpawnBlood fills drops, BeginFrame ages them and lists the dead, Update removes those and
 * records their stains as pending, and SettlePendingStains keeps the stains that touch solid mask
 * pixels. The mask has its own order of calls: BeginMask splits the area into parts, SetMaskPart
 * delivers the pixels of one part, and the mask counts as ready once the last part is in. The
 * tests build their own systems, so no drops or stains pass from one test to another.
 */
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodPaths.h"
#include "Miscellaneous/GameData.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

// The blood layer's logic: spawn caps, the dead-drop sweep, recording and settling stains against
// the collision mask, the mask's part split and the excluded names. No display: the GameData has no
// world and no asset cache, so drops have neither body nor picture.

namespace
{
constexpr float PixelsToDegrees = 180.0f / 3.14159265f;

// A mask of one part covering rect whose pixels are solid where solid(x, y) says (world pixels).
template <typename Solid>
void GiveMask(BloodSplashSystem& blood, sf::IntRect rect, Solid solid)
{
    // BeginMask has to come first, since it lays out the part that SetMaskPart(0) fills below. The
    // rect must fit within MaxMaskSide, or the split gives more than one part and the assertion
    // leaves this helper without a mask.
    const std::vector<sf::IntRect> parts =
        blood.BeginMask(sf::FloatRect(rect), BloodSplashSystem::MaxMaskSide);
    ASSERT_EQ(parts.size(), 1u);
    sf::Image image;
    image.create(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                 sf::Color::Transparent);
    for (int y = 0; y < rect.height; ++y)
    {
        for (int x = 0; x < rect.width; ++x)
        {
            // What solid returns becomes the alpha, the channel that decides solidity; the red is
            // arbitrary. Pixels are written relative to the image, while solid is asked in world
            // pixels, hence the added left and top.
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(200, 30, 30, solid(rect.left + x, rect.top + y)));
        }
    }
    blood.SetMaskPart(0, image);
}

// White has alpha 255, above the 200 that a settled stain may have, so the settling test can tell
// a tinted stain from an untouched one.
BloodStain StainAt(Vec2 position) { return {position, {0.1f, 0.1f}, 0.0f, sf::Color::White, 0}; }
}

class BloodSplashSystemTest : public ::testing::Test
{
protected:
    /// A working folder holding count empty stain pictures (the system only lists them).
    void MakeSplashFolder(int count)
    {
        // Must run before the system under test is constructed, because its list of pictures is
        // checked right after construction. File names are appended without a separator, so
        // SplashFolder has to end in one.
        std::filesystem::create_directories(BloodPaths::SplashFolder);
        for (int i = 1; i <= count; ++i)
        {
            std::ofstream(std::string(BloodPaths::SplashFolder) + "Blood" + std::to_string(i) + ".png");
        }
        // A file that is no picture: with count 0 the folder still holds this one, and the system
        // must list nothing.
        std::ofstream(std::string(BloodPaths::SplashFolder) + "notes.txt");
    }

    /// Spreads the spawning over frames so only the live cap applies.
    static void FillTo(BloodSplashSystem& blood, size_t live)
    {
        // Ends only if live is within the live cap of 3000; beyond it SpawnBlood adds nothing more
        // and the loop would never finish.
        while (blood.drops.size() < live)
        {
            blood.BeginFrame(0.0f);
            // Batches of 400 stay below the 500 drops a frame may spawn, and BeginFrame(0) opens a
            // new frame without ageing the drops already made.
            const size_t wanted = std::min<size_t>(live - blood.drops.size(), 400);
            // Inverts the 9.5 drops per unit of amount. The extra 0.01 keeps the truncation from
            // losing a drop: 400 gives 400.095 and so 400, while without it a last batch of 1
            // could come out as 0 and repeat forever.
            blood.SpawnBlood({0.0f, 0.0f}, {1.0f, 0.0f}, static_cast<float>(wanted) / 9.5f + 0.01f);
        }
        blood.BeginFrame(0.0f);
    }

    // Declared before data, so it is set up first and outlives it.
    ScratchFolder folder{"Blood"};
    GameData data;
};

TEST_F(BloodSplashSystemTest, SpawnCountFollowsTheAmountWithinTheFrameAndLiveCaps)
{
    struct Case
    {
        const char* what;
        size_t liveBefore;
        int spawnedBefore;  // this frame
        float amount;
        size_t added;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The count is amount times 9.5, rounded down, then cut to what both caps leave. An amount of
    // 2.2 asks for 20 drops, but 2990 live ones leave room for 10; with 495 already spawned this
    // frame, 5 of the 9 asked for remain. The NaN and 1e30 rows matter because converting such
    // floats to an integer is undefined in C++, so they must be dealt with before the conversion.
    const Case cases[] = {
        {"a tiny amount rounds down to nothing", 0, 0, 0.1f, 0},
        {"one unit", 0, 0, 1.0f, 9},
        {"a large spray meets the frame cap", 0, 0, 100.0f, 500},
        {"a second large spray in the same frame", 500, 500, 100.0f, 0},
        {"the frame cap counts what was asked before", 0, 495, 1.0f, 5},
        {"near the live cap", 2990, 0, 2.2f, 10},
        {"at the live cap", 3000, 0, 1.0f, 0},
        {"a negative amount", 0, 0, -4.0f, 0},
        {"not a number", 0, 0, nan, 0},
        {"a huge amount", 0, 0, 1e30f, 500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BloodSplashSystem blood(&data);
        FillTo(blood, c.liveBefore);
        // Set after FillTo, whose last BeginFrame starts a new count. Writing it directly lets a
        // row have 495 spawned but none alive, which tests the frame cap apart from the live cap.
        blood.spawnedThisFrame = c.spawnedBefore;
        blood.SpawnBlood({10.0f, 20.0f}, {0.0f, 1.0f}, c.amount);
        EXPECT_EQ(blood.drops.size(), c.liveBefore + c.added);
    }
}

TEST_F(BloodSplashSystemTest, DropsFlyWithinTheSprayCone)
{
    BloodSplashSystem blood(&data);
    const Vec2 direction{-1.0f, 1.0f};  // down and to the left, screen axes
    blood.SpawnBlood({0.0f, 0.0f}, direction, 40.0f);
    ASSERT_EQ(blood.drops.size(), 380u);
    const float around = std::atan2(direction.y, direction.x) * PixelsToDegrees;
    for (const Blood* drop : blood.drops)
    {
        EXPECT_EQ(drop->position, (Vec2{0.0f, 0.0f}));
        // A drop that hardly moves has no meaningful angle, so it can't be held to the cone.
        if (drop->velocity.Length() < 1e-3f)
        {
            continue;  // the random speed may be 0
        }
        float off = std::atan2(drop->velocity.y, drop->velocity.x) * PixelsToDegrees - around;
        // Folds the difference into -180..180, since atan2 jumps at 180 degrees. The spray points
        // at 135; a drop flying at 190 is reported as -170, which gives -305 and folds to the true
        // 55.
        off = std::remainder(off, 360.0f);
        EXPECT_GE(off, -54.5f);
        EXPECT_LE(off, 55.5f);
        EXPECT_LE(drop->velocity.Length(), 2990.5f);
    }
}

TEST_F(BloodSplashSystemTest, DeadDropsAreSweptLastFirstAndTheRestKeepTheirSwappedOrder)
{
    BloodSplashSystem blood(&data);
    blood.SpawnBlood({0.0f, 0.0f}, {1.0f, 0.0f}, 0.6f);  // 5 drops
    ASSERT_EQ(blood.drops.size(), 5u);
    const std::vector<Blood*> made = blood.drops;
    made[1]->dead = true;
    made[3]->dead = true;

    blood.BeginFrame(0.0f);
    // The indices must run from high to low because removal moves the last drop into the gap. With
    // 1 and 4 dead, removing 1 first would move drop 4 to place 1 and leave index 4 past the end.
    EXPECT_EQ(blood.deadIndices, (std::vector<int>{3, 1}));
    blood.Update();

    // 3 takes the last drop's place, then 1 takes the new last one's.
    EXPECT_EQ(blood.drops, (std::vector<Blood*>{made[0], made[4], made[2]}));
    EXPECT_TRUE(blood.deadIndices.empty());

    // A long frame ends every drop's lifetime.
    blood.BeginFrame(1.0f);
    blood.Update();
    EXPECT_TRUE(blood.drops.empty());
}

TEST_F(BloodSplashSystemTest, StainsAreRecordedOnlyOnceTheMaskIsReadyAndThereArePictures)
{
    struct Case
    {
        const char* what;
        int pictures;
        bool mask;
        size_t pending;
    };
    const Case cases[] = {
        {"mask still being built", 2, false, 0},
        {"mask ready", 2, true, 4},
        {"no stain pictures", 0, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removes the pictures of the row before; otherwise the last row, which needs none, would
        // still find two.
        std::filesystem::remove_all("Assets");
        MakeSplashFolder(c.pictures);
        BloodSplashSystem blood(&data);
        ASSERT_EQ(blood.splashPaths.size(), static_cast<size_t>(c.pictures));
        if (c.mask)
        {
            GiveMask(blood, {0, 0, 8, 8}, [](int, int) { return 255; });
        }
        blood.SpawnBlood({3.0f, 4.0f}, {1.0f, 0.0f}, 0.5f);  // 4 drops
        // One second outlasts the longest lifetime of a drop, 0.25 s, so this frame ends them all
        // and Update decides whether their stains are recorded.
        blood.BeginFrame(1.0f);
        blood.Update();
        EXPECT_TRUE(blood.drops.empty());
        ASSERT_EQ(blood.pendingStains.size(), c.pending);
        for (const BloodStain& stain : blood.pendingStains)
        {
            // Without a body a drop stays where it was made, so its stain lies at the spawn point.
            EXPECT_EQ(stain.position, (Vec2{3.0f, 4.0f}));
            EXPECT_GE(stain.textureIndex, 0);
            EXPECT_LT(stain.textureIndex, c.pictures);
            EXPECT_GT(stain.scale.x, 0.0f);
        }
        // The mask is solid throughout, so every pending stain settles. In the rows that recorded
        // none, this checks that settling an empty list does no harm.
        blood.SettlePendingStains();
        EXPECT_EQ(blood.stains.size(), c.pending);
        EXPECT_TRUE(blood.pendingStains.empty());
    }
}

TEST_F(BloodSplashSystemTest, AStainIsOnASurfaceWithinOnePixelOfASolidMaskPixel)
{
    // One part over x 100..119, y 200..209: the row y = 200 is almost opaque (thresholded away),
    // the rows from y = 205 down are solid.
    BloodSplashSystem blood(&data);
    GiveMask(blood, {100, 200, 20, 10}, [](int, int y) { return y == 200 ? 235 : y >= 205 ? 255 : 0; });
    ASSERT_TRUE(blood.maskReady);

    struct Case
    {
        Vec2 position;
        bool onSurface;
    };
    // A position is rounded down to its pixel, and that pixel and its neighbours are looked up.
    // For y = 204.5 this is row 204, whose neighbour 205 is solid; for 203.9 it is row 203, which
    // reaches only 204. On the left, x = 99.5 reaches column 100 of the part, while 98.2 stops at
    // 99.
    const Case cases[] = {
        {{110.0f, 206.0f}, true},   // inside the solid rows
        {{110.0f, 204.5f}, true},   // one pixel above the top edge
        {{110.0f, 203.9f}, false},  // two pixels above it
        {{99.5f, 207.0f}, true},    // one pixel left of the part, next to a solid column
        {{98.2f, 207.0f}, false},   // two pixels left
        {{119.9f, 209.9f}, true},   // the last pixel of the part
        {{130.0f, 207.0f}, false},  // outside the part
        {{110.0f, 200.5f}, false},  // on the row the threshold cleared
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position.ToString());
        EXPECT_EQ(blood.IsOnSurface(StainAt(c.position)), c.onSurface);
    }

    // Starting a new mask makes the old one unusable at once: a point that was on a surface above
    // no longer is, until the new part has its pixels.
    blood.BeginMask({0.0f, 0.0f, 4.0f, 4.0f}, BloodSplashSystem::MaxMaskSide);
    EXPECT_FALSE(blood.maskReady);
    EXPECT_FALSE(blood.IsOnSurface(StainAt({110.0f, 206.0f})));
}

TEST_F(BloodSplashSystemTest, AStainNearAPartBorderIsTestedAgainstTheNeighbouringPart)
{
    BloodSplashSystem blood(&data);
    // A width of 24 with a side cap of 16 gives a part over x 0..15 and one over 16..23. The
    // images below must have exactly these sizes to be accepted.
    const std::vector<sf::IntRect> parts = blood.BeginMask({0.0f, 0.0f, 24.0f, 4.0f}, 16);
    ASSERT_EQ(parts.size(), 2u);
    sf::Image empty;
    empty.create(16, 4, sf::Color::Transparent);
    sf::Image solid;
    solid.create(8, 4, sf::Color(0, 0, 0, 255));
    blood.SetMaskPart(0, empty);
    EXPECT_FALSE(blood.maskReady);
    blood.SetMaskPart(1, solid);
    EXPECT_TRUE(blood.maskReady);

    EXPECT_TRUE(blood.IsOnSurface(StainAt({20.0f, 2.0f})));
    // Pixel 15 belongs to the empty first part, but its neighbour 16 is solid in the second. From
    // 14.5 the search reaches only pixel 15, so the next check finds nothing.
    EXPECT_TRUE(blood.IsOnSurface(StainAt({15.5f, 2.0f})));
    EXPECT_FALSE(blood.IsOnSurface(StainAt({14.5f, 2.0f})));
}

TEST_F(BloodSplashSystemTest, APartGivenPixelsOfAnotherSizeHoldsNothingSolid)
{
    BloodSplashSystem blood(&data);
    ASSERT_EQ(blood.BeginMask({0.0f, 0.0f, 8.0f, 4.0f}, BloodSplashSystem::MaxMaskSide).size(), 1u);
    sf::Image solid;
    solid.create(8, 5, sf::Color(0, 0, 0, 255));
    // The log level is a global shared with other tests, so it is put back right after the call,
    // before a check can leave the test early.
    const int saved = MinimumLogLevel;
    MinimumLogLevel = 5;  // the mismatch is logged
    blood.SetMaskPart(0, solid);
    MinimumLogLevel = saved;
    // The rejected part still counts as delivered, so a wrong size can't keep the mask waiting
    // forever; the part just holds no solid pixels.
    EXPECT_TRUE(blood.maskReady);
    EXPECT_TRUE(blood.maskParts[0].solid.IsEmpty());
    EXPECT_FALSE(blood.IsOnSurface(StainAt({3.0f, 2.0f})));
}

TEST_F(BloodSplashSystemTest, SettlingKeepsStainsOnSurfacesTintsThemAndEvictsTheOldest)
{
    BloodSplashSystem blood(&data);
    GiveMask(blood, {0, 0, 10, 10}, [](int, int y) { return y >= 5 ? 255 : 0; });
    for (size_t i = 0; i < blood.maxStains; ++i)
    {
        // The list is filled to its cap, with x as the age: 0 is the oldest. These stains lie in
        // the air at y = 0 and yet stay, because settling tests the pending ones alone.
        blood.stains.push_back(StainAt({static_cast<float>(i), 0.0f}));
    }
    blood.pendingStains = {StainAt({2.0f, 7.0f}), StainAt({2.0f, 1.0f}), StainAt({3.0f, 6.0f})};

    blood.SettlePendingStains();

    ASSERT_EQ(blood.stains.size(), BloodSplashSystem::DefaultMaxStains);
    // The one in the air never settled; the two that did pushed the two oldest out.
    EXPECT_EQ(blood.stains.front().position, (Vec2{2.0f, 0.0f}));
    // The two that settle keep their pending order at the end of the list, and x = 0 and 1 fall
    // out at the front.
    EXPECT_EQ(blood.stains[blood.stains.size() - 2].position, (Vec2{2.0f, 7.0f}));
    EXPECT_EQ(blood.stains.back().position, (Vec2{3.0f, 6.0f}));
    for (const BloodStain* stain : {&blood.stains.back(), &blood.stains[blood.stains.size() - 2]})
    {
        EXPECT_GE(stain->colour.r, 233);
        EXPECT_GE(stain->colour.g, 245);
        EXPECT_GE(stain->colour.a, 50);
        EXPECT_LE(stain->colour.a, 200);
    }
    EXPECT_TRUE(blood.pendingStains.empty());
}

TEST_F(BloodSplashSystemTest, MaskPartsCoverTheAreaInWholePixelsWithinTheSideCap)
{
    struct Case
    {
        const char* what;
        sf::FloatRect area;
        int maxSide;
        std::vector<sf::IntRect> parts;
    };
    // Left and top round down, right and bottom round up: 10.5 + 100.2 = 110.7 gives 10..111, a
    // width of 101, and -3.2 becomes -4. Width beyond the cap continues in further parts, the last
    // taking the rest: 40000 - 2 x 16384 = 7232. Height is cut at the cap instead, so the lower
    // end of a very tall level gets no mask.
    const Case cases[] = {
        {"the frame", {0.0f, 0.0f, 1920.0f, 1080.0f}, 16384, {{0, 0, 1920, 1080}}},
        {"fractions round outward", {10.5f, -3.2f, 100.2f, 50.0f}, 16384, {{10, -4, 101, 51}}},
        {"an empty area keeps one pixel", {5.0f, 5.0f, 0.0f, 0.0f}, 16384, {{5, 5, 1, 1}}},
        {"a wide level under the design cap",
         {0.0f, 0.0f, 40000.0f, 2000.0f},
         32768,
         {{0, 0, 32768, 2000}, {32768, 0, 7232, 2000}}},
        {"the same level under Mesa's texture size",
         {0.0f, 0.0f, 40000.0f, 2000.0f},
         16384,
         {{0, 0, 16384, 2000}, {16384, 0, 16384, 2000}, {32768, 0, 7232, 2000}}},
        {"a tall level is cut", {-100.0f, -50.0f, 300.0f, 40000.0f}, 16384, {{-100, -50, 300, 16384}}},
        {"exactly one part wide", {0.0f, 0.0f, 16384.0f, 10.0f}, 16384, {{0, 0, 16384, 10}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BloodSplashSystem::MaskPartRects(c.area, c.maxSide), c.parts);
    }
}

TEST_F(BloodSplashSystemTest, ThresholdKeepsOnlyNearlyOpaquePixelsAsSolid)
{
    sf::Image image;
    image.create(4, 1);
    image.setPixel(0, 0, sf::Color(10, 20, 30, 255));
    // 241 and 240 stand on the two sides of the limit: alpha must be above 240 to count as solid,
    // whatever the colour.
    image.setPixel(1, 0, sf::Color(255, 255, 255, 241));
    image.setPixel(2, 0, sf::Color(255, 0, 0, 240));
    image.setPixel(3, 0, sf::Color(0, 0, 0, 0));
    const BloodMaskBits solid = BloodSplashSystem::ThresholdMaskImage(image);
    ASSERT_EQ(solid.Width(), 4u);
    ASSERT_EQ(solid.Height(), 1u);
    EXPECT_TRUE(solid.IsSolid(0, 0));
    EXPECT_TRUE(solid.IsSolid(1, 0));
    EXPECT_FALSE(solid.IsSolid(2, 0));
    EXPECT_FALSE(solid.IsSolid(3, 0));
}

TEST_F(BloodSplashSystemTest, ExcludedNamesMatchAnyLetterCaseAnywhereInTheName)
{
    BloodSplashSystem blood(&data);
    EXPECT_EQ(blood.excludedNames, (std::vector<std::string>{"Player", "Enemy", "Boss", "RedRobot", "Rope"}));
    // An empty entry would be found inside every name and exclude everything, so it is ignored.
    // "PLAYER" differs from an existing entry only in case and is not added again, so the five
    // names grow to six.
    blood.AddExcludedName("");
    blood.AddExcludedName("PLAYER");
    blood.AddExcludedName("Crate");
    EXPECT_EQ(blood.excludedNames.size(), 6u);

    struct Case
    {
        const char* name;
        bool excluded;
    };
    // The entry has to occur within the name, not the other way round: "Rop" is part of "Rope" but
    // is not excluded. "wooden crate" matches the entry added above.
    const Case cases[] = {
        {"Rope_2", true},       {"xxENEMYxx", true}, {"redrobot", true}, {"BossFinal", true},
        {"wooden crate", true}, {"Actor_3", false},  {"", false},        {"Rop", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blood.IsExcludedName(c.name), c.excluded);
    }
}

TEST_F(BloodSplashSystemTest, ClearDeletesTheDropsAndForgetsTheStains)
{
    BloodSplashSystem blood(&data);
    blood.SpawnBlood({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f);
    blood.stains.push_back(StainAt({1.0f, 1.0f}));
    blood.pendingStains.push_back(StainAt({1.0f, 1.0f}));
    blood.Clear();
    EXPECT_TRUE(blood.drops.empty());
    EXPECT_TRUE(blood.stains.empty());
    EXPECT_TRUE(blood.pendingStains.empty());
    // Spraying again after a clear works as before.
    blood.BeginFrame(0.0f);
    // The new frame brings a fresh allowance, and one unit gives 9 drops again, so nothing of the
    // 19 sprayed before the clear is still counted.
    blood.SpawnBlood({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f);
    EXPECT_EQ(blood.drops.size(), 9u);
}
