#pragma once

#include "BenchmarkStage.h"

#include "States/Game/Actor/Visual/OstrelBG.h"

// Energy rings over the lab wall across a 1920 x 1080 view, each 1280 x 720 and running at its own
// speed, so every frame shades most of the screen more than once. The stage's scene owns them.
inline void PlaceRings(BenchmarkStage& stage, int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* ring = new OstrelBG(&stage.data, {480.0f + static_cast<float>(i) * 240.0f,
                                                360.0f + static_cast<float>(i % 2) * 360.0f});
        ring->speed = 0.5f + static_cast<float>(i) * 0.25f;
    }
}
