#pragma once

namespace sf
{
class Event;
}
struct GameData;

/// What StartGame builds beyond the window: rigs that set their own pace or bring their own scenes
/// turn parts off.
struct StartOptions
{
    bool capFrameRate = true;  ///< 60 frames per second
    bool buildScenes = true;   ///< InitGame: fonts, the seven scenes, the switch to the menu
    bool playIntro = false;    ///< the logo intro after InitGame; only the game itself plays it
};

/// The start-up shared by the game, its benchmark and the display tests: the asset cache, the scene
/// manager, window and frame, this thread as the one that draws, the window opened with its icon,
/// the FPS panel, InitGame, the intro when asked (it returns once a key ended it) and the cursor. Everything is owned through data until StopGame; data
/// must not hold a run already.
void StartGame(GameData& data, const StartOptions& options = {});

/// Mirror of StartGame: waits for a running switch, then frees the scenes and their manager, the
/// FPS panel, the post shader, the window, the cursor, the frame and the asset cache. The pointers
/// in data are null afterwards; on data that never started it does nothing.
void StopGame(GameData& data);

/// One-time set-up after the window is open: fonts, scenes, bindings, settings, first scene.
void InitGame(GameData* data);

/// Applies slow motion and the 0.1 s clamp to a raw frame time (seconds); stores rawDt and dt.
float AdvanceFrameTime(GameData& data, float rawDt);

/// Routes one window event: close, the K cycle, then the editor and the running scene.
void HandleWindowEvent(GameData& data, const sf::Event& event);

/// One frame of the main loop with an explicit raw frame time (seconds): UpdateFrame, then PresentFrame.
void RunFrame(GameData& data, float rawDt);
/// The frame's first part: the frame time, events, input, the FPS panel, the scenes, the sound emitters.
void UpdateFrame(GameData& data, float rawDt);
/// The frame's second part: the window cleared, the frame drawn into it and displayed (which waits
/// out the frame-rate cap).
void PresentFrame(GameData& data);

/// Opens the 1920x1080 borderless window at the screen's origin, capped at 60 frames per second,
/// and creates the frame texture.
void OpenWindow(GameData& data);

/// Sets the window icon from its image; false when the image is missing or unreadable (no icon).
bool InstallIcon(GameData& data);

/// Loads the cursor image and installs it; false when the image is missing (system cursor stays).
bool InstallCursor(GameData& data);

/// The whole program: start-up, frame loop, shutdown. Returns the exit status.
int RunGame();
