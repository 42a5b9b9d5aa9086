#pragma once

#include "Miscellaneous/Assets/ShadedSprite.h"
#include "States/LevelEditor/Actors/ActorLevelFloorCollider.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

// A door placed in a level: a floor collider whose "Platform" box exists only while the door is
// closed (and has a collider), and then blocks only the player's damage box. It switches at once,
// drawn with the closed or open half of its picture and a translucent red or green rectangle. It is
// no Interactable: only its "Is Activated" property and Toggle change its state.
class LevelDoor : public ActorLevelFloorCollider
{
public:
    static constexpr uint64_t BoxCategory = 0x1;
    static constexpr uint64_t BoxMask = 0x4;  ///< the player's damage box

    Vec2 spriteSize{1.0f, 1.0f};     ///< "Sprite Size": scale of the picture
    float moveSpeed = 128.0f;        ///< "Move Speed": kept with the level, read by nothing
    bool isOpen = false;             ///< "Is Activated"
    bool closedBodyBuilt = false;    ///< Draw rebuilt the body since the door last closed
    bool hasCollider = true;         ///< "Has Collider": a closed door blocks
    int shownFrame = 0;              ///< 0 closed half, 1 open half of the picture
    ShadedSprite* sprite = nullptr;  ///< owned
    sf::Color closedColour = sf::Color::White;
    sf::Color openColour = sf::Color::White;

    LevelDoor(GameData* data, Vec2 position);
    ~LevelDoor() override;

    // Lifetime
    std::string GetTypeName() override;

    // Drawing
    /// The picture's half for the state, the blocking box rebuilt once after closing, the picture
    /// and the state's rectangle (in every scene).
    void Draw(sf::RenderTarget& target) override;

    // Body
    /// A body on the position; its box only when closed with a collider.
    void CreateBody() override;

    // State
    /// Opens a closed door and closes an open one; the body follows when the door has a collider.
    virtual void Toggle();

private:
    void ShowFrame(int frame);
};
