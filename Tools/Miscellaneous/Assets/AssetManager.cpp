#include "Miscellaneous/Assets/AssetManager.h"

#include "Miscellaneous/Core/Files.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <set>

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
    for (const auto& [path, buffer] : soundBuffers)
    {
        delete buffer;
    }
    for (const auto& [path, music] : musics)
    {
        delete music;
    }
    for (const auto& [path, shader] : shaders)
    {
        delete shader;
    }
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

    if (auto missing = textures.find(MissingTexturePath); missing != textures.end() && missing->second)
    {
        return missing->second;
    }

    sf::Texture* fallback = MakeMissingTexture();
    textures[MissingTexturePath] = fallback;
    if (path != MissingTexturePath)
    {
        textures[path] = fallback;
    }
    return fallback;
}

bool AssetManager::HasTextureEntry(const std::string& path)
{
    const std::lock_guard lock(textureMutex);
    return textures.count(path) != 0;
}

sf::SoundBuffer* AssetManager::GetSoundBuffer(std::string path)
{
    const std::lock_guard lock(soundBufferMutex);
    if (auto found = soundBuffers.find(path); found != soundBuffers.end())
    {
        return found->second;
    }
    auto* buffer = new sf::SoundBuffer();
    if (!buffer->loadFromFile(path))
    {
        delete buffer;
        return nullptr;
    }
    soundBuffers[path] = buffer;
    return buffer;
}

sf::Music* AssetManager::GetMusic(std::string path)
{
    const std::lock_guard lock(musicMutex);
    if (auto found = musics.find(path); found != musics.end())
    {
        return found->second;
    }
    auto* music = new sf::Music();
    if (!music->openFromFile(path))
    {
        delete music;
        return nullptr;
    }
    musics[path] = music;
    return music;
}

sf::Shader* AssetManager::GetShader(std::string path)
{
    const std::lock_guard lock(shaderMutex);
    if (auto found = shaders.find(path); found != shaders.end())
    {
        return found->second;
    }
    if (!FileExists(path))
    {
        return nullptr;
    }
    auto* shader = new sf::Shader();
    if (!shader->loadFromFile(path, sf::Shader::Fragment))
    {
        delete shader;
        return nullptr;
    }
    shaders[path] = shader;
    return shader;
}
