#pragma once

#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"
#include "Support/TextFiles.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Assets/AssetDatabases.h"
#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/GameData.h"
#include "States/Game/Actor/Visual/BasicCube.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// The property named name, or null; valid until the actor's list next changes.
inline Property* FindProperty(Actor& actor, const std::string& name)
{
    for (size_t i = 0; i < actor.properties.count; ++i)
    {
        if (actor.properties.Get(i).name == name)
        {
            return &actor.properties.Get(i);
        }
    }
    return nullptr;
}

/// Sets a property from its text form and tells its listeners from a copy of their list, as the
/// loaders and the inspector do: a listener may replace the whole property list.
inline void SetAndNotify(Actor& actor, const std::string& name, const std::string& text)
{
    Property* property = FindProperty(actor, name);
    ASSERT_NE(property, nullptr) << name;
    SetPropertyFromText(*property, text);
    const auto listeners = property->onChanged.listeners;
    for (const auto& listener : listeners)
    {
        listener.fn();
    }
}

/// A flat picture of one colour.
inline void WritePicture(const std::filesystem::path& path, unsigned width, unsigned height, sf::Color colour)
{
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path());
    }
    sf::Image image;
    image.create(width, height, colour);
    ASSERT_TRUE(image.saveToFile(path.string())) << path;
}

// A scratch working folder with a small sprite database, a shader texture database and a few
// shaders, a context of its own (no scene, no frame) and an asset cache of its own, since every
// test's files share their names.
class SpriteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ResetAssetDatabases();
        WritePicture("Assets/Sprites/Level/Props/Crate.png", 64, 32, sf::Color(200, 120, 40));
        WritePicture("Assets/Sprites/Level/Sky.png", 16, 16, sf::Color::White);
        WriteText("Assets/Sprites/Level/LevelSpriteData.json",
                  R"({"Crate": "Props/Crate.png", "Sky": "Sky.png"})");
        WritePicture("Assets/Shaders/Textures/Dots.png", 8, 8, sf::Color(10, 200, 10));
        WriteText("Assets/Shaders/Textures/ShaderTextureData.json", R"({"Dots": "Dots.png"})");
        WriteShader("Auto",
                    "uniform float DT;\nuniform float TimeElapsed;\nuniform float Timer;\n"
                    "uniform vec2 ScreenResolution;\nuniform vec4 tint;\nuniform mat4 model;\n"
                    "uniform float intensity;\n",
                    "pixel * tint");
        WriteShader("Tint", "uniform vec4 tint;\nuniform float intensity;\nuniform sampler2D pattern;\n",
                    "pixel * tint");
        WriteShader("IntIntensity", "uniform int intensity;\n", "pixel");
        data.assets = &assets;
    }
    void TearDown() override
    {
        sprites.clear();
        ResetAssetDatabases();
    }

    /// "Assets/Shaders/<name>.frag" declaring uniforms, writing colour (of the sprite's pixel).
    static void WriteShader(const std::string& name, const std::string& uniforms, const std::string& colour)
    {
        WriteText("Assets/Shaders/" + name + ".frag",
                  "uniform sampler2D texture;\n" + uniforms +
                      "void main()\n{\n    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;\n"
                      "    gl_FragColor = " +
                      colour + ";\n}\n");
    }

    SpriteActor& MakeSprite(Vec2 position = {100.0f, 50.0f})
    {
        sprites.push_back(std::make_unique<SpriteActor>(&data, position));
        return *sprites.back();
    }

    ScratchFolder folder{"Sprite"};
    AssetManager assets;
    GameData data;
    std::vector<std::unique_ptr<SpriteActor>> sprites;  ///< before the cache they draw from goes
};
