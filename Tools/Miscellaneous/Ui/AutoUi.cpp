/*
 * Ties a widget to the scene that is current at its construction and unlinks it on destruction;
 * the other virtuals are neutral defaults for subclasses.
 */
#include "Miscellaneous/Ui/AutoUi.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"

AutoUi::AutoUi(GameData* data) : gameData(data)
{
    // Without a current scene the widget stays unregistered.
    if (data && data->sceneManager)
    {
        scene = data->sceneManager->current;
    }
    if (scene)
    {
        scene->AddUi(this);
    }
}

AutoUi::~AutoUi()
{
    if (scene && scene->ui)
    {
        scene->ui->RemoveFirst(this);
    }
    scene = nullptr;
}

std::string AutoUi::GetTypeName() { return "Ui"; }

void AutoUi::Update(float) {}

void AutoUi::Draw(sf::RenderTarget&) {}

sf::FloatRect AutoUi::GetBounds() { return {}; }
