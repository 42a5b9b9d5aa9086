/*
 * Turns the game's time scale into a bar that outlasts short slow motions. Update keeps the lowest
 * percent and the hold time; Draw only reads the percent, so it shows whatever the last Update
 * left.
 */
#include "Arena/TimeScaleGauge.h"

#include "Miscellaneous/GameData.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

TimeScaleGauge::TimeScaleGauge(GameData* data) : AutoUi(data) {}

std::string TimeScaleGauge::GetTypeName() { return "TimeScaleGauge"; }

void TimeScaleGauge::Update(float)
{
    if (!gameData)
    {
        return;
    }
    const int scale = gameData->timeScalePercent;
    if (scale < 100)
    {
        // A new slow motion starts from its own scale; during one the lowest counts.
        shownPercent = heldFor > 0.0f ? scale : std::min(shownPercent, scale);
        heldFor = 0.0f;
        return;
    }
    if (shownPercent < 100)
    {
        heldFor += gameData->rawDt;
        if (heldFor >= HoldSeconds)
        {
            shownPercent = 100;
            heldFor = 0.0f;
        }
    }
}

void TimeScaleGauge::Draw(sf::RenderTarget& target)
{
    if (shownPercent >= 100)
    {
        return;
    }
    sf::RectangleShape frame({Width, Height});
    frame.setPosition(Left, Top);
    frame.setFillColor(sf::Color(20, 20, 28, 220));
    frame.setOutlineColor(FrameColour);
    // A negative thickness grows the outline inward, so the frame's outer edge stays exactly at
    // Left, Top, Width and Height.
    frame.setOutlineThickness(-Border);
    target.draw(frame);

    const float inner = Width - 2.0f * Border;
    // At 20 % the inner 194 pixels give a bar of 38.8; a negative percent counts as 0.
    const float fill = inner * static_cast<float>(std::max(shownPercent, 0)) / 100.0f;
    if (fill > 0.0f)
    {
        sf::RectangleShape bar({fill, Height - 2.0f * Border});
        bar.setPosition(Left + Border, Top + Border);
        bar.setFillColor(FillColour);
        target.draw(bar);
    }
}
