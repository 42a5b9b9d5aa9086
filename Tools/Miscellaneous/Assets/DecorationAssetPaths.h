#pragma once

// The TV screen's programmes, shared by the game, the asset generator and the tests.
namespace DecorationAssetPaths
{
/// The bouncing logo of the first channel, drawn at a tenth of its size.
inline constexpr const char* LogoVonu = "Assets/Sprites/Level/LogoVonu.png";
inline constexpr float LogoScale = 0.1f;
/// The soda advert: its frames side by side in one row, from the left edge.
inline constexpr const char* BrindaxeSoda = "Assets/Sprites/Level/Tvs/BrindaxeSoda.png";
inline constexpr int AdvertFrameCount = 20;
inline constexpr int AdvertFrameSize = 270;  ///< pixels, width and height of one frame
}
