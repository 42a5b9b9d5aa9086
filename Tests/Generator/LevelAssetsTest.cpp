#include "LevelAssets.h"

#include "Support/ReadWholeFile.h"
#include "Support/ScratchFolder.h"

#include "GeneratorKit.h"
#include "Miscellaneous/Assets/AssetDatabases.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const std::string LevelFolder = "Assets/Sprites/Level/";
const std::string DatabaseFile = "Assets/Sprites/Level/LevelSpriteData.json";

constexpr unsigned Band =
    4;  ///< lines averaged on each side of a join: a seam is a change of tone, not of grain

// Mean difference (0..255 a channel, alpha counted) between the Band lines before the join at line
// `at` and the Band lines from it, counted around the picture's edge.
float JoinDifference(const sf::Image& image, bool columns, unsigned at)
{
    const unsigned count = columns ? image.getSize().x : image.getSize().y;
    const unsigned length = columns ? image.getSize().y : image.getSize().x;
    float sum = 0.0f;
    for (unsigned i = 0; i < length; ++i)
    {
        float before[4] = {};
        float after[4] = {};
        for (unsigned k = 0; k < Band; ++k)
        {
            const unsigned b = (at + count - 1 - k) % count;
            const unsigned f = (at + k) % count;
            const sf::Color p = columns ? image.getPixel(b, i) : image.getPixel(i, b);
            const sf::Color q = columns ? image.getPixel(f, i) : image.getPixel(i, f);
            const sf::Uint8 pc[4] = {p.r, p.g, p.b, p.a};
            const sf::Uint8 qc[4] = {q.r, q.g, q.b, q.a};
            for (int c = 0; c < 4; ++c)
            {
                before[c] += static_cast<float>(pc[c]);
                after[c] += static_cast<float>(qc[c]);
            }
        }
        for (int c = 0; c < 4; ++c)
        {
            sum += std::fabs(before[c] - after[c]) / static_cast<float>(Band * 4);
        }
    }
    return sum / static_cast<float>(length);
}

// How far the join of the last lines with the first stands out from the joins inside the picture:
// its difference over the median of the inside ones (plus a little, for flat pictures). A picture
// that tiles joins like any two neighbours (about 1 or less); one that does not shows a step.
float SeamContrast(const sf::Image& image, bool columns)
{
    const unsigned count = columns ? image.getSize().x : image.getSize().y;
    std::vector<float> inside;
    for (unsigned at = Band; at + Band <= count; ++at)
    {
        inside.push_back(JoinDifference(image, columns, at));
    }
    std::sort(inside.begin(), inside.end());
    const float typical = inside[inside.size() / 2];
    return JoinDifference(image, columns, 0) / (typical + 2.0f);
}

// The picture lit more on one side than the other, as a lamp drawn without wrapping would: its
// left and right edges no longer meet.
sf::Image LitFromTheRight(sf::Image image)
{
    for (unsigned y = 0; y < image.getSize().y; ++y)
    {
        for (unsigned x = 0; x < image.getSize().x; ++x)
        {
            const float gain = 0.8f + 0.4f * static_cast<float>(x) / static_cast<float>(image.getSize().x);
            const sf::Color c = image.getPixel(x, y);
            const auto lit = [gain](sf::Uint8 v) {
                return static_cast<sf::Uint8>(std::min(255.0f, static_cast<float>(v) * gain));
            };
            image.setPixel(x, y, sf::Color(lit(c.r), lit(c.g), lit(c.b), c.a));
        }
    }
    return image;
}

/// Mean hue (degrees) of a set of pictures, each pixel weighted by its saturation and opacity.
struct HueSum
{
    double x = 0.0;
    double y = 0.0;

    void Add(const sf::Image& image)
    {
        for (unsigned py = 0; py < image.getSize().y; py += 2)
        {
            for (unsigned px = 0; px < image.getSize().x; px += 2)
            {
                const sf::Color c = image.getPixel(px, py);
                const double r = c.r / 255.0;
                const double g = c.g / 255.0;
                const double b = c.b / 255.0;
                const double high = std::max({r, g, b});
                const double low = std::min({r, g, b});
                if (high <= low)
                {
                    continue;
                }
                double hue = 0.0;
                if (high == r)
                {
                    hue = std::fmod((g - b) / (high - low) + 6.0, 6.0);
                }
                else if (high == g)
                {
                    hue = (b - r) / (high - low) + 2.0;
                }
                else
                {
                    hue = (r - g) / (high - low) + 4.0;
                }
                const double weight = (high - low) * c.a / 255.0;
                x += weight * std::cos(hue * M_PI / 3.0);
                y += weight * std::sin(hue * M_PI / 3.0);
            }
        }
    }
    [[nodiscard]] double Degrees() const { return std::fmod(std::atan2(y, x) * 180.0 / M_PI + 360.0, 360.0); }
};

double AngleBetween(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}
}

// The themed level pictures, written by the generator's own code into a folder of the test's own,
// and the committed database that names them for the sprite actor.
class LevelAssets : public ::testing::Test
{
protected:
    ScratchFolder folder{"LevelAssets"};

    void SetUp() override { Generate(folder.Path()); }

    static void Generate(const fs::path& root)
    {
        Gen::SetRoot(root);
        const int failedBefore = Gen::FailedCount();
        Gen::GenerateLevelAssets();
        ASSERT_EQ(Gen::FailedCount(), failedBefore) << "every file written";
    }

    [[nodiscard]] sf::Image Picture(const Gen::LevelPicture& picture) const
    {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile((folder.Path() / (LevelFolder + picture.path)).string()))
            << picture.path;
        return image;
    }
};

TEST_F(LevelAssets, DatabaseNamesEveryPictureAndEveryNameLoads)
{
    fs::create_directories(folder.Path() / LevelFolder);
    fs::copy_file(fs::path(SKARN_GAME_DIR) / DatabaseFile, folder.Path() / DatabaseFile);
    ResetAssetDatabases();

    const PropertyChoice* choices = GetLevelSpriteChoices();
    std::set<std::string> named;
    for (const PropertyChoice* choice = choices; !choice->label.empty(); ++choice)
    {
        SCOPED_TRACE(choice->label);
        const std::string& path = LevelSpriteMap().at(choice->label);
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile(path));
        EXPECT_TRUE(named.insert(path).second) << "one name a picture";
    }
    std::set<std::string> generated;
    for (const Gen::LevelPicture& picture : Gen::LevelPictures())
    {
        generated.insert(LevelFolder + picture.path);
    }
    EXPECT_EQ(named, generated);
    ResetAssetDatabases();
}

TEST_F(LevelAssets, PicturesTileTheWayTheyAreLaid)
{
    for (const Gen::LevelPicture& picture : Gen::LevelPictures())
    {
        SCOPED_TRACE(picture.path);
        const sf::Image image = Picture(picture);
        const sf::Vector2u size = image.getSize();
        ASSERT_GT(size.x, 0u);
        switch (picture.tiling)
        {
        case Gen::LevelTiling::BothWays:
            EXPECT_LT(SeamContrast(image, true), 1.3f) << "right edge against left";
            EXPECT_LT(SeamContrast(image, false), 1.3f) << "bottom edge against top";
            for (unsigned y = 0; y < size.y; y += 3)
            {
                for (unsigned x = 0; x < size.x; x += 3)
                {
                    ASSERT_EQ(image.getPixel(x, y).a, 255)
                        << "a backdrop has no holes, at " << x << ", " << y;
                }
            }
            // The measure does see a seam.
            EXPECT_GT(SeamContrast(LitFromTheRight(image), true), 2.0f);
            break;
        case Gen::LevelTiling::Horizontally:
            EXPECT_LT(SeamContrast(image, true), 1.3f) << "right edge against left";
            EXPECT_LE(size.y, 96u) << "a strip";
            EXPECT_EQ(size.x % 64, 0u);
            break;
        case Gen::LevelTiling::None:
            for (unsigned x = 0; x < size.x; ++x)
            {
                ASSERT_EQ(image.getPixel(x, 0).a, 0) << "clear above, column " << x;
                ASSERT_EQ(image.getPixel(x, size.y - 1).a, 0) << "clear below, column " << x;
            }
            for (unsigned y = 0; y < size.y; ++y)
            {
                ASSERT_EQ(image.getPixel(0, y).a, 0) << "clear left, row " << y;
                ASSERT_EQ(image.getPixel(size.x - 1, y).a, 0) << "clear right, row " << y;
            }
            break;
        }
    }
}

TEST_F(LevelAssets, EachThemeKeepsItsOwnColours)
{
    std::map<std::string, HueSum> themes;
    for (const Gen::LevelPicture& picture : Gen::LevelPictures())
    {
        themes[picture.theme].Add(Picture(picture));
    }
    ASSERT_EQ(themes.size(), 3u);
    for (auto a = themes.begin(); a != themes.end(); ++a)
    {
        for (auto b = std::next(a); b != themes.end(); ++b)
        {
            EXPECT_GT(AngleBetween(a->second.Degrees(), b->second.Degrees()), 30.0)
                << a->first << " at " << a->second.Degrees() << " degrees, " << b->first << " at "
                << b->second.Degrees();
        }
    }
}

TEST_F(LevelAssets, SecondRunDrawsTheSameBytes)
{
    const fs::path again = folder.Path() / "Again";
    Generate(again);
    for (const Gen::LevelPicture& picture : Gen::LevelPictures())
    {
        SCOPED_TRACE(picture.path);
        EXPECT_TRUE(ReadWholeFile(folder.Path() / (LevelFolder + picture.path)) ==
                    ReadWholeFile(again / (LevelFolder + picture.path)));
    }
}
