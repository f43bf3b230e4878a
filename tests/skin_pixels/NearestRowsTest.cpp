// The row-by-row nearest-neighbour stretch against StretchBlock into a bitmap of zeros.
#include <gtest/gtest.h>

#include <random>

#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "tests/support/PixelTesting.h"

namespace skin {
namespace {

// Random source rects (inside, across the edges, outside, empty) stretched up, down and to the
// same size; every row the rows give must be the row StretchBlock draws.
TEST(NearestRows, GiveTheRowsStretchBlockDrawsIntoZeros) {
    const Bitmap32 src = test::NoiseBitmap(23, 17, 5);
    std::mt19937 random(27);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        const int left = between(-6, 26), top = between(-6, 20);
        const TRect srcRect{left, top, left + between(-1, 12), top + between(-1, 12)};
        const int width = between(1, 40), height = between(1, 40);
        Bitmap32 whole(width, height);
        StretchBlock(whole, RectOf(whole), src, srcRect);
        NearestRows rows(src, srcRect, width, height);
        for (int y = 0; y < height; ++y) {
            const Pixel* row = rows.Row(y);
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(row[x], whole.At(x, y)) << "round " << round << " at " << x << "," << y;
        }
    }
}

} // namespace
} // namespace skin
