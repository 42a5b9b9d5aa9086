#pragma once

// The credits roll's own pictures and music, shared by the game, the asset generator and the tests.
// The roll also shows the intro's two logos and the title screens' grid (AssetPaths).
namespace CreditsAssetPaths
{
/// Loops under the roll.
inline constexpr const char* Music = "Assets/Musics/breakin the credit looper.wav";
/// The game's name, shown centred in place of the first page once it is typed.
inline constexpr const char* GameLogo = "Assets/Sprites/Menu/Background/GameLogo.png";
inline constexpr unsigned GameLogoWidth = 1400;  ///< pixels
inline constexpr unsigned GameLogoHeight = 520;  ///< pixels
/// Sine waves scrolled sideways over the grid; it repeats seamlessly from its right edge to its left.
inline constexpr const char* SineWave = "Assets/Sprites/sinusoide/sinusoidal.png";
inline constexpr unsigned SineWaveWidth = 1920;   ///< pixels
inline constexpr unsigned SineWaveHeight = 1080;  ///< pixels
}
