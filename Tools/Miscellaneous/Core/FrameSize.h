#pragma once

// The size of the picture every scene draws (pixels). The window shows it whole, scaled to its size.
constexpr unsigned FrameWidth = 1920;
constexpr unsigned FrameHeight = 1080;
