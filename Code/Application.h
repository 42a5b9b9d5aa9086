#pragma once

namespace sf
{
class Event;
}
struct GameData;

/// One-time set-up after the window is open: FPS overlay, fonts, scenes, bindings, settings, first scene.
void InitGame(GameData* data);

/// Applies slow motion and the 0.1 s clamp to a raw frame time (seconds); stores rawDt and dt.
float AdvanceFrameTime(GameData& data, float rawDt);

/// Routes one window event: close, the K cycle, then the editor and the running scene.
void HandleWindowEvent(GameData& data, const sf::Event& event);

/// One frame of the main loop with an explicit raw frame time (seconds): events, updates, drawing, display.
void RunFrame(GameData& data, float rawDt);

/// Opens the 1920x1080 borderless window and the render texture; sets the icon.
void OpenWindow(GameData& data);

/// Loads the cursor image and installs it; false when the image is missing (system cursor stays).
bool InstallCursor(GameData& data);

/// The whole program: start-up, intro, frame loop, shutdown. Returns the exit status.
int RunGame();
