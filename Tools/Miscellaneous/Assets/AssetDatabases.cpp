/*
 * Keeps one name-to-path database for each kind of asset and hands out its choice list and map.
 * Each is built by the first call that needs it and then shared by every caller. Sprites and
 * shader textures can start from example entries, sounds and musics from built-in tables.
 */
#include "Miscellaneous/Assets/AssetDatabases.h"

#include "Miscellaneous/Assets/AudioDatabasePaths.h"
#include "Miscellaneous/Assets/ShaderDatabase.h"

namespace
{
using Starter = NamePathDatabase::Starter;

// The example names stand for files nobody ships: they show the two shapes a path may take.
const NamePathMap ExampleEntries = {
    {"TextureNameExemple1", "TextureNameExemple1.png"},
    {"TextureNameExemple2", "ExempleDirectory/TextureNameExemple2.png"},
};

// Taking the array by reference lets N be deduced. A repeated name keeps its last path.
template <size_t N>
NamePathMap MapOf(const AudioDatabasePaths::Entry (&entries)[N])
{
    NamePathMap map;
    for (const AudioDatabasePaths::Entry& entry : entries)
    {
        map[entry.name] = entry.path;
    }
    return map;
}

NamePathDatabase& LevelSprites()
{
    // Built on the first call, by which time ExampleEntries is ready, provided nothing calls this
    // during static initialisation.
    static NamePathDatabase database("Assets/Sprites/Level/LevelSpriteData.json", "Assets/Sprites/Level/",
                                     Starter::ExampleWhenMissing, ExampleEntries);
    return database;
}

NamePathDatabase& ShaderTextures()
{
    static NamePathDatabase database("Assets/Shaders/Textures/ShaderTextureData.json",
                                     "Assets/Shaders/Textures/", Starter::ExampleWhenMissing, ExampleEntries);
    return database;
}

NamePathDatabase& Sounds()
{
    // MapOf runs only on the first call, when the static is built.
    static NamePathDatabase database(AudioDatabasePaths::SoundFile, "", Starter::DefaultsWhenEmpty,
                                     MapOf(AudioDatabasePaths::DefaultSounds));
    return database;
}

NamePathDatabase& Musics()
{
    static NamePathDatabase database(AudioDatabasePaths::MusicFile, "", Starter::DefaultsWhenEmpty,
                                     MapOf(AudioDatabasePaths::DefaultMusics));
    return database;
}
}

const PropertyChoice* GetLevelSpriteChoices() { return LevelSprites().Choices(); }

const PropertyChoice* GetShaderTextureChoices() { return ShaderTextures().Choices(); }

const PropertyChoice* GetSoundChoices() { return Sounds().Choices(); }

const PropertyChoice* GetMusicChoices() { return Musics().Choices(); }

const NamePathMap& LevelSpriteMap() { return LevelSprites().Map(); }

const NamePathMap& ShaderTextureMap() { return ShaderTextures().Map(); }

const NamePathMap& SoundMap() { return Sounds().Map(); }

const NamePathMap& MusicMap() { return Musics().Map(); }

void ResetAssetDatabases()
{
    // The database objects themselves live on. Going through the accessors also builds any that
    // were not used yet.
    LevelSprites().Reset();
    ShaderTextures().Reset();
    Sounds().Reset();
    Musics().Reset();
    // Shaders are kept in a separate database, so they need their own reset.
    ShaderDatabase::Reset();
}
