#include "Miscellaneous/Assets/AssetPaths.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

int RunGenerator(const fs::path& root)
{
    const std::string command =
        std::string(SKARN_BINARY_DIR) + "/bin/AssetGenerator '" + root.string() + "' > /dev/null";
    return std::system(command.c_str());
}
}

TEST(AssetGenerator, MakesWhatStartUpReadsAndNeverOverwrites)
{
    const fs::path root = fs::current_path() / "GeneratedGame";
    fs::remove_all(root);
    ASSERT_EQ(RunGenerator(root), 0);

    std::set<std::string> fonts;
    for (int i = 0; i < 7; ++i)
    {
        const fs::path font = root / AssetPaths::FontPath(i);
        ASSERT_TRUE(fs::exists(font)) << font;
        fonts.insert(ReadAll(font));
    }
    EXPECT_EQ(fonts.size(), 7u) << "seven distinct fonts";

    sf::Image icon;
    ASSERT_TRUE(icon.loadFromFile((root / AssetPaths::Icon).string()));
    EXPECT_EQ(icon.getSize(), sf::Vector2u(107, 96));

    sf::Image cursor;
    ASSERT_TRUE(cursor.loadFromFile((root / AssetPaths::Cursor).string()));
    EXPECT_EQ(cursor.getPixel(5, 6).a, 255) << "the arrow's tip is the hotspot";
    EXPECT_EQ(cursor.getPixel(4, 6).a, 0);
    EXPECT_EQ(cursor.getPixel(5, 5).a, 0);

    // A file the user changed survives the next set-up.
    const fs::path iconPath = root / AssetPaths::Icon;
    std::ofstream(iconPath, std::ios::binary | std::ios::trunc) << "mine";
    ASSERT_EQ(RunGenerator(root), 0);
    EXPECT_EQ(ReadAll(iconPath), "mine");
}
