#pragma once

#include <json/value.h>

#include <string>

// Every JSON file the game reads or writes goes through these two, so the format (two-space
// indentation, comments allowed when reading) and the never-half-written guarantee live in one place.

/// The parsed document at path (".json" is appended unless path already ends with exactly ".json"),
/// or a null value, with a line on standard error, when the file cannot be opened.
/// Throws Json::RuntimeError, carrying the parser's messages, when the file is not valid JSON.
[[nodiscard]] Json::Value LoadJsonFile(const std::string& path);

/// Writes root to folder/name (".json" appended unless name ends with it), creating folder as needed.
/// The document goes to "<target>.tmp" first and is renamed over the target only once it is complete,
/// so the target is always the old file or the whole new one. Throws on failure (folder creation,
/// opening, writing, closing or renaming); the temporary file is then removed and the target untouched.
/// Returns a copy of root.
Json::Value SaveJsonFileAtomic(const std::string& folder, const std::string& name, const Json::Value& root);

/// The step under SaveJsonFileAtomic, for files with other names and forms: writes text to
/// "<target>.tmp", then renames it over target once writing and closing succeeded. Throws on failure;
/// the temporary file is then removed and target untouched. The folder must exist.
void WriteFileAtomic(const std::string& target, const std::string& text);

// Typed readers for object members. JsonCpp's asInt() and friends throw on a wrong type and read a
// missing key as 0, so data files are read through these: a missing member, a member of the wrong
// JSON type, or a value that is not an object at all gives the default. Logging the fallback is left
// to the caller, which knows the file and what the key means.

/// An integer member; a number with a fraction or outside int's range counts as the wrong type.
[[nodiscard]] int ReadInt(const Json::Value& object, const char* key, int fallback);
/// Any number member (integers included), when it fits in a float.
[[nodiscard]] float ReadFloat(const Json::Value& object, const char* key, float fallback);
/// A true/false member; numbers and strings do not count.
[[nodiscard]] bool ReadBool(const Json::Value& object, const char* key, bool fallback);
/// A string member; numbers do not count.
[[nodiscard]] std::string ReadString(const Json::Value& object, const char* key, const std::string& fallback);
