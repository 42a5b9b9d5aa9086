/*
 * Builds one process-wide table of shaders, each with a path and its uniforms, from a scan of the
 * shader folder overlaid with a JSON file, then writes the result back. GetShaderChoices() and
 * FindShaderEntry() trigger the load themselves, and it runs once until Reset(). The table, the
 * choice list and the loaded flag are function-local statics. One mutex covers loading, resetting
 * and building the list, but Entries() and Save() do not take it.
 */
#include "Miscellaneous/Assets/ShaderDatabase.h"

#include "Miscellaneous/Assets/NamePathDatabase.h"
#include "Miscellaneous/Core/Folders.h"
#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/Core/Logger.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
// Not recursive: code that runs under the lock, such as LoadOnce() and what it calls, must not
// lock again.
std::mutex& DatabaseMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool& IsLoaded()
{
    static bool loaded = false;
    return loaded;
}

std::vector<PropertyChoice>& ChoiceList()
{
    static std::vector<PropertyChoice> choices;
    return choices;
}

void Warn(const std::string& text)
{
    LogLine("Shader database " + std::string(ShaderDatabase::FilePath) + ": " + text, LogLevel::Warning,
            true);
}

// The stored member over what the scan found. False when the member, or part of it, was skipped.
bool MergeStoredEntry(const std::string& name, const Json::Value& value)
{
    if (!value.isString() && !value.isObject())
    {
        Warn("skipped \"" + name + "\", neither a path nor an object");
        return false;
    }
    bool clean = true;
    // Creates the entry when the scan found no such name, so a stored shader whose file lies
    // outside the folder is listed as well.
    ShaderEntry& entry = ShaderDatabase::Entries()[name];
    if (value.isString())
    {
        // The short form replaces the path alone; uniforms found by the scan stay.
        entry.path = value.asString();
    }
    else
    {
        const std::string path = ReadString(value, "path", "");
        if (value.isMember("path") && !value["path"].isString())
        {
            Warn("\"" + name + "\": skipped its path, which is not text");
            clean = false;
        }
        // An absent, empty or unusable path keeps the one from the scan.
        if (!path.empty())
        {
            entry.path = path;
        }
        const Json::Value& uniforms = value["uniforms"];
        if (!uniforms.isNull() && !uniforms.isObject() && !uniforms.isArray())
        {
            Warn("\"" + name + "\": skipped its uniforms, neither an object nor an array");
            clean = false;
        }
        bool skipped = false;
        UniformList stored = ReadUniformList(uniforms, &skipped);
        clean = clean && !skipped;
        // An empty stored list does not erase the scanned uniforms; a filled one replaces them as
        // a whole, with no merging by name.
        if (!stored.empty())
        {
            entry.uniforms = std::move(stored);
        }
    }
    std::error_code error;
    // Covers entries the scan did not supply with uniforms. The error_code form of exists()
    // reports a failure as false instead of throwing, which would end the whole load.
    if (!entry.path.empty() && entry.uniforms.empty() && fs::exists(entry.path, error))
    {
        entry.uniforms = ParseShaderUniforms(entry.path);
    }
    return clean;
}

// The scan comes first so that the stored members can override it. Runs under the lock taken by
// Load().
void LoadOnce()
{
    std::map<std::string, ShaderEntry>& entries = ShaderDatabase::Entries();
    std::error_code error;
    if (fs::is_directory(ShaderDatabase::Folder, error))
    {
        for (const std::string& path : ListFilesRecursive(ShaderDatabase::Folder, ".frag"))
        {
            // Keyed by the stem alone: of two files with the same stem in different subfolders,
            // the one listed later wins.
            entries[FileStem(path)] = ShaderEntry{path, ParseShaderUniforms(path)};
        }
    }

    Json::Value root;
    try
    {
        root = LoadJsonFile(ShaderDatabase::FilePath);
    }
    catch (const Json::Exception& parseError)
    {
        // The user's file stays as it is; this run uses the scan alone.
        Warn(std::string("not valid JSON, left as it is: ") + parseError.what());
        return;
    }
    bool clean = true;
    if (root.isObject())
    {
        for (const std::string& name : root.getMemberNames())
        {
            // The call stands left of && so that it runs for each member; the other way round, the
            // first skipped member would keep the rest from being merged.
            clean = MergeStoredEntry(name, root[name]) && clean;
        }
    }
    else if (!root.isNull())
    {
        Warn("neither an object nor missing; left as it is");
        clean = false;
    }
    // Saving adds newly found shaders to the file. It is held back after a skip because Save()
    // writes only what is in the table and would delete the skipped members.
    if (!entries.empty() && clean)
    {
        ShaderDatabase::Save(ShaderDatabase::FilePath);
    }
}
}

std::map<std::string, ShaderEntry>& ShaderDatabase::Entries()
{
    static std::map<std::string, ShaderEntry> entries;
    return entries;
}

void ShaderDatabase::Load()
{
    const std::lock_guard lock(DatabaseMutex());
    if (IsLoaded())
    {
        return;
    }
    // Set before the work, so a load that throws is not tried again on each call; whatever was
    // gathered by then stays in use.
    IsLoaded() = true;
    try
    {
        LoadOnce();
    }
    catch (const std::exception& error)
    {
        Warn(std::string("could not be scanned or written: ") + error.what());
    }
}

// Takes no lock because LoadOnce() calls it with the mutex already held. Errors are thrown to the
// caller; during a load, Load() logs them.
void ShaderDatabase::Save(const std::string& path)
{
    const fs::path file(path);
    fs::create_directories(file.parent_path());
    Json::Value root(Json::objectValue);
    for (const auto& [name, entry] : Entries())
    {
        Json::Value stored(Json::objectValue);
        stored["path"] = entry.path;
        Json::Value uniforms(Json::objectValue);
        for (const auto& [uniform, type] : entry.uniforms)
        {
            uniforms[uniform] = type;  // a name declared twice keeps its later type
        }
        stored["uniforms"] = uniforms;
        root[name] = stored;
    }
    SaveJsonFileAtomic(file.parent_path().string(), file.stem().string(), root);
}

// Ends the life of each pointer from GetShaderChoices() and each entry reference from
// FindShaderEntry(), so none may be used afterwards.
void ShaderDatabase::Reset()
{
    const std::lock_guard lock(DatabaseMutex());
    Entries().clear();
    ChoiceList().clear();
    IsLoaded() = false;
}

// Reads line by line, so a declaration must fit on one line, and only the first on a line counts.
// A file that cannot be opened gives an empty list.
UniformList ParseShaderUniforms(const std::string& path)
{
    UniformList uniforms;
    std::ifstream file(path);
    if (!file)
    {
        return uniforms;
    }
    // Anchored and ended by the semicolon: qualifiers, initialisers, arrays, lists and comments
    // do not match.
    static const std::regex declaration(R"(^\s*uniform\s+([A-Za-z0-9_]+)\s+([A-Za-z0-9_]+)\s*;)");
    std::string line;
    std::smatch match;
    while (std::getline(file, line))
    {
        if (std::regex_search(line, match, declaration) && match[2] != "texture")
        {
            // Name first, then type: "uniform float percent;" gives {"percent", "float"}.
            uniforms.emplace_back(match[2], match[1]);
        }
    }
    return uniforms;
}

// Accepts {name: type} or an array of {"name", "type"} objects; anything else gives an empty list.
// The flag is only ever raised, so the caller must start it at false, and it may be null.
UniformList ReadUniformList(const Json::Value& uniforms, bool* skipped)
{
    UniformList list;
    if (uniforms.isObject())
    {
        for (const std::string& name : uniforms.getMemberNames())
        {
            if (!uniforms[name].isString())
            {
                Warn("skipped uniform \"" + name + "\", whose type is not text");
                if (skipped)
                {
                    *skipped = true;
                }
                continue;
            }
            list.emplace_back(name, uniforms[name].asString());
        }
    }
    else if (uniforms.isArray())
    {
        for (const Json::Value& element : uniforms)
        {
            // Only members of the wrong type count as skipped. One that is absent passes here,
            // reads as empty and is dropped without a warning by the test below.
            const bool wrongType = !element.isObject() ||
                                   (element.isMember("name") && !element["name"].isString()) ||
                                   (element.isMember("type") && !element["type"].isString());
            if (wrongType)
            {
                Warn("skipped a uniform that is not a {name, type} object of text");
                if (skipped)
                {
                    *skipped = true;
                }
                continue;
            }
            const std::string name = ReadString(element, "name", "");
            const std::string type = ReadString(element, "type", "");
            if (!name.empty() && !type.empty())
            {
                list.emplace_back(name, type);
            }
        }
    }
    return list;
}

const PropertyChoice* GetShaderChoices()
{
    // Must finish before the lock on the next line, since Load() takes the same mutex.
    ShaderDatabase::Load();
    const std::lock_guard lock(DatabaseMutex());
    std::vector<PropertyChoice>& choices = ChoiceList();
    if (choices.empty())
    {
        std::vector<std::string> names;
        for (const auto& [name, entry] : ShaderDatabase::Entries())
        {
            names.push_back(name);
        }
        // The table is sorted by name, so each choice's value is the shader's position in it.
        choices = MakeChoiceList(names);
    }
    return choices.data();
}

// An unknown name gives a shared empty entry, so the reference is valid either way. The lookup
// uses find() because operator[] would add the unknown name to the table, and a later Save() would
// write it out.
const ShaderEntry& FindShaderEntry(const std::string& name)
{
    static const ShaderEntry empty;
    (void)GetShaderChoices();
    const auto found = ShaderDatabase::Entries().find(name);
    return found == ShaderDatabase::Entries().end() ? empty : found->second;
}
