// The options model: value conventions, inheritance, sections and looks, the mask forms, the
// palette and the common sections, read from small fixture skins through the manager.
#include "SkinDataFixtures.h"

#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCheck.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSkinOptionsLoad.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/codecs/SkinPictures.h"

#include <gtest/gtest.h>

#include <climits>

namespace skin {
namespace {

using testing::CapturedMessages;
using testing::FixtureSkin;
using testing::LoadSkin;
using testing::SolidBitmap;

// Looks a section up by name through GetSkinIndex. A name that is not found records a test failure
// and returns a shared default TsGeneralData, so callers can go on reading fields without indexing
// past the end of Sections().
const TsGeneralData& SectionOf(const TsSkinManager& manager, const std::string& name) {
    const int index = manager.GetSkinIndex(name);
    EXPECT_GE(index, 0) << name;
    // The result is returned by reference, so the fallback must outlive the call. A function-local
    // static lives for the whole program and never dangles.
    static const TsGeneralData kNone;
    return index >= 0 ? manager.Sections()[index] : kNone;
}

// Table test of ParseOptionInteger. It accepts plain decimals, "$" and "0x"/"0X" hex, and rejects
// trailing letters, empty text, a bare "$", decimals past 32 bits and fractions. "$FF000005" is
// above INT32_MAX yet accepted, coming back as the int32 with the same bits, so hex text covers
// every 32-bit pattern while "99999999999" is refused.
TEST(SkinOptionValues, IntegersBooleansAndReals) {
    struct Row {
        const char* Text;
        bool Valid;
        std::int32_t Value;
    };
    const Row rows[] = {{"12", true, 12},       {"-5", true, -5},        {"$FF", true, 255},
                        {"0x1F", true, 31},     {"0X1f", true, 31},      {"$FF000005", true, std::int32_t(0xFF000005)},
                        {"16777215", true, 16777215}, {"12a", false, 0}, {"", false, 0},
                        {"N/A", false, 0},      {"$", false, 0},         {"99999999999", false, 0},
                        {"1.5", false, 0}};
    for (const Row& row : rows) {
        // Compared only for valid rows, so what a failed parse leaves in value is not part of the
        // contract tested here.
        std::int32_t value = 0;
        EXPECT_EQ(ParseOptionInteger(row.Text, value), row.Valid) << row.Text;
        if (row.Valid) {
            EXPECT_EQ(value, row.Value) << row.Text;
        }
    }
    for (const char* yes : {"1", "TRUE", "true", "True"})
        EXPECT_TRUE(OptionBoolean(yes)) << yes;
    // "yes", "2" and empty text all read as false, so OptionBoolean is not a nonzero or non-empty
    // test.
    for (const char* no : {"0", "yes", "", "2"})
        EXPECT_FALSE(OptionBoolean(no)) << no;
    EXPECT_DOUBLE_EQ(OptionReal("8.00"), 8.0);
    EXPECT_DOUBLE_EQ(OptionReal("7.45"), 7.45);
    // A comma is not taken as the decimal separator: "8,5" reads as 0.0, not as 8 or 8.5.
    EXPECT_DOUBLE_EQ(OptionReal("8,5"), 0.0);
    // VersionText drops a zero fraction (8.0 gives "8") and keeps any other (8.5 gives "8.5"); the
    // manager's SkinInfo is later expected in this form.
    EXPECT_EQ(VersionText(8.0), "8");
    EXPECT_EQ(VersionText(8.5), "8.5");
}

// Each segment takes five semicolon-separated fields, of which it keeps start colour, end colour,
// percent and kind, so ten fields give two segments; kind 0 is gkVertical.
TEST(SkinOptionValues, GradientSegments) {
    const TsGradArray segments = ParseGradient("16777215;16579836;97;0;0;16579836;16579836;0;0;0");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0], (TsGradientSegment{TColor{16777215}, TColor{16579836}, 97, TsGradientKind::gkVertical}));
    EXPECT_EQ(segments[1], (TsGradientSegment{TColor{16579836}, TColor{16579836}, 0, TsGradientKind::gkVertical}));
    // Out-of-range fields are clamped rather than refused: colour -5 becomes 0, percent 150
    // becomes 100, and kind 1 gives gkHorizontal.
    const TsGradArray clamped = ParseGradient("-5;7;150;1;0");
    ASSERT_EQ(clamped.size(), 1u);
    EXPECT_EQ(clamped[0], (TsGradientSegment{TColor{0}, TColor{7}, 100, TsGradientKind::gkHorizontal}));
    // Text that is not numbers, and four fields, which is short of one five-field segment, both
    // give an empty array rather than a partial segment.
    EXPECT_TRUE(ParseGradient("N/A").empty());
    EXPECT_TRUE(ParseGradient("1;2;3;4").empty());
}

// Parses CRLF and LF line ends alike, skips ";" comments, trims values ("K = one " reads "one"),
// keeps sections in file order and keeps the first of two equal keys. Keys and section names are
// case sensitive: "k" is a separate key.
TEST(SkinOptionsIni, CaseSensitiveOrderKeepingFirstKeyWins) {
    const TsSkinIni ini = TsSkinIni::Parse("; comment\r\n[B]\r\nK = one \r\nK=two\r\nk=lower\r\n[A]\nX=1\n[B]\nL=2\n");
    // Two sections, not three: the second [B] merges into the first instead of adding an entry.
    ASSERT_EQ(ini.Sections().size(), 2u);
    EXPECT_EQ(ini.Sections()[0].Name, "B");
    EXPECT_EQ(ini.ReadString("B", "K", "?"), "one");
    EXPECT_EQ(ini.ReadString("B", "k", "?"), "lower");
    EXPECT_EQ(ini.ReadString("b", "K", "missing"), "missing");
    EXPECT_EQ(ini.ReadString("B", "L", "?"), "2"); // a repeated section continues the first
}

// TsOptionsReader walks PARENTCLASS when a value is missing. Missing here also covers -1 for an
// integer, text that is not a number, and "?". Self-reference and cycles end the walk with the
// caller's default. A system colour found in a parent is resolved; one in the section itself is
// returned raw.
TEST(SkinOptionsInheritance, ChainsDefaultsAndLoops) {
    const TsSkinIni ini = TsSkinIni::Parse(R"([BASE]
COLOR=255
STATES=1
GRADIENTDATA=1;2;3;0;0
[CHILD]
PARENTCLASS=BASE
COLOR=-1
TRANSPARENCY=abc
GRADIENTDATA=?
[GRANDCHILD]
PARENTCLASS=CHILD
[SELF]
PARENTCLASS=SELF
COLOR=7
[LOOPA]
PARENTCLASS=LOOPB
[LOOPB]
PARENTCLASS=LOOPC
STATES=1
[LOOPC]
PARENTCLASS=LOOPA
[SYSBASE]
COLOR=-2147483633
[SYS]
PARENTCLASS=SYSBASE
[QUESTION]
PARENTCLASS=?
)");
    const TsOptionsReader reader(ini);
    EXPECT_EQ(reader.ReadInteger("CHILD", "COLOR", 1), 255) << "-1 counts as missing";
    EXPECT_EQ(reader.ReadInteger("GRANDCHILD", "COLOR", 1), 255);
    EXPECT_EQ(reader.ReadInteger("CHILD", "TRANSPARENCY", 9), 9) << "a non-number counts as missing";
    EXPECT_EQ(reader.ReadString("GRANDCHILD", "GRADIENTDATA", "-"), "1;2;3;0;0") << "\"?\" counts as missing";
    // SELF names itself as parent: its own COLOR is found directly, and a missing STATES must end
    // at the default 3 instead of recursing forever.
    EXPECT_EQ(reader.ReadInteger("SELF", "COLOR", 1), 7);
    EXPECT_EQ(reader.ReadInteger("SELF", "STATES", 3), 3);
    // LOOPA finds STATES=1 one step up in LOOPB. GLOW is in none of LOOPA, LOOPB and LOOPC, so the
    // reader has to notice the return to LOOPA and give back 42.
    EXPECT_EQ(reader.ReadInteger("LOOPA", "STATES", 3), 1);
    EXPECT_EQ(reader.ReadInteger("LOOPA", "GLOW", 42), 42) << "a looping chain ends with the default";
    EXPECT_EQ(reader.ReadString("LOOPC", "GRADIENTDATA", "none"), "none");
    EXPECT_EQ(reader.ReadInteger("SYS", "COLOR", 1), 0xF0F0F0) << "a parent's system colour is resolved";
    EXPECT_EQ(reader.ReadInteger("SYSBASE", "COLOR", 1), -2147483633) << "the section's own value is not";
    // A parent named "?" counts as no parent, so the default comes back.
    EXPECT_EQ(reader.ReadInteger("QUESTION", "COLOR", 5), 5);
}

// Fixture sections: GLOBALINFO with TITLEHEIGHT=0 to exercise its replacement; ONESTATE for a
// single look; TWOSTATE with system colours, an unparsable normal gradient and a one-character hot
// gradient; INHERITS with nothing but a parent.
FixtureSkin SectionSkin() {
    FixtureSkin skin;
    skin.Options = R"([GLOBALINFO]
VERSION=8.00
TITLEHEIGHT=0
ALIGNOFFSET=3
ALIGNOFFSETT=5
SHADOW1BLUR=2
[ONESTATE]
STATES=1
COLOR=255
HOTCOLOR=65280
FONTCOLOR=$00FF00
TCLEFT=7
[TWOSTATE]
STATES=2
COLOR=-2147483643
HOTCOLOR=-2147483643
GRADIENTDATA=N/A
GRADIENTPERCENT=50
HOTGRADIENTDATA=5
HOTGRADIENTPERCENT=60
GCOL=-2147483633
FADINGENABLED=true
GLOW=1
GLOWMARGIN=2
[INHERITS]
PARENTCLASS=TWOSTATE
)";
    return skin;
}

// Loads SectionSkin through the manager and checks the global values and both looks of each
// section, Props[0] being the normal look and Props[1] the hot one.
TEST(SkinOptionsSections, GlobalValuesAndTheTwoLooks) {
    CapturedMessages messages;
    const auto manager = LoadSkin(SectionSkin());
    ASSERT_TRUE(manager->SkinData().Active) << messages.Errors();
    const TsSkinData& data = manager->SkinData();
    // The fixture sets TITLEHEIGHT=0, but 30 is loaded for both TitleHeight and MaxHeight, so zero
    // is replaced rather than kept.
    EXPECT_EQ(data.TitleHeight, 30);
    EXPECT_EQ(data.MaxHeight, 30);
    EXPECT_EQ(data.AlignOffsetR, 3);
    EXPECT_EQ(data.AlignOffsetT, 5);
    EXPECT_EQ(data.Shadow1Blur, 2);
    EXPECT_EQ(data.FormOffset, kSizingFrameWidth);
    EXPECT_EQ(manager->SkinInfo(), "8");
    // Four entries: GLOBALINFO counts as a section alongside the three classes.
    ASSERT_EQ(manager->Sections().size(), 4u);

    const TsGeneralData& one = SectionOf(*manager, "ONESTATE");
    EXPECT_EQ(one.Props[1].Color, TColor{255}) << "one state: the hot look is the normal look";
    EXPECT_EQ(one.Props[0].FontColor[FontColorEntry::fcText], TColor{0x00FF00});
    // TCLEFT fills the fcLeft entry of the normal look's font colours; fcTop has no key and stays
    // kNoColor.
    EXPECT_EQ(one.Props[0].FontColor[FontColorEntry::fcLeft], TColor{7});
    EXPECT_EQ(one.Props[0].FontColor[FontColorEntry::fcTop], kNoColor);
    EXPECT_EQ(one.Props[1].Color, TColor{255});
    EXPECT_TRUE(one.ShowFocus);

    const TsGeneralData& two = SectionOf(*manager, "TWOSTATE");
    // COLOR and HOTCOLOR both read -2147483643, which is 0x80000005 as 32 bits. Only the normal
    // look resolves it (to 0xFFFFFF); the hot look keeps the raw value.
    EXPECT_EQ(two.Props[0].Color, TColor{0xFFFFFF}) << "normal colour resolved";
    EXPECT_EQ(two.Props[1].Color, TColor{0x80000005}) << "hot colour as read";
    // "N/A" yields no segments, but being at least two characters it keeps GRADIENTPERCENT=50.
    // HOTGRADIENTDATA "5" is one character, so the hot percent becomes 0 despite
    // HOTGRADIENTPERCENT=60.
    EXPECT_EQ(two.Props[0].GradientPercent, 50) << "\"N/A\" is long enough to keep the percent";
    EXPECT_TRUE(two.Props[0].GradientArray.empty());
    EXPECT_EQ(two.Props[1].GradientPercent, 0) << "a gradient text under 2 characters";
    // GCOL gives the glow colour and is resolved like the normal COLOR.
    EXPECT_EQ(two.Props[0].GlowColor, TColor{0xF0F0F0});
    EXPECT_TRUE(two.FadingEnabled);
    // FADINGENABLED is set and FADINGITERATIONS is absent, so 5 iterations are expected. FRESH in
    // the common-sections test has neither key and gets -1.
    EXPECT_EQ(two.FadingIterations, 5);
    EXPECT_EQ(two.GlowCount, 1);
    EXPECT_EQ(two.GlowMargin, 2);

    const TsGeneralData& child = SectionOf(*manager, "INHERITS");
    EXPECT_EQ(child.ParentClass, "TWOSTATE");
    EXPECT_EQ(child.States, 2);
    // INHERITS has no HOTCOLOR of its own, so TWOSTATE's raw 0x80000005 comes through the reader
    // and, unlike in TWOSTATE itself, is resolved to 0xFFFFFF.
    EXPECT_EQ(child.Props[1].Color, TColor{0xFFFFFF}) << "a hot colour inherited from a parent is resolved";
}

// A strict field with text that is not an integer fails the whole load. The manager reports it
// prefixed with the failing skin's name and keeps the skin that was already active.
TEST(SkinOptionsSections, StrictFieldFailsTheLoadAndKeepsThePreviousSkin) {
    FixtureSkin bad = SectionSkin();
    // Because a repeated section continues the first, this second [GLOBALINFO] puts SHADOW1OFFSET
    // into the real global section.
    bad.Options += "[GLOBALINFO]\nSHADOW1OFFSET=abc\n";
    CapturedMessages messages;
    // The good fixture is loaded first under the name "Fixture", so there is a previous skin for
    // the failed switch to fall back to.
    auto manager = LoadSkin(SectionSkin());
    ASSERT_EQ(manager->SkinName(), "Fixture");
    TsStoredSkin second;
    second.Name = "Broken";
    second.Data = testing::PackSkin(bad);
    // Registering the package as an internal skin lets SetSkinName find "Broken" by name.
    manager->InternalSkins().push_back(std::move(second));
    manager->SetSkinName("Broken");
    EXPECT_EQ(messages.Errors(), "Broken: 'abc' is not a valid integer value"); // naming the skin
    EXPECT_EQ(manager->SkinName(), "Fixture");
    EXPECT_EQ(manager->Sections().size(), 4u) << "the previous skin stays loaded";
    EXPECT_TRUE(manager->SkinData().Active);
}

// Master 64 x 32 with a key pixel at (0, 0); FRAME.BMP 27 x 12 with a key pixel at (26, 11);
// GLOW.PNG 20 x 10, half-transparent red.
FixtureSkin MaskSkin(const std::string& version, const std::string& masks) {
    FixtureSkin skin;
    Bitmap32 master = SolidBitmap(64, 32, 0xFF336699);
    master.At(0, 0) = 0x00FF00FF;
    Bitmap32 frame = SolidBitmap(27, 12, 0xFF808080);
    frame.At(26, 11) = 0x00FF00FF;
    skin.Bitmaps = {{"Master.bmp", master}, {"Frame.bmp", frame}};
    skin.Pngs = {{"Glow.png", SolidBitmap(20, 10, 0x80FF0000)}};
    // The masks text is appended directly under [M], so each of its lines is a key of section M
    // unless it opens a section of its own, as [BUTTON_HUGE] does later.
    skin.Options = "[GLOBALINFO]\nVERSION=" + version + "\nMASTERBITMAP=MASTER.BMP\n[M]\n" + masks;
    return skin;
}

// Expected fields of one loaded mask. Rows with Made false leave the rest at their defaults and
// are only checked for having produced no mask.
struct MaskRow {
    const char* Value;
    bool Made;
    TRect Area = {};
    int CellCount = 0, MaskLayout = 0;
    TsMaskKind MaskKind = TsMaskKind::mkBorder;
    int BorderLeft = 0, BorderTop = 0, BorderRight = 0,
        BorderBottom = 0, FillFlags = 0, BorderWidth = 0, CornerKind = 0;
    bool OwnImage = false;
};

// Each row is loaded alone as key K of section M. The first character picks the form: "@", "^",
// "~", "!" with a named picture, "#" with parenthesised groups, or a bare file name. Rejected rows
// make no mask but still leave the skin active. The rows include "!glow.png!1", which fails where
// "!GLOW.PNG" succeeds, and a picture that is neither PNG nor BMP.
TEST(SkinOptionsMasks, EveryFormWithItsDefaults) {
    using enum TsMaskKind;
    const MaskRow rows[] = {
        {"@0001,0002,0031,0012,3,0", true, {1, 2, 31, 12}, 3, 0, mkGlyph, 0, 0, 0, 0, 0, 0, 0, false},
        {"^0000,0000,0030,0012,0000,0000,0000,0000,3,1,4,0", true, {0, 0, 30, 12}, 3, 1, mkBorder, 3, 2, 3, 2, 4, 0, 1,
         false},
        {"^0002,0002,0032,0014,0000,0000,0000,0000,3,1,4,2", true, {2, 2, 32, 14}, 3, 1, mkBorder, 2, 2, 2, 2, 4, 2, 0,
         false},
        {"^0002,0002,0032,0014,0001,0002,0003,0004,1,0,0,0", true, {2, 2, 32, 14}, 1, 0, mkBorder, 1, 2, 3, 4, 0, 0, 0,
         false},
        {"~0010,0000,0020,0010,07,1", true, {10, 0, 20, 10}, 1, 1, mkTexture, 0, 0, 0, 0, 7, 0, 0, false},
        {"~0010,0000,0020,0010,07", true, {10, 0, 20, 10}, 1, 0, mkTexture, 0, 0, 0, 0, 7, 0, 0, false},
        {"!GLOW.PNG!2!0!3!0007!0007!0007!0007!1", true, {0, 0, 20, 10}, 2, 0, mkAlphaPicture, 7, 7, 7, 7, 1, 0, 0, true},
        {"!GLOW.PNG!0!0!9", true, {0, 0, 20, 10}, 1, 0, mkAlphaPicture2, 6, 3, 6, 3, 1, 0, 0, true},
        {"!GLOW.PNG!1!0!-3!1!1!1!1", true, {0, 0, 20, 10}, 1, 0, mkBorder, 1, 1, 1, 1, 1, 0, 0, true},
        {"!FRAME.BMP!3!1!0!3!2!3!2!0", true, {0, 0, 27, 12}, 3, 1, mkBorder, 3, 2, 3, 2, 0, 0, 0, true},
        {"!FRAME.BMP!1!0!0!3!2!3!2!0", true, {0, 0, 27, 12}, 1, 0, mkBorder, 3, 2, 3, 2, 0, 0, 1, true},
        {"FRAME.BMP", true, {0, 0, 27, 12}, 3, 1, mkBorder, 3, 2, 3, 2, 0, 0, 0, true},
        {"#(2,4,32,16)(3,1,0,5)", true, {2, 4, 32, 16}, 3, 1, mkBorder, 10, 6, 10, 6, 5, 0, 0, false},
        {"#(0,0,30,12)(0,-1,2)", true, {0, 0, 30, 12}, 1, 0, mkBorder, 2, 2, 2, 2, 1, 2, 1, false},
        {"!glow.png!1", false},
        {"!MISSING.PNG!1", false},
        {"!GLOW.GIF!1", false},
        {"#", false},
        {"N/A", false},
        {"12", false},
    };
    // A fresh skin for every row, so the index FindMask returns depends only on that row.
    for (const MaskRow& row : rows) {
        CapturedMessages messages;
        const auto manager = LoadSkin(MaskSkin("8.00", std::string("K=") + row.Value + "\n"));
        ASSERT_TRUE(manager->SkinData().Active) << row.Value << ": " << messages.Errors();
        const int index = manager->FindMask("M", "K");
        ASSERT_EQ(index >= 0, row.Made) << row.Value;
        if (!row.Made)
            continue;
        const TsMaskData& m = manager->Masks()[index];
        EXPECT_EQ(m.Area, row.Area) << row.Value;
        EXPECT_EQ(m.CellCount, row.CellCount) << row.Value;
        EXPECT_EQ(m.MaskLayout, row.MaskLayout) << row.Value;
        EXPECT_EQ(m.MaskKind, row.MaskKind) << row.Value;
        EXPECT_EQ((std::array<int, 4>{m.BorderLeft, m.BorderTop, m.BorderRight, m.BorderBottom}),
                  (std::array<int, 4>{row.BorderLeft, row.BorderTop, row.BorderRight, row.BorderBottom}))
            << row.Value;
        EXPECT_EQ(m.FillFlags, row.FillFlags) << row.Value;
        EXPECT_EQ(m.BorderWidth, row.BorderWidth) << row.Value;
        EXPECT_EQ(m.CornerKind, row.CornerKind) << row.Value;
        // Only the "!" and bare-file-name forms carry an image of their own; every other form
        // reads from the master bitmap.
        EXPECT_EQ(m.Image != nullptr, row.OwnImage) << row.Value;
        // MaskPicture returns the mask's own image when it has one and the manager's master bitmap
        // otherwise, and returns the same object each time, not a copy.
        EXPECT_EQ(&MaskPicture(manager->Model(), m), m.Image ? m.Image.get() : &manager->MasterBitmap()) << row.Value;
    }
}

// A PNG whose signature is right but whose body is truncated fails decoding during the load. The
// error names the picture as the options wrote it (BAD.PNG), and the manager stays on "Fixture".
TEST(SkinOptionsMasks, BrokenPicturesFailTheLoadNamingTheEntry) {
    FixtureSkin skin = MaskSkin("8.00", "K=!BAD.PNG!1\n");
    auto manager = LoadSkin(MaskSkin("8.00", ""));
    TsStoredSkin broken;
    broken.Name = "Broken";
    std::vector<PackageEntry> entries = {{"Options.dat", ByteArray(skin.Options.begin(), skin.Options.end())},
                                         {"Bad.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0}}};
    broken.Data = WritePackage(entries);
    manager->InternalSkins().push_back(std::move(broken));
    CapturedMessages messages;
    manager->SetSkinName("Broken");
    EXPECT_NE(messages.Errors().find("BAD.PNG"), std::string::npos) << messages.Errors();
    EXPECT_EQ(manager->SkinName(), "Fixture");
}

// Areas at the ends of the 32-bit range load without overflow (cell widths saturate, corner
// tests work in 64 bits); an area that covers more of its picture than the mask area limit
// is refused with a message naming the mask and the limit.
TEST(SkinOptionsMasks, HostileAreasLoadOrAreRefusedByTheMaskAreaLimit) {
    TsSkinModel model;
    model.MasterBitmap = SolidBitmap(8, 8, kKeyPixel);
    const TsSkinIni ini;
    const TsLoadContext context{ini, TsSkinImageSource{}, nullptr, nullptr};
    AppendMaskFromValue(model, context, "S", "WIDE", "#(-2,0,2147483647,30)(2,0,20,1)");
    AppendMaskFromValue(model, context, "S", "LOW", "#(0,2147483637,30,2147483647)(1,0,20,1)");
    ASSERT_EQ(model.ma.size(), 2u);
    // WIDE spans x = -2 to 2147483647, a width of 2147483649 that does not fit in int32. With 2
    // cells, the cell width is expected to saturate at INT32_MAX / 2.
    EXPECT_EQ(CellWidth(model.ma[0]), INT32_MAX / 2);
    EXPECT_EQ(model.ma[0].CornerKind, 1); // its top-left corner covers keyed pixels
    // LOW spans y = 2147483637 to 2147483647, so its one cell is 10 rows high.
    EXPECT_EQ(CellHeight(model.ma[1]), 10);
    EXPECT_EQ(model.ma[1].CornerKind, 0); // wholly below the picture

    // 4097 x 4096 is 16781312 pixels, above the 16777216 (4096 x 4096) limit. The area from -9 to
    // 5000 covers every column once clipped to the picture, so it is refused.
    model.MasterBitmap = Bitmap32(4097, 4096);
    try {
        AppendMaskFromValue(model, context, "FORM", "BORDERSMASK", "#(-9,0,5000,5000)(1,0,4,1)");
        ADD_FAILURE() << "loaded";
    } catch (const EPackageError& failure) {
        EXPECT_EQ(std::string(failure.what()), "Skin mask FORM.BORDERSMASK covers 4097 x 4096 pixels of its picture, "
                                               "more than the mask area limit (16777216 pixels) allows");
    }
    // Starting at x = 1 leaves 4096 x 4096 pixels, exactly at the limit, so this area loads and
    // the mask count rises to three.
    AppendMaskFromValue(model, context, "FORM", "BORDERSMASK", "#(1,0,5000,5000)(1,0,4,1)"); // 4096 x 4096
    EXPECT_EQ(model.ma.size(), 3u);
}

// Sixteen keys naming one picture decode it once and share it (a PNG's premultiplied form too);
// what one load decodes stays within its pixel budget, and a picture past it is refused with
// the limit named, while one already decoded is still there.
TEST(SkinOptionsMasks, EachPictureFileIsDecodedOnceWithinThePixelBudget) {
    // Three pictures in a package built in memory: an 8 x 8 semi-transparent PNG, an 8 x 4 24-bit
    // master and an opaque 8 x 8 PNG that will not fit the budget.
    const std::unique_ptr<TvlSkinConvertor> package =
        ReadPackageBytes(WritePackage({{"Glow.png", WritePng(SolidBitmap(8, 8, 0x80204060))},
                                       {"Master.bmp", WriteDib(SolidBitmap(8, 4, 0xFF102030), 24)},
                                       {"Other.png", WritePng(SolidBitmap(8, 8, 0xFF000000))}}));
    std::string text = "[GLOBALINFO]\nVERSION=8.00\nMASTERBITMAP=MASTER.BMP\n[EDIT]\n";
    for (int i = 0; i < 16; ++i)
        text += "GLOW" + std::to_string(i) + "=!GLOW.PNG!1!0!3!2!2!2!2!1\n";
    text += "BORDERSMASK=MASTER.BMP\nLAST=!OTHER.PNG!1\n";
    const TsSkinIni ini = TsSkinIni::Parse(text);
    TsSkinImageSource source{package.get(), ""};
    // Budget worked through: GLOW.PNG takes 64 pixels and MASTER.BMP 32, which uses all 96, so
    // OTHER.PNG (64) finds 0 left and is refused.
    source.Decoded = std::make_shared<TsDecodedPictures>(8 * 8 + 8 * 4); // room for two of the three
    TsDiagnosticList diagnostics(true);
    TsSkinModel model;
    // Set by hand because LoadMasterAndMasks runs here without the manager step that reads VERSION
    // first.
    model.SkinData.Version = 8; // as the manager reads it before the masks: PNGs are premultiplied
    LoadMasterAndMasks(model, TsLoadContext{ini, source, nullptr, nullptr, &diagnostics});

    // Three decodes for four names: MASTER.BMP as master and as BORDERSMASK is decoded once, and
    // the sixteen GLOW keys share one decode.
    EXPECT_EQ(source.Decoded->Decodes(), 3); // GLOW.PNG, MASTER.BMP (master and mask), OTHER.PNG
    EXPECT_EQ(source.Decoded->Pixels(), 8u * 8 + 8 * 4);
    ASSERT_EQ(model.ma.size(), 17u); // sixteen glows and the border mask; OTHER.PNG was refused
    for (const TsMaskData& mask : model.ma)
        if (mask.PropertyName.starts_with("GLOW"))
            EXPECT_EQ(mask.Image, model.ma[0].Image) << mask.PropertyName;
    // 0x80204060 premultiplied by alpha 0x80 halves each channel to 0x80102030. Getting that
    // value, and not a quarter, shows the shared picture was premultiplied once rather than once
    // per key.
    EXPECT_EQ(model.ma[0].Image->At(0, 0), 0x80102030u); // premultiplied once
    EXPECT_EQ(model.MasterBitmap.Width(), 8);
    // The over-budget picture is not fatal here: it is recorded as one diagnostic naming its key,
    // LAST, and the other masks load.
    ASSERT_EQ(diagnostics.Items.size(), 1u);
    EXPECT_EQ(diagnostics.Items[0].Key, "LAST");
    EXPECT_NE(diagnostics.Items[0].Problem.find("is more than the 0 pixels left of the skin pixels limit"),
              std::string::npos)
        << diagnostics.Items[0].Problem;
}

// A bad integer inside a mask value fails the whole load, reported with the skin's name, and the
// skin is not activated. A "@" value with only two fields reports the missing third field as the
// empty text.
TEST(SkinOptionsMasks, StrictFormsFailWithTheConversionMessage) {
    CapturedMessages messages;
    const auto manager = LoadSkin(MaskSkin("8.00", "K=^00x1,0000,0030,0012,0000,0000,0000,0000,3,1,4,0\n"));
    EXPECT_EQ(messages.Errors(), "Fixture: '00x1' is not a valid integer value"); // naming the skin
    EXPECT_FALSE(manager->SkinData().Active);
    CapturedMessages shortValue;
    LoadSkin(MaskSkin("8.00", "K=@0001,0002\n"));
    EXPECT_EQ(shortValue.Errors(), "Fixture: '' is not a valid integer value");
}

// Masks are numbered in the order the keys are visited: A, B and P in M, then BUTTON_HUGE's
// BORDERSMASK as index 3 with CornerKind 2. The same options are loaded as versions 8.00, 7.00 and
// 7.45 to compare the version rules.
TEST(SkinOptionsMasks, VisitOrderButtonHugeOldSkinsAndPictures) {
    const std::string masks = "A=^0000,0000,0009,0006,0001,0001,0001,0001,3,1,0,0\n"
                              "B=^0000,0000,0012,0006,0001,0001,0001,0001,3,1,1,0\n"
                              "P=!GLOW.PNG!1\n"
                              "[BUTTON_HUGE]\nBORDERSMASK=FRAME.BMP\n";
    const auto current = LoadSkin(MaskSkin("8.00", masks));
    const auto old = LoadSkin(MaskSkin("7.00", masks));
    ASSERT_EQ(current->Masks().size(), 4u);
    EXPECT_EQ(current->FindMask("M", "A"), 0);
    EXPECT_EQ(current->FindMask("BUTTON_HUGE", "BORDERSMASK"), 3);
    EXPECT_EQ(current->Masks()[3].CornerKind, 2);
    // Old skins: a 1 x 1 centre sets the stretch flag, any other centre clears it.
    EXPECT_EQ(current->Masks()[0].FillFlags, 0);
    // A is 9 wide in 3 cells with borders of 1, so its centre is 3 − 1 − 1 = 1 column wide. B is
    // 12 wide, giving a 2-column centre, so the old-skin rule clears its flag.
    EXPECT_EQ(old->Masks()[0].FillFlags, kFillStretch);
    EXPECT_EQ(current->Masks()[1].FillFlags, 1);
    EXPECT_EQ(old->Masks()[1].FillFlags, 0);
    // PNG pictures are premultiplied for current skins; older ones only lose their white key.
    EXPECT_EQ(current->Masks()[2].Image->At(0, 0), 0x807F0000u);
    const auto older = LoadSkin(MaskSkin("7.45", masks));
    EXPECT_EQ(older->Masks()[2].Image->At(0, 0), 0x80FF0000u);
    // The master bitmap: 32 bits, alpha 255 except the key pixel.
    EXPECT_EQ(current->MasterBitmap().Width(), 64);
    EXPECT_EQ(current->MasterBitmap().At(0, 0), 0x00FF00FFu);
    EXPECT_EQ(current->MasterBitmap().At(1, 0), 0xFF336699u);
}

// GetMaskIndex and GetTextureIndex follow PARENTCLASS, and GetTextureIndex ignores a match that is
// not a texture. FindMask only matches the section it is given. A section index of -1 and the
// LOOPA/LOOPB cycle both give -1 instead of walking forever. GetSkinIndex is case sensitive and
// refuses an empty name.
TEST(SkinOptionsMasks, LookUpsFollowParentClassAndStopOnLoops) {
    const std::string masks = "BORDERSMASK=^0000,0000,0030,0012,0000,0000,0000,0000,3,1,4,0\n"
                              "PATTERN=~0010,0000,0020,0010,07,1\n"
                              "[CHILD]\nPARENTCLASS=M\n[LOOPA]\nPARENTCLASS=LOOPB\n[LOOPB]\nPARENTCLASS=LOOPA\n";
    const auto manager = LoadSkin(MaskSkin("8.00", masks));
    const int child = manager->GetSkinIndex("CHILD");
    EXPECT_EQ(manager->GetMaskIndex(child, "CHILD", "BORDERSMASK"), 0);
    EXPECT_EQ(manager->GetTextureIndex(child, "CHILD", "BORDERSMASK"), -1) << "not a texture";
    EXPECT_EQ(manager->GetTextureIndex(child, "CHILD", "PATTERN"), 1);
    EXPECT_EQ(manager->FindMask("CHILD", "BORDERSMASK"), -1);
    EXPECT_EQ(manager->GetMaskIndex(-1, "M", "BORDERSMASK"), -1);
    // The section's cached BorderIndex and TextureIndex are filled through the same parent walk,
    // pointing at M's masks 0 and 1.
    EXPECT_EQ(manager->Sections()[child].BorderIndex, 0);
    EXPECT_EQ(manager->Sections()[child].TextureIndex, 1);
    const int loop = manager->GetSkinIndex("LOOPA");
    EXPECT_EQ(manager->GetMaskIndex(loop, "LOOPA", "BORDERSMASK"), -1);
    EXPECT_EQ(manager->GetSkinIndex(""), -1);
    EXPECT_EQ(manager->GetSkinIndex("child"), -1);
    EXPECT_EQ(manager->MaskBorderLeft(0), 3);
    EXPECT_EQ(manager->MaskBorderBottom(0), 2);
    // Mask 1 is a texture with no borders and no BorderWidth, so MaskBorderTop falls back to the
    // mask's cell height.
    EXPECT_EQ(manager->MaskBorderTop(1), CellHeight(manager->Masks()[1])) << "no borders, no width: the cell";
}

// Palette entries 6 to 9 hold SELECTION's normal colour and font colour followed by its hot pair.
// A one-state selection repeats the normal pair as hot. A selection font colour of 16711935, which
// the rows call keyed, makes the palette take the pair from MENUITEM's hot look when there is one,
// and the defaults otherwise.
TEST(SkinOptionsPalette, DefaultsSelectionAndMenuItemRules) {
    struct Row {
        const char* What;
        std::string Options;
        std::array<std::uint32_t, 4> Selection; // entries 6 to 9
    };
    const std::vector<Row> rows = {
        {"neither section", "", {0xD77800, 0xFFFFFF, 0xD77800, 0xFFFFFF}},
        {"selection", "[SELECTION]\nSTATES=2\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\nHOTFONTCOLOR=4\n", {1, 2, 3, 4}},
        {"one-state selection", "[SELECTION]\nSTATES=1\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\n", {1, 2, 1, 2}},
        {"keyed selection text, menu item", "[SELECTION]\nFONTCOLOR=16711935\n[MENUITEM]\nHOTCOLOR=9\nHOTFONTCOLOR=16711935\n",
         {9, 0xFF00000E, 9, 0xFF00000E}},
        {"keyed selection text, no menu item", "[SELECTION]\nFONTCOLOR=16711935\n",
         {0xD77800, 0xFFFFFF, 0xD77800, 0xFFFFFF}},
    };
    for (const Row& row : rows) {
        FixtureSkin skin;
        // Every row shares the same EDIT section (colour 16777215, font 0) and EDITTEXT_ALERT=77,
        // so the checks after the selection hold in every row.
        skin.Options = "[GLOBALINFO]\nVERSION=8\nEDITTEXT_ALERT=77\n[EDIT]\nCOLOR=16777215\nFONTCOLOR=0\n" + row.Options;
        const auto manager = LoadSkin(skin);
        const TsPalette& p = manager->Palette();
        EXPECT_EQ((std::array<std::uint32_t, 4>{ColorBits(p[6]), ColorBits(p[7]), ColorBits(p[8]), ColorBits(p[9])}),
                  row.Selection)
            << row.What;
        EXPECT_EQ(p[0], TColor{0xF0F0F0}) << row.What;
        EXPECT_EQ(p[4], TColor{0});
        EXPECT_EQ(p[5], TColor{0xFFFFFF});
        // With edit text 0 and edit colour 0xFFFFFF, 0.05 × 255 ≈ 13, and 255 − 13 = 242 = 0xF2 in
        // each channel.
        EXPECT_EQ(p[13], TColor{0xF2F2F2}) << "LerpColor(edit text, edit colour, 0.05)";
        EXPECT_EQ(p[16], TColor{77});
        EXPECT_EQ(p[17], TColor{77});
        EXPECT_EQ(p[19], TColor{0x6CC2A5});
        // The hot highlight colour is palette entry 8, the selection's hot colour.
        EXPECT_EQ(manager->GetHighLightColor(TsLook::Hot), p[8]);
    }
}

// Common sections are set in the callback, before the skin is read. Their lines are stored with
// the spaces around "=" removed. Keys for an existing section (EDIT) override its own keys and
// leave the rest in place. A new section with PARENTCLASS starts from its parent, and a new
// section without one gets defaults.
TEST(SkinOptionsCommonSections, UpdateAndAppendSections) {
    FixtureSkin skin;
    skin.Options = "[GLOBALINFO]\nVERSION=8\n[EDIT]\nSTATES=2\nCOLOR=100\nFADINGITERATIONS=7\nTCLEFT=3\n";
    const auto manager = LoadSkin(skin, [](TsSkinManager& m) {
        m.SetCommonSections({"[EDIT]", "COLOR = 255", "; a comment", "[MYEDIT]", "PARENTCLASS=edit", "SHOWFOCUS=0",
                             "[FRESH]", "STATES=1"});
    });
    EXPECT_EQ(manager->CommonSections()[1], "COLOR=255");
    const TsGeneralData& edit = SectionOf(*manager, "EDIT");
    EXPECT_EQ(edit.Props[0].Color, TColor{255});
    // FADINGITERATIONS=7 is not among the common lines, so the skin's own value survives the
    // merge.
    EXPECT_EQ(edit.FadingIterations, 7);
    const TsGeneralData& mine = SectionOf(*manager, "MYEDIT");
    EXPECT_EQ(mine.Props[0].Color, TColor{255}) << "starts from the section PARENTCLASS names";
    // MYEDIT takes EDIT's merged colour 255 and its TCLEFT 3, while its own SHOWFOCUS=0 overrides.
    EXPECT_EQ(mine.Props[0].FontColor[FontColorEntry::fcLeft], TColor{3});
    EXPECT_FALSE(mine.ShowFocus);
    const TsGeneralData& fresh = SectionOf(*manager, "FRESH");
    EXPECT_EQ(fresh.States, 1);
    // FRESH has no fading keys, so FadingIterations stays at -1, unlike TWOSTATE's 5 with
    // FADINGENABLED set.
    EXPECT_EQ(fresh.FadingIterations, -1);
}

} // namespace
} // namespace skin
