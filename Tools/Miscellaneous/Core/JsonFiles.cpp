#include "Miscellaneous/Core/JsonFiles.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace
{
constexpr const char* JsonExtension = ".json";

std::string WithJsonExtension(const std::string& path)
{
    return path.ends_with(JsonExtension) ? path : path + JsonExtension;
}

// The member, or null when object is not an object or has no such member.
const Json::Value* FindMember(const Json::Value& object, const char* key)
{
    if (!object.isObject())
    {
        return nullptr;
    }
    return object.find(key, key + std::char_traits<char>::length(key));
}

// Removes a temporary file that this save created; the save is failing already, so a failure here
// only leaves a stray file that the next save truncates.
void RemoveTemporary(const std::filesystem::path& temporary)
{
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
}
}

Json::Value LoadJsonFile(const std::string& path)
{
    const std::string fullPath = WithJsonExtension(path);
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.is_open())
    {
        std::cerr << "Failed to open JSON file: " << fullPath << '\n';
        return Json::Value();
    }

    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors))
    {
        throw Json::RuntimeError(errors);
    }
    return root;
}

Json::Value SaveJsonFileAtomic(const std::string& folder, const std::string& name, const Json::Value& root)
{
    std::filesystem::create_directories(folder);

    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    const std::filesystem::path target = std::filesystem::path(folder) / WithJsonExtension(name);
    WriteFileAtomic(target.string(), Json::writeString(builder, root));
    return root;
}

void WriteFileAtomic(const std::string& target, const std::string& text)
{
    const std::string temporary = target + ".tmp";

    std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open())
    {
        // Nothing was created: whatever stands at the temporary path is not ours to remove.
        throw std::runtime_error("Failed to create temporary JSON file for writing: " + temporary);
    }

    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    const bool written = out.good();
    // Closing flushes the buffer, so a full disk often shows only here.
    out.close();
    if (!written || out.fail())
    {
        RemoveTemporary(temporary);
        throw std::runtime_error("Failed to write temporary JSON file: " + temporary);
    }

    try
    {
        std::filesystem::rename(temporary, target);
    }
    catch (const std::filesystem::filesystem_error&)
    {
        RemoveTemporary(temporary);
        throw;
    }
}

int ReadInt(const Json::Value& object, const char* key, int fallback)
{
    const Json::Value* member = FindMember(object, key);
    return member && member->isInt() ? member->asInt() : fallback;
}

float ReadFloat(const Json::Value& object, const char* key, float fallback)
{
    const Json::Value* member = FindMember(object, key);
    if (!member || !member->isNumeric())
    {
        return fallback;
    }
    // A double beyond float's range has no float value (the conversion is undefined).
    const double value = member->asDouble();
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        return fallback;
    }
    return static_cast<float>(value);
}

bool ReadBool(const Json::Value& object, const char* key, bool fallback)
{
    const Json::Value* member = FindMember(object, key);
    return member && member->isBool() ? member->asBool() : fallback;
}

std::string ReadString(const Json::Value& object, const char* key, const std::string& fallback)
{
    const Json::Value* member = FindMember(object, key);
    return member && member->isString() ? member->asString() : fallback;
}
