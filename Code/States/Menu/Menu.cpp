#include "States/Menu/Menu.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/ShadedSprite.h"
#include "Miscellaneous/Config/AudioVolumes.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Settings/Settings.h"
#include "Miscellaneous/Ui/ButtonSheet.h"
#include "States/Menu/Credits.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>

namespace
{
Vec2 ToVec2(sf::Vector2i v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

float ScaledMusicVolume() { return Menu::MusicVolume * AudioVolumes::Music() / 100.0f; }
}

Menu::Menu(GameData* data) : Scene(data) {}

Menu::~Menu() = default;

Vec2 Menu::ButtonPosition(int i) { return ButtonPoints[static_cast<size_t>(i)] * PanelScale; }

Vec2 Menu::Lean(Vec2 mouse) { return (mouse - ScreenCentre) * LeanFactor; }

void Menu::OnEnter()
{
    // The window belongs to the main thread; this runs on the switch task.
    cursorPending = true;
    // A run without its asset cache (a bare GameData) has no pictures to show: nothing is built.
    if (!initialised && gameData->assets)
    {
        SetUp();
        initialised = true;
    }
    StartMusic();
    // The visit's roll is made by its first update, on the main thread: its render textures and
    // shaders are GL work the switch task need not do beside the main thread's drawing.
    credits.reset();
    Scene::OnEnter();
}

void Menu::SetUp()
{
    AssetManager& assets = *gameData->assets;

    // The grid covers what the menu draws into: the frame, whatever the window's size.
    Vec2 size{static_cast<float>(FrameWidth), static_cast<float>(FrameHeight)};
    if (gameData->frame)
    {
        size = {static_cast<float>(gameData->frame->getSize().x),
                static_cast<float>(gameData->frame->getSize().y)};
    }
    background.Init(size, assets.GetTexture(AssetPaths::MenuGrid));
    background.SetSpeeds(0.1f, 5.0f);
    background.SetAlphas(0.0f, 0.5f);
    background.SetScales(0.01f, 0.5f);
    background.RandomizeDrift({-10.0f, -10.0f}, {10.0f, 10.0f});

    panel = std::make_unique<ShadedSprite>(assets);
    panel->SetTexture(AssetPaths::MenuPanel);
    panel->SetScale({PanelScale, PanelScale});
    panel->SetOrigin({0.5f, 0.5f});
    panel->SetPosition(ScreenCentre);

    BuildButtons();

    music = assets.GetMusic(AssetPaths::MenuMusic);
    if (music)
    {
        music->setLoop(true);
        music->setVolume(ScaledMusicVolume());
    }
}

void Menu::BuildButtons()
{
    void (Menu::*const actions[ButtonCount])() = {&Menu::Continue, &Menu::LoadSave, &Menu::OpenSettings,
                                                  &Menu::RunCredits, &Menu::Leave};
    for (int i = 0; i < ButtonCount; ++i)
    {
        const std::string name = ButtonNames[static_cast<size_t>(i)];
        const std::string path = "Assets/Sprites/Menu/UI/" + name + "Button";
        SpriteButton& button = buttons[static_cast<size_t>(i)];
        EnsureButtonSheet(path, name, FontTable()[0], {SheetWidth, SheetBandHeight});
        if (const sf::Texture* sheet = gameData->assets->GetTexture(path + ".png"))
        {
            button.Init(*sheet, ButtonPosition(i), {0.0f, 0.0f}, {ButtonScale, ButtonScale}, {1.0f, 1.0f});
        }
        // The mouse is read relative to this run's window.
        button.window = gameData->window;
        const auto action = actions[i];
        button.AddListener([this, action] { (this->*action)(); });
    }
}

void Menu::StartMusic()
{
    if (!music)
    {
        return;
    }
    // From its beginning on every visit.
    music->stop();
    music->setVolume(ScaledMusicVolume());
    music->play();
}

void Menu::StopMusic()
{
    if (music)
    {
        music->stop();
    }
}

void Menu::Update(float dt)
{
    if (cursorPending && gameData->window)
    {
        gameData->window->setMouseCursorVisible(true);
        cursorPending = false;
    }
    if (!credits)
    {
        credits = std::make_unique<Credits>(gameData->window, gameData);
    }
    Scene::Update(dt);

    const InputSource& input = GetInputSource();
    const sf::Vector2i mousePixels = input.GetMousePosition(gameData->window);
    const bool leftDown = gameData->window && input.IsMouseButtonPressed(sf::Mouse::Left);
    const Vec2 mouse = ToVec2(mousePixels);
    background.Update(dt, mouse - lastMouse);

    parallaxOffset = Lean(mouse);
    if (panel)
    {
        panel->drawOffset = parallaxOffset;
    }
    if (music && music->getVolume() != ScaledMusicVolume())
    {
        music->setVolume(ScaledMusicVolume());
    }

    const Settings* settings = gameData->settings;
    const bool overlayOpen = settings && settings->open;
    // "Settings" and "Leave" overlap: one release fires one action, the first in order. The press
    // latched on a later button is dropped, so that button neither fires now nor later.
    bool fired = false;
    for (SpriteButton& button : buttons)
    {
        button.offset = parallaxOffset;
        // Frozen under the overlay in their hover look, so a click meant for it never leaks through.
        button.disabled = overlayOpen;
        if (overlayOpen)
        {
            button.SetFrame(SpriteButton::Hover);
        }
        else
        {
            button.enabled = true;
        }
        if (fired)
        {
            button.pressLatch = false;
        }
        button.Update(mousePixels, leftDown);
        fired = fired || button.clicked;
    }
    lastMouse = mouse;
}

void Menu::HandleEvent(const sf::Event& event)
{
    Settings* settings = gameData->settings;
    if (!settings || !settings->open)
    {
        return;
    }
    if (event.type == sf::Event::KeyPressed)
    {
        settings->OnKeyPressed(event.key.code);
    }
    else if (event.type == sf::Event::MouseButtonPressed)
    {
        settings->OnMouseButtonPressed(
            {static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)});
    }
    else if (event.type == sf::Event::MouseMoved)
    {
        settings->OnMouseMoved(
            {static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)});
    }
}

void Menu::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    target.setView(target.getDefaultView());
    background.Draw(target);
    if (panel)
    {
        panel->Draw(target);
    }
    for (const SpriteButton& button : buttons)
    {
        button.Draw(target);
    }
    Settings* settings = gameData->settings;
    if (settings && settings->open)
    {
        settings->Draw(target);
    }
}

void Menu::OnExit()
{
    StopMusic();
    credits.reset();
    Scene::OnExit();
}

void Menu::Continue()
{
    if (gameData->sceneManager)
    {
        gameData->sceneManager->LoadScene("GameSelector");
    }
}

void Menu::LoadSave()
{
    if (gameData->sceneManager)
    {
        gameData->sceneManager->LoadScene("LevelEditor");
    }
}

void Menu::OpenSettings()
{
    if (Settings* settings = gameData->settings)
    {
        settings->open = true;
        settings->tab = 0;
        settings->selectedSlider = 0;
    }
}

void Menu::RunCredits()
{
    StopMusic();
    // The roll runs its own loop on the window and returns after its last page or on a key.
    if (credits)
    {
        credits->Run();
    }
    StartMusic();
}

void Menu::Leave()
{
    if (gameData->window)
    {
        gameData->window->close();
    }
}
