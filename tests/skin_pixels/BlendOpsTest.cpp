// Weighted, keyed and masked blends: formulas, clipping and the fast row against the plain one.
#include <gtest/gtest.h>

#include <vector>

#include "skin/pixels/BlendOps.h"
#include "tests/support/PixelTesting.h"

namespace skin {
namespace {

using test::Filled;
using test::Hex;
using test::MakeBitmap;
using test::NoiseBitmap;

TEST(BlendOps, BlendBitmapsWeighsTheDestinationAndKeepsItsAlpha) {
    Bitmap32 dst = MakeBitmap(1, 1, {0x40C86400});
    const Bitmap32 src = MakeBitmap(1, 1, {0xFF0064FF});
    // Weight 64 is the destination's share out of 256, so the source gets the other 192 per colour
    // channel; the source's alpha 0xFF is dropped and the destination's 0x40 stays.
    BlendBitmaps(dst, src, 64, {0, 0}, {0, 0, 1, 1});
    // R (64 * 200 + 192 * 0) >> 8 = 50, G 100, B (192 * 255) >> 8 = 191
    EXPECT_EQ(Hex(dst.At(0, 0)), Hex(0x403264BF));
}

TEST(BlendOps, BlendBitmapsTakesTheBottomRowOfTheSourceRectInclusively) {
    const Bitmap32 src = Filled(2, 4, 0x00000000);
    Bitmap32 dst = Filled(2, 4, 0x00FFFFFF);
    // At weight 0 every covered pixel becomes the source's colour, and the rect's Bottom of 1 is
    // itself blended, so rows 0 and 1 turn to 0 while rows 2 and 3 keep 0x00FFFFFF.
    BlendBitmaps(dst, src, 0, {0, 0}, {0, 0, 2, 1});
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Hex(dst.At(0, y)), Hex(y <= 1 ? 0 : 0x00FFFFFF)) << "row " << y;

    Bitmap32 whole = Filled(2, 4, 0x00FFFFFF);
    BlendBitmaps(whole, src, 0, {0, 0}, {0, 0, 2, 4}); // Bottom cut to the last row
    // Row 3, the last one, is reached, so the clipped Bottom still counts inclusively.
    EXPECT_EQ(Hex(whole.At(1, 3)), Hex(0));
}

TEST(BlendOps, BlendBitmapsShiftsTheSourceForANegativePointAndClipsToTheDestination) {
    const Bitmap32 src = MakeBitmap(3, 1, {0x00000001, 0x00000002, 0x00000003});
    Bitmap32 dst = Filled(2, 1, 0x00000000);
    // The point -1 puts source column 1 on destination column 0 and column 2 on column 1; source
    // column 0 falls off the left.
    BlendBitmaps(dst, src, 0, {-1, 0}, {0, 0, 3, 1});
    EXPECT_EQ(Hex(dst.At(0, 0)), Hex(2));
    EXPECT_EQ(Hex(dst.At(1, 0)), Hex(3));

    Bitmap32 right = Filled(2, 2, 0x00000000);
    // A 30 x 30 rect is clipped to the 3 x 1 source and the 2 x 2 destination, so only source
    // column 0 lands, at (1, 1); column 0 of that row lies left of the point and stays 0.
    BlendBitmaps(right, src, 0, {1, 1}, {0, 0, 30, 30});
    EXPECT_EQ(Hex(right.At(1, 1)), Hex(1));
    EXPECT_EQ(Hex(right.At(0, 1)), Hex(0));
}

TEST(BlendOps, FastBlendRowGivesThePlainResultsForEveryWeight) {
    // 97 pixels is prime, so a tail is left after any block of 2, 4 or 8 pixels.
    const Bitmap32 dst = NoiseBitmap(97, 1, 11);
    const Bitmap32 src = NoiseBitmap(97, 1, 12);
    for (int weight = 0; weight <= 255; ++weight) {
        // All three rows start from the same copy, so any difference comes from the blend alone.
        Bitmap32 fast = dst, portable = dst, plain = dst;
        BlendRow(fast.Row(0), src.Row(0), weight);
        BlendRowPortable(portable.Row(0), src.Row(0), weight);
        BlendRowPlain(plain.Row(0), src.Row(0), weight);
        ASSERT_EQ(fast, plain) << "weight " << weight;
        ASSERT_EQ(portable, plain) << "weight " << weight;
    }
    Bitmap32 extremes = MakeBitmap(2, 1, {0xFFFFFFFF, 0x00000000});
    const Bitmap32 other = MakeBitmap(2, 1, {0x00000000, 0xFFFFFFFF});
    // At weight 255 the destination still never wins outright: white over black gives 255 * 255 >>
    // 8 = 254, that is 0xFE, and black over white gives 1 * 255 >> 8 = 0; each alpha stays the
    // destination's.
    BlendRow(extremes.Row(0), other.Row(0), 255);
    EXPECT_EQ(Hex(extremes.At(0, 0)), Hex(0xFFFEFEFE));
    EXPECT_EQ(Hex(extremes.At(1, 0)), Hex(0x00000000));
}

TEST(BlendOps, SumBitmapsNeedsEqualSizes) {
    Bitmap32 dst = Filled(2, 2, 0x00FFFFFF);
    const Bitmap32 wrong = Filled(2, 3, 0);
    // Sizes 2 x 2 and 2 x 3 differ, so the destination is left unchanged.
    SumBitmaps(dst, wrong, 128);
    EXPECT_EQ(dst, Filled(2, 2, 0x00FFFFFF));
    // Equal sizes: (128 * 255 + 128 * 0) >> 8 = 127 per channel, and the alpha stays 0x00.
    SumBitmaps(dst, Filled(2, 2, 0), 128);
    EXPECT_EQ(dst, Filled(2, 2, 0x007F7F7F));
}

TEST(BlendOps, BlendKeyedMixesNonKeyPixelsWithRoundingToEven) {
    Bitmap32 dst = MakeBitmap(3, 1, {0x11000000, 0x22000000, 0x33000001});
    const Bitmap32 src = MakeBitmap(3, 1, {0xAA0A0A0A, kKeyPixel, 0x00000000});
    // Each colour channel becomes src - (src - dst) * fraction, rounded, with the destination's
    // alpha kept; a source pixel equal to the key leaves its destination pixel untouched, as pixel
    // 1 shows.
    BlendKeyed(dst, 0, 0, kKeyPixel, 0.4, {0, 0, 3, 1}, src);
    EXPECT_EQ(Hex(dst.At(0, 0)), Hex(0x11060606)); // 10 - 10 * 0.4 = 6
    EXPECT_EQ(Hex(dst.At(1, 0)), Hex(0x22000000));
    Bitmap32 tie = MakeBitmap(1, 1, {0x00000001});
    BlendKeyed(tie, 0, 0, kNoKey, 0.5, {0, 0, 1, 1}, MakeBitmap(1, 1, {0x00000002}));
    EXPECT_EQ(Hex(tie.At(0, 0)), Hex(0x00000002)); // 1.5 -> 2
    // Fraction 0 copies the source colour outright, so the value shows which source column reached
    // x 0.
    BlendKeyed(tie, -1, 0, kNoKey, 0.0, {0, 0, 2, 1}, MakeBitmap(2, 1, {0x00000009, 0x00000005}));
    EXPECT_EQ(Hex(tie.At(0, 0)), Hex(0x00000005)); // a negative x moves the source along
}

// Every pair of channel values meets in some row (the destination's 65,536 pixels hold each
// (dst, src) pair of one channel once per fraction); random fractions, the ties of 0.5 and the
// ends, with and without a key, on rows whose lengths leave a tail.
TEST(BlendOps, FastBlendKeyedRowGivesThePlainResults) {
    Bitmap32 dst(256, 256), src(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Red, green and blue of the two bitmaps run through x, y and mixes of both, and the
            // alphas 0x5A and 0xA5 differ, so a kept alpha shows whose it is.
            dst.At(x, y) = Pixel(0x5A000000u | Pixel(x) << 16 | Pixel(255 - y) << 8 | Pixel(x ^ y));
            src.At(x, y) = Pixel(0xA5000000u | Pixel(y) << 16 | Pixel(255 - x) << 8 | Pixel((x + y) & 0xFF));
        }
    // Two key pixels, in different rows and columns, exercise the key path.
    src.At(3, 7) = src.At(200, 9) = kKeyPixel;
    std::vector<double> fractions = {0.0, 0.5, 0.4, 1.0, 0.25, 0.75, 1.0 / 3.0};
    std::uint32_t state = 2027;
    for (int k = 0; k < 8; ++k) {
        // A linear congruential step; dividing by 4294967295 maps the 32-bit state into [0, 1].
        state = state * 1664525u + 1013904223u;
        fractions.push_back(double(state) / 4294967295.0);
    }
    for (double fraction : fractions)
        for (Pixel key : {kKeyPixel, kNoKey}) {
            Bitmap32 fast = dst, plain = dst;
            for (int y = 0; y < 256; ++y) {
                BlendKeyedRow(fast.Row(y), src.Row(y), key, fraction);
                BlendKeyedRowPlain(plain.Row(y), src.Row(y), key, fraction);
            }
            ASSERT_EQ(fast, plain) << "fraction " << fraction << " key " << Hex(key);
        }
    const Bitmap32 noiseDst = NoiseBitmap(203, 3, 31), noiseSrc = NoiseBitmap(203, 3, 32);
    for (double fraction : fractions) {
        Bitmap32 fast = noiseDst, plain = noiseDst;
        for (int y = 0; y < 3; ++y) {
            // Row y starts y pixels in, so the destination spans are 203, 202 and 201 pixels long
            // while the source stays 203.
            BlendKeyedRow(fast.Row(y).subspan(std::size_t(y)), noiseSrc.Row(y), kNoKey, fraction);
            BlendKeyedRowPlain(plain.Row(y).subspan(std::size_t(y)), noiseSrc.Row(y), kNoKey, fraction);
        }
        ASSERT_EQ(fast, plain) << "fraction " << fraction;
    }
}

TEST(BlendOps, MergeByMaskUsesEachChannelOfTheMask) {
    Bitmap32 dst = MakeBitmap(3, 1, {0x00C8C8C8, 0x00C8C8C8, 0x00C8C8C8});
    const Bitmap32 image = MakeBitmap(3, 1, {0x10646464, 0x10646464, 0x10646464});
    const Bitmap32 mask = MakeBitmap(3, 1, {0x00000000, 0x00FFFFFF, 0x00FF0080});
    // Mask channel m weighs the destination and 256 - m weighs the image, and every result is
    // opaque: blue 0x80 gives (128 * 200 + 128 * 100) >> 8 = 150, and a black mask gives the
    // image's 100.
    MergeByMask(dst, image, mask);
    EXPECT_EQ(Hex(dst.At(0, 0)), Hex(0xFF646464));        // black: the image
    EXPECT_EQ(Hex(dst.At(1, 0)), Hex(0xFFC7C7C7));        // white: (255 * 200 + 100) >> 8 = 199
    EXPECT_EQ(Hex(dst.At(2, 0)), Hex(0xFFC76496));        // per channel: R 199, G 100, B 150
}

} // namespace
} // namespace skin
