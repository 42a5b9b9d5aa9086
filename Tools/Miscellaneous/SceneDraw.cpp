#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/ScreenFlash.h"
#include "Miscellaneous/Ui/AutoUi.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <string>

// The scene's drawing: actors by layer through their parallax views, the scene effects (blood layer
// and flash), the physics debug view and the widgets.

namespace
{
const std::string PlayerName = "Player";  // a string, so most names fail on their length

// Which view the previous actor was drawn with, so consecutive actors of one band share it.
struct ViewKey
{
    bool parallax = false;
    int layer = 0;
    bool alongX = false;
    bool alongY = false;

    bool operator==(const ViewKey&) const = default;
};
}

void Scene::Draw(sf::RenderTarget& target)
{
    SortActorsByLayer();
    if (bloodEnabled)
    {
        BuildBloodCollisionMask();
    }

    sf::RenderTexture* frameTexture = gameData ? gameData->frame : nullptr;
    sf::RenderTarget& frame = frameTexture ? static_cast<sf::RenderTarget&>(*frameTexture) : target;
    const sf::View baseView = camera ? camera->view : frame.getDefaultView();

    frame.setView(baseView);
    frame.clear(sf::Color::Transparent);
    ViewKey current;

    // The blood layer and the flash go right under the first "Player", or over everything without one.
    bool playerMet = false;
    const auto drawEffects = [&] {
        frame.setView(baseView);
        current = ViewKey{};
        DrawBloodLayer(frame);
        if (screenFlash)
        {
            screenFlash->Draw(frame);
        }
    };

    for (size_t i = 0; actors && i < actors->count; ++i)
    {
        Actor* actor = actors->items[i];
        if (!actor)
        {
            continue;
        }
        const int layer = std::clamp(actor->layer, BackLayer, FrontLayer);

        if (!playerMet && actor->name == PlayerName)
        {
            playerMet = true;
            drawEffects();
        }

        ViewKey wanted;
        if (camera && parallaxEnabled && (actor->parallaxX || actor->parallaxY) && layer != 0)
        {
            wanted = ViewKey{true, layer, actor->parallaxX, actor->parallaxY};
        }
        if (!(wanted == current))
        {
            frame.setView(wanted.parallax ? ParallaxView(baseView, layer, wanted.alongX, wanted.alongY)
                                          : baseView);
            current = wanted;
        }

        // A blood drop draws nothing itself (its layer batches them all), so no type test here.
        actor->Draw(frame);
    }
    if (!playerMet)
    {
        drawEffects();
    }

    if (frameTexture)
    {
        frameTexture->display();
    }

    target.setView(baseView);
    if (gameData && gameData->debugDraw)
    {
        DrawPhysicsDebug(target);
    }

    target.setView(target.getDefaultView());
    for (size_t i = 0; ui && i < ui->count; ++i)
    {
        if (AutoUi* widget = ui->items[i])
        {
            widget->Draw(target);
        }
    }
}

void Scene::SortActorsByLayer()
{
    if (sorted || !actors)
    {
        return;
    }
    if (actors->count >= 2)
    {
        // Stable, so actors of equal layer and depth keep their insertion order frame after frame.
        std::stable_sort(actors->begin(), actors->end(), [](const Actor* a, const Actor* b) {
            if (!a || !b)
            {
                return !a && b;
            }
            if (a->layer != b->layer)
            {
                return a->layer < b->layer;
            }
            return a->depth < b->depth;
        });
    }
    sorted = true;
}

float Scene::ParallaxFactor(int layer)
{
    const int l = std::clamp(layer, BackLayer, FrontLayer);
    if (l == BackLayer)
    {
        return 0.0f;
    }
    if (l == BackLayer + 1)
    {
        return 0.01f;
    }
    if (l < 0)
    {
        return static_cast<float>(10 + l) / 10.0f * 0.95f + 0.06f;
    }
    if (l > 0)
    {
        return static_cast<float>(l) / 5.0f * 0.5f + 1.0f;
    }
    return 1.0f;
}

sf::View Scene::ParallaxView(const sf::View& cameraView, int layer, bool alongX, bool alongY)
{
    sf::View view = cameraView;
    const float factor = ParallaxFactor(layer);
    const sf::Vector2f size = cameraView.getSize();
    sf::Vector2f centre = cameraView.getCenter();
    if (alongX)
    {
        centre.x = (centre.x - size.x * 0.5f) * factor + size.x * 0.5f;
    }
    if (alongY)
    {
        centre.y = (centre.y - size.y * 0.5f) * factor + size.y * 0.5f;
    }
    view.setCenter(centre);
    return view;
}

void Scene::DrawPhysicsDebug(sf::RenderTarget& target)
{
    if (!gameData || !gameData->sceneManager || !b2World_IsValid(gameData->worldId))
    {
        return;
    }
    b2DebugDraw draw = gameData->sceneManager->debugDraw;
    draw.context = &target;
    b2World_Draw(gameData->worldId, &draw);
}
