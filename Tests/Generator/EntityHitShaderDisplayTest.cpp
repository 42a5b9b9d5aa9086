/*
 * Draws two known pixels through the generated hit shader and compares what comes back with
 * colours worked out by hand. The shader is loaded once, then one helper renders it at three
 * intensities into a fresh off-screen target. The display check comes first, so a machine without
 * one skips the test before the generated files are asked for.
 */
#include "Support/DisplayTest.h"
#include "Support/GeneratedGame.h"
#include "Support/Pixels.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The generated hit flash, compiled by the GPU and read back.
class EntityHitShaderDisplay : public ::testing::Test
{
protected:
    ScratchFolder folder{"EntityHitShader"};
    fs::path root = GeneratedGame::Folder();

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(GeneratedGame::IsMade()) << GeneratedGame::NotMadeMessage();
    }
};

TEST_F(EntityHitShaderDisplay, IntensityMixesTowardTheColourAndKeepsAlpha)
{
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Shader shader;
    ASSERT_TRUE(shader.loadFromFile((root / "Assets/Sprites/Entities/EntityHit.frag").string(),
                                    sf::Shader::Fragment));

    // An opaque blue pixel and a half-transparent green one.
    sf::Image source;
    // One row of two pixels, drawn unscaled into a target of the same size, so each source pixel
    // maps to one result pixel.
    source.create(2, 1);
    source.setPixel(0, 0, sf::Color(0, 0, 255, 255));
    source.setPixel(1, 0, sf::Color(0, 255, 0, 128));
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(source));

    const auto render = [&](float intensity) {
        shader.setUniform("texture", sf::Shader::CurrentTexture);
        shader.setUniform("Color", sf::Glsl::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
        shader.setUniform("ColorIntensity", intensity);
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(2, 1));
        target.clear(sf::Color::Transparent);
        // Without blending the shader's output is stored as it is, so the alpha of 128 can be read
        // back.
        sf::RenderStates states(sf::BlendNone);
        states.shader = &shader;
        target.draw(sf::Sprite(texture), states);
        // Finishes the drawing; the target's texture is not up to date before this call.
        target.display();
        return target.getTexture().copyToImage();
    };

    struct Case
    {
        float intensity;
        sf::Color first;
        sf::Color second;
    };
    // Halfway from blue (0, 0, 255) to white is (127.5, 127.5, 255), hence 128. Alpha stays at its
    // source value in all three cases.
    for (const Case& c : {Case{0.0f, {0, 0, 255, 255}, {0, 255, 0, 128}},
                          Case{1.0f, {255, 255, 255, 255}, {255, 255, 255, 128}},
                          Case{0.5f, {128, 128, 255, 255}, {128, 255, 128, 128}}})
    {
        SCOPED_TRACE(c.intensity);
        const sf::Image picture = render(c.intensity);
        EXPECT_TRUE(Near(picture.getPixel(0, 0), c.first, 2)) << "opaque pixel";
        EXPECT_TRUE(Near(picture.getPixel(1, 0), c.second, 2)) << "half-transparent pixel";
        EXPECT_EQ(picture.getPixel(0, 0).a, 255);
        EXPECT_NEAR(picture.getPixel(1, 0).a, 128, 1);
    }
}
