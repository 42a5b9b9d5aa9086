#include "States/Game/Actor/Visual/VonuTV.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DecorationAssetPaths.h"
#include "Miscellaneous/Core/Random.h"

#include <SFML/Graphics/Texture.hpp>

namespace
{
float DirectionOf(int number) { return number % 2 == 1 ? 1.0f : -1.0f; }
}

VonuTV::VonuTV(GameData* data) : Channel(data)
{
    logo.setTexture(*ChannelAssets(data).GetTexture(DecorationAssetPaths::LogoVonu), true);
    const sf::FloatRect local = logo.getLocalBounds();
    logo.setOrigin(local.left + local.width * 0.5f, local.top + local.height * 0.5f);
    logo.setScale(DecorationAssetPaths::LogoScale, DecorationAssetPaths::LogoScale);
    logo.setPosition(Size * 0.5f, Size * 0.5f);
    direction.y = DirectionOf(Random::Next());
    direction.x = DirectionOf(Random::Next());
    logoSpeed = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max) * 50.0f + 100.0f;
    duration = static_cast<float>(Random::Next() % 8 + 1);
}

void VonuTV::Update(float dt)
{
    logo.move(direction * (logoSpeed * dt));
    // Each edge sends the logo back inside, rather than flipping its way: a logo that went past an
    // edge by more than its next step would otherwise turn again and again and stay stuck there.
    const sf::FloatRect bounds = logo.getGlobalBounds();
    const auto side = static_cast<float>(Size);
    if (bounds.left < 0.0f)
    {
        direction.x = 1.0f;
    }
    else if (bounds.left + bounds.width > side)
    {
        direction.x = -1.0f;
    }
    if (bounds.top < 0.0f)
    {
        direction.y = 1.0f;
    }
    else if (bounds.top + bounds.height > side)
    {
        direction.y = -1.0f;
    }
    elapsed += dt;
    pictureChanged = pictureChanged || dt != 0.0f;
}

sf::Sprite VonuTV::Render() { return RenderPicture(logo); }
