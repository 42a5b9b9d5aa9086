/*
 * Turns an actor's state and animation frame into sounds. AddSound gives each entry its own
 * non-spatial emitter, created without a buffer; Update finds the entries whose trigger frame has
 * come and passes them to Play, which picks a file, sets the emitter's buffer and starts it.
 * lastFrame keeps a trigger from sounding again while the animation stays on the same frame.
 */
#include "Miscellaneous/Audio/SoundPlayer.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Core/Logger.h"
#include "Miscellaneous/GameData.h"

#include <SFML/Audio/Sound.hpp>

#include <cstdlib>
#include <utility>

namespace
{
constexpr float EntryRange = 1000.0f;  // pixels
}

SoundPlayer::SoundPlayer(GameData* data, Actor* owner) : gameData(data), owner(owner) {}

void SoundPlayer::AddSound(float volume, int stateId, std::vector<std::string> files,
                           std::vector<int> triggerFrames, bool loop)
{
    SoundEntry entry;
    // A negative volume becomes 100 in Create.
    entry.emitter = SoundEmitter::Create({owner, volume, nullptr, EntryRange, false});
    entry.stateId = stateId;
    entry.files = std::move(files);
    entry.triggerFrames = std::move(triggerFrames);
    entry.loop = loop;
    entries.push_back(std::move(entry));
}

void SoundPlayer::AddSoundAtFrame(float volume, int stateId, std::vector<std::string> files, int frame,
                                  bool loop)
{
    AddSound(volume, stateId, std::move(files), {frame}, loop);
}

void SoundPlayer::Play(SoundEntry& entry)
{
    if (entry.files.empty() || !entry.emitter)
    {
        return;
    }
    std::string file = entry.files.front();
    if (entry.files.size() >= 2)
    {
        file = entry.files[static_cast<size_t>(std::rand()) % entry.files.size()];
    }
    sf::SoundBuffer* buffer = gameData && gameData->assets ? gameData->assets->GetSoundBuffer(file) : nullptr;
    if (!buffer)
    {
        LogLine("[SoundPlayer] Missing sound: " + file, LogLevel::Warning, true);
        return;
    }
    SoundEmitter& emitter = *entry.emitter;
    emitter.buffer = buffer;
    emitter.loop = entry.loop;
    // The emitter may refuse to start a new sound, and then the one already playing still takes
    // the entry's loop setting.
    if (sf::Sound* sound = emitter.Sound())
    {
        sound->setLoop(entry.loop);
    }
    emitter.Play();
    LogLine("[SoundPlayer] Play: " + file, LogLevel::Info, false);
}

void SoundPlayer::Update(int stateId, int frame)
{
    for (SoundEntry& entry : entries)
    {
        // Leaving the state stops only looping sounds; others play to their end. Clearing
        // lastFrame lets the first trigger sound again on return.
        if (entry.stateId != stateId)
        {
            if (entry.loop && entry.emitter)
            {
                entry.emitter->Stop();
            }
            entry.lastFrame = -1;
            continue;
        }
        for (const int trigger : entry.triggerFrames)
        {
            // The frame must match exactly. With triggers 3 and 9, frame 3 plays once however many
            // updates it lasts, 9 plays next, and a return to 0 resets lastFrame to -1.
            if (trigger == frame && trigger != entry.lastFrame)
            {
                Play(entry);
                entry.lastFrame = trigger;
                break;
            }
        }
        // Gone back past the last trigger (a loop started again): arm the triggers anew.
        if (frame < entry.lastFrame)
        {
            entry.lastFrame = -1;
        }
    }
}
