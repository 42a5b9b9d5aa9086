#pragma once

#include "Miscellaneous/Animation/AnimClip.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Physics/Physics.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Clock.hpp>

#include <array>
#include <string>
#include <vector>

namespace sf
{
class RenderWindow;
class RenderTexture;
class View;
}
class SceneManager;
class InputMap;
class PerfOverlay;
class Settings;
class AssetManager;

// What the animation tool and its preview hand each other across a scene switch.
struct AnimToolTransfer
{
    bool valid = false;
    std::string sheetPath;
    std::vector<AnimClip> clips;
    int clipIndex = -1;
    int frameIndex = 0;
    float speed = 1.0f;
    bool loop = true;
    bool cameFromEditor = false;
};

// The context of a run: the game's own is GetGameData(); tests and benchmarks may make their own.
// What it points to is made by StartGame and freed by StopGame (Application.h).
struct GameData
{
    sf::RenderWindow* window = nullptr;
    sf::RenderTexture* frame = nullptr;  ///< FrameWidth x FrameHeight; scenes draw here
    sf::Clock clock;
    float dt = 0.0f;  ///< seconds, scaled and clamped
    const sf::View* windowView = nullptr;
    bool debugDraw = true;  ///< overwritten on the first frame
    b2WorldDef worldDef{};
    b2WorldId worldId = b2_nullWorldId;
    int subSteps = 3;
    SceneManager* sceneManager = nullptr;
    InputMap* input = nullptr;
    PerfOverlay* perfOverlay = nullptr;  ///< owned
    Settings* settings = nullptr;
    AnimToolTransfer animToolTransfer;
    int timeScalePercent = 0;          ///< 100 after the first frame
    float slowMotionRemaining = 0.0f;  ///< seconds
    float rawDt = 0.0f;                ///< seconds, unscaled
    std::string currentLevel;

    AssetManager* assets = nullptr;  ///< owned; the caches of the run

    /// Draws the scene (or the loading screen) into frame and presents it over the whole window,
    /// whatever its size; the FPS panel goes on top, in frame pixels.
    void DrawFrame();
    void BindDefaultInputs();
};

/// The game's own context, made on the first call and never destroyed.
GameData* GetGameData();

constexpr int FontCount = AssetPaths::FontCount;

/// The seven fonts loaded from "Assets/Fonts/%d.ttf"; a slot that failed to load stays empty.
std::array<sf::Font, FontCount>& FontTable();
