#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <json/value.h>

#include <string>
#include <vector>

// The JSON forms of the snapshot records, and the two routines every level and prefab file is
// written and parsed through.
//
// Readers take a member when its key is present and the record's default otherwise; a present null
// reads as "", 0 or false, and numbers and booleans convert as JsonCpp converts them ("value": 5
// reads "5"). A member JsonCpp cannot convert (text where a number belongs, an object where text
// belongs, a "transform" that is not an object) makes it throw Json::LogicError, and so does a
// number beyond float's range where a float belongs; the file loaders catch that and fail the load
// as a whole.

Json::Value TransformToJson(const TransformSnapshot& transform);
/// Fills out from source; a missing "position" or "size" leaves that field of out as it was.
void TransformFromJson(const Json::Value& source, TransformSnapshot& out);

Json::Value PropertyToJson(const PropertySnapshot& property);
[[nodiscard]] PropertySnapshot PropertyFromJson(const Json::Value& source);

Json::Value ObjectToJson(const ObjectSnapshot& object);
[[nodiscard]] ObjectSnapshot ObjectFromJson(const Json::Value& source);

Json::Value HierarchyEntryToJson(const HierarchyEntry& entry);
[[nodiscard]] HierarchyEntry HierarchyEntryFromJson(const Json::Value& source);

/// Each element of source[key] through ObjectFromJson when that member is an array; otherwise none.
[[nodiscard]] std::vector<ObjectSnapshot> ObjectsFromJson(const Json::Value& source, const char* key);
Json::Value ObjectsToJson(const std::vector<ObjectSnapshot>& objects);
/// As ObjectsFromJson, through HierarchyEntryFromJson.
[[nodiscard]] std::vector<HierarchyEntry> HierarchyEntriesFromJson(const Json::Value& source,
                                                                   const char* key);
Json::Value HierarchyEntriesToJson(const std::vector<HierarchyEntry>& entries);

/// A JSON array of each item through convert.
template <typename Item, typename Convert>
Json::Value ToJsonArray(const std::vector<Item>& items, Convert convert)
{
    Json::Value json(Json::arrayValue);
    for (const Item& item : items)
    {
        json.append(convert(item));
    }
    return json;
}

/// Each element of source[key] through convert when that member is an array; otherwise none.
template <typename Item, typename Convert>
std::vector<Item> FromJsonArray(const Json::Value& source, const char* key, Convert convert)
{
    std::vector<Item> items;
    if (source.isMember(key) && source[key].isArray())
    {
        for (const Json::Value& element : source[key])
        {
            items.push_back(convert(element));
        }
    }
    return items;
}

/// Text items as a JSON array of strings, and back.
Json::Value StringsToJson(const std::vector<std::string>& items);
[[nodiscard]] std::vector<std::string> StringsFromJson(const Json::Value& source, const char* key);

/// source[key] as text when present (numbers give their JSON text, null ""), fallback when absent.
[[nodiscard]] std::string TextMember(const Json::Value& source, const char* key, const std::string& fallback);

/// "folder", "group", or "actor" for every other value.
[[nodiscard]] const char* HierarchyEntryTypeText(HierarchyEntryType type);
/// Exactly "folder" or "group" (case-sensitive); any other text is an actor row.
[[nodiscard]] HierarchyEntryType HierarchyEntryTypeFromText(const std::string& text);

/// The document as text: two-space indentation, keys in ascending byte order, reals with up to 17
/// significant digits, one newline after the closing brace.
[[nodiscard]] std::string JsonFileText(const Json::Value& document);

/// Writes JsonFileText(document) to path through a temporary file beside it that is renamed over
/// path only once it is complete, so path always holds the old file or the whole new one. True only
/// when writing, closing and renaming all succeeded. The folder must exist.
[[nodiscard]] bool WriteJsonFile(const std::string& path, const Json::Value& document);

/// Parses text, comments allowed and dropped, text after the root value ignored. On false, out is
/// not to be used.
[[nodiscard]] bool ParseJsonText(const std::string& text, Json::Value& out);
