#include "GeneratorKit.h"

#include "Miscellaneous/Assets/LiftAssetPaths.h"

// The lift that leads out of a level: its room, drawn centred on the lift, and one door leaf. The
// room's parts sit where the lift's blocks are: picture pixel = lift offset + half the picture.
namespace Gen
{
namespace
{

const sf::Color Ink(16, 18, 26);
const sf::Color Girder(64, 72, 90);
const sf::Color GirderLight(98, 110, 134);
const sf::Color BackWall(34, 44, 58);
const sf::Color Panel(44, 58, 76);
const sf::Color PanelEdge(26, 34, 46);
const sf::Color Amber(255, 176, 64);
const sf::Color Hazard(236, 190, 40);
const sf::Color DoorSteel(132, 144, 164);
const sf::Color DoorShade(96, 106, 124);

constexpr int Width = static_cast<int>(LiftAssetPaths::RoomWidth);
constexpr int Height = static_cast<int>(LiftAssetPaths::RoomHeight);
constexpr int MidY = Height / 2;  // the lift's position, rounded down

/// A picture row from a lift offset (pixels, y down).
int Row(float offset) { return MidY + static_cast<int>(offset); }

/// Diagonal yellow and black stripes over a rectangle.
void HazardBand(Canvas& canvas, int x, int y, int w, int h)
{
    for (int py = y; py < y + h; ++py)
    {
        for (int px = x; px < x + w; ++px)
        {
            canvas.Blend(px, py, ((px + py) / 10) % 2 == 0 ? Hazard : Ink);
        }
    }
}

/// A riveted steel beam.
void Beam(Canvas& canvas, int x, int y, int w, int h)
{
    canvas.FillRect(x, y, w, h, Girder);
    canvas.FillRect(x, y, w, 4, GirderLight);
    canvas.OutlineRect(x, y, w, h, 3, Ink);
    for (int rx = x + 12; rx < x + w - 6; rx += 24)
    {
        canvas.FillCircle(static_cast<float>(rx), static_cast<float>(y + h / 2), 3.0f, GirderLight);
    }
}

bool MakeRoom(const fs::path& path)
{
    Canvas canvas(LiftAssetPaths::RoomWidth, LiftAssetPaths::RoomHeight);
    const int roofTop = Row(-250.0f);
    const int roofBottom = Row(-200.0f);
    const int floorTop = Row(265.0f);
    const int wallBottom = Row(-50.0f);

    // Machinery over the roof: the cable's pulley in its housing.
    canvas.FillRect(170, 0, 160, roofTop + 4, Girder);
    canvas.OutlineRect(170, 0, 160, roofTop + 4, 3, Ink);
    canvas.Disc({250.0f, static_cast<float>(roofTop) * 0.5f}, 12.0f, GirderLight, 3.0f, Ink);

    // The cabin's back wall: panels in two columns, a strip light under the roof.
    canvas.FillRect(50, roofBottom, Width - 100, floorTop - roofBottom, BackWall);
    for (int column = 0; column < 2; ++column)
    {
        const int px = 74 + column * 182;
        for (int py = roofBottom + 40; py + 120 <= floorTop - 20; py += 136)
        {
            canvas.FillRect(px, py, 170, 120, Panel);
            canvas.OutlineRect(px, py, 170, 120, 3, PanelEdge);
        }
    }
    canvas.FillRect(120, roofBottom + 6, 260, 10, Amber);
    canvas.FillRect(120, roofBottom + 16, 260, 18, Art::WithAlpha(Amber, sf::Uint8{50}));
    // A handrail along the back.
    canvas.FillRect(60, floorTop - 120, Width - 120, 8, GirderLight);
    canvas.OutlineRect(60, floorTop - 120, Width - 120, 8, 2, Ink);
    // The exit sign: an arrow up the shaft.
    canvas.FillRect(212, roofBottom + 50, 76, 56, Ink);
    canvas.FillPolygon({{250.0f, static_cast<float>(roofBottom + 58)},
                        {272.0f, static_cast<float>(roofBottom + 82)},
                        {228.0f, static_cast<float>(roofBottom + 82)}},
                       Amber);
    canvas.FillRect(243, roofBottom + 82, 14, 16, Amber);

    // The frame: roof, the two walls over the doorways, the floor; the doorways' tracks below them.
    Beam(canvas, 0, roofTop, Width, roofBottom - roofTop);
    Beam(canvas, 0, roofBottom, 50, wallBottom - roofBottom);
    Beam(canvas, Width - 50, roofBottom, 50, wallBottom - roofBottom);
    for (int side = 0; side < 2; ++side)
    {
        const int x = side == 0 ? 8 : Width - 42;
        canvas.FillRect(x, wallBottom, 34, floorTop - wallBottom, Art::WithAlpha(Ink, sf::Uint8{120}));
        canvas.FillRect(side == 0 ? 40 : Width - 50, wallBottom, 10, floorTop - wallBottom, Girder);
    }
    canvas.FillRect(0, floorTop, Width, Height - floorTop, Girder);
    HazardBand(canvas, 0, floorTop, Width, 10);
    canvas.OutlineRect(0, floorTop, Width, Height - floorTop, 3, Ink);
    return canvas.Save(path);
}

bool MakeDoor(const fs::path& path)
{
    const int w = static_cast<int>(LiftAssetPaths::DoorWidth);
    const int h = static_cast<int>(LiftAssetPaths::DoorHeight);
    Canvas canvas(LiftAssetPaths::DoorWidth, LiftAssetPaths::DoorHeight, DoorSteel);
    for (int y = 24; y < h - 40; y += 32)
    {
        canvas.FillRect(4, y, w - 8, 3, DoorShade);
    }
    canvas.FillRect(w / 2 - 2, 8, 4, h - 48, Art::WithAlpha(sf::Color::White, sf::Uint8{60}));
    HazardBand(canvas, 0, h - 36, w, 36);
    canvas.OutlineRect(0, 0, w, h, 3, Ink);
    return canvas.Save(path);
}

}

void GenerateLiftAssets()
{
    Ensure(LiftAssetPaths::Room, MakeRoom);
    Ensure(LiftAssetPaths::Door, MakeDoor);
}
}
