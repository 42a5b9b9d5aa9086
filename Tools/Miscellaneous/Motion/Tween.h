#pragma once

// One float moved from `from` to `to` over `duration` seconds along an Ease curve; plain value,
// copied freely. With pingPong it runs back and forth for ever instead of holding at the end.
struct Tween
{
    int ease = 0;  ///< an EaseKind
    bool pingPong = false;
    float elapsed = 0.0f;  ///< seconds; grows without bound
    float to = 0.0f;
    float duration = 0.0f;  ///< seconds
    float from = 0.0f;

    Tween() = default;
    Tween(float from, float to, float duration, int ease, bool pingPong, float elapsed);

    /// Advances by dt seconds and returns the value there.
    float Update(float dt);
    /// The value at the current elapsed time. A finished tween (or one of no duration) without
    /// pingPong gives exactly `to`.
    [[nodiscard]] float Value() const;
};
