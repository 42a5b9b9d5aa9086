#pragma once

#include "Miscellaneous/Actor.h"
#include "States/Game/Actor/Damager.h"

#include <SFML/Window/Keyboard.hpp>

#include <string>

// The arena's stand-in for a fighter: a kinematic block that swings a "Swing" damage area in front of
// itself for a few updates, each hit dealing SwingDamage. Left alone it walks and swings on the arena
// keys; given a swing interval it stands still and swings on that timer instead, so it never reads a
// key the player uses.
class DummyAttacker : public Actor, public Damager
{
public:
    static constexpr float Width = 80.0f;    ///< pixels
    static constexpr float Height = 140.0f;  ///< pixels
    static constexpr float Speed = 420.0f;   ///< pixels per second
    static constexpr float SwingDamage = 25.0f;
    static constexpr int SwingTicks = 8;  ///< updates the swing area stays on, unless set otherwise
    static constexpr Vec2 SwingSize{200.0f, 120.0f};
    static constexpr sf::Keyboard::Key SwingKey = sf::Keyboard::Space;
    static constexpr sf::Keyboard::Key LeftKey = sf::Keyboard::Left;
    static constexpr sf::Keyboard::Key RightKey = sf::Keyboard::Right;

    int facing = 1;  ///< 1 right, -1 left
    bool swingHeld = false;
    int swings = 0;
    float swingInterval = 0.0f;   ///< seconds between swings; 0: the arena keys drive it
    float sinceSwing = 0.0f;      ///< seconds
    int swingTicks = SwingTicks;  ///< updates each swing's area stays on

    DummyAttacker(GameData* data, Vec2 position);

    // Lifetime
    std::string GetTypeName() override;

    // Simulation
    /// Swings when the interval has passed, or, without one, reads the arena keys from the input
    /// source: a fresh press of SwingKey swings.
    void Update(float dt) override;

    // Drawing
    void Draw(sf::RenderTarget& target) override;

    /// Turns to face direction (1 right, -1 left), the swing area with it.
    void Face(int direction);

    // Combat
    /// Switches the swing area on in front for swingTicks updates.
    void Swing();
    void OnHit(ITargetable* target) override;

private:
    void BuildSwingArea();
};
