#pragma once

#include <string>

/// The bytes of the file at path. False, text untouched, when it cannot be opened or read (a
/// folder, no permission, a read error); never throws.
[[nodiscard]] bool ReadFileText(const std::string& path, std::string& text);
