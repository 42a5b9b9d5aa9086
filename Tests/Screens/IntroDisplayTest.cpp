#include "Miscellaneous/Screens/Intro.h"

#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// The intro built for real (textures, shader, noise, sounds on OpenAL's null device) but stepped
// with chosen times instead of its clock; nothing is drawn to a window.
class IntroDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
    }

    static void ExpectAt(const Intro& intro, float x, float y)
    {
        EXPECT_EQ(intro.sprite.getPosition(), sf::Vector2f(x, y));
    }
};
}

TEST_F(IntroDisplayTest, ShowsBothLogosThroughTheNineSteps)
{
    ScratchFolder folder("Intro");
    ASSERT_TRUE(folder.BorrowGameAssets()) << "run set-up first";
    Intro intro(nullptr);
    ASSERT_GT(intro.makerLogo.getSize().y, 0u);
    ASSERT_GT(intro.schoolLogo.getSize().y, 0u);
    EXPECT_EQ(intro.music.getStatus(), sf::Sound::Playing);
    EXPECT_TRUE(intro.music.getLoop());

    const sf::Texture* logos[2] = {&intro.makerLogo, &intro.schoolLogo};
    for (int logo = 0; logo < 2; ++logo)
    {
        SCOPED_TRACE(logo);
        const int first = logo * 4;
        ASSERT_EQ(intro.step, first);
        intro.Step(0.04f);
        EXPECT_EQ(intro.step, first + 1);
        EXPECT_EQ(intro.sprite.getTexture(), logos[logo]);
        ExpectAt(intro, 960.0f, 540.0f);
        const sf::Vector2u size = logos[logo]->getSize();
        EXPECT_EQ(intro.sprite.getOrigin(), sf::Vector2f(size.x * 0.5f, size.y * 0.5f));
        EXPECT_EQ(intro.sprite.getTextureRect(), sf::IntRect(0, 0, size.x, size.y));
        EXPECT_FLOAT_EQ(intro.zap.getPitch(), 1.2f);

        intro.Step(0.04f);
        EXPECT_EQ(intro.step, first + 2);
        ExpectAt(intro, 960.0f, 0.0f);
        intro.Step(0.04f);
        EXPECT_EQ(intro.step, first + 3);
        ExpectAt(intro, 960.0f, 1248.0f);

        // Times that add up exactly in binary: tearing in, then the hold's last instant, the
        // wobble, and past it.
        intro.Step(0.125f);
        ExpectAt(intro, 960.0f, 540.0f);
        EXPECT_FLOAT_EQ(intro.phaseTime, 0.125f) << "the phase starts counting at the logo's arrival";
        EXPECT_GT(intro.glitch.crispOffset, 1.3f);
        EXPECT_FLOAT_EQ(intro.glitch.time, 0.125f);
        intro.Step(4.0f);  // 4.125 s: still
        EXPECT_EQ(intro.glitch.crispOffset, 0.0f);
        EXPECT_EQ(intro.glitch.time, 0.0f);
        intro.Step(0.125f);  // 4.25 s: wobbling
        EXPECT_NEAR(intro.glitch.crispOffset, 0.25f * 0.05f / 0.15f, 1e-5f);
        EXPECT_EQ(intro.step, first + 3);
        intro.Step(0.125f);  // 4.375 s: gone
        EXPECT_EQ(intro.step, first + 4);
        ExpectAt(intro, 960.0f, 1080.0f);
        EXPECT_EQ(intro.glitch.crispOffset, 0.0f);
        EXPECT_FLOAT_EQ(intro.zap.getPitch(), 0.2f);
    }
    EXPECT_FALSE(intro.done);
    intro.Step(0.04f);
    EXPECT_TRUE(intro.done);
}

TEST_F(IntroDisplayTest, ATallPictureIsShownAtHalfSize)
{
    sf::Texture tall;
    ASSERT_TRUE(tall.create(64, 2160));
    Intro intro(nullptr);
    intro.ShowImage(tall);
    EXPECT_FLOAT_EQ(intro.sprite.getScale().x, 0.5f);
    EXPECT_FLOAT_EQ(intro.sprite.getScale().y, 0.5f);
    EXPECT_FLOAT_EQ(intro.sprite.getGlobalBounds().height, 1080.0f);
    EXPECT_EQ(intro.sprite.getPosition(), sf::Vector2f(960.0f, 540.0f));
}

TEST_F(IntroDisplayTest, MissingLogosAndSoundsStillEndTheIntro)
{
    ScratchFolder folder("IntroMissing");  // no Assets at all
    Intro intro(nullptr);
    EXPECT_EQ(intro.makerLogo.getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(intro.musicBuffer.getSampleCount(), 0u);
    int steps = 0;
    while (!intro.done && steps < 1000)
    {
        intro.Step(0.05f);
        intro.Draw();
        ++steps;
    }
    EXPECT_TRUE(intro.done);
    // Two logos of three quick steps and about 4.3 s at 0.05 s a step each, then the closing step.
    EXPECT_NEAR(steps, 2 * (3 + 87) + 1, 4);
}
