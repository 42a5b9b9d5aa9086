#pragma once

#include <SFML/Graphics/RenderTexture.hpp>

// A small picture of random coloured rectangles alternating with black pauses; read as the
// render texture's own texture and used as a glitch source. Main thread only.
class TvStaticNoise : public sf::RenderTexture
{
public:
    static constexpr unsigned PixelWidth = 240;
    static constexpr unsigned PixelHeight = 135;

    float width = static_cast<float>(PixelWidth);
    float height = static_cast<float>(PixelHeight);
    float phaseTime = 0.0f;  ///< seconds the current phase lasts
    float timer = 0.0f;      ///< seconds into the current phase
    bool running = false;
    bool noiseShown = false;  ///< false during a black pause

    TvStaticNoise();

    /// Starts (again) with a black pause; the texture is left as it is until that pause runs out.
    void Restart();
    /// dt in seconds; nothing happens until the first Restart.
    void Update(float dt);

private:
    void DrawNoise();
};
