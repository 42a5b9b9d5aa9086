#pragma once

#include "Miscellaneous/Animation/AnimFrame.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace sf
{
class Sprite;
class Texture;
}
class AssetManager;

// Plays the first clip of a "<base>_Info.txt" file on a sprite it does not own: every step puts the
// frame's rectangle and pivot on the sprite, so the owner only positions, scales and draws it.
// Embedded by value in its owner; several animations may drive the same sprite.
class SpriteAnimation
{
public:
    static constexpr int Loop = 0;
    static constexpr int Once = 1;
    static constexpr int PingPong = 2;
    static constexpr int ForwardThenBackOnce = 3;  ///< any other mode keeps the frame where it is

    sf::Sprite* target = nullptr;    ///< not owned
    sf::Texture* texture = nullptr;  ///< the sheet, owned by the asset cache; null without one
    int current = 0;
    bool frameChanged = true;        ///< the latest update took a step; owners run per-frame effects once
    int last = 0;                    ///< frame count - 1; -1 after a load that found no frame
    float elapsed = 0.0f;            ///< seconds on the current frame
    AssetManager* assets = nullptr;  ///< borrowed; null: frames only, no sheet (logic tests)
    std::vector<AnimFrame> frames;
    int mode = Loop;
    bool finished = false;  ///< modes Once and ForwardThenBackOnce reached their end
    bool reversed = false;  ///< stepping backwards (PingPong, ForwardThenBackOnce)

    /// Takes the asset cache of the game's own GameData (which may be null outside a run).
    SpriteAnimation();
    explicit SpriteAnimation(AssetManager* assets);

    /// Binds sprite, puts "<basePath>.png" on it, reads "<basePath>_Info.txt" and shows frame 0.
    void Load(sf::Sprite* sprite, const std::string& basePath, int mode);
    /// Advances by dt seconds and takes at most one step.
    void Update(float dt);
    /// Back to frame 0 with the sheet put on the sprite again; mode and frameChanged stay.
    void Restart();

    /// The frames of the first clip in an animation text. Lines may end in CR LF; a FRAME line
    /// whose first five numbers are not all finite floats is dropped, and a bad pivot reads as (0, 0).
    [[nodiscard]] static std::vector<AnimFrame> ReadFrames(std::istream& in);

private:
    void ShowFrame(int index);
    void PutSheetOnSprite();
};
