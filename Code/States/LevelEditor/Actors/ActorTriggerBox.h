#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

class Interactable;
class Player;

// An invisible sensor the player walks into. In this order of precedence it sends the game to the
// final boss's level, or covers the screen with the tiles, moves the player and uncovers it again;
// then it activates the object it links to. The player leaving it eases the camera's zoom.
class ActorTriggerBox : public Actor
{
public:
    static constexpr float TransitionTime = 0.5f;     ///< seconds per half of the transition
    static constexpr uint64_t SensorCategory = 0x80;  ///< kept apart from the player's own sensors

    Interactable* linkedObject = nullptr;  ///< "Linked Object"; emptied when its actor goes away
    Vec2 size{128.0f, 128.0f};             ///< pixels, centred on the position
    float rotation = 0.0f;                 ///< degrees, clockwise on screen; the sensor turns with it
    bool useTransition = false;            ///< "Transition"
    Vec2 desiredPosition;                  ///< pixels: where the transition puts the player
    float cameraZoom = 1.0f;               ///< "Camera Zoom"
    float cameraZoomDuration = 1.0f;       ///< seconds
    bool transitionCovering = false;       ///< the covering half of this trigger's transition runs
    bool transitionActive = false;         ///< this trigger drives the transition
    Player* transitionPlayer = nullptr;    ///< moved once the screen is covered; forgotten if it goes
    bool goToLastLevel = false;            ///< "Go to last Level"

    ActorTriggerBox(GameData* data, Vec2 position);
    /// A transition it still drives ends with it: the screen is never left covered.
    ~ActorTriggerBox() override;

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Steps the transition this trigger drives, with the frame's dt.
    void Update(float dt) override;

    // Drawing
    /// With debug drawing, a line to the linked object.
    void Draw(sf::RenderTarget& target) override;

    // Contacts
    void OnSensorBegin(ContactInfo contact) override;
    /// The player's damage zone leaving eases the shared "TriggerBox" zoom layer.
    void OnSensorEnd(ContactInfo contact) override;

    // Editor
    float GetRotation() override;
    void SetRotation(float degrees) override;
    Vec2 GetSize() override;
    void SetSize(Vec2 size) override;
    /// Ends a running transition and rebuilds the body from the properties.
    void ApplyProperties() override;

    /// A static body at the position, turned by rotation, holding one sensor of size.
    void CreateBody();
    /// Keeps the listener on the linked actor in step with linkedObject.
    void OnLinkChanged();

protected:
    /// Flags cleared, player forgotten, overlay off; only when this trigger drives the transition.
    void EndTransition();

private:
    void OnLinkedActorGone(Actor* actor);
    void OnPlayerGone(Actor* actor);
    void WatchPlayer(Player* player);
    void StopWatchingPlayer();

    Actor* subscribedActor = nullptr;
    int subscriptionId = -1;
    int playerSubscriptionId = -1;
};
