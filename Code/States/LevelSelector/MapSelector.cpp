/*
 * Builds a level-choice panel: a scaled picture, a button for each entry of the site table, and a
 * back button at the picture's top-right corner. The constructor does the whole layout, placing
 * the picture first because the back button is located from its bounds. Without an asset cache the
 * same positions and scales go to buttons laid out on an empty sheet.
 */
#include "States/LevelSelector/MapSelector.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/LevelSelectorAssetPaths.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Texture.hpp>

AssetManager& SelectorAssets(GameData* data)
{
    if (data && data->assets)
    {
        return *data->assets;
    }
    // Created on the first call that needs it and never deleted, so the returned reference stays
    // valid even during shutdown.
    static AssetManager* empty = new AssetManager();
    return *empty;
}

namespace
{
/// Lays the button out on its sheet when there is one, else on an empty sheet at the same place.
void PlaceButton(SpriteButton& button, const sf::Texture* sheet, Vec2 position, Vec2 originFactor,
                 float scale)
{
    if (sheet)
    {
        button.Init(*sheet, position, originFactor, {scale, scale}, {1.0f, 1.0f});
    }
    else
    {
        button.Layout({0, 0}, position, originFactor, {scale, scale}, {1.0f, 1.0f});
    }
}
}

MapSelector::MapSelector(Vec2 position) : gameData(GetGameData()), picture(SelectorAssets(GetGameData()))
{
    AssetManager* assets = gameData->assets;
    if (assets)
    {
        picture.SetTexture(LevelSelectorAssetPaths::Map);
    }
    picture.SetScale({PictureScale, PictureScale});
    picture.SetPosition(position);

    const sf::Texture* levelSheet =
        assets ? assets->GetTexture(LevelSelectorAssetPaths::LevelButton) : nullptr;
    for (const LevelSelectorAssetPaths::MapSite& site : LevelSelectorAssetPaths::MapSites)
    {
        SpriteButton& button = buttons[site.levelId];
        // Site coordinates are in the unscaled picture's pixels and shrink with it: a site at x =
        // 100 lands 70 pixels right of position.x.
        PlaceButton(button, levelSheet, position + Vec2(site.x, site.y) * PictureScale, {0.5f, 0.5f},
                    LevelButtonScale);
        // Follows PlaceButton because the label's place is worked out from the button's
        // basePosition.
        SetButtonLabel(button, site.levelId);
    }

    // Read only after scale and position are set, since global bounds include both.
    const sf::FloatRect bounds = picture.sprite.getGlobalBounds();
    const sf::Texture* backSheet = assets ? assets->GetTexture(LevelSelectorAssetPaths::BackButton) : nullptr;
    PlaceButton(backButton, backSheet, {bounds.left + bounds.width, bounds.top}, {0.0f, 0.0f},
                BackButtonScale);
}

void MapSelector::SetButtonLabel(SpriteButton& button, const std::string& text)
{
    sf::Text& label = button.labels[SpriteButton::Hover];
    label.setString(text);
    label.setCharacterSize(LabelSize);
    label.setFillColor(sf::Color::Blue);
    label.setOutlineColor(sf::Color::White);
    label.setOutlineThickness(1.0f);
    const Vec2 at = button.basePosition + LabelShift;
    label.setPosition(at.x, at.y);
    // Without its font the label draws nothing; measuring it would need a GL context for nothing.
    const sf::Font& font = FontTable()[0];
    if (font.getInfo().family.empty())
    {
        return;
    }
    label.setFont(font);
    const sf::FloatRect bounds = label.getLocalBounds();
    // Puts the text's left edge on the label's position and shifts it up by half its height, so it
    // sits beside the button whatever its length.
    label.setOrigin(bounds.left, bounds.height * 0.5f);
}
