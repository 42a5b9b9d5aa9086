#pragma once

/// True while the left or the right Control key is held, as the current input source reports it
/// (tests install a scripted source).
[[nodiscard]] bool IsCtrlDown();
