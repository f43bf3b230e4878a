// Hue and saturation of a whole skin, the kept title-button pictures, extended-border pictures.
#include "SkinDataFixtures.h"

#include "skin/data/sSkinAdjust.h"
#include "skin/pixels/ColorOps.h"

#include <gtest/gtest.h>

#include <climits>

namespace skin {
namespace {

using testing::CapturedMessages;
using testing::FixtureSkin;
using testing::LoadSkin;
using testing::SolidBitmap;

// The hue test expects a 120-degree shift to turn this full-alpha red into exactly kGreenPixel,
// and the saturation test starts from it too.
constexpr Pixel kRedPixel = 0xFFFF0000;
constexpr Pixel kGreenPixel = 0xFF00FF00;
// PNG pictures of current skins are premultiplied with a shift by 8: 255 becomes 254.
constexpr Pixel kPngRedPixel = 0xFFFE0000;
// This is the green that the PNG red is expected to become after the 120-degree shift, still with
// 254 rather than 255.
constexpr Pixel kPngGreenPixel = 0xFF00FE00;

// A red master bitmap with a key pixel at (63, 31); close and maximise buttons in the master,
// a red PNG with its own picture; red section colours; palette colours 2 and 3.
FixtureSkin RedSkin(int keepHue) {
    // Every call builds the skin anew, so each test loads from unshifted red pictures.
    FixtureSkin skin;
    Bitmap32 master = SolidBitmap(64, 32, kRedPixel);
    // The corner gets the key pixel so that the hue test can show that key pixels are left
    // unshifted.
    master.At(63, 31) = kKeyPixel;
    skin.Bitmaps = {{"Master.bmp", master}};
    // Own.png becomes the EDIT section's GLOW0 mask and CloseGlow.png the GLOBALINFO close-glow
    // picture, so each picture can be found by its key through FindMask.
    skin.Pngs = {{"Own.png", SolidBitmap(4, 4, kRedPixel)}, {"CloseGlow.png", SolidBitmap(4, 4, kRedPixel)}};
    // BICONCLOSE and BICONMAX lie side by side in the master's top rows, so pixel (5, 5) is in the
    // close button, (15, 5) is in the maximise button and (30, 20) is in neither. HOTCOLOR
    // -2147483643 is 0x80000005, a system colour for state 1, and TCLEFT=-1 stands for no colour.
    skin.Options = "[GLOBALINFO]\nVERSION=8\nMASTERBITMAP=MASTER.BMP\nBIKEEPHUE=" + std::to_string(keepHue) +
                   "\nSHADOW1COLOR=255\nTCBOTTOM=255\nTCTOP=255\n"
                   "BICONCLOSE=@0000,0000,0010,0010,1,0\nBICONMAX=@0010,0000,0020,0010,1,0\n"
                   "BICONCLOSEGLOW0=!CLOSEGLOW.PNG!1!0!3\n"
                   "[EDIT]\nSTATES=2\nCOLOR=255\nHOTCOLOR=-2147483643\nFONTCOLOR=255\nTCLEFT=-1\n"
                   "GRADIENTDATA=255;255;100;0;0\nGLOW0=!OWN.PNG!1!0!3\n";
    return skin;
}

TEST(SkinAdjustments, HueShiftTurnsPicturesAndColours) {
    // The hue offset is set before the skin loads, so every picture and colour below comes from
    // the first load.
    const auto manager = LoadSkin(RedSkin(0), [](TsSkinManager& m) { m.SetHueOffset(120); });
    EXPECT_EQ(manager->MasterBitmap().At(5, 5), kGreenPixel);
    EXPECT_EQ(manager->MasterBitmap().At(63, 31), kKeyPixel) << "key pixels are left alone";
    // FindMask gives an index into Masks(), and Image holds the loaded PNG picture.
    const int own = manager->FindMask("EDIT", "GLOW0");
    // The PNG pixel ends as 254 green, not 255, because PNG pictures are premultiplied.
    EXPECT_EQ(manager->Masks()[own].Image->At(0, 0), kPngGreenPixel);
    const TsGeneralData& edit = manager->Sections()[manager->GetSkinIndex("EDIT")];
    EXPECT_EQ(edit.Props[0].Color, TColor{0x00FF00});
    EXPECT_EQ(edit.Props[0].FontColor[FontColorEntry::fcText], TColor{0x00FF00});
    EXPECT_EQ(edit.Props[0].FontColor[FontColorEntry::fcLeft], kNoColor) << "-1 stays -1";
    // State 1's colour comes from HOTCOLOR, which the options text gives as a system colour.
    EXPECT_EQ(edit.Props[1].Color, TColor{0x80000005}) << "system colours are not shifted";
    EXPECT_EQ(edit.Props[0].GradientArray[0].Color1, TColor{0x00FF00});
    EXPECT_EQ(manager->SkinData().Shadow1Color, TColor{0x00FF00});
    EXPECT_EQ(manager->Palette()[2], TColor{0x00FF00}) << "entry 2 follows the shift";
    EXPECT_EQ(manager->Palette()[3], TColor{255}) << "entry 3 keeps its value";
}

TEST(SkinAdjustments, KeepHueLeavesTitleButtons) {
    struct Row {
        int KeepHue;
        Pixel Close, Max, CloseGlow;
    };
    // BIKEEPHUE 0 shifts everything. BIKEEPHUE 1 keeps the close button, the maximise button and
    // the close glow red. BIKEEPHUE 2 keeps the close button and its glow but lets the maximise
    // button turn green.
    const Row rows[] = {{0, kGreenPixel, kGreenPixel, kPngGreenPixel},
                        {1, kRedPixel, kRedPixel, kPngRedPixel},
                        {2, kRedPixel, kGreenPixel, kPngRedPixel}};
    for (const Row& row : rows) {
        const auto manager = LoadSkin(RedSkin(row.KeepHue), [](TsSkinManager& m) { m.SetHueOffset(120); });
        EXPECT_EQ(manager->MasterBitmap().At(5, 5), row.Close) << row.KeepHue;
        EXPECT_EQ(manager->MasterBitmap().At(15, 5), row.Max) << row.KeepHue;
        // Pixel (30, 20) is outside both title buttons, so it turns green whatever BIKEEPHUE says.
        EXPECT_EQ(manager->MasterBitmap().At(30, 20), kGreenPixel) << row.KeepHue;
        const int glow = manager->FindMask("GLOBALINFO", "BICONCLOSEGLOW0");
        EXPECT_EQ(manager->Masks()[glow].Image->At(1, 1), row.CloseGlow) << row.KeepHue;
    }
}

TEST(SkinAdjustments, SaturationIsTakenModulo101AndShiftsEverything) {
    // The setting is taken modulo 101 and keeps its sign: 150 - 101 = 49, -150 gives -49, and 40
    // is already in range and stays 40.
    for (const auto& [setting, used] : {std::pair{150, 49}, std::pair{-150, -49}, std::pair{40, 40}}) {
        // The value is copied into the lambda because structured bindings cannot be captured by
        // lambdas before C++20.
        const auto manager = LoadSkin(RedSkin(1), [s = setting](TsSkinManager& m) { m.SetSaturation(s); });
        EXPECT_EQ(EffectiveSaturation(setting), used);
        const TsGeneralData& edit = manager->Sections()[manager->GetSkinIndex("EDIT")];
        EXPECT_EQ(edit.Props[0].Color, ShiftSaturationColor(TColor{255}, used)) << setting;
        // The skin keeps hue with BIKEEPHUE=1, yet pixel (5, 5) in the close button is still
        // shifted, so kept title buttons apply only to hue.
        EXPECT_EQ(manager->MasterBitmap().At(5, 5), ShiftSaturation(used, kRedPixel)) << "nothing kept";
    }
}

// The manager keeps its hue offset without whole turns beyond one, for every caller: any offset
// shifts every colour exactly as the offset given (turns are even, and only the parity of an
// offset matters to the rounding), and the largest ones no longer overflow the shift.
TEST(SkinAdjustments, HueOffsetsAreKeptWithoutWholeTurns) {
    // The five colours have unequal channels and include near-black and near-white, so rounding
    // differences between the kept and the given offset would show.
    const TColor colours[] = {TColor{0x0000FF}, TColor{0x3080C0}, TColor{0x010203}, TColor{0xFEFDFC}, TColor{0x7F0080}};
    // Stepping by 7 from -1500 reaches both parities and many remainders modulo 360, over several
    // whole turns each way.
    for (int degrees = -1500; degrees <= 1500; degrees += 7) {
        const int kept = EffectiveHueOffset(degrees);
        // The kept offset must lie in -360..360 and be zero only when the setting is zero.
        ASSERT_TRUE(kept >= -360 && kept <= 360 && (kept == 0) == (degrees == 0)) << degrees;
        for (TColor colour : colours)
            ASSERT_EQ(ShiftHueColor(kept, colour), ShiftHueColor(degrees, colour)) << degrees;
    }
    // The rows are the int extremes, whole turns that come down to one turn, exactly one turn, and
    // -359, which needs no change.
    for (const auto& [offset, kept] : {std::pair{INT_MAX, 127}, std::pair{INT_MIN, -128}, std::pair{720, 360},
                                       std::pair{-1080, -360}, std::pair{360, 360}, std::pair{-359, -359}}) {
        const auto manager = LoadSkin(RedSkin(0), [o = offset](TsSkinManager& m) { m.SetHueOffset(o); });
        EXPECT_EQ(manager->HueOffset(), kept) << offset;
        EXPECT_EQ(manager->MasterBitmap().At(5, 5), ShiftHue(kept, kRedPixel)) << offset;
    }
    // Saturation is checked at INT_MIN as well: the manager must store what EffectiveSaturation
    // gives for it.
    const auto manager = LoadSkin(RedSkin(0), [](TsSkinManager& m) { m.SetSaturation(INT_MIN); });
    EXPECT_EQ(manager->Saturation(), EffectiveSaturation(INT_MIN));
}

TEST(SkinAdjustments, ChangingHueReloadsFromTheSource) {
    const auto manager = LoadSkin(RedSkin(0));
    int changes = 0;
    // The hook is set after the first load, so only the changes below are counted.
    manager->OnAfterChange = [&](TsSkinManager&) { ++changes; };
    manager->SetHueOffset(120);
    EXPECT_EQ(manager->MasterBitmap().At(5, 5), kGreenPixel);
    // Each change reloads from the unshifted source. Going back to 0 therefore restores red
    // instead of shifting the green picture further.
    manager->SetHueOffset(0);
    EXPECT_EQ(manager->MasterBitmap().At(5, 5), kRedPixel) << "shifts are never applied twice";
    // Setting the value it already has is not a change. OnAfterChange fires only for 120 and the
    // first 0, which makes the count 2.
    manager->SetHueOffset(0);
    EXPECT_EQ(changes, 2);
}

TEST(SkinAdjustments, ReloadsAfterAChangeKeepTheSkinActive) {
    // These reloads are not announced again, so the loaded skin must stay marked active.
    const auto manager = LoadSkin(RedSkin(0));
    ASSERT_TRUE(manager->SkinData().Active);
    manager->SetHueOffset(60);
    EXPECT_TRUE(manager->SkinData().Active) << "after a hue change";
    manager->SetSaturation(20);
    EXPECT_TRUE(manager->SkinData().Active) << "after a saturation change";
    // The setting is flipped from whatever it is, so the check holds whichever way extended
    // borders start.
    manager->SetExtendedBorders(!manager->ExtendedBorders());
    EXPECT_TRUE(manager->SkinData().Active) << "after switching extended borders";
}

TEST(SkinAdjustments, ExtendedBorderPictures) {
    // 100 x 80 picture of two cells, borders 24, 54, 25, 25.
    Bitmap32 exBorder = SolidBitmap(100, 80, 0xFF101010);
    // The right half, x 50..99, is lighter, so the two 50-pixel-wide cells can be told apart.
    for (int y = 0; y < 80; ++y)
        for (int x = 50; x < 100; ++x)
            exBorder.At(x, y) = 0xFF202020;
    const auto skinWith = [&](const std::string& global) {
        FixtureSkin skin;
        skin.Pngs = {{"ExtBord.png", exBorder}};
        // FORMOFFSET=14 is the number the margins below are measured against.
        skin.Options = "[GLOBALINFO]\nVERSION=8\nFORMOFFSET=14\n" + global;
        return skin;
    };
    const auto extended = [](TsSkinManager& m) { m.SetExtendedBorders(true); };
    // The mask has two cells with borders 24, 54, 25 and 25.
    const std::string mask = "EXBORDER=!EXTBORD.PNG!2!0!4!0024!0054!0025!0025\n";

    // With BORDERMODE=1 each margin is the FORMOFFSET of 14, whatever borders the picture gives.
    const auto frameMode = LoadSkin(skinWith("BORDERMODE=1\n" + mask), extended);
    EXPECT_EQ(frameMode->ExtendedMargins(), (std::array<int, 4>{14, 14, 14, 14}));
    // Each look is one cell: 100 pixels across two cells gives a width of 50.
    EXPECT_EQ(frameMode->ExtendedBorderActive().Width(), 50);
    EXPECT_EQ(frameMode->ExtendedBorderActive().Height(), 80);
    // The first cell is the inactive look, the second the active one.
    EXPECT_EQ(frameMode->ExtendedBorderInactive().At(0, 0), 0xFF0F0F0Fu) << "premultiplied";
    // 0x20 premultiplied becomes 0x1F, as 0x10 became 0x0F in the first cell.
    EXPECT_EQ(frameMode->ExtendedBorderActive().At(0, 0), 0xFF1F1F1Fu) << "the second cell";
    // A picture of one cell is both looks.
    const auto oneCell = LoadSkin(skinWith("BORDERMODE=1\nEXBORDER=!EXTBORD.PNG!1!0!4!0024!0054!0025!0025\n"), extended);
    EXPECT_EQ(oneCell->ExtendedBorderInactive().Width(), 100);
    EXPECT_EQ(oneCell->ExtendedBorderActive(), oneCell->ExtendedBorderInactive());

    const auto maskMode = LoadSkin(skinWith(mask), extended);
    // Without BORDERMODE each margin is its picture border less FORMOFFSET: 24 - 14 = 10, 54 - 14
    // = 40, 25 - 14 = 11.
    EXPECT_EQ(maskMode->ExtendedMargins(), (std::array<int, 4>{10, 40, 11, 11}));
    // The picture's borders are a skin's numbers too: its margins stay within 0..128.
    const auto hostile = LoadSkin(skinWith("EXBORDER=!EXTBORD.PNG!2!0!4!32767!-32768!0024!0142\n"), extended);
    // 32767 - 14 is held at 128 and -32768 at 0, 24 gives 10, and 142 - 14 = 128 lands exactly on
    // the bound.
    EXPECT_EQ(hostile->ExtendedMargins(), (std::array<int, 4>{128, 0, 10, 128}));

    // Without a mask of its own the skin takes the program's default pictures, when it has them.
    const Bitmap32 active = SolidBitmap(33, 33, 0x60000000), inactive = SolidBitmap(33, 33, 0x30000000);
    // The default pictures belong to the class, not to one manager. They are cleared right after
    // this load so that later loads and tests see none.
    TsSkinManager::SetDefaultShadowPictures(active, inactive);
    const auto builtIn = LoadSkin(skinWith(""), extended);
    TsSkinManager::SetDefaultShadowPictures({}, {});
    EXPECT_EQ(builtIn->ExtendedMargins(), (std::array<int, 4>{9, 9, 9, 9}));
    EXPECT_EQ(builtIn->ExtendedBorderActive(), active);
    EXPECT_EQ(builtIn->ExtendedBorderInactive(), inactive);
    // This skin loads after the defaults are cleared, so it has no picture at all.
    const auto bare = LoadSkin(skinWith(""), extended);
    EXPECT_EQ(bare->ExtendedMargins(), (std::array<int, 4>{0, 0, 0, 0})) << "no pictures, no shadow";
    EXPECT_TRUE(bare->ExtendedBorderActive().Empty());

    // Without SetExtendedBorders the margins stay zero even though the skin has the mask.
    const auto off = LoadSkin(skinWith(mask));
    EXPECT_EQ(off->ExtendedMargins(), (std::array<int, 4>{0, 0, 0, 0}));
    off->SetExtendedBorders(true);
    EXPECT_EQ(off->ExtendedMargins(), (std::array<int, 4>{10, 40, 11, 11})) << "switching on prepares them";
}

} // namespace
} // namespace skin
