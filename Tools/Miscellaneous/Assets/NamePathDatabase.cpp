/*
 * Turns a JSON file of names and paths into a sorted map and a choice list whose values are
 * positions in that map. Choices() drives it all: under the mutex it runs Load(), which parses the
 * file, fills the map through ReadNamePathMap() and falls back on the starter entries, and then
 * builds the list. The free functions hold no state and also work without a database object.
 */
#include "Miscellaneous/Assets/NamePathDatabase.h"

#include "Miscellaneous/Core/JsonFiles.h"
#include "Miscellaneous/Core/Logger.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace
{
// Text for a path value: strings as they are, numbers and booleans as their text, null as empty.
bool ValueAsText(const Json::Value& value, std::string& text)
{
    // Refused first because asString() throws on objects and arrays; the number 12 becomes "12".
    if (value.isObject() || value.isArray())
    {
        return false;
    }
    text = value.asString();
    return true;
}

void WarnSkipped(const std::string& source, const std::string& what)
{
    LogLine("Asset database " + source + ": skipped " + what, LogLevel::Warning, true);
}
}

NamePathDatabase::NamePathDatabase(std::string filePath, std::string prefix, Starter starter,
                                   NamePathMap starterEntries)
    : filePath(std::move(filePath)), prefix(std::move(prefix)), starter(starter),
      starterEntries(std::move(starterEntries))
{}

const PropertyChoice* NamePathDatabase::Choices()
{
    const std::lock_guard lock(mutex);
    // A malformed file also leaves the map empty, so the flag is what stops each later call from
    // parsing it and warning again.
    if (map.empty() && !unreadable)
    {
        Load();
    }
    // MakeChoiceList() adds a closing entry even for no names, so the list is built once and the
    // returned pointer holds until Reset().
    if (choices.empty())
    {
        std::vector<std::string> names;
        for (const auto& [name, path] : map)
        {
            names.push_back(name);
        }
        choices = MakeChoiceList(names);
    }
    return choices.data();
}

void NamePathDatabase::Reset()
{
    const std::lock_guard lock(mutex);
    map.clear();
    choices.clear();
    unreadable = false;
}

// Expects the caller to hold the mutex, as Choices() does.
void NamePathDatabase::Load()
{
    // Nothing thrown here may reach the inspector's frame or the scene-switch task.
    try
    {
        Json::Value root;
        try
        {
            root = LoadJsonFile(filePath);
        }
        catch (const Json::Exception& error)
        {
            // Set before returning, so neither this call nor a later one reaches the starter code
            // below and writes over the user's text.
            unreadable = true;
            LogLine("Asset database " + filePath + " is not valid JSON, left as it is: " + error.what(),
                    LogLevel::Warning, true);
            return;
        }
        const bool clean = ReadNamePathMap(root, map, prefix, filePath);

        // Null is what marks the file as missing; an existing file holding {} is an object and
        // gets no example.
        if (starter == Starter::ExampleWhenMissing && root.isNull())
        {
            const fs::path path(filePath);
            Json::Value example(Json::objectValue);
            for (const auto& [name, value] : starterEntries)
            {
                example[name] = value;
            }
            SaveJsonFileAtomic(path.parent_path().string(), path.stem().string(), example);
        }
        else if (starter == Starter::DefaultsWhenEmpty && map.empty())
        {
            // A file holding just {"a": [1]} ends here with an empty map and clean false: the
            // defaults serve this run and the file keeps its content.
            map = starterEntries;
            // A file with members the game could not use is the user's to mend, not to overwrite.
            if (clean)
            {
                WriteNamePathMap(filePath, map);
            }
        }
    }
    catch (const std::exception& error)
    {
        LogLine("Asset database " + filePath + " could not be written: " + error.what(), LogLevel::Warning,
                true);
    }
}

// Adds to the map without clearing it, and an entry with a known name replaces the old path. A
// null root adds nothing and still counts as clean.
bool ReadNamePathMap(const Json::Value& root, NamePathMap& map, const std::string& prefix,
                     const std::string& source)
{
    bool clean = true;
    if (root.isObject())
    {
        for (const std::string& name : root.getMemberNames())
        {
            std::string path;
            if (!ValueAsText(root[name], path))
            {
                WarnSkipped(source, "\"" + name + "\", whose path is not text");
                clean = false;
                continue;
            }
            // With the prefix "Assets/", {"Door": "Door.png"} gives "Assets/Door.png"; a null path
            // leaves the bare prefix.
            map[name] = prefix + path;
        }
    }
    else if (root.isArray())
    {
        for (Json::ArrayIndex i = 0; i < root.size(); ++i)
        {
            const Json::Value& element = root[i];
            std::string name;
            std::string path;
            // The object test must come first, since looking up a member by name throws on other
            // types. A missing member reads as null and so as empty text.
            if (!element.isObject() || !ValueAsText(element["name"], name) ||
                !ValueAsText(element["path"], path))
            {
                WarnSkipped(source, "element " + std::to_string(i) + ", not a {name, path} object of text");
                clean = false;
                continue;
            }
            // An element without a name is dropped with no warning and does not make the file
            // unclean.
            if (!name.empty())
            {
                map[name] = path;
            }
        }
    }
    else if (!root.isNull())
    {
        WarnSkipped(source, "the whole file, neither an object nor an array");
        clean = false;
    }
    return clean;
}

void WriteNamePathMap(const std::string& path, const NamePathMap& map)
{
    const fs::path file(path);
    fs::create_directories(file.parent_path());
    Json::Value root(Json::objectValue);
    for (const auto& [name, value] : map)
    {
        root[name] = value;
    }
    SaveJsonFileAtomic(file.parent_path().string(), file.stem().string(), root);
}

// The names ["a", "b"] give {"a", 0}, {"b", 1}, {"", -1}; the last entry lets a reader that gets
// only the pointer find the end.
std::vector<PropertyChoice> MakeChoiceList(const std::vector<std::string>& names)
{
    std::vector<PropertyChoice> list;
    list.reserve(names.size() + 1);
    for (const std::string& name : names)
    {
        list.push_back({name, static_cast<int>(list.size())});
    }
    list.push_back({"", -1});
    return list;
}
