/*
 * Drives a ParticleSystem by hand, mostly through Emit and then fixed Update steps, and reads the
 * result from its public particle list and from the sprites in it. The fixture owns one sheet and
 * one system, and a test picks the fire or the smoke settings before it emits, since a system
 * without a texture emits nothing. Update fades, ages, animates and removes particles, so expected
 * values are counted in updates. The last test renders the same list twice, sprite by sprite and
 * through Draw, and compares the pixels.
 */
#include "States/Game/Actor/Effects/ParticleSystem.h"

#include "Support/DisplayTest.h"
#include "Support/Pixels.h"

#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The particle list on sheets of the test's own: frames, fading, removal order and spawn offsets.

namespace
{
constexpr float Dt = 1.0f / 60.0f;
constexpr std::array<float, 4> Linear{1.0f, 1.0f, 1.0f, 1.0f};

class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the sheet is created, because an sf::Texture needs a graphics context.
        SKIP_WITHOUT_DISPLAY();
        // A fixed seed keeps the random spawn offsets the same from run to run.
        Random::Seed(99u);
        ASSERT_TRUE(sheet.create(256, 32));  // eight 32 x 32 frames
    }

    void UseSmoke()
    {
        system.texture = &sheet;
        system.frameCount = 1;
        system.framesPerSecond = 0;
        system.loop = true;
    }
    // Eight frames at ten a second play for 0.8 s and do not loop, so the animation can end a
    // particle before its lifetime does.
    void UseFire()
    {
        system.texture = &sheet;
        system.frameCount = 8;
        system.framesPerSecond = 10;
        system.loop = false;
    }

    // Declared before the system, which keeps a pointer to it, so the sheet is destroyed after the
    // system.
    sf::Texture sheet;
    ParticleSystem system;
};
}

TEST_F(ParticleSystemTest, FireShowsEachOfItsEightFramesOnceThenGoes)
{
    UseFire();
    // The lifetime of 1 s is longer than the 0.8 s animation, so the time bounds below show that
    // the last frame ends the particle.
    system.Emit({100.0f, 100.0f}, 1.0f, 0.0f, 1.0f, {1.0f, 1.0f}, Linear);
    ASSERT_EQ(system.particles.size(), 1u);
    EXPECT_EQ(system.particles[0].sprite.getTextureRect(), sf::IntRect(0, 0, 32, 32));
    EXPECT_EQ(system.particles[0].sprite.getOrigin(), sf::Vector2f(16.0f, 16.0f));

    std::vector<int> shown;
    int updates = 0;
    // The cap of 120 updates, 2 s, ends the loop even if the particle never goes.
    while (!system.particles.empty() && updates < 120)
    {
        system.Update(Dt, {});
        ++updates;
        // The update may just have removed the particle, and particles[0] must not be read from an
        // empty list.
        if (system.particles.empty())
        {
            break;
        }
        const Particle& particle = system.particles[0];
        EXPECT_EQ(particle.sprite.getColor(), sf::Color::White) << "fire never fades";
        const int left = particle.sprite.getTextureRect().left;
        // A frame lasts about six updates, so only changes are recorded. A second pass through the
        // sheet would show as a further 0 after 224.
        if (shown.empty() || shown.back() != left)
        {
            shown.push_back(left);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 32, 64, 96, 128, 160, 192, 224}));
    // Ten frames a second: the eighth frame ends at 0.8 s.
    EXPECT_GE(updates * Dt, 0.8f);
    EXPECT_LE(updates * Dt, 0.85f);
}

TEST_F(ParticleSystemTest, FramesPastTheRightEdgeWrapIntoTheNextRow)
{
    // A sheet of two rows of four 32 x 32 frames, played through a first-frame rectangle.
    Particle particle;
    // Far longer than the 0.8 s played here, so the particle stays in the list for every check.
    particle.lifetime = 10.0f;
    particle.animation.textureSize = {128, 64};
    particle.animation.frameCount = 8;
    particle.animation.framesPerSecond = 10;
    particle.animation.baseRect = {0, 0, 32, 32};
    particle.animation.loop = true;
    system.particles.push_back(particle);

    const std::vector<sf::Vector2i> expected = {{0, 0},   {32, 0},  {64, 0},  {96, 0}, {0, 32},
                                                {32, 32}, {64, 32}, {96, 32}, {0, 0}};
    // Starts at 1 because expected[0] is the frame before any update. Step 4 would begin at x = 4
    // * 32 = 128, the sheet's width, so it moves to {0, 32}; step 8 loops back to {0, 0}.
    for (size_t frame = 1; frame < expected.size(); ++frame)
    {
        SCOPED_TRACE(frame);
        // Slightly more than the 0.1 s of a frame, so rounding can't leave a step short. The
        // excess adds up to only 0.0008 s over eight steps.
        system.Update(0.1001f, {});
        const sf::IntRect rect = system.particles[0].sprite.getTextureRect();
        EXPECT_EQ(sf::Vector2i(rect.left, rect.top), expected[frame]);
    }
}

TEST_F(ParticleSystemTest, SmokeFadesToHalfGreyAtHalfItsLifeAndGoesAtTheEnd)
{
    UseSmoke();
    system.Emit({0.0f, 0.0f}, 2.0f, 0.0f, 1.0f, {1.0f, 1.0f}, Linear);
    // The colour pass runs before the ageing pass: the 61st update paints the particle as it is at 1 s.
    for (int i = 0; i < 61; ++i)
    {
        system.Update(Dt, {});
    }
    ASSERT_EQ(system.particles.size(), 1u);
    // Half of 255 is 127.5, cut down to 127, and alpha fades along with the colours.
    EXPECT_EQ(system.particles[0].sprite.getColor(), sf::Color(127, 127, 127, 127));
    // The velocity has been through all 61 updates, so the exponent counts 61 although the colour
    // shows the age after 60.
    EXPECT_NEAR(system.particles[0].velocity.x, std::exp(-5.0f * 61.0f * Dt), 1e-3f)
        << "1 px/s decays by e^-5t";

    for (int i = 61; i < 118; ++i)
    {
        system.Update(Dt, {});
    }
    EXPECT_EQ(system.particles.size(), 1u) << "still there just before 2 s";
    // 120 updates make 2 s; the 121st leaves room for rounding in the summed age.
    for (int i = 118; i < 121; ++i)
    {
        system.Update(Dt, {});
    }
    EXPECT_TRUE(system.particles.empty()) << "gone at 2 s";
}

TEST_F(ParticleSystemTest, ADeadParticleIsReplacedByTheLastOne)
{
    struct Case
    {
        std::vector<float> lifetimes;   ///< seconds; 0.001 dies in the first update
        std::vector<float> orderAfter;  ///< the survivors, by their starting x
    };
    // The orders hold only if the list is walked from its end. In the second case slot 2 dies
    // first and takes particle 4, then slot 0 takes particle 3, giving 3, 1, 4; a forward walk
    // would give 4, 1, 3. In the third case the dead particle is itself the last, so nothing
    // moves.
    const std::vector<Case> cases = {
        {{5.0f, 0.001f, 5.0f, 5.0f}, {0.0f, 3.0f, 2.0f}},
        {{0.001f, 5.0f, 0.001f, 5.0f, 5.0f}, {3.0f, 1.0f, 4.0f}},
        {{5.0f, 5.0f, 0.001f}, {0.0f, 1.0f}},
    };
    UseSmoke();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.lifetimes));
        system.particles.clear();
        for (size_t i = 0; i < c.lifetimes.size(); ++i)
        {
            // With speed 0 a particle stays at its starting x, which serves as its name in the
            // checks.
            system.Emit({static_cast<float>(i), 0.0f}, c.lifetimes[i], 0.0f, 0.0f, {1.0f, 1.0f}, Linear);
        }
        system.Update(Dt, {});
        ASSERT_EQ(system.particles.size(), c.orderAfter.size());
        for (size_t i = 0; i < c.orderAfter.size(); ++i)
        {
            EXPECT_FLOAT_EQ(system.particles[i].sprite.getPosition().x, c.orderAfter[i]) << i;
        }
    }
}

TEST_F(ParticleSystemTest, DispersionOffsetsByHundredthsAroundTheSpawnPoint)
{
    struct Case
    {
        float spread;
        int draw;
        float offset;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The rows fit draw modulo (spread * 100), divided by 100, less half the spread: 32767 % 1000
    // = 767, and 7.67 - 5 = 2.67. Spreads under a hundredth come to zero steps and must give 0
    // rather than a modulo by zero, and so must NaN and infinity.
    const std::vector<Case> cases = {
        {10.0f, 0, -5.0f},       {10.0f, 999, 4.99f}, {10.0f, 1000, -5.0f}, {10.0f, 32767, 2.67f},
        {0.0f, 500, 0.0f},       {0.004f, 500, 0.0f}, {-0.009f, 7, 0.0f},   {-10.0f, 5, 5.05f},
        {1000.0f, 200, -498.0f}, {nan, 3, 0.0f},      {infinity, 3, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "spread " << c.spread << ", draw " << c.draw);
        EXPECT_NEAR(ParticleSystem::DispersionOffset(c.spread, c.draw), c.offset, 1e-4f);
    }

    // Through emission: x spreads over -5 .. 4.99 around the point, y stays on it.
    UseSmoke();
    system.dispersion = {10.0f, 0.0f};
    float lowest = 1e9f;
    float highest = -1e9f;
    // Without an Update nothing leaves the list, so back() is the particle just emitted. 3000
    // draws over 1000 possible offsets make it practically certain that both outer half pixels are
    // hit.
    for (int i = 0; i < 3000; ++i)
    {
        system.Emit({100.0f, 50.0f}, 1.0f, 0.0f, 1.0f, {1.0f, 1.0f}, Linear);
        const sf::Vector2f at = system.particles.back().sprite.getPosition();
        ASSERT_EQ(at.y, 50.0f);
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
    }
    EXPECT_GE(lowest, 95.0f - 1e-4f);
    EXPECT_LE(highest, 104.99f + 1e-4f);
    EXPECT_LT(lowest, 95.5f) << "the range is used";
    EXPECT_GT(highest, 104.5f);
}

TEST_F(ParticleSystemTest, NothingIsEmittedWithoutASheet)
{
    // Neither SetUp nor this test sets system.texture.
    system.Emit({0.0f, 0.0f}, 1.0f, 0.0f, 1.0f, {1.0f, 1.0f}, Linear);
    EXPECT_TRUE(system.particles.empty());
}

TEST_F(ParticleSystemTest, OneBatchedDrawLooksLikeDrawingEachSpriteInTurn)
{
    // A sheet with a different colour per frame, so the frame rectangles show.
    sf::Image pixels;
    pixels.create(256, 32);
    for (unsigned x = 0; x < 256; ++x)
    {
        for (unsigned y = 0; y < 32; ++y)
        {
            const auto frame = static_cast<sf::Uint8>(x / 32);
            // Blue wraps at 256 and varies inside a frame, so a shifted texture rectangle shows
            // too. The translucent top four rows make the result depend on the order in which
            // overlapping sprites are drawn.
            pixels.setPixel(x, y,
                            sf::Color(static_cast<sf::Uint8>(30 * frame),
                                      static_cast<sf::Uint8>(255 - 30 * frame),
                                      static_cast<sf::Uint8>(x * 7 + y * 3), y < 4 ? 120 : 255));
        }
    }
    ASSERT_TRUE(sheet.loadFromImage(pixels));
    UseFire();
    system.dispersion = {120.0f, 80.0f};
    // One particle per update gives ages from 1 to 40 updates and so a mix of frames. The oldest
    // is about 0.67 s old, short of the 0.8 s at which fire goes.
    for (int i = 0; i < 40; ++i)
    {
        system.Emit({128.0f, 128.0f}, 1.0f, static_cast<float>(i * 9), 30.0f,
                    {1.0f + 0.02f * static_cast<float>(i), 0.8f}, Linear);
        system.Update(Dt, {});
    }
    ASSERT_GT(system.particles.size(), 20u);

    sf::RenderTexture each;
    sf::RenderTexture batched;
    ASSERT_TRUE(each.create(256, 256));
    ASSERT_TRUE(batched.create(256, 256));
    each.clear(sf::Color(20, 20, 30));
    batched.clear(sf::Color(20, 20, 30));
    for (const Particle& particle : system.particles)
    {
        each.draw(particle.sprite);
    }
    sf::VertexArray vertices;
    system.Draw(batched, vertices);
    // An sf::RenderTexture has to be displayed before its texture is read back.
    each.display();
    batched.display();

    const sf::Image a = each.getTexture().copyToImage();
    const sf::Image b = batched.getTexture().copyToImage();
    int differing = 0;
    int drawn = 0;
    for (unsigned y = 0; y < 256; ++y)
    {
        for (unsigned x = 0; x < 256; ++x)
        {
            differing += Near(a.getPixel(x, y), b.getPixel(x, y), 8) ? 0 : 1;
            drawn += a.getPixel(x, y) != sf::Color(20, 20, 30) ? 1 : 0;
        }
    }
    // Guards against two empty pictures passing as equal.
    EXPECT_GT(drawn, 5000);
    EXPECT_LT(differing, 40) << "at most a few edge pixels rounded the other way";
}
