/*
 * Drives a game process through an X display: it starts the executable, finds its window, sends
 * synthetic keys, clicks and close requests, and reads pictures back from the root window. Launch
 * records the process and WaitForWindow the window, and later calls rely on both, so StartGame and
 * StartArena run these steps in that order. A game that publishes a frame count on its window is
 * timed, and can be stepped, by that count; otherwise waits go by the wall clock. Stepping leaves
 * the game standing on a frame, which one flag remembers until a call that needs it moving
 * releases it. The free functions at the end prepare the working folder and measure images.
 */
#include "Support/GameHarness.h"

#include "Support/WindowIcon.h"

#include "Miscellaneous/Assets/AssetPaths.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Searches the window tree depth first, because a window manager may wrap the game's window in a
// frame of its own. The title must match exactly, and found is written only on success.
bool FindByTitle(Display* display, Window root, const std::string& title, Window& found)
{
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
    {
        return false;
    }
    bool ok = false;
    for (unsigned i = 0; i < count && !ok; ++i)
    {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name)
        {
            ok = title == name;
            XFree(name);
            if (ok)
            {
                XWindowAttributes attributes;
                XGetWindowAttributes(display, children[i], &attributes);
                // A matching window that is not yet viewable does not count: giving such a window
                // the input focus is an X error. The search then goes on through its children and
                // siblings.
                ok = attributes.map_state == IsViewable;
                if (ok)
                {
                    found = children[i];
                }
            }
        }
        if (!ok)
        {
            ok = FindByTitle(display, children[i], title, found);
        }
    }
    if (children)
    {
        XFree(children);
    }
    return ok;
}

/// The first of the window's `count` cardinals held under atom, or -1 when it holds no such list.
long FirstCardinal(Display* display, Window window, Atom atom, unsigned long count)
{
    Atom type = None;
    int format = 0;
    unsigned long found = 0, remaining = 0;
    unsigned char* data = nullptr;
    long first = -1;
    // The property is read from its start, with the length given in 32-bit units, so count is also
    // the number of values asked for. A missing property, another type or a shorter list leaves
    // found different from count, and the result stays -1.
    if (XGetWindowProperty(display, window, atom, 0, static_cast<long>(count), False, XA_CARDINAL, &type,
                           &format, &found, &remaining, &data) == Success &&
        data && format == 32 && found == count)
    {
        // Format-32 data comes back as longs, whatever their width.
        first = reinterpret_cast<long*>(data)[0];
    }
    if (data)
    {
        XFree(data);
    }
    return first;
}
}

GameHarness::GameHarness()
{
    if (std::getenv("DISPLAY"))
    {
        display = XOpenDisplay(nullptr);
    }
    // A key held through XTest repeats like a real one: a hold of minutes on a slow machine queues
    // thousands of presses, and a late one can answer a screen that waits for a key. Each test has
    // its own display, so this touches nothing else.
    if (display != nullptr)
    {
        XAutoRepeatOff(display);
        // Xlib buffers requests, so without the flush the setting could wait until some later
        // call.
        XFlush(display);
    }
}

GameHarness::~GameHarness()
{
    // IsRunning has already collected a process that ended by itself, so only a live one is
    // killed. The blocking waitpid then keeps it from staying behind as a zombie.
    if (pid > 0 && IsRunning())
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (display)
    {
        XCloseDisplay(display);
    }
}

// True only means that the fork worked. A bad folder or executable shows up later as a child that
// exits with 127, which ends WaitForWindow early.
bool GameHarness::Launch(const std::string& executable, const std::string& workDir,
                         const std::vector<std::string>& env)
{
    pid = fork();
    if (pid < 0)
    {
        return false;
    }
    if (pid == 0)
    {
        if (chdir(workDir.c_str()) != 0)
        {
            // _exit rather than exit: the child is a copy of the test process and must not run its
            // exit handlers or flush its buffered output a second time.
            _exit(127);
        }
        for (const std::string& entry : env)
        {
            // putenv keeps the pointer instead of copying the text. That holds here because env
            // lives on in the child's memory until execl replaces the whole process.
            putenv(const_cast<char*>(entry.c_str()));
        }
        // Returns only when it fails; the _exit below then stops the child from carrying on as a
        // second test run.
        execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return true;
}

bool GameHarness::WaitForWindow(const std::string& title, double timeoutSeconds)
{
    if (!display)
    {
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end)
    {
        Window found = 0;
        if (FindByTitle(display, DefaultRootWindow(display), title, found))
        {
            window = found;
            // XTest key events go to whichever window has the focus, so the game must have it
            // before any key is sent.
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            return true;
        }
        // Asked after the search, so a process that has died ends the wait at once instead of
        // using up the time-out.
        if (!IsRunning())
        {
            return false;
        }
        Wait(100);
    }
    return false;
}

void GameHarness::PressKey(const char* keysymName)
{
    // An arena standing on a frame would not see the press and the release as separate steps, so
    // it has to run again first.
    RunFreely();
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    // Around three to four frames at 60 per second, so a game that polls the keyboard once a frame
    // sees the key down.
    Wait(60);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void GameHarness::HoldKey(const char* keysymName)
{
    // Does not call RunFreely, unlike PressKey: a waiting arena stays on its frame, and the hold
    // can be counted in frames from there.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysymName)), True, CurrentTime);
    XSync(display, False);
}

void GameHarness::ReleaseKey(const char* keysymName)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysymName)), False, CurrentTime);
    XSync(display, False);
}

void GameHarness::MoveMouse(int x, int y)
{
    // Screen -1 means the one the pointer is on, and x and y are absolute positions on it, not
    // relative to the game window.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

// Clicks wherever the pointer is, so MoveMouse comes first.
void GameHarness::Click(unsigned button)
{
    RunFreely();
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    Wait(60);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void GameHarness::PressButton(unsigned button)
{
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
}

void GameHarness::ReleaseButton(unsigned button)
{
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void GameHarness::RequestClose()
{
    RunFreely();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // This is the standard window manager message for a close button: the protocol's atom and a
    // time stamp in a 32-bit client message. The game gets to close itself, unlike the kill in the
    // destructor.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

sf::Image GameHarness::Screenshot() const
{
    if (!display)
    {
        return {};
    }
    // The root window is captured, so the picture holds everything on the screen and its
    // coordinates are those of MoveMouse.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, DefaultRootWindow(display), &attributes);
    return Screenshot(0, 0, attributes.width, attributes.height);
}

sf::Image GameHarness::Screenshot(int x, int y, int w, int h) const
{
    sf::Image result;
    if (!display)
    {
        return result;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // Clips both edges rather than the size. On a 1280 wide screen, x = 1200 with w = 200 gives
    // 1200 to 1280, 80 pixels wide; x = -50 with w = 200 gives 0 to 150. The lower bound left
    // keeps right from falling below it.
    const int left = std::clamp(x, 0, attributes.width);
    const int top = std::clamp(y, 0, attributes.height);
    const int right = std::clamp(x + w, left, attributes.width);
    const int bottom = std::clamp(y + h, top, attributes.height);
    // Nothing of the rectangle is on the screen; X refuses an image of zero width or height, so
    // the result is an empty image.
    if (right == left || bottom == top)
    {
        return result;
    }
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image)
    {
        return result;
    }
    const unsigned width = static_cast<unsigned>(right - left);
    const unsigned height = static_cast<unsigned>(bottom - top);
    std::vector<sf::Uint8> pixels(static_cast<size_t>(width) * height * 4);
    // Xvfb's 24-bit screens come back as 32-bit little-endian words: read those directly, since a
    // full-screen XGetPixel loop is slow enough to miss the frames a test samples.
    const bool isPackedBgrx = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                              image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                              image->blue_mask == 0xFF;
    for (unsigned y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line);
        for (unsigned x = 0; x < width; ++x)
        {
            sf::Uint8* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (isPackedBgrx)
            {
                // The word 0x00RRGGBB lies in little-endian memory as blue, green, red, unused,
                // while SFML wants red first.
                out[0] = row[x * 4 + 2];
                out[1] = row[x * 4 + 1];
                out[2] = row[x * 4];
            }
            else
            {
                const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
                out[0] = static_cast<sf::Uint8>((pixel >> 16) & 0xFF);
                out[1] = static_cast<sf::Uint8>((pixel >> 8) & 0xFF);
                out[2] = static_cast<sf::Uint8>(pixel & 0xFF);
            }
            // X leaves the fourth byte undefined here, so the picture is made opaque explicitly.
            out[3] = 255;
        }
    }
    // Frees the pixel data along with the structure, so it has to follow the copy loop.
    XDestroyImage(image);
    result.create(width, height, pixels.data());
    return result;
}

std::optional<sf::Image> GameHarness::WaitForPicture(const std::function<bool(const sf::Image&)>& isWanted,
                                                     double timeoutSeconds)
{
    if (!display)
    {
        return std::nullopt;
    }
    // A game waiting on a frame would show the same picture until the time ran out.
    RunFreely();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(timeoutSeconds);
    const auto ceiling = start + std::chrono::duration<double>(timeoutSeconds * SlowdownAllowed);
    // For 10 seconds the limit is 600 game frames, with a wall-clock ceiling of 80 seconds for a
    // game that slows down or stops counting.
    const long timeoutFrames = std::lround(timeoutSeconds * 60.0);
    long startFrame = GameFrame();
    const auto timedOut = [&]() {
        const auto now = std::chrono::steady_clock::now();
        // No frame count yet: the wall clock decides, and the count is asked for again at each
        // check. Once it appears, the frame limit runs from that moment.
        if (startFrame < 0)
        {
            startFrame = GameFrame();
            return now >= end;
        }
        return now >= ceiling || GameFrame() - startFrame >= timeoutFrames;
    };
    sf::Image shot;
    while (!timedOut() && IsRunning())
    {
        shot = Screenshot();
        if (isWanted(shot))
        {
            return shot;
        }
        Wait(50);
    }
    // The last picture seen, in the test's own folder, shows why the wait failed.
    if (shot.getSize().x > 0)
    {
        shot.saveToFile("timed-out-waiting.png");
    }
    return std::nullopt;
}

std::optional<sf::Image>
GameHarness::WaitForPictureEvery(const std::function<bool(const sf::Image&)>& isWanted, double timeoutSeconds,
                                 int framesApart)
{
    const long startFrame = GameFrame();
    if (!display || startFrame < 0)
    {
        // Without a frame count there is nothing to step by.
        return WaitForPicture(isWanted, timeoutSeconds);
    }
    // A step of zero or less would ask for the same or an earlier frame again and never reach the
    // limit.
    framesApart = std::max(1, framesApart);
    const long timeoutFrames = std::lround(timeoutSeconds * 60.0);
    std::optional<sf::Image> found;
    sf::Image shot;
    // From frame 100 with 15 frames apart and a 1 second time-out, the frames looked at are 101,
    // 116, 131, 146 and 161; the last is 61 frames on, past the limit of 60. Each picture is
    // judged before the limit is checked, so the last one still counts. The loop also ends when a
    // frame cannot be had.
    for (long frame = startFrame + 1; DrawFrameAndWait(frame); frame += framesApart)
    {
        shot = Screenshot();
        if (isWanted(shot))
        {
            found = shot;
            break;
        }
        if (frame - startFrame >= timeoutFrames)
        {
            break;
        }
    }
    if (!found && shot.getSize().x > 0)
    {
        shot.saveToFile("timed-out-waiting.png");
    }
    return found;
}

int GameHarness::WaitForExit(double timeoutSeconds)
{
    // A game held on a frame could not act on a close request and would never end.
    RunFreely();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end)
    {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
        {
            // The system may reuse the number of a collected process, so forgetting it keeps the
            // destructor from signalling a stranger.
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        Wait(50);
    }
    return -1;
}

// More than a query: it also collects a process that has ended and forgets its number, which is
// why it is not const.
bool GameHarness::IsRunning()
{
    if (pid <= 0)
    {
        return false;
    }
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, so this never blocks.
    if (waitpid(pid, &status, WNOHANG) == pid)
    {
        pid = -1;
        return false;
    }
    return true;
}

std::pair<int, int> GameHarness::WindowSize() const
{
    if (!display || !window)
    {
        return {0, 0};
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    return {attributes.width, attributes.height};
}

bool GameHarness::WindowIcon(int& width, int& height) const
{
    return ReadWindowIcon(display, window, width, height);
}

bool GameHarness::CursorInfo(int& width, int& height, int& hotX, int& hotY) const
{
    int eventBase = 0, errorBase = 0;
    // XFixes must be queried on a connection before its other calls are used. On failure the four
    // results are left as they were.
    if (!display || !XFixesQueryExtension(display, &eventBase, &errorBase))
    {
        return false;
    }
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor)
    {
        return false;
    }
    width = cursor->width;
    height = cursor->height;
    hotX = cursor->xhot;
    hotY = cursor->yhot;
    XFree(cursor);
    return true;
}

void GameHarness::Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GameHarness::WaitGameTime(int milliseconds)
{
    const long startFrame = GameFrame();
    if (startFrame < 0)
    {
        Wait(milliseconds);
        return;
    }
    // 100 ms become 6 frames and 33 ms become 2; 5 ms round to 0 and are raised to 1, so the game
    // always moves on.
    const long frames = std::max(1L, std::lround(milliseconds * 60.0 / 1000.0));
    DrawFrameAndWait(startFrame + frames);
}

void GameHarness::SendDrawRequest(bool everyFrame, long frame)
{
    if (!display || window == 0)
    {
        return;
    }
    const Atom atom = XInternAtom(display, "_SKARN_DRAW", False);
    // The request holds the mode (1 draws every frame), the number of the picture asked for and
    // the frame to stop at. Xlib takes format-32 data as an array of longs, even where a long has
    // 64 bits.
    const long values[3] = {everyFrame ? 1L : 0L, picturesAsked, frame};
    // Replacing the property means that only the newest request stands.
    XChangeProperty(display, window, atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 3);
    XFlush(display);
}

bool GameHarness::DrawFrameAndWait(long frame)
{
    // A new number for each request tells its answer apart from the one still on the window from
    // an earlier picture.
    ++picturesAsked;
    SendDrawRequest(false, frame);
    // Set before the answer is known, so a wait that gives up is still released by the next
    // RunFreely.
    waitingOnAFrame = true;
    const Atom atom = XInternAtom(display, "_SKARN_DRAWN", False);
    // Undrawn frames run faster than drawn ones; the ceiling is for a game whose frames stopped.
    const long frames = std::max(0L, frame - GameFrame());
    // For 60 frames this allows 1 x 8 + 60 = 68 seconds. A frame already passed counts as 0 and
    // still gets the fixed 60 seconds.
    const auto ceiling = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(frames / 60.0 * SlowdownAllowed + 60.0);
    while (std::chrono::steady_clock::now() < ceiling && IsRunning())
    {
        if (FirstCardinal(display, window, atom, 2) >= picturesAsked)
        {
            return true;
        }
        // Polls closely, since stepping through many frames would add any longer sleep to each of
        // them.
        Wait(1);
    }
    return false;
}

void GameHarness::RunFreely()
{
    if (waitingOnAFrame)
    {
        // The picture number is not raised, as nobody waits for an answer to this request.
        SendDrawRequest(true, 0);
        waitingOnAFrame = false;
    }
}

long GameHarness::GameFrame() const
{
    if (!display || window == 0)
    {
        return -1;
    }
    // Looks the name up without creating it: None means that no client on this display has ever
    // used it, so no count is published.
    const Atom atom = XInternAtom(display, "_SKARN_FRAME", True);
    return atom == None ? -1 : FirstCardinal(display, window, atom, 1);
}

std::string GameHarness::StartGame(std::string* workDir, bool keepIntro)
{
    const std::string work = BorrowGameFolder(SKARN_GAME_DIR, "Game");
    if (work.empty())
    {
        return "no scratch working folder for the game";
    }
    if (workDir)
    {
        *workDir = work;
    }
    // The null driver of OpenAL Soft gives silent audio, so no sound device is needed.
    if (!Launch(std::string(SKARN_BINARY_DIR) + "/bin/Skarnveil", work, {"ALSOFT_DRIVERS=null"}))
    {
        return "the game could not be started";
    }
    if (!WaitForWindow("SKARNVEIL", 60.0))
    {
        return "the game window never appeared";
    }
    if (!keepIntro && !SkipIntro(60.0))
    {
        return "the start-up intro never ended";
    }
    return {};
}

std::string GameHarness::StartArena(const std::string& layout, std::string* workDir)
{
    const std::string work = BorrowGameFolder(SKARN_GAME_DIR, "Arena");
    if (work.empty())
    {
        return "no scratch working folder for the arena";
    }
    if (workDir)
    {
        *workDir = work;
    }
    // The layout and the fixed step reach the arena through its environment; Launch passes no
    // arguments.
    if (!Launch(std::string(SKARN_BINARY_DIR) + "/bin/ArenaGame", work,
                {"ALSOFT_DRIVERS=null", "SKARN_ARENA_LAYOUT=" + layout, "SKARN_ARENA_FIXED_STEP=1"}))
    {
        return "the arena could not be started";
    }
    if (!WaitForWindow("SKARNVEIL", 60.0))
    {
        return "the arena window never appeared";
    }
    // The cursor comes right after the set-up; the scene shows once the first switch is done.
    const auto cursorSeen = WaitForPicture([this](const sf::Image&) { return GameCursorShown(); }, 60.0);
    // The wait above ignores the picture itself and borrows WaitForPicture for its time-out, its
    // early end when the game dies and the picture saved on failure.
    if (!cursorSeen)
    {
        return "the arena never finished its set-up";
    }
    return {};
}

bool GameHarness::SkipIntro(double timeoutSeconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end && IsRunning())
    {
        // Pressed again in each round, as a press may come before the intro takes input. Each
        // round then watches the cursor for up to about 300 ms.
        PressKey("F12");
        // Long enough for the intro's last step and frame; a press that lands later goes to the
        // main loop, which ignores F12.
        for (int i = 0; i < 10; ++i)
        {
            if (GameCursorShown())
            {
                // The picture taken now stands for the intro's last frame. This second wait has
                // its own 10 seconds on top of timeoutSeconds.
                return WaitForMainLoopPicture(Screenshot(), 10.0);
            }
            Wait(30);
        }
    }
    return false;
}

bool GameHarness::WaitForMainLoopPicture(const sf::Image& lastIntroFrame, double timeoutSeconds)
{
    // The intro's last frame stays on screen until the main loop displays its first one.
    return WaitForPicture(
               [&](const sf::Image& shot) {
                   const sf::Vector2u size = shot.getSize();
                   // Pictures of different sizes cannot be compared pixel by pixel, and a changed
                   // size is already a new picture.
                   if (size != lastIntroFrame.getSize())
                   {
                       return true;
                   }
                   double sum = 0.0;
                   int count = 0;
                   // Every eighth pixel both ways is enough and keeps each look quick: 1280 x 720
                   // gives 160 x 90 = 14400 samples.
                   for (unsigned y = 0; y < size.y; y += 8)
                   {
                       for (unsigned x = 0; x < size.x; x += 8)
                       {
                           const sf::Color p = shot.getPixel(x, y);
                           const sf::Color q = lastIntroFrame.getPixel(x, y);
                           sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                           ++count;
                       }
                   }
                   // The mean difference per channel must exceed 2 of 255. A quarter of the
                   // samples changed by 10 gives 2.5 and passes; a tenth gives 1.0 and does not.
                   // The count check avoids dividing by zero for empty pictures.
                   return count > 0 && sum / (3.0 * count) > 2.0;
               },
               timeoutSeconds)
        .has_value();
}

bool GameHarness::GameCursorShown() const
{
    int width = 0, height = 0, hotX = 0, hotY = 0;
    // The cursor is recognised by its hotspot alone; the size is read but not compared.
    return CursorInfo(width, height, hotX, hotY) && hotX == static_cast<int>(AssetPaths::CursorHotspotX) &&
           hotY == static_cast<int>(AssetPaths::CursorHotspotY);
}

std::string BorrowGameFolder(const std::string& gameDir, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Made absolute because Launch changes folder in the child, and callers may use the path from
    // elsewhere.
    const fs::path work = fs::absolute(folder, error);
    // Clears what an earlier run left. Symlinks are removed as links, so the game's own files
    // behind them stay.
    fs::remove_all(work, error);
    fs::create_directories(work, error);
    if (error)
    {
        return {};
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(gameDir, error))
    {
        const fs::path name = entry.path().filename();
        // A link here would send the game's log writes back into gameDir.
        if (name == "Logs")
        {
            continue;
        }
        // Data is what the game writes back (settings, levels): a copy keeps those writes here too.
        if (name == "Data")
        {
            fs::copy(entry.path(), work / name, fs::copy_options::recursive, error);
        }
        else
        {
            // The target must be absolute: a relative one would be resolved from the folder that
            // holds the link, not from the current one.
            fs::create_symlink(fs::absolute(entry.path()), work / name, error);
        }
        if (error)
        {
            return {};
        }
    }
    // If gameDir cannot be opened the loop runs zero times with error set, and that failure is
    // caught here.
    return error ? std::string() : work.string();
}

std::string SaveShot(const sf::Image& image, const std::string& name)
{
    // Relative to the current folder, so using a name twice overwrites the earlier picture.
    const std::string path = name + ".png";
    image.saveToFile(path);
    return path;
}

// The rectangle must have a positive size and lie inside both images, as nothing is clipped here.
// Two pixels, one of them 30 off in each channel, give 90 / (3 x 2) = 15.
double RegionDifference(const sf::Image& a, const sf::Image& b, int x, int y, int w, int h)
{
    double sum = 0.0;
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            const sf::Color p = a.getPixel(static_cast<unsigned>(i), static_cast<unsigned>(j));
            const sf::Color q = b.getPixel(static_cast<unsigned>(i), static_cast<unsigned>(j));
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / (3.0 * w * h);
}

double RegionBrightness(const sf::Image& image, int x, int y, int w, int h)
{
    double sum = 0.0;
    for (int j = y; j < y + h; ++j)
    {
        for (int i = x; i < x + w; ++i)
        {
            const sf::Color p = image.getPixel(static_cast<unsigned>(i), static_cast<unsigned>(j));
            // A plain mean of the channels without weighting for the eye: pure red counts as 85.
            sum += (p.r + p.g + p.b) / 3.0;
        }
    }
    return sum / (w * h);
}
