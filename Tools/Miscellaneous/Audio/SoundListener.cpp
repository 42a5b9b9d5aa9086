/*
 * Creates and frees the listeners in the shared list, from which emitters pick the nearest.
 */
#include "Miscellaneous/Audio/SoundListener.h"

#include "Miscellaneous/Audio/SoundLists.h"

#include <algorithm>

SoundListener* AddSoundListener(Actor* actor)
{
    auto* listener = new SoundListener{actor};
    SoundListeners().push_back(listener);
    return listener;
}

void RemoveSoundListener(SoundListener* listener)
{
    std::vector<SoundListener*>& listeners = SoundListeners();
    // The search compares addresses only, so the pointer is not followed before it is known to be
    // listed.
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end())
    {
        return;
    }
    delete listener;
    *found = listeners.back();
    listeners.pop_back();
}
