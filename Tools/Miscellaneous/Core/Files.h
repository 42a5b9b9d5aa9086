#pragma once

#include <string>

/// Whether a file system entry exists. An odd path (too long, bad characters) reads as missing,
/// never as an exception.
[[nodiscard]] bool FileExists(const std::string& path);
