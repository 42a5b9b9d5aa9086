/*
 * Draws the menu's layered grid into a 480x270 off-screen target and judges the result by counting
 * pixels. The fixture loads the tile and owns both texture and target; each test sets up a
 * backdrop, updates it and passes it to DrawOnce for a picture. Counts are used instead of exact
 * pixels, since the layers overlap, scale and drift.
 */
#include "States/Menu/LayeredGridBackground.h"

#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/Random.h"
#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{
class LayeredGridBackgroundDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        if (!grid.loadFromFile(std::string(SKARN_GAME_DIR) + "/" + AssetPaths::MenuGrid))
        {
            GTEST_SKIP() << "run the generator first";
        }
        // As the asset cache loads every picture.
        grid.setRepeated(true);
        grid.setSmooth(true);
        ASSERT_TRUE(target.create(480, 270));
    }

    // Magenta appears in neither the canvas nor the grid, so a pixel left uncovered stands out.
    // display() has to come before the copy, or the texture may not hold the finished drawing.
    sf::Image DrawOnce(LayeredGridBackground& backdrop)
    {
        target.clear(sf::Color::Magenta);
        backdrop.Draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::Texture grid;
    sf::RenderTexture target;
};

bool Dark(sf::Color c) { return c.r + c.g + c.b < 60; }
bool GridBlue(sf::Color c) { return c.b > 60 && c.b > c.r + 20; }
}

// The composite covers the target from its corner: a black canvas with the faint blue grid streaming
// over it, layer 0's lines the brightest.
TEST_F(LayeredGridBackgroundDisplayTest, DrawsTheLayersOnBlackOverTheWholeTarget)
{
    Random::Seed(5);
    LayeredGridBackground backdrop;
    backdrop.Init({480.0f, 270.0f}, &grid);
    // The second Init must replace the first one's layers; appending would give 20.
    backdrop.Init({480.0f, 270.0f}, &grid);
    ASSERT_EQ(backdrop.layers.size(), 10u);
    ASSERT_NE(backdrop.canvas, nullptr);
    EXPECT_EQ(backdrop.canvas->getSize(), sf::Vector2u(480, 270));
    EXPECT_EQ(backdrop.layers[0].sprite.getTexture(), &grid);
    backdrop.SetSpeeds(0.1f, 5.0f);
    backdrop.SetAlphas(0.0f, 0.5f);
    backdrop.SetScales(0.01f, 0.5f);
    backdrop.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    backdrop.Update(1.0f / 60.0f, {12.0f, -5.0f});

    const sf::Image picture = DrawOnce(backdrop);
    picture.saveToFile("layered_grid.png");
    const sf::IntRect all(0, 0, 480, 270);
    // The total is 129600 pixels, so more than 64800 must be dark and more than 6480 grid blue.
    const int total = 480 * 270;
    EXPECT_EQ(CountPixels(picture, all, [](sf::Color c) { return c == sf::Color::Magenta; }), 0)
        << "the composite covers the target";
    EXPECT_GT(CountPixels(picture, all, Dark), total / 2) << "mostly the black canvas";
    const int lines = CountPixels(picture, all, GridBlue);
    EXPECT_GT(lines, total / 20) << "the grid's lines show";
    EXPECT_EQ(CountPixels(picture, all, [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 0)
        << "no layer is drawn at full strength";

    // Every layer transparent: only the canvas's black remains.
    backdrop.SetAlphas(0.0f, 0.0f);
    // No Update runs in between: the new alphas alone must take the lines away.
    const sf::Image blank = DrawOnce(backdrop);
    EXPECT_EQ(CountPixels(blank, all, [](sf::Color c) { return c != sf::Color::Black; }), 0);
}
