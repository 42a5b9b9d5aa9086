#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <string>
#include <vector>

// Level files: "<folder>/<SanitizeFileId(level id)>.level", one "kesver_level" JSON document each.
// The older tab-separated form is still read, never written. Every routine takes the levels folder
// so tests can point it elsewhere; the game passes the default, relative to its working folder.
// No routine here logs or throws: callers report failures with their own messages.

inline constexpr const char* LevelsFolder = "Data/Levels";

/// A file-name stem for any name: ASCII letters and digits kept (lower-cased), space, "-" and "_"
/// become "_", every other byte dropped, trailing "_" removed; "prefab" when nothing is left.
/// Also the prefab library's naming rule.
[[nodiscard]] std::string SanitizeFileId(const std::string& name);

/// "<folder>/<stem>.level" with forward slashes.
[[nodiscard]] std::string GetLevelFilePath(const std::string& levelId,
                                           const std::string& folder = LevelsFolder);

/// Writes the level document (the unsanitised id goes into "levelId"), creating folder as needed.
/// The old file is replaced only by a complete new one; true only when all of it succeeded.
[[nodiscard]] bool SaveLevelSnapshot(const std::string& levelId, const LevelSnapshot& snapshot,
                                     const std::string& folder = LevelsFolder);

/// Reads a level document, or else the older text form, and replaces out with what was read.
/// False with out untouched when the file cannot be read or the document holds members JsonCpp
/// cannot convert; false with out emptied (counters 1) when the file is neither a level document
/// nor has one recognised text line.
[[nodiscard]] bool LoadLevelSnapshot(const std::string& levelId, LevelSnapshot& out,
                                     const std::string& folder = LevelsFolder);

/// The ids of the ".level" files directly in folder whose stem is already in sanitised form, that
/// is the files GetLevelFilePath finds again (everything SaveLevelSnapshot writes), sorted by byte
/// order. Creates folder when missing; a folder that cannot be read gives what was listed so far.
[[nodiscard]] std::vector<std::string> ListLevelIds(const std::string& folder = LevelsFolder);
