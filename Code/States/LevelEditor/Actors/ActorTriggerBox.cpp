#include "States/LevelEditor/Actors/ActorTriggerBox.h"

#include "Miscellaneous/Camera/GameCamera.h"
#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Physics/Physics.h"
#include "Miscellaneous/Registry/ActorRegistration.h"
#include "Miscellaneous/Scene.h"
#include "Miscellaneous/SceneManager.h"
#include "Miscellaneous/Screens/TileTransition.h"
#include "States/Game/Actor/Player/Player.h"
#include "States/Game/SelectedLevel.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

SKARN_REGISTER_ACTOR(ActorTriggerBox, "Trigger Box", "Level/Triggers")

namespace
{
constexpr int CubicInOut = 3;
constexpr float MaxSize = 99999.0f;  // pixels
constexpr float MaxRotation = 360.0f;

SceneManager* ManagerOf(GameData* data) { return data ? data->sceneManager : nullptr; }
}

ActorTriggerBox::ActorTriggerBox(GameData* data, Vec2 position) : Actor(data)
{
    this->position = position;
    CreateBody();

    Property place = Property::Declare("Position", Property::Position, &this->position);
    place.onChanged.Add(this, &ActorTriggerBox::ApplyProperties);
    properties.Add(place);
    Property sized = Property::Declare("Size", Property::Position, &size, 1.0f, MaxSize);
    sized.onChanged.Add(this, &ActorTriggerBox::ApplyProperties);
    properties.Add(sized);
    Property turned = Property::Declare("Rotation", Property::Float, &rotation, 0.0f, MaxRotation);
    turned.onChanged.Add(this, &ActorTriggerBox::ApplyProperties);
    properties.Add(turned);
    Property link = Property::Declare("Linked Object", Property::ActorLink, &linkedObject);
    link.linkKind = Property::InteractableLink;
    link.onChanged.Add(this, &ActorTriggerBox::OnLinkChanged);
    properties.Add(link);
    properties.Add(Property::Declare("Transition", Property::Bool, &useTransition));
    properties.Add(Property::Declare("Desired Position", Property::Position, &desiredPosition));
    properties.Add(Property::Declare("Camera Zoom", Property::Float, &cameraZoom));
    properties.Add(Property::Declare("Camera Zoom Duration", Property::Float, &cameraZoomDuration));
    properties.Add(Property::Declare("Go to last Level", Property::Bool, &goToLastLevel));
}

ActorTriggerBox::~ActorTriggerBox()
{
    EndTransition();
    StopWatchingPlayer();
    if (subscribedActor && subscriptionId >= 0)
    {
        subscribedActor->linkChanged.Remove(subscriptionId);
    }
}

std::string ActorTriggerBox::GetTypeName() { return "TriggerBox"; }

void ActorTriggerBox::CreateBody()
{
    const b2WorldId world = gameData ? gameData->worldId : b2_nullWorldId;
    // The body carries the rotation: the sensor itself is always built axis-aligned on it.
    body = Physics::CreateBody(world, 0, {position.x, position.y, rotation, 0.0f, 0.0f}, this, true);
    const b2ShapeId sensor =
        Physics::AddSensorBox(body, {0.0f, 0.0f, 0.0f, size.x, size.y}, "Trigger \"" + name + "\"");
    Physics::SetCategoryBits(sensor, SensorCategory);
}

void ActorTriggerBox::ApplyProperties()
{
    // A trigger rebuilt mid-run (undo, leaving play mode) must not leave the screen covered.
    EndTransition();
    OnLinkChanged();
    if (b2Body_IsValid(body))
    {
        Physics::DestroyBody(body);
    }
    CreateBody();
}

void ActorTriggerBox::OnLinkChanged()
{
    Actor* linked = linkedObject;
    if (linked == subscribedActor)
    {
        return;
    }
    if (subscribedActor && subscriptionId >= 0)
    {
        subscribedActor->linkChanged.Remove(subscriptionId);
    }
    subscriptionId = -1;
    subscribedActor = linked;
    if (linked)
    {
        subscriptionId = linked->linkChanged.Add(this, &ActorTriggerBox::OnLinkedActorGone);
    }
}

void ActorTriggerBox::OnLinkedActorGone(Actor*)
{
    // The actor's listener list is being freed: nothing to remove from it.
    subscriptionId = -1;
    subscribedActor = nullptr;
    linkedObject = nullptr;
}

void ActorTriggerBox::WatchPlayer(Player* player)
{
    StopWatchingPlayer();
    transitionPlayer = player;
    if (player)
    {
        playerSubscriptionId = player->linkChanged.Add(this, &ActorTriggerBox::OnPlayerGone);
    }
}

void ActorTriggerBox::StopWatchingPlayer()
{
    if (transitionPlayer && playerSubscriptionId >= 0)
    {
        transitionPlayer->linkChanged.Remove(playerSubscriptionId);
    }
    playerSubscriptionId = -1;
    transitionPlayer = nullptr;
}

void ActorTriggerBox::OnPlayerGone(Actor*)
{
    playerSubscriptionId = -1;
    transitionPlayer = nullptr;
}

void ActorTriggerBox::EndTransition()
{
    if (!transitionActive)
    {
        return;
    }
    transitionActive = false;
    transitionCovering = false;
    StopWatchingPlayer();
    if (SceneManager* manager = ManagerOf(gameData))
    {
        manager->overlayTransition = false;
    }
}

void ActorTriggerBox::OnSensorBegin(ContactInfo contact)
{
    if (!contact.other || contact.other->name != "Player")
    {
        return;
    }
    auto* player = dynamic_cast<Player*>(contact.other);
    if (!player)
    {
        return;
    }

    SceneManager* manager = ManagerOf(gameData);
    if (goToLastLevel)
    {
        SelectedLevelId = "FinalBoss";
        if (manager)
        {
            manager->LoadScene("Game");
        }
        return;
    }

    if (useTransition && !transitionCovering && !transitionActive && manager && manager->transition)
    {
        WatchPlayer(player);
        transitionCovering = true;
        transitionActive = true;
        manager->overlayTransition = true;
        // The scene's tiles run out until only the loading screen shows.
        manager->transition->Start(TransitionTime, false);
    }

    if (linkedObject)
    {
        linkedObject->Interact();
    }
}

void ActorTriggerBox::Update(float dt)
{
    if (!transitionActive)
    {
        return;
    }
    SceneManager* manager = ManagerOf(gameData);
    TileTransition* tiles = manager ? manager->transition : nullptr;
    if (!tiles)
    {
        EndTransition();
        return;
    }
    if (!tiles->IsFinished())
    {
        tiles->Update(dt);
    }
    if (!transitionCovering)
    {
        if (tiles->IsFinished())
        {
            EndTransition();
        }
        return;
    }
    if (!tiles->IsFinished())
    {
        return;
    }
    if (transitionPlayer)
    {
        transitionPlayer->position = desiredPosition;
        transitionPlayer->SyncBodyTransform();
    }
    tiles->Start(TransitionTime, true);
    transitionCovering = false;
    StopWatchingPlayer();
}

void ActorTriggerBox::OnSensorEnd(ContactInfo contact)
{
    if (contact.otherTag != "Player_Damage_Zone")
    {
        return;
    }
    SceneManager* manager = ManagerOf(gameData);
    Scene* scene = manager ? manager->current : nullptr;
    if (scene && scene->camera)
    {
        scene->camera->ZoomTo("TriggerBox", cameraZoom, cameraZoomDuration, CubicInOut);
    }
}

void ActorTriggerBox::Draw(sf::RenderTarget& target)
{
    if (!linkedObject || !gameData || !gameData->debugDraw)
    {
        return;
    }
    const Vec2 to = linkedObject->position;
    const sf::Vertex line[] = {
        sf::Vertex({position.x, position.y}, sf::Color::Magenta),
        sf::Vertex({to.x, to.y}, sf::Color::Cyan),
    };
    target.draw(line, 2, sf::Lines);
}

float ActorTriggerBox::GetRotation() { return rotation; }

void ActorTriggerBox::SetRotation(float degrees) { rotation = degrees; }

Vec2 ActorTriggerBox::GetSize() { return size; }

void ActorTriggerBox::SetSize(Vec2 newSize) { size = newSize; }
