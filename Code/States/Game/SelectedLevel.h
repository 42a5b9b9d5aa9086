#pragma once

#include <string>

/// The level id the next entry into the "Game" scene plays; "" at start and never saved. Written on
/// the main thread (level selector, trigger boxes) before the switch is asked for, read by
/// Game::OnEnter on the switch task, so the switch itself orders the two.
extern std::string SelectedLevelId;
