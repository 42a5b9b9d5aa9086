#include "Miscellaneous/Screens/TileTransition.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

namespace
{
// The centre of the frame, where the tiles fly to (pixels).
constexpr float CentreX = static_cast<float>(FrameWidth) * 0.5f;
constexpr float CentreY = static_cast<float>(FrameHeight) * 0.5f;

// The geometry needs no GL context: these tests use the steps of Layout and Update without the
// upload to the vertex buffer.
class TileTransitionTest : public ::testing::Test
{
protected:
    void SetUp() override { tiles.PlaceTiles(); }

    const sf::Vertex* Quad(const TileRecord& tile) const
    {
        return &tiles.vertices[static_cast<size_t>(tile.firstVertex)];
    }
    TileRecord& TileAt(int cellIndex)
    {
        for (TileRecord& tile : tiles.tiles)
        {
            if (tile.firstVertex == 4 * cellIndex)
            {
                return tile;
            }
        }
        throw std::logic_error("no such cell");
    }
    /// Recomputes every tile's corners at its present scale.
    void Refresh()
    {
        tiles.time = tiles.duration;
        tiles.Advance(0.0f);
    }

    TileTransition tiles{nullptr};
};
}

TEST_F(TileTransitionTest, LayoutCutsTheScreenIntoA48By48Grid)
{
    ASSERT_EQ(tiles.tiles.size(), 2304u);
    ASSERT_EQ(tiles.vertices.size(), 9216u);
    EXPECT_FLOAT_EQ(tiles.halfSize.x, 20.0f);
    EXPECT_FLOAT_EQ(tiles.halfSize.y, 11.25f);

    struct Cell
    {
        int index;
        float x, y;
    };
    for (const Cell& cell : {Cell{0, 20.0f, 11.25f}, Cell{47, 1900.0f, 11.25f}, Cell{48, 20.0f, 33.75f},
                             Cell{2303, 1900.0f, 1068.75f}})
    {
        SCOPED_TRACE(cell.index);
        const TileRecord& tile = tiles.tiles[static_cast<size_t>(cell.index)];
        EXPECT_FLOAT_EQ(tile.x, cell.x);
        EXPECT_FLOAT_EQ(tile.y, cell.y);
        EXPECT_EQ(tile.scale, 1.0f);
        EXPECT_EQ(tile.firstVertex, 4 * cell.index);
        const sf::Vertex* quad = Quad(tile);
        const sf::Vector2f corners[4] = {{cell.x - 20.0f, cell.y - 11.25f},
                                         {cell.x - 20.0f, cell.y + 11.25f},
                                         {cell.x + 20.0f, cell.y + 11.25f},
                                         {cell.x + 20.0f, cell.y - 11.25f}};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(quad[k].position, corners[k]);
            EXPECT_EQ(quad[k].texCoords, corners[k]) << "a tile shows its own cell of the picture";
            EXPECT_EQ(quad[k].color, sf::Color::White);
        }
    }
}

TEST_F(TileTransitionTest, ATileIsItsCellAtFullSizeAndAPointAtTheCentreAtZero)
{
    TileRecord& tile = TileAt(0);
    tile.scale = 0.0f;
    Refresh();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(Quad(tile)[k].position, sf::Vector2f(CentreX, CentreY));
    }

    tile.scale = 0.5f;
    Refresh();
    // Half-way: the centre is half-way to the screen centre, the extents scaled by s and by k.
    const float a = std::atan2(CentreY - 11.25f, CentreX - 20.0f) * 0.5f;
    const float k = std::cos(a) + std::sin(a);
    const float cx = CentreX + 0.5f * (20.0f - CentreX);
    const float cy = CentreY + 0.5f * (11.25f - CentreY);
    EXPECT_NEAR(Quad(tile)[0].position.x, cx - 20.0f * 0.5f * k, 1e-3f);
    EXPECT_NEAR(Quad(tile)[0].position.y, cy - 11.25f * 0.5f * k, 1e-3f);
    EXPECT_NEAR(Quad(tile)[2].position.x, cx + 20.0f * 0.5f * k, 1e-3f);
    EXPECT_NEAR(Quad(tile)[2].position.y, cy + 11.25f * 0.5f * k, 1e-3f);
    EXPECT_EQ(Quad(tile)[0].texCoords, sf::Vector2f(0.0f, 0.0f)) << "texture coordinates never move";

    tile.scale = 1.0f;
    Refresh();
    EXPECT_EQ(Quad(tile)[0].position, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(Quad(tile)[2].position, sf::Vector2f(40.0f, 22.5f));
}

TEST_F(TileTransitionTest, ATileHeadingUpAndLeftIsMirroredOnItsWay)
{
    // The bottom-right tile flies up and left: cos a + sin a < 0 for a small scale.
    TileRecord& tile = TileAt(2303);
    tile.scale = 0.1f;
    Refresh();
    const sf::Vertex* quad = Quad(tile);
    EXPECT_GT(quad[0].position.x, quad[2].position.x);
    EXPECT_GT(quad[0].position.y, quad[2].position.y);
}

TEST_F(TileTransitionTest, TilesStartOneAfterAnotherAndTheLastEndsAfterAboutDurationPlus)
{
    // Shrinking over 1 s: nothing moves in a first frame shorter than 1/2304 s; every tile is
    // active once the time reaches the duration; the last one is done after about 1.10 s.
    struct Case
    {
        float duration;
        float lastEnds;
    };
    for (const Case c : {Case{1.0f, 1.10f}, Case{0.5f, 0.59f}})
    {
        SCOPED_TRACE(c.duration);
        tiles.PlaceTiles();
        tiles.duration = c.duration;
        tiles.time = 0.0f;
        tiles.growing = false;

        tiles.Advance(c.duration / 2304.0f * 0.9f);
        for (const TileRecord& tile : tiles.tiles)
        {
            ASSERT_EQ(tile.scale, 1.0f);
        }

        const float dt = 1.0f / 600.0f;
        float elapsed = c.duration / 2304.0f * 0.9f;
        while (!tiles.IsFinished() && elapsed < 5.0f)
        {
            tiles.Advance(dt);
            elapsed += dt;
        }
        EXPECT_NEAR(elapsed, c.lastEnds, 0.01f);
        for (const TileRecord& tile : tiles.tiles)
        {
            EXPECT_EQ(tile.scale, 0.0f);
        }
    }
}

TEST_F(TileTransitionTest, StartingTheOtherWayShufflesWithoutMovingTiles)
{
    Random::Seed(1234u);
    ASSERT_TRUE(tiles.growing);
    tiles.time = 0.7f;
    tiles.Start(1.0f, false);

    EXPECT_FALSE(tiles.growing);
    EXPECT_EQ(tiles.time, 0.0f);
    EXPECT_EQ(tiles.duration, 1.0f);
    std::set<int> seen;
    int inPlace = 0;
    for (size_t i = 0; i < tiles.tiles.size(); ++i)
    {
        const TileRecord& tile = tiles.tiles[i];
        EXPECT_EQ(tile.scale, 1.0f);
        seen.insert(tile.firstVertex);
        inPlace += tile.firstVertex == static_cast<int>(4 * i) ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), 2304u) << "a shuffle keeps every record once";
    EXPECT_LT(inPlace, 20) << "and moves nearly all of them";
    EXPECT_FALSE(tiles.IsFinished());
}

// A run with no time to spread the tiles over (or too little to count) ends on its first step,
// both ways, whatever that step's length.
TEST_F(TileTransitionTest, ADurationOfZeroOrLessFinishesOnTheFirstStep)
{
    struct Case
    {
        float duration;
        bool growing;
        float dt;
    };
    const Case cases[] = {
        {0.0f, false, 1.0f / 60.0f},   {0.0f, true, 1.0f / 60.0f}, {0.0f, false, 0.0f},
        {-1.0f, false, 1.0f / 60.0f},  {-1.0f, true, 0.0f},        {1e-30f, false, 1.0f / 60.0f},
        {1e-45f, false, 1.0f / 60.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration
                                          << (c.growing ? ", growing" : ", shrinking") << ", dt " << c.dt);
        tiles.PlaceTiles();
        tiles.growing = c.growing;
        if (c.growing)
        {
            for (TileRecord& tile : tiles.tiles)
            {
                tile.scale = 0.0f;
            }
        }
        tiles.duration = c.duration;
        tiles.time = 0.0f;
        ASSERT_FALSE(tiles.IsFinished());

        tiles.Advance(c.dt);
        EXPECT_TRUE(tiles.IsFinished());
        EXPECT_TRUE(std::isfinite(tiles.progress));
        for (const TileRecord& tile : tiles.tiles)
        {
            ASSERT_EQ(tile.scale, c.growing ? 1.0f : 0.0f);
            const sf::Vertex* quad = Quad(tile);
            for (int k = 0; k < 4; ++k)
            {
                // Grown: each tile back on its own cell; shrunk: a point at the centre.
                const sf::Vector2f expected = c.growing ? quad[k].texCoords : sf::Vector2f(CentreX, CentreY);
                ASSERT_EQ(quad[k].position, expected) << "tile of vertex " << tile.firstVertex;
            }
        }
    }
}
