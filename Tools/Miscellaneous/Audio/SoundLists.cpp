#include "Miscellaneous/Audio/SoundLists.h"

#include "Miscellaneous/Audio/SoundEmitter.h"
#include "Miscellaneous/Audio/SoundListener.h"

#include <SFML/Audio/Sound.hpp>

std::vector<SoundEmitter*>& SoundEmitters()
{
    static std::vector<SoundEmitter*> emitters;
    return emitters;
}

std::vector<SoundListener*>& SoundListeners()
{
    static std::vector<SoundListener*> listeners;
    return listeners;
}

std::list<sf::Sound*>& PlayingSounds()
{
    static std::list<sf::Sound*> sounds;
    return sounds;
}

void UpdateSoundEmitters()
{
    // By index: an update may not add or remove emitters today, but the size is read each step so
    // one that does stays safe.
    for (size_t i = 0; i < SoundEmitters().size(); ++i)
    {
        if (SoundEmitter* emitter = SoundEmitters()[i])
        {
            emitter->Update();
        }
    }
}

void DestroyAllSounds()
{
    for (SoundListener* listener : SoundListeners())
    {
        delete listener;
    }
    SoundListeners().clear();

    for (SoundEmitter* emitter : SoundEmitters())
    {
        if (emitter)
        {
            emitter->Destroy();  // with its sound and that sound's element
        }
    }
    SoundEmitters().clear();

    for (sf::Sound* sound : PlayingSounds())
    {
        delete sound;
    }
    PlayingSounds().clear();
}
