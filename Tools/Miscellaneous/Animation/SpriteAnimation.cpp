/*
 * Turns a text list of frames into timed steps on a borrowed sprite. Load binds the sprite, its
 * sheet and the frames, and must come before Update, which adds up time and moves the frame index
 * by the rules of the mode. ShowFrame is the one place where a frame's rectangle and pivot reach
 * the sprite. With no frames, or once finished, Update does nothing.
 */
#include "Miscellaneous/Animation/SpriteAnimation.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace
{
// A whole token as a finite float. The tool writes the default stream form (signs, fractions,
// exponents); a value that overflows a float, "inf", "nan" or trailing junk is a format error.
bool ParseFloat(std::string_view token, float& value)
{
    // from_chars accepts no leading plus, so it is removed first: "+0.5" reads as 0.5, while a
    // lone "+" becomes empty and fails.
    if (!token.empty() && token.front() == '+')
    {
        token.remove_prefix(1);
    }
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), parsed);
    // Parsing "12px" succeeds but stops at the p, so the end check is what rejects it. On failure
    // value keeps what it had.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(parsed))
    {
        return false;
    }
    value = parsed;
    return true;
}

// The words are views into the caller's line and hold only until that buffer changes. Runs of
// blanks yield no empty words.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        {
            ++at;
        }
        const size_t begin = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
        {
            ++at;
        }
        if (at > begin)
        {
            words.push_back(line.substr(begin, at - begin));
        }
    }
    return words;
}

// words[0] is "FRAME"; false when the line must be dropped.
bool ReadFrameLine(const std::vector<std::string_view>& words, AnimFrame& frame)
{
    // "FRAME 0 0 32 48 0.1 16 48" gives the rectangle (0, 0, 32, 48), 0.1 seconds and the pivot
    // (16, 48).
    float values[7] = {};
    for (int i = 0; i < 5; ++i)
    {
        if (static_cast<size_t>(i + 1) >= words.size() || !ParseFloat(words[i + 1], values[i]))
        {
            return false;
        }
    }
    // The game's default pivot is the corner; both stay 0 when either is missing or bad.
    if (words.size() < 8 || !ParseFloat(words[6], values[5]) || !ParseFloat(words[7], values[6]))
    {
        // The first pivot number may already be stored when the second fails, so both are cleared:
        // "16 x" gives (0, 0), not (16, 0).
        values[5] = 0.0f;
        values[6] = 0.0f;
    }
    frame = AnimFrame{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
    return true;
}
}

SpriteAnimation::SpriteAnimation() : assets(GetGameData()->assets) {}

SpriteAnimation::SpriteAnimation(AssetManager* assets) : assets(assets) {}

std::vector<AnimFrame> SpriteAnimation::ReadFrames(std::istream& in)
{
    std::vector<AnimFrame> read;
    // Counts headers from -1, so the first one makes it 0 and opens the block. Lines before that
    // header are ignored.
    int block = -1;
    bool inBlock = false;
    std::string line;
    while (std::getline(in, line))
    {
        // Files saved on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#')
        {
            continue;
        }
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty())
        {
            continue;
        }
        if (words[0] == "[ANIMATION]")
        {
            ++block;
            inBlock = block == 0;
            if (block > 0)
            {
                break;  // the game plays the first clip only
            }
            continue;
        }
        if (!inBlock)
        {
            continue;
        }
        AnimFrame frame;
        // Other keywords and bad frames are skipped without ending the clip.
        if (words[0] == "FRAME" && ReadFrameLine(words, frame))
        {
            read.push_back(frame);
        }
    }
    return read;
}

void SpriteAnimation::Load(sf::Sprite* sprite, const std::string& basePath, int playMode)
{
    // The old clip is cleared before anything is read, so a load that finds no frame leaves Update
    // idle instead of playing stale frames.
    target = sprite;
    frames.clear();
    last = -1;
    current = 0;
    elapsed = 0.0f;

    texture = assets ? assets->GetTexture(basePath + ".png") : nullptr;
    // Must come before ShowFrame: putting the sheet on resets the rectangle to the whole picture,
    // which would undo the frame's cut.
    PutSheetOnSprite();

    const std::string infoPath = basePath + "_Info.txt";
    std::ifstream file(infoPath);
    if (!file)
    {
        LogLine("The animation file at the path \"" + infoPath + "\" doesn't exist check again",
                LogLevel::Warning, true);
    }
    else
    {
        frames = ReadFrames(file);
    }

    if (frames.empty())
    {
        LogLine("No valid frame found in animation file at \"" + infoPath + "\"", LogLevel::Warning, true);
        return;
    }
    last = static_cast<int>(frames.size()) - 1;
    mode = playMode;
    finished = false;
    reversed = false;
    ShowFrame(0);
}

void SpriteAnimation::Update(float dt)
{
    if (frames.empty() || finished)
    {
        return;
    }
    // At exactly zero, as after Load or Restart, the flag keeps its value through the first
    // update.
    if (elapsed != 0.0f)
    {
        frameChanged = false;
    }
    elapsed += dt;
    // Kept because the time to subtract below belongs to the frame being left, not to the one
    // entered.
    const int before = current;
    if (elapsed < frames[before].duration)
    {
        return;
    }

    const int candidate = reversed ? current - 1 : current + 1;
    int next = candidate;
    if (candidate > last || candidate < 0)
    {
        const bool pastEnd = candidate > last;
        // By default the index is held at the end it ran past; the modes below change that or the
        // direction.
        next = pastEnd ? last : 0;
        switch (mode)
        {
        case Loop:
            next = pastEnd ? 0 : last;
            break;
        case Once:
            finished = true;
            break;
        // The end frame is held for a second turn while the direction flips: three frames play 0 1
        // 2 2 1 0 0 1.
        case PingPong:
            reversed = pastEnd;
            break;
        // Turns round once at the end and stops on returning to the start: 0 1 2 2 1 0.
        case ForwardThenBackOnce:
            if (pastEnd)
            {
                reversed = true;
            }
            else
            {
                finished = true;
            }
            break;
        default:
            next = current;
            break;
        }
    }
    else if (mode < Loop || mode > ForwardThenBackOnce)
    {
        next = current;
    }

    current = next;
    ShowFrame(current);
    // The excess carries over: 0.09 plus 0.03 on a 0.1 second frame leaves 0.02 for the next.
    // After a long dt, later updates catch up one frame at a time.
    elapsed -= frames[before].duration;
    frameChanged = true;
}

void SpriteAnimation::Restart()
{
    current = 0;
    elapsed = 0.0f;
    finished = false;
    reversed = false;
    // Another animation may have put its own sheet on a shared sprite since the last Load.
    PutSheetOnSprite();
    if (!frames.empty())
    {
        ShowFrame(0);
    }
}

// Needs an index from 0 to last, so callers first make sure there are frames.
void SpriteAnimation::ShowFrame(int index)
{
    if (!target)
    {
        return;
    }
    const AnimFrame& frame = frames[index];
    // Truncated toward zero, as the sheets' pixel grid expects.
    target->setTextureRect(sf::IntRect(static_cast<int>(frame.x), static_cast<int>(frame.y),
                                       static_cast<int>(frame.w), static_cast<int>(frame.h)));
    target->setOrigin(frame.pivotX, frame.pivotY);
}

void SpriteAnimation::PutSheetOnSprite()
{
    if (target && texture)
    {
        target->setTexture(*texture, true);
    }
}
