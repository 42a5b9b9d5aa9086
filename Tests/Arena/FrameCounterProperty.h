#pragma once

namespace sf
{
class Window;
}

// Publishes the launcher's frame count on its window as the X property "_SKARN_FRAME", so a test
// driving it can wait in game time (frames of a fixed 1/60 s) instead of wall time, which a loaded
// machine stretches. Kept apart so Xlib's macros stay out of the engine's headers.
class FrameCounterProperty
{
public:
    explicit FrameCounterProperty(const sf::Window& window);
    ~FrameCounterProperty();
    FrameCounterProperty(const FrameCounterProperty&) = delete;
    FrameCounterProperty& operator=(const FrameCounterProperty&) = delete;

    void Publish(long frame);

private:
    void* display = nullptr;  ///< Display*, its own connection
    unsigned long window = 0;
    unsigned long atom = 0;
};
