#pragma once

#include "Miscellaneous/Screens/CrtScreen.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}
class TvStaticNoise;

// One flavour line typed on the loading screen's terminal panel. Pixels are terminal pixels.
struct TerminalLine
{
    static constexpr size_t RowLength = 25;    ///< characters per row before a break
    static constexpr float TypingTime = 0.5f;  ///< seconds to type a whole line, whatever its length
    static constexpr float Easing = 15.0f;     ///< per second, toward the target position

    std::string text;           ///< with a line break after every 25th character
    float charInterval = 0.0f;  ///< seconds per character
    float typedTime = 0.0f;     ///< seconds; starts at one interval so the first character shows at once
    sf::Text label;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float width = 0.0f;  ///< local bounds of what is typed so far
    float height = 0.0f;
    float x = 0.0f;  ///< where it is drawn
    float y = 0.0f;

    /// dt in seconds: eases toward the target and types on.
    void Update(float dt);
    /// How many characters of text show now.
    [[nodiscard]] size_t TypedCount() const;
    /// text with a break inserted after each character whose index i has i % 25 == 24.
    [[nodiscard]] static std::string BreakIntoRows(const std::string& text);
};

// What the frame shows while scenes switch: a darkened splash, a translucent terminal panel with
// flavour lines typed one after another, all through a CRT shader whose picture the TV static
// shifts in blocks. One for the whole run, owned by the scene manager; main thread only.
class LoadingScreen
{
public:
    static constexpr float TerminalWidth = 1536.0f;  ///< terminal pixels
    static constexpr float TerminalHeight = 648.0f;
    static constexpr float ForgetAboveY = -600.0f;  ///< a line pushed above this is deleted
    static constexpr unsigned FontIndex = 5;
    static constexpr unsigned TextSize = 70;

    std::vector<std::string> flavourLines;  ///< upper case
    sf::RenderTexture canvas;               ///< frame-sized, the composed picture, kept between frames
    sf::Texture backdrop;                   ///< frame-sized: the clear colour and the darkened splash
    sf::IntRect labelArea;                  ///< canvas pixels the label and its echo covered last frame
    sf::IntRect panelArea;                  ///< canvas pixels the panel covered last frame
    sf::RenderTexture terminal;             ///< 1536x648, the panel the lines are typed into
    sf::Sprite terminalSprite;              ///< at (56, 162), scale 0.4
    sf::Sprite splashSprite;                ///< darkened, stretched over the screen
    float scanTimer = 0.0f;                 ///< seconds into the scan cycle
    float scanPeriod = 4.0f;                ///< seconds
    float lineTimer = 0.0f;                 ///< seconds
    float lineInterval = 0.0f;              ///< seconds until the next line
    CrtScreen crt{{960, 540}};              ///< the CRT shader's look, in two passes
    float terminalWidth = TerminalWidth;
    float terminalHeight = TerminalHeight;
    std::vector<TerminalLine*> lines;  ///< owned, oldest first
    TvStaticNoise* noise = nullptr;    ///< owned
    sf::Text loadingLabel;             ///< "LOADING" and one dot per whole second of a 4 s cycle
    float dotTimer = 0.0f;             ///< seconds

    /// splash: borrowed, must outlive the screen. A texture of size 0 means no splash.
    explicit LoadingScreen(const sf::Texture& splash);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    /// dt in seconds.
    void Update(float dt);
    /// Composes the picture and draws it through the CRT shader into target (the frame).
    void Draw(sf::RenderTarget& target);
    void AddLine(const std::string& text, sf::Color colour);

    /// The scan line's "percent": 1 at the start of a cycle down to -1/3 at its end.
    [[nodiscard]] float ScanPercent() const;
    /// The CRT shader's one-pass source (the intro draws with it; the loading screen and the credits
    /// draw the same through CrtScreen), for tests that compile it on their own.
    [[nodiscard]] static const char* CrtShaderSource();
    /// A new wait before the next line: (1..255) / 255 x 0.5 s.
    [[nodiscard]] static float RandomLineInterval();
};
