#pragma once

#include <string>
#include <vector>

// The themed pictures levels are dressed with, which the sprite actor offers by name.
namespace Gen
{
/// How a picture repeats when a sprite tiles it.
enum class LevelTiling
{
    BothWays,      ///< backgrounds and walls: the right edge meets the left, the bottom the top
    Horizontally,  ///< floors, platforms and pipes laid in long runs
    None,          ///< props standing alone, drawn on a clear background
};

struct LevelPicture
{
    std::string theme;  ///< "Underground", "Underwater" or "SubmergedCity": also its folder
    std::string path;   ///< below "Assets/Sprites/Level/"
    LevelTiling tiling;
};

/// Every level picture the generator makes, theme by theme.
const std::vector<LevelPicture>& LevelPictures();

void GenerateLevelAssets();
}
