/*
 * Plays one sound per emitter and sets its volume from the distance between owner and nearest
 * listener. Play puts a new sf::Sound in the shared playing list and keeps an iterator to it in
 * current, which Update, Stop and Destroy use to reach and free it. Idle means the emitter may
 * start afresh; Playing lasts until Stop, or until Update sees that a non-music sound has ended.
 */
#include "Miscellaneous/Audio/SoundEmitter.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Audio/SoundListener.h"
#include "Miscellaneous/Audio/SoundLists.h"
#include "Miscellaneous/Config/AudioVolumes.h"

#include <SFML/Audio/Sound.hpp>

#include <algorithm>
#include <cmath>

namespace
{
float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
}

SoundEmitter* SoundEmitter::Create(SoundEmitterDesc desc)
{
    auto* emitter = new SoundEmitter();
    emitter->volume = desc.volume < 0.0f ? 100.0f : desc.volume;
    emitter->range = desc.range <= 0.0f ? 1000.0f : desc.range;
    emitter->owner = desc.owner;
    emitter->buffer = desc.buffer;
    emitter->spatial = desc.spatial;
    SoundEmitters().push_back(emitter);
    return emitter;
}

float SoundEmitter::ClampedVolume() const { return std::clamp(volume, 0.0f, 100.0f); }

// The settings' sliders must be heard: effects follow the effects volume, music the music volume.
float SoundEmitter::ChannelVolume() const
{
    // Both factors are percentages: volume 80 with the effects slider at 50 gives 40.
    return ClampedVolume() * (music ? AudioVolumes::Music() : AudioVolumes::Sfx()) / 100.0f;
}

sf::Sound* SoundEmitter::Sound() const { return current ? **current : nullptr; }

void SoundEmitter::Play()
{
    if (!buffer || !owner)
    {
        return;
    }
    const SoundListener* listener = FindNearestListener(*this);
    if (!listener)
    {
        return;
    }
    std::list<sf::Sound*>& playing = PlayingSounds();
    // The limit is checked before the restart branch, so with 64 sounds playing even a restart is
    // refused and the old sound goes on.
    if (static_cast<int>(playing.size()) >= MaxPlayingSounds)
    {
        return;
    }

    if (spatial)
    {
        if (state != Idle)
        {
            return;
        }
        auto* sound = new sf::Sound(*buffer);
        sound->setLoop(loop);
        // At distance 250 of range 1000 the factor is 0.75, so a channel volume of 80 starts at
        // 60.
        sound->setVolume(AttenuationFactor(*this, *listener) * ChannelVolume());
        playing.push_back(sound);
        sound->play();
        current = std::prev(playing.end());
    }
    else
    {
        auto* sound = new sf::Sound(*buffer);
        if (state == Playing && current)
        {
            // The restart takes over the old sound's element, so the count stays.
            (**current)->stop();
            delete **current;
            **current = sound;
        }
        else
        {
            playing.push_back(sound);
            current = std::prev(playing.end());
        }
        sound->setLoop(loop);
        // Starts at full volume; the update later in the same frame attenuates it.
        sound->play();
    }
    state = Playing;
}

void SoundEmitter::Stop()
{
    if (current)
    {
        (**current)->stop();
        ReleaseSound();
    }
    state = Idle;
}

void SoundEmitter::Update()
{
    if (state != Playing)
    {
        return;
    }
    // Music returns before the end check below, so its state stays Playing after the sound has run
    // out, until Stop is called.
    if (music)
    {
        if (current)
        {
            (**current)->setVolume(ChannelVolume());
        }
        return;
    }
    if (!current)
    {
        return;
    }
    sf::Sound* sound = **current;
    // With nobody in range any more the sound goes on at volume 0 rather than stopping, or staying
    // as loud as when the listener was last near.
    const SoundListener* listener = FindNearestListener(*this);
    sound->setVolume(listener ? AttenuationFactor(*this, *listener) * ChannelVolume() : 0.0f);
    // Freeing the ended sound gives its place under MaxPlayingSounds back and lets a spatial
    // emitter play again.
    if (sound->getStatus() == sf::Sound::Stopped)
    {
        ReleaseSound();
        state = Idle;
    }
}

void SoundEmitter::Destroy()
{
    ReleaseSound();
    delete this;
}

void SoundEmitter::ReleaseSound()
{
    if (!current)
    {
        return;
    }
    // The sound goes before its element, because the erase invalidates the iterator that leads to
    // it.
    delete **current;
    PlayingSounds().erase(*current);
    current.reset();
}

SoundListener* FindNearestListener(const SoundEmitter& emitter)
{
    if (!emitter.owner)
    {
        return nullptr;
    }
    SoundListener* best = nullptr;
    // Starting from the range lets one strict comparison serve as both range check and nearest
    // search: with range 1000, listeners at 1000, 400 and 300 give the one at 300.
    float bestDistance = emitter.range;
    for (SoundListener* listener : SoundListeners())
    {
        if (!listener || !listener->actor)
        {
            continue;
        }
        const float distance = Distance(emitter.owner->position, listener->actor->position);
        if (distance < bestDistance)
        {
            best = listener;
            bestDistance = distance;
        }
    }
    return best;
}

float AttenuationFactor(const SoundEmitter& emitter, const SoundListener& listener)
{
    if (!listener.actor || !emitter.owner || emitter.range <= 0.0f)
    {
        return 0.0f;
    }
    const float ratio = Distance(emitter.owner->position, listener.actor->position) / emitter.range;
    return ratio <= 1.0f ? 1.0f - ratio : 0.0f;
}

void RemoveSoundEmitter(SoundEmitter* emitter)
{
    std::vector<SoundEmitter*>& emitters = SoundEmitters();
    // Only pointer values are compared, so an emitter that has already been freed is not touched
    // here.
    const auto found = std::find(emitters.begin(), emitters.end(), emitter);
    if (found == emitters.end())
    {
        return;
    }
    // Destroy leaves the emitter list alone, so found still marks the slot that the last emitter
    // fills next.
    emitter->Destroy();
    *found = emitters.back();
    emitters.pop_back();
}
