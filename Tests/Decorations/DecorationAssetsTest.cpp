/*
 * Runs the decoration picture generator into a scratch folder, then decodes what it wrote and
 * checks size, opacity and change from frame to frame. The generator takes its output folder from
 * shared state, so the root is set before each run. A second run into another folder gives the
 * files for the byte comparison.
 */
#include "GeneratorKit.h"
#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/DecorationAssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Gen
{
void GenerateDecorationAssets();
}

namespace fs = std::filesystem;

namespace
{
sf::Image Load(const fs::path& file)
{
    sf::Image image;
    // ASSERT macros need a void function, so a failed load is recorded here and the caller carries
    // on.
    EXPECT_TRUE(image.loadFromFile(file.string())) << file;
    return image;
}

/// Mean of the per-channel differences between two frames of the sheet (0..255).
double FrameDifference(const sf::Image& sheet, int a, int b)
{
    const int size = DecorationAssetPaths::AdvertFrameSize;
    double sum = 0.0;
    int count = 0;
    // Every third pixel both ways is enough for a mean: a 270-pixel frame gives 90 x 90 samples.
    for (int y = 0; y < size; y += 3)
    {
        for (int x = 0; x < size; x += 3)
        {
            const sf::Color p = sheet.getPixel(static_cast<unsigned>(a * size + x), static_cast<unsigned>(y));
            const sf::Color q = sheet.getPixel(static_cast<unsigned>(b * size + x), static_cast<unsigned>(y));
            // Channels widen to int before subtracting, so 10 against 250 counts as 240; alpha is
            // left out.
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            count += 3;
        }
    }
    return sum / count;
}
}

// The logo is a solid badge, large enough to read at a tenth of its size on the 660-pixel screen;
// the advert is 20 square frames in one row, opaque, each visibly unlike the one before it. Made
// twice, the files are the same bytes.
TEST(DecorationAssets, LogoAndAdvertFitHowTheTvDrawsThem)
{
    ScratchFolder folder("DecorationAssets");
    const auto generate = [&folder](const std::string& name) {
        const fs::path root = folder.Path() / name;
        Gen::SetRoot(root);
        // Compared with its earlier value, not zero, so failures counted before this run do not
        // matter.
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateDecorationAssets();
        EXPECT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
        return root;
    };
    const fs::path root = generate("Game");

    const sf::Image logo = Load(root / DecorationAssetPaths::LogoVonu);
    const sf::Vector2u logoSize = logo.getSize();
    EXPECT_GE(logoSize.x * DecorationAssetPaths::LogoScale, 100.0f);
    EXPECT_LE(logoSize.x * DecorationAssetPaths::LogoScale, 330.0f) << "room to bounce";
    EXPECT_EQ(logo.getPixel(logoSize.x / 2, logoSize.y / 2).a, 255);

    const sf::Image advert = Load(root / DecorationAssetPaths::BrindaxeSoda);
    const int size = DecorationAssetPaths::AdvertFrameSize;
    const int frames = DecorationAssetPaths::AdvertFrameCount;
    // Stops the test on a wrong size, because getPixel does not check its coordinates.
    ASSERT_EQ(advert.getSize(),
              sf::Vector2u(static_cast<unsigned>(size * frames), static_cast<unsigned>(size)));
    for (int i = 0; i < frames; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(
            advert.getPixel(static_cast<unsigned>(i * size + size / 2), static_cast<unsigned>(size / 2)).a,
            255);
        // The modulo pairs the last frame with the first, so the loop's restart must be a visible
        // change too.
        EXPECT_GT(FrameDifference(advert, i, (i + 1) % frames), 4.0);
    }

    const fs::path again = generate("Again");
    for (const char* picture : {DecorationAssetPaths::LogoVonu, DecorationAssetPaths::BrindaxeSoda})
    {
        EXPECT_EQ(ReadWholeFile(root / picture), ReadWholeFile(again / picture)) << picture;
    }
}
