#pragma once

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Sprite.hpp>

class BloodSplashSystem;

// One flying drop of blood: a small dynamic body that dies on its first contact or when its short
// lifetime runs out. Its blood layer owns it and draws it; it is also an actor of the scene (which
// updates it a second time each frame and may delete it on exit).
class Blood : public Actor
{
public:
    static constexpr float NominalWidth = 25.0f;  ///< pixels: the drop picture's width at scale 1
    static constexpr float BoxSize = 10.0f;       ///< pixels, side of the physics box
    static constexpr float BoxOffset = 1.0f;      ///< pixels, box centre from the body origin on both axes
    static constexpr uint64_t Category = 0x40;
    static constexpr uint64_t Mask = 0x1;  ///< level geometry only

    sf::Sprite sprite;  ///< untextured when the context has no asset cache
    Vec2 scale;         ///< of the sprite
    bool dead = false;
    float lifetime = 0.0f;                ///< seconds left
    Vec2 velocity;                        ///< pixels per second, y down
    bool touched = false;                 ///< died on a contact
    Vec2 touchNormal;                     ///< screen axes, from the drop toward what it touched
    BloodSplashSystem* system = nullptr;  ///< borrowed: the blood layer whose list holds this drop

    /// direction: unit vector, screen axes.
    Blood(GameData* data, Vec2 position, Vec2 direction);
    /// Leaves its blood layer's list, so whoever deletes a drop deletes it once.
    ~Blood() override;

    /// dt in seconds: counts the lifetime down and keeps the body flying along velocity.
    void Update(float dt) override;
    /// Whatever it touched: the drop dies.
    void OnContactBegin(ContactInfo contact) override;

    /// Where the stain goes: on the face the drop touched, else where it is.
    [[nodiscard]] Vec2 StainPoint() const;
};
