#pragma once

// The sound and music databases level objects pick from by name: their files and the entries the
// game and the generator put in them, relative to the game's working folder. Header-only: the
// generator includes it without linking the engine.
namespace AudioDatabasePaths
{
struct Entry
{
    const char* name;
    const char* path;
};

inline constexpr const char* SoundFile = "Assets/Sounds/SoundData.json";
inline constexpr const char* MusicFile = "Assets/Musics/MusicData.json";

/// What the game writes into a database it finds empty.
inline constexpr Entry DefaultSounds[] = {
    {"CharacterWalk", "Assets/Sounds/Perso/CharacterWalk.wav"},
    {"CharacterRun", "Assets/Sounds/Perso/CharacterRun.wav"},
    {"CharacterJump", "Assets/Sounds/Perso/CharacterJump.wav"},
};
inline constexpr Entry DefaultMusics[] = {
    {"AmbiantPianoSad", "Assets/Musics/AmbiantPianoSad.ogg"},
};

/// Seamless loops for audio sources, one per level theme; the generator lists them after the
/// defaults. The sounds fade with distance, the music plays level-wide.
inline constexpr Entry AmbienceSounds[] = {
    {"AmbienceUndergroundHum", "Assets/Sounds/Ambience/UndergroundHum.wav"},
    {"AmbienceWaterFlow", "Assets/Sounds/Ambience/WaterFlow.wav"},
    {"AmbienceCityDrone", "Assets/Sounds/Ambience/CityDrone.wav"},
};
inline constexpr Entry AmbienceMusics[] = {
    {"AmbienceDeepWater", "Assets/Musics/Ambience/DeepWater.ogg"},
};
}
