#pragma once

#include "Miscellaneous/Core/Property.h"

#include <json/value.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

/// Short asset name -> path relative to the working folder, in name order (byte-wise).
using NamePathMap = std::map<std::string, std::string>;

// One JSON file that gives level objects' asset names their paths, read on first use into a map
// for the whole run, with the choice list the inspector offers for it. A missing file is written
// with a starting content; a file the user broke is reported and left exactly as it is.
class NamePathDatabase
{
public:
    /// What to write when there is nothing to read.
    enum class Starter
    {
        ExampleWhenMissing,  ///< the file cannot be opened: an example file; the map stays empty
        DefaultsWhenEmpty,   ///< nothing was read: the defaults, into the map and the file
    };

    NamePathDatabase(std::string filePath, std::string prefix, Starter starter, NamePathMap starterEntries);

    /// Loads the file while the map is empty, then builds the list once: one entry per name in
    /// name order, value = position, closed by {"", -1}. The list never changes afterwards.
    [[nodiscard]] const PropertyChoice* Choices();
    /// As read so far (Choices() reads it).
    [[nodiscard]] const NamePathMap& Map() const { return map; }
    /// Forgets everything read, for tests that change the files in between.
    void Reset();

    NamePathDatabase(const NamePathDatabase&) = delete;
    NamePathDatabase& operator=(const NamePathDatabase&) = delete;

private:
    void Load();

    std::string filePath;  ///< e.g. "Assets/Sounds/SoundData.json"
    std::string prefix;    ///< put before object-form paths
    Starter starter;
    NamePathMap starterEntries;
    NamePathMap map;
    std::vector<PropertyChoice> choices;
    bool unreadable = false;  ///< the file is malformed: warned once, never read or written again
    std::mutex mutex;
};

/// Adds root's entries to map: an object {name: path} (paths get prefix) or an array of
/// {"name", "path"} objects (paths as they are). A path must be text, a number, a boolean or null
/// (empty); members of any other type are skipped with a warning naming source. False when
/// something was skipped that way.
bool ReadNamePathMap(const Json::Value& root, NamePathMap& map, const std::string& prefix,
                     const std::string& source);

/// Writes map as a {name: path} object to path (parent folders made). Throws on failure.
void WriteNamePathMap(const std::string& path, const NamePathMap& map);

/// {name, position} for each name of a key-ordered list of names, then {"", -1}.
[[nodiscard]] std::vector<PropertyChoice> MakeChoiceList(const std::vector<std::string>& names);
