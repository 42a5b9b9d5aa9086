#pragma once

#include <SFML/Config.hpp>

#include <cstddef>
#include <vector>

// The solid pixels of one blood collision mask part, one bit each. Rows run top first; a row is
// TexelsPerRow() texels of four bytes (red, green, blue, alpha), each byte holding 8 pixels with the
// leftmost in its lowest bit. The same bytes make the packed texture the blood shader reads, so the
// GPU holds 32 mask pixels per texel.
class BloodMaskBits
{
public:
    static constexpr unsigned PixelsPerTexel = 32;
    static constexpr unsigned PixelsPerByte = 8;

    BloodMaskBits() = default;
    /// width x height pixels, none solid.
    BloodMaskBits(unsigned width, unsigned height);
    /// width x height pixels from packed texels laid out as above (TexelsPerRow() x 4 bytes a row);
    /// bits past the width are dropped.
    BloodMaskBits(unsigned width, unsigned height, const sf::Uint8* texels);

    [[nodiscard]] unsigned Width() const { return width; }
    [[nodiscard]] unsigned Height() const { return height; }
    [[nodiscard]] bool IsEmpty() const { return width == 0 || height == 0; }
    /// Texels of the packed texture across one row.
    [[nodiscard]] unsigned TexelsPerRow() const { return TexelsFor(width); }
    [[nodiscard]] static unsigned TexelsFor(unsigned widthInPixels);
    /// The packed texels, rows top first.
    [[nodiscard]] const std::vector<sf::Uint8>& Bytes() const { return bytes; }

    /// False outside the mask.
    [[nodiscard]] bool IsSolid(int x, int y) const;
    void SetSolid(unsigned x, unsigned y);
    /// Replaces row y: pixel x is solid where alpha[x * stride] is above solidAbove.
    void SetRowFromAlpha(unsigned y, const sf::Uint8* alpha, size_t stride, int solidAbove);
    [[nodiscard]] size_t CountSolid() const;

    bool operator==(const BloodMaskBits&) const = default;

private:
    [[nodiscard]] size_t RowBytes() const { return static_cast<size_t>(TexelsPerRow()) * 4; }
    void ClearPastWidth();

    unsigned width = 0;   ///< pixels
    unsigned height = 0;  ///< pixels
    std::vector<sf::Uint8> bytes;
};
