// The window's own paths: a fuzzed options text loaded over the internal skin's pictures, then
// every number the model holds checked against its range, the frame's sizes worked out from
// them, every section painted at a few sizes and states, and halos placed and built for the
// sections that glow and for the title buttons.
//
// The steps share one loaded model and run in order (kSteps). The frame's metrics come from the
// same pure function the provider uses; painting the frame needs a shown form and is left to the
// tests of the window with extreme values.
#include "tests/fuzz/FuzzTargets.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "resources/TovrinResources.h"
#include "skin/data/sSkinAdjust.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSkinOptionsLoad.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/SkinLimits.h"
#include "skin/render/sGlow.h"
#include "skin/render/sSectionPaint.h"
#include "skin/window/frame/sFrameMetrics.h"
#include "tests/fuzz/FuzzInput.h"

namespace tovrin::fuzz {
namespace {

using namespace skin;

// The first bytes of an input choose sizes, states and places; the rest is the options text.
constexpr std::size_t kChoiceBytes = 16;
// Enough sections to reach every kind of the internal skin's (it has 70); keeps runs short.
constexpr int kPaintedSections = 80;

const TvlSkinConvertor& InternalPictures() {
    static const std::unique_ptr<TvlSkinConvertor> package = [] {
        const std::span<const std::uint8_t> bytes = InternalSkinPackage();
        return ReadPackageBytes(ByteArray(bytes.begin(), bytes.end()));
    }();
    return *package;
}

template <class Value>
void CheckInRange(std::string_view key, Value value) {
    const TsValueRange* range = ValueRangeOf(key);
    FUZZ_CHECK(range != nullptr);
    FUZZ_CHECK(value >= range->Min && value <= range->Max);
}

// Every number the model holds lies in its range (sSkinKeys.h), however the text said it.
void CheckValueRanges(const TsSkinModel& model, FuzzInput&) {
    const TsSkinData& d = model.SkinData;
    for (const TsGlobalInfoValue& value : GlobalInfoValues())
        if (std::holds_alternative<std::int16_t TsSkinData::*>(value.Field))
            CheckInRange(value.Key, d.*std::get<std::int16_t TsSkinData::*>(value.Field));
    FUZZ_CHECK(d.TitleHeight > 0); // 0 stands for 30
    for (const TsGeneralData& section : model.gd) {
        FUZZ_CHECK(section.States >= 1 && section.States <= 8);
        CheckInRange(kGlowKey, section.GlowCount);
        CheckInRange("GLOWMARGIN", section.GlowMargin);
        if (section.FadingIterations != -1) // what a common section starts from
            CheckInRange("FADINGITERATIONS", section.FadingIterations);
        for (const TsGenState& look : section.Props) {
            CheckInRange("GRADIENTPERCENT", look.GradientPercent);
            CheckInRange("IMAGEPERCENT", look.ImagePercent);
            CheckInRange("TRANSPARENCY", look.Transparency);
            CheckInRange("GSIZE", int(look.GlowSize));
        }
    }
}

// The frame's metrics as the provider works them out, for the forms of this program and the
// other styles and states, with and without an extended border: whatever a skin says, a frame
// stays within its client plus 512 pixels each way (the ranges' promise), the window-size
// guard of the metrics has nothing to cut for this client, and a huge client is cut to the limit.
void FrameSizes(const TsSkinModel& model, FuzzInput& input) {
    const TsSkinData& d = model.SkinData;
    const int exBorder = FindMask(model, kGlobalInfo, kExBorderKey);
    const std::array<int, 4> margins = IsValidImgIndex(model, exBorder)
                                           ? ExtendedMarginsOf(model, model.ma[std::size_t(exBorder)])
                                           : std::array<int, 4>{kShadowMargin, kShadowMargin, kShadowMargin,
                                                                kShadowMargin};
    for (int margin : margins)
        FUZZ_CHECK(margin >= 0 && margin <= kMaxExtendedMargin);
    struct Form {
        framework::TFormBorderStyle Style;
        bool Minimized, Maximized, MainForm;
    };
    static constexpr Form kForms[] = {
        {framework::bsSingle, false, false, true},      {framework::bsDialog, false, false, false},
        {framework::bsSizeable, false, true, false},    {framework::bsSizeToolWin, false, false, false},
        {framework::bsToolWindow, true, false, false},  {framework::bsNone, false, false, false},
        {framework::bsSingle, true, false, true},
    };
    const int clientWidth = input.Small(0, 500), clientHeight = input.Small(0, 400);
    for (const Form& form : kForms)
        for (const bool extended : {true, false}) {
            TsFrameInput in;
            in.ClientWidth = clientWidth;
            in.ClientHeight = clientHeight;
            in.BorderStyle = form.Style;
            in.Minimized = form.Minimized;
            in.Maximized = form.Maximized;
            in.MainForm = form.MainForm;
            in.ExtendedBorder = extended;
            in.BorderWidth = d.BorderWidth;
            in.TitleHeight = d.TitleHeight;
            in.MaxHeight = d.MaxHeight;
            in.CenterOffset = d.CenterOffset;
            in.BITop = d.BITop;
            in.BILeft = d.BILeft;
            if (extended)
                in.ExtMargins = {margins[0], margins[1], margins[2], margins[3]};
            in.IconShown = true;
            const TsFrameMetrics m = FrameMetrics(in);
            FUZZ_CHECK(m.FrameWidth >= 0 && m.FrameWidth <= clientWidth + 512);
            FUZZ_CHECK(m.FrameHeight >= 0 && m.FrameHeight <= clientHeight + 512);
            FUZZ_CHECK(m.FormWidth >= 0 && m.FormHeight >= 0);
            FUZZ_CHECK(m.ClientOffsetX >= 0 && m.ClientOffsetY >= 0);
            constexpr int kLimit = int(kWindowSideLimit.Value);
            in.ClientWidth = in.ClientHeight = kLimit;
            const TsFrameMetrics huge = FrameMetrics(in);
            FUZZ_CHECK(huge.FrameWidth <= kLimit && huge.FrameHeight <= kLimit);
            FUZZ_CHECK(huge.FormWidth <= kLimit && huge.FormHeight <= kLimit);
        }
}

// Every section by index, alpha and by name, at a size from the input and a thin one, in the
// states a control asks for and one beyond the section's count.
void PaintSections(const TsSkinModel& model, FuzzInput& input) {
    const int width = input.Small(0, 96), height = input.Small(0, 64);
    const int beyond = input.Small(2, 9);
    const Bitmap32 backdrop(24, 24);
    for (int i = 0; i < int(model.gd.size()) && i < kPaintedSections; ++i) {
        const TsGeneralData& section = model.gd[std::size_t(i)];
        for (const auto& [w, h] : {std::pair{width, height}, std::pair{3, 2}}) {
            Bitmap32 bitmap(w, h);
            for (int state : {0, 1, beyond}) {
                TsSectionPaint paint;
                paint.SectionIndex = i;
                paint.SectionName = section.ClassName;
                paint.State = state;
                paint.Backdrop = TsBackdrop{&backdrop, 2, 3, TColor{0x808080}, {}, true};
                PaintSectionByIndex(model, bitmap, RectOf(bitmap), paint);
                PaintSectionAlpha(model, i, bitmap, RectOf(bitmap), state);
                PaintSectionOnBitmap(model, bitmap, {section.ClassName, {}, &backdrop, {1, 1}, TColor{0}, state});
            }
        }
    }
}

// A halo around a control of the input's size, partly hidden, for every section that glows and
// for the title buttons with their own glow margins.
void PlaceHalos(const TsSkinModel& model, FuzzInput& input) {
    const int left = input.Coordinate(200), top = input.Coordinate(200);
    const TRect control = RectAt(left, top, input.Small(0, 120), input.Small(0, 40));
    const int cut = input.Small(0, 12);
    const TRect visible{cut, 0, std::max(cut, WidthOf(control) - input.Small(0, 12)), HeightOf(control)};
    const auto place = [&](std::string_view section, int inset, std::string_view key) {
        const std::optional<TvlGlowImage> glow = BuildGlowImage(model, section, control, visible, inset, key);
        if (!glow)
            return;
        FUZZ_CHECK(glow->Image.Width() == glow->Place.Width && glow->Image.Height() == glow->Place.Height);
        FUZZ_CHECK(glow->Image.Width() <= glow->Place.FullWidth && glow->Image.Height() <= glow->Place.FullHeight);
    };
    for (const TsGeneralData& section : model.gd)
        if (section.GlowCount >= 1)
            place(section.ClassName, section.GlowMargin, kGlowKey);
    const TsSkinData& d = model.SkinData;
    place(kGlobalInfo, d.BIconCloseGlowMargin, "BICONCLOSEGLOW");
    place(kGlobalInfo, d.BIconMaxGlowMargin, "BICONMAXGLOW");
    place(kGlobalInfo, d.BIconMinGlowMargin, "BICONMINGLOW");
    // The placement alone with numbers no range holds (the sanitizers watch its arithmetic): a
    // halo cut on no side is as large as the whole one.
    const TvlGlowPlacement far = PlaceGlow(control, control, {32767, -32768, 32767, 32767}, input.Coordinate(40));
    FUZZ_CHECK(far.Width == far.FullWidth && far.Height == far.FullHeight);
}

using Step = void (*)(const TsSkinModel&, FuzzInput&);
constexpr Step kSteps[] = {CheckValueRanges, FrameSizes, PaintSections, PlaceHalos};

} // namespace

int WindowPaths(const std::uint8_t* data, std::size_t size) {
    const std::size_t textStart = std::min(size, kChoiceBytes);
    const std::string_view text(reinterpret_cast<const char*>(data) + textStart, size - textStart);
    if (text.size() > kOptionsTextLimit.Value)
        return 0;
    const TsSkinIni ini = TsSkinIni::Parse(text);
    TsSkinModel model;
    const TsLoadContext context{ini, TsSkinImageSource{&InternalPictures(), ""}, nullptr, nullptr};
    try {
        LoadMasterAndMasks(model, context);
        LoadPatterns(model, context);
        LoadSections(model, context);
    } catch (const framework::Exception&) {
        return 0;
    }
    // However many keys name one picture, the load decoded it once, within the budget.
    FUZZ_CHECK(context.Pictures.Decoded->Decodes() <= int(InternalPictures().Images.size()));
    FUZZ_CHECK(context.Pictures.Decoded->Pixels() <= kSkinPixelBudget.Value);
    for (Step step : kSteps) {
        FuzzInput choices(data, textStart);
        step(model, choices);
    }
    return 0;
}

} // namespace tovrin::fuzz
