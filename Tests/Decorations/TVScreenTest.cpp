#include "Decorations/DecorationRig.h"

#include "Support/Pixels.h"

#include "Miscellaneous/Assets/DecorationAssetPaths.h"
#include "Miscellaneous/Registry/ActorRegistry.h"
#include "States/Game/Actor/Visual/TVScreen.h"
#include "States/Game/Actor/Visual/VonuTV.h"
#include "States/Game/Actor/Visual/brindaxeSoda.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace
{
using TVScreenTest = DecorationTest;

constexpr float Dt = 1.0f / 64.0f;  // seconds, exact in a float

/// The logo placed so that its bounds' left and top edges are at (left, top).
void PlaceLogo(VonuTV& channel, float left, float top)
{
    const sf::FloatRect bounds = channel.logo.getGlobalBounds();
    channel.logo.move(left - bounds.left, top - bounds.top);
}

int ShownFrame(const brindaxeSoda& advert) { return advert.sheet.getTextureRect().left / advert.frameWidth; }
}

TEST_F(TVScreenTest, RegisteredAsTvScreenWithItsThreePropertiesAndTwoChannels)
{
    const ActorRegistry& registry = ActorRegistry::Instance();
    ASSERT_EQ(registry.factories.count("TVScreen"), 1u);
    EXPECT_EQ(registry.displayNames.at("TVScreen"), "TV Screen");
    EXPECT_EQ(registry.categories.at("TVScreen"), "Level/TV Screen");
    std::unique_ptr<Actor> made(registry.factories.at("TVScreen")(&data, {10.0f, 20.0f}));
    auto* tv = dynamic_cast<TVScreen*>(made.get());
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->GetTypeName(), "TVScreen");
    ASSERT_EQ(tv->properties.count, 3u);
    const char* const names[] = {"Position", "Scale", "Exposure"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(tv->properties.Get(i).name, names[i]);
        EXPECT_EQ(tv->properties.Get(i).onChanged.listeners.size(), 1u);
    }
    EXPECT_EQ(tv->properties.Get(2).max, 50.0f);
    ASSERT_EQ(tv->channels.size(), 2u);
    EXPECT_NE(dynamic_cast<VonuTV*>(tv->channels[0]), nullptr);
    EXPECT_NE(dynamic_cast<brindaxeSoda*>(tv->channels[1]), nullptr);
    EXPECT_EQ(tv->currentChannel, 0);

    SetFromText(*tv, "Scale", "0.5,2");
    const sf::FloatRect bounds = tv->GetBounds();
    EXPECT_FLOAT_EQ(bounds.left, 10.0f);
    EXPECT_FLOAT_EQ(bounds.top, 20.0f);
    EXPECT_FLOAT_EQ(bounds.width, 330.0f);
    EXPECT_FLOAT_EQ(bounds.height, 1320.0f);
}

// The logo starts in the middle at a tenth of its size, with a speed of 100 to 150 pixels a second
// and a random whole duration of 1 to 8 s, whatever the seed.
TEST_F(TVScreenTest, LogoStartsCentredWithARandomSpeedAndDuration)
{
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        VonuTV channel(&data);
        EXPECT_EQ(channel.logo.getPosition(), sf::Vector2f(330.0f, 330.0f));
        EXPECT_FLOAT_EQ(channel.logo.getScale().x, 0.1f);
        EXPECT_GE(channel.logoSpeed, 100.0f);
        EXPECT_LE(channel.logoSpeed, 150.0f);
        EXPECT_EQ(std::abs(channel.direction.x), 1.0f);
        EXPECT_EQ(std::abs(channel.direction.y), 1.0f);
        EXPECT_GE(channel.duration, 1.0f);
        EXPECT_LE(channel.duration, 8.0f);
        EXPECT_EQ(channel.duration, std::floor(channel.duration));
    }
}

// The logo turns back at each edge it passes, both ways in a corner; one already past an edge and
// heading back keeps heading back rather than getting stuck there.
TEST_F(TVScreenTest, LogoTurnsAtEdgesAndCorners)
{
    VonuTV channel(&data);
    const sf::FloatRect size = channel.logo.getGlobalBounds();
    struct Case
    {
        const char* where;
        float left;
        float top;
        sf::Vector2f direction;
        sf::Vector2f after;
    };
    const float right = 660.0f - size.width;
    const float bottom = 660.0f - size.height;
    const Case cases[] = {
        {"right edge", right, 300.0f, {1.0f, 1.0f}, {-1.0f, 1.0f}},
        {"left edge", 0.0f, 300.0f, {-1.0f, -1.0f}, {1.0f, -1.0f}},
        {"top edge", 200.0f, 0.0f, {1.0f, -1.0f}, {1.0f, 1.0f}},
        {"bottom edge", 200.0f, bottom, {-1.0f, 1.0f}, {-1.0f, -1.0f}},
        {"bottom-right corner", right, bottom, {1.0f, 1.0f}, {-1.0f, -1.0f}},
        {"top-left corner", 0.0f, 0.0f, {-1.0f, -1.0f}, {1.0f, 1.0f}},
        {"middle", 200.0f, 200.0f, {1.0f, -1.0f}, {1.0f, -1.0f}},
        {"past the right edge, heading back", right + 20.0f, 300.0f, {-1.0f, 1.0f}, {-1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        PlaceLogo(channel, c.left, c.top);
        channel.direction = c.direction;
        channel.Update(Dt);
        EXPECT_EQ(channel.direction, c.after);
    }

    PlaceLogo(channel, right + 20.0f, 300.0f);
    channel.direction = {-1.0f, 1.0f};
    for (int i = 0; i < 64; ++i)
    {
        channel.Update(Dt / 4.0f);
    }
    EXPECT_LT(channel.logo.getGlobalBounds().left, right) << "back inside";
}

// 20 frames of 0.125 s fill 2.5 s, each shown whole in its turn; a reset shows the first frame at
// once and plays the 2.5 s again.
TEST_F(TVScreenTest, AdvertPlaysItsTwentyFramesInTwoAndAHalfSecondsAndRestartsOnTheFirst)
{
    brindaxeSoda advert(&data);
    EXPECT_EQ(ShownFrame(advert), 0);
    EXPECT_EQ(advert.sheet.getTextureRect().width, 270);
    EXPECT_FLOAT_EQ(advert.sheet.getGlobalBounds().width, 660.0f);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        advert.frameTimer = 0.0f;
        float t = 0.0f;
        int frames = 0;
        while (!advert.IsFinished() && frames < 1000)
        {
            advert.Update(Dt);
            t += Dt;
            ++frames;
            if (!advert.IsFinished())
            {
                EXPECT_EQ(ShownFrame(advert), std::min(19, static_cast<int>((t - Dt / 2.0f) / 0.125f))) << t;
            }
        }
        EXPECT_NEAR(t, 2.5f, 1.5f * Dt);
        const float remainder = advert.frameTimer;
        advert.Reset();
        EXPECT_EQ(ShownFrame(advert), 0);
        EXPECT_EQ(advert.frameIndex, 0);
        EXPECT_EQ(advert.frameTimer, remainder) << "the timer keeps its remainder";
        EXPECT_FALSE(advert.IsFinished());
    }

    // A frame time far beyond the advert ends it and leaves no backlog for its next showing.
    advert.Update(1e9f);
    EXPECT_TRUE(advert.IsFinished());
    advert.Reset();
    advert.Update(Dt);
    EXPECT_EQ(advert.frameIndex, 0);
}

// The channel is switched on the update where it finishes: it is reset and the next comes from the
// random source; the new channel's first update comes with the next frame.
TEST_F(TVScreenTest, ChannelSwitchesOnTheUpdateWhereItFinishes)
{
    TVScreen tv(&data, {0.0f, 0.0f});
    auto* logo = static_cast<VonuTV*>(tv.channels[0]);
    auto* advert = static_cast<brindaxeSoda*>(tv.channels[1]);

    logo->duration = 1.0f;
    for (int i = 0; i < 64; ++i)
    {
        tv.Update(Dt);
    }
    ASSERT_EQ(tv.currentChannel, 0) << "1 s is not over yet";
    Random::Seed(99u);
    const int resetDraw = Random::Next();
    const int expected = Random::Next() % 2;
    Random::Seed(99u);
    tv.Update(Dt);
    EXPECT_EQ(tv.currentChannel, expected);
    EXPECT_EQ(logo->elapsed, 0.0f);
    EXPECT_EQ(logo->duration, static_cast<float>(resetDraw % 8 + 1));

    tv.currentChannel = 1;
    advert->frameTimer = 0.0f;
    int updates = 0;
    while (tv.currentChannel == 1 && advert->frameIndex < 19 && updates < 1000)
    {
        tv.Update(Dt);
        ++updates;
    }
    while (!advert->IsFinished() && updates < 1000)
    {
        Random::Seed(7u);
        tv.Update(Dt);
        ++updates;
    }
    EXPECT_EQ(advert->frameIndex, 0) << "reset on the finishing update";
    Random::Seed(7u);
    EXPECT_EQ(tv.currentChannel, Random::Next() % 2);
    const float timer = advert->frameTimer;
    EXPECT_EQ(ShownFrame(*advert), 0);
    EXPECT_LT(timer, advert->frameTime);
}

// Each channel shows on the curved screen: the logo's violet badge in the middle at first, then the
// advert's warm sky filling the screen; the corners stay black.
TEST_F(TVScreenTest, ScreenShowsTheCurrentChannelThroughTheShader)
{
    TVScreen tv(&data, {0.0f, 0.0f});
    const sf::Image logo = Picture(tv, TVScreen::Size, TVScreen::Size);
    EXPECT_EQ(logo.getPixel(1, 1), sf::Color::Black);
    EXPECT_GT(CountPixels(logo, {250, 280, 160, 100}, Lit), 3000) << "the badge in the middle";
    EXPECT_EQ(CountPixels(logo, {40, 40, 120, 120}, Lit), 0) << "nothing else on the logo's channel";

    tv.currentChannel = 1;
    const sf::Image advert = Picture(tv, TVScreen::Size, TVScreen::Size);
    EXPECT_GT(CountPixels(advert, {40, 40, 120, 120}, [](sf::Color c) { return c.r > 70 && c.r > c.b; }),
              5000)
        << "the advert's warm sky";
    EXPECT_EQ(advert.getPixel(TVScreen::Size - 2, 1), sf::Color::Black);

    // Both channels move on between two draws: the advert to its next frames, the logo across.
    for (const int channel : {1, 0})
    {
        SCOPED_TRACE(channel);
        tv.currentChannel = channel;
        const sf::Image before = Picture(tv, TVScreen::Size, TVScreen::Size);
        for (int i = 0; i < 20; ++i)
        {
            tv.channels[static_cast<size_t>(channel)]->Update(1.0f / 60.0f);
        }
        const sf::Image after = Picture(tv, TVScreen::Size, TVScreen::Size);
        int differing = 0;
        for (unsigned y = 0; y < TVScreen::Size; y += 2)
        {
            for (unsigned x = 0; x < TVScreen::Size; x += 2)
            {
                differing += Near(before.getPixel(x, y), after.getPixel(x, y), 24) ? 0 : 1;
            }
        }
        EXPECT_GT(differing, 500);
    }
}

// Without its pictures a TV shows the fallback texture on both channels and plays on as usual.
TEST_F(TVScreenTest, MissingPicturesGiveTheFallbackTexture)
{
    const std::filesystem::path empty = folder.Path() / "Empty";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    AssetManager bare;
    data.assets = &bare;
    {
        TVScreen tv(&data, {0.0f, 0.0f});
        const sf::Texture* fallback = bare.GetTexture(DecorationAssetPaths::LogoVonu);
        EXPECT_EQ(static_cast<VonuTV*>(tv.channels[0])->logo.getTexture(), fallback);
        EXPECT_EQ(static_cast<brindaxeSoda*>(tv.channels[1])->sheet.getTexture(),
                  bare.GetTexture(DecorationAssetPaths::BrindaxeSoda));
        for (int i = 0; i < 600; ++i)
        {
            tv.Update(1.0f / 60.0f);
            if (i % 100 == 0)
            {
                (void)Picture(tv, 64, 64);
            }
        }
    }
    data.assets = &assets;
    std::filesystem::current_path(folder.Path());
}

// "Exposure" and "Scale" read from a file: none or below none draws a black screen, a huge one a
// bright one; huge, flipped or zero scales keep the TV drawing and updating.
TEST_F(TVScreenTest, ExposureAndScaleFromAFileNeverStopTheScreen)
{
    TVScreen tv(&data, {0.0f, 0.0f});
    ExpectExposureFromAFileDrawsBlackThenLit(tv, TVScreen::Size, TVScreen::Size);

    SetFromText(tv, "Exposure", "15");
    for (const char* scale : {"1e20,-1e20", "-1,1", "0,0"})
    {
        SCOPED_TRACE(scale);
        SetFromText(tv, "Scale", scale);
        tv.Update(0.016f);
        (void)Picture(tv, 64, 64);
    }
    EXPECT_EQ(CountPixels(Picture(tv, 64, 64), {0, 0, 64, 64}, Lit), 0) << "a TV of no size shows nothing";
}
