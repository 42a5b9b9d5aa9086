#include "GeneratorKit.h"

#include "Miscellaneous/Assets/DoorLeverAssetPaths.h"

#include <cmath>

// The level's door (closed and open halves side by side) and the lever: its handle, pale so the
// game's red and green tints read on it, and the housing drawn over the handle's pivot, cut with a
// fan-shaped slot the handle swings in.
namespace Gen
{
namespace
{

const sf::Color Ink(16, 18, 26);
const sf::Color Girder(64, 72, 90);
const sf::Color GirderLight(98, 110, 134);
const sf::Color DoorSteel(132, 144, 164);
const sf::Color DoorShade(96, 106, 124);
const sf::Color Hazard(236, 190, 40);
const sf::Color Amber(255, 176, 64);
const sf::Color HandleMetal(226, 230, 236);
const sf::Color HandleShade(176, 182, 192);

constexpr int FrameW = static_cast<int>(DoorLeverAssetPaths::DoorFrameWidth);
constexpr int DoorH = static_cast<int>(DoorLeverAssetPaths::DoorHeight);
constexpr int Jamb = 6;     // pixels: the frame's sides
constexpr int Lintel = 10;  // pixels: the frame's top

void HazardBand(Canvas& canvas, int x, int y, int w, int h)
{
    for (int py = y; py < y + h; ++py)
    {
        for (int px = x; px < x + w; ++px)
        {
            canvas.Blend(px, py, ((px + py) / 6) % 2 == 0 ? Hazard : Ink);
        }
    }
}

/// The frame both halves share: two jambs and a lintel with its lamp.
void DoorFrame(Canvas& canvas, int left, sf::Color lamp)
{
    canvas.FillRect(left, 0, Jamb, DoorH, Girder);
    canvas.FillRect(left + FrameW - Jamb, 0, Jamb, DoorH, Girder);
    canvas.FillRect(left, 0, FrameW, Lintel, GirderLight);
    canvas.OutlineRect(left, 0, FrameW, Lintel, 2, Ink);
    canvas.OutlineRect(left, 0, Jamb, DoorH, 2, Ink);
    canvas.OutlineRect(left + FrameW - Jamb, 0, Jamb, DoorH, 2, Ink);
    canvas.FillCircle(static_cast<float>(left + FrameW / 2), 5.0f, 3.0f, lamp);
}

bool MakeDoor(const fs::path& path)
{
    Canvas canvas(FrameW * 2, DoorH);

    // Closed: a ribbed leaf filling the frame, hazard stripes at its foot.
    const int leafX = Jamb;
    const int leafW = FrameW - 2 * Jamb;
    canvas.FillRect(leafX, Lintel, leafW, DoorH - Lintel, DoorSteel);
    for (int y = Lintel + 12; y < DoorH - 24; y += 16)
    {
        canvas.FillRect(leafX + 4, y, leafW - 8, 3, DoorShade);
    }
    canvas.FillRect(FrameW / 2 - 1, Lintel + 4, 2, DoorH - Lintel - 28,
                    Art::WithAlpha(sf::Color::White, sf::Uint8{60}));
    HazardBand(canvas, leafX, DoorH - 18, leafW, 18);
    canvas.OutlineRect(leafX, Lintel, leafW, DoorH - Lintel, 2, Ink);
    DoorFrame(canvas, 0, sf::Color(230, 60, 50));

    // Open: the leaf drawn up into the lintel, its hazard foot showing; the doorway left clear.
    const int openX = FrameW + Jamb;
    canvas.FillRect(openX, Lintel, leafW, 10, DoorSteel);
    HazardBand(canvas, openX, Lintel + 10, leafW, 8);
    canvas.OutlineRect(openX, Lintel, leafW, 18, 2, Ink);
    canvas.FillRect(openX, DoorH - 6, leafW, 6, Art::WithAlpha(Ink, sf::Uint8{140}));
    DoorFrame(canvas, FrameW, sf::Color(80, 230, 110));
    return canvas.Save(path);
}

bool MakeHandle(const fs::path& path)
{
    const float w = static_cast<float>(DoorLeverAssetPaths::HandleWidth);
    const float h = static_cast<float>(DoorLeverAssetPaths::HandleHeight);
    Canvas canvas(DoorLeverAssetPaths::HandleWidth, DoorLeverAssetPaths::HandleHeight);
    const float mid = w * 0.5f;
    canvas.Capsule({mid, h - 6.0f}, {mid, 14.0f}, 4.0f, 3.5f, HandleMetal, 1.5f, Ink);
    canvas.Line(mid - 1.5f, h - 10.0f, mid - 1.5f, 18.0f, 1.0f, HandleShade);
    canvas.Disc({mid, 10.0f}, 8.0f, HandleMetal, 1.5f, Ink);
    canvas.FillCircle(mid - 2.5f, 7.5f, 2.5f, sf::Color::White);
    return canvas.Save(path);
}

bool MakeBase(const fs::path& path)
{
    const int w = static_cast<int>(DoorLeverAssetPaths::BaseWidth);
    const int h = static_cast<int>(DoorLeverAssetPaths::BaseHeight);
    Canvas canvas(DoorLeverAssetPaths::BaseWidth, DoorLeverAssetPaths::BaseHeight);
    // The handle's pivot: HandleDrop below the centre.
    const sf::Vector2f pivot(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f + 75.0f);
    constexpr float SlotHalfAngle = 52.0f * Pi / 180.0f;

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - pivot.x;
            const float dy = pivot.y - (static_cast<float>(y) + 0.5f);
            const float distance = std::hypot(dx, dy);
            const bool inSlot = dy > 0.0f && distance > 14.0f && distance < 58.0f &&
                                std::atan2(std::fabs(dx), dy) < SlotHalfAngle;
            const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            if (inSlot && !rim)
            {
                continue;
            }
            const float shade = 1.0f - 0.25f * static_cast<float>(y) / static_cast<float>(h);
            canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                  rim ? Ink : Art::Scaled(Girder, shade));
        }
    }
    // The slot's edge, so the cut reads as a cut.
    for (int y = 3; y < h - 3; ++y)
    {
        for (int x = 3; x < w - 3; ++x)
        {
            const sf::Color here = canvas.image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (here.a == 0)
            {
                continue;
            }
            bool nextToSlot = false;
            for (const auto& [ox, oy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            {
                nextToSlot =
                    nextToSlot ||
                    canvas.image.getPixel(static_cast<unsigned>(x + ox), static_cast<unsigned>(y + oy)).a ==
                        0;
            }
            if (nextToSlot)
            {
                canvas.image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), Ink);
            }
        }
    }
    // Rivets, a warning stripe at the top and the pivot's hub.
    for (const float ry : {12.0f, static_cast<float>(h) - 12.0f})
    {
        canvas.FillCircle(9.0f, ry, 2.5f, GirderLight);
        canvas.FillCircle(static_cast<float>(w) - 9.0f, ry, 2.5f, GirderLight);
    }
    HazardBand(canvas, 16, 6, w - 32, 10);
    canvas.FillRect(w / 2 - 8, 22, 16, 4, Amber);
    canvas.Disc(pivot, 9.0f, GirderLight, 2.0f, Ink);
    canvas.FillCircle(pivot.x, pivot.y, 3.0f, Ink);
    return canvas.Save(path);
}

}

void GenerateDoorLeverAssets()
{
    Ensure(DoorLeverAssetPaths::Door, MakeDoor);
    Ensure(DoorLeverAssetPaths::Handle, MakeHandle);
    Ensure(DoorLeverAssetPaths::Base, MakeBase);
}
}
