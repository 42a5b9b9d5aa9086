/*
 * Gives a TV programme its clock, its random running time and a texture to paint its picture in.
 */
#include "States/Game/Actor/Visual/Channel.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"

Channel::Channel(GameData* data) : gameData(data) { hasPicture = texture.create(Size, Size); }

void Channel::Update(float dt) { elapsed += dt; }

sf::Sprite Channel::Render() { return {}; }

// Duration starts at 0, so a channel that was not Reset is finished after its first positive step.
bool Channel::IsFinished() { return elapsed > duration; }

void Channel::Reset()
{
    elapsed = 0.0f;
    duration = static_cast<float>(Random::Next() % 8 + 1);
}

sf::Sprite Channel::RenderPicture(const sf::Sprite& picture)
{
    if (!hasPicture)
    {
        return {};
    }
    texture.clear(sf::Color::Transparent);
    texture.draw(picture);
    // SFML needs display() before the texture is read; without it the drawing may be missing.
    texture.display();
    return sf::Sprite(texture.getTexture());
}

AssetManager& ChannelAssets(GameData* data)
{
    if (data != nullptr && data->assets != nullptr)
    {
        return *data->assets;
    }
    static AssetManager* fallback = new AssetManager();
    return *fallback;
}
