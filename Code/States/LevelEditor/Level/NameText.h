#pragma once

#include <string>

// Text helpers for the editor's names.

/// text without leading and trailing space, tab, line feed, vertical tab, form feed and carriage
/// return.
[[nodiscard]] std::string TrimWhitespace(std::string text);

/// name without a final "_<digits>" ("Sprite_12" gives "Sprite"); unchanged when it has none
/// ("Sprite_", "Sprite_1a"). Used to take the number off a name before numbering it again.
[[nodiscard]] std::string StripNumericSuffix(const std::string& name);
