#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

class AssetManager;
struct GameData;

// One programme of the TV screen: paints itself into a 660 x 660 picture of its own and says when it
// has been on long enough. Owned by its screen, which deletes it through this base. Needs GL.
class Channel
{
public:
    static constexpr unsigned Size = 660;  ///< pixels, both sides of the picture

    GameData* gameData = nullptr;  ///< borrowed
    float elapsed = 0.0f;          ///< seconds shown so far
    float duration = 0.0f;         ///< seconds
    sf::RenderTexture texture;     ///< the picture
    bool hasPicture = false;       ///< texture was made
    bool pictureChanged = true;    ///< moved on since the screen last showed it; the screen clears it

    explicit Channel(GameData* data);
    virtual ~Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// dt in seconds.
    virtual void Update(float dt);
    /// Paints the picture and returns a sprite on it; valid while the channel lives.
    virtual sf::Sprite Render();
    [[nodiscard]] virtual bool IsFinished();
    /// Makes the channel ready for its next appearance: a new random whole duration of 1 to 8 s.
    virtual void Reset();

protected:
    /// Clears the picture to transparent black, draws picture into it and returns a sprite on it.
    sf::Sprite RenderPicture(const sf::Sprite& picture);
};

/// The asset cache of a run, or one of the channels' own for a screen made without one (tests only).
AssetManager& ChannelAssets(GameData* data);
