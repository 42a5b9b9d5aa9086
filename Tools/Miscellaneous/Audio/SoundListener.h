#pragma once

class Actor;

// Where sound is heard: the listener actor's position (pixels). Owned by the listener list.
struct SoundListener
{
    Actor* actor = nullptr;  ///< not owned
};

/// Appends a new listener for actor; it stays until removed or the scene exits.
SoundListener* AddSoundListener(Actor* actor);
/// Frees listener and moves the last listener into its slot; an unknown pointer does nothing.
void RemoveSoundListener(SoundListener* listener);
