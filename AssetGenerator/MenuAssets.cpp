#include "GeneratorKit.h"

#include "Miscellaneous/Assets/AssetPaths.h"
#include "States/Menu/MenuButtonLook.h"
#include "States/Menu/MenuLayout.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The title screens: the grid that streams behind them, the menu's panel and its music.
namespace Gen
{
namespace
{
const sf::Color GridLine(104, 132, 255);
const sf::Color GridNode(190, 214, 255);
const sf::Color Slate(20, 36, 52);
const sf::Color SlateDeep(9, 17, 26);
const sf::Color Ember(222, 62, 44);
const sf::Color Steel(176, 190, 214);

// One 128-pixel cell on a clear ground, its lines on the left and top edges only, so copies side
// by side join into one even grid; a fainter line halves the cell.
bool MakeGrid(const fs::path& path)
{
    constexpr int Size = 128;
    Canvas canvas(Size, Size);
    canvas.FillRect(0, 0, Size, 4, GridLine);
    canvas.FillRect(0, 0, 4, Size, GridLine);
    canvas.FillRect(0, Size / 2 - 1, Size, 2, Art::WithAlpha(GridLine, sf::Uint8(90)));
    canvas.FillRect(Size / 2 - 1, 0, 2, Size, Art::WithAlpha(GridLine, sf::Uint8(90)));
    // A bright node where the lines cross, split over the four corners so it survives the wrap.
    for (const int x : {2, Size + 2})
    {
        for (const int y : {2, Size + 2})
        {
            canvas.FillCircle(static_cast<float>(x), static_cast<float>(y), 6.0f, GridNode);
        }
    }
    return canvas.Save(path);
}

/// An L of steel at a corner of the clear area; dx and dy (+1 or -1) point along its arms.
void Bracket(Canvas& canvas, int x, int y, int dx, int dy)
{
    constexpr int Arm = 220;
    constexpr int Thick = 10;
    canvas.FillRect(dx > 0 ? x : x - Arm, dy > 0 ? y : y - Thick, Arm, Thick, Steel);
    canvas.FillRect(dx > 0 ? x : x - Thick, dy > 0 ? y : y - Arm, Thick, Arm, Steel);
}

/// The recess a button sits in: a dark slot a little larger than the button, rimmed in steel, with
/// an ember tick on its left.
void ButtonSite(Canvas& canvas, int x, int y, int w, int h)
{
    constexpr int Pad = 18;
    canvas.FillRect(x - Pad, y - Pad, w + 2 * Pad, h + 2 * Pad, SlateDeep);
    canvas.OutlineRect(x - Pad, y - Pad, w + 2 * Pad, h + 2 * Pad, 6, Art::WithAlpha(Steel, sf::Uint8(170)));
    canvas.FillRect(x - Pad - 34, y + h / 2 - 26, 14, 52, Ember);
}

// The menu's panel, drawn at 0.45 over the whole frame: slate bars at the top and bottom, a slate
// column on the left with the game's name and the five button sites, and a clear area on the right
// where the grid shows, framed by steel corner brackets.
bool MakePanel(const fs::path& path)
{
    constexpr int Width = static_cast<int>(MenuLayout::PanelWidth);
    constexpr int Height = static_cast<int>(MenuLayout::PanelHeight);
    constexpr int Bar = 180;
    constexpr int Column = 1150;
    constexpr int Rule = 12;
    Canvas canvas(MenuLayout::PanelWidth, MenuLayout::PanelHeight);

    canvas.FillRect(0, 0, Width, Bar, Slate);
    canvas.FillRect(0, Height - Bar, Width, Bar, Slate);
    canvas.FillRect(0, 0, Column, Height, Slate);
    canvas.FillRect(0, Bar, Width, Rule, Ember);
    canvas.FillRect(0, Height - Bar - Rule, Width, Rule, Ember);
    canvas.FillRect(Column, Bar, Rule, Height - 2 * Bar, Ember);
    canvas.FillRect(Column + Rule, Bar + Rule, 4, Height - 2 * Bar - 2 * Rule,
                    Art::WithAlpha(Steel, sf::Uint8(90)));

    const int left = Column + Rule + 70;
    const int right = Width - 70;
    const int top = Bar + Rule + 70;
    const int bottom = Height - Bar - Rule - 70;
    Bracket(canvas, left, top, 1, 1);
    Bracket(canvas, right, top, -1, 1);
    Bracket(canvas, left, bottom, 1, -1);
    Bracket(canvas, right, bottom, -1, -1);

    // The name, with a red blade under it like the loading screen's.
    const std::string title = "SKARNVEIL";
    constexpr int TitleScale = 17;
    const int titleX = (Column - Canvas::TextWidth(title, TitleScale)) / 2;
    constexpr int TitleY = 300;
    canvas.Text(titleX + 8, TitleY + 8, title, TitleScale, sf::Color(0, 0, 0, 150));
    canvas.Text(titleX, TitleY, title, TitleScale, Steel);
    const float bladeY = static_cast<float>(TitleY + 7 * TitleScale + 34);
    canvas.Line(static_cast<float>(titleX), bladeY + 8.0f, static_cast<float>(Column - titleX), bladeY, 14.0f,
                Ember);
    canvas.Line(static_cast<float>(titleX), bladeY + 8.0f, static_cast<float>(Column - titleX), bladeY, 4.0f,
                sf::Color::White);

    // Each button's band is 300 x 99 pixels at 0.5 on screen, 333 x 110 here; its plate fills the
    // left part. "Settings" and "Leave" share a row, so they share one long site.
    const int buttonW = static_cast<int>(
        std::lround(MenuButtonLook::ClearFrom * MenuLayout::ButtonScale / MenuLayout::PanelScale));
    const int buttonH = static_cast<int>(
        std::lround(MenuLayout::SheetBandHeight * MenuLayout::ButtonScale / MenuLayout::PanelScale));
    const auto site = [&](int index) {
        return sf::Vector2i(static_cast<int>(MenuLayout::ButtonPoints[static_cast<size_t>(index)].x),
                            static_cast<int>(MenuLayout::ButtonPoints[static_cast<size_t>(index)].y));
    };
    for (const int index : {0, 1, 3})
    {
        ButtonSite(canvas, site(index).x, site(index).y, buttonW, buttonH);
    }
    const sf::Vector2i settings = site(2);
    const sf::Vector2i leave = site(4);
    ButtonSite(canvas, settings.x, settings.y, leave.x + buttonW - settings.x, buttonH);
    return canvas.Save(path);
}

namespace Look = MenuButtonLook;

/// One state of a menu button as a band of its sheet: the plate's colours and whether it is pushed in.
struct ButtonState
{
    sf::Color fill;
    sf::Color rim;
    sf::Color ink;
    sf::Color accent;
    bool pressed = false;
    bool lit = false;
};

// A steel-rimmed plate with its label in the pixel font over an ember blade. At rest it casts a
// shadow; lit, it brightens and glows; pressed, it drops onto its shadow's place and darkens to ember.
void DrawButtonBand(Canvas& canvas, int band, const std::string& label, const ButtonState& state)
{
    const int shift = state.pressed ? Look::PressShift : 0;
    const int x = Look::PlateLeft + shift;
    const int y = band * static_cast<int>(MenuLayout::SheetBandHeight) + Look::PlateTop + shift;
    const int w = Look::PlateWidth;
    const int h = Look::PlateHeight;
    const int rim = Look::Rim;

    if (!state.pressed)
    {
        canvas.FillRect(x + Look::ShadowOffset, y + Look::ShadowOffset, w, h, sf::Color(0, 0, 0, 120));
    }
    if (state.lit)
    {
        canvas.OutlineRect(x - 3, y - 3, w + 6, h + 6, 3, Art::WithAlpha(state.accent, sf::Uint8(110)));
    }
    canvas.FillRect(x, y, w, h, state.fill);
    if (state.pressed)
    {
        // The top edge in shade: the plate sits below the panel's face.
        canvas.FillRect(x + rim, y + rim, w - 2 * rim, 5, Art::Scaled(state.fill, 0.55f));
    }
    else
    {
        canvas.FillRect(x + rim, y + rim, w - 2 * rim, 2, Art::Mix(state.fill, sf::Color::White, 0.25f));
        canvas.FillRect(x + rim, y + h - rim - 3, w - 2 * rim, 3, Art::Scaled(state.fill, 0.7f));
    }
    canvas.OutlineRect(x, y, w, h, rim, state.rim);

    // An ember blade under the label, like the one under the game's name.
    canvas.FillRect(x + rim + 10, y + h - rim - 9, w - 2 * rim - 20, 4, state.accent);

    constexpr int TextScale = 4;
    const int textX = x + (w - Canvas::TextWidth(label, TextScale)) / 2;
    const int textY = y + (h - 7 * TextScale) / 2 - 4;
    canvas.Text(textX + 3, textY + 3, label, TextScale, sf::Color(0, 0, 0, 140));
    canvas.Text(textX, textY, label, TextScale, state.ink);
}

bool MakeButtonSheet(const fs::path& path, const std::string& label)
{
    Canvas canvas(MenuLayout::SheetWidth, MenuLayout::SheetBandHeight * 3);
    const ButtonState states[3] = {
        {Look::NormalFill, Art::WithAlpha(Steel, sf::Uint8(230)), sf::Color(214, 222, 236), Ember, false,
         false},
        {Look::HoverFill, sf::Color(236, 242, 250), sf::Color::White, sf::Color(255, 122, 84), false, true},
        {Look::PressedFill, Ember, sf::Color(255, 206, 180), sf::Color(255, 150, 110), true, false}};
    for (int band = 0; band < 3; ++band)
    {
        DrawButtonBand(canvas, band, label, states[band]);
    }
    return canvas.Save(path);
}

/// Adds a note that starts at start seconds into a loop of signal.size() samples, wrapped, so what
/// still rings at the end carries on at the start of the next turn. voice(t) gives the note's sample
/// t seconds after its start; it is heard for length seconds.
template <typename Voice>
void AddWrapped(Synth::Signal& signal, float start, float length, Voice voice)
{
    const size_t first = static_cast<size_t>(start * static_cast<float>(Synth::Rate));
    const size_t count = static_cast<size_t>(length * static_cast<float>(Synth::Rate));
    for (size_t k = 0; k < count; ++k)
    {
        signal[(first + k) % signal.size()] += voice(Synth::TimeOf(k));
    }
}

float Semitone(int fromA3) { return 220.0f * std::pow(2.0f, static_cast<float>(fromA3) / 12.0f); }

// Eight seconds in A minor at 120 beats a minute, one bar per chord (Am, F, C, G): a soft plucked
// arpeggio in eighths over a slow pad and a round bass, joined end to start.
std::vector<int16_t> MenuMusic()
{
    constexpr float Seconds = 8.0f;
    constexpr float Bar = 2.0f;
    constexpr float Eighth = 0.25f;
    Synth::Signal signal(static_cast<size_t>(Seconds * static_cast<float>(Synth::Rate)), 0.0f);
    // Chord tones in semitones from A3: root, third, fifth.
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    // The arpeggio's walk through the chord: root, fifth, octave, third up, and back down.
    const int pattern[8][2] = {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 1}, {0, 1}, {2, 0}};

    for (int bar = 0; bar < 4; ++bar)
    {
        const float barStart = Bar * static_cast<float>(bar);
        for (int step = 0; step < 8; ++step)
        {
            const int note = chords[bar][pattern[step][0]] + 12 * pattern[step][1] + 12;
            const float hz = Semitone(note);
            const float gain = step % 2 == 0 ? 0.32f : 0.24f;
            AddWrapped(signal, barStart + Eighth * static_cast<float>(step), 1.2f, [hz, gain](float t) {
                const float attack = std::min(1.0f, t / 0.004f);
                const float body =
                    std::sin(2.0f * Pi * hz * t) + 0.35f * std::sin(4.0f * Pi * hz * t) * std::exp(-t * 9.0f);
                return gain * attack * body * std::exp(-t * 4.5f);
            });
        }
        // The pad swells over the bar and fades into the next; two slightly detuned voices a tone.
        for (const int tone : chords[bar])
        {
            const float hz = Semitone(tone);
            AddWrapped(signal, barStart, Bar + 0.6f, [hz](float t) {
                const float swell =
                    std::min(1.0f, t / 0.5f) * std::max(0.0f, std::min(1.0f, (2.6f - t) / 0.7f));
                const float voice = std::sin(2.0f * Pi * hz * t) + std::sin(2.0f * Pi * hz * 1.004f * t);
                return 0.07f * swell * voice;
            });
        }
        const float bassHz = Semitone(chords[bar][0] - 12);
        for (const float beat : {0.0f, 1.0f, 1.5f})
        {
            AddWrapped(signal, barStart + beat, 0.9f, [bassHz](float t) {
                const float attack = std::min(1.0f, t / 0.01f);
                return 0.4f * attack * std::sin(2.0f * Pi * bassHz * t) * std::exp(-t * 3.0f);
            });
        }
    }
    return Synth::ToPcm(signal, 0.5f, false);
}
}

void GenerateMenuButtons()
{
    std::vector<FileJob> jobs;
    for (const char* name : MenuLayout::ButtonNames)
    {
        const std::string label = name;
        jobs.push_back({std::string("Assets/Sprites/Menu/UI/") + name + "Button.png",
                        [label](const fs::path& path) { return MakeButtonSheet(path, label); }});
    }
    EnsureAll(std::move(jobs));
}

void GenerateMenuAssets()
{
    GenerateMenuButtons();
    Ensure(AssetPaths::MenuGrid, MakeGrid);
    Ensure(AssetPaths::MenuPanel, MakePanel);
    Ensure(AssetPaths::MenuMusic, [](const fs::path& path) { return WriteSound(path, MenuMusic()); });
}
}
