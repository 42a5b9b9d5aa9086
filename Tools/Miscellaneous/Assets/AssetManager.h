#pragma once

#include "Miscellaneous/Assets/AssetPaths.h"

#include <map>
#include <mutex>
#include <string>

namespace sf
{
class Texture;
class SoundBuffer;
class Music;
class Shader;
}

// Path-keyed caches for the whole run. Every object is loaded once and kept until the cache is
// destroyed at shutdown, so the returned pointers stay valid for the run. Each cache has its own
// lock because the scene-switch task loads assets while the main thread draws.
class AssetManager
{
public:
    static constexpr const char* MissingTexturePath = AssetPaths::MissingTexture;

    /// Never null: a missing or unreadable picture yields the fallback texture.
    sf::Texture* GetTexture(std::string path);
    /// Null when the file cannot be loaded; a later call tries again.
    sf::SoundBuffer* GetSoundBuffer(std::string path);
    sf::Music* GetMusic(std::string path);
    /// A fragment shader; null when missing or not compiling.
    sf::Shader* GetShader(std::string path);

    AssetManager() = default;
    /// Frees every cached object; no sound may still be playing from a cached buffer.
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    /// A new, uncached fallback: "Assets/Missing.png" or a magenta and black checkerboard.
    static sf::Texture* MakeMissingTexture();

    [[nodiscard]] bool HasTextureEntry(const std::string& path);

private:
    std::map<std::string, sf::Texture*> textures;
    std::map<std::string, sf::SoundBuffer*> soundBuffers;
    std::map<std::string, sf::Music*> musics;
    std::map<std::string, sf::Shader*> shaders;
    std::mutex textureMutex;
    std::mutex soundBufferMutex;
    std::mutex musicMutex;
    std::mutex shaderMutex;
};
