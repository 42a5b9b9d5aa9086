#pragma once

#include "Miscellaneous/Actor.h"

#include <string>

// The static block level geometry is built from: one solid box tagged "Platform", centred on the
// position and turned by rotation, and on request two 8x8 sensors 4 px inside its top corners
// ("corner_left", "corner_right") for ledge grabs, built only at multiples of 90 degrees. It draws
// nothing; the physics debug view shows it. The flags are read by the player.
class ActorLevelFloorCollider : public Actor
{
public:
    static constexpr float CornerSize = 8.0f;  ///< pixels

    Vec2 size{640.0f, 32.0f};  ///< pixels
    float rotation = 0.0f;     ///< degrees, clockwise on screen
    bool cornerLeftEnabled = false;
    bool cornerRightEnabled = false;
    bool canClimbCorner = true;
    bool traversable = false;  ///< the player may drop down through it

    ActorLevelFloorCollider(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation: the block never moves, so the position is never read back.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    // Editor: the size and rotation are stored as given; the body follows at ApplyProperties.
    float GetRotation() override;
    void SetRotation(float degrees) override;
    Vec2 GetSize() override;
    void SetSize(Vec2 size) override;
    void ApplyProperties() override;

    // Body
    /// Replaces the body with one built from the current fields. A side that is not a positive
    /// number builds the glue's smallest box.
    virtual void CreateBody();

protected:
    /// The fields' defaults only: no body, no properties (a subclass declares its own).
    ActorLevelFloorCollider(GameData* data, const char* name);

private:
    void BuildBody();
};
