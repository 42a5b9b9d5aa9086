#pragma once

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

// A lever placed in a level: it relays an activation to the object in its "Linked object" link, and
// setting its "Is Activated" property activates it too. Drawn as a housing over a handle that swings
// to -45 degrees when activated and +45 when not, with a red line to its link. It listens to the
// linked object's going away, so the link never outlives its target.
class LevelLever : public Interactable
{
public:
    static constexpr float HandleDrop = 75.0f;  ///< pixels from the position down to the handle's pivot
    static constexpr float OnAngle = -45.0f;    ///< degrees
    static constexpr float OffAngle = 45.0f;    ///< degrees

    Interactable* linkedObject = nullptr;  ///< "Linked object"; borrowed
    Vec2 size{16.0f, 48.0f};               ///< "Size": for the editor only
    float rotation = 0.0f;                 ///< "Rotation", degrees
    Vec2 spriteSize{1.0f, 1.0f};           ///< "Sprite Size": scale of both pictures and the pivot offset
    float initialHandleAngle = OnAngle;    ///< degrees
    float handleAngle = OnAngle;           ///< degrees, relative to the lever
    float rotationSpeed = 360.0f;          ///< "Rotation Speed", degrees per second
    bool isActivated = false;              ///< "Is Activated"
    float interactionRadius = 64.0f;       ///< "Interaction Radius": half the bounds' side
    ShadedSprite* handleSprite = nullptr;  ///< owned
    ShadedSprite* baseSprite = nullptr;    ///< owned
    sf::Color offColour = sf::Color::Red;
    sf::Color onColour = sf::Color::Green;
    Actor* subscribedActor = nullptr;  ///< whose linkChanged holds this lever's listener
    int subscriptionId = -1;
    bool forwarding = false;  ///< an activation is being passed on

    LevelLever(GameData* data, Vec2 position);
    ~LevelLever() override;

    // Lifetime
    std::string GetTypeName() override;

    // Simulation: nothing moves; the handle swings while drawn.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The square of side 2 * interactionRadius round the position.
    sf::FloatRect GetBounds() override;
    float GetRotation() override;
    void SetRotation(float degrees) override;
    Vec2 GetSize() override;
    void SetSize(Vec2 size) override;
    /// Rebuilds the body: an ownerless 1 px circle tagged "Lever".
    void ApplyProperties() override;

    // Activation
    /// Passes the activation to the linked object. An activation that comes back round while this
    /// one is still being passed on (a lever linked to itself, a ring of levers) is ignored.
    void Interact() override;

    // Link
    /// Listens to exactly the linked object's going away.
    void OnLinkChanged();
    /// The linked object is going away: the link empties before its memory goes.
    void OnLinkedActorGone(Actor* gone);

private:
    void BuildBody();
    void OnActivatedChanged();
    void Unsubscribe();
};
