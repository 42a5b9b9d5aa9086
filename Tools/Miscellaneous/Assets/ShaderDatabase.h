#pragma once

#include "Miscellaneous/Core/Property.h"

#include <json/value.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// (uniform name, type as written in the source: float, vec2, vec4, sampler2D...), in source order.
using UniformList = std::vector<std::pair<std::string, std::string>>;

// A fragment shader the sprite actor may use, by name.
struct ShaderEntry
{
    std::string path;  ///< the .frag file, relative to the working folder
    UniformList uniforms;
};

// The shaders of "Assets/Shaders" (and its sub-folders) by file stem, with their uniforms, merged
// with "Assets/Shaders/ShaderData.json": uniforms stored there win over the scan, shader files
// that appeared since are added. Built once per run, which then rewrites the file.
class ShaderDatabase
{
public:
    static constexpr const char* Folder = "Assets/Shaders";
    static constexpr const char* FilePath = "Assets/Shaders/ShaderData.json";

    /// The run's database (built by Load).
    static std::map<std::string, ShaderEntry>& Entries();

    /// Scans, merges and saves on the first call of the run; later calls return at once. A
    /// malformed ShaderData.json is reported and left untouched (the scan alone fills the database).
    static void Load();
    /// {name: {"path", "uniforms": {name: type}}} for every entry. Throws when it cannot write.
    static void Save(const std::string& path);

    /// Forgets the database and its choice list, for tests that change the files in between.
    static void Reset();
};

/// Uniforms declared on lines of the form "uniform <type> <name>;" (leading blanks allowed; no
/// qualifier, initialiser, array or list), except "texture". Empty when the file cannot be read.
[[nodiscard]] UniformList ParseShaderUniforms(const std::string& path);

/// An object {name: type} or an array of {"name", "type"} objects; elements lacking either, or with
/// either empty, are skipped, and so are those of the wrong type, with a warning and *skipped set.
/// Anything else gives an empty list.
[[nodiscard]] UniformList ReadUniformList(const Json::Value& uniforms, bool* skipped = nullptr);

/// The shader names in name order, closed by {"", -1}; loads the database first.
[[nodiscard]] const PropertyChoice* GetShaderChoices();

/// The named entry, or an empty one (no path, no uniforms) for an unknown name.
[[nodiscard]] const ShaderEntry& FindShaderEntry(const std::string& name);
