// The internal skin's folder with one number changed to an extreme at a time: the model holds
// the value brought into its range, and the frame, the section painters and the halos stay
// within the limits. The fuzz target "window" does the same for any text under the sanitizers.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "resources/TovrinResources.h"
#include "skin/data/sSkinAdjust.h"
#include "skin/data/sSkinKeys.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/SkinLimits.h"
#include "skin/render/sGlow.h"
#include "skin/render/sSectionPaint.h"
#include "tests/internal_skin/InternalSkinFixture.h"
#include "tests/support/SkinOptionsEdit.h"

namespace skin::testing {
namespace {

namespace fs = std::filesystem;

using testing_support::WithValue;

// What the model holds for a numeric key, found through the key tables.
int HeldValue(const TsSkinModel& model, const std::string& section, const std::string& key) {
    if (section == kGlobalInfo)
        for (const TsGlobalInfoValue& value : GlobalInfoValues())
            if (value.Key == key)
                return model.SkinData.*std::get<std::int16_t TsSkinData::*>(value.Field);
    const TsGeneralData* data = nullptr;
    for (const TsGeneralData& candidate : model.gd)
        if (candidate.ClassName == section)
            data = &candidate;
    if (data == nullptr)
        return INT_MIN;
    for (const TsSectionValue& value : SectionValues())
        if (value.Key == key)
            return data->*std::get<std::int32_t TsGeneralData::*>(value.Field);
    for (const TsLookField& field : LookFields())
        for (TsLook look : {TsLook::Normal, TsLook::Hot}) {
            const std::string name = (look == TsLook::Hot ? std::string(field.HotPrefix) : "") + std::string(field.Keys[0]);
            if (name != key)
                continue;
            const TsGenState& state = data->Props[look];
            return field.Kind == LookValueKind::GlowSize ? state.GlowSize : state.*field.Number;
        }
    return INT_MIN;
}

class HostileValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() /
                             ("tovrin-hostile-" + std::to_string(QCoreApplication::applicationPid())));
        fs::create_directories(*root_ / "Hostile");
        fs::copy(fs::path(TOVRIN_PEWTER_SKIN_DIR), *root_ / "Hostile", fs::copy_options::recursive);
        std::ifstream in(*root_ / "Hostile" / "Options.dat", std::ios::binary);
        options_ = new std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        delete options_;
    }

    // The skin folder with text for its options, loaded as the window loads a skin.
    std::unique_ptr<TsSkinManager> Load(const std::string& text) {
        std::ofstream(*root_ / "Hostile" / "Options.dat", std::ios::binary | std::ios::trunc) << text;
        auto manager = std::make_unique<TsSkinManager>();
        manager->BeginLoading();
        manager->SetSkinDirectory(root_->string());
        ApplyMainSkinManagerProperties(*manager);
        manager->SetSkinName("Hostile");
        manager->EndLoading();
        EXPECT_EQ(manager->SkinName(), "Hostile");
        return manager;
    }

    static fs::path* root_;
    static std::string* options_;
};
fs::path* HostileValues::root_ = nullptr;
std::string* HostileValues::options_ = nullptr;

// The frame around the main window's client, every section painted, the edit's and the title
// buttons' halos: all within the limits, whatever the skin said.
void ExpectEverythingWithinTheLimits(const TsSkinManager& manager, const std::string& what) {
    const TsSkinModel& model = manager.Model();
    const TsSkinData& d = model.SkinData;
    const int exBorder = manager.FindMask(std::string(kGlobalInfo), std::string(kExBorderKey));
    ASSERT_GE(exBorder, 0) << what;
    const std::array<int, 4> margins = ExtendedMarginsOf(model, model.ma[std::size_t(exBorder)]);
    for (int side = 0; side < 4; ++side) {
        EXPECT_TRUE(margins[side] >= 0 && margins[side] <= kMaxExtendedMargin) << what << ": margin " << margins[side];
        EXPECT_TRUE(manager.ExtendedMargin(side) >= 0 && manager.ExtendedMargin(side) <= kMaxExtendedMargin) << what;
    }
    const int frameWidth = 455 + 2 * d.BorderWidth + margins[0] + margins[2];
    const int frameHeight = 296 + d.TitleHeight + d.BorderWidth + margins[1] + margins[3];
    EXPECT_TRUE(d.TitleHeight > 0 && frameWidth - 455 <= 512 && frameHeight - 296 <= 512)
        << what << ": " << frameWidth << " x " << frameHeight;

    for (int i = 0; i < int(model.gd.size()); ++i) {
        const TsGeneralData& section = model.gd[std::size_t(i)];
        ASSERT_TRUE(section.States >= 1 && section.States <= 8) << what << ": " << section.ClassName;
        Bitmap32 bitmap(37, 23);
        for (int state = 0; state <= section.States; ++state) {
            TsSectionPaint paint;
            paint.SectionIndex = i;
            paint.State = state;
            PaintSectionByIndex(model, bitmap, RectOf(bitmap), paint);
            PaintSectionAlpha(model, i, bitmap, RectOf(bitmap), state);
        }
    }

    const TRect control = RectAt(30, 40, 100, 20);
    const auto halo = [&](std::string_view section, int inset, std::string_view key) {
        // The halo reaches its mask's borders beyond the control, less the inset (-32 at most);
        // an inset larger than the borders leaves nothing to show.
        const std::optional<TvlGlowImage> glow = BuildGlowImage(model, section, control, control, inset, key);
        if (!glow)
            return;
        EXPECT_LE(glow->Image.Width(), 100 + 2 * (8 + 32)) << what << ": " << key;
        EXPECT_LE(glow->Image.Height(), 20 + 2 * (8 + 32)) << what << ": " << key;
    };
    const TsGeneralData& edit = Section(manager, "EDIT");
    halo("EDIT", edit.GlowMargin, kGlowKey);
    halo(kGlobalInfo, d.BIconCloseGlowMargin, "BICONCLOSEGLOW");
}

TEST_F(HostileValues, EveryNumericKeyIsHeldToItsRange) {
    struct Row {
        const char* Section;
        const char* Key;
        const char* Value;
        int Held;
    };
    const Row rows[] = {
        // The frame: windows of 66,000 pixels, or of negative sizes.
        {"GLOBALINFO", "BORDERWIDTH", "32767", 64},
        {"GLOBALINFO", "BORDERWIDTH", "-32768", 0},
        {"GLOBALINFO", "FORMOFFSET", "32767", 128},
        {"GLOBALINFO", "FORMOFFSET", "-32768", 0},
        {"GLOBALINFO", "TITLEHEIGHT", "-32768", 30}, // held to 0, which stands for 30
        {"GLOBALINFO", "TITLEHEIGHT", "2147483647", 128},
        {"GLOBALINFO", "MAXHEIGHT", "99999", 128},
        {"GLOBALINFO", "CENTEROFFSET", "-2147483648", -64},
        {"GLOBALINFO", "BORDERMODE", "7", 1},
        {"GLOBALINFO", "ALIGNOFFSET", "40000", 64}, // no longer wrapped to -25536
        {"GLOBALINFO", "ALIGNOFFSETB", "-40000", -64},
        // The caption buttons and the shadow.
        {"GLOBALINFO", "BISPACE", "-32768", -32},
        {"GLOBALINFO", "BIVALIGN", "65537", 2}, // not 1, as before
        {"GLOBALINFO", "BIRIGHT", "32767", 64},
        {"GLOBALINFO", "BILEFT", "-32768", -64},
        {"GLOBALINFO", "BITOP", "32767", 64},
        {"GLOBALINFO", "BIKEEPHUE", "65536", 2}, // not wrapped to 0
        {"GLOBALINFO", "BICONCLOSEGLOW", "32767", 8},
        {"GLOBALINFO", "BICONCLOSEGLOWMARGIN", "32767", 32},
        {"GLOBALINFO", "BICONMAXGLOWMARGIN", "-32768", -32},
        {"GLOBALINFO", "SHADOW1BLUR", "-32768", -1},
        {"GLOBALINFO", "SHADOW1TRANSPARENCY", "1000", 100},
        {"GLOBALINFO", "SHADOW1OFFSET", "-2147483648", -64},
        // A section: "States - 1" overflowed, halos overflowed their placement.
        {"EDIT", "STATES", "-2147483648", 1},
        {"EDIT", "STATES", "2147483647", 8},
        {"EDIT", "STATES", "0", 1},
        {"EDIT", "GLOW", "1000", 8},
        {"EDIT", "GLOWMARGIN", "1073741824", 32},
        {"EDIT", "GLOWMARGIN", "-1073741824", -32},
        {"EDIT", "FADINGITERATIONS", "100000", 32},
        // Its looks.
        {"FORMTITLE", "GRADIENTPERCENT", "500", 100}, // a section with a gradient
        {"FORMTITLE", "HOTGRADIENTPERCENT", "-5", 0},
        {"EDIT", "IMAGEPERCENT", "2147483647", 100},
        {"EDIT", "TRANSPARENCY", "2147483647", 100},
        {"EDIT", "HOTTRANSPARENCY", "-2147483648", 0},
        {"EDIT", "GSIZE", "300", 32}, // no longer wrapped to 44
        {"EDIT", "HGSIZE", "-7", 0},
    };
    for (const Row& row : rows) {
        const std::string what = std::string(row.Section) + "." + row.Key + "=" + row.Value;
        const auto manager = Load(WithValue(*options_, row.Section, row.Key, row.Value));
        EXPECT_EQ(HeldValue(manager->Model(), row.Section, row.Key), row.Held) << what;
        ExpectEverythingWithinTheLimits(*manager, what);
    }
}

// Every numeric key of the key tables has a range: a new key without one fails here.
TEST_F(HostileValues, EveryNumericKeyHasARange) {
    for (const TsGlobalInfoValue& value : GlobalInfoValues())
        if (std::holds_alternative<std::int16_t TsSkinData::*>(value.Field)) {
            EXPECT_NE(ValueRangeOf(value.Key), nullptr) << value.Key;
        }
    for (const TsSectionValue& value : SectionValues())
        if (std::holds_alternative<std::int32_t TsGeneralData::*>(value.Field)) {
            EXPECT_NE(ValueRangeOf(value.Key), nullptr) << value.Key;
        }
    for (const TsLookField& field : LookFields())
        if (field.Kind == LookValueKind::Number || field.Kind == LookValueKind::GlowSize) {
            EXPECT_NE(ValueRangeOf(field.Keys[0]), nullptr) << field.Keys[0];
            EXPECT_EQ(ValueRangeOf(std::string(field.HotPrefix) + std::string(field.Keys[0])), ValueRangeOf(field.Keys[0]));
        }
}

// The halo's placement keeps the formulas for the edit of the internal skin (borders 7, inset 2:
// 10 pixels wider and higher, 5 left of and above the control) and never overflows at the ends
// of the ranges a window and a skin number can reach.
TEST(HaloPlacement, FormulasHoldAndTheEndsOfTheRangeSaturate) {
    const TvlGlowPlacement edit = PlaceGlow(RectAt(30, 40, 100, 20), RectAt(0, 0, 100, 20), {7, 7, 7, 7}, 2);
    EXPECT_EQ(edit.Width, 110);
    EXPECT_EQ(edit.Height, 30);
    EXPECT_EQ(edit.X, 25);
    EXPECT_EQ(edit.Y, 35);
    const TvlGlowPlacement cut = PlaceGlow(RectAt(30, 40, 100, 20), TRect{10, 0, 100, 20}, {7, 7, 7, 7}, 2);
    EXPECT_EQ(cut.CropLeft, 15);
    EXPECT_EQ(cut.Width, 95);
    EXPECT_EQ(cut.X, 40);

    const TvlGlowPlacement far =
        PlaceGlow(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, TRect{1, 1, 2, 2}, {32767, 32767, 32767, 32767}, -(1 << 30));
    EXPECT_EQ(far.FullWidth, INT_MAX); // 2^32 + 65534 wide, saturated
    EXPECT_EQ(far.X, INT_MIN + 1);
    // "2 x inset" alone passes the 32-bit range here.
    const TvlGlowPlacement inset = PlaceGlow(RectAt(0, 0, 10, 10), RectAt(0, 0, 10, 10), {7, 7, 7, 7}, 1 << 30);
    EXPECT_EQ(inset.FullWidth, int(24 - 2 * (std::int64_t{1} << 30)));
    EXPECT_TRUE(inset.Empty());
    EXPECT_FALSE(BuildGlowImage(SharedManager().Model(), "EDIT", RectAt(0, 0, 10, 10), RectAt(0, 0, 10, 10), 1 << 30));
}

} // namespace
} // namespace skin::testing
