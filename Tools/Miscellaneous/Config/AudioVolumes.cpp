/*
 * Cleans the three volumes before storing them; the listener gets the clamped master, while music
 * and sfx are only kept for readers.
 */
#include "AudioVolumes.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>
#include <cmath>

namespace
{

float ClampVolume(float volume, float previous)
{
    return std::isnan(volume) ? previous : std::clamp(volume, 0.0f, 100.0f);
}

}

void AudioVolumes::Set(float newMaster, float newMusic, float newSfx)
{
    master = ClampVolume(newMaster, master);
    music = ClampVolume(newMusic, music);
    sfx = ClampVolume(newSfx, sfx);
    sf::Listener::setGlobalVolume(master);
}
