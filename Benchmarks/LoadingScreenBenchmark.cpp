#include "CpuClocks.h"
#include "Support/OnePassLoadingScreen.h"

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
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// One loading-screen frame as a scene switch draws it into the 1920x1080 frame: the screen's update,
// its picture composed and shown through the curved screen, then the tiles of a switch half done
// over it. The old pass (the picture composed every frame and the CRT shader's ten fetches for every
// pixel, the tests' reference drawing) is the baseline beside the screen's own drawing. Run from the game's folder
// (the font and the splash); needs a display; waits for the GPU. The program runs Mesa's software
// rasteriser on one thread, as the display tests do, whatever the environment says: with a software
// rasteriser the drawing is CPU time, so the process's CPU time per frame (all threads) is reported
// beside the main thread's.

namespace
{
constexpr float Dt = 1.0f / 60.0f;  // seconds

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

        snapshot = LeftScenePicture();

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
    const double cpuBefore = CpuTimes::Now().process;
    for (auto _ : state)
    {
        stage.Frame(drawLoading);
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter((CpuTimes::Now().process - cpuBefore) * 1e3, benchmark::Counter::kAvgIterations);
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
    OnePassLoadingScreen old(*stage.screen, stage.splash);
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
