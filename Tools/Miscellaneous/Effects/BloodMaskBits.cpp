#include "Miscellaneous/Effects/BloodMaskBits.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

BloodMaskBits::BloodMaskBits(unsigned width, unsigned height)
    : width(width), height(height), bytes(static_cast<size_t>(TexelsFor(width)) * 4 * height, 0)
{}

BloodMaskBits::BloodMaskBits(unsigned width, unsigned height, const sf::Uint8* texels)
    : BloodMaskBits(width, height)
{
    if (texels)
    {
        std::copy(texels, texels + bytes.size(), bytes.begin());
        ClearPastWidth();
    }
}

void BloodMaskBits::ClearPastWidth()
{
    if (bytes.empty())
    {
        return;
    }
    // Whatever lies past the last pixel of a row is not part of the mask.
    const unsigned used = width % PixelsPerByte;
    const size_t lastByte = (width - 1) / PixelsPerByte;
    const size_t rowBytes = RowBytes();
    for (size_t row = 0; row < height; ++row)
    {
        sf::Uint8* line = bytes.data() + row * rowBytes;
        if (used != 0)
        {
            line[lastByte] = static_cast<sf::Uint8>(line[lastByte] & ((1u << used) - 1u));
        }
        std::fill(line + lastByte + 1, line + rowBytes, sf::Uint8(0));
    }
}

unsigned BloodMaskBits::TexelsFor(unsigned widthInPixels)
{
    return (widthInPixels + PixelsPerTexel - 1) / PixelsPerTexel;
}

bool BloodMaskBits::IsSolid(int x, int y) const
{
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= width || static_cast<unsigned>(y) >= height)
    {
        return false;
    }
    const size_t index = static_cast<size_t>(y) * RowBytes() + static_cast<size_t>(x) / PixelsPerByte;
    return (bytes[index] >> (static_cast<unsigned>(x) % PixelsPerByte) & 1u) != 0;
}

void BloodMaskBits::SetSolid(unsigned x, unsigned y)
{
    if (x >= width || y >= height)
    {
        return;
    }
    const size_t index = static_cast<size_t>(y) * RowBytes() + x / PixelsPerByte;
    bytes[index] = static_cast<sf::Uint8>(bytes[index] | (1u << (x % PixelsPerByte)));
}

void BloodMaskBits::SetRowFromAlpha(unsigned y, const sf::Uint8* alpha, size_t stride, int solidAbove)
{
    if (y >= height || !alpha)
    {
        return;
    }
    sf::Uint8* row = bytes.data() + static_cast<size_t>(y) * RowBytes();
    unsigned x = 0;
    // Eight pixels a step where the bytes lie side by side and the threshold is in the top half:
    // adding 255 - solidAbove to the low seven bits of a byte sets its top bit when those bits are
    // above solidAbove - 128, which with the byte's own top bit is exactly "above solidAbove". No
    // byte carries into the next; the multiply then gathers the eight top bits, leftmost lowest.
    if (std::endian::native == std::endian::little && stride == 1 && solidAbove >= 128 && solidAbove < 255)
    {
        const std::uint64_t add = 0x0101010101010101ull * static_cast<std::uint64_t>(255 - solidAbove);
        for (; x + PixelsPerByte <= width; x += PixelsPerByte)
        {
            std::uint64_t eight = 0;
            std::memcpy(&eight, alpha + x, sizeof eight);  // little-endian: the leftmost pixel lowest
            const std::uint64_t low = (eight & 0x7F7F7F7F7F7F7F7Full) + add;
            const std::uint64_t flags = (eight & low & 0x8080808080808080ull) >> 7;
            row[x / PixelsPerByte] = static_cast<sf::Uint8>((flags * 0x0102040810204080ull) >> 56);
        }
    }
    for (; x < width; x += PixelsPerByte)
    {
        unsigned value = 0;
        for (unsigned bit = 0; bit < PixelsPerByte && x + bit < width; ++bit)
        {
            value |= (alpha[(x + bit) * stride] > solidAbove ? 1u : 0u) << bit;
        }
        row[x / PixelsPerByte] = static_cast<sf::Uint8>(value);
    }
}

size_t BloodMaskBits::CountSolid() const
{
    size_t count = 0;
    for (const sf::Uint8 byte : bytes)
    {
        count += static_cast<size_t>(std::popcount(static_cast<unsigned>(byte)));
    }
    return count;
}
