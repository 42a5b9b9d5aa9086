/*
 * Checks on a GL display that a tile transition can run the same way twice in a row, and that its
 * tiles replace what lies beneath them, alpha included. Both tests call Layout before anything
 * else, since it places the tiles and uploads them.
 */
#include "Support/SceneDisplaySupport.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Screens/TileTransition.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

TEST(TileTransitionDisplay, StartingTheWayTheLastRunWentFirstSnapsEveryTileBack)
{
    SKIP_WITHOUT_DISPLAY();
    TileTransition tiles(nullptr);
    tiles.Layout();
    tiles.Start(1.0f, false);
    while (!tiles.IsFinished())
    {
        tiles.Update(1.0f / 60.0f);
    }
    for (const TileRecord& tile : tiles.tiles)
    {
        ASSERT_EQ(tile.scale, 0.0f);
    }

    // The finished run left the tiles at 0, where another shrinking run would be over before it
    // began, so Start has to set them back to 1.
    tiles.Start(1.0f, false);
    EXPECT_FALSE(tiles.growing);
    EXPECT_EQ(tiles.time, 0.0f);
    for (const TileRecord& tile : tiles.tiles)
    {
        ASSERT_EQ(tile.scale, 1.0f) << "snapped to the end a shrinking run starts from";
    }
    EXPECT_FALSE(tiles.IsFinished());
}

TEST(TileTransitionDisplay, TilesDrawThePictureOverWhatIsBeneathWithoutBlending)
{
    SKIP_WITHOUT_DISPLAY();
    sf::Image half;
    half.create(FrameWidth, FrameHeight,
                sf::Color(255, 0, 0, 0));  // fully transparent red: no blending keeps it
    for (unsigned y = 0; y < FrameHeight; ++y)
    {
        for (unsigned x = FrameWidth / 2; x < FrameWidth; ++x)
        {
            half.setPixel(x, y, sf::Color(0, 0, 255));
        }
    }
    sf::Texture picture;
    ASSERT_TRUE(picture.loadFromImage(half));

    TileTransition tiles(&picture);
    tiles.Layout();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(FrameWidth, FrameHeight));
    target.clear(sf::Color::Green);
    tiles.Draw(target);
    target.display();
    const sf::Image shown = target.getTexture().copyToImage();
    // Ordinary alpha blending would leave the green here, since the red has an alpha of 0. The
    // second point lies in the opaque blue half.
    EXPECT_EQ(shown.getPixel(100, 100), sf::Color(255, 0, 0, 0));
    EXPECT_EQ(shown.getPixel(1500, 900), sf::Color(0, 0, 255));
}
