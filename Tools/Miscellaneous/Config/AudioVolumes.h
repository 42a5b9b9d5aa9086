#pragma once

// The process-wide master, music and sound-effect volumes, each 0..100 (100 at start). Written by
// Config.ini and the settings file, read by whatever plays sound. The master volume is pushed to
// SFML's global listener volume at once; sound emitters scale their volume by Sfx() / 100, or by
// Music() / 100 for music, as does the scene switch's noise by Sfx(). Main thread only.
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
