#include "States/Game/Actor/Player/AfterImageTrail.h"

#include "Miscellaneous/Core/Assert.h"
#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Where and when ghosts appear and go, driven as the player drives the trail: Emit before the
// update's move, Age with the moved position after it. Drawing is checked on pixels in
// AfterImageTrailDisplayTest.cpp.

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds

const std::vector<sf::Color> Six = {sf::Color::Red,    sf::Color::Green,   sf::Color::Blue,
                                    sf::Color::Yellow, sf::Color::Magenta, sf::Color::Cyan};

Vec2 PositionOf(const AfterImage& ghost)
{
    return {ghost.sprite.getPosition().x, ghost.sprite.getPosition().y};
}

/// Opaque colour of a ghost, to compare with the six.
sf::Color RgbOf(const AfterImage& ghost)
{
    sf::Color colour = ghost.sprite.getColor();
    colour.a = 255;
    return colour;
}

/// One player update: Emit, move by step, Age. Returns how many ghosts this update added.
size_t Update(AfterImageTrail& trail, const sf::Sprite& sprite, Vec2& position, Vec2 step, float spacing,
              float interval, float lifetime, float dt = FrameTime)
{
    const size_t before = trail.ghosts.size();
    trail.Emit(sprite, spacing, interval, lifetime);
    const size_t added = trail.ghosts.size() - before;
    position += step;
    trail.Age(dt, position);
    return added;
}
}

TEST(AfterImageTrail, MovingSpriteLeavesOneGhostPerSpacingAlongItsPath)
{
    struct Case
    {
        const char* what;
        Vec2 step;  ///< pixels per update
        float spacing;
        size_t fewest;  ///< ghosts in one update
        size_t most;
    };
    const Case cases[] = {
        {"dodge right", {33.0f, 0.0f}, 10.0f, 3, 4},
        {"dodge left and down", {-19.8f, 26.4f}, 10.0f, 3, 4},
        {"rage rise", {0.0f, -5.0f}, 5.0f, 1, 1},
        {"slower than the spacing", {4.0f, 0.0f}, 10.0f, 0, 1},
        {"creeping: no time-based ghosts while moving", {1.0f, 0.0f}, 10.0f, 0, 1},
    };
    constexpr int Updates = 21;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AfterImageTrail trail;
        const sf::Sprite sprite;
        Vec2 position{500.0f, 400.0f};
        trail.Age(FrameTime, position);  // the player ages its trails on every update, effect or not

        const float stepLength = c.step.Length();
        const Vec2 dir = c.step / stepLength;
        size_t total = 0;
        for (int i = 0; i < Updates; ++i)
        {
            const Vec2 from = position;  // where the sprite stands when Emit runs
            const size_t added = Update(trail, sprite, position, c.step, c.spacing, 0.1f, 100.0f);
            total += added;
            if (i == 0)
            {
                EXPECT_EQ(added, 0u) << "no movement seen yet";
                continue;
            }
            EXPECT_GE(added, c.fewest) << "update " << i;
            EXPECT_LE(added, c.most) << "update " << i;
            // This update's ghosts lie on the stretch the sprite has just crossed, one spacing apart.
            for (size_t g = trail.ghosts.size() - added; g < trail.ghosts.size(); ++g)
            {
                const Vec2 along = PositionOf(trail.ghosts[g]) - from;
                const float ahead = along.x * dir.x + along.y * dir.y;
                const float aside = along.x * dir.y - along.y * dir.x;
                EXPECT_NEAR(aside, 0.0f, 1e-3f);
                EXPECT_GE(ahead, -1e-3f);
                EXPECT_LE(ahead, stepLength + 1e-3f);
                if (g > trail.ghosts.size() - added)
                {
                    const Vec2 gap = PositionOf(trail.ghosts[g - 1]) - PositionOf(trail.ghosts[g]);
                    EXPECT_NEAR(gap.Length(), c.spacing, 1e-3f);
                }
            }
        }
        // Every update after the first moved the sprite by one step; the whole path is covered.
        const float path = stepLength * static_cast<float>(Updates - 1);
        EXPECT_EQ(total, static_cast<size_t>(std::floor(path / c.spacing + 1e-4f)));
        EXPECT_LT(trail.distance, c.spacing);
    }
}

TEST(AfterImageTrail, StillSpriteLeavesOneGhostPerInterval)
{
    struct Case
    {
        float dt;
        float interval;
        size_t perSecond;
    };
    const Case cases[] = {
        {FrameTime, 0.1f, 10},
        {1.0f / 64.0f, 0.125f, 8},
        {1.0f / 30.0f, 0.1f, 10},
        {FrameTime, 0.5f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " interval " + std::to_string(c.interval));
        AfterImageTrail trail;
        const sf::Sprite sprite;
        Vec2 position{120.0f, 80.0f};
        trail.Age(c.dt, position);
        const int updates = static_cast<int>(std::lround(3.0f / c.dt));
        size_t total = 0;
        for (int i = 0; i < updates; ++i)
        {
            const size_t added =
                Update(trail, sprite, position, {0.0f, 0.0f}, 10.0f, c.interval, 100.0f, c.dt);
            EXPECT_LE(added, 1u);
            total += added;
        }
        EXPECT_EQ(total, 3 * c.perSecond);
        for (const AfterImage& ghost : trail.ghosts)
        {
            EXPECT_EQ(PositionOf(ghost), position) << "a still sprite's ghosts stand where it stands";
        }
    }
}

TEST(AfterImageTrail, GhostsGoAfterTheirLifetimeAndTheRestKeepTheirOrder)
{
    AfterImageTrail trail;
    sf::Sprite sprite;
    trail.Age(0.0f, {0.0f, 0.0f});
    // Three still ghosts, told apart by their tint.
    const auto emit = [&](sf::Color tint, float lifetime) {
        trail.tint = tint;
        trail.sinceEmit = 1.0f;
        trail.Emit(sprite, 10.0f, 0.1f, lifetime);
    };
    emit(sf::Color::Red, 0.5f);
    trail.Age(0.25f, {0.0f, 0.0f});
    emit(sf::Color::Green, 0.25f);
    emit(sf::Color::Blue, 1.0f);
    ASSERT_EQ(trail.ghosts.size(), 3u);

    trail.Age(0.25f, {0.0f, 0.0f});
    ASSERT_EQ(trail.ghosts.size(), 3u) << "an age equal to the lifetime is still shown";
    EXPECT_EQ(RgbOf(trail.ghosts[0]), sf::Color::Red);
    EXPECT_EQ(trail.ghosts[0].age, 0.5f);
    EXPECT_EQ(trail.ghosts[1].age, 0.25f);

    trail.Age(0.125f, {0.0f, 0.0f});
    ASSERT_EQ(trail.ghosts.size(), 1u);
    EXPECT_EQ(RgbOf(trail.ghosts[0]), sf::Color::Blue);

    // Back at the player's settings: a still sprite never has more than half a second of ghosts.
    AfterImageTrail rage;
    Vec2 position{0.0f, 0.0f};
    rage.Age(FrameTime, position);
    for (int i = 0; i < 120; ++i)
    {
        Update(rage, sprite, position, {0.0f, 0.0f}, 5.0f, 0.1f, 0.5f);
        ASSERT_LE(rage.ghosts.size(), 6u);
        for (const AfterImage& ghost : rage.ghosts)
        {
            EXPECT_LE(ghost.age, 0.5f);
        }
    }
    EXPECT_GE(rage.ghosts.size(), 5u);
    for (int i = 0; i < 31; ++i)
    {
        rage.Age(FrameTime, position);  // the effect is over: aged, no longer emitted
    }
    EXPECT_TRUE(rage.ghosts.empty());
}

TEST(AfterImageTrail, GhostIsTheSpriteOfTheMomentInTintOrOneOfSixColours)
{
    sf::Sprite sprite;
    sprite.setTextureRect({64, 0, 32, 48});
    sprite.setOrigin(16.0f, 48.0f);
    sprite.setScale(-0.5f, 0.5f);
    sprite.setColor(sf::Color(10, 20, 30));

    AfterImageTrail dodge;
    dodge.randomColours = true;
    dodge.startAlpha = 100;
    dodge.tint = sf::Color(1, 2, 3);
    AfterImageTrail rage;
    rage.tint = sf::Color::Red;
    rage.startAlpha = 100;

    Random::Seed(2024u);
    Vec2 position{0.0f, 0.0f};
    dodge.Age(FrameTime, position);
    rage.Age(FrameTime, position);
    for (int i = 0; i < 100; ++i)
    {
        position += Vec2(33.0f, 0.0f);
        dodge.Age(FrameTime, position);
        rage.Age(FrameTime, position);
        dodge.Emit(sprite, 10.0f, 0.1f, 100.0f);
        rage.Emit(sprite, 10.0f, 0.1f, 100.0f);
    }
    sprite.setTextureRect({0, 0, 8, 8});  // the player's next frame does not touch the ghosts

    ASSERT_GT(dodge.ghosts.size(), 300u);
    std::vector<int> seen(Six.size(), 0);
    Random::Seed(2024u);
    for (const AfterImage& ghost : dodge.ghosts)
    {
        EXPECT_EQ(RgbOf(ghost), Six[static_cast<size_t>(Random::Next() % 6)])
            << "the game's own random source";
        EXPECT_EQ(ghost.sprite.getColor().a, 100);
        for (size_t k = 0; k < Six.size(); ++k)
        {
            seen[k] += RgbOf(ghost) == Six[k] ? 1 : 0;
        }
    }
    for (size_t k = 0; k < Six.size(); ++k)
    {
        EXPECT_GT(seen[k], 0) << "colour " << k;
    }
    for (const AfterImage& ghost : rage.ghosts)
    {
        EXPECT_EQ(ghost.sprite.getColor(), sf::Color(255, 0, 0, 100));
    }
    for (const AfterImageTrail* trail : {&dodge, &rage})
    {
        const AfterImage& ghost = trail->ghosts.back();
        EXPECT_EQ(ghost.sprite.getTextureRect(), sf::IntRect(64, 0, 32, 48));
        EXPECT_EQ(ghost.sprite.getOrigin(), sf::Vector2f(16.0f, 48.0f));
        EXPECT_EQ(ghost.sprite.getScale(), sf::Vector2f(-0.5f, 0.5f));
        EXPECT_EQ(ghost.age, 0.0f);
        EXPECT_EQ(ghost.lifetime, 100.0f);
    }
}

TEST(AfterImageTrail, SpacingOrIntervalOfZeroAssertsInsteadOfLoopingForever)
{
    static int asserts = 0;
    asserts = 0;
    const AssertHandler previous = SetAssertHandler([](const char*, const char*, int) { ++asserts; });
    AfterImageTrail trail;
    const sf::Sprite sprite;
    trail.Age(FrameTime, {0.0f, 0.0f});
    trail.Age(FrameTime, {50.0f, 0.0f});
    trail.Emit(sprite, 0.0f, 0.1f, 0.5f);
    trail.sinceEmit = 1.0f;
    trail.Age(FrameTime, {50.0f, 0.0f});
    trail.Emit(sprite, 10.0f, 0.0f, 0.5f);
    trail.Emit(sprite, std::nanf(""), 0.1f, 0.5f);
    SetAssertHandler(previous);
    EXPECT_EQ(asserts, 3);
    EXPECT_TRUE(trail.ghosts.empty());

    // A jump so far that taking a spacing off it no longer shows ends the loop too, and the trail
    // carries on as usual afterwards.
    trail.Age(FrameTime, {4e9f, 0.0f});
    trail.Emit(sprite, 10.0f, 0.1f, 0.5f);
    EXPECT_LT(trail.distance, 10.0f);
    trail.Age(FrameTime, {4e9f, 0.0f});
    trail.Age(FrameTime, {4e9f, 33.0f});
    const size_t before = trail.ghosts.size();
    trail.Emit(sprite, 10.0f, 0.1f, 0.5f);
    EXPECT_EQ(trail.ghosts.size() - before, 3u);
}
