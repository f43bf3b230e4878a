// Weighted, keyed and masked mixing of two bitmaps.
#include "skin/pixels/BlendOps.h"

#include <algorithm>

#include "skin/pixels/CpuFeatures.h"
#include "skin/pixels/RectClip.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// TOVRIN_HAVE_X86 gates the AVX2 kernels below; without it only the portable and plain row forms
// are compiled.
#define TOVRIN_HAVE_X86 1
#endif

namespace skin {
namespace {

// The destination and source weights always add to 256. The bitmap entry points clamp the weight
// to 0-255, so the source keeps at least 1/256.
constexpr int kFullWeight = 256;

// (w * (d - s) + s * 256) >> 8, which is (w * d + (256 - w) * s) >> 8.
inline int BlendChannel(int dst, int src, int weight) { return (weight * (dst - src) + src * kFullWeight) >> 8; }

// ch := RoundEven(src - (src - dst) * f).
inline int KeyedBlendChannel(int dst, int src, double fraction) {
    // f is the destination's share: f 0 gives the source and f 1 the destination. Example: dst
    // 100, src 200, f 0.25 gives 200 - 100 * 0.25 = 175. With f outside [0, 1] the value can leave
    // 0-255, and ClampByte then cuts it.
    return ClampByte(RoundEvenInt(src - (src - dst) * fraction));
}

// (dst * m + img * (256 - m)) >> 8.
inline int MaskChannel(int dst, int image, int mask) { return (dst * mask + image * (kFullWeight - mask)) >> 8; }

} // namespace

// This is the reference form the faster rows must match. Byte0-Byte2 are blended and Byte3 is
// copied from the destination. Example: w 64, d 200, s 100 gives (64 * 100 + 100 * 256) >> 8 =
// 32000 >> 8 = 125.
void BlendRowPlain(std::span<Pixel> dst, std::span<const Pixel> src, int weight) {
    const std::size_t count = std::min(dst.size(), src.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel d = dst[i], s = src[i];
        dst[i] = MakeValue(BlendChannel(Byte0(d), Byte0(s), weight), BlendChannel(Byte1(d), Byte1(s), weight),
                           BlendChannel(Byte2(d), Byte2(s), weight), Byte3(d));
    }
}

void BlendRowPortable(std::span<Pixel> dst, std::span<const Pixel> src, int weight) {
    // Blue and red share one 32-bit product: each sum stays below 65536, so no carry crosses
    // into the other channel and the shift gives the per-channel result exactly.
    const std::uint32_t dstWeight = std::uint32_t(weight);
    // Because the two weights add to 256, w * d + (256 - w) * s equals the BlendChannel value
    // without a subtraction, so unsigned arithmetic works.
    const std::uint32_t srcWeight = std::uint32_t(kFullWeight - weight);
    // Only the shorter span's length is processed; extra pixels in the longer span are left alone.
    const std::size_t count = std::min(dst.size(), src.size());
    Pixel* d = dst.data();
    const Pixel* s = src.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t dv = d[i], sv = s[i];
        const std::uint32_t redBlue = (((dv & 0x00FF00FFu) * dstWeight + (sv & 0x00FF00FFu) * srcWeight) >> 8) & 0x00FF00FFu;
        // Green stays at bits 8-15. Its product is at most 0xFF00 * 256, which fits in 32 bits,
        // and the shift and mask bring it back to its own byte.
        const std::uint32_t green = (((dv & 0x0000FF00u) * dstWeight + (sv & 0x0000FF00u) * srcWeight) >> 8) & 0x0000FF00u;
        // Alpha is taken unchanged from the destination pixel.
        d[i] = (dv & 0xFF000000u) | redBlue | green;
    }
}

#ifdef TOVRIN_HAVE_X86
// Eight pixels at a time in 16-bit lanes: w * d + (256 - w) * s is at most 65280, so the low
// 16 bits of each product and sum are the whole value.
__attribute__((target("avx2"))) std::size_t BlendRowAvx2(Pixel* d, const Pixel* s, std::size_t count, int weight) {
    // Unpacking against zero widens each byte into a 16-bit lane.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i dstWeight = _mm256_set1_epi16(short(weight));
    const __m256i srcWeight = _mm256_set1_epi16(short(kFullWeight - weight));
    // The high bit is set only in each pixel's alpha byte, so blendv takes those bytes from the
    // untouched destination.
    const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
    std::size_t i = 0;
    // Only whole groups of eight are done. Example: count 21 writes 16 pixels and returns 16, and
    // the caller finishes the last 5.
    for (; i + 8 <= count; i += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // unpacklo and unpackhi take the low and high eight bytes of each 128-bit half. The
        // logical 16-bit shift divides by 256.
        const __m256i low = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), dstWeight),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), srcWeight)), 8);
        const __m256i high = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), dstWeight),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), srcWeight)), 8);
        // Every lane is at most 255, so unsigned saturation never changes a value. packus pairs
        // lanes within each 128-bit half in the same order as the unpacks, so each byte returns to
        // its own place.
        const __m256i blended = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(blended, dv, alphaBytes));
    }
    // i is the number of pixels already written, always a multiple of eight.
    return i;
}

#endif

void BlendRow(std::span<Pixel> dst, std::span<const Pixel> src, int weight) {
    // Without AVX2, done stays 0 and the portable form takes the whole row.
    std::size_t done = 0;
#ifdef TOVRIN_HAVE_X86
    if (Avx2Available())
        done = BlendRowAvx2(dst.data(), src.data(), std::min(dst.size(), src.size()), weight);
#endif
    // The AVX2 pass covered the first done pixels of the shorter span. The portable form takes
    // what remains and is skipped when nothing is left.
    if (done < dst.size() && done < src.size())
        BlendRowPortable(dst.subspan(done), src.subspan(done), weight);
}

void BlendBitmaps(Bitmap32& dst, const Bitmap32& src, int weight, TPoint dstPoint, const TRect& srcRect) {
    // Clamping keeps dstWeight in 0..255 and srcWeight in 1..256. This way each 16-bit AVX2 sum
    // and each 32-bit portable lane stays at most 65280.
    weight = std::clamp(weight, 0, 255);
    TRect from = srcRect;
    // Bottom is cut to the last row and then taken inclusively.
    from.Right = std::min(from.Right, src.Width());
    // Example: a source 10 rows high with Top 2 and Bottom 20 gets Bottom 9, giving 9 - 2 + 1 = 8
    // rows. Right is cut to Width and stays exclusive.
    from.Bottom = std::min(from.Bottom, src.Height() - 1);
    // ClipBlit gets the destination point, the source origin, the width and the height. It returns
    // the block that is then blended row by row over block.Width pixels.
    BlitArea block = ClipBlit({dstPoint.X, dstPoint.Y, from.Left, from.Top, from.Right - from.Left,
                               from.Bottom - from.Top + 1},
                              dst, src);
    for (int row = 0; row < block.Height; ++row)
        BlendRow(dst.Row(block.DstY + row).subspan(block.DstX, block.Width),
                 src.Row(block.SrcY + row).subspan(block.SrcX, block.Width), weight);
}

void SumBitmaps(Bitmap32& dst, const Bitmap32& src, int weight) {
    // On a size mismatch the destination is left untouched.
    if (dst.Width() != src.Width() || dst.Height() != src.Height())
        return;
    weight = std::clamp(weight, 0, 255);
    for (int y = 0; y < dst.Height(); ++y)
        BlendRow(dst.Row(y), src.Row(y), weight);
}

void BlendKeyedRowPlain(std::span<Pixel> dst, std::span<const Pixel> src, Pixel key, double fraction) {
    const std::size_t count = std::min(dst.size(), src.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel s = src[i];
        // With a key set, a matching source pixel leaves the whole destination pixel, alpha
        // included, as it was.
        if (key != kNoKey && s == key)
            continue;
        const Pixel d = dst[i];
        dst[i] = MakeValue(KeyedBlendChannel(Byte0(d), Byte0(s), fraction),
                           KeyedBlendChannel(Byte1(d), Byte1(s), fraction),
                           KeyedBlendChannel(Byte2(d), Byte2(s), fraction), Byte3(d));
    }
}

#ifdef TOVRIN_HAVE_X86
namespace {

// One pixel's four channels in the four lanes of a double vector: the plain formula's very
// operations (the difference of two bytes is exact in a double, then the same product, the same
// difference and the same rounding by the 1.5 * 2^52 constant), so every result is the same.
// Only for 0 <= f <= 1, where each result lies between the two bytes (no clamping, no huge value).
__attribute__((target("avx2"))) inline __m128i KeyedBlendPixelAvx2(__m128i s, __m128i d, __m256d fraction,
                                                                   __m256d roundingConstant) {
    // This computes s - (s - d) * f in four double lanes. Converting small integers to double is
    // exact, so the steps match the plain form.
    const __m256d value = _mm256_sub_pd(_mm256_cvtepi32_pd(s), _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_sub_epi32(s, d)), fraction));
    return _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(value, roundingConstant), roundingConstant));
}

__attribute__((target("avx2"))) std::size_t BlendKeyedRowAvx2(Pixel* d, const Pixel* s, std::size_t count, Pixel key,
                                                              double fraction) {
    const __m256d f = _mm256_set1_pd(fraction);
    const __m256d roundingConstant = _mm256_set1_pd(6755399441055744.0);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    const __m128i keyPixels = _mm_set1_epi32(int(key));
    const bool keyed = key != kNoKey;
    std::size_t i = 0;
    // Four pixels are handled per step, and the caller finishes any remainder.
    for (; i + 4 <= count; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // cvtepu8_epi32 widens the low four bytes, which are one pixel's channels. Shifting by 4,
        // 8 and 12 bytes brings the next pixels down in turn.
        const __m128i p0 = KeyedBlendPixelAvx2(_mm_cvtepu8_epi32(sv), _mm_cvtepu8_epi32(dv), f, roundingConstant);
        const __m128i p1 = KeyedBlendPixelAvx2(_mm_cvtepu8_epi32(_mm_srli_si128(sv, 4)),
                                               _mm_cvtepu8_epi32(_mm_srli_si128(dv, 4)), f, roundingConstant);
        const __m128i p2 = KeyedBlendPixelAvx2(_mm_cvtepu8_epi32(_mm_srli_si128(sv, 8)),
                                               _mm_cvtepu8_epi32(_mm_srli_si128(dv, 8)), f, roundingConstant);
        const __m128i p3 = KeyedBlendPixelAvx2(_mm_cvtepu8_epi32(_mm_srli_si128(sv, 12)),
                                               _mm_cvtepu8_epi32(_mm_srli_si128(dv, 12)), f, roundingConstant);
        // packs_epi32 and then packus_epi16 narrow the results back to bytes in p0..p3 order.
        // Since every result lies in 0-255, neither saturation changes it.
        __m128i blended = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
        // The destination keeps its alpha, and the whole pixel where the source holds the key.
        blended = _mm_blendv_epi8(blended, dv, alphaBytes);
        // cmpeq_epi32 sets all four bytes of a lane only when the whole source pixel equals the
        // key. That matches the plain form's skip.
        if (keyed)
            blended = _mm_blendv_epi8(blended, dv, _mm_cmpeq_epi32(sv, keyPixels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), blended);
    }
    return i;
}

} // namespace
#endif

void BlendKeyedRow(std::span<Pixel> dst, std::span<const Pixel> src, Pixel key, double fraction) {
    std::size_t done = 0;
#ifdef TOVRIN_HAVE_X86
    // A fraction outside [0, 1] sends the whole row to the plain form. So does NaN, because both
    // comparisons fail for it.
    if (fraction >= 0.0 && fraction <= 1.0 && Avx2Available())
        done = BlendKeyedRowAvx2(dst.data(), src.data(), std::min(dst.size(), src.size()), key, fraction);
#endif
    if (done < dst.size() && done < src.size())
        BlendKeyedRowPlain(dst.subspan(done), src.subspan(done), key, fraction);
}

void BlendKeyed(Bitmap32& dst, int x, int y, Pixel key, double fraction, const TRect& srcRect, const Bitmap32& src) {
    // srcRect is taken as exclusive: its WidthOf and HeightOf give the block size handed to
    // ClipBlit.
    BlitArea block = ClipBlit({x, y, srcRect.Left, srcRect.Top, WidthOf(srcRect), HeightOf(srcRect)}, dst, src);
    for (int row = 0; row < block.Height; ++row)
        BlendKeyedRow(dst.Row(block.DstY + row).subspan(block.DstX, block.Width),
                      src.Row(block.SrcY + row).subspan(block.SrcX, block.Width), key, fraction);
}

void MergeByMask(Bitmap32& dst, const Bitmap32& image, const Bitmap32& mask) {
    // Only the area common to all three bitmaps, measured from the top-left, is merged.
    const int width = std::min({dst.Width(), image.Width(), mask.Width()});
    const int height = std::min({dst.Height(), image.Height(), mask.Height()});
    for (int y = 0; y < height; ++y) {
        auto to = dst.Row(y);
        auto from = image.Row(y);
        auto by = mask.Row(y);
        for (int x = 0; x < width; ++x) {
            const Pixel d = to[x], i = from[x], m = by[x];
            // A mask channel of 0 gives the image exactly ((i * 256) >> 8). A value of 255 gives
            // (255 * d + i) >> 8. Example: d 200, i 100, m 128 gives (25600 + 12800) >> 8 = 150.
            // Alpha is forced opaque.
            to[x] = MakeValue(MaskChannel(Byte0(d), Byte0(i), Byte0(m)), MaskChannel(Byte1(d), Byte1(i), Byte1(m)),
                              MaskChannel(Byte2(d), Byte2(i), Byte2(m)), kOpaqueAlpha);
        }
    }
}

} // namespace skin
