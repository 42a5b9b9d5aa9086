#include "States/Game/Actor/Visual/DepartureRow.h"

#include "Miscellaneous/Core/Random.h"
#include "Miscellaneous/GameData.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace
{
const sf::Color Background(30, 30, 30, 250);

/// text followed by spaces up to width characters; a longer text stays whole.
std::string Padded(std::string text, size_t width)
{
    if (text.size() < width)
    {
        text.append(width - text.size(), ' ');
    }
    return text;
}

/// The letter spacing that sets text's characters CharacterAdvance pixels apart, measured on the
/// font; 1 (the font's own) for a font as wide or wider, or one that measures nothing.
float SpacingOntoTheGrid(sf::Text& text)
{
    const auto advanceAt = [&text](float factor) {
        text.setLetterSpacing(factor);
        text.setString("EE");
        const float two = text.getLocalBounds().width;
        text.setString("E");
        return two - text.getLocalBounds().width;
    };
    const float own = advanceAt(1.0f);
    const float perUnit = advanceAt(2.0f) - own;
    text.setLetterSpacing(1.0f);
    if (own <= 0.0f || perUnit <= 0.0f || own >= DepartureRow::CharacterAdvance)
    {
        return 1.0f;
    }
    return 1.0f + (DepartureRow::CharacterAdvance - own) / perUnit;
}
}

DepartureRow::DepartureRow(int departureMinute, std::string destination, std::string gate)
    : departureMinute(departureMinute), destination(std::move(destination)), gate(std::move(gate))
{
    text.setFont(FontTable()[FontIndex]);
    text.setCharacterSize(CharacterSize);
    text.setOrigin(0.0f, 0.0f);
    text.setLetterSpacing(SpacingOntoTheGrid(text));

    // As wide as 29 characters of the board's font, and a fifth taller than a line of them. A font
    // that did not load measures nothing: the row then keeps no picture rather than an empty one.
    text.setString(std::string(29, 'E'));
    const sf::FloatRect line = text.getLocalBounds();
    const auto width = static_cast<unsigned>(line.width);
    const auto height = static_cast<unsigned>(line.height * 1.2f);
    // The font leaves room above its capitals: lifted by it, with a tenth of a line above and below,
    // whole characters fit the picture.
    text.setOrigin(0.0f, std::floor(line.top - line.height * 0.1f));
    hasPicture = width > 0 && height > 0 && texture.create(width, height);
    if (hasPicture)
    {
        sprite.setTexture(texture.getTexture(), true);
    }
}

void DepartureRow::Update(int now, float dt)
{
    const int e = Random::Next() % 8;
    const sf::Color colour = StatusColour(status);
    switch (status)
    {
    case DepartureStatus::Delayed:
        if (now >= departureMinute)
        {
            status = DepartureStatus::GateOpen;
        }
        else if (Random::Next() == 0)
        {
            status = DepartureStatus::Cancelled;
        }
        break;
    case DepartureStatus::OnTime:
        if (now >= departureMinute)
        {
            // Late ones show "DELAYED" once; their time has passed, so the next update opens them.
            if (e <= 4)
            {
                status = DepartureStatus::GateOpen;
                departureMinute += 5;
            }
            else
            {
                status = DepartureStatus::Delayed;
            }
        }
        else if (Random::Next() == 0)
        {
            status = e <= 4 ? DepartureStatus::Delayed : DepartureStatus::Cancelled;
        }
        break;
    case DepartureStatus::GateOpen:
    case DepartureStatus::Cancelled:
        break;
    }
    // The colour of the status at entry paints all four fields, even when it just changed.
    PaintFields(colour, scroller.Window(destination, dt));
}

void DepartureRow::Paint()
{
    paintedKey.clear();
    PaintFields(StatusColour(status), scroller.Window(destination, 0.0f));
}

void DepartureRow::PaintFields(sf::Color colour, const std::string& shownDestination)
{
    if (!hasPicture)
    {
        return;
    }
    const std::string fields[] = {TimeField(departureMinute), Padded(shownDestination, 10), Padded(gate, 4),
                                  Padded(StatusWord(status), 10)};
    // Most updates change nothing a row shows: its picture is kept rather than painted again alike.
    std::string key =
        fmt::format("{}|{}|{}|{}|{}", fields[0], fields[1], fields[2], fields[3], colour.toInteger());
    if (key == paintedKey)
    {
        return;
    }
    paintedKey = std::move(key);

    texture.clear(Background);
    text.setFillColor(colour);
    float x = 0.0f;
    for (const std::string& field : fields)
    {
        text.setString(field);
        text.setPosition(x, 0.0f);
        texture.draw(text);
        x = std::trunc(x + text.getLocalBounds().width);
    }
    texture.display();
    repainted = true;
}

std::string DepartureRow::TimeField(int departureMinute)
{
    return Padded(fmt::format("{:02}:{:02}", departureMinute / 60, departureMinute % 60), 6);
}

const char* DepartureRow::StatusWord(DepartureStatus status)
{
    switch (status)
    {
    case DepartureStatus::GateOpen:
        return "GATE OPEN";
    case DepartureStatus::Delayed:
        return "DELAYED";
    case DepartureStatus::OnTime:
        return "ON TIME";
    case DepartureStatus::Cancelled:
        return "CANCELLED";
    }
    return "";
}

sf::Color DepartureRow::StatusColour(DepartureStatus status)
{
    switch (status)
    {
    case DepartureStatus::GateOpen:
        return {0, 255, 0, 255};
    case DepartureStatus::Delayed:
        return {255, 162, 0, 255};
    case DepartureStatus::OnTime:
        return sf::Color::White;
    case DepartureStatus::Cancelled:
        return {255, 255, 0, 255};
    }
    return sf::Color::White;
}
