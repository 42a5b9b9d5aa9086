#pragma once

#include "Miscellaneous/Core/FrameSize.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

// Small measures of a picture read back from the GPU or the X server, for tests that check what
// is on screen rather than what the code meant to draw.

/// Each channel within tolerance (0..255); alpha is not compared.
inline bool Near(sf::Color a, sf::Color b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Pixels of area (clipped to the picture) for which test(colour) holds.
template <typename Test>
int CountPixels(const sf::Image& picture, sf::IntRect area, Test test)
{
    const int right = std::min(area.left + area.width, static_cast<int>(picture.getSize().x));
    const int bottom = std::min(area.top + area.height, static_cast<int>(picture.getSize().y));
    int count = 0;
    for (int y = std::max(area.top, 0); y < bottom; ++y)
    {
        for (int x = std::max(area.left, 0); x < right; ++x)
        {
            count += test(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
        }
    }
    return count;
}

/// A figure found on screen: how many of its pixels and their bounds.
struct Figure
{
    int pixels = 0;
    int left = FrameWidth;
    int right = -1;
    int top = FrameHeight;
    int bottom = -1;

    [[nodiscard]] int CentreX() const { return (left + right) / 2; }
    [[nodiscard]] int Width() const { return right - left + 1; }
    [[nodiscard]] int Height() const { return bottom - top + 1; }
};

/// The pixels of area that pass the test within halfWidth columns of their median column: limbs,
/// blood, ghosts or a second figure farther off do not stretch the figure.
template <typename Test>
Figure FindFigure(const sf::Image& picture, sf::IntRect area, int halfWidth, Test test)
{
    const int width = static_cast<int>(picture.getSize().x);
    const int right = std::min(area.left + area.width, width);
    const int bottom = std::min(area.top + area.height, static_cast<int>(picture.getSize().y));
    std::vector<int> columnCount(static_cast<size_t>(width), 0);
    std::vector<int> columnTop(static_cast<size_t>(width), FrameHeight);
    std::vector<int> columnBottom(static_cast<size_t>(width), -1);
    int total = 0;
    for (int y = std::max(area.top, 0); y < bottom; ++y)
    {
        for (int x = std::max(area.left, 0); x < right; ++x)
        {
            if (test(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))))
            {
                ++columnCount[static_cast<size_t>(x)];
                columnTop[static_cast<size_t>(x)] = std::min(columnTop[static_cast<size_t>(x)], y);
                columnBottom[static_cast<size_t>(x)] = std::max(columnBottom[static_cast<size_t>(x)], y);
                ++total;
            }
        }
    }
    Figure figure;
    if (total == 0)
    {
        return figure;
    }
    int median = 0;
    for (int seen = 0; median < width && seen + columnCount[static_cast<size_t>(median)] <= total / 2;
         ++median)
    {
        seen += columnCount[static_cast<size_t>(median)];
    }
    for (int x = std::max(0, median - halfWidth); x < std::min(width, median + halfWidth); ++x)
    {
        const auto column = static_cast<size_t>(x);
        if (columnCount[column] == 0)
        {
            continue;
        }
        figure.pixels += columnCount[column];
        figure.left = std::min(figure.left, x);
        figure.right = std::max(figure.right, x);
        figure.top = std::min(figure.top, columnTop[column]);
        figure.bottom = std::max(figure.bottom, columnBottom[column]);
    }
    return figure;
}

/// Near-white pixels in area: typed terminal text or a scene's title.
inline int BrightPixels(const sf::Image& picture, sf::IntRect area)
{
    return CountPixels(picture, area, [](sf::Color c) { return c.r > 150 && c.g > 150 && c.b > 150; });
}

/// Mean luma (0..255) over every step-th pixel of both axes.
inline double MeanLuma(const sf::Image& picture, unsigned step = 4)
{
    double sum = 0.0;
    int count = 0;
    for (unsigned y = 0; y < picture.getSize().y; y += step)
    {
        for (unsigned x = 0; x < picture.getSize().x; x += step)
        {
            const sf::Color c = picture.getPixel(x, y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

/// Share (0..1) of the scene switch's 48x48 tile cells whose centre shows colour, leaving out the
/// band of the scene title across the middle and the menu's button column on the left. picture is
/// the whole frame.
inline double TileCellShare(const sf::Image& picture, sf::Color colour)
{
    constexpr int Cells = 48;
    const float cellWidth = static_cast<float>(FrameWidth) / Cells;
    const float cellHeight = static_cast<float>(FrameHeight) / Cells;
    int cells = 0;
    int matching = 0;
    for (int row = 0; row < Cells; ++row)
    {
        const float y = (static_cast<float>(row) + 0.5f) * cellHeight;
        if (y > 390.0f && y < 690.0f)
        {
            continue;
        }
        for (int column = 0; column < Cells; ++column)
        {
            const float x = (static_cast<float>(column) + 0.5f) * cellWidth;
            if (x > 110.0f && x < 420.0f && y > 380.0f && y < 830.0f)
            {
                continue;
            }
            ++cells;
            matching +=
                Near(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour) ? 1 : 0;
        }
    }
    return static_cast<double>(matching) / cells;
}

/// How far apart two pictures of one size are, over every pixel; alpha is not compared.
struct PictureDifference
{
    double mean[3] = {0.0, 0.0, 0.0};  ///< mean absolute difference of red, green and blue (0..255)
    double farShare = 0.0;             ///< share (0..1) of pixels with a channel more than far apart
    int largest = 0;                   ///< the largest difference of any channel
};

inline PictureDifference ComparePictures(const sf::Image& a, const sf::Image& b, int far = 4)
{
    PictureDifference difference;
    const sf::Vector2u size = a.getSize();
    if (size != b.getSize() || size.x == 0 || size.y == 0)
    {
        difference.mean[0] = difference.mean[1] = difference.mean[2] = 255.0;
        difference.farShare = 1.0;
        difference.largest = 255;
        return difference;
    }
    const sf::Uint8* pa = a.getPixelsPtr();
    const sf::Uint8* pb = b.getPixelsPtr();
    const size_t pixels = static_cast<size_t>(size.x) * size.y;
    long long sums[3] = {0, 0, 0};
    size_t farPixels = 0;
    for (size_t i = 0; i < pixels; ++i)
    {
        int worst = 0;
        for (int channel = 0; channel < 3; ++channel)
        {
            const int d = std::abs(pa[4 * i + channel] - pb[4 * i + channel]);
            sums[channel] += d;
            worst = std::max(worst, d);
        }
        difference.largest = std::max(difference.largest, worst);
        farPixels += worst > far ? 1 : 0;
    }
    for (int channel = 0; channel < 3; ++channel)
    {
        difference.mean[channel] = static_cast<double>(sums[channel]) / static_cast<double>(pixels);
    }
    difference.farShare = static_cast<double>(farPixels) / static_cast<double>(pixels);
    return difference;
}
