#pragma once

#include <list>
#include <optional>

namespace sf
{
class Sound;
class SoundBuffer;
}
class Actor;
struct SoundListener;

// What SoundEmitter::Create is given.
struct SoundEmitterDesc
{
    Actor* owner = nullptr;             ///< not owned; its position is the sound's
    float volume = 100.0f;              ///< 0..100; negative gives 100
    sf::SoundBuffer* buffer = nullptr;  ///< from the asset cache; may be null (never plays)
    float range = 1000.0f;              ///< pixels; 0 or below gives 1000
    bool spatial = false;               ///< a playing spatial emitter is never restarted
};

// A sound tied to the actor that makes it. Its loudness falls linearly from full at the nearest
// listener's position to silence at range; with no listener strictly inside the range it does not
// start. Owned by the emitter list; actors keep plain pointers and give them back through
// RemoveSoundEmitter, and a scene's exit frees whatever is left.
class SoundEmitter
{
public:
    static constexpr int Playing = 0;
    static constexpr int Idle = 1;

    float volume = 100.0f;  ///< clamped to 0..100 wherever it is used
    bool loop = false;
    bool spatial = false;
    int state = Idle;
    std::optional<std::list<sf::Sound*>::iterator> current;  ///< this emitter's element of the playing list
    Actor* owner = nullptr;                                  ///< not owned
    sf::SoundBuffer* buffer = nullptr;                       ///< not owned
    float range = 1000.0f;                                   ///< pixels
    bool music = false;  ///< no distance attenuation, and a finished sound is left in place

    /// A new idle emitter, appended to the emitter list.
    static SoundEmitter* Create(SoundEmitterDesc desc);

    /// Starts the sound (a non-spatial emitter restarts its own) when there is a buffer, an owner,
    /// a listener in range and fewer than MaxPlayingSounds playing; otherwise does nothing.
    void Play();
    /// Stops and frees the sound; the emitter becomes idle.
    void Stop();
    /// Once per frame: follows the nearest listener's distance (volume 0 with none in range) and
    /// notices a sound that has ended.
    void Update();
    /// Frees the sound and the emitter; the emitter list is left as it is.
    void Destroy();

    [[nodiscard]] float ClampedVolume() const;
    /// ClampedVolume scaled by the player's music or effects volume (AudioVolumes), whichever this is.
    [[nodiscard]] float ChannelVolume() const;
    /// The playing sound, or null.
    [[nodiscard]] sf::Sound* Sound() const;

    SoundEmitter(const SoundEmitter&) = delete;
    SoundEmitter& operator=(const SoundEmitter&) = delete;

private:
    SoundEmitter() = default;
    ~SoundEmitter() = default;

    void ReleaseSound();
};

/// The listener strictly inside the emitter's range that is nearest to its owner (the earlier one
/// on a tie), or null; null too when the emitter has no owner.
[[nodiscard]] SoundListener* FindNearestListener(const SoundEmitter& emitter);

/// 1 - distance / range toward listener, 0 beyond the range or without an actor, owner or range.
[[nodiscard]] float AttenuationFactor(const SoundEmitter& emitter, const SoundListener& listener);

/// Destroys emitter and moves the last emitter into its slot; an unknown pointer does nothing.
void RemoveSoundEmitter(SoundEmitter* emitter);
