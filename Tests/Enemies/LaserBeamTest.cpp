#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include "States/Game/Actor/Effects/LaserBeam.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <string>

namespace
{
class LaserBeamTest : public ::testing::Test
{
protected:
    void SetUp() override { SKIP_WITHOUT_DISPLAY(); }
};

struct QuadCase
{
    const char* name;
    Vec2 start;
    Vec2 end;
    float width;
    Vec2 corners[4];
};

// The corners lie half the width to each side of both ends, and the texture coordinate's y runs 0 .. 1
// across the beam (its x stays 0): the shader needs exactly that to put the core in the middle. A beam of
// no length is a point.
TEST_F(LaserBeamTest, QuadCornersAndTextureCoordinates)
{
    const QuadCase cases[] = {
        {"horizontal", {0.0f, 0.0f}, {100.0f, 0.0f}, 10.0f, {{0, 5}, {0, -5}, {100, -5}, {100, 5}}},
        {"down", {0.0f, 0.0f}, {0.0f, 100.0f}, 10.0f, {{-5, 0}, {5, 0}, {5, 100}, {-5, 100}}},
        {"leftward, wide", {50.0f, 20.0f}, {-50.0f, 20.0f}, 24.0f, {{50, 8}, {50, 32}, {-50, 32}, {-50, 8}}},
        {"no length", {7.0f, 7.0f}, {7.0f, 7.0f}, 10.0f, {{7, 7}, {7, 7}, {7, 7}, {7, 7}}},
    };
    const float across[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    LaserBeam beam;
    for (const QuadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        beam.start = c.start;
        beam.end = c.end;
        beam.width = c.width;
        beam.UpdateQuad();
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(beam.vertices[i].position.x, c.corners[i].x, 1e-4f);
            EXPECT_NEAR(beam.vertices[i].position.y, c.corners[i].y, 1e-4f);
            EXPECT_FLOAT_EQ(beam.vertices[i].texCoords.x, 0.0f);
            EXPECT_FLOAT_EQ(beam.vertices[i].texCoords.y, across[i]);
            EXPECT_EQ(beam.vertices[i].color, sf::Color::White);
        }
    }
}

// The glow is a square of width x 2.5 pixels (truncated) turning about its centre: 25 px for the turrets'
// width of 10, 60 px for the default 24. It is an opaque disc, whitened red in the middle and clear
// outside its rim.
TEST_F(LaserBeamTest, GlowFollowsTheWidth)
{
    LaserBeam beam;
    ASSERT_TRUE(beam.shaderReady) << "the laser shader compiles here";
    EXPECT_FLOAT_EQ(beam.width, 24.0f);
    struct Case
    {
        float width;  ///< 0: the beam as built
        unsigned side;
        float origin;
    };
    for (const Case c :
         {Case{0.0f, 60u, 30.0f}, Case{10.0f, 25u, 12.5f}, Case{24.0f, 60u, 30.0f}, Case{10.3f, 25u, 12.5f}})
    {
        SCOPED_TRACE(c.width);
        if (c.width > 0.0f)
        {
            beam.width = c.width;
            beam.RenderCurve();
        }
        EXPECT_EQ(beam.glowTexture.getSize(), sf::Vector2u(c.side, c.side));
        EXPECT_EQ(beam.glowSprite.getTextureRect(),
                  sf::IntRect(0, 0, static_cast<int>(c.side), static_cast<int>(c.side)));
        EXPECT_FLOAT_EQ(beam.glowSprite.getOrigin().x, c.origin);
        EXPECT_FLOAT_EQ(beam.glowSprite.getOrigin().y, c.origin);

        const sf::Image glow = beam.glowTexture.getTexture().copyToImage();
        const sf::Color middle = glow.getPixel(c.side / 2, c.side / 2);
        EXPECT_GE(middle.a, 240);
        EXPECT_GE(middle.r, 240);
        EXPECT_NEAR(middle.g, 128, 24);
        EXPECT_NEAR(middle.b, 128, 24);
        EXPECT_EQ(glow.getPixel(0, 0).a, 0) << "outside the rim";
        EXPECT_LT(glow.getPixel(c.side / 2, 0).a, 40) << "at the rim";
    }
    // Too thin for a pixel of glow: the last glow stays.
    beam.width = 0.1f;
    beam.RenderCurve();
    EXPECT_EQ(beam.glowTexture.getSize(), sf::Vector2u(25u, 25u));
}

// Drawn for real through its shader: opaque white along the middle of the beam (the wave line leaves a
// trace of the colour there), clear at both edges, and the colour showing in between. The glow sits where
// it was placed.
TEST_F(LaserBeamTest, BeamIsWhiteInTheMiddleAndClearAtTheEdges)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 100));
    target.clear(sf::Color::Transparent);
    LaserBeam beam;
    ASSERT_TRUE(beam.shaderReady);
    // 41 px wide about y = 50.5: the middle of row 50 is the middle of the beam.
    beam.width = 41.0f;
    beam.SetColour(sf::Color::Green);
    beam.start = {20.0f, 50.5f};
    beam.end = {150.0f, 50.5f};
    beam.glowSprite.setPosition(-500.0f, -500.0f);  // out of the picture
    beam.Draw(target);
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();

    const sf::Color core = picture.getPixel(80, 50);
    EXPECT_EQ(core.a, 255);
    EXPECT_TRUE(Near(core, sf::Color::White, 20)) << int(core.r) << " " << int(core.g) << " " << int(core.b);
    EXPECT_LE(picture.getPixel(80, 30).a, 12) << "the top edge";
    EXPECT_LE(picture.getPixel(80, 70).a, 12) << "the bottom edge";
    EXPECT_EQ(picture.getPixel(80, 25).a, 0) << "outside the beam";
    EXPECT_EQ(picture.getPixel(170, 50).a, 0) << "past its end";
    const sf::Color between = picture.getPixel(80, 38);
    EXPECT_GT(between.a, 60);
    EXPECT_LT(between.a, 200);
    EXPECT_GT(between.g, between.r + 40) << "the laser's colour shows between core and edge";

    // The glow is drawn at the sprite's place, on top, without the shader.
    target.clear(sf::Color::Transparent);
    beam.width = 10.0f;
    beam.RenderCurve();
    beam.glowSprite.setPosition(180.0f, 80.0f);
    beam.end = beam.start;
    beam.Draw(target);
    target.display();
    const sf::Image glowOnly = target.getTexture().copyToImage();
    EXPECT_GT(glowOnly.getPixel(180, 80).a, 200);
    EXPECT_EQ(glowOnly.getPixel(180, 60).a, 0);
    EXPECT_EQ(glowOnly.getPixel(20, 50).a, 0) << "a beam of no length shows nothing";
}
}
