#pragma once

#include "Miscellaneous/Assets/NamePathDatabase.h"
#include "Miscellaneous/Core/Property.h"

// The name -> path databases level objects pick their assets from, each read on first use for the
// whole run. The choice getters load their file when needed and return the first entry of a list
// closed by {"", -1}; the maps are then looked up by the chosen name (a missing name: no asset).

/// "Assets/Sprites/Level/LevelSpriteData.json"; object-form paths under "Assets/Sprites/Level/".
[[nodiscard]] const PropertyChoice* GetLevelSpriteChoices();
/// "Assets/Shaders/Textures/ShaderTextureData.json"; object-form paths under "Assets/Shaders/Textures/".
[[nodiscard]] const PropertyChoice* GetShaderTextureChoices();
/// "Assets/Sounds/SoundData.json"; full paths; written with the character sounds when empty.
[[nodiscard]] const PropertyChoice* GetSoundChoices();
/// "Assets/Musics/MusicData.json"; full paths; written with the ambient piano when empty.
[[nodiscard]] const PropertyChoice* GetMusicChoices();

[[nodiscard]] const NamePathMap& LevelSpriteMap();
[[nodiscard]] const NamePathMap& ShaderTextureMap();
[[nodiscard]] const NamePathMap& SoundMap();
[[nodiscard]] const NamePathMap& MusicMap();

/// Forgets the four maps, their lists and the shader database, for tests that change the files.
void ResetAssetDatabases();
