#pragma once

#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
class Drawable;
class Music;
class RenderTarget;
class RenderWindow;
}
struct GameData;
class AssetManager;
class Credits;
class CrtScreen;
class LayeredGridBackground;
class TvStaticNoise;
class TypewriterText;

/// How the roll measures its frames and waits after each update. Tests replace it to step the roll
/// with fixed times and to look at it between updates; an empty function keeps the real one.
struct CreditsPacing
{
    std::function<float()> frameTime;     ///< seconds since the previous update
    std::function<void(Credits&)> pause;  ///< after each update
};

// The credits roll: six pages typed out one after the other on the title screens' grid, the game's,
// the maker's and the school's logos replacing their pages once typed, seen through a curved-screen
// shader that tears at the start and end of every page. Not a scene: Run takes over the window with
// a loop of its own and returns when the last page has gone or a key was pressed. Main thread only,
// though it may be built on another thread (the menu's entry).
class Credits
{
public:
    static constexpr int PageCount = 6;
    static constexpr float MusicVolume = 50.0f;  ///< 0..100, before the music volume setting
    static constexpr float LoopVolume = 70.0f;   ///< 0..100, before the effects volume setting
    static constexpr float ZapVolume = 20.0f;    ///< 0..100, before the effects volume setting
    static constexpr float ZapInPitch = 1.2f;
    static constexpr float ZapOutPitch = 0.2f;
    static constexpr unsigned CharacterSize = 50;
    static constexpr Vec2 Centre{960.0f, 540.0f};  ///< frame pixels: a typed page, the logos
    static constexpr Vec2 Typing{960.0f, 810.0f};  ///< frame pixels: a page being typed
    static constexpr float TearStrength = 0.05f;   ///< "u_crispOffset" scale of the tearing
    static constexpr float ScrollSpeed = 0.1f;     ///< sine-wave periods a second
    static constexpr int PauseMilliseconds = 40;   ///< after each update: at most 25 frames a second

    enum Phase : int
    {
        StartPage = 0,
        TypeAndHold = 1,
        LeavePage = 2,
        NextPage = 3,
    };

    sf::RenderWindow* window = nullptr;  ///< borrowed; without one Run returns at once
    std::unique_ptr<CrtScreen> crt;      ///< the whole frame through a curved screen; null without shaders
    sf::Shader scrollShader;             ///< moves the sine waves
    std::unique_ptr<TvStaticNoise> tvStatic;  ///< the glitch texture
    sf::RenderTexture frame;                  ///< 1920 x 1080; each frame is composed here
    float elapsed = 0.0f;                     ///< seconds on the current page (see Update)
    float holdTime = 4.0f;                    ///< seconds a typed page stays
    float glitchTime = 0.15f;                 ///< seconds of tearing at a page's start and end
    float scroll = 0.0f;                      ///< phase of the sine waves, in (0, 1]
    GameData* gameData = nullptr;             ///< borrowed
    sf::Clock clock;                          ///< frame timer
    int phase = StartPage;
    int pageIndex = 0;
    std::vector<std::unique_ptr<TypewriterText>> pages;
    sf::SoundBuffer loopBuffer;
    sf::SoundBuffer zapBuffer;
    sf::Sound loopSound;         ///< loops under the roll
    sf::Sound zapSound;          ///< at every page's start and end
    sf::Music* music = nullptr;  ///< from the asset cache; null when it cannot be opened
    std::string creditsText;     ///< the whole text while it is split into pages; empty afterwards
    sf::Text label;              ///< the page being typed
    std::unique_ptr<LayeredGridBackground> background;
    sf::Texture gridTexture;
    sf::Texture makerLogoTexture;
    sf::Sprite makerLogo;
    sf::Sprite gameLogo;
    sf::Sprite sineWave;
    sf::Sprite schoolLogo;
    Vec2 lastMouse;  ///< window pixels, at the previous update
    bool done = false;
    float glitchClock = 0.0f;  ///< "u_time" last handed to the curved screen
    float crispOffset = 0.0f;  ///< "u_crispOffset" last handed to it; 0 or below: no wave

    /// Both borrowed. Builds everything the roll shows; needs a GL context (any thread's).
    Credits(sf::RenderWindow* window, GameData* data);
    ~Credits();
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    /// Plays the roll on the window until its last page has gone or a key is pressed; every other
    /// event, a close request included, is dropped.
    void Run();
    /// One step with the frame time measured through the pacing, then the pause.
    void Update();
    /// Composes the frame and shows it on the window through the curved screen.
    void Draw();

    /// The grid, the sine waves and the page or its logo, into frame.
    void ComposeFrame();
    /// frame through the curved screen onto target, over what it holds.
    void Present(sf::RenderTarget& target);
    /// What the page shows: the label, or a logo once its page is fully typed.
    [[nodiscard]] const sf::Drawable& Shown() const;
    /// Back to the first page, nothing typed.
    void Reset();

    /// The credits, pages separated and ended by '%'.
    [[nodiscard]] static const std::string& Text();
    /// The pages of a text, each ended by '%' (the last may lack it).
    [[nodiscard]] static std::vector<std::string> SplitPages(std::string text);
    /// For every roll made from now on and those already made; an empty member keeps the real one.
    static void SetPacing(CreditsPacing pacing);

private:
    AssetManager* assets = nullptr;           ///< the run's cache, or ownAssets
    std::unique_ptr<AssetManager> ownAssets;  ///< for a run without a cache
    bool scrollReady = false;

    void LoadPictures();
    void LoadShaders();
    void LoadSounds();
    void Step(float dt);
    void TypeAndHoldStep(float dt);
    void SetGlitch(float time, float offset);
    void Zap(float pitch);
    [[nodiscard]] float MeasureFrame();
    void Pause();
};
