#include "Miscellaneous/Effects/BloodMaskBits.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

// The packed layout the mask is kept in and the blood shader reads: a bit in the wrong place would
// clip stains a few pixels off, so the byte and bit of each pixel are pinned here.

TEST(BloodMaskBitsTest, EachPixelHasItsByteAndBitInThePackedRows)
{
    struct Case
    {
        unsigned x;
        unsigned y;
        size_t byte;  // into Bytes()
        int bit;
    };
    // 70 pixels wide: three texels (twelve bytes) a row.
    const Case cases[] = {
        {0, 0, 0, 0},                  // red of the first texel, lowest bit
        {7, 0, 0, 7},  {8, 0, 1, 0},   // green
        {31, 0, 3, 7},                 // alpha of the first texel, highest bit
        {32, 0, 4, 0}, {69, 0, 8, 5},  // the last pixel of the row, in the third texel
        {0, 1, 12, 0}, {69, 2, 32, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        BloodMaskBits mask(70, 3);
        ASSERT_EQ(mask.TexelsPerRow(), 3u);
        ASSERT_EQ(mask.Bytes().size(), 36u);
        mask.SetSolid(c.x, c.y);
        std::vector<sf::Uint8> expected(36, 0);
        expected[c.byte] = static_cast<sf::Uint8>(1 << c.bit);
        EXPECT_EQ(mask.Bytes(), expected);
        EXPECT_TRUE(mask.IsSolid(static_cast<int>(c.x), static_cast<int>(c.y)));
        EXPECT_EQ(mask.CountSolid(), 1u);

        // Read back from the same bytes, the mask is the same.
        EXPECT_EQ(BloodMaskBits(70, 3, mask.Bytes().data()), mask);
    }
}

TEST(BloodMaskBitsTest, OutsideIsNeverSolidAndBitsPastTheWidthAreDropped)
{
    // Every bit set, as a careless packing could leave them: only the 10 x 2 pixels count.
    const std::vector<sf::Uint8> full(8, 0xFF);
    const BloodMaskBits mask(10, 2, full.data());
    EXPECT_EQ(mask.CountSolid(), 20u);
    EXPECT_TRUE(mask.IsSolid(9, 1));
    for (const auto& [x, y] : {std::pair{10, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}})
    {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_FALSE(mask.IsSolid(x, y));
    }

    BloodMaskBits none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.IsSolid(0, 0));
    none.SetSolid(0, 0);
    EXPECT_EQ(none.CountSolid(), 0u);
}

TEST(BloodMaskBitsTest, ARowOfAlphaIsSolidExactlyWhereItIsAboveTheThreshold)
{
    // 75 pixels: nine whole bytes and three pixels over, with every value around each threshold and
    // a few far from it, side by side and as the alpha of RGBA pixels.
    std::vector<sf::Uint8> alpha(75);
    for (size_t i = 0; i < alpha.size(); ++i)
    {
        const int around[] = {0, 1, 99, 100, 101, 127, 128, 129, 239, 240, 241, 242, 254, 255, 200};
        alpha[i] = static_cast<sf::Uint8>(around[(i * 7) % std::size(around)]);
    }
    std::vector<sf::Uint8> rgba(alpha.size() * 4, 0x5A);
    for (size_t i = 0; i < alpha.size(); ++i)
    {
        rgba[i * 4 + 3] = alpha[i];
    }
    for (const int threshold : {240, 128, 254, 100, 0})
    {
        SCOPED_TRACE(testing::Message() << "above " << threshold);
        BloodMaskBits expected(75, 2);
        for (unsigned x = 0; x < 75; ++x)
        {
            if (alpha[x] > threshold)
            {
                expected.SetSolid(x, 1);
            }
        }
        BloodMaskBits packed(75, 2);
        packed.SetSolid(3, 1);  // replaced, not added to
        packed.SetRowFromAlpha(1, alpha.data(), 1, threshold);
        EXPECT_EQ(packed, expected);
        BloodMaskBits strided(75, 2);
        strided.SetRowFromAlpha(1, rgba.data() + 3, 4, threshold);
        EXPECT_EQ(strided, expected);
    }
}
