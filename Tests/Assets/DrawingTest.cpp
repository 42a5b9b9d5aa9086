/*
 * Checks the drawing helpers by the state they leave in SFML objects and by rendered pixels:
 * labels with a shadow, sprites with origin factors, an offset and shader uniforms, and the shader
 * that greys a picture except for one red. Pixel tests draw into an off-screen render texture,
 * call display and copy the result to an image before reading it. Labels take their font from a
 * shared table, so the label tests load it first.
 */
#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Assets/TextLabel.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <filesystem>
#include <fstream>

namespace
{
// Fonts come from the game folder made by set-up.
void LoadFontZero()
{
    // Fills slot 0 of the font table, the index the labels below are given. A failed ASSERT_TRUE
    // leaves only this function, and the calling test runs on.
    const std::string path = std::string(SKARN_GAME_DIR) + "/" + AssetPaths::FontPath(0);
    ASSERT_TRUE(std::filesystem::exists(path)) << "run set-up first";
    ASSERT_TRUE(FontTable()[0].loadFromFile(path));
}

// Returns the name it was given, so the call can stand directly as the argument of SetTexture.
std::string WritePicture(const std::string& name, unsigned w, unsigned h, sf::Color colour)
{
    sf::Image image;
    image.create(w, h, colour);
    image.saveToFile(name);
    return name;
}
}

TEST(TextLabel, OriginFromFactorsAndUtf8Text)
{
    SKIP_WITHOUT_DISPLAY();
    LoadFontZero();
    TextLabel label(0, Vec2(0.5f, 0.75f), sf::Color::White, 40);
    EXPECT_EQ(label.text.getOrigin(), sf::Vector2f(0, 0)) << "origin untouched until a text is set";

    label.SetString("Quitter \xC3\xA9t\xC3\xA9");
    const sf::FloatRect bounds = label.text.getLocalBounds();
    ASSERT_GT(bounds.width, 0.0f);
    // The factors are multiplied by the text's measured size, so the origin depends on the string
    // and can be set only once there is one.
    EXPECT_FLOAT_EQ(label.text.getOrigin().x, bounds.width * 0.5f);
    EXPECT_FLOAT_EQ(label.text.getOrigin().y, bounds.height * 0.75f);
    EXPECT_EQ(label.shadowText.getOrigin(), label.text.getOrigin());

    const sf::String shown = label.text.getString();
    // Eight characters up to and including the space, then three more: 11 characters from 13 bytes
    // of UTF-8. Index 8 is therefore the first accented letter, code point E9.
    EXPECT_EQ(shown.getSize(), 11u) << "accented letters are one character each";
    EXPECT_EQ(shown[8], sf::Uint32(0xE9));
    EXPECT_EQ(label.shadowText.getString(), shown);
    EXPECT_EQ(label.shadowText.getFillColor(), sf::Color::Black);
    EXPECT_FALSE(label.shadowEnabled);
}

TEST(TextLabel, ShadowDrawnOnlyWhenEnabled)
{
    SKIP_WITHOUT_DISPLAY();
    LoadFontZero();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 100));
    // The text itself is fully transparent, so a red pixel can come only from the shadow.
    TextLabel label(0, Vec2(0.0f, 0.0f), sf::Color(0, 0, 0, 0), 60);
    label.shadowColour = sf::Color::Red;
    // Setup runs once more with the new shadow colour in place; its arguments repeat the
    // constructor's.
    label.Setup(0, Vec2(0.0f, 0.0f), sf::Color(0, 0, 0, 0), 60);
    label.SetString("MMM");

    // Clears first, so each call counts only the pixels of its own draw. display() must come
    // before the copy, because it is what completes the render texture's contents.
    auto redPixels = [&] {
        target.clear(sf::Color::Black);
        label.SetPosition(Vec2(10.0f, 10.0f));
        label.Draw(target);
        target.display();
        return CountPixels(target.getTexture().copyToImage(), {0, 0, 200, 100},
                           [](sf::Color c) { return c.r > 128; });
    };
    EXPECT_EQ(redPixels(), 0);
    label.shadowEnabled = true;
    EXPECT_GT(redPixels(), 100);
}

TEST(ShadedSprite, OriginFollowsTextureSize)
{
    SKIP_WITHOUT_DISPLAY();
    AssetManager assets;
    ShadedSprite sprite(assets);
    sprite.SetTexture(WritePicture("sprite64x32.png", 64, 32, sf::Color::White));
    // The sprite keeps the factors, not the pixels they give: (0.5, 1) is (32, 32) on a 64 by 32
    // texture and becomes (64, 64) when a 128 by 64 one is set, without a second SetOrigin.
    sprite.SetOrigin(Vec2(0.5f, 1.0f));
    EXPECT_EQ(sprite.sprite.getOrigin(), sf::Vector2f(32, 32));
    sprite.SetTexture(WritePicture("sprite128x64.png", 128, 64, sf::Color::White));
    EXPECT_EQ(sprite.sprite.getOrigin(), sf::Vector2f(64, 64));
}

TEST(ShadedSprite, DrawOffsetAppliesOnlyWhileDrawing)
{
    SKIP_WITHOUT_DISPLAY();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(100, 100));
    AssetManager assets;
    ShadedSprite sprite(assets);
    sprite.SetTexture(WritePicture("dot4.png", 4, 4, sf::Color::Green));
    sprite.SetPosition(Vec2(40.0f, 40.0f));
    sprite.drawOffset = Vec2(10.0f, -5.0f);
    target.clear(sf::Color::Black);
    sprite.Draw(target);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    // Shifted by (10, -5), the 4 by 4 dot covers x 50 to 53 and y 35 to 38, so (51, 36) is green,
    // while (41, 41), inside its unshifted place, stays black.
    EXPECT_EQ(image.getPixel(51, 36).g, 255);
    EXPECT_EQ(image.getPixel(41, 41).g, 0);
    // The position must come out of the draw unchanged, or the offset would add up from one draw
    // to the next.
    EXPECT_EQ(sprite.sprite.getPosition(), sf::Vector2f(40, 40));
}

TEST(ShadedSprite, ShaderPathsAndUniforms)
{
    SKIP_WITHOUT_DISPLAY();
    // The log level is shared by the whole process. It is set to 0 here so that the failed load
    // prints its message, and put back on the last line.
    const int saved = MinimumLogLevel;
    MinimumLogLevel = 0;
    AssetManager assets;
    ShadedSprite sprite(assets);
    // Entered beforehand so that the emptiness check below shows that SetShader cleared it.
    sprite.uniforms["Color"].kind = UniformValue::Vector4;

    ::testing::internal::CaptureStdout();
    sprite.SetShader("");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(sprite.useShader);
    EXPECT_TRUE(sprite.uniforms.empty());

    ::testing::internal::CaptureStdout();
    sprite.SetShader("Assets/NoSuchShader.frag");
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("Failed to Load shader at Assets/NoSuchShader.frag"), std::string::npos)
        << console;
    EXPECT_FALSE(sprite.useShader);

    // A working shader: the uniforms written by name reach it on the next draw.
    {
        std::ofstream("tint.frag")
            << "uniform vec4 Color; uniform float ColorIntensity; uniform sampler2D Extra;"
               "void main() { gl_FragColor = Color * ColorIntensity; }";
    }
    sprite.SetTexture(WritePicture("white8.png", 8, 8, sf::Color::White));
    sprite.SetShader("tint.frag");
    ASSERT_TRUE(sprite.useShader);
    UniformValue& colour = sprite.uniforms["Color"];
    colour.kind = UniformValue::Vector4;
    colour.vec4Value[0] = 0.0f;
    colour.vec4Value[1] = 0.0f;
    colour.vec4Value[2] = 1.0f;
    colour.vec4Value[3] = 1.0f;
    sprite.uniforms["ColorIntensity"].floatValue = 1.0f;
    sprite.uniforms["Extra"].kind = UniformValue::Texture;  // null texture: skipped, not sent

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(16, 16));
    target.clear(sf::Color::Black);
    sprite.SetPosition(Vec2(4.0f, 4.0f));
    sprite.Draw(target);
    target.display();
    // The shader ignores the texture and writes Color times ColorIntensity, here (0, 0, 1, 1)
    // times 1. Pure blue from a white sprite thus shows that both uniforms arrived. The point (6,
    // 6) lies inside the 8 by 8 sprite placed at (4, 4).
    EXPECT_EQ(target.getTexture().copyToImage().getPixel(6, 6), sf::Color::Blue);
    MinimumLogLevel = saved;
}

TEST(DesaturateShader, GreyExceptKeyRedOnRenderedPixels)
{
    SKIP_WITHOUT_DISPLAY();
    // SetPercent takes effect at once only on the thread named as the main one; on another it
    // would wait for ApplyPending.
    DesaturateShader::SetMainThread();
    DesaturateShader::SetPercent(1.0f);
    sf::Shader* shader = DesaturateShader::Get();
    ASSERT_NE(shader, nullptr);
    DesaturateShader::SetPercent(0.5f);
    EXPECT_EQ(DesaturateShader::Get(), shader) << "created once";

    // Left half the key red, right half green.
    sf::Image picture;
    picture.create(200, 100, sf::Color(207, 15, 15));
    for (unsigned y = 0; y < 100; ++y)
    {
        for (unsigned x = 100; x < 200; ++x)
        {
            picture.setPixel(x, y, sf::Color(0, 200, 0));
        }
    }
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(picture));

    // Renders the picture at one percent. The pixels are copied into an image because the render
    // texture is destroyed when the lambda returns.
    auto render = [&](float percent) {
        DesaturateShader::SetPercent(percent);
        sf::RenderTexture target;
        target.create(200, 100);
        target.clear();
        target.draw(sf::Sprite(texture), sf::RenderStates(DesaturateShader::Get()));
        target.display();
        return target.getTexture().copyToImage();
    };

    const sf::Image grey = render(0.0f);
    const sf::Color keptRed = grey.getPixel(50, 50);
    EXPECT_NEAR(keptRed.r, 207, 2);
    EXPECT_NEAR(keptRed.g, 15, 2);
    const sf::Color greyed = grey.getPixel(150, 50);
    // 117 agrees with 200 times 0.587, the common weight of green in luminance; the margin of 2
    // allows for rounding.
    EXPECT_NEAR(greyed.r, 117, 2);
    EXPECT_NEAR(greyed.g, 117, 2);
    EXPECT_NEAR(greyed.b, 117, 2);

    const sf::Image unchanged = render(1.0f);
    // At 1.0 the colours must come through exactly, so no margin is given here.
    EXPECT_EQ(unchanged.getPixel(150, 50), sf::Color(0, 200, 0));
    EXPECT_EQ(unchanged.getPixel(50, 50), sf::Color(207, 15, 15));
    EXPECT_FLOAT_EQ(DesaturateShader::CurrentPercent(), 1.0f);
}
