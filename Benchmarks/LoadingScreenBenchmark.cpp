#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/LoadingScreen.h"
#include "Miscellaneous/Screens/TileTransition.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

// One loading-screen frame as a scene switch draws it into the 1920x1080 frame: the screen's update,
// its picture composed and shown through the curved screen, then the tiles of a switch half done
// over it. The old pass (the picture composed every frame and the CRT shader's ten fetches for every
// pixel) is kept here as the baseline beside the screen's own drawing. Run from the game's folder
// (the font and the splash); needs a display; waits for the GPU. The program runs Mesa's software
// rasteriser on one thread, as the display tests do, whatever the environment says: with a software
// rasteriser the drawing is CPU time, so the process's CPU time per frame (all threads) is reported
// beside the main thread's.

namespace
{
constexpr float Dt = 1.0f / 60.0f;  // seconds

// The CRT shader as the loading screen first drew it, in one pass.
constexpr const char* OldCrtSource = R"(#version 330 core
uniform sampler2D source;
uniform sampler2D u_glitchTex;
uniform vec2 screenResolution;
uniform float percent = 0.0;
uniform float lineSize = 25.0;
uniform vec2 resolutionTarget = vec2(860.0, 640.0);
uniform float curvature = 4.0;
uniform float u_exposure = 1.0;
uniform vec4 colorMod = vec4(1.0, 1.0, 1.0, 1.0);
uniform int blurScale = 1;
uniform float u_vignette = 0.25;
uniform float u_time = 0.0;
uniform float u_crispOffset = 0.0;
uniform float u_crispScale = 50.0;

out vec4 color;

const float Pi = 3.14159265;

vec2 Crisp(vec2 q)
{
    if (u_crispOffset <= 0.0)
        return q;
    return vec2(q.x + sin(q.y * 2.0 * Pi * u_crispScale + u_time) * u_crispOffset, q.y);
}

float Mask(float x, float shift, float f)
{
    return cos((x + shift) * Pi * f) * 0.5 + 0.5;
}

void main()
{
    vec2 uv = gl_FragCoord.xy / screenResolution;

    vec2 u = uv * 2.0 - 1.0;
    vec2 offset = abs(u.yx) / curvature;
    u = u + u * offset * offset;
    vec2 remap = u * 0.5 + 0.5;

    vec2 p = floor(remap * resolutionTarget) / resolutionTarget;
    vec2 g = texture(u_glitchTex, Crisp(p)).rg / 4.0;

    vec4 sum = texture(source, Crisp(p + g)) * colorMod;
    int n = 2 * blurScale + 1;
    int o = -(n + 1);
    for (int i = 0; i < n * n; ++i)
    {
        vec2 shift = vec2(float(o + i % n), float(o + i / n)) / resolutionTarget;
        sum += texture(source, Crisp(p + g + shift)) * colorMod;
    }
    vec4 c = sum / float(n * n);

    float d = clamp(abs(remap.y * screenResolution.y - screenResolution.y * percent) / lineSize, 0.0, 1.0);
    c += c * exp((1.0 - d) * Pi) * 0.025;

    if (remap.x >= 0.0 && remap.x <= 1.0 && remap.y >= 0.0 && remap.y <= 1.0)
    {
        float f = resolutionTarget.x;
        float h = 1.0 / (2.0 * f);
        c *= vec4(2.0 + Mask(remap.x, h, f), 2.0 + Mask(remap.x, -h, f), 2.0 + Mask(remap.x, 5.0 * h, f), 2.0) / 3.0;
    }
    else
    {
        c = vec4(0.0);
    }

    float v = clamp(u_vignette, 0.0, 1.0);
    vec2 w = remap * (1.0 - remap.yx);
    float vig = pow(max(w.x * w.y * mix(5.0, 15.0, 1.0 - v), 0.0), v);

    color = vec4(c.rgb * u_exposure, c.a) * vig;
}
)";

// The loading screen's drawing as first written: canvas and panel composed every frame, then the
// canvas through the one-pass shader with the screen's own uniforms.
class OldLoadingScreenPass
{
public:
    OldLoadingScreenPass(const LoadingScreen& screen, const sf::Texture& splash)
    {
        canvas.create(FrameWidth, FrameHeight);
        terminal.create(static_cast<unsigned>(LoadingScreen::TerminalWidth),
                        static_cast<unsigned>(LoadingScreen::TerminalHeight));
        canvasSprite.setTexture(canvas.getTexture(), true);
        terminalSprite.setTexture(terminal.getTexture(), true);
        terminalSprite.setPosition(56.0f, 162.0f);
        terminalSprite.setScale(0.4f, 0.4f);
        const sf::Vector2u splashSize = splash.getSize();
        if (splashSize.x > 0 && splashSize.y > 0)
        {
            splashSprite.setTexture(splash, true);
            splashSprite.setScale(static_cast<float>(FrameWidth) / static_cast<float>(splashSize.x),
                                  static_cast<float>(FrameHeight) / static_cast<float>(splashSize.y));
        }
        splashSprite.setColor(sf::Color(150, 150, 150, 255));

        ready = crtShader.loadFromMemory(OldCrtSource, sf::Shader::Fragment);
        crtShader.setUniform("source", sf::Shader::CurrentTexture);
        crtShader.setUniform("screenResolution",
                             sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
        crtShader.setUniform("resolutionTarget", sf::Glsl::Vec2(960.0f, 540.0f));
        crtShader.setUniform("colorMod", sf::Glsl::Vec4(0.8f, 1.0f, 0.8f, 1.0f));
        crtShader.setUniform("blurScale", 1);
        crtShader.setUniform("u_exposure", 2.5f);
        crtShader.setUniform("u_glitchTex", screen.noise->getTexture());
    }

    void Draw(LoadingScreen& screen, sf::RenderTarget& target)
    {
        crtShader.setUniform("percent", screen.ScanPercent());
        canvas.clear(sf::Color(50, 50, 50, 255));
        terminal.clear(sf::Color(50, 50, 50, 150));
        for (size_t i = screen.lines.size(); i-- > 0;)
        {
            TerminalLine* line = screen.lines[i];
            line->label.setPosition(line->x, line->y);
            terminal.draw(line->label);
        }
        terminal.display();

        canvas.draw(splashSprite);
        canvas.draw(screen.loadingLabel);
        sf::Text echo = screen.loadingLabel;
        echo.move(10.0f, 10.0f);
        echo.setFillColor(sf::Color(150, 150, 150, 150));
        canvas.draw(echo);
        canvas.draw(terminalSprite);
        canvas.display();

        target.draw(canvasSprite, &crtShader);
    }

    bool ready = false;
    sf::RenderTexture canvas;
    sf::RenderTexture terminal;
    sf::Sprite canvasSprite;
    sf::Sprite terminalSprite;
    sf::Sprite splashSprite;
    sf::Shader crtShader;
};

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The screen with lines typed for a few seconds, the frame it is drawn into and a switch's tiles
// half gone, showing a plain picture of the scene being left.
class LoadingStage
{
public:
    LoadingStage()
    {
        MinimumLogLevel = 5;
        Random::Seed(1234);
        FontTable()[LoadingScreen::FontIndex].loadFromFile(AssetPaths::FontPath(LoadingScreen::FontIndex));
        splash.loadFromFile(SceneManager::SplashPath);
        frame.create(FrameWidth, FrameHeight);

        sf::RenderTexture scene;
        scene.create(FrameWidth, FrameHeight);
        scene.clear(sf::Color(60, 90, 120));
        sf::RectangleShape block({600.0f, 300.0f});
        block.setPosition(400.0f, 500.0f);
        block.setFillColor(sf::Color(200, 160, 40));
        scene.draw(block);
        scene.display();
        snapshot = scene.getTexture();

        screen = std::make_unique<LoadingScreen>(splash);
        for (int i = 0; i < 180; ++i)
        {
            screen->Update(Dt);
        }
        tiles = std::make_unique<TileTransition>(&snapshot);
        tiles->Layout();
        tiles->Start(1.0f, false);
        tiles->Update(0.55f);
    }

    /// One frame: the update, the frame cleared as the game does, the loading picture, the tiles.
    template <typename DrawLoading>
    void Frame(DrawLoading drawLoading)
    {
        screen->Update(Dt);
        tiles->Update(0.0f);  // the switch uploads the tiles every frame; these stay half gone
        frame.clear(sf::Color::Black);
        frame.setView(frame.getDefaultView());
        drawLoading(frame);
        tiles->Draw(frame);
        frame.display();
        glFinish();
    }

    sf::Texture splash;
    sf::Texture snapshot;
    sf::RenderTexture frame;
    std::unique_ptr<LoadingScreen> screen;
    std::unique_ptr<TileTransition> tiles;
};

template <typename DrawLoading>
void MeasureFrames(benchmark::State& state, LoadingStage& stage, DrawLoading drawLoading)
{
    stage.Frame(drawLoading);  // shaders and textures settle before the clock runs
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state)
    {
        stage.Frame(drawLoading);
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1e3, benchmark::Counter::kAvgIterations);
}

bool HasDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY"))
    {
        return true;
    }
    state.SkipWithError("needs a display for GL (Xvfb is fine)");
    return false;
}
}

// The baseline: today's one-pass drawing of the same screen.
static void BM_LoadingScreenFrameOldPass(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    LoadingStage stage;
    OldLoadingScreenPass old(*stage.screen, stage.splash);
    if (!old.ready)
    {
        state.SkipWithError("the old CRT shader does not compile");
        return;
    }
    MeasureFrames(state, stage, [&](sf::RenderTarget& target) { old.Draw(*stage.screen, target); });
}
BENCHMARK(BM_LoadingScreenFrameOldPass)->Unit(benchmark::kMillisecond)->Iterations(40);

// The screen's own drawing.
static void BM_LoadingScreenFrame(benchmark::State& state)
{
    if (!HasDisplay(state))
    {
        return;
    }
    LoadingStage stage;
    MeasureFrames(state, stage, [&](sf::RenderTarget& target) { stage.screen->Draw(target); });
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    // Before any GL context: Mesa reads it when its first context is made.
    setenv("LP_NUM_THREADS", "1", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
