/*
 * Runs a block that starts swings either on a timer or from the keyboard. Update picks the mode
 * from swingInterval, and both ways end in Swing, which switches on the "Swing" area; Draw shows
 * the slash for as long as that area is on. The area depends on facing, so it is built in the
 * constructor and again on each turn.
 */
#include "Arena/DummyAttacker.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"
#include "Miscellaneous/Physics/Physics.h"
#include "States/Game/Actor/ITargetable.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// Damager is handed the address of body, so it can find the body that is only created further
// down.
DummyAttacker::DummyAttacker(GameData* data, Vec2 position) : Actor(data, position), Damager(&body)
{
    // In front of the floors and out of the blood mask; the arena's camera never moves anyway.
    layer = 1;
    parallaxX = false;
    parallaxY = false;
    body = Physics::CreateBody(data ? data->worldId : b2_nullWorldId, 2,
                               {position.x, position.y, 0.0f, 0.0f, 0.0f}, this, true);
    BuildSwingArea();
    SetAreaEnabled("Swing", false, 0);
}

std::string DummyAttacker::GetTypeName() { return "DummyAttacker"; }

void DummyAttacker::Update(float dt)
{
    Tick();
    if (swingInterval > 0.0f)
    {
        sinceSwing += dt;
        if (sinceSwing >= swingInterval)
        {
            // Time past the interval is dropped, and one update swings at most once: with an
            // interval of 0.5 and steps of 0.2, the swing comes at 0.6 and counting restarts from
            // 0.
            sinceSwing = 0.0f;
            Swing();
        }
        return;
    }
    const InputSource& input = GetInputSource();
    // Both keys together cancel to 0, which neither moves nor turns the block.
    const int walk = (input.IsKeyPressed(RightKey) ? 1 : 0) - (input.IsKeyPressed(LeftKey) ? 1 : 0);
    if (walk != 0)
    {
        position.x += static_cast<float>(walk) * Speed * dt;
        // The actor's position leads here, so the body has to be moved after it.
        Physics::SetPosition(body, position);
        Face(walk);
    }
    const bool held = input.IsKeyPressed(SwingKey);
    if (held && !swingHeld)
    {
        Swing();
    }
    // Remembering the key's state makes a held key swing once; it must be released before it
    // counts again.
    swingHeld = held;
}

void DummyAttacker::Draw(sf::RenderTarget& target)
{
    sf::RectangleShape block({Width, Height});
    block.setOrigin(Width * 0.5f, Height * 0.5f);
    block.setPosition(position.x, position.y);
    block.setFillColor(sf::Color(60, 110, 200));
    block.setOutlineColor(sf::Color(20, 40, 90));
    block.setOutlineThickness(-4.0f);
    target.draw(block);

    // The swing shows while its area is on.
    if (IsAreaEnabled("Swing"))
    {
        sf::RectangleShape slash({SwingSize.x, SwingSize.y * 0.25f});
        // Facing left, the slash hangs from its right end so that it reaches outward: at x 500 it
        // covers 260 to 460, and facing right 540 to 740.
        slash.setOrigin(facing > 0 ? 0.0f : SwingSize.x, SwingSize.y * 0.125f);
        slash.setPosition(position.x + static_cast<float>(facing) * Width * 0.5f, position.y);
        slash.setFillColor(sf::Color(255, 240, 170, 200));
        target.draw(slash);
    }
}

void DummyAttacker::Face(int direction)
{
    if (direction == facing || direction == 0)
    {
        return;
    }
    facing = direction > 0 ? 1 : -1;
    BuildSwingArea();
    // The rebuilt area starts switched off, so turning cuts a running swing short.
    SetAreaEnabled("Swing", false, 0);
}

void DummyAttacker::Swing()
{
    ++swings;
    SetAreaEnabled("Swing", true, swingTicks);
}

void DummyAttacker::OnHit(ITargetable* target)
{
    target->TakeDamage(SwingDamage, {static_cast<float>(facing), 0.0f});
}

void DummyAttacker::BuildSwingArea()
{
    // From the attacker's front edge outward; the pivot puts the box's near side on the offset.
    const Vec2 offset{static_cast<float>(facing) * Width * 0.5f, 0.0f};
    const Vec2 pivot{facing > 0 ? 0.0f : 1.0f, 0.5f};
    AddBoxArea("Swing", SwingDamage, SwingSize, offset, pivot, Damager::AllBits);
}
