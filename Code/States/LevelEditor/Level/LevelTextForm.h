#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <string>
#include <vector>

// The older tab-separated form of levels and prefabs, still read and never written: one record a
// line, fields split at unescaped TABs, field 0 naming the record's kind. The level and the prefab
// forms share the OBJECT and HIERARCHY records and differ in how strictly a number is read.

/// Splits at unescaped TABs. A backslash escapes the next character: both stay in the field (no
/// unescaping happens anywhere), and an escaped TAB does not split. "A\t" gives "A" and "".
[[nodiscard]] std::vector<std::string> SplitEscapedTabLine(const std::string& line);

/// The lines of text, split at line feeds, without empty ones.
[[nodiscard]] std::vector<std::string> SplitTextLines(const std::string& text);

enum class NumberRule
{
    WholeField,  ///< the number fills the field (leading white space allowed): the level form
    Prefix,      ///< the number starts the field and anything after it is ignored: the prefab form
};

/// A 32-bit decimal integer; false when the field has none, it is out of range, or the rule's
/// condition fails. out is untouched on false.
[[nodiscard]] bool ParseIntField(const std::string& field, NumberRule rule, int& out);
/// A finite float as strtof reads it; false as for ParseIntField, and for NaN and infinities (a
/// level position must stay a number). out is untouched on false.
[[nodiscard]] bool ParseFloatField(const std::string& field, NumberRule rule, float& out);

/// An OBJECT line (at least 10 fields): 1 objectId, 2 typeId, 3 displayName, 4 x, 5 y, 6 z, then
/// with 12 or more fields 7 layer, 9 rotation, 10 and 11 size (8 is not read); with 10 or 11 fields
/// 7 rotation, 8 and 9 size and layer 0. False, out untouched, when there are too few fields or a
/// number fails.
[[nodiscard]] bool ReadObjectLine(const std::vector<std::string>& fields, NumberRule rule,
                                  ObjectSnapshot& out);

/// A HIERARCHY line (at least 9 fields): 1 id, 2 type, 3 name, 4 parentId, 5 actorObjectId,
/// 6 sortIndex, 7 expanded, 8 visibleInEditor, 9 lockedInEditor (false when absent); flags are true
/// for exactly "1". False, out untouched, when there are too few fields or sortIndex fails.
[[nodiscard]] bool ReadHierarchyLine(const std::vector<std::string>& fields, NumberRule rule,
                                     HierarchyEntry& out);
