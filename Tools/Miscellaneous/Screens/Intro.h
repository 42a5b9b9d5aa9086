#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

namespace sf
{
class RenderWindow;
}
class TvStaticNoise;

// The logo intro played once before the main loop: the maker's logo, then the school's, each
// appearing with a zap, jumping up and down, tearing in with a strong horizontal glitch, holding
// still and wobbling out, seen through the loading screen's CRT shader over a looping tune. Any
// key ends it. It draws straight to the window. Main thread only.
class Intro
{
public:
    static constexpr int Finished = 8;      ///< the step after the second logo
    static constexpr float Volume = 50.0f;  ///< percent, music and zap
    static constexpr float ZapInPitch = 1.2f;
    static constexpr float ZapOutPitch = 0.2f;
    static constexpr float Centre = 540.0f;     ///< pixels, y of a standing logo
    static constexpr float JumpDown = 1248.0f;  ///< pixels: below the bottom edge, its upper part seen
    static constexpr float Leaving = 1080.0f;   ///< pixels: its centre on the bottom edge

    /// What the glitch shows phaseTime seconds after a logo began tearing in.
    struct Glitch
    {
        float time = 0.0f;         ///< "u_time"
        float crispOffset = 0.0f;  ///< "u_crispOffset"; 0 switches the wobble off
        bool over = false;         ///< the logo has wobbled out
    };

    sf::RenderWindow* window = nullptr;  ///< borrowed; may be null when nothing is drawn
    sf::Texture makerLogo;
    sf::Texture schoolLogo;
    sf::Sprite sprite;  ///< the logo being shown
    sf::Shader crtShader;
    TvStaticNoise* noise = nullptr;  ///< owned; the glitch texture
    sf::RenderTexture canvas;        ///< frame-sized; the sprite is drawn here, then shaded to the window
    float phaseTime = 0.0f;          ///< seconds since the current logo began tearing in
    float holdTime = 4.0f;           ///< seconds the logo stands still
    float glitchTime = 0.15f;        ///< seconds of tearing in, and of wobbling out
    sf::Clock clock;                 ///< time between updates
    int step = 0;                    ///< 0..8, see Step
    sf::SoundBuffer musicBuffer;
    sf::SoundBuffer zapBuffer;
    sf::Sound music;  ///< loops
    sf::Sound zap;
    bool done = false;
    Glitch glitch;  ///< the values last handed to the shader

    /// Loads the logos, the shader and the sounds and starts the tune. A missing file leaves its
    /// logo empty or its sound silent (with a warning in the log); the intro still runs and ends.
    explicit Intro(sf::RenderWindow* window);
    ~Intro();
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    /// One step with the time measured since the previous one, then a 40 ms pause, so the intro
    /// runs at most 25 steps a second.
    void Update();
    /// One step with an explicit dt (seconds): 0 and 4 show a logo with a zap, 1 and 5 jump it up,
    /// 2 and 6 down, 3 and 7 tear in, hold and wobble out; after 7 the intro is done.
    void Step(float dt);
    /// Centres texture on the screen, scaled down to fit the height, never up.
    void ShowImage(const sf::Texture& texture);
    /// The sprite into the canvas over dark grey, then the canvas through the shader onto the
    /// window over black, displayed.
    void Draw();

    /// min(1080 / height, 1); 1 for an empty picture.
    [[nodiscard]] static float ImageScale(unsigned height);
    /// Tearing in while t < glitch, still until hold + glitch, wobbling out until hold + 2 glitch.
    [[nodiscard]] static Glitch GlitchAt(float t, float glitch, float hold);

private:
    void ApplyGlitch(const Glitch& values);
};

/// The start-up's intro loop: a key press ends it (after one more step and frame); every other
/// event, a close request included, is dropped. Returns once the intro has finished.
void RunIntro(sf::RenderWindow& window);
