#pragma once

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;
typedef unsigned long XID;

// Drives the real game executable the way a person does: a process on the X display, real key
// and mouse events through XTest, screenshots read back from the X server.
class GameHarness
{
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// False when there is no DISPLAY to talk to; the test should skip.
    [[nodiscard]] bool HasDisplay() const { return display != nullptr; }

    /// Starts the executable with workDir as its working folder; extra environment as "NAME=value".
    bool Launch(const std::string& executable, const std::string& workDir,
                const std::vector<std::string>& env = {});
    /// The built game, started as a player starts it but in a fresh folder borrowed from Game/ (see
    /// BorrowGameFolder), with silent audio; waits for its window and, unless asked to keep it,
    /// skips the start-up intro (SkipIntro). Empty on success, otherwise what went wrong. workDir,
    /// when given, receives the game's working folder.
    std::string StartGame(std::string* workDir = nullptr, bool keepIntro = false);
    /// The test arena (ArenaGame) with the named layout, started like StartGame (borrowed folder,
    /// silent audio) with fixed 1/60 s frames, and waited for until its set-up is done; the arena
    /// has no intro.
    std::string StartArena(const std::string& layout, std::string* workDir = nullptr);
    /// Presses a key no screen uses (F12) until the intro has gone, as a player would; true once the
    /// main loop runs. The game installs its own cursor right after the intro: that is the sign.
    bool SkipIntro(double timeoutSeconds);
    /// The game's own cursor is showing: the intro is over.
    [[nodiscard]] bool GameCursorShown() const;
    /// Waits until the screen no longer shows the intro's last frame.
    bool WaitForMainLoopPicture(const sf::Image& lastIntroFrame, double timeoutSeconds);
    /// Waits until a top-level window with this title is mapped.
    bool WaitForWindow(const std::string& title, double timeoutSeconds);

    void PressKey(const char* keysymName);
    /// Half a key press, for a key held over several frames (X keysym names: "space", "Left").
    void HoldKey(const char* keysymName);
    void ReleaseKey(const char* keysymName);
    void MoveMouse(int x, int y);
    void Click(unsigned button);
    /// Half a click, for a press held while the mouse moves (X button numbers: 1 is the left).
    void PressButton(unsigned button);
    void ReleaseButton(unsigned button);
    /// Asks the window to close, as the window manager's close button does.
    void RequestClose();

    sf::Image Screenshot() const;
    /// A part of the screen (screen pixels, clipped to it): much quicker to take than the whole, for
    /// a test that must see a change within a frame or two.
    sf::Image Screenshot(int x, int y, int width, int height) const;
    /// Takes screenshots until one satisfies isWanted and returns it; nothing when the time runs out
    /// or the game ends first. Waiting on the picture, not on a fixed time, keeps a test steady on a
    /// busy machine. With a game that publishes its frames (GameFrame), the time is game time: a
    /// loaded machine that slows the game stretches the wait with it, up to SlowdownAllowed times.
    std::optional<sf::Image> WaitForPicture(const std::function<bool(const sf::Image&)>& isWanted,
                                            double timeoutSeconds);
    /// The same stepped through the test arena's frames (ArenaGame; on a game that publishes no frames,
    /// as WaitForPicture): only every framesApart-th frame is drawn and looked at, the frames between
    /// updated undrawn, and the game waits on each frame looked at, and on the last one after the
    /// wait, until the test goes on (see WaitGameTime). With framesApart 1 every frame is seen however
    /// slowly screenshots come, and what the test does next comes a known number of frames after it;
    /// with more, a picture that stays once it is there (the boss's bar gone, limbs faded away) costs
    /// a fraction of the drawing.
    std::optional<sf::Image> WaitForPictureEvery(const std::function<bool(const sf::Image&)>& isWanted,
                                                 double timeoutSeconds, int framesApart = 15);
    /// Waits for the process to end; the exit status, or -1 on time-out or a signal.
    int WaitForExit(double timeoutSeconds);
    [[nodiscard]] bool IsRunning();

    [[nodiscard]] XID WindowId() const { return window; }
    [[nodiscard]] Display* XDisplay() const { return display; }
    /// Width and height of the game window, or (0, 0).
    [[nodiscard]] std::pair<int, int> WindowSize() const;
    /// Whether the window carries an icon (_NET_WM_ICON); its first width and height.
    [[nodiscard]] bool WindowIcon(int& width, int& height) const;
    /// The pointer's current cursor image: size and hotspot, through XFixes.
    bool CursorInfo(int& width, int& height, int& hotX, int& hotY) const;

    /// Sleeps while the game runs (milliseconds).
    static void Wait(int milliseconds);
    /// Waits this much game time (milliseconds, frames of 1/60 s) when the game publishes its frame
    /// count, as the test arena does; otherwise as Wait. The arena updates those frames without
    /// drawing them (a test looks only at the end), draws the last and waits on it until the test
    /// goes on: a screenshot then shows where the wait ended, and a key held over the wait is held
    /// for exactly its frames, released in the next one. Keys, buttons and the mouse sent while the
    /// arena waits reach it in its next frame; WaitForPicture, PressKey, Click, RequestClose and
    /// WaitForExit let it run on freely first.
    void WaitGameTime(int milliseconds);
    /// The frame count the game publishes on its window ("_SKARN_FRAME"), or -1.
    [[nodiscard]] long GameFrame() const;

    /// How many times slower than real time a game-time wait may run before it gives up.
    static constexpr double SlowdownAllowed = 8.0;

private:
    /// Has the arena run undrawn up to the frame count `frame`, draw that frame and wait on it (see
    /// Tests/Arena/ArenaMain.cpp); true once that picture is on the screen, false when the game ended
    /// or took too long.
    bool DrawFrameAndWait(long frame);
    /// Lets the arena run on from the frame it waits on, drawing every frame again.
    void RunFreely();
    void SendDrawRequest(bool everyFrame, long frame);

    Display* display = nullptr;
    XID window = 0;
    pid_t pid = -1;
    long picturesAsked = 0;
    bool waitingOnAFrame = false;  ///< the arena waits on the last frame asked for
};

/// A fresh working folder for the game, `folder` under the current one: every entry of gameDir is
/// borrowed through a symlink, except Data, copied, and Logs, left out. The game's logs and saves
/// land there, never in the game's own folder. Its path, or empty on failure.
std::string BorrowGameFolder(const std::string& gameDir, const std::string& folder);
/// Saves a screenshot under the tests' working folder and returns its path.
std::string SaveShot(const sf::Image& image, const std::string& name);
/// Mean absolute difference of two images over a rectangle, per channel (0..255).
double RegionDifference(const sf::Image& a, const sf::Image& b, int x, int y, int w, int h);
/// Mean brightness (0..255) of a rectangle.
double RegionBrightness(const sf::Image& image, int x, int y, int w, int h);
