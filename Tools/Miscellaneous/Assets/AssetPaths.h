#pragma once

#include <string>

// Asset paths the game reads, the generator writes and the tests check, relative to the game's
// working folder. Header-only: the generator includes it without linking the engine.
namespace AssetPaths
{

inline constexpr const char* Icon = "Assets/Sprites/Icon.png";
inline constexpr const char* Cursor = "Assets/Sprites/Menu/Cursor.png";
/// The cursor image's hotspot, pixels from its top-left corner.
inline constexpr unsigned CursorHotspotX = 5;
inline constexpr unsigned CursorHotspotY = 6;
inline constexpr const char* Splash = "Assets/Sprites/Loading/Splash_Resize.png";
inline constexpr const char* Noise = "Assets/Sounds/MenuSelector/CyberConsole/Noise.wav";
/// Shown in place of a texture that cannot be loaded.
inline constexpr const char* MissingTexture = "Assets/Missing.png";

/// The start-up intro: the maker's and the school's logos, its looping tune and its zap.
inline constexpr const char* IntroMakerLogo = "Assets/Sprites/Intro/BrindaxeNegative.png";
inline constexpr const char* IntroSchoolLogo = "Assets/Sprites/Intro/LOGO_TALVIXEN.png";
inline constexpr const char* IntroMusic = "Assets/Sounds/RetroSFX/IntroTLT.wav";
inline constexpr const char* IntroZap = "Assets/Sounds/RetroSFX/zap-scrambled.wav";

/// The title screens' backdrop: one tile of a grid that repeats seamlessly.
inline constexpr const char* MenuGrid = "Assets/Sprites/Menu/Background/grid.png";
/// The title menu's full-screen panel and its looping music.
inline constexpr const char* MenuPanel = "Assets/Sprites/Menu/Background/UI.png";
inline constexpr const char* MenuMusic = "Assets/Musics/Ravuraro.wav";

inline constexpr int FontCount = 7;
/// "Assets/Fonts/<index>.ttf".
inline std::string FontPath(int index) { return "Assets/Fonts/" + std::to_string(index) + ".ttf"; }

}
