#pragma once

#include "Miscellaneous/Actor.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>
#include <thread>
#include <vector>

class DepartureRow;

// A subway departure board: the title "SUBWAY", four column headings and eight departures whose
// times come from the local clock when the board is made, whose status changes as their time comes
// and whose long destinations scroll, seen through the old-screen shader. No body.
class LCDPanel : public Actor
{
public:
    static constexpr unsigned Width = 660;   ///< pixels, the board and its output
    static constexpr unsigned Height = 440;  ///< pixels

    sf::RenderTexture boardTexture;   ///< the board before the shader; its header is painted once
    sf::RenderTexture outputTexture;  ///< the board after the shader
    sf::Sprite boardSprite;           ///< on boardTexture
    sf::Sprite outputSprite;          ///< on outputTexture, origin (0, 0): what the scene sees
    float exposure = 15.0f;           ///< "Exposure", 0..50
    sf::Shader crtShader;
    std::vector<DepartureRow*> rows;  ///< owned, in board order
    Vec2 scale{1.0f, 1.0f};           ///< "Scale" of outputSprite
    bool hasPicture = false;          ///< both textures were made; without them nothing is drawn
    bool outputStale = true;          ///< a row or the exposure changed since the last shader pass
    std::thread::id paintingThread;   ///< the thread that last painted the whole board
    sf::Uint64 glContext = 0;         ///< the GL context the pictures' states were last set up in

    LCDPanel(GameData* data, Vec2 position);

    // Lifetime
    ~LCDPanel() override;
    std::string GetTypeName() override;

    // Simulation
    /// Every row moves on with the clock's minute.
    void Update(float dt) override;

    // Drawing
    /// Rows and grid over the header, the whole board through the shader, then the result.
    void Draw(sf::RenderTarget& target) override;

    // Editor
    /// The output rectangle times "Scale", its top-left corner at the position.
    sf::FloatRect GetBounds() override;
    /// Places and scales the output and hands the shader the exposure.
    void ApplyProperties() override;

private:
    /// The game builds a board on the scene-switch task and paints it on the main thread: the first
    /// update or draw on a thread paints the whole board again there, and the first in a GL context
    /// sets up the pictures' GL states in it.
    void UseHere();
    void PaintHeader();
    /// Rows, the bars between them and the column bars over the header.
    void PaintBoard();
};

/// Minutes since midnight of a "[ HH:MM:SS.mmm ]" timestamp: hours x 60 + minutes; a timestamp that
/// is not of that form gives 0.
[[nodiscard]] int CurrentTimeMinutes(const std::string& timestamp);
/// The same for the boards' clock: the local time, unless a test named another timestamp source.
[[nodiscard]] int CurrentTimeMinutes();

/// Gives the timestamp the boards read their time from; null gives back the local time.
using TimestampSource = std::string (*)();
void SetBoardTimestampSource(TimestampSource source);
