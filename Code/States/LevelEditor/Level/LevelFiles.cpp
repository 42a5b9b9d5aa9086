/*
 * Saves a level as one JSON document and loads it back from that form or from tab-separated lines.
 * Loading reads the whole file, picks the reader by content rather than by name, fills a local
 * level and moves it to the caller at the end. Save, load and listing all depend on
 * SanitizeFileId: it turns an id into the file name, and the listing accepts a stem only if
 * sanitising leaves it unchanged.
 */
#include "States/LevelEditor/Level/LevelFiles.h"

#include "States/LevelEditor/Level/FileText.h"
#include "States/LevelEditor/Level/LevelTextForm.h"
#include "States/LevelEditor/Level/SnapshotJson.h"

#include <json/value.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace
{
// Written by LevelDocument and compared by LoadLevelSnapshot; a document with any other value is
// handed to the text reader.
constexpr const char* LevelFormat = "kesver_level";
constexpr const char* LevelExtension = ".level";

Json::Value LevelDocument(const std::string& levelId, const LevelSnapshot& snapshot)
{
    Json::Value document(Json::objectValue);
    document["format"] = LevelFormat;
    document["version"] = 1;
    document["levelId"] = levelId;
    Json::Value meta(Json::objectValue);
    meta["nextEditorObjectId"] = snapshot.nextEditorObjectId;
    meta["nextHierarchyEntryId"] = snapshot.nextHierarchyEntryId;
    meta["selectedHierarchyEntryId"] = snapshot.selectedHierarchyEntryId;
    document["meta"] = meta;
    document["objects"] = ObjectsToJson(snapshot.objects);
    document["hierarchyEntries"] = HierarchyEntriesToJson(snapshot.hierarchyEntries);
    document["selectedObjectIds"] = StringsToJson(snapshot.selectedObjectIds);
    return document;
}

// Throws Json::LogicError on members JsonCpp cannot convert.
LevelSnapshot LevelFromDocument(const Json::Value& document)
{
    // Members are looked up one by one, so a document without "meta" keeps the defaults: both
    // counters 1 and no selected row.
    LevelSnapshot level;
    if (document.isMember("meta"))
    {
        const Json::Value& meta = document["meta"];
        level.nextEditorObjectId =
            meta.isMember("nextEditorObjectId") ? meta["nextEditorObjectId"].asInt() : 1;
        level.nextHierarchyEntryId =
            meta.isMember("nextHierarchyEntryId") ? meta["nextHierarchyEntryId"].asInt() : 1;
        level.selectedHierarchyEntryId =
            meta.isMember("selectedHierarchyEntryId") ? meta["selectedHierarchyEntryId"].asString() : "";
    }
    level.objects = ObjectsFromJson(document, "objects");
    level.hierarchyEntries = HierarchyEntriesFromJson(document, "hierarchyEntries");
    level.selectedObjectIds = StringsFromJson(document, "selectedObjectIds");
    return level;
}

// The older text form; true when at least one line was recognised.
bool LevelFromText(const std::string& text, LevelSnapshot& level)
{
    bool recognised = false;
    // Maps an object id to its position in level.objects, so PROPERTY lines can find their object.
    // Positions stay right when the vector grows, where pointers would dangle.
    std::map<std::string, size_t> objectIndex;
    for (const std::string& line : SplitTextLines(text))
    {
        const std::vector<std::string> fields = SplitEscapedTabLine(line);
        // SplitEscapedTabLine returns at least one field, so field 0 exists for any line.
        const std::string& kind = fields[0];
        if (kind == "LEVEL")
        {
            // The header line alone is enough, so a text file with no objects still loads as an
            // empty level.
            recognised = true;
        }
        else if (kind == "META" && fields.size() >= 4)
        {
            int nextObject = 0;
            int nextEntry = 0;
            // The counters are taken as a pair: if either number fails to parse, both stay at 1,
            // while the selected row below is still read. Values under 1 are raised, so -3 and 7
            // give 1 and 7.
            if (ParseIntField(fields[1], NumberRule::WholeField, nextObject) &&
                ParseIntField(fields[2], NumberRule::WholeField, nextEntry))
            {
                level.nextEditorObjectId = std::max(nextObject, 1);
                level.nextHierarchyEntryId = std::max(nextEntry, 1);
            }
            level.selectedHierarchyEntryId = fields[3];
            recognised = true;
        }
        else if (kind == "OBJECT")
        {
            ObjectSnapshot object;
            if (ReadObjectLine(fields, NumberRule::WholeField, object))
            {
                // The size before push_back is the index the new object will get, and the id must
                // be read before the object is moved from. When an id repeats, later PROPERTY
                // lines go to the newest object with it.
                objectIndex[object.objectId] = level.objects.size();
                level.objects.push_back(std::move(object));
                recognised = true;
            }
        }
        else if (kind == "PROPERTY" && fields.size() >= 4)
        {
            // A property has to come after its OBJECT line; one that names an id not yet read is
            // dropped and does not count as recognised.
            const auto found = objectIndex.find(fields[1]);
            if (found != objectIndex.end())
            {
                level.objects[found->second].properties.push_back({fields[2], fields[3]});
                recognised = true;
            }
        }
        else if (kind == "HIERARCHY")
        {
            HierarchyEntry entry;
            if (ReadHierarchyLine(fields, NumberRule::WholeField, entry))
            {
                level.hierarchyEntries.push_back(std::move(entry));
                recognised = true;
            }
        }
        else if (kind == "SELECTED" && fields.size() >= 2)
        {
            level.selectedObjectIds.push_back(fields[1]);
            recognised = true;
        }
    }
    return recognised;
}
}

// Works byte by byte, and leading underscores survive: "_My Level-2 " becomes "_my_level_2".
// Different names can share a stem, as "My Level" and "my-level" do.
std::string SanitizeFileId(const std::string& name)
{
    std::string stem;
    for (const char c : name)
    {
        // The cast is needed because std::isalnum and std::tolower are undefined for negative char
        // values. The 0x80 limit drops the bytes of multi-byte UTF-8 characters whatever the
        // locale says about them.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte))
        {
            stem += static_cast<char>(std::tolower(byte));
        }
        else if (c == ' ' || c == '-' || c == '_')
        {
            stem += '_';
        }
    }
    while (!stem.empty() && stem.back() == '_')
    {
        stem.pop_back();
    }
    return stem.empty() ? "prefab" : stem;
}

std::string GetLevelFilePath(const std::string& levelId, const std::string& folder)
{
    return folder + "/" + SanitizeFileId(levelId) + LevelExtension;
}

bool SaveLevelSnapshot(const std::string& levelId, const LevelSnapshot& snapshot, const std::string& folder)
{
    std::error_code error;
    // The error is not checked here; the result comes from the write that follows.
    std::filesystem::create_directories(folder, error);
    return WriteJsonFile(GetLevelFilePath(levelId, folder), LevelDocument(levelId, snapshot));
}

bool LoadLevelSnapshot(const std::string& levelId, LevelSnapshot& out, const std::string& folder)
{
    std::string text;
    if (!ReadFileText(GetLevelFilePath(levelId, folder), text))
    {
        return false;
    }
    try
    {
        LevelSnapshot level;
        bool loaded = false;
        Json::Value document;
        // The order matters: the text must parse and be an object before its "format" member is
        // asked for. Anything else, including other JSON, is tried as text lines.
        if (ParseJsonText(text, document) && document.isObject() &&
            TextMember(document, "format", "") == LevelFormat)
        {
            level = LevelFromDocument(document);
            loaded = true;
        }
        else
        {
            loaded = LevelFromText(text, level);
        }
        // Reached when neither reader threw, so a conversion error leaves out as it was, while an
        // unrecognised file replaces it with an empty level.
        out = std::move(level);
        return loaded;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::vector<std::string> ListLevelIds(const std::string& folder)
{
    std::vector<std::string> ids;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // With an error code the iterator reports failure instead of throwing, and a folder that
    // cannot be opened ends the loop before its first pass.
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
    {
        // Kept apart from the loop's error, so one entry whose status cannot be read is skipped
        // without ending the listing.
        std::error_code statusError;
        // Follows links, so a link to a level file lists by its target.
        if (!entries->is_regular_file(statusError) || entries->path().extension() != LevelExtension)
        {
            continue;
        }
        const std::string stem = entries->path().stem().string();
        // "My Level.level" is left out, because its id would be looked up as "my_level.level".
        if (SanitizeFileId(stem) == stem)
        {
            ids.push_back(stem);
        }
    }
    // Directory iteration has no specified order.
    std::sort(ids.begin(), ids.end());
    return ids;
}
