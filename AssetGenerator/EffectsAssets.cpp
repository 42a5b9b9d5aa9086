#include "GeneratorKit.h"
#include "PlayerPalette.h"

#include "Miscellaneous/Assets/GoreAssetPaths.h"

#include <algorithm>
#include <cmath>
#include <string>

// The particle sheets (a smoke puff, a flame that flares and dies over eight frames) and the six
// pieces the player bursts into, shaded like the player's own sprites.
namespace Gen
{
namespace
{

// The player's palette (see the walk and run sheets).
const sf::Color Outline(24, 40, 52);
const sf::Color Wound(128, 22, 26);
const sf::Color WoundDeep(70, 10, 14);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds down where Art::Mix rounds to nearest: the pieces' shading is tuned to it.
sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    const auto channel = [t](sf::Uint8 x, sf::Uint8 y) { return static_cast<sf::Uint8>(x + (y - x) * t); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// A rounded limb from a to b of radius r, lit from the upper left like a cylinder, with a dark
// outline and a torn, bloody end at b. band (0..1 along the limb, negative for none) paints a ring
// of trim in the suit's shade; tipColour colours the part before tipFrom (a hand).
struct PieceSpec
{
    sf::Vector2f a;
    sf::Vector2f b;
    float radius = 0.0f;
    sf::Color colour;
    float band = -1.0f;
    sf::Color tipColour;
    float tipFrom = -1.0f;  // before the start: no tip
};

PieceSpec Piece(sf::Vector2f a, sf::Vector2f b, float radius, sf::Color colour, float band = -1.0f)
{
    return {a, b, radius, colour, band, colour, -1.0f};
}

void DrawPiece(Canvas& canvas, const PieceSpec& piece)
{
    const sf::Vector2f axis = piece.b - piece.a;
    const float length2 = axis.x * axis.x + axis.y * axis.y;
    const sf::Vector2f across(-axis.y / std::sqrt(length2), axis.x / std::sqrt(length2));
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            const sf::Vector2f p(x + 0.5f, y + 0.5f);
            const sf::Vector2f ap = p - piece.a;
            const float along = (ap.x * axis.x + ap.y * axis.y) / length2;
            const float t = Clamp01(along);
            const sf::Vector2f nearest = piece.a + axis * t;
            const sf::Vector2f off = p - nearest;
            const float distance = std::sqrt(off.x * off.x + off.y * off.y);
            if (distance > piece.radius)
            {
                continue;
            }
            // Cylinder lighting across the limb, a little extra on the rounded ends.
            const float side = (off.x * across.x + off.y * across.y) / piece.radius;
            const float depth =
                std::sqrt(std::max(0.0f, 1.0f - (distance / piece.radius) * (distance / piece.radius)));
            float light = 0.45f + 0.55f * depth - 0.25f * side;
            if (side < -0.25f && side > -0.6f && depth > 0.6f)
            {
                light += 0.18f;  // the highlight stripe
            }
            sf::Color base = along < piece.tipFrom ? piece.tipColour : piece.colour;
            if (piece.band >= 0.0f && std::abs(along - piece.band) < 0.06f)
            {
                base = PlayerPalette::SuitShade;
            }
            sf::Color colour = Art::Scaled(base, light);
            // The torn end: raw red inside the last stretch of the limb.
            const float torn = along - 1.0f + 0.08f * std::sin(side * 9.0f);
            if (torn > -0.02f)
            {
                colour = Mix(Wound, WoundDeep, Clamp01(distance / piece.radius));
            }
            if (distance > piece.radius - 2.5f)
            {
                colour = Outline;
            }
            canvas.Blend(static_cast<int>(x), static_cast<int>(y), colour);
        }
    }
}

bool MakeHead(const fs::path& path)
{
    Canvas canvas(88, 96);
    const float cx = 44.0f;
    const float cy = 52.0f;
    const float r = 38.0f;
    for (unsigned y = 0; y < canvas.Height(); ++y)
    {
        for (unsigned x = 0; x < canvas.Width(); ++x)
        {
            const float dx = (x + 0.5f - cx) / r;
            const float dy = (y + 0.5f - cy) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f)
            {
                continue;
            }
            const float light = 0.5f + 0.5f * std::sqrt(1.0f - d2) - 0.2f * (dx + dy);
            sf::Color colour = Art::Scaled(
                dy < -0.25f + 0.15f * std::sin(dx * 5.0f) ? PlayerPalette::SuitShade : PlayerPalette::Skin,
                light);
            if (dy > 0.72f)
            {
                colour = Mix(Wound, WoundDeep, (dy - 0.72f) / 0.28f);  // torn at the neck
            }
            if (std::abs(dx - 0.3f) < 0.08f && std::abs(dy - 0.05f) < 0.1f)
            {
                colour = Outline;  // the eye
            }
            if (d2 > (1.0f - 2.5f / r) * (1.0f - 2.5f / r))
            {
                colour = Outline;
            }
            canvas.Blend(static_cast<int>(x), static_cast<int>(y), colour);
        }
    }
    return canvas.Save(path);
}

bool MakeTorso(const fs::path& path)
{
    Canvas canvas(96, 160);
    DrawPiece(canvas, Piece({48.0f, 42.0f}, {48.0f, 124.0f}, 38.0f, PlayerPalette::Suit, 0.78f));
    return canvas.Save(path);
}

bool MakeUpperArm(const fs::path& path)
{
    Canvas canvas(48, 124);
    DrawPiece(canvas, Piece({24.0f, 22.0f}, {24.0f, 102.0f}, 20.0f, PlayerPalette::Suit, 0.35f));
    return canvas.Save(path);
}

bool MakeForearm(const fs::path& path)
{
    Canvas canvas(44, 128);
    // A sleeve from the hand (near a) to the torn elbow; the last stretch before the hand is a glove.
    DrawPiece(
        canvas,
        {{22.0f, 106.0f}, {22.0f, 22.0f}, 19.0f, PlayerPalette::Suit, 0.3f, PlayerPalette::Skin, 0.16f});
    return canvas.Save(path);
}

bool MakeThigh(const fs::path& path)
{
    Canvas canvas(56, 150);
    DrawPiece(canvas, Piece({28.0f, 26.0f}, {28.0f, 124.0f}, 24.0f, PlayerPalette::Suit, 0.2f));
    return canvas.Save(path);
}

bool MakeShin(const fs::path& path)
{
    Canvas canvas(72, 150);
    DrawPiece(canvas, Piece({30.0f, 120.0f}, {30.0f, 24.0f}, 21.0f, PlayerPalette::Suit, 0.45f));
    // The boot: a dark sole block with a lit toe cap.
    canvas.FillRect(10, 118, 58, 22, Outline);
    canvas.FillRect(13, 120, 52, 14, Art::Scaled(PlayerPalette::SuitShade, 1.1f));
    canvas.FillRect(16, 121, 30, 4, Art::Scaled(PlayerPalette::SuitShade, 1.5f));
    return canvas.Save(path);
}

// A soft grey puff: overlapping blobs with a radial falloff, whitest in the middle.
bool MakeSmoke(const fs::path& path)
{
    constexpr unsigned Size = 128;
    Canvas canvas(Size, Size);
    Noise noise(9137u);
    struct Blob
    {
        float x, y, r;
    };
    Blob blobs[9];
    for (int i = 0; i < 9; ++i)
    {
        const float angle = static_cast<float>(i) / 9.0f * 2.0f * Pi;
        const float reach = i == 0 ? 0.0f : 18.0f + noise.Next() * 10.0f;
        blobs[i] = {64.0f + std::cos(angle) * reach, 64.0f + std::sin(angle) * reach,
                    i == 0 ? 34.0f : 18.0f + noise.Next() * 10.0f};
    }
    for (unsigned y = 0; y < Size; ++y)
    {
        for (unsigned x = 0; x < Size; ++x)
        {
            float density = 0.0f;
            for (const Blob& blob : blobs)
            {
                const float dx = (x + 0.5f - blob.x) / blob.r;
                const float dy = (y + 0.5f - blob.y) / blob.r;
                density += std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            }
            const float grain = 0.85f + 0.3f * noise.Next();
            const float alpha = Clamp01(density * 0.7f) * grain;
            if (alpha <= 0.01f)
            {
                continue;
            }
            const float shade = 150.0f + 90.0f * Clamp01(density - 0.4f);
            const auto grey = static_cast<sf::Uint8>(std::min(255.0f, shade));
            canvas.image.setPixel(
                x, y, sf::Color(grey, grey, grey, static_cast<sf::Uint8>(Clamp01(alpha) * 230.0f)));
        }
    }
    return canvas.Save(path);
}

// Eight 64 x 96 frames of one flame: it catches, flares, flickers and dies down to a red ember.
bool MakeFire(const fs::path& path)
{
    constexpr int FrameW = 64;
    constexpr int FrameH = 96;
    const int frames = GoreAssetPaths::FireFrames;
    Canvas canvas(static_cast<unsigned>(FrameW * frames), FrameH);
    const float sizes[8] = {0.45f, 0.8f, 1.0f, 0.95f, 0.9f, 0.72f, 0.5f, 0.3f};
    const float heats[8] = {1.0f, 1.0f, 1.0f, 0.95f, 0.85f, 0.7f, 0.5f, 0.35f};
    for (int f = 0; f < frames; ++f)
    {
        const float size = sizes[f];
        const float heatScale = heats[f];
        const float phase = static_cast<float>(f) * 1.7f;
        const float baseX = static_cast<float>(f * FrameW) + FrameW * 0.5f;
        const float baseY = FrameH - 16.0f;
        const float radius = 17.0f * size + 4.0f;
        const float height = 70.0f * size + 6.0f;
        for (int y = 0; y < FrameH; ++y)
        {
            for (int x = f * FrameW; x < (f + 1) * FrameW; ++x)
            {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float up = (baseY - py) / height;  // 0 at the base, 1 at the tip
                float edge = 0.0f;                       // 0 at the middle, 1 on the outline
                if (up < 0.0f)
                {
                    const float dx = (px - baseX) / radius;
                    const float dy = (py - baseY) / (radius * 0.8f);
                    edge = std::sqrt(dx * dx + dy * dy);
                }
                else if (up < 1.0f)
                {
                    const float sway = std::sin(up * 3.2f + phase) * up * 7.0f * size;
                    const float wobble = 1.0f + 0.12f * std::sin(up * 11.0f + phase * 1.3f);
                    const float halfWidth = radius * std::pow(1.0f - up, 0.75f) * wobble;
                    edge = std::max(std::abs(px - baseX - sway) / halfWidth, up * up);
                }
                else
                {
                    continue;
                }
                if (edge >= 1.0f)
                {
                    continue;
                }
                const float heat = (1.0f - edge) * heatScale * (1.0f - 0.35f * Clamp01(up));
                sf::Color colour;
                if (heat > 0.62f)
                {
                    colour = Mix(sf::Color(255, 196, 70), sf::Color(255, 246, 196),
                                 Clamp01((heat - 0.62f) / 0.3f));
                }
                else if (heat > 0.3f)
                {
                    colour = Mix(sf::Color(232, 84, 24), sf::Color(255, 196, 70), (heat - 0.3f) / 0.32f);
                }
                else
                {
                    colour = Mix(sf::Color(120, 24, 16), sf::Color(232, 84, 24), heat / 0.3f);
                }
                colour.a = static_cast<sf::Uint8>(Clamp01((1.0f - edge) * 3.5f) * 255.0f);
                canvas.Blend(x, y, colour);
            }
        }
    }
    return canvas.Save(path);
}
}

void GenerateEffectsAssets()
{
    Ensure(GoreAssetPaths::Smoke, MakeSmoke);
    Ensure(GoreAssetPaths::Fire, MakeFire);
    const std::string limbs = GoreAssetPaths::PlayerLimbsFolder;
    Ensure(limbs + "Head.png", MakeHead);
    Ensure(limbs + "Torso.png", MakeTorso);
    Ensure(limbs + "UpperArm.png", MakeUpperArm);
    Ensure(limbs + "Forearm.png", MakeForearm);
    Ensure(limbs + "Thigh.png", MakeThigh);
    Ensure(limbs + "Shin.png", MakeShin);
}
}
