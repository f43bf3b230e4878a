// What hostile pictures cost a skin load: a 186-byte arithmetic-coded JPEG that claims
// 8192 x 8192 pixels (refused at its first row instead of being decoded in full, 256 MB and
// half a second before), and sixteen keys naming one picture (decoded once, beside sixteen
// files holding the same bytes, which are decoded sixteen times).
//
//   build/bench/skin_data/hostile_skin_bench
#include "skin/data/sSkinCheck.h"
#include "skin/data/sSkinOptionsLoad.h"
#include "skin/data/vlSkinPack.h"
#include "skin/pixels/codecs/SkinPictures.h"
#include "tests/skin_pixels/JpegEncode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace skin;

// A 16 x 16 picture in arithmetic coding whose frame then claims 8192 x 8192.
ByteArray ClaimingArithmeticJpeg() {
    ByteArray bytes = test::MakeJpeg(16, 16, test::JpegColour::Rgb, test::JpegScan::Arithmetic);
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC9) {
            bytes[i + 5] = 0x20, bytes[i + 6] = 0x00, bytes[i + 7] = 0x20, bytes[i + 8] = 0x00;
            break;
        }
    return bytes;
}

void TruncatedArithmeticJpegRefused(benchmark::State& state) {
    const ByteArray bytes = ClaimingArithmeticJpeg();
    int refused = 0;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReadPicture(bytes, "CLAIMS.JPG"));
        } catch (const EPictureError&) {
            ++refused;
        }
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["refused"] = benchmark::Counter(refused, benchmark::Counter::kAvgIterations);
}
BENCHMARK(TruncatedArithmeticJpegRefused)->Unit(benchmark::kMicrosecond);

// Sixteen texture keys naming one picture file (range 0), or sixteen files with the same bytes
// (range 1); the picture is a 2048 x 2048 PNG, or the claiming JPEG above (range 2: one name).
void SixteenKeys(benchmark::State& state) {
    const bool oneFile = state.range(0) != 1;
    const bool claiming = state.range(0) == 2;
    Bitmap32 picture(2048, 2048);
    for (int y = 0; y < picture.Height(); ++y)
        for (Pixel& pixel : picture.Row(y))
            pixel = 0xFF000000u | Pixel(y * 2654435761u >> 8);
    const ByteArray bytes = claiming ? ClaimingArithmeticJpeg() : WritePng(picture);
    const std::string extension = claiming ? ".JPG" : ".PNG";
    std::vector<PackageEntry> entries;
    std::string text = "[GLOBALINFO]\nVERSION=8.00\n[PANEL]\n";
    for (int i = 0; i < 16; ++i) {
        const std::string name = "P" + std::to_string(oneFile ? 0 : i) + extension;
        if (i == 0 || !oneFile)
            entries.push_back({name, bytes});
        text += claiming ? "PATTERN" + std::to_string(i) + "=" + name + "\n"
                         : "GLOW" + std::to_string(i) + "=!" + name + "!1!0!3!2!2!2!2!1\n";
    }
    const std::unique_ptr<TvlSkinConvertor> package = ReadPackageBytes(WritePackage(entries));
    const TsSkinIni ini = TsSkinIni::Parse(text);
    int decodes = 0;
    std::uint64_t pixels = 0;
    for (auto _ : state) {
        TsSkinModel model;
        model.SkinData.Version = 8;
        TsDiagnosticList refusals(true); // a refused picture makes no texture; the load goes on
        const TsLoadContext context{ini, TsSkinImageSource{package.get(), ""}, nullptr, nullptr, &refusals};
        LoadMasterAndMasks(model, context);
        LoadPatterns(model, context);
        decodes = context.Pictures.Decoded->Decodes();
        pixels = context.Pictures.Decoded->Pixels();
        benchmark::DoNotOptimize(model.ma.data());
    }
    state.counters["decodes"] = decodes;
    state.counters["Mpixels"] = double(pixels) / (1 << 20);
}
BENCHMARK(SixteenKeys)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
