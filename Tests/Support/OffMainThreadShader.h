#pragma once

#include "Miscellaneous/Assets/DesaturateShader.h"

#include <chrono>
#include <future>
#include <thread>

// Logic tests run without a GL context. A scene's exit resets the post shader, which on the GL
// thread compiles it; here the GL thread is a parked helper thread, so the reset is only queued,
// as it is when the switch task leaves a scene.
inline void ParkPostShaderThread()
{
    static const bool parked = [] {
        std::promise<void> ready;
        std::future<void> recorded = ready.get_future();
        std::thread([&ready] {
            DesaturateShader::SetMainThread();
            ready.set_value();
            for (;;)
            {
                std::this_thread::sleep_for(std::chrono::hours(24));
            }
        }).detach();
        recorded.wait();
        return true;
    }();
    (void)parked;
}
