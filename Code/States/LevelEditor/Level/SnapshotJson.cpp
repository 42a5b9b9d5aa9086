/*
 * Maps the snapshot records to JSON objects and back, and turns whole documents into text, files
 * and parsed values. Records nest: ObjectFromJson hands the transform to TransformFromJson and
 * runs PropertyFromJson over the property array, and the writers mirror that path. The readers
 * share small member helpers that hold the rule for absent keys, and they let conversion errors
 * rise as exceptions. WriteJsonFile and ParseJsonText report standard exceptions as false instead,
 * so converting a document after it was parsed needs a catch of its own.
 */
#include "States/LevelEditor/Level/SnapshotJson.h"

#include "Miscellaneous/Core/JsonFiles.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace
{
// Present members convert as JsonCpp converts them (null included); absent ones take the default.
float FloatMember(const Json::Value& source, const char* key, float fallback)
{
    // Asked before indexing, because indexing a missing key yields a null value, which would
    // convert to 0 and hide the fallback, such as the 32 used for sizes.
    if (!source.isMember(key))
    {
        return fallback;
    }
    const Json::Value& member = source[key];
    // JsonCpp narrows any double to float, which has no value beyond float's range.
    if (member.isDouble() && !(std::abs(member.asDouble()) <= std::numeric_limits<float>::max()))
    {
        // NaN ends up here as well: it fails every comparison, and the test above is negated. 1e39
        // is refused, while 3e38 still fits.
        Json::throwLogicError(std::string("number out of float range in \"") + key + "\"");
    }
    // A null is not a double, so it skips the range test and becomes 0 here; text throws.
    return member.asFloat();
}

int IntMember(const Json::Value& source, const char* key, int fallback)
{
    return source.isMember(key) ? source[key].asInt() : fallback;
}

bool BoolMember(const Json::Value& source, const char* key, bool fallback)
{
    return source.isMember(key) ? source[key].asBool() : fallback;
}

Json::Value VectorToJson(Vec2 value)
{
    Json::Value json(Json::objectValue);
    // Widening to double is exact, and the digits JsonFileText writes are enough to bring the same
    // float back.
    json["x"] = static_cast<double>(value.x);
    json["y"] = static_cast<double>(value.y);
    return json;
}

// Only when present; each missing component takes fallback.
void VectorFromJson(const Json::Value& source, const char* key, float fallback, Vec2& out)
{
    if (!source.isMember(key))
    {
        return;
    }
    const Json::Value& vector = source[key];
    // Both components are read before out is assigned, so a throw on y leaves out untouched. A
    // size of {"x": 10} becomes (10, 32), whatever y out held before.
    out = {FloatMember(vector, "x", fallback), FloatMember(vector, "y", fallback)};
}
}

std::string TextMember(const Json::Value& source, const char* key, const std::string& fallback)
{
    return source.isMember(key) ? source[key].asString() : fallback;
}

Json::Value TransformToJson(const TransformSnapshot& transform)
{
    Json::Value json(Json::objectValue);
    json["position"] = VectorToJson(transform.position);
    json["z"] = static_cast<double>(transform.z);
    json["layer"] = transform.layer;
    json["rotation"] = static_cast<double>(transform.rotation);
    json["size"] = VectorToJson(transform.size);
    return json;
}

void TransformFromJson(const Json::Value& source, TransformSnapshot& out)
{
    VectorFromJson(source, "position", 0.0f, out.position);
    // Unlike position and size, an absent z, layer or rotation overwrites what out held with 0. If
    // a later member throws, the fields read before it have already changed.
    out.z = FloatMember(source, "z", 0.0f);
    out.layer = IntMember(source, "layer", 0);
    out.rotation = FloatMember(source, "rotation", 0.0f);
    VectorFromJson(source, "size", 32.0f, out.size);
}

Json::Value PropertyToJson(const PropertySnapshot& property)
{
    Json::Value json(Json::objectValue);
    json["id"] = property.id;
    json["value"] = property.value;
    return json;
}

PropertySnapshot PropertyFromJson(const Json::Value& source)
{
    // The fields are filled by position, id first and value second. The value stays text at this
    // stage; SetPropertyFromText gives it a type.
    return {TextMember(source, "id", ""), TextMember(source, "value", "")};
}

Json::Value ObjectToJson(const ObjectSnapshot& object)
{
    Json::Value json(Json::objectValue);
    json["objectId"] = object.objectId;
    json["typeId"] = object.typeId;
    json["displayName"] = object.displayName;
    json["transform"] = TransformToJson(object.transform);
    // An array keeps the stored order and any repeated ids, which matters because
    // FindPropertySnapshot takes the first match.
    json["properties"] = ToJsonArray(object.properties, PropertyToJson);
    json["referencedObjectIds"] = StringsToJson(object.referencedObjectIds);
    return json;
}

ObjectSnapshot ObjectFromJson(const Json::Value& source)
{
    ObjectSnapshot object;
    object.objectId = TextMember(source, "objectId", "");
    object.typeId = TextMember(source, "typeId", "");
    object.displayName = TextMember(source, "displayName", "");
    // Without the key the transform keeps the defaults of a new snapshot. A present null acts as
    // an object without members, so z, layer and rotation become 0 while position and size stay.
    if (source.isMember("transform"))
    {
        TransformFromJson(source["transform"], object.transform);
    }
    object.properties = FromJsonArray<PropertySnapshot>(source, "properties", PropertyFromJson);
    object.referencedObjectIds = StringsFromJson(source, "referencedObjectIds");
    return object;
}

std::vector<ObjectSnapshot> ObjectsFromJson(const Json::Value& source, const char* key)
{
    return FromJsonArray<ObjectSnapshot>(source, key, ObjectFromJson);
}

Json::Value ObjectsToJson(const std::vector<ObjectSnapshot>& objects)
{
    return ToJsonArray(objects, ObjectToJson);
}

std::vector<HierarchyEntry> HierarchyEntriesFromJson(const Json::Value& source, const char* key)
{
    return FromJsonArray<HierarchyEntry>(source, key, HierarchyEntryFromJson);
}

Json::Value HierarchyEntriesToJson(const std::vector<HierarchyEntry>& entries)
{
    return ToJsonArray(entries, HierarchyEntryToJson);
}

Json::Value HierarchyEntryToJson(const HierarchyEntry& entry)
{
    Json::Value json(Json::objectValue);
    json["id"] = entry.id;
    // Stored as a word, so files do not depend on the enum's numeric values.
    json["type"] = HierarchyEntryTypeText(entry.type);
    json["name"] = entry.name;
    json["parentId"] = entry.parentId;
    json["actorObjectId"] = entry.actorObjectId;
    json["sortIndex"] = entry.sortIndex;
    json["expanded"] = entry.expanded;
    json["visibleInEditor"] = entry.visibleInEditor;
    json["lockedInEditor"] = entry.lockedInEditor;
    return json;
}

HierarchyEntry HierarchyEntryFromJson(const Json::Value& source)
{
    HierarchyEntry entry;
    entry.id = TextMember(source, "id", "");
    // A missing type and an unknown word both end as an actor entry.
    entry.type = HierarchyEntryTypeFromText(TextMember(source, "type", "actor"));
    entry.name = TextMember(source, "name", "");
    entry.parentId = TextMember(source, "parentId", "");
    entry.actorObjectId = TextMember(source, "actorObjectId", "");
    entry.sortIndex = IntMember(source, "sortIndex", 0);
    // An entry stored without its flags comes back expanded, visible and unlocked.
    entry.expanded = BoolMember(source, "expanded", true);
    entry.visibleInEditor = BoolMember(source, "visibleInEditor", true);
    entry.lockedInEditor = BoolMember(source, "lockedInEditor", false);
    return entry;
}

const char* HierarchyEntryTypeText(HierarchyEntryType type)
{
    switch (type)
    {
    case HierarchyEntryType::Folder:
        return "folder";
    case HierarchyEntryType::Group:
        return "group";
    default:
        return "actor";
    }
}

HierarchyEntryType HierarchyEntryTypeFromText(const std::string& text)
{
    if (text == "folder")
    {
        return HierarchyEntryType::Folder;
    }
    if (text == "group")
    {
        return HierarchyEntryType::Group;
    }
    return HierarchyEntryType::Actor;
}

std::string JsonFileText(const Json::Value& document)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    // writeString does not end its text with a line break, so one is added.
    return Json::writeString(builder, document) + "\n";
}

bool WriteJsonFile(const std::string& path, const Json::Value& document)
{
    try
    {
        // The text is complete before WriteFileAtomic is called, so an exception while building it
        // leaves the file at path alone.
        WriteFileAtomic(path, JsonFileText(document));
        return true;
    }
    catch (const std::exception&)
    {
        // The reason for the failure is dropped here; callers learn only that the write did not
        // succeed.
        return false;
    }
}

bool ParseJsonText(const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // What parseFromStream does once it has read its stream into one text, without the copies.
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try
    {
        // The text is passed as a range, so its end comes from size() and not from a null byte.
        // The last argument is null because no error message is collected.
        return reader->parse(text.data(), text.data() + text.size(), &out, nullptr);
    }
    catch (const std::exception&)
    {
        // Depth beyond the stack limit throws instead of failing.
        return false;
    }
}

Json::Value StringsToJson(const std::vector<std::string>& items)
{
    return ToJsonArray(items, [](const std::string& item) { return Json::Value(item); });
}

std::vector<std::string> StringsFromJson(const Json::Value& source, const char* key)
{
    // Elements convert as members do: a number becomes its text and null becomes "", while a
    // nested array or object throws and ends the whole read.
    return FromJsonArray<std::string>(source, key, [](const Json::Value& item) { return item.asString(); });
}
