/*
 * Loads assets by path on first request and keeps them in maps that own the raw pointers until the
 * destructor frees them. Sounds, music and shaders share one find-or-load routine that gives null
 * on failure. Textures have their own path, because a failed load there ends in a shared fallback
 * picture.
 */
#include "Miscellaneous/Assets/AssetManager.h"

#include "Miscellaneous/Core/Files.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <set>

namespace
{
// The cached object for path, or a new one that load(object) fills; a failed load is not
// remembered, so a later call tries again.
template <typename T, typename Load>
T* FindOrLoad(std::map<std::string, T*>& cache, std::mutex& mutex, const std::string& path, Load load)
{
    // Held during the load too, so two threads asking for one path cannot load it twice. The mutex
    // is not recursive: load must not ask the same cache for anything.
    const std::lock_guard lock(mutex);
    if (auto found = cache.find(path); found != cache.end())
    {
        return found->second;
    }
    // Frees the object if load fails or throws; the cache takes ownership only after success.
    auto object = std::make_unique<T>();
    if (!load(*object))
    {
        return nullptr;
    }
    T* loaded = object.release();
    cache[path] = loaded;
    return loaded;
}

// Relies on each object having a single key, which FindOrLoad ensures by making a new one per
// path.
template <typename T>
void DeleteAll(std::map<std::string, T*>& cache)
{
    for (const auto& [path, object] : cache)
    {
        delete object;
    }
    cache.clear();
}
}

AssetManager::~AssetManager()
{
    // One fallback texture may stand for several missing paths: each object is deleted once.
    std::set<sf::Texture*> uniqueTextures;
    for (const auto& [path, texture] : textures)
    {
        uniqueTextures.insert(texture);
    }
    for (sf::Texture* texture : uniqueTextures)
    {
        delete texture;
    }
    DeleteAll(soundBuffers);
    DeleteAll(musics);
    DeleteAll(shaders);
}

sf::Texture* AssetManager::MakeMissingTexture()
{
    auto* texture = new sf::Texture();
    if (FileExists(MissingTexturePath) && texture->loadFromFile(MissingTexturePath))
    {
        texture->setSmooth(true);
        texture->setRepeated(true);
        return texture;
    }
    sf::Image image;
    image.create(100, 100, sf::Color::Black);
    for (unsigned y = 0; y < 100; ++y)
    {
        for (unsigned x = 0; x < 100; ++x)
        {
            // Squares of 10 pixels: (0, 0) sums to 0 and is magenta, (10, 0) sums to 1 and stays
            // black, (10, 10) sums to 2 and is magenta.
            if ((x / 10 + y / 10) % 2 == 0)
            {
                image.setPixel(x, y, sf::Color(255, 0, 255));
            }
        }
    }
    texture->loadFromImage(image);
    texture->setSmooth(true);
    texture->setRepeated(true);
    return texture;
}

sf::Texture* AssetManager::GetTexture(std::string path)
{
    const std::lock_guard lock(textureMutex);
    if (auto found = textures.find(path); found != textures.end() && found->second)
    {
        return found->second;
    }

    if (FileExists(path))
    {
        auto* texture = new sf::Texture();
        if (texture->loadFromFile(path))
        {
            texture->setRepeated(true);
            texture->setSmooth(true);
            textures[path] = texture;
            return texture;
        }
        delete texture;
    }

    // Once the fallback is cached, further missing paths share it without an entry of their own,
    // so their files are looked for again on each call.
    if (auto missing = textures.find(MissingTexturePath); missing != textures.end() && missing->second)
    {
        return missing->second;
    }

    // The lock is still held here, which works because MakeMissingTexture takes none.
    sf::Texture* fallback = MakeMissingTexture();
    textures[MissingTexturePath] = fallback;
    if (path != MissingTexturePath)
    {
        textures[path] = fallback;
    }
    return fallback;
}

// Loads nothing; also true for a path whose entry is the fallback.
bool AssetManager::HasTextureEntry(const std::string& path)
{
    const std::lock_guard lock(textureMutex);
    return textures.count(path) != 0;
}

sf::SoundBuffer* AssetManager::GetSoundBuffer(std::string path)
{
    return FindOrLoad(soundBuffers, soundBufferMutex, path,
                      [&](sf::SoundBuffer& buffer) { return buffer.loadFromFile(path); });
}

sf::Music* AssetManager::GetMusic(std::string path)
{
    // Music streams from its open file, and callers with the same path share one object and its
    // playing position.
    return FindOrLoad(musics, musicMutex, path, [&](sf::Music& music) { return music.openFromFile(path); });
}

sf::Shader* AssetManager::GetShader(std::string path)
{
    return FindOrLoad(shaders, shaderMutex, path, [&](sf::Shader& shader) {
        return FileExists(path) && shader.loadFromFile(path, sf::Shader::Fragment);
    });
}
