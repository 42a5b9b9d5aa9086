/*
 * Pins down the arithmetic of the layered grid: how speed, alpha and scale spread from the near
 * layer 0 to the far layer 9, how big each texture rectangle becomes, and how offsets move and
 * wrap. InitLayers takes just a tile size, so the tests need neither a picture nor a display.
 * Layers are created first, then the settings are applied to whatever layers exist, and Update
 * moves them last. Several tests write to the layers directly to reach a state at once.
 */
#include "States/Menu/LayeredGridBackground.h"

#include "Miscellaneous/Core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// A 128-pixel grid tile over the 1920x1080 frame, set up as every title screen sets it up.
const sf::Vector2u Tile{128, 128};
const Vec2 Frame{1920.0f, 1080.0f};

void ApplySharedSettings(LayeredGridBackground& grid)
{
    // Each setter takes the far value first and the near value second, so layer 0 gets speed 5 and
    // layer 9 gets 0.1.
    grid.SetSpeeds(0.1f, 5.0f);
    grid.SetAlphas(0.0f, 0.5f);
    grid.SetScales(0.01f, 0.5f);
}

// Expected values of one layer. Speed and alpha follow the steep curve, whereas scale falls in
// equal steps of 0.49 / 9, about 0.0544.
struct LayerRow
{
    float speed;
    // On the 0 to 255 scale with the fraction dropped: 0.5 x 255 = 127.5 gives 127.
    int alpha;
    float scale;
};

// Layer 0 (near) is the largest, fastest and most opaque; the last two are fully transparent.
constexpr LayerRow SharedLayers[LayeredGridBackground::LayerCount] = {
    {5.0f, 127, 0.5f},     {2.897f, 72, 0.4456f}, {1.691f, 41, 0.3911f}, {0.999f, 23, 0.3367f},
    {0.601f, 13, 0.2822f}, {0.373f, 7, 0.2278f},  {0.243f, 3, 0.1733f},  {0.168f, 1, 0.1189f},
    {0.125f, 0, 0.0644f},  {0.1f, 0, 0.01f}};
}

TEST(LayeredGridBackground, TenLayersWithTheSharedSettings)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    ApplySharedSettings(grid);
    ASSERT_EQ(grid.layers.size(), 10u);
    for (size_t i = 0; i < grid.layers.size(); ++i)
    {
        SCOPED_TRACE("layer " + std::to_string(i));
        const GridLayer& layer = grid.layers[i];
        EXPECT_NEAR(layer.speed, SharedLayers[i].speed, 1e-3f);
        EXPECT_EQ(layer.sprite.getColor().a, SharedLayers[i].alpha);
        EXPECT_EQ(layer.sprite.getColor().r, 255) << "the grid keeps its own colours";
        EXPECT_NEAR(layer.sprite.getScale().x, SharedLayers[i].scale, 1e-4f);
        EXPECT_EQ(layer.sprite.getScale().x, layer.sprite.getScale().y);

        // At its scale the layer spans at least twice the frame, in whole pairs of tiles.
        const sf::IntRect rect = layer.sprite.getTextureRect();
        // The rectangle is measured in texture pixels; multiplied by the scale it gives pixels on
        // the frame.
        const float s = layer.sprite.getScale().x;
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.width % (2 * 128), 0);
        EXPECT_EQ(rect.height % (2 * 128), 0);
        EXPECT_GE(static_cast<float>(rect.width) * s, 2.0f * Frame.x - 1e-2f);
        EXPECT_GE(static_cast<float>(rect.height) * s, 2.0f * Frame.y - 1e-2f);
        // The upper bound allows less than one spare pair of tiles. For layer 0 a pair is 128
        // frame pixels wide, so its width must lie from 3840 to below 3968, and it is 7680 x 0.5 =
        // 3840.
        EXPECT_LT(static_cast<float>(rect.width) * s, 2.0f * Frame.x + 2.0f * 128.0f * s);
    }
    EXPECT_EQ(grid.layers[0].sprite.getTextureRect(), sf::IntRect(0, 0, 30 * 2 * 128, 17 * 2 * 128))
        << "ceil(1920 / 64) and ceil(1080 / 64) tiles, twice over";
}

// Before SetScales runs, the rectangle is simply two 128-pixel tiles each way, whatever the frame
// size.
TEST(LayeredGridBackground, FreshLayersRepeatTheTileTwiceAndSitStill)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    for (const GridLayer& layer : grid.layers)
    {
        EXPECT_EQ(layer.sprite.getTextureRect(), sf::IntRect(0, 0, 256, 256));
        EXPECT_EQ(layer.offset, Vec2());
        EXPECT_EQ(layer.drift, Vec2());
        EXPECT_EQ(layer.speed, 0.0f);
    }
}

TEST(LayeredGridBackground, AlphasAreClampedToZeroAndOne)
{
    LayeredGridBackground clamped;
    clamped.InitLayers(Frame, Tile);
    // The far value 1.5 becomes 1 and the near value -2 becomes 0. This also turns the usual order
    // round: the front layer vanishes and the back one is opaque.
    clamped.SetAlphas(1.5f, -2.0f);
    LayeredGridBackground plain;
    plain.InitLayers(Frame, Tile);
    plain.SetAlphas(1.0f, 0.0f);
    for (size_t i = 0; i < clamped.layers.size(); ++i)
    {
        EXPECT_EQ(clamped.layers[i].sprite.getColor(), plain.layers[i].sprite.getColor()) << "layer " << i;
    }
    EXPECT_EQ(clamped.layers.front().sprite.getColor().a, 0);
    EXPECT_EQ(clamped.layers.back().sprite.getColor().a, 255);
}

TEST(LayeredGridBackground, InitAgainGivesTenFreshLayers)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    ApplySharedSettings(grid);
    // Drift, offset, speed, scale and colour are all changed first, so that anything carried over
    // by the second InitLayers would show.
    grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    grid.Update(0.5f, {30.0f, 30.0f});

    grid.InitLayers(Frame, Tile);
    ASSERT_EQ(grid.layers.size(), 10u);
    for (const GridLayer& layer : grid.layers)
    {
        EXPECT_EQ(layer.offset, Vec2());
        EXPECT_EQ(layer.drift, Vec2());
        EXPECT_EQ(layer.speed, 0.0f);
        EXPECT_EQ(layer.sprite.getScale(), sf::Vector2f(1.0f, 1.0f));
        EXPECT_EQ(layer.sprite.getColor(), sf::Color::White);
    }
}

TEST(LayeredGridBackground, DriftIsWholeNumbersWithinTheRangeFromTheSeededSource)
{
    Random::Seed(1234);
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    // Collected over all rounds: 20 rounds x 10 layers x 2 axes make 400 draws from 21 possible
    // values.
    std::set<float> seen;
    // Enough draws to see most of the 21 values on each axis.
    for (int round = 0; round < 20; ++round)
    {
        grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
        for (const GridLayer& layer : grid.layers)
        {
            for (const float value : {layer.drift.x, layer.drift.y})
            {
                EXPECT_EQ(value, std::floor(value));
                EXPECT_GE(value, -10.0f);
                EXPECT_LE(value, 10.0f);
                seen.insert(value);
            }
        }
    }
    EXPECT_GE(seen.size(), 18u) << "the draws spread over the range";
    EXPECT_TRUE(seen.count(-10.0f) == 1 || seen.count(10.0f) == 1) << "the ends are reachable";

    // The same seed gives the same drifts.
    Random::Seed(99);
    // Layer 3 matches only if the draws made before it repeat as well, so the order of drawing
    // over layers and axes is part of what is held here.
    grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    const Vec2 first = grid.layers[3].drift;
    Random::Seed(99);
    grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    EXPECT_EQ(grid.layers[3].drift, first);
}

TEST(LayeredGridBackground, AnAxisWithItsMaxBelowItsMinTakesTheMin)
{
    Random::Seed(7);
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    struct Case
    {
        Vec2 min;
        Vec2 max;
    };
    // The first case has x reversed (5 above 2) and y in order, the second has y reversed (4 above
    // 3.5) and x in order, and the third has both reversed.
    const Case cases[] = {
        {{5.0f, -3.0f}, {2.0f, 3.0f}}, {{-3.0f, 4.0f}, {3.0f, 3.5f}}, {{1.0f, 1.0f}, {0.0f, -9.0f}}};
    for (const Case& c : cases)
    {
        grid.RandomizeDrift(c.min, c.max);
        for (const GridLayer& layer : grid.layers)
        {
            // Each axis is judged alone: a reversed x is pinned to its min while y still draws
            // from its own range.
            if (c.max.x < c.min.x)
            {
                EXPECT_EQ(layer.drift.x, c.min.x);
            }
            else
            {
                EXPECT_GE(layer.drift.x, c.min.x);
                EXPECT_LE(layer.drift.x, c.max.x);
            }
            if (c.max.y < c.min.y)
            {
                EXPECT_EQ(layer.drift.y, c.min.y);
            }
            else
            {
                EXPECT_GE(layer.drift.y, c.min.y);
                EXPECT_LE(layer.drift.y, c.max.y);
            }
        }
    }
}

// The level selector's constant motion: layer 0 (speed 5, scale 0.5, period 64 pixels) moves 300
// pixels a second downward plus its drift, and jumps back one period when it passes 0.
TEST(LayeredGridBackground, OffsetsWrapByOnePeriodAtZeroAndMinusThePeriod)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    ApplySharedSettings(grid);
    // This reference stays valid only while the layers are neither resized nor initialised again.
    GridLayer& near = grid.layers[0];

    // 60 x speed 5 x 0.1 s = 30, which lies past 0, so one period of 64 is taken off and -34
    // remains.
    grid.Update(0.1f, {0.0f, 60.0f});
    EXPECT_NEAR(near.offset.y, 30.0f - 64.0f, 1e-3f) << "past 0: back by one period";
    EXPECT_NEAR(near.offset.x, 0.0f, 1e-6f) << "no motion, no drift: at rest";
    EXPECT_EQ(near.sprite.getPosition(), sf::Vector2f(near.offset.x, near.offset.y));

    near.offset = {-60.0f, -60.0f};
    near.drift = {-100.0f, 0.0f};
    // Drift is not multiplied by the layer's speed: -100 x 0.1 s moves x from -60 to -70, and
    // adding 64 gives -6.
    grid.Update(0.1f, {0.0f, 0.0f});
    EXPECT_NEAR(near.offset.x, -70.0f + 64.0f, 1e-3f) << "below minus the period: forward by one";
    EXPECT_NEAR(near.offset.y, -60.0f, 1e-3f) << "inside (-period, 0]: untouched";

    near.offset = {0.0f, -64.0f};
    near.drift = {};
    // With nothing moving, an exact 0 and an exact -64 must both stay put. Wrapping at equality
    // would make a resting layer jump between them.
    grid.Update(0.1f, {0.0f, 0.0f});
    EXPECT_EQ(near.offset, Vec2(0.0f, -64.0f)) << "both ends of the range stay";

    // One correction per update: a jump of several periods comes back over several frames.
    near.offset = {-200.0f, 0.0f};
    // Even a frame of zero length corrects the offset: -200 + 64 = -136, still outside the range
    // and left for later updates.
    grid.Update(0.0f, {});
    EXPECT_NEAR(near.offset.x, -136.0f, 1e-3f);

    // The far layer follows the same motion much more slowly.
    GridLayer& far = grid.layers[9];
    far.offset = {};
    far.drift = {};
    // Speed 0.1 x -60 x 0.1 s = -0.6, within this layer's period of 128 x 0.01 = 1.28, so no wrap
    // hides the result.
    grid.Update(0.1f, {0.0f, -60.0f});
    EXPECT_NEAR(far.offset.y, -0.6f, 1e-4f);
}

TEST(LayeredGridBackground, WithoutMotionOnlyTheDriftMovesTheLayers)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    ApplySharedSettings(grid);
    for (size_t i = 0; i < grid.layers.size(); ++i)
    {
        // Each layer gets its own x drift, so a mix-up between layers would show. The values are
        // not positive because an offset above 0 would wrap at once; the largest step, -9 x 0.1 =
        // -0.9, stays above -1.28.
        grid.layers[i].drift = {-static_cast<float>(i), -2.0f};
    }
    // Short enough that even the last layer (a period of 1.28 pixels) does not wrap.
    grid.Update(0.1f, {});
    for (size_t i = 0; i < grid.layers.size(); ++i)
    {
        EXPECT_NEAR(grid.layers[i].offset.x, -0.1f * static_cast<float>(i), 1e-5f) << "layer " << i;
        EXPECT_NEAR(grid.layers[i].offset.y, -0.2f, 1e-5f) << "layer " << i;
    }
}

TEST(LayeredGridBackground, OneLayerTakesTheNearValues)
{
    LayeredGridBackground grid;
    grid.InitLayers(Frame, Tile);
    // InitLayers makes ten layers, so a single one is reached by cutting the list down. With no
    // last layer apart from the first, there is no way to go from near to far, and the near values
    // must win.
    grid.layers.resize(1);
    grid.SetSpeeds(0.1f, 5.0f);
    grid.SetAlphas(0.0f, 0.5f);
    grid.SetScales(0.01f, 0.5f);
    const GridLayer& only = grid.layers[0];
    EXPECT_EQ(only.speed, 5.0f);
    EXPECT_EQ(only.sprite.getColor().a, 127);
    EXPECT_EQ(only.sprite.getScale(), sf::Vector2f(0.5f, 0.5f));
    EXPECT_EQ(only.sprite.getTextureRect(), sf::IntRect(0, 0, 256, 256)) << "one layer keeps its rectangle";

    // From here on the reference taken above points to a removed layer and must not be read.
    grid.layers.clear();
    grid.SetSpeeds(0.1f, 5.0f);
    grid.SetAlphas(0.0f, 0.5f);
    grid.SetScales(0.01f, 0.5f);
    grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    grid.Update(0.1f, {1.0f, 1.0f});
    EXPECT_TRUE(grid.layers.empty()) << "no layers: every call does nothing";
}

TEST(LayeredGridBackground, AnEmptyPictureOrAZeroScaleKeepsTheRectangle)
{
    LayeredGridBackground empty;
    // A tile of no size gives no number of tiles to cover the frame, so the rectangle must stay
    // empty, and Update has to cope with a period of 0.
    empty.InitLayers(Frame, {0, 0});
    ApplySharedSettings(empty);
    empty.Update(0.1f, {0.0f, 60.0f});
    for (const GridLayer& layer : empty.layers)
    {
        EXPECT_EQ(layer.sprite.getTextureRect(), sf::IntRect(0, 0, 0, 0));
    }

    LayeredGridBackground flat;
    flat.InitLayers(Frame, Tile);
    // Only the near end is 0 here: layer 0 cannot be fitted to the frame and keeps its two tiles,
    // while layer 9 at 0.5 gets the full 30 and 17 tiles, doubled.
    flat.SetScales(0.5f, 0.0f);
    EXPECT_EQ(flat.layers[0].sprite.getScale(), sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(flat.layers[0].sprite.getTextureRect(), sf::IntRect(0, 0, 256, 256));
    EXPECT_EQ(flat.layers[9].sprite.getTextureRect(), sf::IntRect(0, 0, 30 * 2 * 128, 17 * 2 * 128));
}

// The first argument is the layer's index and the second the number of layers, so index 9 of 10 is
// the far end and must give exactly 1.
TEST(LayeredGridBackground, CurveRunsFromZeroToOneAndClimbsSteeply)
{
    EXPECT_FLOAT_EQ(LayeredGridBackground::Curve(0, 10), 0.0f);
    EXPECT_FLOAT_EQ(LayeredGridBackground::Curve(9, 10), 1.0f);
    EXPECT_FLOAT_EQ(LayeredGridBackground::Curve(1, 2), 1.0f);
    // A straight line would give only 3 / 9 = 0.33 here. In the table above, layer 3 has speed
    // 0.999, about 0.82 of the way from 5 to 0.1.
    EXPECT_GT(LayeredGridBackground::Curve(3, 10), 0.8f) << "most layers sit near the far value";
}
