/*
 * Runs a three-look button from layout to click. Layout stores the sheet size and base position
 * that later updates rely on, so it or Init comes first. Each update moves the shapes, tests the
 * mouse against the sprite and picks the band to show; pressLatch carries a press from one update
 * to the next, and a release over the button calls the listeners.
 */
#include "Miscellaneous/Ui/SpriteButton.h"

#include "Miscellaneous/GameData.h"
#include "Miscellaneous/Input/InputSource.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>

sf::IntRect SpriteButton::BandRect(sf::Vector2u sheet, int i)
{
    // A sheet 100 pixels high gives bands of 33 starting at 0, 33 and 66; the last row is unused.
    const int bandHeight = static_cast<int>(sheet.y / 3);
    return {0, i * bandHeight, static_cast<int>(sheet.x), bandHeight};
}

void SpriteButton::Init(const sf::Texture& sheet, Vec2 position, Vec2 originFactor, Vec2 scale, Vec2 hitScale)
{
    sprite.setTexture(sheet);
    Layout(sheet.getSize(), position, originFactor, scale, hitScale);
}

void SpriteButton::Layout(sf::Vector2u sheet, Vec2 position, Vec2 originFactor, Vec2 scale, Vec2 hitScale)
{
    sheetSize = sheet;
    basePosition = position;
    const sf::IntRect band = BandRect(sheet, Normal);
    const float width = static_cast<float>(band.width);
    const float height = static_cast<float>(band.height);

    sprite.setTextureRect(band);
    sprite.setPosition(position.x, position.y);
    // The origin is in unscaled band pixels, since the sprite applies its scale afterwards.
    sprite.setOrigin(width * originFactor.x, height * originFactor.y);
    sprite.setScale(scale.x, scale.y);

    const sf::FloatRect bounds = sprite.getGlobalBounds();
    hitRect.setSize({bounds.width * hitScale.x, bounds.height * hitScale.y});
    hitRect.setPosition(position.x, position.y);
    hitRect.setOrigin(bounds.width * originFactor.x, bounds.height * originFactor.y);
    hitRect.setScale(scale.x, scale.y);
    hitRect.setFillColor(sf::Color::Transparent);

    // A repeated layout also drops a half-finished press and any freeze.
    disabled = false;
    pressLatch = false;
    SetFrame(Normal);
    if (GameData* data = GetGameData())
    {
        window = data->window;
    }
}

void SpriteButton::SetFrame(int i)
{
    frame = i;
    sprite.setTextureRect(BandRect(sheetSize, i));
}

int SpriteButton::AddListener(std::function<void()> listener)
{
    if (!listeners)
    {
        listeners = std::make_unique<DelegateBase<>>();
    }
    return listeners->Add(std::move(listener));
}

void SpriteButton::Update()
{
    // Through the input source, so a scripted mouse drives the owning screen in tests.
    const InputSource& input = GetInputSource();
    sf::Vector2i mouse;
    if (window)
    {
        mouse = input.GetMousePosition(window);
    }
    // Without a window the button counts as up, so no press can begin.
    Update(mouse, window && input.IsMouseButtonPressed(sf::Mouse::Left));
}

void SpriteButton::Update(sf::Vector2i mouse, bool leftDown)
{
    // Done before the early return, so a disabled or hidden button still follows its offset.
    const Vec2 at = basePosition + offset;
    sprite.setPosition(at.x, at.y);
    hitRect.setPosition(at.x, at.y);

    clicked = false;
    if (disabled || !enabled || !visible)
    {
        return;
    }

    if (!Contains(mouse))
    {
        // Leaving with the button held cancels the click.
        SetFrame(Normal);
        pressLatch = false;
        return;
    }
    // Down over the button in one update sets the latch and shows Pressed; up in the next shows
    // Hover and fires once; the one after that clears clicked.
    if (pressLatch)
    {
        if (leftDown)
        {
            SetFrame(Pressed);
            return;
        }
        pressLatch = false;
        SetFrame(Hover);
        if (listeners)
        {
            // The latch is already cleared here, while clicked turns true only after the listeners
            // return.
            listeners->Invoke();
        }
        clicked = true;
        return;
    }
    pressLatch = leftDown;
    SetFrame(leftDown ? Pressed : Hover);
}

bool SpriteButton::Contains(sf::Vector2i mouse) const
{
    // The bounds supply the left and top edges with origin and scale applied. With left 10 and a
    // scaled width of 100, x from 10 to 109 is inside.
    const sf::FloatRect bounds = sprite.getGlobalBounds();
    const sf::IntRect band = sprite.getTextureRect();
    const float width = static_cast<float>(band.width) * sprite.getScale().x;
    const float height = static_cast<float>(band.height) * sprite.getScale().y;
    const float x = static_cast<float>(mouse.x);
    const float y = static_cast<float>(mouse.y);
    return x >= bounds.left && x < bounds.left + width && y >= bounds.top && y < bounds.top + height;
}

void SpriteButton::Draw(sf::RenderTarget& target) const
{
    if (visible)
    {
        target.draw(sprite);
    }
    if (showHitBox)
    {
        target.draw(hitRect);
    }
    // SetFrame accepts any number, so the range is checked before it indexes labels.
    if (visible && frame >= Normal && frame <= Pressed)
    {
        target.draw(labels[static_cast<size_t>(frame)]);
    }
}
