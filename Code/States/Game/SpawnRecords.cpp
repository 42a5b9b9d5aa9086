#include "States/Game/SpawnRecords.h"

#include "Miscellaneous/Core/Logger.h"
#include "States/LevelEditor/Actors/LevelEnemySpawn.h"
#include "States/LevelEditor/Level/LevelSnapshot.h"
#include "States/LevelEditor/Level/PropertyText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
bool EqualsIgnoringCase(const std::string& text, const char* word)
{
    const std::string lower(word);
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

// A stored text as a log line can show it: printable bytes kept, others as \xNN, long texts cut.
std::string Printable(const std::string& text)
{
    constexpr size_t MaxShown = 40;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < MaxShown; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        shown += byte >= 0x20 && byte < 0x7f ? std::string(1, static_cast<char>(byte))
                                             : fmt::format("\\x{:02x}", byte);
    }
    if (text.size() > MaxShown)
    {
        shown += "...";
    }
    return shown;
}

// The whole text as one finite float (strtof: leading blanks allowed, nothing after the number).
bool ReadWholeFloat(const std::string& text, float& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || *end != '\0' || end != begin + text.size() || errno == ERANGE ||
        !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

// The whole text as one base-10 integer (strtol), as wide as long.
bool ReadWholeInteger(const std::string& text, long& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || *end != '\0' || end != begin + text.size() || errno == ERANGE)
    {
        return false;
    }
    out = value;
    return true;
}

void WarnUnread(const ObjectSnapshot& record, const std::string& property, const std::string& text)
{
    LogLine(fmt::format("Enemy spawn {}: \"{}\" value \"{}\" is not a number; the default stays.",
                        record.objectId, property, Printable(text)),
            LogLevel::Warning, true);
}
}

bool ParseBoolText(const std::string& text)
{
    return text == "1" || EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "on");
}

bool ReadPlayerSpawnRecord(const ObjectSnapshot& record, Vec2& position, bool& active, bool& isDefault)
{
    if (record.typeId != "Player Spawn" && record.typeId != "LevelPlayerSpawn")
    {
        return false;
    }
    position = record.transform.position;
    const PropertySnapshot* activeText = FindPropertySnapshot(record, "Active Spawn");
    const PropertySnapshot* defaultText = FindPropertySnapshot(record, "Default Spawn");
    active = activeText && ParseBoolText(activeText->value);
    isDefault = defaultText && ParseBoolText(defaultText->value);
    return true;
}

bool ReadEnemySpawnRecord(const ObjectSnapshot& record, EnemySpawnRecord& out)
{
    if (record.typeId != "Enemy Spawn" && record.typeId != "LevelEnemySpawn")
    {
        return false;
    }
    out = EnemySpawnRecord{};
    out.x = record.transform.position.x;
    out.y = record.transform.position.y;
    for (const PropertySnapshot& property : record.properties)
    {
        if (property.id == "Spawn Radius")
        {
            float radius = 0.0f;
            if (ReadWholeFloat(property.value, radius))
            {
                out.radius = std::max(radius, 0.0f);
            }
            else
            {
                WarnUnread(record, property.id, property.value);
            }
        }
        else if (property.id == "Spawn Count")
        {
            long count = 0;
            if (!ReadWholeInteger(property.value, count))
            {
                WarnUnread(record, property.id, property.value);
            }
            else if (count > LevelEnemySpawn::MaxSpawnCount)
            {
                LogLine(fmt::format("Enemy spawn {}: Spawn Count {} is above {}; spawning {}.",
                                    record.objectId, count, LevelEnemySpawn::MaxSpawnCount,
                                    LevelEnemySpawn::MaxSpawnCount),
                        LogLevel::Warning, true);
                out.count = LevelEnemySpawn::MaxSpawnCount;
            }
            else
            {
                out.count = count < 2 ? 1 : static_cast<int>(count);
            }
        }
        else if (property.id == "Enemy Type")
        {
            long type = 0;
            if (ReadWholeInteger(property.value, type))
            {
                out.type = static_cast<EnemyType>(std::clamp(type, 0L, 5L));
            }
            else
            {
                WarnUnread(record, property.id, property.value);
            }
        }
    }
    return true;
}
