#pragma once

#include "Miscellaneous/Actor.h"

#include <SFML/Graphics/CircleShape.hpp>

#include <string>

class SoundEmitter;

// A place in a level that is heard: one sound or one piece of music from the sound or music
// database, played from the position. A "Sound" fades with the distance to the nearest listener
// inside "Falloff"; "Music" plays at its own volume. The editor shows its falloff ring and whether
// it plays.
class AudioSource : public Actor
{
public:
    static constexpr float IconRadius = 18.0f;  ///< pixels; the marker and the bounds

    std::string audioType = "Sound";  ///< "Audio Type": "Sound" or "Music"
    std::string audioName;            ///< "Audio": a key of the database of audioType
    float volume = 100.0f;            ///< "Volume", 0..100
    float falloff = 1000.0f;          ///< "Falloff": the emitter's range, pixels
    bool loop = false;                ///< "Loop"
    bool playOnStart = false;         ///< "Play On Start"
    bool play = false;                ///< "Play": playback wanted
    /// A start was requested and "Play" has not been cleared since; a sound that ended by itself
    /// leaves it set, so it does not start again until "Play" goes off and on.
    bool playing = false;
    bool firstUpdatePending = true;
    int audioPropertyIndex = -1;      ///< the "Audio" property, whose choices follow audioType
    SoundEmitter* emitter = nullptr;  ///< owned, though the emitter list may free it first
    sf::CircleShape icon;

    AudioSource(GameData* data, Vec2 position);

    // Lifetime
    /// Frees the emitter only while the emitter list still holds it.
    ~AudioSource() override;
    std::string GetTypeName() override;

    // Simulation
    /// Hands the emitter its settings and starts or stops it on the edges of "Play".
    void Update(float dt) override;

    // Drawing
    /// The blue marker; in the level editor also the falloff ring and the playing dot.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The marker's square around the position.
    sf::FloatRect GetBounds() override;

    /// Listener of "Audio Type" and "Audio": the name list and the emitter's fixed volume for the
    /// type; a name the list lacks becomes its first; then LoadAudio.
    void ApplyAudioType();
    /// Gives the emitter the buffer of audioName; a name without a path leaves it as it was.
    void LoadAudio();
    /// The database path of audioName for the current type, or "".
    [[nodiscard]] std::string ResolveAudioPath() const;

private:
    [[nodiscard]] bool InLevelEditor() const;
};
