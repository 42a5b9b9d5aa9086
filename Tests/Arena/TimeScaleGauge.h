#pragma once

#include "Miscellaneous/Ui/AutoUi.h"

#include <SFML/Graphics/Color.hpp>

// The arena's read-out of slow motion: while the game runs slower than real time, a framed bar at the
// top of the screen fills to the time scale (a fifth of it at 20 %, empty while the game stands still).
// A slow motion of a few frames would be gone before anyone saw it, so the lowest scale of the latest
// one stays shown for HoldSeconds of real time after it ends. Hidden at full speed.
class TimeScaleGauge : public AutoUi
{
public:
    static constexpr float Left = 860.0f;  ///< screen pixels, the frame's outer edge
    static constexpr float Top = 36.0f;
    static constexpr float Width = 200.0f;
    static constexpr float Height = 18.0f;
    static constexpr float Border = 3.0f;       ///< pixels inside the frame's edge
    static constexpr float HoldSeconds = 1.0f;  ///< real time
    static inline const sf::Color FrameColour{240, 240, 250};
    static inline const sf::Color FillColour{230, 60, 230};

    int shownPercent = 100;  ///< the scale the bar shows; 100: hidden
    float heldFor = 0.0f;    ///< real seconds since the game came back to full speed

    explicit TimeScaleGauge(GameData* data);

    // Lifetime
    std::string GetTypeName() override;

    /// Reads the game's time scale; dt is unused, the hold counts the frame's real time.
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;
};
