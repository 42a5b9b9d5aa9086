#pragma once

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <string>

class ActorLevelFloorCollider;

// The lift that leads out of a level: a room of six static blocks (roof, floor, two upper walls and
// two doors) drawn with the elevator picture, and a sensor that takes the player back to the level
// selector. The door on its chosen side slides open over animTime seconds from the first update; an
// activation (through a link, or the death of an arena's boss) opens it once more.
class Lift : public Interactable
{
public:
    static constexpr float DefaultAnimTime = 2.0f;  ///< seconds
    /// Pixels below the position to the floor's top: where a lift's floor meets the level's.
    static constexpr float FloorTop = 265.0f;
    static constexpr float TriggerWidth = 100.0f;   ///< pixels, centred on the position
    static constexpr float TriggerHeight = 320.0f;  ///< pixels

    int direction = 0;       ///< 0: the door moves from closed to open; 1: back
    bool used = false;       ///< Interact has run once
    bool animating = false;  ///< a movement started by Interact (or a boss's death) still runs
    Vec2 lastPosition;       ///< the position at the last LayoutColliders
    ActorLevelFloorCollider* roof = nullptr;  ///< owned, like the five below; in no scene's list
    ActorLevelFloorCollider* floor = nullptr;
    ActorLevelFloorCollider* leftWall = nullptr;
    ActorLevelFloorCollider* rightWall = nullptr;
    ActorLevelFloorCollider* rightDoor = nullptr;
    ActorLevelFloorCollider* leftDoor = nullptr;
    Vec2 rightDoorClosed;  ///< world pixels, the ends of the two door paths
    Vec2 leftDoorClosed;
    Vec2 rightDoorOpen;
    Vec2 leftDoorOpen;
    ShadedSprite liftSprite;
    ShadedSprite doorSprite;
    bool doorOnRight = true;           ///< "Door in rightside": which door slides
    float elapsed = 0.0f;              ///< seconds into the door movement
    float animTime = DefaultAnimTime;  ///< seconds the door movement lasts

    Lift(GameData* data, Vec2 position);
    ~Lift() override;

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Follows a moved position and slides the chosen door; a finished movement clears animating.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Contacts
    /// The player entering the trigger goes back to the level selector.
    void OnSensorBegin(ContactInfo contact) override;

    // Editor
    bool CanResize() override;
    void ApplyProperties() override;

    // Activation
    /// The first call restarts the door's opening; later calls do nothing.
    void Interact() override;

    /// Puts the six blocks round the position, both doors closed, and the lift's body on the position.
    virtual void LayoutColliders();

private:
    void PlaceColliders();
};
