#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AssetPaths.h"

// The title screens: the grid that streams behind them.
namespace Gen
{
namespace
{
const sf::Color GridLine(104, 132, 255);
const sf::Color GridNode(190, 214, 255);

// One 128-pixel cell on a clear ground, its lines on the left and top edges only, so copies side
// by side join into one even grid; a fainter line halves the cell.
bool MakeGrid(const fs::path& path)
{
    constexpr int Size = 128;
    Canvas canvas(Size, Size);
    canvas.FillRect(0, 0, Size, 4, GridLine);
    canvas.FillRect(0, 0, 4, Size, GridLine);
    canvas.FillRect(0, Size / 2 - 1, Size, 2, Art::WithAlpha(GridLine, sf::Uint8(90)));
    canvas.FillRect(Size / 2 - 1, 0, 2, Size, Art::WithAlpha(GridLine, sf::Uint8(90)));
    // A bright node where the lines cross, split over the four corners so it survives the wrap.
    for (const int x : {2, Size + 2})
    {
        for (const int y : {2, Size + 2})
        {
            canvas.FillCircle(static_cast<float>(x), static_cast<float>(y), 6.0f, GridNode);
        }
    }
    return canvas.Save(path);
}
}

void GenerateMenuAssets() { Ensure(AssetPaths::MenuGrid, MakeGrid); }
}
