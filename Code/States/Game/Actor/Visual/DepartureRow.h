#pragma once

#include "States/Game/Actor/Visual/TextScroller.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

/// Where a departure stands. GateOpen and Cancelled are final.
enum class DepartureStatus : int
{
    GateOpen = 0,
    Delayed = 1,
    OnTime = 2,
    Cancelled = 3,
};

// One line of the departure board: time, destination, gate and status, painted into a picture of
// its own that the board draws. Owned by its board. Needs GL.
class DepartureRow
{
public:
    static constexpr unsigned CharacterSize = 25;
    static constexpr int FontIndex = 6;
    /// Pixels from one character to the next: the board's headings and column bars stand on this
    /// grid, so a narrower font is spaced out to it.
    static constexpr float CharacterAdvance = 21.5f;

    int departureMinute = 0;  ///< minutes since midnight of the day the board was made; may pass 1439
    std::string destination;
    std::string gate;
    sf::Text text;              ///< draws each field in turn
    sf::RenderTexture texture;  ///< the row's picture; made only when the font gives it a size
    sf::Sprite sprite;          ///< on texture; the board sets its origin and places it
    DepartureStatus status = DepartureStatus::OnTime;
    TextScroller scroller;    ///< over the destination
    bool hasPicture = false;  ///< texture was made: without it the row stays empty
    bool repainted = false;   ///< the picture changed since the board last took it; the board clears it

    DepartureRow(int departureMinute, std::string destination, std::string gate);
    DepartureRow(const DepartureRow&) = delete;
    DepartureRow& operator=(const DepartureRow&) = delete;

    /// now in minutes since midnight, dt in seconds: the status moves on as the departure time comes
    /// (at random on the way), the destination scrolls, and the picture is painted again.
    void Update(int now, float dt);
    /// Paints the picture as the row stands, without moving anything: a new board shows its rows
    /// before their first update, and a board drawn on another thread than it was made on paints
    /// them again there.
    void Paint();

    /// "HH:MM" padded to 6 characters; hours are not reduced to a day (1453 gives "24:13 ").
    [[nodiscard]] static std::string TimeField(int departureMinute);
    /// "GATE OPEN", "DELAYED", "ON TIME" or "CANCELLED".
    [[nodiscard]] static const char* StatusWord(DepartureStatus status);
    [[nodiscard]] static sf::Color StatusColour(DepartureStatus status);

private:
    /// Paints the four fields in colour unless the picture already shows exactly them.
    void PaintFields(sf::Color colour, const std::string& shownDestination);

    std::string paintedKey;  ///< what the picture shows: its fields and colour; empty before the first paint
};
