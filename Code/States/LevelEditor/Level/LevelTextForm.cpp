/*
 * Turns tab-separated text into snapshot records in three steps: text to lines, a line to fields,
 * and fields to an object or hierarchy row. The level and prefab loaders drive these steps and
 * choose the NumberRule, which goes down unchanged to the number parsers. The record readers build
 * a local value and assign it at the end, so a bad line leaves the caller's record alone.
 */
#include "States/LevelEditor/Level/LevelTextForm.h"

#include "States/LevelEditor/Level/SnapshotJson.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace
{
// Where the rule lets a number end: anywhere for a prefix, only at the end of the field otherwise.
bool EndAllowed(const char* end, NumberRule rule) { return rule == NumberRule::Prefix || *end == '\0'; }
}

std::vector<std::string> SplitEscapedTabLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (c == '\\')
        {
            field += c;
            if (i + 1 < line.size())
            {
                // The escaped character is consumed here, so a TAB after a backslash never reaches
                // the split test below. A backslash that ends the line stays by itself.
                field += line[++i];
            }
            continue;
        }
        if (c == '\t')
        {
            fields.push_back(field);
            field.clear();
            continue;
        }
        field += c;
    }
    // The last field has no TAB after it. Adding it unconditionally also means an empty line gives
    // one empty field, so callers may read field 0.
    fields.push_back(field);
    return fields;
}

std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The last line sets start to size + 1, which ends the loop. "a\r\n\nb" gives "a" (its
    // carriage return cut), skips the empty line and gives "b".
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        // Read in text mode on Windows, a carriage return before the line feed belongs to the break.
        size_t length = end - start;
        // A carriage return at the very end of the text, with no line feed after it, stays in the
        // line.
        if (length > 0 && end < text.size() && text[end - 1] == '\r')
        {
            --length;
        }
        if (length > 0)
        {
            lines.push_back(text.substr(start, length));
        }
        start = end + 1;
    }
    return lines;
}

bool ParseIntField(const std::string& field, NumberRule rule, int& out)
{
    const char* begin = field.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // end == begin means no digits were found. The int limits matter where long has 64 bits, since
    // 3000000000 fits there without ERANGE. "12abc" passes as 12 under Prefix and fails under
    // WholeField.
    if (end == begin || errno == ERANGE || !EndAllowed(end, rule) ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ParseFloatField(const std::string& field, NumberRule rule, float& out)
{
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    // 1e40 is refused through ERANGE; "inf" and "nan" are accepted by strtof without an error, so
    // isfinite has to refuse them.
    if (end == begin || errno == ERANGE || !EndAllowed(end, rule) || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    return true;
}

bool ReadObjectLine(const std::vector<std::string>& fields, NumberRule rule, ObjectSnapshot& out)
{
    if (fields.size() < 10)
    {
        return false;
    }
    ObjectSnapshot object;
    object.objectId = fields[1];
    object.typeId = fields[2];
    object.displayName = fields[3];
    TransformSnapshot& transform = object.transform;
    bool parsed = ParseFloatField(fields[4], rule, transform.position.x) &&
                  ParseFloatField(fields[5], rule, transform.position.y) &&
                  ParseFloatField(fields[6], rule, transform.z);
    // The field count selects the layout: 11 fields still use the short one, where rotation sits
    // in field 7 and the layer keeps its default 0.
    if (fields.size() >= 12)
    {
        parsed = parsed && ParseIntField(fields[7], rule, transform.layer) &&
                 ParseFloatField(fields[9], rule, transform.rotation) &&
                 ParseFloatField(fields[10], rule, transform.size.x) &&
                 ParseFloatField(fields[11], rule, transform.size.y);
    }
    else
    {
        parsed = parsed && ParseFloatField(fields[7], rule, transform.rotation) &&
                 ParseFloatField(fields[8], rule, transform.size.x) &&
                 ParseFloatField(fields[9], rule, transform.size.y);
    }
    if (!parsed)
    {
        return false;
    }
    out = std::move(object);
    return true;
}

bool ReadHierarchyLine(const std::vector<std::string>& fields, NumberRule rule, HierarchyEntry& out)
{
    if (fields.size() < 9)
    {
        return false;
    }
    HierarchyEntry entry;
    // The single number is parsed first, as it is the one field whose content can reject the row.
    if (!ParseIntField(fields[6], rule, entry.sortIndex))
    {
        return false;
    }
    entry.id = fields[1];
    entry.type = HierarchyEntryTypeFromText(fields[2]);
    entry.name = fields[3];
    entry.parentId = fields[4];
    entry.actorObjectId = fields[5];
    entry.expanded = fields[7] == "1";
    entry.visibleInEditor = fields[8] == "1";
    entry.lockedInEditor = fields.size() >= 10 && fields[9] == "1";
    out = std::move(entry);
    return true;
}
