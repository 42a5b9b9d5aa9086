#pragma once

#include "States/LevelEditor/Level/LevelSnapshot.h"

#include <string>

/// One text standing for the whole snapshot, so two states compare cheaply: undo records an edit
/// only when the signature changed. Floats count to six decimals, so a drift below that is no edit;
/// referencedObjectIds are left out (they follow from the link properties). Rebuilt in full on
/// every call.
[[nodiscard]] std::string BuildSnapshotSignature(const LevelSnapshot& snapshot);
