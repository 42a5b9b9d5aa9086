#include "States/Menu/Menu.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <thread>

// One frame of the title menu as the game runs it: its update (the grid's ten layers, the lean, the
// five buttons) and its drawing into the full-size frame (the grid's canvas, the panel, the buttons),
// with the mouse circling the screen. Run from the game's folder, silent; needs a display.
static void BM_MenuFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display for GL (Xvfb is fine)");
        return;
    }
    MinimumLogLevel = 5;
    setenv("ALSOFT_DRIVERS", "null", 0);
    DesaturateShader::SetMainThread();
    Random::Seed(42);
    FontTable()[0].loadFromFile(AssetPaths::FontPath(0));

    GameData data;
    AssetManager assets;
    sf::RenderTexture frame;
    frame.create(FrameWidth, FrameHeight);
    data.frame = &frame;
    data.debugDraw = false;
    data.assets = &assets;
    ScriptedInputSource mouse;
    SetInputSource(&mouse);
    {
        Menu menu(&data);
        menu.OnEnter();
        float angle = 0.0f;
        for (auto _ : state)
        {
            angle += 0.05f;
            mouse.SetMousePosition({960 + static_cast<int>(700.0f * std::cos(angle)),
                                    540 + static_cast<int>(400.0f * std::sin(angle))});
            menu.Update(1.0f / 60.0f);
            menu.Draw(frame);
            frame.display();
            // The drawing is done when the GPU is, not when the calls return.
            glFinish();
        }
        menu.OnExit();
    }
    SetInputSource(nullptr);
    DesaturateShader::SetMainThread(std::thread::id());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// The grid alone, as the three title screens set it up, over the full-size frame.
static void BM_GridBackdropFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs a display for GL (Xvfb is fine)");
        return;
    }
    MinimumLogLevel = 5;
    Random::Seed(42);
    AssetManager assets;
    sf::RenderTexture frame;
    frame.create(FrameWidth, FrameHeight);
    LayeredGridBackground grid;
    grid.Init({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)},
              assets.GetTexture(AssetPaths::MenuGrid));
    grid.SetSpeeds(0.1f, 5.0f);
    grid.SetAlphas(0.0f, 0.5f);
    grid.SetScales(0.01f, 0.5f);
    grid.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
    for (auto _ : state)
    {
        grid.Update(1.0f / 60.0f, {0.0f, 60.0f});
        grid.Draw(frame);
        frame.display();
        glFinish();
    }
}
BENCHMARK(BM_GridBackdropFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
