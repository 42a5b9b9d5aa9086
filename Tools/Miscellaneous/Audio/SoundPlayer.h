#pragma once

#include <string>
#include <vector>

struct GameData;
class Actor;
class SoundEmitter;

// The sounds of one actor state, played when its animation reaches one of the trigger frames.
struct SoundEntry
{
    int stateId = 0;
    std::vector<std::string> files;  ///< one picked at random per trigger when there are several
    std::vector<int> triggerFrames;  ///< animation frame indices
    bool loop = false;
    int lastFrame = -1;               ///< the trigger frame that played last; -1: armed
    SoundEmitter* emitter = nullptr;  ///< owned by the emitter list; range 1000
};

// Sounds keyed by an animated actor's state (the player's). Owned by that actor; its emitters stay
// in the emitter list until the scene exits.
class SoundPlayer
{
public:
    GameData* gameData = nullptr;  ///< borrowed; its asset cache gives the buffers
    std::vector<SoundEntry> entries;
    Actor* owner = nullptr;  ///< not owned

    SoundPlayer(GameData* data, Actor* owner);

    void AddSound(float volume, int stateId, std::vector<std::string> files, std::vector<int> triggerFrames,
                  bool loop);
    void AddSoundAtFrame(float volume, int stateId, std::vector<std::string> files, int frame, bool loop);

    /// Picks a file (at random among several), puts its buffer on the entry's emitter and plays it;
    /// a file that does not load is logged and leaves the emitter as it was.
    void Play(SoundEntry& entry);

    /// Once per update with the actor's state and that state's animation frame: a trigger frame
    /// sounds once when reached and again on the next pass; looping entries of other states stop.
    void Update(int stateId, int frame);
};
