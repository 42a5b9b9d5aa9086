#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Application.h"
#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/Effects/Blood.h"
#include "Miscellaneous/Effects/BloodMaskBits.h"
#include "Miscellaneous/Effects/BloodSplashSystem.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "States/Game/Game.h"
#include "States/Game/SelectedLevel.h"
#include "Support/RunUntilRunning.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The collision mask as the blood layer builds it (drawn as alpha alone, read back a few rows at a
// time into bits, packed for the blood shader) against the mask as it was first built: every part
// drawn whole into a render texture of its size, read back in colour and thresholded pixel by pixel.
// That builder is kept here as the reference. On the biggest level the game ships, the two must
// agree on every pixel, on where sprayed blood settles and on what a painted stain tile shows.

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;  // seconds

// The mask of the first builder, one entry per part of the scene's blood layer.
std::vector<BloodMaskBits> ReferenceMask(Scene& scene)
{
    std::vector<BloodMaskBits> parts;
    for (const BloodMaskPart& part : scene.bloodSplash->maskParts)
    {
        const auto width = static_cast<unsigned>(part.rect.width);
        const auto height = static_cast<unsigned>(part.rect.height);
        sf::RenderTexture target;
        if (!target.create(width, height))
        {
            parts.emplace_back();
            continue;
        }
        target.clear(sf::Color::Transparent);
        target.setView(sf::View(sf::FloatRect(part.rect)));
        for (size_t i = 0; i < scene.actors->count; ++i)
        {
            Actor* actor = scene.actors->items[i];
            if (scene.IsInBloodMask(actor, Scene::BloodMaskDrawDepth))
            {
                actor->Draw(target);
            }
        }
        target.display();
        const sf::Image picture = target.getTexture().copyToImage();
        BloodMaskBits solid(width, height);
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                if (picture.getPixel(x, y).a > BloodSplashSystem::SolidAlpha)
                {
                    solid.SetSolid(x, y);
                }
            }
        }
        parts.push_back(std::move(solid));
    }
    return parts;
}

struct Reference
{
    std::vector<sf::IntRect> rects;  ///< world pixels, as the blood layer's parts
    std::vector<BloodMaskBits> solid;

    [[nodiscard]] bool IsSolid(int x, int y) const
    {
        for (size_t i = 0; i < rects.size(); ++i)
        {
            if (rects[i].contains(x, y) && solid[i].IsSolid(x - rects[i].left, y - rects[i].top))
            {
                return true;
            }
        }
        return false;
    }

    /// As stains were tested: a solid pixel within one pixel of the floored position.
    [[nodiscard]] bool IsOnSurface(Vec2 position) const
    {
        const int x = static_cast<int>(std::floor(position.x));
        const int y = static_cast<int>(std::floor(position.y));
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (IsSolid(x + dx, y + dy))
                {
                    return true;
                }
            }
        }
        return false;
    }
};

Reference BuildReference(Scene& scene)
{
    Reference reference;
    for (const BloodMaskPart& part : scene.bloodSplash->maskParts)
    {
        reference.rects.push_back(part.rect);
    }
    reference.solid = ReferenceMask(scene);
    return reference;
}

/// Pixels where the two masks differ, over all parts.
size_t Differences(const std::vector<BloodMaskPart>& parts, const Reference& reference)
{
    size_t different = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const sf::IntRect rect = parts[i].rect;
        for (int y = 0; y < rect.height; ++y)
        {
            for (int x = 0; x < rect.width; ++x)
            {
                different += parts[i].solid.IsSolid(x, y) != reference.solid[i].IsSolid(x, y) ? 1 : 0;
            }
        }
    }
    return different;
}

struct Spray
{
    Vec2 from;       ///< world pixels
    Vec2 direction;  ///< screen axes
};
// Onto the street, the kiosk, the block's upper floor, the walkway, the tower and the plaza, and
// sideways at the west wall.
const Spray Sprays[] = {
    {{760.0f, 880.0f}, {0.3f, 1.0f}},  {{1600.0f, 780.0f}, {0.0f, 1.0f}}, {{2700.0f, 640.0f}, {-0.2f, 1.0f}},
    {{3250.0f, 640.0f}, {0.1f, 1.0f}}, {{6400.0f, 640.0f}, {0.2f, 1.0f}}, {{7000.0f, 860.0f}, {0.0f, 1.0f}},
    {{120.0f, 700.0f}, {-1.0f, 0.2f}},
};

// Strips of each alpha around the threshold, 1 to 37 pixels wide, and pairs of translucent ones
// overlapping, whose blended alpha lands just above or below it; a turned bar crosses them all.
void DrawPattern(sf::RenderTarget& target)
{
    const sf::Uint8 alphas[] = {0, 100, 240, 241, 255, 200, 180};
    float x = -40.0f;
    for (int i = 0; x < 1000.0f; ++i)
    {
        const float width = static_cast<float>(1 + (i * 7) % 37);
        sf::RectangleShape strip({width, 30.0f});
        strip.setPosition(x, 14.0f + static_cast<float>(i % 5));
        const sf::Uint8 alpha = alphas[static_cast<size_t>(i) % std::size(alphas)];
        strip.setFillColor(sf::Color(90, 200, 30, alpha));
        target.draw(strip);
        if (alpha == 200 || alpha == 180)
        {
            strip.move(width * 0.5f, 6.0f);  // twice 200 is above 240, twice 180 below
            target.draw(strip);
        }
        x += width + static_cast<float>(i % 3);
    }
    sf::RectangleShape bar({1100.0f, 9.0f});
    bar.setPosition(-50.0f, 20.0f);
    bar.setRotation(2.1f);
    bar.setFillColor(sf::Color(255, 255, 255, 245));
    target.draw(bar);
}
}

// Two parts, neither a whole number of packed texels wide, drawn through the blood layer and
// through a render texture read back as the first builder did: the same solid pixels, bit for bit.
TEST(BloodMaskPackDisplay, PackedPartsHoldExactlyThePixelsAboveTheThreshold)
{
    SKIP_WITHOUT_DISPLAY();
    sf::Context context;
    GameData data;
    BloodSplashSystem blood(&data);
    const std::vector<sf::IntRect> parts = blood.BeginMask({-37.0f, 11.0f, 1000.0f, 45.0f}, 512);
    ASSERT_EQ(parts, (std::vector<sf::IntRect>{{-37, 11, 512, 45}, {475, 11, 488, 45}}));
    for (size_t part = 0; part < parts.size(); ++part)
    {
        sf::RenderTarget* target = blood.InitMaskShader(part);
        ASSERT_NE(target, nullptr);
        DrawPattern(*target);
        blood.BuildCollisionMask(part);
    }
    ASSERT_TRUE(blood.maskReady);

    for (size_t part = 0; part < parts.size(); ++part)
    {
        SCOPED_TRACE(testing::Message() << "part " << part);
        sf::RenderTexture reference;
        ASSERT_TRUE(reference.create(static_cast<unsigned>(parts[part].width),
                                     static_cast<unsigned>(parts[part].height)));
        reference.clear(sf::Color::Transparent);
        reference.setView(sf::View(sf::FloatRect(parts[part])));
        DrawPattern(reference);
        reference.display();
        const BloodMaskBits expected =
            BloodSplashSystem::ThresholdMaskImage(reference.getTexture().copyToImage());
        EXPECT_GT(expected.CountSolid(), 2000u);
        EXPECT_LT(expected.CountSolid(), expected.Width() * expected.Height() / 2);
        EXPECT_EQ(blood.maskParts[part].solid, expected);
    }
}

class BloodMaskDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("BloodMaskDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        ASSERT_EQ(folder->CopyGameData(), "");
        ResetAssetDatabases();
        MinimumLogLevel = 5;
        data = GetGameData();
        StartGame(*data, {.capFrameRate = false, .buildScenes = true});
        ASSERT_TRUE(RunUntilRunning());
        SelectedLevelId = "Submerged City";
        ASSERT_TRUE(data->sceneManager->LoadScene("Game"));
        ASSERT_TRUE(RunUntilRunning());
        game = dynamic_cast<Game*>(data->sceneManager->current);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->bloodSplash, nullptr);
        ASSERT_FALSE(game->bloodMaskCut);
        ASSERT_FALSE(game->bloodSplash->splashPaths.empty());
    }

    void TearDown() override
    {
        if (data)
        {
            StopGame(*data);
        }
        MinimumLogLevel = 0;
        SelectedLevelId.clear();
        folder.reset();
    }

    bool RunUntilRunning() { return RunFramesUntilRunning(*data, 0.1f); }

    /// The scene's new mask and the reference, built with the actors as they are now.
    Reference RebuildBoth()
    {
        game->bloodMaskDirty = true;
        game->BuildBloodCollisionMask();
        return BuildReference(*game);
    }

    std::optional<ScratchFolder> folder;
    GameData* data = nullptr;
    Game* game = nullptr;
};

TEST_F(BloodMaskDisplay, PackedMaskKeepsEveryStainWhereTheFirstBuilderPutIt)
{
    BloodSplashSystem& blood = *game->bloodSplash;

    // Every pixel of the level's mask, and the stain test at points all over it.
    const Reference first = RebuildBoth();
    ASSERT_TRUE(blood.maskReady);
    ASSERT_EQ(blood.maskParts.size(), first.rects.size());
    size_t solid = 0;
    for (const BloodMaskBits& part : first.solid)
    {
        solid += part.CountSolid();
    }
    EXPECT_GT(solid, 1000000u) << "the level's ground is in the mask";
    EXPECT_EQ(Differences(blood.maskParts, first), 0u);
    int sampled = 0;
    int disagreements = 0;
    for (const BloodMaskPart& part : blood.maskParts)
    {
        for (int y = part.rect.top - 2; y < part.rect.top + part.rect.height + 2; y += 3)
        {
            for (int x = part.rect.left - 2; x < part.rect.left + part.rect.width + 2; x += 5)
            {
                const Vec2 at{static_cast<float>(x) + 0.25f * static_cast<float>(y % 4),
                              static_cast<float>(y) + 0.5f};
                const BloodStain stain{at, {0.1f, 0.1f}, 0.0f, sf::Color::White, 0};
                disagreements += blood.IsOnSurface(stain) != first.IsOnSurface(at) ? 1 : 0;
                ++sampled;
            }
        }
    }
    EXPECT_EQ(disagreements, 0) << "of " << sampled << " points";

    // The same drops, from a fixed seed: every drop that died is tested against both masks, and the
    // stains the layer kept are exactly those the reference keeps, in order.
    Random::Seed(20240611u);
    size_t died = 0;
    size_t kept = 0;
    for (int frame = 0; frame < 90; ++frame)
    {
        if (frame < 45)
        {
            for (const Spray& spray : Sprays)
            {
                blood.SpawnBlood(spray.from, spray.direction, 3.0f);
            }
        }
        game->Update(FrameTime);
        const std::vector<BloodStain> pending = blood.pendingStains;
        const size_t before = blood.stains.size();
        game->Draw(*data->frame);
        std::vector<Vec2> expected;
        for (const BloodStain& stain : pending)
        {
            if (first.IsOnSurface(stain.position))
            {
                expected.push_back(stain.position);
            }
        }
        std::vector<Vec2> settled;
        for (size_t i = before; i < blood.stains.size(); ++i)
        {
            settled.push_back(blood.stains[i].position);
        }
        ASSERT_EQ(settled, expected) << "frame " << frame;
        died += pending.size();
        kept += settled.size();
    }
    EXPECT_TRUE(blood.drops.empty());
    EXPECT_GT(kept, 300u);
    EXPECT_GT(died, kept) << "some drops died in the air";

    // Painted stain tiles: the layer's tiles against the same stains painted through a mask solid
    // everywhere. Where the reference is solid a pixel is the unclipped one, elsewhere nothing.
    // Both paint every stain at once: the rebuilt mask repaints the layer's tiles.
    const Reference last = RebuildBoth();
    EXPECT_EQ(Differences(blood.maskParts, last), 0u);
    game->Draw(*data->frame);
    BloodSplashSystem unclipped(data);
    sf::RenderTexture picture;
    ASSERT_TRUE(picture.create(1920, 1080));
    unclipped.Draw(picture, picture.getView());  // the GL side and its shader, before the mask
    unclipped.stains = blood.stains;
    unclipped.BeginMask(blood.maskRect, BloodSplashSystem::GpuMaskSide());
    ASSERT_EQ(unclipped.maskParts.size(), blood.maskParts.size());
    for (size_t i = 0; i < unclipped.maskParts.size(); ++i)
    {
        const sf::IntRect rect = unclipped.maskParts[i].rect;
        const auto width = static_cast<unsigned>(rect.width);
        const auto height = static_cast<unsigned>(rect.height);
        const std::vector<sf::Uint8> everywhere(BloodMaskBits::TexelsFor(width) * 4u * height, 0xFF);
        unclipped.SetMaskPart(i, BloodMaskBits(width, height, everywhere.data()));
    }

    const auto draw = [&picture](BloodSplashSystem& layer, const sf::View& view) {
        picture.setView(view);
        picture.clear(sf::Color::Transparent);
        layer.Draw(picture, view);
        picture.display();
        return picture.getTexture().copyToImage();
    };
    long painted = 0;
    long clippedAway = 0;
    long wrong = 0;
    for (const Spray& spray : Sprays)
    {
        const sf::Vector2f corner(std::floor(spray.from.x) - 960.0f, std::floor(spray.from.y) - 540.0f);
        const sf::View view(sf::FloatRect(corner, {1920.0f, 1080.0f}));
        const sf::Image clipped = draw(blood, view);
        const sf::Image whole = draw(unclipped, view);
        for (unsigned y = 0; y < 1080; ++y)
        {
            for (unsigned x = 0; x < 1920; ++x)
            {
                const bool isSolid = last.IsSolid(static_cast<int>(corner.x) + static_cast<int>(x),
                                                  static_cast<int>(corner.y) + static_cast<int>(y));
                const sf::Color expected = isSolid ? whole.getPixel(x, y) : sf::Color::Transparent;
                const sf::Color seen = clipped.getPixel(x, y);
                wrong += seen != expected ? 1 : 0;
                painted += seen.a > 0 ? 1 : 0;
                clippedAway += !isSolid && whole.getPixel(x, y).a > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(painted, 5000);
    EXPECT_GT(clippedAway, 500) << "stains reach past the ground and are cut there";
}
