#include "Support/DisplayTest.h"

#include "States/Game/Actor/Player/AfterImageTrail.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <string>

// What AfterImageTrail::Draw puts on a target: the fade over a ghost's life and the drift, read back
// from the pixels.

class AfterImageTrailDisplay : public ::testing::Test
{
protected:
    static constexpr unsigned Side = 64;  ///< pixels of the square target
    static constexpr int Ghost = 4;       ///< pixels of the square ghost

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // Made only now: GL objects need the display the check above asks for.
        texture = std::make_unique<sf::Texture>();
        target = std::make_unique<sf::RenderTexture>();
        sf::Image white;
        white.create(Ghost, Ghost, sf::Color::White);
        ASSERT_TRUE(texture->loadFromImage(white));
        ASSERT_TRUE(target->create(Side, Side));
        sprite.setTexture(*texture, true);
    }

    /// One still ghost at (x, y) with the given lifetime, made the way the player makes them.
    void EmitAt(AfterImageTrail& trail, float x, float y, float lifetime)
    {
        trail.Age(0.0f, {x, y});
        trail.sinceEmit = 1.0f;
        trail.Emit(sprite, 10.0f, 0.1f, lifetime);
        ASSERT_EQ(trail.ghosts.size(), 1u);
        ASSERT_EQ(trail.ghosts[0].sprite.getTexture(), texture.get())
            << "the ghost shows the sprite's texture";
    }

    sf::Image DrawOn(AfterImageTrail& trail, sf::Color background, sf::BlendMode blend)
    {
        target->clear(background);
        trail.Draw(*target, blend);
        target->display();
        return target->getTexture().copyToImage();
    }

    std::unique_ptr<sf::Texture> texture;
    std::unique_ptr<sf::RenderTexture> target;
    sf::Sprite sprite;
};

TEST_F(AfterImageTrailDisplay, GhostFadesFromStartAlphaToEndAlphaOverItsLife)
{
    struct Case
    {
        float age;  ///< seconds, of a 0.5 s life
        int alpha;
    };
    // The alpha is the integer part: 87.5 shows as 87.
    const Case cases[] = {{0.0f, 100}, {0.0625f, 87}, {0.125f, 75}, {0.25f, 50}, {0.375f, 25}, {0.5f, 0}};
    AfterImageTrail trail;
    trail.startAlpha = 100;
    EmitAt(trail, 20.0f, 20.0f, 0.5f);
    float aged = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("age " + std::to_string(c.age));
        trail.Age(c.age - aged, {20.0f, 20.0f});
        aged = c.age;
        ASSERT_EQ(trail.ghosts.size(), 1u);

        // Replacing the pixels shows the ghost's own alpha; blending it onto black shows the blend
        // mode is the one given.
        const sf::Image replaced = DrawOn(trail, sf::Color::Transparent, sf::BlendNone);
        EXPECT_EQ(replaced.getPixel(22, 22), sf::Color(255, 255, 255, static_cast<sf::Uint8>(c.alpha)));
        EXPECT_EQ(replaced.getPixel(30, 22).a, 0) << "nothing outside the ghost";
        const sf::Image blended = DrawOn(trail, sf::Color::Black, sf::BlendAlpha);
        EXPECT_NEAR(blended.getPixel(22, 22).r, c.alpha, 1);
    }
    trail.Age(0.001f, {20.0f, 20.0f});
    EXPECT_TRUE(trail.ghosts.empty());
    EXPECT_EQ(DrawOn(trail, sf::Color::Transparent, sf::BlendNone).getPixel(22, 22).a, 0);
}

TEST_F(AfterImageTrailDisplay, DriftMovesEveryDrawnGhostByTheLastStepTimesTheDrift)
{
    struct Case
    {
        Vec2 drift;  ///< pixels per second
        float dt;    ///< seconds
        Vec2 moved;  ///< pixels per draw
    };
    const Case cases[] = {
        {{0.0f, -20.0f}, 0.25f, {0.0f, -5.0f}},
        {{40.0f, 0.0f}, 0.125f, {5.0f, 0.0f}},
        {{0.0f, 0.0f}, 0.25f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("drift " + c.drift.ToString());
        AfterImageTrail trail;
        trail.startAlpha = 200;
        trail.endAlpha = 200;
        trail.drift = c.drift;
        EmitAt(trail, 24.0f, 30.0f, 10.0f);
        trail.Age(c.dt, {24.0f, 30.0f});

        sf::Image picture;
        for (int draw = 1; draw <= 2; ++draw)
        {
            picture = DrawOn(trail, sf::Color::Transparent, sf::BlendNone);
            const sf::Vector2f at = trail.ghosts[0].sprite.getPosition();
            EXPECT_FLOAT_EQ(at.x, 24.0f + c.moved.x * static_cast<float>(draw));
            EXPECT_FLOAT_EQ(at.y, 30.0f + c.moved.y * static_cast<float>(draw));
        }
        // The second draw shows the ghost two steps on, and only there.
        const unsigned x = static_cast<unsigned>(24.0f + 2.0f * c.moved.x);
        const unsigned y = static_cast<unsigned>(30.0f + 2.0f * c.moved.y);
        EXPECT_EQ(picture.getPixel(x, y).a, 200);
        EXPECT_EQ(picture.getPixel(x + Ghost - 1, y + Ghost - 1).a, 200);
        EXPECT_EQ(picture.getPixel(x - 1, y).a, 0);
        EXPECT_EQ(picture.getPixel(x, y + Ghost).a, 0);
        if (c.moved != Vec2(0.0f, 0.0f))
        {
            EXPECT_EQ(picture.getPixel(24, 30).a, 0) << "nothing left where it started";
        }
    }
}
