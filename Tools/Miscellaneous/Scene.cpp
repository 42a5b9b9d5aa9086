#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Screens/ScreenFlash.h"
#include "Miscellaneous/Ui/AutoUi.h"

#include <string>

// The scene's lifetime, its update, the events it is fed and its actor and widget lists. The
// physics step is in ScenePhysics.cpp, the drawing in SceneDraw.cpp, the camera blockers in
// SceneCamera.cpp.

namespace
{
// Deletes every element and the list itself. Each element is taken out before it is deleted, so its
// destructor's own removal finds nothing.
template <typename T>
void DeleteAll(Array<T*>*& list)
{
    if (!list)
    {
        return;
    }
    while (list->count > 0)
    {
        T* element = list->items[0];
        list->Remove(0);
        delete element;
    }
    delete list;
    list = nullptr;
}
}

Scene::Scene(GameData* data)
    : actors(new Array<Actor*>()), ui(new Array<AutoUi*>()), cameraBlockers(new Array<CameraBlocker*>()),
      gameData(data)
{}

Scene::~Scene() { Scene::OnExit(); }

void Scene::OnEnter()
{
    if (!actors)
    {
        actors = new Array<Actor*>();
    }
    if (!ui)
    {
        ui = new Array<AutoUi*>();
    }
    if (!cameraBlockers)
    {
        cameraBlockers = new Array<CameraBlocker*>();
    }

    ReleaseBloodLayer();
    delete screenFlash;
    screenFlash = nullptr;

    CreatePhysicsWorld();

    CreateBloodLayer();
    screenFlash = new ScreenFlash(gameData);

    nameCounter = 0;
    sorted = false;
    bloodMaskDirty = true;
}

void Scene::Update(float dt)
{
    UpdateBloodDrops(dt);
    if (screenFlash)
    {
        screenFlash->Update(dt);
    }

    // Index loops that read the count each step: actors made during the loop update this frame,
    // and an actor that deletes itself lets the next one slip to its index (skipped this frame).
    if (actors)
    {
        for (size_t i = 0; i < actors->count; ++i)
        {
            if (Actor* actor = actors->items[i])
            {
                actor->Update(dt);
            }
        }
    }

    StepPhysics();

    if (ui)
    {
        for (size_t i = 0; i < ui->count; ++i)
        {
            if (AutoUi* widget = ui->items[i])
            {
                widget->Update(dt);
            }
        }
    }

    SweepBloodDrops();
    DesaturateShader::Ease(dt);
}

void Scene::HandleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::TextEntered:
        OnTextEntered(event.text.unicode);
        break;
    case sf::Event::KeyPressed:
        OnKeyPressed(event.key.code);
        break;
    case sf::Event::KeyReleased:
        OnKeyReleased(event.key.code);
        break;
    case sf::Event::MouseButtonPressed:
        OnMouseButtonPressed(event.mouseButton);
        break;
    case sf::Event::MouseButtonReleased:
        OnMouseButtonReleased(event.mouseButton);
        break;
    case sf::Event::MouseMoved:
        OnMouseMoved(event.mouseMove);
        break;
    default:
        break;
    }
}

void Scene::OnExit()
{
    DeleteAll(actors);
    DeleteAll(ui);
    if (cameraBlockers)
    {
        cameraBlockers->Clear();
        delete cameraBlockers;
        cameraBlockers = nullptr;
    }

    bloodMaskDirty = true;
    ReleaseBloodLayer();
    delete screenFlash;
    screenFlash = nullptr;

    // On the switch task this is queued and applied by the main thread's next frame.
    DesaturateShader::SetPercent(1.0f);
    ReleaseSounds();

    // Last: the actors above destroyed their bodies (and the records of their shapes) in it.
    DestroyPhysicsWorld();
}

void Scene::OnKeyPressed(sf::Keyboard::Key key)
{
    if (key == sf::Keyboard::Numpad0 && bloodSplash)
    {
        bloodMaskDirty = true;
    }
}

void Scene::OnKeyReleased(sf::Keyboard::Key) {}

void Scene::OnMouseButtonPressed(sf::Event::MouseButtonEvent) {}

void Scene::OnMouseButtonReleased(sf::Event::MouseButtonEvent) {}

void Scene::OnMouseMoved(sf::Event::MouseMoveEvent) {}

void Scene::OnTextEntered(sf::Uint32) {}

void Scene::AddActor(Actor* actor)
{
    // A derived scene may build actors before it runs the base entry; the list must exist by then.
    if (!actors)
    {
        actors = new Array<Actor*>();
    }
    actors->Add(actor);
    sorted = false;
    // From the Actor constructor this is always the base type name.
    actor->name = actor->GetTypeName() + "_" + std::to_string(nameCounter);
    ++nameCounter;
}

void Scene::RemoveActor(Actor* actor)
{
    if (actors)
    {
        actors->RemoveFirst(actor);
    }
    sorted = false;
}

void Scene::AddUi(AutoUi* widget)
{
    if (!ui)
    {
        ui = new Array<AutoUi*>();
    }
    ui->Add(widget);
    widget->name = widget->GetTypeName() + "_" + std::to_string(ui->count);
}

Array<Actor*> Scene::GetActors() const
{
    Array<Actor*> found;
    if (!actors)
    {
        return found;
    }
    for (Actor* actor : *actors)
    {
        if (actor)
        {
            found.Add(actor);
        }
    }
    return found;
}

void Scene::ReleaseSounds()
{
    // After the actors: they removed their own emitters and listeners; the rest goes here.
    DestroyAllSounds();
}
