#pragma once

#include "States/Game/Actor/Visual/Channel.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

// The channel of the bouncing logo: it crosses the screen at a steady random speed and turns back at
// every edge. It keeps its place, direction and speed from one appearance to the next.
class VonuTV : public Channel
{
public:
    sf::Sprite logo;                     ///< centred on its position
    sf::Vector2f direction{1.0f, 1.0f};  ///< each +1 or -1
    float logoSpeed = 100.0f;            ///< pixels per second, 100..150

    explicit VonuTV(GameData* data);

    void Update(float dt) override;
    sf::Sprite Render() override;
};
