#pragma once

namespace sf
{
class Shader;
}

// The post shader the finished frame is stretched through: grey except near one key red, by an
// amount set by "percent" (1 = picture unchanged). Process-wide; the shader lives for the run.
namespace DesaturateShader
{
/// Creates the shader when it does not exist yet; must run on the main (GL) thread.
void Create();
/// Sets target and current percent. Called off the main thread (a scene exit on the switch task),
/// the change is queued and applied by the main thread's next ApplyPending().
void SetPercent(float value);
/// Eases the shown value toward the target: current += (target - current) * clamp(5 dt, 0, 1).
void Ease(float dt);
/// Applies a percent queued by another thread. The frame drawing calls it before drawing.
void ApplyPending();
/// The thread allowed to touch the shader; the first Create() records it when not set.
void SetMainThread();

sf::Shader* Get();
float TargetPercent();
void SetTargetPercent(float value);
float CurrentPercent();
/// GLSL source, for tests that compile it themselves.
const char* Source();
}
