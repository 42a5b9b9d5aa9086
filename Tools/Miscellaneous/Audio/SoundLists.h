#pragma once

#include <list>
#include <vector>

namespace sf
{
class Sound;
}
class SoundEmitter;
struct SoundListener;

// The three process-wide lists of the sound module, shared by every scene. They belong to the
// scene that filled them: its exit empties them (DestroyAllSounds). Main thread only, except on
// the scene-switch task while the main loop leaves them alone.

/// At most this many sounds play at once; a request beyond is dropped.
constexpr int MaxPlayingSounds = 64;

/// Owned emitters, in creation order except where a removal moved the last one into a gap.
std::vector<SoundEmitter*>& SoundEmitters();
/// Owned listeners, kept like the emitters.
std::vector<SoundListener*>& SoundListeners();
/// Owned sounds, new ones at the end; an emitter keeps an iterator to its own, which removing
/// other elements never invalidates.
std::list<sf::Sound*>& PlayingSounds();

/// The per-frame work: SoundEmitter::Update for every emitter by index, the size read again before
/// each step.
void UpdateSoundEmitters();

/// Frees every listener, emitter and playing sound and empties the three lists.
void DestroyAllSounds();
