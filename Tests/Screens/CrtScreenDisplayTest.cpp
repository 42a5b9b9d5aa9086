/*
 * Checks that CrtScreen, which draws the CRT effect in two passes, matches the one-pass shader
 * taken from LoadingScreen. Each case feeds the same fixed picture, glitch texture and uniforms to
 * both, draws them one after the other into the same target and compares the two copies. A
 * separate test compiles the two-pass sources directly. The tests need a display and are skipped
 * without one.
 */
#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Screens/CrtScreen.h"
#include "Miscellaneous/Screens/LoadingScreen.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace
{
// A frame-sized picture with detail in every texel (a coarse pixel read one texel off shows), a
// translucent corner and a 240x135 glitch texture with a few rectangles, all fixed.
sf::Image DetailedPicture()
{
    sf::Image picture;
    picture.create(FrameWidth, FrameHeight);
    for (unsigned y = 0; y < FrameHeight; ++y)
    {
        for (unsigned x = 0; x < FrameWidth; ++x)
        {
            // Red changes by 37 from one texel to the next along a row and wraps at 256, so a read
            // that is one texel off gives a clearly different value.
            const auto r = static_cast<sf::Uint8>((x * 37 + y * 11) % 256);
            const auto g = static_cast<sf::Uint8>((x ^ y) & 255);
            // A checkerboard of 8-texel squares, for hard edges beside the fine detail.
            const auto b = static_cast<sf::Uint8>((x / 8 + y / 8) % 2 == 0 ? 230 : 20);
            // Alpha runs from 90 to 189 in the bottom right corner and is 255 elsewhere, so the
            // blending with the colour behind is compared too.
            const auto a = static_cast<sf::Uint8>(x > 1500 && y > 800 ? 90 + (x + y) % 100 : 255);
            picture.setPixel(x, y, sf::Color(r, g, b, a));
        }
    }
    return picture;
}

sf::Image GlitchPicture()
{
    sf::Image glitch;
    glitch.create(240, 135, sf::Color::Black);
    const struct
    {
        unsigned x, y, w, h;
        sf::Color colour;
    } blocks[] = {
        {10, 20, 20, 10, {200, 30, 0}}, {120, 60, 15, 12, {40, 250, 90}}, {200, 100, 23, 9, {255, 255, 255}}};
    for (const auto& block : blocks)
    {
        // setPixel does not check its coordinates, so the blocks must stay within 240 by 135. The
        // furthest ends at x 223 and y 109.
        for (unsigned y = block.y; y < block.y + block.h; ++y)
        {
            for (unsigned x = block.x; x < block.x + block.w; ++x)
            {
                glitch.setPixel(x, y, block.colour);
            }
        }
    }
    return glitch;
}

// One set of the one-pass shader's uniforms and what the picture is drawn over.
struct CrtCase
{
    const char* name;
    sf::Color behind;
    sf::Glsl::Vec4 colorMod;
    float exposure;
    float percent;
    int blurScale;
    float crispOffset;
    float time;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside CrtCase for
// failures to print the case's name.
void PrintTo(const CrtCase& c, std::ostream* out) { *out << c.name; }

// The first two cases differ only in the colour behind, and Credits and Tearing only in the
// tearing values, so a failure in just one of a pair points at that part.
const CrtCase Cases[] = {
    {"LoadingScreen", sf::Color::Black, {0.8f, 1.0f, 0.8f, 1.0f}, 2.5f, 0.4f, 1, 0.0f, 0.0f},
    {"OverARunningScene", sf::Color(90, 140, 60), {0.8f, 1.0f, 0.8f, 1.0f}, 2.5f, 0.4f, 1, 0.0f, 0.0f},
    {"Credits", sf::Color::Black, {1.0f, 1.0f, 1.0f, 1.0f}, 1.5f, 0.0f, 1, 0.0f, 0.0f},
    {"Tearing", sf::Color::Black, {1.0f, 1.0f, 1.0f, 1.0f}, 1.5f, 0.0f, 1, 0.05f, 1.7f},
    {"WiderBlur", sf::Color::Black, {1.0f, 0.9f, 1.0f, 1.0f}, 1.0f, 0.7f, 2, 0.0f, 0.0f},
};
}

class CrtScreenDisplay : public ::testing::TestWithParam<CrtCase>
{};

// The two passes against the one-pass shader on the same picture and uniforms: the only difference
// allowed is the 8-bit rounding of the stored coarse pixels.
TEST_P(CrtScreenDisplay, DrawsWhatTheOnePassShaderDraws)
{
    // Has to come first, because the textures and shaders below need an OpenGL context.
    SKIP_WITHOUT_DISPLAY();
    const CrtCase& c = GetParam();
    sf::Texture picture;
    ASSERT_TRUE(picture.loadFromImage(DetailedPicture()));
    sf::Texture glitch;
    ASSERT_TRUE(glitch.loadFromImage(GlitchPicture()));

    sf::Shader onePass;
    ASSERT_TRUE(onePass.loadFromMemory(LoadingScreen::CrtShaderSource(), sf::Shader::Fragment));
    CrtScreen crt({960, 540});
    ASSERT_TRUE(crt.IsReady());
    onePass.setUniform("source", sf::Shader::CurrentTexture);
    // Must equal the size given to the CrtScreen constructor, or the two would be compared on
    // different coarse grids.
    onePass.setUniform("resolutionTarget", sf::Glsl::Vec2(960.0f, 540.0f));
    const auto both = [&](const std::string& name, const auto& value) {
        onePass.setUniform(name, value);
        crt.SetUniform(name, value);
    };
    both("screenResolution", sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
    both("colorMod", c.colorMod);
    both("blurScale", c.blurScale);
    both("u_exposure", c.exposure);
    both("percent", c.percent);
    // SFML keeps the address of a texture uniform instead of copying it, so the glitch texture has
    // to live until the drawing is done.
    both("u_glitchTex", glitch);
    // When the offset is 0, both tearing uniforms are left unset on both sides.
    if (c.crispOffset > 0.0f)
    {
        both("u_crispOffset", c.crispOffset);
        both("u_time", c.time);
    }

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(FrameWidth, FrameHeight));
    target.clear(c.behind);
    target.draw(sf::Sprite(picture), &onePass);
    target.display();
    // Copied out of the target now, because the second drawing clears and reuses it.
    const sf::Image expected = target.getTexture().copyToImage();

    target.clear(c.behind);
    crt.Draw(picture, {0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}, target);
    target.display();
    const sf::Image drawn = target.getTexture().copyToImage();

    const PictureDifference difference = ComparePictures(drawn, expected);
    std::printf("%s: mean difference %.3f %.3f %.3f, largest %d, share beyond 4: %.5f\n", c.name,
                difference.mean[0], difference.mean[1], difference.mean[2], difference.largest,
                difference.farShare);
    // The mean catches a slight shift over the whole picture, while the share beyond 4 catches a
    // small area that is far off.
    for (const double mean : difference.mean)
    {
        EXPECT_LT(mean, 1.0);
    }
    EXPECT_LT(difference.farShare, 0.001) << "no region drawn differently";
    // Two black pictures would agree perfectly. Their brightness of 0 is not greater than 0, so
    // this check fails them.
    EXPECT_GT(MeanLuma(drawn), MeanLuma(expected) * 0.9) << "not both black";
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the names in Cases.
INSTANTIATE_TEST_SUITE_P(Uniforms, CrtScreenDisplay, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrtScreenDisplayCompile, BothCellPassesAndThePixelPassCompile)
{
    SKIP_WITHOUT_DISPLAY();
    // Without shader support every load below would fail, so the test stops here with the real
    // cause.
    ASSERT_TRUE(sf::Shader::isAvailable());
    // The cell pass has separate sources with and without tearing, and each has to compile.
    for (const bool tearing : {false, true})
    {
        SCOPED_TRACE(tearing);
        sf::Shader cell;
        EXPECT_TRUE(cell.loadFromMemory(CrtScreen::CellSource(tearing, 1), sf::Shader::Fragment));
    }
    sf::Shader pixel;
    EXPECT_TRUE(pixel.loadFromMemory(CrtScreen::PixelSource(), sf::Shader::Fragment));
}
