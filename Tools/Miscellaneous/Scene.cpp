#include "Miscellaneous/Scene.h"

#include "Miscellaneous/Assets/DesaturateShader.h"
#include "Miscellaneous/Camera/CameraBlocker.h"
#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Physics/PhysicsApi.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/ScreenFlash.h"
#include "Miscellaneous/Ui/AutoUi.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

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

constexpr float PhysicsTimeStep = 1.0f / 60.0f;  // seconds, whatever the frame time

// One side of a physics event. Copied out of the shape's user data before any handler runs: a
// handler that destroys a body frees the records of its shapes.
struct EventSide
{
    Actor* actor = nullptr;  // borrowed; null for a shape without user data
    std::string tag;
};

EventSide SideOf(b2ShapeId shape)
{
    const auto* data = static_cast<const ShapeUserData*>(b2Shape_GetUserData(shape));
    if (!data)
    {
        return {};
    }
    return {data->actor, data->tag};
}

ContactInfo SeenBy(const EventSide& own, const EventSide& other, Vec2 normal)
{
    return {other.actor, normal, own.tag, other.tag};
}

using ContactHandler = void (Actor::*)(ContactInfo);

// A contact pair: A's actor first with the normal as given, then B's with it negated.
void DeliverContact(const EventSide& a, const EventSide& b, Vec2 normalFromA, ContactHandler handler)
{
    if (a.actor)
    {
        (a.actor->*handler)(SeenBy(a, b, normalFromA));
    }
    if (b.actor)
    {
        (b.actor->*handler)(SeenBy(b, a, -normalFromA));
    }
}

bool BothValid(b2ShapeId a, b2ShapeId b) { return b2Shape_IsValid(a) && b2Shape_IsValid(b); }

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

        if (!playerMet && actor->name == "Player")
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

        if (!IsBloodDrop(actor))
        {
            actor->Draw(frame);
        }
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
        for (size_t i = 0; i < actors->count; ++i)
        {
            if (actors->items[i] == actor)
            {
                actors->Remove(i);
                break;
            }
        }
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

Vec2 Scene::ApplyCameraBlockers(Vec2 centre)
{
    if (!cameraBlockersEnabled || !camera || !cameraBlockers)
    {
        return centre;
    }

    cameraBlockers->Clear();
    for (size_t i = 0; actors && i < actors->count; ++i)
    {
        if (auto* blocker = dynamic_cast<CameraBlocker*>(actors->items[i]))
        {
            cameraBlockers->Add(blocker);
        }
    }

    const float w = camera->view.getSize().x;
    const float h = camera->view.getSize().y;
    for (CameraBlocker* blocker : *cameraBlockers)
    {
        if (!blocker->active)
        {
            continue;
        }
        const float viewLeft = centre.x - w * 0.5f;
        const float viewTop = centre.y - h * 0.5f;
        const float viewRight = viewLeft + w;
        const float viewBottom = viewTop + h;
        const sf::FloatRect bounds = blocker->GetBounds();
        const float left = bounds.left;
        const float top = bounds.top;
        const float right = left + bounds.width;
        const float bottom = top + bounds.height;

        // Open intervals: rectangles that only touch do not overlap.
        if (!(viewLeft < right && left < viewRight && viewTop < bottom && top < viewBottom))
        {
            continue;
        }

        // The shorter way out on each axis; ties go right and down.
        float dx = right - viewLeft;
        if (dx > viewRight - left)
        {
            dx = -(viewRight - left);
        }
        float dy = bottom - viewTop;
        if (dy > viewBottom - top)
        {
            dy = -(viewBottom - top);
        }

        if (blocker->blockX && (!blocker->blockY || std::fabs(dy) > std::fabs(dx)))
        {
            centre.x += dx;
        }
        else if (blocker->blockY)
        {
            centre.y += dy;
        }
    }
    return centre;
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

void Scene::BuildBloodCollisionMask()
{
    if (!bloodSplash || !bloodMaskDirty)
    {
        return;
    }
    // The mask itself is drawn by the blood layer's module.
    bloodMaskDirty = false;
}

void Scene::StepPhysics()
{
    if (!gameData || !b2World_IsValid(gameData->worldId))
    {
        return;
    }
    const b2WorldId world = gameData->worldId;
    b2World_Step(world, PhysicsTimeStep, gameData->subSteps);
    DispatchContactEvents(world);
    DispatchSensorEvents(world);
}

Vec2 Scene::AxisNormal(b2ShapeId a, b2ShapeId b)
{
    if (!BothValid(a, b))
    {
        return {0.0f, 0.0f};
    }
    const Vec2 d = b2Body_GetPosition(b2Shape_GetBody(b)) - b2Body_GetPosition(b2Shape_GetBody(a));
    if (std::fabs(d.x) >= std::fabs(d.y))
    {
        return {d.x >= 0.0f ? 1.0f : -1.0f, 0.0f};
    }
    return {0.0f, d.y >= 0.0f ? 1.0f : -1.0f};
}

// The event arrays stay as they are while handlers run: whatever a handler destroys raises its end
// events for the next step. An event is dropped when a shape of it is gone by the time it comes up.
void Scene::DispatchContactEvents(b2WorldId world)
{
    const b2ContactEvents events = b2World_GetContactEvents(world);
    for (int i = 0; i < events.beginCount; ++i)
    {
        const b2ContactBeginTouchEvent& event = events.beginEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB), event.manifold.normal,
                           &Actor::OnContactBegin);
        }
    }
    for (int i = 0; i < events.endCount; ++i)
    {
        const b2ContactEndTouchEvent& event = events.endEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB),
                           AxisNormal(event.shapeIdA, event.shapeIdB), &Actor::OnContactEnd);
        }
    }
    for (int i = 0; i < events.hitCount; ++i)
    {
        const b2ContactHitEvent& event = events.hitEvents[i];
        if (BothValid(event.shapeIdA, event.shapeIdB))
        {
            DeliverContact(SideOf(event.shapeIdA), SideOf(event.shapeIdB), event.normal,
                           &Actor::OnContactHit);
        }
    }
}

// The sensor's actor first, then the visitor's; each normal points from the receiver's body toward
// the other's, taken when that call is made.
void Scene::DispatchSensorEvents(b2WorldId world)
{
    const b2SensorEvents events = b2World_GetSensorEvents(world);
    for (int i = 0; i < events.beginCount; ++i)
    {
        const b2ShapeId sensorShape = events.beginEvents[i].sensorShapeId;
        const b2ShapeId visitorShape = events.beginEvents[i].visitorShapeId;
        if (!BothValid(sensorShape, visitorShape))
        {
            continue;
        }
        const EventSide sensor = SideOf(sensorShape);
        const EventSide visitor = SideOf(visitorShape);
        if (sensor.actor)
        {
            sensor.actor->OnSensorBegin(SeenBy(sensor, visitor, AxisNormal(sensorShape, visitorShape)));
        }
        // A trigger may take the visitor (or itself) out of the scene: then the visitor hears nothing.
        if (sensor.actor && visitor.actor && HasActor(sensor.actor) && HasActor(visitor.actor))
        {
            visitor.actor->OnSensorBegin(SeenBy(visitor, sensor, AxisNormal(visitorShape, sensorShape)));
        }
    }
    for (int i = 0; i < events.endCount; ++i)
    {
        const b2ShapeId sensorShape = events.endEvents[i].sensorShapeId;
        const b2ShapeId visitorShape = events.endEvents[i].visitorShapeId;
        if (!BothValid(sensorShape, visitorShape))
        {
            continue;
        }
        const EventSide sensor = SideOf(sensorShape);
        const EventSide visitor = SideOf(visitorShape);
        if (sensor.actor)
        {
            sensor.actor->OnSensorEnd(SeenBy(sensor, visitor, AxisNormal(sensorShape, visitorShape)));
        }
        if (visitor.actor)
        {
            visitor.actor->OnSensorEnd(SeenBy(visitor, sensor, AxisNormal(visitorShape, sensorShape)));
        }
    }
}

bool Scene::HasActor(const Actor* actor) const
{
    if (!actors)
    {
        return false;
    }
    for (size_t i = 0; i < actors->count; ++i)
    {
        if (actors->items[i] == actor)
        {
            return true;
        }
    }
    return false;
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

void Scene::CreatePhysicsWorld()
{
    if (!gameData)
    {
        return;
    }
    // A fresh world on every entry; the scene's exit destroys it again.
    const b2WorldId world = b2CreateWorld(&gameData->worldDef);
    b2World_EnableSleeping(world, false);
    LogLine("Physics World created", LogLevel::Success, false);
    gameData->worldId = world;
    physicsWorld = world;
}

void Scene::DestroyPhysicsWorld()
{
    // Only the world this scene made: a scene that never entered leaves the current one alone.
    b2DestroyWorld(physicsWorld);
    if (gameData && gameData->worldId == physicsWorld)
    {
        gameData->worldId = b2_nullWorldId;
    }
    physicsWorld = b2_nullWorldId;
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

void Scene::CreateBloodLayer()
{
    // The blood layer is made here once its module exists; until then bloodSplash stays null.
}

void Scene::ReleaseBloodLayer() { bloodSplash = nullptr; }

void Scene::UpdateBloodDrops(float) {}

void Scene::SweepBloodDrops() {}

void Scene::DrawBloodLayer(sf::RenderTarget&) {}

bool Scene::IsBloodDrop(const Actor*) const { return false; }

void Scene::ReleaseSounds()
{
    // The sound player's lists (emitters, listeners, playing sounds) are emptied here once it exists.
}
