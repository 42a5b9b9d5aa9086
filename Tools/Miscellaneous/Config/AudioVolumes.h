#pragma once

// The process-wide master, music and sound-effect volumes, each 0..100 (100 at start). Written by
// Config.ini and the settings file, read by whatever plays sound. The master volume is pushed to
// SFML's global listener volume at once; sound effects scale their own volume by Sfx() / 100; the
// music volume waits for the music streams. Main thread only.
class AudioVolumes
{
public:
    /// Clamps each to 0..100 (a NaN keeps the old value) and applies the master volume to sf::Listener.
    static void Set(float master, float music, float sfx);

    [[nodiscard]] static float Master() { return master; }
    [[nodiscard]] static float Music() { return music; }
    [[nodiscard]] static float Sfx() { return sfx; }

private:
    static inline float master = 100.0f;
    static inline float music = 100.0f;
    static inline float sfx = 100.0f;
};
