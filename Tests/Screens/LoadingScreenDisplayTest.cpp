/*
 * Drives the loading screen and its static texture on a real GL display. The fixture puts the
 * terminal font into the font table, loads the splash and builds a screen from it; the tests then
 * call Update with chosen frame times and read the lines, sprites and rendered pixels. One test
 * compares the drawing with a one-pass reference and lays a tile transition over it. Seeds are set
 * where a test depends on how the random choices fall.
 */
#include "Support/OnePassLoadingScreen.h"
#include "Support/Pixels.h"
#include "Support/SceneDisplaySupport.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/TileTransition.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace
{
// ASSERT macros return from the function they stand in, so this has to return void, and a failure
// ends the helper while SetUp carries on.
void LoadTerminalFont()
{
    const std::string path = std::string(SKARN_GAME_DIR) + "/Assets/Fonts/5.ttf";
    ASSERT_TRUE(std::filesystem::exists(path)) << "run set-up first";
    ASSERT_TRUE(FontTable()[LoadingScreen::FontIndex].loadFromFile(path));
}

// Brightness with the Rec. 601 weights. They add up to 1, so the result stays between 0 and 255.
double Luma(sf::Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

}

class LoadingScreenDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        LoadTerminalFont();
        splash = std::make_unique<sf::Texture>();  // GL objects only once a display is known to exist
        splash->loadFromFile(std::string(SKARN_GAME_DIR) + "/" + SceneManager::SplashPath);
        screen = std::make_unique<LoadingScreen>(*splash);
    }

    // Declared before the screen because members are destroyed in reverse order: the screen goes
    // first, and an SFML sprite merely points at its texture.
    std::unique_ptr<sf::Texture> splash;
    std::unique_ptr<LoadingScreen> screen;
};

TEST_F(LoadingScreenDisplay, TheCrtShaderCompilesOnThisGlStack)
{
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Shader shader;
    // The driver compiles the source at run time, so a mistake in it shows up here and not when
    // the program is built.
    EXPECT_TRUE(shader.loadFromMemory(LoadingScreen::CrtShaderSource(), sf::Shader::Fragment));
}

// Frames of a seeded screen drawn both ways into the frame, cleared black as the game clears it: once
// while the static glitches the picture and once while it rests. Both pictures of the glitched frame
// and the tiles of a switch half done over the screen are saved in the test's folder.
TEST_F(LoadingScreenDisplay, DrawsThePictureOfTheOnePassShader)
{
    const ScratchFolder folder("LoadingScreenDisplay");
    // Seeded before the screen is made, so that whatever it draws from the generator repeats from
    // run to run.
    Random::Seed(2024u);
    LoadingScreen seeded(*splash);
    OnePassLoadingScreen reference(seeded, *splash);
    ASSERT_TRUE(reference.ready);
    ASSERT_TRUE(seeded.crt.IsReady());

    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(FrameWidth, FrameHeight));
    // Both ways of drawing share one target, so each picture starts from black and is copied out
    // before the next one overwrites it. The texture holds the finished drawing once display() has
    // been called.
    const auto picture = [&](auto draw) {
        frame.clear(sf::Color::Black);
        draw(frame);
        frame.display();
        return frame.getTexture().copyToImage();
    };
    sf::Image glitched;
    for (const bool noise : {true, false})
    {
        SCOPED_TRACE(noise ? "glitching" : "resting");
        // A second of typing first, then frames until the static is in the wanted phase.
        int frames = 0;
        // The limit of 600 frames, ten seconds, ends the loop if the wanted phase does not come;
        // the assertion after it then reports that.
        while ((frames < 60 || seeded.noise->noiseShown != noise) && frames < 600)
        {
            seeded.Update(1.0f / 60.0f);
            ++frames;
        }
        ASSERT_EQ(seeded.noise->noiseShown, noise);
        ASSERT_FALSE(seeded.lines.empty());

        // Both drawings read the state of the same screen, so no Update may come between them, or
        // the lines and the static would differ.
        const sf::Image drawn = picture([&](sf::RenderTarget& target) { seeded.Draw(target); });
        const sf::Image expected = picture([&](sf::RenderTarget& target) { reference.Draw(seeded, target); });
        const PictureDifference difference = ComparePictures(drawn, expected);
        std::printf("%s: mean difference %.3f %.3f %.3f, largest %d, share beyond 4: %.5f\n",
                    noise ? "glitching" : "resting", difference.mean[0], difference.mean[1],
                    difference.mean[2], difference.largest, difference.farShare);
        for (const double mean : difference.mean)
        {
            EXPECT_LT(mean, 2.0);
        }
        // A small region that is far off hardly moves the mean, because the rest of the frame
        // averages it away. The share of large differences catches it.
        EXPECT_LT(difference.farShare, 0.001) << "no region drawn differently";
        // Two equally blank pictures would pass the comparison, so the text itself is looked for,
        // from just inside the terminal picture's corner at (56, 162).
        EXPECT_GT(BrightPixels(drawn, {60, 170, 600, 250}), 200) << "the typed lines show";
        if (noise)
        {
            glitched = drawn;
            ASSERT_TRUE(drawn.saveToFile("two_passes.png"));
            ASSERT_TRUE(expected.saveToFile("one_pass.png"));
        }
    }

    // The scene being left, half broken into tiles over the glitched loading screen.
    const sf::Texture snapshot = LeftScenePicture();
    ASSERT_EQ(snapshot.getSize(), sf::Vector2u(FrameWidth, FrameHeight));
    TileTransition tiles(&snapshot);
    // Layout places the tiles, so it comes before Start. One step of 0.55 s then takes the
    // one-second shrinking run past its middle, with some tiles on their way and others not yet
    // started.
    tiles.Layout();
    tiles.Start(1.0f, false);
    tiles.Update(0.55f);
    const sf::Image midSwitch = picture([&](sf::RenderTarget& target) {
        seeded.Draw(target);
        tiles.Draw(target);
    });
    ASSERT_TRUE(midSwitch.saveToFile("mid_switch.png"));
    const double sceneShare = TileCellShare(midSwitch, sf::Color(60, 90, 120));
    EXPECT_GT(sceneShare, 0.05) << "tiles of the scene are left";
    EXPECT_LT(sceneShare, 0.95) << "and the loading screen shows between them";
}

TEST_F(LoadingScreenDisplay, LinesAreUpperCaseFlavourAndStartAtTheBottom)
{
    ASSERT_EQ(screen->flavourLines.size(), 23u);
    for (const std::string& line : screen->flavourLines)
    {
        for (char c : line)
        {
            ASSERT_FALSE(c >= 'a' && c <= 'z') << line;
        }
    }
    EXPECT_EQ(screen->flavourLines[0], "ADD MORE LIGHT IN THE CORRIDOR");

    // Sixty characters share half a second, so one takes 0.5 / 60 = 0.0083 s. The typed time
    // starts at one such interval and not at 0, which shows the first character at once.
    screen->AddLine(std::string(60, 'X'), sf::Color::White);
    const TerminalLine& line = *screen->lines.back();
    EXPECT_EQ(line.y, 632.0f);
    EXPECT_EQ(line.x, 0.0f);
    EXPECT_NEAR(line.charInterval, 0.5f / 60.0f, 1e-7f);
    EXPECT_EQ(line.typedTime, line.charInterval);
    EXPECT_EQ(line.label.getCharacterSize(), 70u);
    EXPECT_EQ(line.label.getFont(), &FontTable()[5]);
}

TEST_F(LoadingScreenDisplay, ALongFrameAddsOneLineUnlessTheNextWaitIsShorterStill)
{
    // With a wait of 0.5 s, a 1.2 s frame adds a line once the remainder (0.2 s) is below the wait;
    // a second line comes only when the newly drawn wait is below 0.2 s.
    int singles = 0;
    // Update draws the next wait itself, so the test cannot choose it. Forty seeds cover both
    // outcomes, and the count at the end proves that the single line is not a rare case.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        LoadingScreen fresh(*splash);
        fresh.lineTimer = 0.0f;
        fresh.lineInterval = 0.5f;
        fresh.Update(1.2f);
        ASSERT_GE(fresh.lines.size(), 1u);
        if (fresh.lines.size() == 1)
        {
            ++singles;
            // The 1.2 s hold two whole waits of 0.5 s and leave 0.2 s, yet a single line comes of
            // them.
            EXPECT_NEAR(fresh.lineTimer, 0.2f, 1e-5f);
            EXPECT_GE(fresh.lineInterval, 0.2f - 1e-5f);
        }
        // However many lines were added, the timer may not end beyond the new wait, or a line
        // would still be due.
        EXPECT_LE(fresh.lineTimer, fresh.lineInterval);
    }
    EXPECT_GT(singles, 10) << "most new waits are longer than 0.2 s";
}

TEST_F(LoadingScreenDisplay, ScanLineRunsFromOneDownToMinusAThirdEveryFourSeconds)
{
    struct Case
    {
        float elapsed;
        float percent;
    };
    float total = 0.0f;
    // The value falls by a third each second: 1.5 s gives 1 - 1.5 / 3 = 0.5. At 4.5 s the second
    // sweep is 0.5 s old, which gives 1 - 0.5 / 3 = 0.833.
    const Case cases[] = {{0.0f, 1.0f}, {1.5f, 0.5f}, {3.999f, -1.0f / 3.0f}, {4.5f, 1.0f - 0.5f / 3.0f}};
    for (const Case c : cases)
    {
        SCOPED_TRACE(c.elapsed);
        // The cases hold absolute times but Update takes a step, so the time already spent is
        // subtracted: the third step is 3.999 - 1.5 = 2.499 s.
        screen->Update(c.elapsed - total);
        total = c.elapsed;
        EXPECT_NEAR(screen->ScanPercent(), c.percent, 1e-3f);
    }
}

TEST_F(LoadingScreenDisplay, OldLinesScrollUpAndAreForgottenAboveTheTop)
{
    size_t most = 0;
    for (int frame = 0; frame < 60 * 60; ++frame)
    {
        screen->Update(1.0f / 60.0f);
        most = std::max(most, screen->lines.size());
        for (size_t i = 0; i < screen->lines.size(); ++i)
        {
            // Checked after every Update, so a line has to go in the same step that carries it
            // above the limit.
            ASSERT_GE(screen->lines[i]->y, LoadingScreen::ForgetAboveY);
        }
    }
    EXPECT_GT(most, 3u);
    EXPECT_LT(most, 40u) << "a minute of lines never piles up";

    // The newest sits at the bottom and each older one right above the one after it.
    for (int frame = 0; frame < 120; ++frame)
    {
        // Steps of zero length let the targets catch up with the latest line while the typing
        // stands still.
        screen->Update(0.0f);
    }
    const auto& lines = screen->lines;
    ASSERT_GE(lines.size(), 2u);
    const TerminalLine& newest = *lines.back();
    const TerminalLine& older = *lines[lines.size() - 2];
    // Targets are compared, not positions, which are still easing toward them. They stack upward
    // from 648: heights of 20 and then 40 would give 628 and 588.
    EXPECT_NEAR(newest.targetY, 648.0f - newest.height, 1e-3f);
    EXPECT_NEAR(older.targetY, newest.targetY - older.height, 1e-3f);
}

TEST_F(LoadingScreenDisplay, MissingSplashLeavesNoSplashAndAFiniteScale)
{
    // A texture that was never loaded measures 0 by 0, so dividing the frame size by it would give
    // an infinite scale.
    const sf::Texture none;
    LoadingScreen bare(none);
    EXPECT_EQ(bare.splashSprite.getTexture(), nullptr);
    EXPECT_TRUE(std::isfinite(bare.splashSprite.getScale().x));
    EXPECT_TRUE(std::isfinite(bare.splashSprite.getScale().y));

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(FrameWidth, FrameHeight));
    bare.Update(0.5f);
    target.clear(sf::Color::Black);
    bare.Draw(target);
    target.display();
    const sf::Color centre = target.getTexture().copyToImage().getPixel(FrameWidth / 2, FrameHeight / 2);
    EXPECT_LT(Luma(centre), 150.0) << "a plain dark screen, no garbage";
}

TEST_F(LoadingScreenDisplay, TheSplashIsStretchedOverTheScreenAndDarkened)
{
    ASSERT_EQ(splash->getSize(), sf::Vector2u(960, 540));
    // The factors are 1920 / 960 and 1080 / 540. A splash of another size would change both.
    EXPECT_FLOAT_EQ(screen->splashSprite.getScale().x, 2.0f);
    EXPECT_FLOAT_EQ(screen->splashSprite.getScale().y, 2.0f);
    // The sprite's colour multiplies the texture, so 150 of 255 keeps about 59 percent of its
    // brightness.
    EXPECT_EQ(screen->splashSprite.getColor(), sf::Color(150, 150, 150, 255));
    EXPECT_EQ(screen->terminalSprite.getPosition(), sf::Vector2f(56.0f, 162.0f));
    EXPECT_EQ(screen->terminalSprite.getScale(), sf::Vector2f(0.4f, 0.4f));
}

TEST(TvStaticNoiseDisplay, QuietUntilRestartedThenAPauseThenNoise)
{
    SKIP_WITHOUT_DISPLAY();
    Random::Seed(99u);
    TvStaticNoise noise;
    // A known colour goes in first, so that drawing done by Update shows as a changed pixel.
    noise.clear(sf::Color(1, 2, 3));
    noise.display();
    noise.Update(10.0f);
    EXPECT_FALSE(noise.running);
    EXPECT_EQ(noise.getTexture().copyToImage().getPixel(5, 5), sf::Color(1, 2, 3))
        << "never drawn before a restart";

    noise.Restart();
    EXPECT_TRUE(noise.running);
    EXPECT_FALSE(noise.noiseShown) << "a restart begins with a pause";
    noise.Update(noise.phaseTime * 0.5f);
    EXPECT_EQ(noise.getTexture().copyToImage().getPixel(5, 5), sf::Color(1, 2, 3))
        << "the texture waits for the pause";

    // Half the pause is already spent, so another whole one passes its end. The first noise
    // picture has to be drawn in that same step, because it is read right after.
    noise.Update(noise.phaseTime);
    ASSERT_TRUE(noise.noiseShown);
    const sf::Image picture = noise.getTexture().copyToImage();
    int coloured = 0;
    for (unsigned y = 0; y < 135; ++y)
    {
        for (unsigned x = 0; x < 240; ++x)
        {
            coloured += picture.getPixel(x, y) != sf::Color::Black ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 0);
    EXPECT_LT(coloured, 240 * 135 / 2) << "rectangles on black";
    const float phase = noise.phaseTime;
    // A noise phase lasts 1 / n seconds with n from 1 to 5. A third has no exact float value,
    // hence its tolerance.
    EXPECT_TRUE(phase == 1.0f || phase == 0.5f || std::fabs(phase - 1.0f / 3.0f) < 1e-6f || phase == 0.25f ||
                phase == 0.2f);
}
