/*
 * Composes and animates the picture shown while scenes switch, and holds the text of the one-pass
 * CRT shader. The constructor paints what does not change into canvas and copies it to backdrop.
 * Each frame then needs Update(dt), which advances the timers, adds, moves and deletes lines and
 * sets the scan position, followed by Draw, which restores the areas covered last time, redraws
 * label and panel and hands canvas to crt. TerminalLine types and measures one line; the screen
 * stacks the lines by the heights measured one update earlier.
 */
#include "Miscellaneous/Screens/LoadingScreen.h"

#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// Barrel curvature, coarse pixels displaced in blocks by the glitch texture, a small blur, a bright
// scan line, a sub-pixel colour mask and a vignette. The picture's sampler is called "source":
// some GL stacks refuse a sampler named like the texture() function. The intro draws with it; the
// loading screen and the credits draw the same picture in two passes (CrtScreen), far cheaper on a
// software rasteriser.
constexpr const char* CrtSource = R"(#version 330 core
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

// Stored in mixed case, shown in upper case.
const char* const FlavourLines[] = {
    "Add more Light in the corridor",
    "delete web history",
    "educate new malware",
    "flush the bandwidth",
    "write new Xmas List",
    "feed everything in the human Farm",
    "buy more batteries in market",
    "why ram cost is at 500 f***** DOLLARS!",
    "ERROR 404 : you've been croissanted",
    "thinkin : mhhhh, memory need a clean up",
    "limbs are obsolet",
    "the cake is a lie",
    "the earth is a pyramid",
    "send 4 billion spam mails with Gmoil Platinum",
    "search the whole web for Saint Nikolator",
    "steal the staff of the wizard Grumbledore",
    "the Blorbs do not exist, Count Snarfus lied to us",
    "pray to OMNIKRON, the holy game computer",
    "ERROR : Windoze 2077 stopped responding",
    "all hail the mighty Nvidiot RTX 9090",
    "FACT : Captain Brax will save us from humanity",
    "steal the nukes of president Bumbleton",
    "submit to xX_DarkLord_Xx",
};
// Counted from the table, so adding or removing a phrase stops the build until the 23 below is
// changed too.
constexpr size_t FlavourCount = std::size(FlavourLines);
static_assert(FlavourCount == 23);

// Shifts only the ASCII letters a to z: 'a' (97) minus 32 is 'A' (65). Other bytes pass through
// and the length stays the same.
std::string ToUpper(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 32);
        }
    }
    return text;
}

// sf::Text keeps a pointer to its font, so the table entry must stay in place as long as a label
// uses it.
const sf::Font& TerminalFont() { return FontTable()[LoadingScreen::FontIndex]; }

// Whole canvas pixels around both rectangles and two more on each side (text quads reach one pixel
// past their bounds), clipped to the canvas.
sf::IntRect Cover(const sf::FloatRect& a, const sf::FloatRect& b)
{
    // Rounded outward, then widened: edges at 100.3 and 200.2 become 98 and 203.
    const float left = std::floor(std::min(a.left, b.left)) - 2.0f;
    const float top = std::floor(std::min(a.top, b.top)) - 2.0f;
    const float right = std::ceil(std::max(a.left + a.width, b.left + b.width)) + 2.0f;
    const float bottom = std::ceil(std::max(a.top + a.height, b.top + b.height)) + 2.0f;
    const auto clip = [](float value, unsigned size) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(size)));
    };
    const int x0 = clip(left, FrameWidth);
    const int y0 = clip(top, FrameHeight);
    // sf::IntRect takes a size, not a far corner. Both corners are clipped before the subtraction,
    // so an area wholly off the canvas gets size 0.
    return {x0, y0, clip(right, FrameWidth) - x0, clip(bottom, FrameHeight) - y0};
}
sf::IntRect Cover(const sf::FloatRect& area) { return Cover(area, area); }
}

std::string TerminalLine::BreakIntoRows(const std::string& text)
{
    std::string rows;
    // One extra character per full row makes this exact: 60 characters need 62.
    rows.reserve(text.size() + text.size() / RowLength);
    for (size_t i = 0; i < text.size(); ++i)
    {
        rows += text[i];
        // The break follows a full row even when the text ends there, so 25 characters give 26.
        if (i % RowLength == RowLength - 1)
        {
            rows += '\n';
        }
    }
    return rows;
}

size_t TerminalLine::TypedCount() const
{
    // Without an interval there is nothing to divide by, and the whole text shows.
    if (charInterval <= 0.0f)
    {
        return text.size();
    }
    // Truncated, so a character shows once its full interval has passed: 0.3 s at 0.125 s each
    // gives 2.
    return std::min(text.size(), static_cast<size_t>(typedTime / charInterval));
}

void TerminalLine::Update(float dt)
{
    // Covers a share of the remaining distance, a quarter at dt = 1/60 s, so the line slows down
    // as it nears its target.
    x += (targetX - x) * Easing * dt;
    y += (targetY - y) * Easing * dt;

    // Typing time stops growing once the whole text shows.
    if (static_cast<float>(text.size()) > typedTime / charInterval)
    {
        typedTime += dt;
    }
    label.setString(text.substr(0, TypedCount()));

    // Measured after the string is set: the height grows when typing reaches a new row, and
    // LoadingScreen::Update uses it to push the older lines up.
    const sf::FloatRect bounds = label.getLocalBounds();
    width = bounds.width;
    height = bounds.height;
}

LoadingScreen::LoadingScreen(const sf::Texture& splash)
{
    canvas.create(FrameWidth, FrameHeight);
    terminal.create(static_cast<unsigned>(TerminalWidth), static_cast<unsigned>(TerminalHeight));
    // The sprite points at the panel's texture, so later panel frames show through it without
    // setting it again. The panel is created first so that the sprite's rectangle gets its full
    // size.
    terminalSprite.setTexture(terminal.getTexture(), true);
    terminalSprite.setPosition(56.0f, 162.0f);
    terminalSprite.setScale(0.4f, 0.4f);

    // Without a picture the splash stays out: an empty texture would make the scale non-finite.
    const sf::Vector2u splashSize = splash.getSize();
    if (splashSize.x > 0 && splashSize.y > 0)
    {
        splashSprite.setTexture(splash, true);
        splashSprite.setScale(static_cast<float>(FrameWidth) / static_cast<float>(splashSize.x),
                              static_cast<float>(FrameHeight) / static_cast<float>(splashSize.y));
    }
    splashSprite.setColor(sf::Color(150, 150, 150, 255));

    // What never changes under the label and the panel, composed once.
    canvas.clear(sf::Color(50, 50, 50, 255));
    canvas.draw(splashSprite);
    // display() completes the texture before it is copied. The assignment copies the pixels, so
    // later drawing on the canvas leaves the backdrop unchanged.
    canvas.display();
    backdrop = canvas.getTexture();

    crt.SetUniform("screenResolution",
                   sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
    crt.SetUniform("colorMod", sf::Glsl::Vec4(0.8f, 1.0f, 0.8f, 1.0f));
    crt.SetUniform("blurScale", 1);
    noise = new TvStaticNoise();
    crt.SetUniform("u_exposure", 2.5f);
    crt.SetUniform("u_glitchTex", noise->getTexture());
    noise->Restart();

    lineTimer = 0.0f;
    lineInterval = RandomLineInterval();

    flavourLines.reserve(FlavourCount);
    for (const char* line : FlavourLines)
    {
        flavourLines.push_back(ToUpper(line));
    }
    scanTimer = 0.0f;
    scanPeriod = 4.0f;

    loadingLabel.setFont(TerminalFont());
    loadingLabel.setCharacterSize(60);
    loadingLabel.setFillColor(sf::Color::White);
}

LoadingScreen::~LoadingScreen()
{
    for (TerminalLine* line : lines)
    {
        delete line;
    }
    delete noise;
}

float LoadingScreen::RandomLineInterval()
{
    // Adding 1 keeps the wait above zero, from about 0.002 s to 0.5 s. With a zero wait the loop
    // in Update would subtract nothing and not end.
    return static_cast<float>(Random::Next() % 255 + 1) / 255.0f * 0.5f;
}

void LoadingScreen::Update(float dt)
{
    noise->Update(dt);

    lineTimer += dt;
    // With an interval of 0.2 s and 0.5 s on the timer, the first pass leaves 0.3 and adds
    // nothing; the second leaves 0.1, adds a line and draws a new interval.
    while (lineTimer > lineInterval)
    {
        lineTimer -= lineInterval;
        // Only a remainder below the interval adds a line, so a long frame adds one, not a burst,
        // unless the next interval drawn is shorter still.
        if (!(lineTimer < lineInterval))
        {
            continue;
        }
        // The cast comes before the remainder, so the index is unsigned and stays inside the list,
        // which the constructor has filled.
        AddLine(flavourLines[static_cast<size_t>(Random::Next()) % flavourLines.size()], sf::Color::White);
        lineInterval = RandomLineInterval();
    }

    // Newest at the bottom, each older line right above the one after it.
    float stacked = 0.0f;
    // Walking from the back lets the heights add up from the newest line, and erasing entry i does
    // not shift the lower entries still to be visited.
    for (size_t i = lines.size(); i-- > 0;)
    {
        TerminalLine* line = lines[i];
        // This height dates from the line's previous update and is 0 for a line added in this
        // call. Heights of 70 and 150 put the newest line at 648 - 70 = 578 and the next at 428.
        stacked += line->height;
        line->targetX = 0.0f;
        line->targetY = terminalHeight - stacked;
        line->Update(dt);
        if (line->y < ForgetAboveY)
        {
            delete line;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    scanTimer += dt;
    while (scanTimer > scanPeriod)
    {
        // Subtracting the period instead of zeroing the timer carries the excess into the next
        // cycle.
        scanTimer -= scanPeriod;
    }
    crt.SetUniform("percent", ScanPercent());

    dotTimer += dt;
    // The timer ends below 4, so the cast further down gives 0 to 3 dots: 2.7 s shows two.
    while (dotTimer >= 4.0f)
    {
        dotTimer -= 4.0f;
    }
    const std::string dots(static_cast<size_t>(dotTimer), '.');
    loadingLabel.setString("LOADING" + dots);
    // Centred on the word alone, so the dots do not push it sideways.
    loadingLabel.setOrigin(std::round(loadingLabel.findCharacterPos(7).x * 0.5f), 30.0f);
    loadingLabel.setPosition(static_cast<float>(FrameWidth) * 0.5f, 810.0f);
}

// The value is 1 at 0 s, 0 at 3 s and -1/3 at 4 s, so the line crosses the picture in three
// quarters of the period and stays outside it for the rest.
float LoadingScreen::ScanPercent() const { return 1.0f - scanTimer / (scanPeriod * 0.75f); }

void LoadingScreen::AddLine(const std::string& text, sf::Color colour)
{
    auto* line = new TerminalLine();
    line->text = TerminalLine::BreakIntoRows(text);
    // Divided by the length without breaks: 50 characters take 0.01 s each, and the two inserted
    // breaks add 0.02 s. The lower bound of 1 covers an empty text.
    line->charInterval = TerminalLine::TypingTime / static_cast<float>(std::max<size_t>(text.size(), 1));
    line->typedTime = line->charInterval;
    line->label.setFont(TerminalFont());
    line->label.setCharacterSize(TextSize);
    line->label.setFillColor(colour);
    line->targetX = line->x = 0.0f;
    // Enters at 648 - 16 = 632; the following updates ease it to its place in the stack.
    line->targetY = line->y = terminalHeight - 16.0f;
    lines.push_back(line);
}

void LoadingScreen::Draw(sf::RenderTarget& target)
{
    // The canvas keeps the backdrop between frames: only what the label and the panel covered last
    // time is put back (copied, not blended) before they are drawn anew.
    for (const sf::IntRect& area : {panelArea, labelArea})
    {
        // Backdrop and canvas share coordinates, so one rectangle serves as source and
        // destination. Both areas are empty on the first call, when the canvas still holds the
        // bare backdrop.
        sf::Sprite patch(backdrop, area);
        patch.setPosition(static_cast<float>(area.left), static_cast<float>(area.top));
        canvas.draw(patch, sf::BlendNone);
    }

    terminal.clear(sf::Color(50, 50, 50, 150));
    // Newest first, so an older line is drawn over a newer one where they overlap.
    for (size_t i = lines.size(); i-- > 0;)
    {
        TerminalLine* line = lines[i];
        line->label.setPosition(line->x, line->y);
        terminal.draw(line->label);
    }
    // Must come before terminalSprite is drawn below, because that sprite reads this texture.
    terminal.display();

    canvas.draw(loadingLabel);
    // A copy, so the label keeps its own place and colour. The echo goes over the label, and the
    // panel over both.
    sf::Text echo = loadingLabel;
    echo.move(10.0f, 10.0f);
    echo.setFillColor(sf::Color(150, 150, 150, 150));
    canvas.draw(echo);
    canvas.draw(terminalSprite);
    canvas.display();
    // Recorded now because Update changes the label's text before the next Draw, which still has
    // to erase this extent.
    labelArea = Cover(loadingLabel.getGlobalBounds(), echo.getGlobalBounds());
    panelArea = Cover(terminalSprite.getGlobalBounds());

    crt.Draw(canvas.getTexture(),
             {0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}, target);
}

const char* LoadingScreen::CrtShaderSource() { return CrtSource; }
