/*
 * Keeps the colour amount as a target and a current number, and passes the current one to a
 * fragment shader built on first use. Calling ApplyPending() before Get() lets a change queued by
 * another thread reach the frame about to be drawn. The two numbers carry no lock; the mutex
 * guards just the queued slot.
 */
#include "Miscellaneous/Assets/DesaturateShader.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace
{
// The sampler is not called "texture": that name clashes with the texture() function on some GL stacks.
constexpr const char* ShaderSource = R"(
uniform sampler2D source;
uniform float percent;
uniform vec4 chromaKey;
uniform float tolerance;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 q = vec2(uv.x * (1.0 - uv.x), uv.y * (1.0 - uv.y));
    float v = clamp(q.x * q.y * 4.0 + clamp(percent, 0.0, 1.0), 0.0, 1.0);
    float f = smoothstep(0.5, 0.88, v);
    vec4 c = texture2D(source, uv);
    float grey = c.r * 0.299 + c.g * 0.587 + c.b * 0.114;
    vec4 d = length(chromaKey - c) > tolerance ? vec4(grey, grey, grey, c.a) : c;
    gl_FragColor = mix(d, c, f);
}
)";

sf::Shader* shader = nullptr;  // owned; freed by Destroy()
// Owned by the drawing thread; other threads go through pending.
float targetPercent = 1.0f;
float currentPercent = 1.0f;
std::atomic<std::thread::id> mainThread{std::thread::id()};
std::mutex pendingMutex;
std::optional<float> pending;

bool OnMainThread()
{
    // With no owner named the answer is false on each thread, which makes SetPercent() queue.
    const std::thread::id owner = mainThread.load();
    return owner != std::thread::id() && owner == std::this_thread::get_id();
}
}

void DesaturateShader::SetMainThread(std::thread::id thread) { mainThread.store(thread); }

void DesaturateShader::SetPercent(float value)
{
    if (!OnMainThread())
    {
        const std::lock_guard lock(pendingMutex);
        // One slot, not a list: a second change before the next ApplyPending() replaces the first.
        pending = value;
        return;
    }
    targetPercent = value;
    currentPercent = value;
}

void DesaturateShader::ApplyPending()
{
    std::optional<float> value;
    {
        const std::lock_guard lock(pendingMutex);
        value.swap(pending);
    }
    if (value)
    {
        targetPercent = *value;
        currentPercent = *value;
    }
}

void DesaturateShader::Ease(float dt)
{
    // At dt = 0.1 the step covers half the gap, 1 to 0.5 for a target of 0; from dt = 0.2 the
    // clamp lands on the target instead of passing it.
    currentPercent += (targetPercent - currentPercent) * std::clamp(5.0f * dt, 0.0f, 1.0f);
}

sf::Shader* DesaturateShader::Get()
{
    if (!shader)
    {
        shader = new sf::Shader();
        shader->loadFromMemory(ShaderSource, sf::Shader::Fragment);
        shader->setUniform("source", sf::Shader::CurrentTexture);
        shader->setUniform("tolerance", 0.2f);
        shader->setUniform("chromaKey", sf::Glsl::Vec4(0.8117647f, 0.05882353f, 0.05882353f, 1.0f));
    }
    // Sent on each call because Ease() moves it. At 0 the picture's centre gets v = 0.25, under
    // the 0.5 edge, so even the middle turns grey; at 1, v is 1 everywhere.
    shader->setUniform("percent", currentPercent);
    return shader;
}

void DesaturateShader::Destroy()
{
    delete shader;
    shader = nullptr;
}

float DesaturateShader::TargetPercent() { return targetPercent; }

void DesaturateShader::SetTargetPercent(float value) { targetPercent = value; }

float DesaturateShader::CurrentPercent() { return currentPercent; }

const char* DesaturateShader::Source() { return ShaderSource; }
