/*
 * Generates a placeholder button picture when none can be loaded. It probes the target file first
 * and returns if that decodes; otherwise it renders the label once off screen, paints three
 * coloured bands and blends the same label over each. Failures in saving are logged, not thrown.
 */
#include "Miscellaneous/Ui/ButtonSheet.h"

#include "Miscellaneous/Core/Logger.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
constexpr unsigned LabelSize = 24;  // points

// Swallows the graphics library's complaint about a file we expect may be missing. Opened once.
std::ofstream& NullStream()
{
    static std::ofstream stream("/dev/null");
    return stream;
}

bool CanLoad(const std::string& file)
{
    // The redirect affects the library's shared error stream, so the old buffer has to go back
    // before returning.
    std::streambuf* previous = sf::err().rdbuf(NullStream().rdbuf());
    sf::Texture probe;
    const bool loaded = probe.loadFromFile(file);
    sf::err().rdbuf(previous);
    return loaded;
}
}

void EnsureButtonSheet(const std::string& path, const std::string& label, const sf::Font& font,
                       sf::Vector2u frameSize)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
    {
        std::filesystem::create_directories(parent);
    }
    const std::string file = path + ".png";
    if (CanLoad(file))
    {
        return;
    }

    sf::Image sheet;
    sheet.create(frameSize.x, frameSize.y * 3, sf::Color::Transparent);
    const sf::Color bands[3] = {sf::Color::Red, sf::Color::Blue, sf::Color::Green};

    sf::Text text(label, font, LabelSize);
    text.setFillColor(sf::Color::Black);
    const sf::FloatRect bounds = text.getLocalBounds();
    // Local bounds need not start at zero, so their offset counts too: left 2, top 6, width 100
    // and height 18 give the origin (52, 15), which then lands on the frame's centre.
    text.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    text.setPosition(static_cast<float>(frameSize.x) * 0.5f, static_cast<float>(frameSize.y) * 0.5f);
    sf::RenderTexture canvas;
    sf::Image labelPicture;
    // If the canvas cannot be created, labelPicture stays empty, fails the size test below, and
    // the bands are saved without text.
    if (canvas.create(frameSize.x, frameSize.y))
    {
        canvas.clear(sf::Color::Transparent);
        canvas.draw(text);
        canvas.display();
        labelPicture = canvas.getTexture().copyToImage();
    }

    for (unsigned i = 0; i < 3; ++i)
    {
        for (unsigned y = 0; y < frameSize.y; ++y)
        {
            for (unsigned x = 0; x < frameSize.x; ++x)
            {
                sheet.setPixel(x, i * frameSize.y + y, bands[i]);
            }
        }
        if (labelPicture.getSize() == frameSize)
        {
            // The empty rectangle selects the whole picture; true blends by alpha, so the band's
            // colour stays visible around the letters.
            sheet.copy(labelPicture, 0, i * frameSize.y, sf::IntRect(), true);
        }
    }
    // Written beside it and renamed into place: a game starting at the same time never reads half
    // a sheet. The ending stays ".png", which picks the format.
    const std::string partial = path + ".partial" + std::to_string(getpid()) + ".png";
    std::error_code error;
    if (!sheet.saveToFile(partial))
    {
        LogLine("Could not save the button sheet " + file, LogLevel::Warning, true);
        std::filesystem::remove(partial, error);
        return;
    }
    std::filesystem::rename(partial, file, error);
    if (error)
    {
        LogLine("Could not save the button sheet " + file + ": " + error.message(), LogLevel::Warning, true);
        // This call overwrites error, so the message is logged first.
        std::filesystem::remove(partial, error);
    }
}
