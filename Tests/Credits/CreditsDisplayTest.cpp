#include "States/Menu/Credits.h"

#include "Application.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/CreditsAssetPaths.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/GameData.h"
#include "States/Menu/TypewriterText.h"
#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Last: X11 defines macros (None) that clash with GoogleTest.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace
{
// What the roll was doing after one update.
struct Moment
{
    int page = 0;
    int phase = 0;
    float elapsed = 0.0f;  ///< seconds on the page
    bool typed = false;    ///< the page is fully shown
    const sf::Drawable* shown = nullptr;
    float labelY = 0.0f;   ///< frame pixels
    float crisp = 0.0f;    ///< the wave handed to the curved screen
    float volume = -1.0f;  ///< the music's, or -1 without music
    bool done = false;
    bool stepped = false;  ///< the update ran the page's typing and hold (the label follows the page)
};

Moment Look(const Credits& credits)
{
    Moment m;
    m.page = credits.pageIndex;
    m.phase = credits.phase;
    m.elapsed = credits.elapsed;
    m.typed = credits.pages[static_cast<size_t>(credits.pageIndex)]->FullyShown();
    m.shown = &credits.Shown();
    m.labelY = credits.label.getPosition().y;
    m.crisp = credits.crispOffset;
    m.volume = credits.music ? credits.music->getVolume() : -1.0f;
    m.done = credits.done;
    return m;
}

/// Sends the window an X event as the server would from a key or the window manager's close button.
void SendToWindow(const sf::Window& window, bool closeRequest)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const ::Window target = window.getSystemHandle();
    XEvent event{};
    if (closeRequest)
    {
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, target, False, NoEventMask, &event);
    }
    else
    {
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = target;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.subwindow = 0;
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(display, XK_space);
        XSendEvent(display, target, True, KeyPressMask, &event);
    }
    XSync(display, False);
    XCloseDisplay(display);
}

bool Transparent(sf::Color c) { return c == sf::Color(0, 0, 0, 0); }
// The tube's glass lets about 70 % through in the middle, less toward the edges.
bool Lit(sf::Color c) { return c.a > 120 && c.r + c.g + c.b > 360; }
bool GridBlue(sf::Color c) { return c.b >= 32 && c.b >= c.r + 16; }
bool LogoRed(sf::Color c) { return c.r > 150 && c.g < 110 && c.b < 100; }

/// The row within [from, to) whose pixel in column x is darkest.
int DarkestRow(const sf::Image& image, unsigned x, int from, int to)
{
    int best = from;
    int darkest = 1000;
    for (int y = from; y < to; ++y)
    {
        const sf::Color c = image.getPixel(x, static_cast<unsigned>(y));
        if (c.r + c.g + c.b < darkest)
        {
            darkest = c.r + c.g + c.b;
            best = y;
        }
    }
    return best;
}

int Count(const sf::Image& image, sf::IntRect area, const std::function<bool(sf::Color)>& test)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
    {
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            count += test(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
        }
    }
    return count;
}

// The roll on the game's own window and asset cache, in a folder borrowing the generated assets,
// stepped through its pacing with fixed frame times and no pause.
class CreditsDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        setenv("ALSOFT_DRIVERS", "null", 0);
        folder.emplace("CreditsDisplay");
        ASSERT_TRUE(folder->BorrowGameAssets()) << "run set-up first";
        StartGame(data, {.capFrameRate = false, .buildScenes = false});
        ASSERT_TRUE(FontTable()[0].loadFromFile(AssetPaths::FontPath(0)));
        Credits::SetPacing({[this] { return step; },
                            [this](Credits& credits) {
                                if (onPause)
                                {
                                    onPause(credits);
                                }
                            }});
    }

    void TearDown() override
    {
        Credits::SetPacing({});
        StopGame(data);
        folder.reset();
    }

    /// Updates until the roll says it is done, a moment per update.
    std::vector<Moment> Walk(Credits& credits, float dt)
    {
        step = dt;
        std::vector<Moment> moments;
        credits.done = false;
        for (int i = 0; i < 20000 && !credits.done; ++i)
        {
            const bool stepped = credits.phase == Credits::TypeAndHold;
            credits.Update();
            moments.push_back(Look(credits));
            moments.back().stepped = stepped;
        }
        return moments;
    }

    /// The frame as it would reach the window: through the curved screen onto a transparent target.
    sf::Image Presented(Credits& credits)
    {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(FrameWidth, FrameHeight));
        target.clear(sf::Color::Transparent);
        credits.Present(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    std::optional<ScratchFolder> folder;
    GameData data;
    float step = 0.04f;  ///< seconds, every frame of the roll
    std::function<void(Credits&)> onPause;
};

class CreditsStepTest : public CreditsDisplayTest, public ::testing::WithParamInterface<float>
{};
}

// Each page: the glitch, the typing, about 4 s of hold, the glitch out, the next page; after the last
// the roll is done and back at its start.
TEST_P(CreditsStepTest, EveryPageIsTypedHeldAndLeftInTurn)
{
    const float dt = GetParam();
    Credits credits(nullptr, &data);
    const std::vector<Moment> moments = Walk(credits, dt);
    ASSERT_FALSE(moments.empty());
    ASSERT_TRUE(moments.back().done) << "the roll ends by itself";

    std::vector<std::pair<int, int>> steps;
    for (const Moment& m : moments)
    {
        if (steps.empty() || steps.back() != std::make_pair(m.page, m.phase))
        {
            steps.emplace_back(m.page, m.phase);
        }
    }
    std::vector<std::pair<int, int>> expected;
    for (int page = 0; page < Credits::PageCount; ++page)
    {
        if (page > 0)
        {
            expected.emplace_back(page, Credits::StartPage);
        }
        expected.emplace_back(page, Credits::TypeAndHold);
        expected.emplace_back(page, Credits::LeavePage);
        expected.emplace_back(page, Credits::NextPage);
    }
    expected.emplace_back(0, Credits::StartPage);
    EXPECT_EQ(steps, expected);

    for (int page = 0; page < Credits::PageCount; ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        const size_t length = credits.pages[static_cast<size_t>(page)]->text.size();
        int typing = 0;
        int torn = 0;
        int holding = 0;
        for (const Moment& m : moments)
        {
            if (m.page != page || !m.stepped || m.phase != Credits::TypeAndHold)
            {
                continue;
            }
            if (!m.typed)
            {
                ++typing;
                // Torn hard for the first 0.15 s, then the text waits low on the screen, still.
                if (m.crisp > 1.0f)
                {
                    EXPECT_EQ(torn++, typing - 1) << "the tear comes first";
                    EXPECT_FLOAT_EQ(m.labelY, 540.0f);
                }
                else
                {
                    EXPECT_FLOAT_EQ(m.crisp, 0.0f);
                    EXPECT_FLOAT_EQ(m.labelY, 810.0f);
                }
            }
            else
            {
                ++holding;
                EXPECT_FLOAT_EQ(m.labelY, 540.0f) << "a typed page stands in the middle";
                // Still during the hold, then a growing wave over the last 0.15 s.
                EXPECT_EQ(m.crisp > 0.0f, m.elapsed > credits.holdTime);
                EXPECT_LE(m.crisp, 0.05f + 1e-5f);
            }
        }
        EXPECT_EQ(torn, std::min(typing, static_cast<int>(std::ceil(credits.glitchTime / dt - 1e-3f))));
        // The update that finishes the typing already shows the whole page.
        EXPECT_NEAR(static_cast<float>(typing + 1) * dt, static_cast<float>(length) / 18.0f, dt + 1e-3f);
        EXPECT_NEAR(static_cast<float>(holding) * dt, 4.0f, 2.5f * dt);
    }

    EXPECT_EQ(credits.pageIndex, 0);
    EXPECT_EQ(credits.phase, Credits::StartPage);
    EXPECT_FLOAT_EQ(credits.elapsed, 0.0f);
    for (const auto& page : credits.pages)
    {
        EXPECT_EQ(page->visible, 0);
        EXPECT_FLOAT_EQ(page->elapsed, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CreditsStepTest, ::testing::Values(0.04f, 0.1f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < 0.05f ? std::string("Frames40ms")
                                                       : std::string("Frames100ms");
                         });

// The game's, the maker's and the school's logos take the place of their pages, but only once typed.
TEST_F(CreditsDisplayTest, ALogoReplacesItsPageOnlyOnceTyped)
{
    Credits credits(nullptr, &data);
    const std::vector<Moment> moments = Walk(credits, 0.04f);
    const sf::Drawable* logos[Credits::PageCount] = {&credits.gameLogo, &credits.makerLogo,
                                                     &credits.label,    &credits.label,
                                                     &credits.label,    &credits.schoolLogo};
    int logoMoments = 0;
    for (const Moment& m : moments)
    {
        if (!m.stepped || m.phase != Credits::TypeAndHold)
        {
            continue;
        }
        SCOPED_TRACE("page " + std::to_string(m.page) + " at " + std::to_string(m.elapsed));
        EXPECT_EQ(m.shown, m.typed ? logos[m.page] : &credits.label);
        logoMoments += m.shown != &credits.label ? 1 : 0;
    }
    EXPECT_GT(logoMoments, 3 * 90) << "each logo stands through its page's hold";

    // Drawn, the game's logo fills the middle of the curved screen with its ember shadow.
    credits.Reset();
    step = 0.04f;
    while (&credits.Shown() != &credits.gameLogo)
    {
        credits.Update();
    }
    credits.ComposeFrame();
    const sf::Image shot = Presented(credits);
    EXPECT_GT(Count(shot, {300, 300, 1320, 300}, LogoRed), 5000);
}

// The music fades out over the last page while it stands, and stays faded as the page leaves.
TEST_F(CreditsDisplayTest, TheMusicFadesOverTheLastPage)
{
    Credits credits(nullptr, &data);
    ASSERT_NE(credits.music, nullptr) << "run set-up first";
    credits.music->setVolume(77.0f);
    const std::vector<Moment> moments = Walk(credits, 0.04f);
    const int last = Credits::PageCount - 1;
    float previous = 1000.0f;
    int fading = 0;
    bool fadeBegun = false;
    for (const Moment& m : moments)
    {
        SCOPED_TRACE("page " + std::to_string(m.page) + ", phase " + std::to_string(m.phase) + " at " +
                     std::to_string(m.elapsed));
        if (!fadeBegun && !(m.page == last && m.typed && m.phase == Credits::TypeAndHold))
        {
            EXPECT_FLOAT_EQ(m.volume, 77.0f) << "untouched before the last page is typed";
            continue;
        }
        if (!fadeBegun)
        {
            fadeBegun = true;
            EXPECT_NEAR(m.volume, 50.0f * (1.0f - m.elapsed / 4.15f), 0.01f);
            EXPECT_GT(m.volume, 45.0f);
        }
        EXPECT_LE(m.volume, previous);
        previous = m.volume;
        fading += m.phase == Credits::TypeAndHold ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<float>(fading) * 0.04f, 4.0f, 0.1f);
    EXPECT_LT(moments.back().volume, 1.0f) << "faded out as the roll ends";
}

// A music that cannot be opened stays null: the whole roll and its loop run without it.
TEST_F(CreditsDisplayTest, WithoutItsMusicTheRollRunsSilent)
{
    // The game's assets but the musics.
    namespace fs = std::filesystem;
    fs::create_directories("NoMusic/Assets");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SKARN_GAME_DIR) / "Assets"))
    {
        if (entry.path().filename() != "Musics")
        {
            fs::create_symlink(entry.path(), fs::path("NoMusic/Assets") / entry.path().filename());
        }
    }
    fs::current_path("NoMusic");
    auto credits = std::make_unique<Credits>(data.window, &data);
    fs::current_path("..");
    EXPECT_EQ(credits->music, nullptr);

    const std::vector<Moment> moments = Walk(*credits, 0.1f);
    EXPECT_TRUE(moments.back().done);

    step = 0.5f;
    int updates = 0;
    onPause = [&](Credits&) {
        if (++updates == 3)
        {
            SendToWindow(*data.window, false);
        }
    };
    credits->Run();
    EXPECT_GE(updates, 3);
    credits.reset();
}

// Only a key ends the roll, after the frame it came in; a close request is dropped and the window
// stays open. The next run starts again at the first page.
TEST_F(CreditsDisplayTest, AKeyEndsTheRollAndTheNextRunStartsAtTheFirstPage)
{
    Credits credits(data.window, &data);
    step = 0.25f;
    int updates = 0;
    int closeAt = -1;
    int keyAt = -1;
    onPause = [&](Credits& roll) {
        ++updates;
        if (closeAt < 0 && roll.pageIndex == 1)
        {
            SendToWindow(*data.window, true);
            closeAt = updates;
        }
        else if (keyAt < 0 && roll.pageIndex == 2 && roll.phase == Credits::TypeAndHold)
        {
            SendToWindow(*data.window, false);
            keyAt = updates;
        }
    };
    credits.Run();
    ASSERT_GT(keyAt, 0) << "the roll ended before the key: " << updates << " updates";
    EXPECT_GT(keyAt, closeAt + 3) << "the close request did not end it";
    EXPECT_LE(updates - keyAt, 3) << "the key ends it at once";
    EXPECT_TRUE(data.window->isOpen());
    EXPECT_TRUE(credits.done);
    EXPECT_EQ(credits.pageIndex, 0);
    for (const auto& page : credits.pages)
    {
        EXPECT_EQ(page->visible, 0);
    }

    // Again: it starts on the first page; this time the key comes as that page leaves.
    int firstPage = -1;
    updates = 0;
    keyAt = -1;
    onPause = [&](Credits& roll) {
        if (++updates == 1)
        {
            firstPage = roll.pageIndex;
        }
        if (keyAt < 0 && roll.phase == Credits::LeavePage)
        {
            SendToWindow(*data.window, false);
            keyAt = updates;
        }
    };
    credits.Run();
    EXPECT_EQ(firstPage, 0);
    ASSERT_GT(keyAt, 0);
    EXPECT_LE(updates - keyAt, 3);

    // A key during the change of page still leaves the next run on the first page.
    firstPage = -1;
    updates = 0;
    onPause = [&](Credits& roll) {
        if (++updates == 1)
        {
            firstPage = roll.pageIndex;
            SendToWindow(*data.window, false);
        }
    };
    credits.Run();
    EXPECT_EQ(firstPage, 0);
    EXPECT_LE(updates, 4);
}

// The curved screen: a straight line near the top bends toward the middle at the sides, the corners
// outside the tube are transparent black and the middle is lit.
TEST_F(CreditsDisplayTest, TheFrameIsSeenThroughACurvedScreen)
{
    ASSERT_TRUE(sf::Shader::isAvailable());
    Credits credits(nullptr, &data);
    credits.frame.clear(sf::Color::White);
    sf::RectangleShape band({static_cast<float>(FrameWidth), 10.0f});
    band.setPosition(0.0f, 95.0f);
    band.setFillColor(sf::Color::Black);
    credits.frame.draw(band);
    credits.frame.display();
    const sf::Image shot = Presented(credits);
    shot.saveToFile("credits_curved_screen.png");

    for (const sf::Vector2u corner :
         {sf::Vector2u(0, 0), sf::Vector2u(FrameWidth - 1, 0), sf::Vector2u(0, FrameHeight - 1),
          sf::Vector2u(FrameWidth - 1, FrameHeight - 1), sf::Vector2u(30, 30)})
    {
        EXPECT_TRUE(Transparent(shot.getPixel(corner.x, corner.y))) << corner.x << "," << corner.y;
    }
    EXPECT_TRUE(Lit(shot.getPixel(960, 540)));
    EXPECT_GT(Count(shot, {600, 350, 720, 380}, Lit), 720 * 380 * 9 / 10);

    const int middle = DarkestRow(shot, 960, 40, 200);
    const int side = DarkestRow(shot, 120, 40, 200);
    EXPECT_NEAR(middle, 100, 12) << "straight in the middle";
    EXPECT_GE(side - middle, 12) << "bent toward the centre at the side";
}

// Built off the main thread, as the menu's entry builds it, the roll draws on the main thread: the
// grid, the sine waves and the game's logo through the curved screen.
TEST_F(CreditsDisplayTest, BuiltOnAnotherThreadItDrawsOnTheMainThread)
{
    std::unique_ptr<Credits> credits;
    std::thread([&] { credits = std::make_unique<Credits>(nullptr, &data); }).join();
    ASSERT_NE(credits, nullptr);
    step = 0.1f;
    for (int i = 0; i < 200 && &credits->Shown() != &credits->gameLogo; ++i)
    {
        credits->Update();
    }
    ASSERT_EQ(&credits->Shown(), &credits->gameLogo);
    credits->ComposeFrame();
    const sf::Image shot = Presented(*credits);
    shot.saveToFile("credits_built_on_another_thread.png");
    EXPECT_GT(Count(shot, {300, 300, 1320, 300}, LogoRed), 5000) << "the logo";
    EXPECT_GT(Count(shot, {100, 100, 1720, 880}, GridBlue), 20000) << "the grid";
    EXPECT_TRUE(Transparent(shot.getPixel(0, 0)));
}

// The sine waves slide sideways by the scroll phase (in picture widths) and show as a faint veil: a
// quarter of their opacity, nothing where the picture is clear.
TEST_F(CreditsDisplayTest, TheSineWavesSlideSidewaysAsAFaintVeil)
{
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Image source;
    ASSERT_TRUE(source.loadFromFile(CreditsAssetPaths::SineWave));
    Credits credits(nullptr, &data);
    credits.scrollShader.setUniform("u_time", 0.25f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(FrameWidth, FrameHeight));
    target.clear(sf::Color::Transparent);
    target.draw(credits.sineWave, &credits.scrollShader);
    target.display();
    const sf::Image shot = target.getTexture().copyToImage();

    const unsigned shift = FrameWidth / 4;
    int veiled = 0;
    for (const unsigned x : {100u, 700u, 1300u, 1900u})
    {
        const unsigned from = (x + FrameWidth - shift) % FrameWidth;
        for (unsigned y = 0; y < FrameHeight; ++y)
        {
            const int alpha = source.getPixel(from, y).a;
            const int shown = shot.getPixel(x, y).a;
            ASSERT_NEAR(shown, alpha / 4, 3) << "column " << x << ", row " << y;
            veiled += alpha == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(veiled, 20) << "the waves were met";
}

// A folder with nothing to load: the pictures fall back to the cache's stand-in, the sounds and the
// music stay silent, and the roll still plays through and draws its curved screen.
TEST_F(CreditsDisplayTest, WithNothingToLoadTheRollStillPlaysThrough)
{
    std::filesystem::create_directories("Empty");
    std::filesystem::current_path("Empty");
    GameData bare;
    auto credits = std::make_unique<Credits>(nullptr, &bare);
    std::filesystem::current_path("..");
    EXPECT_EQ(credits->music, nullptr);
    EXPECT_EQ(credits->loopSound.getBuffer(), nullptr);
    for (const sf::Sprite* logo : {&credits->gameLogo, &credits->schoolLogo, &credits->sineWave})
    {
        ASSERT_NE(logo->getTexture(), nullptr);
        EXPECT_GT(logo->getTexture()->getSize().x, 0u);
    }
    EXPECT_TRUE(Walk(*credits, 0.1f).back().done);
    credits->ComposeFrame();
    const sf::Image shot = Presented(*credits);
    EXPECT_TRUE(Transparent(shot.getPixel(0, 0)));
    EXPECT_GT(Count(shot, {600, 350, 720, 380}, [](sf::Color c) { return c.a > 120; }), 720 * 380 * 9 / 10);
}
