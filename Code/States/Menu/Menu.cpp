#include "States/Menu/Menu.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Settings/Settings.h"
#include "Miscellaneous/Ui/ButtonSheet.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>

Menu::Menu(GameData* data) : Scene(data), titleCard("Menu", sf::Color(28, 30, 62), sf::Color(222, 62, 44)) {}

Vec2 Menu::ButtonPosition(int i) { return ButtonPoints[static_cast<size_t>(i)] * PanelScale; }

void Menu::OnEnter()
{
    // A run without its asset cache (a bare GameData) has no pictures to show: nothing is built.
    if (!initialised && gameData->assets)
    {
        BuildButtons();
        initialised = true;
    }
    Scene::OnEnter();
}

void Menu::BuildButtons()
{
    void (Menu::*const actions[ButtonCount])() = {&Menu::Continue, &Menu::LoadSave, &Menu::OpenSettings,
                                                  nullptr, &Menu::Leave};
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
        // "Credits" has no roll to run yet.
        if (void(Menu::*action)() = actions[i])
        {
            button.AddListener([this, action] { (this->*action)(); });
        }
    }
}

void Menu::Update(float dt)
{
    Scene::Update(dt);

    const Settings* settings = gameData->settings;
    const bool overlayOpen = settings && settings->open;
    // "Settings" and "Leave" overlap: one release fires one action, the first in order. The press
    // latched on a later button is dropped, so that button neither fires now nor later.
    bool fired = false;
    for (SpriteButton& button : buttons)
    {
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
        button.Update();
        fired = fired || button.clicked;
    }
}

void Menu::Draw(sf::RenderTarget& target)
{
    Scene::Draw(target);
    titleCard.DrawCard(target);
    for (const SpriteButton& button : buttons)
    {
        button.Draw(target);
    }
    if (Settings* settings = gameData->settings)
    {
        settings->Draw(target);
    }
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

void Menu::Leave()
{
    if (gameData->window)
    {
        gameData->window->close();
    }
}
