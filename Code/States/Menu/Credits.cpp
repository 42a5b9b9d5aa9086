/*
 * Plays a credits roll in a blocking loop on a borrowed window: poll events, advance one step,
 * wait, then compose and show a frame. The text is split at construction into typed pages, and a
 * small phase machine carries pageIndex and elapsed from one page to the next. Stepping changes
 * the label, the glitch values and the music volume; drawing then goes through an off-screen
 * frame, shown through the curved-screen shader or plainly when there is none. Reset returns to
 * the first page, so Run can be called again on the same object.
 */
#include "States/Menu/Credits.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"
#include "Miscellaneous/Assets/CreditsAssetPaths.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/Core/FrameSize.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Screens/CrtScreen.h"
#include "Miscellaneous/Screens/TvStaticNoise.h"
#include "States/Menu/LayeredGridBackground.h"
#include "States/Menu/TypewriterText.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace
{
// The sine waves slide along u_dir by u_time (in texture widths) and show as a faint white veil.
// The sampler is not called "texture": GLSL 1.30 compilers reject a sampler named after a function.
constexpr const char* ScrollSource = R"(#version 130
uniform sampler2D source;
uniform vec2 u_dir;
uniform float u_time;
uniform float u_alpha;

void main()
{
    vec4 picture = texture(source, gl_TexCoord[0].xy + u_dir * u_time);
    gl_FragColor = mix(vec4(1.0, 1.0, 1.0, 0.0), picture, u_alpha);
}
)";

// Page order matters: Shown swaps the first, second and last pages for logos, so adding a page at
// either end changes which text a logo replaces. The closing '%' adds no empty page, because
// SplitPages stops once nothing is left.
const std::string CreditsSource = "SKARNVEIL%"
                                  "Pellucan Studio%"
                                  "Programmers :\n\n"
                                  "Ilse Marrow\nTeodor Vask\nNoa Quillet\nRavi Dunmore\nElin Starck%"
                                  "Graphic Artists :\n\n"
                                  "Mara Okafor\nJonas Brell\nSigrid Lamotte\nYuki Ostrander%"
                                  "Special thanks:\n\n"
                                  "Ada Fenwick\nBruno Calder\nCelia Mourne\nDmitri Haas\n"
                                  "Esther Valk\nFinn Rourke\nGreta Solis\nHugo Tamsin%"
                                  "TALVIXEN, school of play and interactive worlds%";

// One pacing shared by all rolls, created on first use; it starts with both functions empty, which
// selects the real clock and the real sleep.
CreditsPacing& Pacing()
{
    static CreditsPacing pacing;
    return pacing;
}

// Needs the texture to be set already, because the local bounds come from the sprite's texture
// rectangle.
void CentreOrigin(sf::Sprite& sprite)
{
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
}

// Scales a base volume by the player's setting as a percentage: 70 at a setting of 50 gives 35.
float SfxVolume(float volume) { return volume * AudioVolumes::Sfx() / 100.0f; }
float MusicVolumeNow(float volume) { return volume * AudioVolumes::Music() / 100.0f; }

// A missing sound only warns: the roll then stays silent there.
bool LoadBuffer(sf::SoundBuffer& buffer, const char* path)
{
    if (buffer.loadFromFile(path))
    {
        return true;
    }
    LogLine(std::string("Credits: cannot load ") + path, LogLevel::Warning, true);
    return false;
}
}

Credits::Credits(sf::RenderWindow* window, GameData* data) : window(window), gameData(data)
{
    if (data && data->assets)
    {
        assets = data->assets;
    }
    else
    {
        ownAssets = std::make_unique<AssetManager>();
        assets = ownAssets.get();
    }
    // Must exist before LoadShaders, which hands its texture to the curved screen.
    tvStatic = std::make_unique<TvStaticNoise>();
    // Still until the roll restarts it: no displacement from whatever the new texture held.
    tvStatic->clear(sf::Color::Black);
    tvStatic->display();
    if (!frame.create(FrameWidth, FrameHeight))
    {
        LogLine("Credits: cannot create the frame texture", LogLevel::Error, true);
    }
    LoadShaders();
    LoadSounds();
    music = assets->GetMusic(CreditsAssetPaths::Music);

    label.setFont(FontTable()[0]);
    label.setCharacterSize(CharacterSize);

    // SplitPages takes its own copy, so creditsText still holds the whole text while the pages are
    // built.
    creditsText = Text();
    for (std::string& page : SplitPages(creditsText))
    {
        pages.push_back(std::make_unique<TypewriterText>(std::move(page)));
    }
    creditsText.clear();

    // Has to come before the background's Init, which reads the size of gridTexture and keeps a
    // pointer to it.
    LoadPictures();
    background = std::make_unique<LayeredGridBackground>();
    background->Init({static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)}, &gridTexture);
    // The setters follow Init because Init replaces the layers, which would discard their speeds,
    // alphas, scales and drift.
    background->SetSpeeds(0.1f, 5.0f);
    background->SetAlphas(0.0f, 0.5f);
    background->SetScales(0.01f, 0.5f);
    background->RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});
}

Credits::~Credits()
{
    loopSound.stop();
    zapSound.stop();
    // The music belongs to the asset cache, which may outlive the roll, so it would go on playing
    // if not stopped. A cache owned by the roll is still alive here, as members are destroyed
    // after this body.
    if (music)
    {
        music->stop();
    }
}

void Credits::LoadPictures()
{
    // A copy, so turning on repetition leaves the cached texture as it was. The background needs
    // repetition because its layers use rectangles larger than the texture.
    gridTexture = *assets->GetTexture(AssetPaths::MenuGrid);
    gridTexture.setRepeated(true);

    makerLogoTexture = *assets->GetTexture(AssetPaths::IntroMakerLogo);
    makerLogo.setTexture(makerLogoTexture, true);
    CentreOrigin(makerLogo);
    makerLogo.setPosition(Centre.x, Centre.y);

    gameLogo.setTexture(*assets->GetTexture(CreditsAssetPaths::GameLogo), true);
    CentreOrigin(gameLogo);
    gameLogo.setPosition(Centre.x, Centre.y);

    // Used straight from the cache, so the repeat flag is set on the shared texture. Without it
    // the shader's shifted coordinates would smear the edge instead of wrapping round.
    sf::Texture* waves = assets->GetTexture(CreditsAssetPaths::SineWave);
    waves->setRepeated(true);
    sineWave.setTexture(*waves, true);
    sineWave.setPosition(0.0f, 0.0f);

    const sf::Texture& school = *assets->GetTexture(AssetPaths::IntroSchoolLogo);
    schoolLogo.setTexture(school, true);
    CentreOrigin(schoolLogo);
    schoolLogo.setPosition(Centre.x, Centre.y);
    const sf::Vector2u schoolSize = school.getSize();
    // Stretches the logo over the whole frame, each axis on its own: a 960 x 540 picture gets a
    // scale of 2 on both. An empty picture is left unscaled, which avoids a division by zero.
    if (schoolSize.x > 0 && schoolSize.y > 0)
    {
        schoolLogo.setScale(static_cast<float>(FrameWidth) / static_cast<float>(schoolSize.x),
                            static_cast<float>(FrameHeight) / static_cast<float>(schoolSize.y));
    }
}

void Credits::LoadShaders()
{
    // Returning here leaves crt null and scrollReady false, the two states the drawing code tests
    // before it uses a shader.
    if (!sf::Shader::isAvailable())
    {
        LogLine("Credits: shaders are not available; the roll is drawn flat", LogLevel::Warning, true);
        return;
    }
    // The loading screen's look, drawn in its two cheaper passes.
    crt = std::make_unique<CrtScreen>(sf::Vector2u(960, 540));
    if (crt->IsReady())
    {
        // Only a starting value: Present replaces it with the target's real size at each draw.
        crt->SetUniform("screenResolution",
                        sf::Glsl::Vec2(static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)));
        crt->SetUniform("colorMod", sf::Glsl::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
        crt->SetUniform("blurScale", 1);
        crt->SetUniform("u_exposure", 1.5f);
        crt->SetUniform("u_glitchTex", tvStatic->getTexture());
        // "percent" keeps its default 0: the bright scan band rests on the bottom edge.
    }
    else
    {
        crt.reset();
        LogLine("Credits: the curved-screen shader does not compile", LogLevel::Error, true);
    }
    scrollReady = scrollShader.loadFromMemory(ScrollSource, sf::Shader::Fragment);
    if (scrollReady)
    {
        // Binds the sampler to the texture of whatever is being drawn, here the sine-wave sprite.
        scrollShader.setUniform("source", sf::Shader::CurrentTexture);
        // Sampling further left as u_time grows makes the waves appear to move right.
        scrollShader.setUniform("u_dir", sf::Glsl::Vec2(-1.0f, 0.0f));
        scrollShader.setUniform("u_alpha", 0.25f);
        scrollShader.setUniform("u_time", scroll);
    }
    else
    {
        LogLine("Credits: the sine-wave shader does not compile", LogLevel::Error, true);
    }
}

void Credits::LoadSounds()
{
    if (LoadBuffer(loopBuffer, AssetPaths::IntroMusic))
    {
        loopSound.setBuffer(loopBuffer);
    }
    loopSound.setLoop(true);
    if (LoadBuffer(zapBuffer, AssetPaths::IntroZap))
    {
        zapSound.setBuffer(zapBuffer);
    }
}

void Credits::Run()
{
    if (!window || !window->isOpen())
    {
        return;
    }
    // Drops the time spent since construction or the last run, which would otherwise count as the
    // first frame.
    clock.restart();
    done = false;
    // Volumes are read at each run, so changed settings take effect; the music's is also raised
    // again after the fade of an earlier run.
    loopSound.setVolume(SfxVolume(LoopVolume));
    zapSound.setVolume(SfxVolume(ZapVolume));
    loopSound.play();
    tvStatic->Restart();
    if (music)
    {
        // A short loop: it keeps playing under a long roll.
        music->setLoop(true);
        music->setVolume(MusicVolumeNow(MusicVolume));
        music->play();
    }
    while (!done)
    {
        sf::Event event;
        while (window->pollEvent(event))
        {
            // Only a key ends the roll; a close request is dropped with everything else.
            if (event.type == sf::Event::KeyPressed)
            {
                // The loop still makes one more update and draw before it tests done. That update
                // moves the phase on to TypeAndHold at the first page, with elapsed at zero.
                Reset();
                done = true;
            }
        }
        Update();
        Draw();
    }
    loopSound.stop();
    zapSound.stop();
    if (music)
    {
        music->stop();
    }
}

void Credits::Update()
{
    Step(MeasureFrame());
    Pause();
}

void Credits::Step(float dt)
{
    // Written as a negated comparison so that NaN is caught too; negative and infinite times also
    // become zero, so a bad measurement cannot corrupt the timers.
    if (!(dt >= 0.0f) || !std::isfinite(dt))
    {
        dt = 0.0f;
    }
    tvStatic->Update(dt);
    const sf::Vector2i mousePixels = GetInputSource().GetMousePosition(window);
    const Vec2 mouse(static_cast<float>(mousePixels.x), static_cast<float>(mousePixels.y));
    background->Update(dt, mouse - lastMouse);

    if (pages.empty())
    {
        done = true;
        return;
    }
    // StartPage, LeavePage and NextPage last one step each, whatever dt is. Between one page's end
    // and the next page's first letters there are thus three steps in which the label keeps its
    // old text, and Shown its old logo.
    switch (phase)
    {
    case StartPage:
        phase = TypeAndHold;
        elapsed = 0.0f;
        Zap(ZapInPitch);
        break;
    case TypeAndHold:
        TypeAndHoldStep(dt);
        break;
    case LeavePage:
        phase = NextPage;
        elapsed = 0.0f;
        Zap(ZapInPitch);
        break;
    default:
        phase = StartPage;
        ++pageIndex;
        // Past the last page the roll rewinds before it ends, so pageIndex is valid again for the
        // code below and for another run.
        if (pageIndex >= static_cast<int>(pages.size()))
        {
            Reset();
            done = true;
        }
        break;
    }
    lastMouse = mouse;

    scroll += dt * ScrollSpeed;
    // Keeps the phase small without a visible jump, since the texture repeats every whole unit:
    // 1.03 becomes 0.03, and an exact 2.0 becomes 1.0 rather than 0.
    if (scroll > 1.0f)
    {
        scroll -= std::floor(scroll);
        if (scroll <= 0.0f)
        {
            scroll = 1.0f;
        }
    }

    // Fades over the last page while it stands; the step that leaves it keeps the music faded.
    const TypewriterText& last = *pages.back();
    // elapsed has already passed the arrival tear when the page is fully typed, so the fade starts
    // slightly below full volume. With 4.15 seconds in all, elapsed at 2.075 gives half of it.
    if (music && phase == TypeAndHold && pageIndex == static_cast<int>(pages.size()) - 1 && last.FullyShown())
    {
        const float left = std::clamp(1.0f - elapsed / (glitchTime + holdTime), 0.0f, 1.0f);
        music->setVolume(MusicVolumeNow(MusicVolume) * left);
    }
    if (scrollReady)
    {
        scrollShader.setUniform("u_time", scroll);
    }
}

void Credits::TypeAndHoldStep(float dt)
{
    // Keeps the index below valid even if pageIndex, a public member, was set out of range; Step
    // has already ruled out an empty list.
    pageIndex = std::clamp(pageIndex, 0, static_cast<int>(pages.size()) - 1);
    TypewriterText& page = *pages[static_cast<size_t>(pageIndex)];
    label.setString(page.Reveal(dt));
    // The text grows from step to step, so its centre is measured again after each Reveal to keep
    // it centred.
    const sf::FloatRect bounds = label.getLocalBounds();
    label.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    label.setPosition(Centre.x, Centre.y);

    // elapsed stands still while letters are typed, so it resumes here from just over glitchTime
    // and the page stays about holdTime seconds, however long its text.
    if (page.FullyShown())
    {
        elapsed += dt;
        if (elapsed < glitchTime + holdTime)
        {
            // Below zero, so still, until the hold is over; then a growing wave as the page leaves.
            SetGlitch(elapsed, (elapsed - holdTime) * TearStrength / glitchTime);
        }
        else
        {
            phase = LeavePage;
            Zap(ZapOutPitch);
        }
    }
    else if (elapsed < glitchTime)
    {
        // Deliberately violent: a hard tear as the page arrives.
        elapsed += dt;
        // holdTime inflates the result: at 0.04 seconds it is (1 + 3.96 / 0.15) * 0.05, about
        // 1.37, against at most 0.05 when the page leaves. Typing already advances meanwhile, with
        // the label at the centre.
        SetGlitch(elapsed, (1.0f - (elapsed - holdTime) / glitchTime) * TearStrength);
    }
    else
    {
        label.setPosition(Typing.x, Typing.y);
        // Ends the tear but leaves the shader's time at its last value, which is why SetGlitch is
        // not used.
        crispOffset = 0.0f;
        if (crt)
        {
            crt->SetUniform("u_crispOffset", crispOffset);
        }
        // The typing's clatter: the zap restarted low at every step.
        Zap(ZapOutPitch);
    }
}

void Credits::SetGlitch(float time, float offset)
{
    // The values are kept even without a shader, so they can be read from the roll either way.
    glitchClock = time;
    crispOffset = offset;
    if (crt)
    {
        crt->SetUniform("u_time", glitchClock);
        crt->SetUniform("u_crispOffset", crispOffset);
    }
}

void Credits::Zap(float pitch)
{
    zapSound.stop();
    zapSound.setPitch(pitch);
    zapSound.play();
}

// Leaves the label's text, the scroll and the music volume alone: the next typing step rewrites
// the label, and Run sets the volume.
void Credits::Reset()
{
    elapsed = 0.0f;
    pageIndex = 0;
    // Also the phase: a key in the page-change step would otherwise start the next run one page on.
    phase = StartPage;
    for (const auto& page : pages)
    {
        page->Reset();
    }
}

void Credits::Draw()
{
    ComposeFrame();
    if (!window)
    {
        return;
    }
    window->clear(sf::Color::Black);
    Present(*window);
    window->display();
}

void Credits::ComposeFrame()
{
    frame.setView(frame.getDefaultView());
    frame.clear(sf::Color::Transparent);
    // Painted back to front: the backdrop is an opaque canvas, so it has to come before the waves
    // and the page.
    background->Draw(frame);
    frame.draw(sineWave, scrollReady ? &scrollShader : nullptr);
    frame.draw(Shown());
    // Finishes the render texture; its contents must not be sampled by Present before this.
    frame.display();
}

void Credits::Present(sf::RenderTarget& target)
{
    // The frame fills the target whatever its size; the shader works in the target's pixels.
    const sf::Vector2u size = target.getSize();
    target.setView(
        sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight))));
    const sf::Sprite picture(frame.getTexture());
    if (!crt)
    {
        target.draw(picture);
        return;
    }
    crt->SetUniform("screenResolution",
                    sf::Glsl::Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    crt->Draw(frame.getTexture(),
              sf::FloatRect(0.0f, 0.0f, static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)),
              target);
}

const sf::Drawable& Credits::Shown() const
{
    // Also protects the front and back calls below, which need at least one page.
    if (pages.empty())
    {
        return label;
    }
    const sf::String& shown = label.getString();
    // Compares whole strings, so a half-typed page still shows as text and turns into its logo on
    // the step that completes it. The first page is tested first, so a lone page shows the game's
    // logo.
    if (shown == sf::String(pages.front()->text))
    {
        return gameLogo;
    }
    if (pages.size() > 1 && shown == sf::String(pages[1]->text))
    {
        return makerLogo;
    }
    if (shown == sf::String(pages.back()->text))
    {
        return schoolLogo;
    }
    return label;
}

const std::string& Credits::Text() { return CreditsSource; }

std::vector<std::string> Credits::SplitPages(std::string text)
{
    std::vector<std::string> split;
    while (!text.empty())
    {
        const size_t end = text.find('%');
        split.push_back(text.substr(0, end));
        // Without a '%' the rest of the text is erased, which ends the loop. "a%b" gives "a" and
        // "b", "a%%b" has an empty page between them, and an empty text gives no pages.
        text.erase(0, end == std::string::npos ? std::string::npos : end + 1);
    }
    return split;
}

void Credits::SetPacing(CreditsPacing pacing) { Pacing() = std::move(pacing); }

float Credits::MeasureFrame()
{
    // Works on a copy, so a function that calls SetPacing while running does not destroy itself.
    const auto frameTime = Pacing().frameTime;
    if (frameTime)
    {
        return frameTime();
    }
    // Restarting at each reading makes the result span the whole loop, with the pause and the
    // drawing included.
    return clock.restart().asSeconds();
}

void Credits::Pause()
{
    const auto pause = Pacing().pause;
    if (pause)
    {
        // Replaces the sleep rather than adding to it, so a stepped roll runs without waiting.
        pause(*this);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(PauseMilliseconds));
}
