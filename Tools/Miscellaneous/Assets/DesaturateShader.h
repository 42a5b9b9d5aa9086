#pragma once

#include <thread>

namespace sf
{
class Shader;
}

// The post shader the finished frame is stretched through: grey except near one key red, by an
// amount set by "percent" (1 = picture unchanged). Process-wide; the shader lives until Destroy() at shutdown.
//
// The percent is plain data; only Get() and Destroy() touch GL. Which thread draws is the caller's
// decision (SetMainThread at start-up): a change made on any other thread, or before a main thread
// is named, is queued and applied by the main thread's next ApplyPending().
namespace DesaturateShader
{
/// Names the thread that draws the frame; an id of no thread (std::thread::id()) names none, so
/// every change is queued.
void SetMainThread(std::thread::id thread = std::this_thread::get_id());
/// Sets target and current percent at once on the main thread; queues the change elsewhere.
void SetPercent(float value);
/// Eases the shown value toward the target: current += (target - current) * clamp(5 dt, 0, 1).
void Ease(float dt);
/// Applies a percent queued by another thread. The frame drawing calls it before drawing.
void ApplyPending();
/// Main thread only: compiles the shader on first use and hands it over with the current percent.
sf::Shader* Get();
/// Main thread only, while a GL context exists: frees the shader; the next Get() compiles it again.
void Destroy();

float TargetPercent();
void SetTargetPercent(float value);
float CurrentPercent();
/// GLSL source, for tests that compile it themselves.
const char* Source();
}
