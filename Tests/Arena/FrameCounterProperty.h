#pragma once

namespace sf
{
class Window;
}

// Publishes the launcher's frame count on its window as the X property "_SKARN_FRAME", so a test
// driving it can wait in game time (frames of a fixed 1/60 s) instead of wall time, which a loaded
// machine stretches. It also carries the test's say in the drawing: "_SKARN_DRAW", set by the test,
// holds whether to draw every frame and, when not, the frame to draw next (numbered as the count)
// as picture number so-and-so, the game waiting there until asked for more; "_SKARN_DRAWN", set here,
// the number of the last picture drawn and the frame that drew it.
// Kept apart so Xlib's macros stay out of the engine's headers.
class FrameCounterProperty
{
public:
    /// What the test asks of the drawing; without a request, every frame is drawn.
    struct DrawRequest
    {
        bool everyFrame = true;
        long picture = 0;  ///< the number of the last picture asked for
        long frame = 0;    ///< the frame count that draws it (frames before it go undrawn)
    };

    explicit FrameCounterProperty(const sf::Window& window);
    ~FrameCounterProperty();
    FrameCounterProperty(const FrameCounterProperty&) = delete;
    FrameCounterProperty& operator=(const FrameCounterProperty&) = delete;

    void Publish(long frame);
    [[nodiscard]] DrawRequest ReadDrawRequest() const;
    /// Frame drew the picture asked for as number picture (or a later frame of an every-frame request).
    void PublishDrawn(long picture, long frame);
    /// Before a frame the test asked for: every key and button the test sent before asking is in the
    /// window's event queue, so the frame reads them (the request comes on this connection, the
    /// events on the graphics library's).
    static void CatchUpOnInput();

private:
    void* display = nullptr;  ///< Display*, its own connection
    unsigned long window = 0;
    unsigned long atom = 0;
    unsigned long requestAtom = 0;
    unsigned long drawnAtom = 0;
};
