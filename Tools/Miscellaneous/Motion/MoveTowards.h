#pragma once

#include "Miscellaneous/Core/Vec2.h"

/// One step from `from` toward `to`: sqrt(2) x speed x dt pixels (the camera and the flying
/// enemies are tuned to that longer step), landing exactly on `to` when the step reaches it.
/// speed in pixels per second, dt in seconds.
[[nodiscard]] Vec2 MoveTowards(Vec2 from, Vec2 to, float speed, float dt);
