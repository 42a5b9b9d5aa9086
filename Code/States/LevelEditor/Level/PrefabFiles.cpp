/*
 * Saves prefabs as JSON under the current extension and loads them from either extension and
 * either content form. Loading first settles the path, renaming an old file when there is no
 * current one, then reads the bytes and chooses the JSON or text reader by what they hold. The
 * extension says nothing about the form, since a renamed text file keeps its text under ".json"
 * until it is saved again.
 */
#include "States/LevelEditor/Level/PrefabFiles.h"

#include "States/LevelEditor/Level/FileText.h"
#include "States/LevelEditor/Level/LevelTextForm.h"
#include "States/LevelEditor/Level/SnapshotJson.h"

#include <json/value.h>

#include <exception>
#include <map>
#include <system_error>
#include <utility>

namespace
{
// The loader compares this marker; a document with another value goes to the text reader.
constexpr const char* PrefabFormat = "vesker_prefab_data";

bool Exists(const std::filesystem::path& path)
{
    // The error code keeps the check from throwing, and a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

Json::Value PrefabDocument(const PrefabData& prefab)
{
    Json::Value document(Json::objectValue);
    document["format"] = PrefabFormat;
    document["version"] = 1;
    document["name"] = prefab.name;
    document["usesLocalCoordinates"] = prefab.usesLocalCoordinates;
    document["objects"] = ObjectsToJson(prefab.objects);
    document["hierarchyEntries"] = HierarchyEntriesToJson(prefab.hierarchyEntries);
    return document;
}

// Throws Json::LogicError on members JsonCpp cannot convert.
PrefabData PrefabFromDocument(const Json::Value& document)
{
    PrefabData prefab;
    prefab.name = TextMember(document, "name", "");
    // A document without this member gives false, so its positions are taken as level positions.
    prefab.usesLocalCoordinates =
        document.isMember("usesLocalCoordinates") && document["usesLocalCoordinates"].asBool();
    prefab.objects = ObjectsFromJson(document, "objects");
    prefab.hierarchyEntries = HierarchyEntriesFromJson(document, "hierarchyEntries");
    return prefab;
}

// The older text form: numbers are read from the start of their field.
PrefabData PrefabFromText(const std::string& text)
{
    PrefabData prefab;
    // Maps an object id to its index in prefab.objects, which stays right as the vector grows.
    // PROPERTY lines must follow their object; those with an unknown id are dropped.
    std::map<std::string, size_t> objectIndex;
    for (const std::string& line : SplitTextLines(text))
    {
        const std::vector<std::string> fields = SplitEscapedTabLine(line);
        const std::string& kind = fields[0];
        if (kind == "PREFAB" && fields.size() >= 2)
        {
            prefab.name = fields[1];
        }
        else if (kind == "META" && fields.size() >= 2)
        {
            prefab.usesLocalCoordinates = fields[1] == "1";
        }
        else if (kind == "OBJECT")
        {
            ObjectSnapshot object;
            // With the prefix rule "12.5px" reads as 12.5, where the level form would reject the
            // whole line. A line with too few fields or a field without a leading number is
            // skipped, and reading goes on.
            if (ReadObjectLine(fields, NumberRule::Prefix, object))
            {
                // The index is taken before push_back and the id before the move. A repeated id
                // points later properties at the newer object.
                objectIndex[object.objectId] = prefab.objects.size();
                prefab.objects.push_back(std::move(object));
            }
        }
        else if (kind == "PROPERTY" && fields.size() >= 4)
        {
            const auto found = objectIndex.find(fields[1]);
            if (found != objectIndex.end())
            {
                prefab.objects[found->second].properties.push_back({fields[2], fields[3]});
            }
        }
        else if (kind == "HIERARCHY")
        {
            HierarchyEntry entry;
            if (ReadHierarchyLine(fields, NumberRule::Prefix, entry))
            {
                prefab.hierarchyEntries.push_back(std::move(entry));
            }
        }
    }
    // No flag tells whether a line was recognised: unrelated text gives an empty prefab, which
    // LoadPrefabFile reports as false through its object count.
    return prefab;
}
}

std::string GetPrefabFilePath(const std::string& relativePath, const char* extension,
                              const std::string& folder)
{
    return folder + "/" + relativePath + extension;
}

std::filesystem::path ResolvePrefabFilePath(const std::string& relativePath, const std::string& folder)
{
    // The current extension is tried first, so it wins when both files exist. This lookup leaves
    // the disk unchanged, unlike the migrating one below.
    const std::filesystem::path current = GetPrefabFilePath(relativePath, PrefabExtension, folder);
    if (Exists(current))
    {
        return current;
    }
    const std::filesystem::path old = GetPrefabFilePath(relativePath, OldPrefabExtension, folder);
    return Exists(old) ? old : current;
}

std::filesystem::path ResolvePrefabFilePathMigrating(const std::string& relativePath,
                                                     const std::string& folder)
{
    const std::filesystem::path current = GetPrefabFilePath(relativePath, PrefabExtension, folder);
    // Returning here also protects the newer file, because std::filesystem::rename can replace an
    // existing target.
    if (Exists(current))
    {
        return current;
    }
    const std::filesystem::path old = GetPrefabFilePath(relativePath, OldPrefabExtension, folder);
    if (!Exists(old))
    {
        return current;
    }
    std::error_code error;
    // The move changes the name and not the content. If it fails, the old file is still in place,
    // so its path is the one to read.
    std::filesystem::rename(old, current, error);
    return error ? old : current;
}

bool SavePrefabFile(const std::string& relativePath, const PrefabData& prefab, const std::string& folder)
{
    std::error_code error;
    // Creates the library folder, not the subfolder of a path such as "walls/brick_wall". The
    // error is not checked; the write decides the result.
    std::filesystem::create_directories(folder, error);
    return WriteJsonFile(GetPrefabFilePath(relativePath, PrefabExtension, folder), PrefabDocument(prefab));
}

bool LoadPrefabFile(const std::string& relativePath, PrefabData& out, const std::string& folder)
{
    std::string text;
    // Loading can therefore rename a file on disk even when its content is then rejected.
    if (!ReadFileText(ResolvePrefabFilePathMigrating(relativePath, folder).string(), text))
    {
        return false;
    }
    try
    {
        PrefabData prefab;
        Json::Value document;
        // The object test precedes the member lookup, so a JSON array or bare number falls through
        // to the text reader.
        if (ParseJsonText(text, document) && document.isObject() &&
            TextMember(document, "format", "") == PrefabFormat)
        {
            prefab = PrefabFromDocument(document);
        }
        else
        {
            prefab = PrefabFromText(text);
        }
        if (prefab.name.empty())
        {
            // Applies to both forms and uses the full relative path, so an unnamed
            // "walls/brick_wall" gets exactly that name.
            prefab.name = relativePath;
        }
        out = std::move(prefab);
        // The test reads out because prefab has just been moved from. A prefab with a name and no
        // objects is handed over and still gives false.
        return !out.objects.empty();
    }
    catch (const std::exception&)
    {
        // A conversion error arrives here before the assignment to out, so the caller keeps its
        // previous prefab.
        return false;
    }
}
