#pragma once

#include "Miscellaneous/Core/DelegateBase.h"
#include "Miscellaneous/Core/Vec2.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <array>
#include <memory>

namespace sf
{
class RenderTarget;
class RenderWindow;
class Texture;
}

// A clickable picture with three looks cut from one sheet of three equal bands stacked vertically:
// 0 normal, 1 hover, 2 pressed. A click fires on the release of the left button over the button
// after the button was down over it in the previous update. Embedded by value in its owner, which
// updates and draws it.
class SpriteButton
{
public:
    static constexpr int Normal = 0;
    static constexpr int Hover = 1;
    static constexpr int Pressed = 2;

    bool enabled = true;  ///< false: the mouse is ignored
    Vec2 basePosition;    ///< pixels; the button stands at basePosition + offset
    Vec2 offset;          ///< pixels; owners move it (the menu's parallax)
    sf::Sprite sprite;
    sf::RectangleShape hitRect;  ///< transparent, follows the sprite; drawn only with showHitBox
    int frame = Normal;
    bool disabled = false;                      ///< set by the owner to freeze the button in its current look
    bool pressLatch = false;                    ///< the left button went down while over the button
    std::unique_ptr<DelegateBase<>> listeners;  ///< owned; null until the first listener
    sf::RenderWindow* window = nullptr;         ///< borrowed: the game window, for the mouse
    bool clicked = false;                       ///< true only after the update that fired the listeners
    bool visible = true;                        ///< false: neither drawn nor clickable
    bool showHitBox = false;
    std::array<sf::Text, 3> labels;  ///< one per frame, drawn over the sprite; empty by default
    sf::Vector2u sheetSize;          ///< pixels of the whole sheet

    SpriteButton() = default;
    SpriteButton(const SpriteButton&) = delete;
    SpriteButton& operator=(const SpriteButton&) = delete;

    /// sheet is borrowed and must outlive the button. Positions in frame pixels; originFactor in
    /// parts of a band (0..1); hitScale scales the hit rectangle beyond the sprite's bounds.
    void Init(const sf::Texture& sheet, Vec2 position, Vec2 originFactor, Vec2 scale, Vec2 hitScale);
    /// Init without a texture: the layout only needs the sheet's size (no GL context involved).
    void Layout(sf::Vector2u sheet, Vec2 position, Vec2 originFactor, Vec2 scale, Vec2 hitScale);
    /// Shows band i.
    void SetFrame(int i);
    /// Appends a listener called on every click, in the order added; returns its id.
    int AddListener(std::function<void()> listener);

    /// Once per frame after the owner has set offset: reads the mouse (the input source) relative to
    /// the window.
    void Update();
    /// The same with the mouse given: its position in window pixels and the left button's state.
    void Update(sf::Vector2i mouse, bool leftDown);

    /// What an owner draws: the sprite when visible, the hit rectangle when showHitBox, and the
    /// label of the current frame when visible.
    void Draw(sf::RenderTarget& target) const;

    /// The texture rectangle of band i: full width, a third of the height (integer division).
    [[nodiscard]] static sf::IntRect BandRect(sf::Vector2u sheet, int i);
    /// Left and top edges inside, right and bottom outside.
    [[nodiscard]] bool Contains(sf::Vector2i mouse) const;
};
