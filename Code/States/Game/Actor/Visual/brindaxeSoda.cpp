/*
 * Turns elapsed time into a frame number and cuts that frame out of a single-row sprite sheet.
 * Update advances the index, ShowFrame moves the cut-out and flags the picture as changed, and
 * Render hands the sheet to the base class. Once the index reaches the frame count, the last frame
 * stays in place until Reset.
 */
#include "States/Game/Actor/Visual/brindaxeSoda.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/DecorationAssetPaths.h"

#include <SFML/Graphics/Texture.hpp>

#include <cmath>

brindaxeSoda::brindaxeSoda(GameData* data) : Channel(data)
{
    frameIndex = 0;
    frameCount = DecorationAssetPaths::AdvertFrameCount;
    frameWidth = DecorationAssetPaths::AdvertFrameSize;
    frameHeight = DecorationAssetPaths::AdvertFrameSize;
    frameTimer = 0.0f;
    frameTime = 0.125f;
    sheet.setTexture(*ChannelAssets(data).GetTexture(DecorationAssetPaths::BrindaxeSoda));
    ShowFrame();
    const float fill = static_cast<float>(Size) / static_cast<float>(frameHeight);
    sheet.setScale(fill, fill);
}

void brindaxeSoda::Update(float dt)
{
    frameTimer += dt;
    // An infinite timer would keep the loop below from ever ending, and NaN would stop the frames
    // for good.
    if (!std::isfinite(frameTimer) || frameTimer < 0.0f)
    {
        frameTimer = 0.0f;
    }
    // With 0.125 s frames, a timer at 0.3 moves two frames on and keeps 0.05.
    while (frameTimer > frameTime)
    {
        ++frameIndex;
        frameTimer -= frameTime;
        if (frameIndex < frameCount)
        {
            ShowFrame();
        }
        else
        {
            // Over: whatever is left of a long step is only the part of a frame it keeps.
            frameTimer = std::fmod(frameTimer, frameTime);
        }
    }
}

sf::Sprite brindaxeSoda::Render() { return RenderPicture(sheet); }

bool brindaxeSoda::IsFinished() { return frameIndex >= frameCount; }

void brindaxeSoda::Reset()
{
    elapsed = 0.0f;
    frameIndex = 0;
    ShowFrame();
}

void brindaxeSoda::ShowFrame()
{
    sheet.setTextureRect({frameIndex * frameWidth, 0, frameWidth, frameHeight});
    pictureChanged = true;
}
