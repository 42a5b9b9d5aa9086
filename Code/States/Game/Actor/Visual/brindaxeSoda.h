#pragma once

#include "States/Game/Actor/Visual/Channel.h"

#include <SFML/Graphics/Sprite.hpp>

// The channel of the soda advert: 20 frames of a sprite sheet, one every 0.125 s, filling the
// picture; it is over after the last one and starts again from the first.
class brindaxeSoda : public Channel
{
public:
    sf::Sprite sheet;
    int frameIndex = 0;
    int frameCount = 20;
    int frameWidth = 270;   ///< pixels
    int frameHeight = 270;  ///< pixels
    float frameTimer = 0.0f;
    float frameTime = 0.125f;  ///< seconds per frame

    explicit brindaxeSoda(GameData* data);

    void Update(float dt) override;
    sf::Sprite Render() override;
    /// After the last frame.
    [[nodiscard]] bool IsFinished() override;
    /// Back to the first frame; the frame timer keeps its remainder.
    void Reset() override;

private:
    void ShowFrame();
};
