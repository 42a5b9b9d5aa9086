#pragma once

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <string>

namespace sf
{
class RenderTarget;
class Texture;
}

// The curved-screen look of LoadingScreen::CrtShaderSource drawn in two passes. That shader reads the
// picture only at coarse-pixel positions (each of its ten fetches, glitch offset and tearing included,
// depends on the coarse pixel alone), so its blurred colour is worked out once per coarse pixel into a
// grid-sized texture; the full-size pass then reads one texel and adds the per-pixel parts (scan
// line, colour mask, vignette, black outside the curved screen, exposure). It takes the one-pass
// shader's uniforms by name, except "resolutionTarget", which is the grid. The picture and the glitch
// texture are read as that shader reads them when they are neither smooth nor repeated (as the render
// textures drawn into it are). Main thread only.
class CrtScreen
{
public:
    /// grid: coarse pixels across and down (the one-pass shader's resolutionTarget).
    explicit CrtScreen(sf::Vector2u grid);
    CrtScreen(const CrtScreen&) = delete;
    CrtScreen& operator=(const CrtScreen&) = delete;

    /// False when a shader did not compile or the grid texture could not be made; nothing is drawn then.
    [[nodiscard]] bool IsReady() const { return ready; }

    void SetUniform(const std::string& name, float x);
    void SetUniform(const std::string& name, int x);
    void SetUniform(const std::string& name, const sf::Glsl::Vec2& v);
    void SetUniform(const std::string& name, const sf::Glsl::Vec4& v);
    /// texture: borrowed, it must outlive the screen (or be replaced).
    void SetUniform(const std::string& name, const sf::Texture& texture);

    /// picture through the curved screen onto area of target (in the target's current view), alpha
    /// blended as the one-pass shader's sprite is. "screenResolution" is the target's size in pixels.
    void Draw(const sf::Texture& picture, const sf::FloatRect& area, sf::RenderTarget& target);

    /// The sources of the two passes, for tests that compile them on their own. The first pass is
    /// compiled for one blur size, with the "u_crispOffset" tearing or without it.
    [[nodiscard]] static std::string CellSource(bool tearing, int blurScale);
    [[nodiscard]] static const char* PixelSource();

    // One first pass and the blur size it was compiled for.
    struct CellPass
    {
        sf::Shader shader;
        bool compiled = false;
        int blurScale = 0;
    };

    sf::Vector2u grid;
    CellPass plainPass;       ///< one fragment per coarse pixel: the blurred, glitched colour
    CellPass tearingPass;     ///< the same with the tearing, drawn while "u_crispOffset" is above 0
    sf::Shader pixelShader;   ///< one fragment per target pixel
    sf::RenderTexture cells;  ///< grid-sized, what the first pass wrote
    const sf::Texture* glitch = nullptr;  ///< "u_glitchTex", borrowed
    int blurScale = 1;                    ///< "blurScale"; the same defaults as the one-pass shader
    float time = 0.0f;                    ///< "u_time"
    float crispOffset = 0.0f;             ///< "u_crispOffset"
    float crispScale = 50.0f;             ///< "u_crispScale"

private:
    bool Compile(CellPass& pass, bool tearing);

    bool ready = false;
};
