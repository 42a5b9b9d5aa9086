#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include "States/Game/Actor/Visual/CrtShader.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

namespace
{
constexpr unsigned W = 240;
constexpr unsigned H = 160;

// A flat white picture of the screen's size drawn through the shader into a transparent target.
class CrtShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(CrtShader::Load(shader, {W, H}, sf::Glsl::Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
        ASSERT_TRUE(picture.create(W, H));
        picture.clear(sf::Color::White);
        picture.display();
    }

    sf::Image Through(float exposure)
    {
        shader.setUniform("u_exposure", exposure);
        sf::RenderTexture output;
        EXPECT_TRUE(output.create(W, H));
        output.clear(sf::Color::Transparent);
        sf::Sprite sprite(picture.getTexture());
        output.draw(sprite, sf::RenderStates(sf::BlendNone, sf::Transform::Identity, nullptr, &shader));
        output.display();
        return output.getTexture().copyToImage();
    }

    sf::Shader shader;
    sf::RenderTexture picture;
};
}

// The bent screen leaves its four corners transparent black and lights its middle; the exposure
// scales the light, 0 turning it black.
TEST_F(CrtShaderTest, CornersAreTransparentBlackAndTheScreenIsLit)
{
    const sf::Image out = Through(0.5f);
    for (const sf::Vector2u corner : {sf::Vector2u(0, 0), sf::Vector2u(W - 1, 0), sf::Vector2u(0, H - 1),
                                      sf::Vector2u(W - 1, H - 1), sf::Vector2u(2, 2)})
    {
        SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
        EXPECT_EQ(out.getPixel(corner.x, corner.y), sf::Color::Transparent);
    }
    const sf::Color middle = out.getPixel(W / 2, H / 2);
    EXPECT_GT(middle.r, 60);
    EXPECT_GT(middle.g, 60);
    EXPECT_GT(middle.b, 60);
    EXPECT_GT(middle.a, 100);
    const int lit = CountPixels(out, {0, 0, static_cast<int>(W), static_cast<int>(H)},
                                [](sf::Color c) { return c.a > 0; });
    EXPECT_GT(lit, static_cast<int>(W * H * 9 / 10)) << "only the corners fall outside";
    EXPECT_LT(lit, static_cast<int>(W * H)) << "the corners do";

    const sf::Color brighter = Through(1.0f).getPixel(W / 2, H / 2);
    EXPECT_GT(brighter.r, middle.r + 40);
    const sf::Color dark = Through(0.0f).getPixel(W / 2, H / 2);
    EXPECT_EQ(dark.r + dark.g + dark.b, 0);
}

// The scan band lies along the edge at fragment y = 0 (the bottom row of the picture read back):
// brighter there than in the middle of the same column.
TEST_F(CrtShaderTest, ScanBandBrightensTheBottomEdge)
{
    const sf::Image out = Through(0.3f);
    const sf::Color band = out.getPixel(W / 2, H - 2);
    const sf::Color middle = out.getPixel(W / 2, H / 2);
    EXPECT_GT(band.r, middle.r * 1.3) << int(band.r) << " vs " << int(middle.r);
}
