// The master bitmap, the masks in their six forms, and the JPEG textures.
//
// Fixed-column forms (characters counted from 1; "," between the numbers):
//   @LLLL,TTTT,RRRR,BBBB,C,M                          glyph picture in the master bitmap
//   ^LLLL,TTTT,RRRR,BBBB,bl  ,bt  ,br  ,bb  ,C,M,F,W  border mask in the master bitmap
//   ~LLLL,TTTT,RRRR,BBBB,FF,M                         texture in the master bitmap
// Free forms: "!FILE!C!M!K!bl!bt!br!bb!F", "FILE.BMP", and "...#(L,T,R,B)(C,M,W,F)".
#include "skin/data/sSkinOptionsLoad.h"

#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/PixelOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/codecs/SkinPictures.h"

#include <algorithm>

namespace skin {
namespace {

// Compared with <=, so a skin of exactly this version still gets the white-to-zero pass in
// LoadMaskPicture and is not premultiplied.
constexpr double kLastVersionWithWhiteKey = 7.45; // PNGs of older skins use 0x00FFFFFF as "nothing"
// BorderForm rebuilds the stretch bit from the centre size only for versions strictly below this;
// from this version on, the flag read from column 46 is kept as it is.
constexpr double kFirstVersionWithStretchFlag = 7.4;

// Copy(text, position, count) with positions from 1; empty beyond the end.
std::string Field(const std::string& text, std::size_t position, std::size_t count) {
    // Position 0 or a position past the end gives an empty field; substr shortens a count that
    // runs past the end, so Field("@12", 2, 4) gives "12".
    if (position == 0 || position > text.size())
        return {};
    return text.substr(position - 1, count);
}

// Unlike Lenient, there is no fallback. Whatever StrToInt does with an empty or non-numeric field
// reaches the caller, and AppendMask catches any std::exception from the form parsers.
int Strict(const std::string& text, std::size_t position, std::size_t count) {
    return framework::StrToInt(Field(text, position, count));
}

// Any run of delimiter characters separates two words, and no empty words are kept:
// Words("!a!!b!", "!") gives {"a", "b"}. So in the "!" form an empty field between two "!" is
// dropped, and the later fields move up one place.
std::vector<std::string> Words(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && delimiters.find(text[i]) != std::string_view::npos)
            ++i;
        const std::size_t start = i;
        while (i < text.size() && delimiters.find(text[i]) == std::string_view::npos)
            ++i;
        if (i > start)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// The index counts from 1. The value of missing is returned only when the word does not exist; a
// word that is there but does not parse gives 0. So Lenient({"3", "x"}, 2, 7) is 0, while
// Lenient({"3"}, 2, 7) is 7.
int Lenient(const std::vector<std::string>& words, std::size_t index1, int missing) {
    if (index1 == 0 || index1 > words.size())
        return missing;
    return OptionIntegerOr(words[index1 - 1], 0);
}

// A plain cast with no saturation: values outside the int16 range do not clamp to its ends.
std::int16_t To16(int value) { return static_cast<std::int16_t>(value); }

// The four 4-digit columns start after the form character, at 2, 7, 12 and 17, and give left, top,
// right and bottom. So "@0010,0020,0110,0060" becomes TRect{10, 20, 110, 60}. The glyph, border
// and texture forms all use it.
TRect ReadArea(const std::string& value) {
    return TRect{Strict(value, 2, 4), Strict(value, 7, 4), Strict(value, 12, 4), Strict(value, 17, 4)};
}

// Borders of a cell when the skin gives none: a third of the cell each way.
void CellBasedBorders(TsMaskData& mask) {
    // Cells run across and MaskLayout + 1 rows run down, and each border is a third of one cell.
    // With a width of 300 and CellCount 2, across is 6 and the side borders are 50. With a height
    // of 120 and MaskLayout 1, down is 6 and the top and bottom borders are 20. A zero divisor
    // gives borders of 0.
    const int across = mask.CellCount * 3;
    const int down = (mask.MaskLayout + 1) * 3;
    mask.BorderLeft = mask.BorderRight = To16(across > 0 ? WidthOf(mask.Area) / across : 0);
    mask.BorderTop = mask.BorderBottom = To16(down > 0 ? HeightOf(mask.Area) / down : 0);
}

// Tested by BorderForm to decide whether the skin gave any borders at all.
bool BordersAreZero(const TsMaskData& mask) {
    return mask.BorderLeft + mask.BorderTop + mask.BorderRight + mask.BorderBottom == 0;
}

// A picture file of a mask, decoded once per load and prepared as the skin's version asks
// (once too: the masks naming one file share its picture).
std::shared_ptr<Bitmap32> LoadMaskPicture(const TsLoadContext& context,
                                          const std::optional<TsSkinImageSource::Found>& found, double version) {
    // A null result means no mask, and the callers turn it into std::nullopt. A picture that
    // decodes to width 0 counts as not found.
    if (!found || found->Picture.Bitmap->Width() == 0)
        return nullptr;
    // Pictures other than PNG are handed on unchanged, with no transparency pass.
    if (found->Picture.Format != PictureFormat::Png)
        return found->Picture.Bitmap;
    // The lambda works on a copy of the decoded picture. The prepared result is keyed by the
    // file's identity only, so every mask naming that file gets the same prepared bitmap for this
    // load's version.
    return context.Pictures.Decoded->Prepared(found->Identity, [version](const Bitmap32& decoded) {
        auto picture = std::make_shared<Bitmap32>(decoded);
        // In old skins only pixels exactly equal to 0x00FFFFFF become 0; every other pixel keeps
        // its bits and is not premultiplied.
        if (version <= kLastVersionWithWhiteKey) {
            constexpr Pixel kOldTransparentWhite = 0x00FFFFFF;
            for (int y = 0; y < picture->Height(); ++y)
                for (Pixel& pixel : picture->Row(y))
                    if (pixel == kOldTransparentWhite)
                        pixel = 0;
        } else {
            Premultiply(*picture);
        }
        return picture;
    });
}

// In 64 bits: the corners of an area near the ends of the 32-bit range lie beyond it.
bool RectHoldsKey(const Bitmap32& picture, std::int64_t left, std::int64_t top, std::int64_t width,
                  std::int64_t height) {
    // Each edge is clamped into the picture, so only the overlap is scanned. With left -5, width
    // 10 and a picture 100 wide, x runs from 0 to 4. An area wholly outside the picture, or one
    // with a negative size, makes an empty range and gives false.
    const int x0 = int(std::clamp<std::int64_t>(left, 0, picture.Width()));
    const int y0 = int(std::clamp<std::int64_t>(top, 0, picture.Height()));
    const int x1 = int(std::clamp<std::int64_t>(left + width, 0, picture.Width()));
    const int y1 = int(std::clamp<std::int64_t>(top + height, 0, picture.Height()));
    for (int y = y0; y < y1; ++y) {
        const auto row = picture.Row(y);
        for (int x = x0; x < x1; ++x)
            if (row[x] == kKeyPixel)
                return true;
    }
    return false;
}

// Kind 2 is given to the huge button's borders mask without looking at any pixel. Otherwise the
// kind is 1 if any of the four corner rectangles of the first cell holds kKeyPixel, and 0 if none
// does. An area with no height stays 0.
void ComputeCornerKind(TsMaskData& mask, const Bitmap32& master) {
    if (mask.SectionName == kHugeButtonSection && mask.PropertyName == kBordersMaskKey) {
        mask.CornerKind = 2;
        return;
    }
    mask.CornerKind = 0;
    if (HeightOf(mask.Area) <= 0)
        return;
    // Masks with no picture of their own, such as the glyph, border, texture and free-border
    // forms, are cut from the master bitmap.
    const Bitmap32& picture = mask.Image ? *mask.Image : master;
    const std::int64_t left = mask.Area.Left, top = mask.Area.Top;
    const std::int64_t cw = CellWidth(mask), ch = CellHeight(mask);
    // Each corner is sized by the borders that meet there. With Area.Left 10, a cell width of 60
    // and BorderRight 20, the top-right corner scans x 50 to 69.
    const bool keyed = RectHoldsKey(picture, left, top, mask.BorderLeft, mask.BorderTop) ||
                       RectHoldsKey(picture, left + cw - mask.BorderRight, top, mask.BorderRight, mask.BorderTop) ||
                       RectHoldsKey(picture, left, top + ch - mask.BorderBottom, mask.BorderLeft, mask.BorderBottom) ||
                       RectHoldsKey(picture, left + cw - mask.BorderRight, top + ch - mask.BorderBottom,
                                    mask.BorderRight, mask.BorderBottom);
    mask.CornerKind = keyed ? 1 : 0;
}

// The painters cut an area to its picture and may make a temporary bitmap of what is left on
// every paint; a skin that asks for more than the mask area limit there is refused.
void RefuseOversizedArea(const TsMaskData& mask, const Bitmap32& master) {
    // Only the part of the area that lies on the picture is counted, so an area reaching far
    // beyond a small picture is not refused for that reach. A refusal is thrown, and AppendMask's
    // catch reports it and adds no mask.
    const Bitmap32& picture = mask.Image ? *mask.Image : master;
    const TRect clipped = IntersectRects(mask.Area, RectOf(picture));
    if (std::uint64_t(AreaOf(clipped)) <= kMaskAreaLimit.Value)
        return;
    throw EPackageError("Skin mask " + mask.SectionName + "." + mask.PropertyName + " covers " +
                        std::to_string(WidthOf(clipped)) + " x " + std::to_string(HeightOf(clipped)) +
                        " pixels of its picture, more than " + LimitText(kMaskAreaLimit) + " allows");
}

TsMaskData NewMask(const TsLoadContext& context, const std::string& section, const std::string& key) {
    TsMaskData mask;
    mask.SectionName = section;
    mask.PropertyName = key;
    return mask;
}

// Values from the common sections use FolderOnly, which goes through PictureInFolder; values from
// the skin text use Picture.
enum class PictureSearch { PackageOrFolder, FolderOnly };

std::optional<TsMaskData> GlyphForm(const TsLoadContext& context, const std::string& section, const std::string& key,
                                    const std::string& value) {
    TsMaskData mask = NewMask(context, section, key);
    mask.Area = ReadArea(value);
    // Column 22 holds the cell count and column 24 the layout, one digit each. So
    // "@0000,0000,0090,0030,3,0" gives 3 cells and layout 0. The borders keep TsMaskData's
    // defaults.
    mask.CellCount = To16(Strict(value, 22, 1));
    mask.MaskLayout = To16(Strict(value, 24, 1));
    mask.MaskKind = TsMaskKind::mkGlyph;
    return mask;
}

std::optional<TsMaskData> BorderForm(const TsSkinModel& model, const TsLoadContext& context,
                                     const std::string& section, const std::string& key, const std::string& value) {
    TsMaskData mask = NewMask(context, section, key);
    mask.Area = ReadArea(value);
    // Four 4-digit borders at columns 22, 27, 32 and 37, then one digit each for cells (42),
    // layout (44), fill flags (46) and width (48).
    mask.BorderLeft = To16(Strict(value, 22, 4));
    mask.BorderTop = To16(Strict(value, 27, 4));
    mask.BorderRight = To16(Strict(value, 32, 4));
    mask.BorderBottom = To16(Strict(value, 37, 4));
    mask.CellCount = To16(Strict(value, 42, 1));
    mask.MaskLayout = To16(Strict(value, 44, 1));
    mask.FillFlags = To16(Strict(value, 46, 1));
    mask.BorderWidth = To16(Strict(value, 48, 1));
    mask.MaskKind = TsMaskKind::mkBorder;
    // When the skin gives no borders, the one-digit width sets all four sides. If the width is 0
    // too, each border is a third of a cell.
    if (BordersAreZero(mask)) {
        if (mask.BorderWidth != 0)
            mask.BorderLeft = mask.BorderTop = mask.BorderRight = mask.BorderBottom = mask.BorderWidth;
        else
            CellBasedBorders(mask);
    }
    // Example: a width of 63 with 3 cells gives cells of 21. Side borders of 10 and 10 leave a
    // centre 1 wide. A height of 42 with layout 1 gives rows of 21, and top and bottom borders of
    // 10 leave a centre 1 high, so the stretch bit is set. Any other centre clears the bit, even
    // if column 46 had set it. MaskLayout > 0 keeps the row divisor nonzero.
    if (mask.MaskLayout > 0 && model.SkinData.Version < kFirstVersionWithStretchFlag) {
        // Old skins mark a stretched centre by making it one pixel in each direction.
        const int centreWidth =
            (mask.CellCount > 0 ? WidthOf(mask.Area) / mask.CellCount : 0) - mask.BorderLeft - mask.BorderRight;
        const int centreHeight = HeightOf(mask.Area) / (mask.MaskLayout + 1) - mask.BorderTop - mask.BorderBottom;
        if (centreWidth == 1 && centreHeight == 1)
            mask.FillFlags = To16(mask.FillFlags | kFillStretch);
        else
            mask.FillFlags = To16(mask.FillFlags & ~kFillStretch);
    }
    return mask;
}

std::optional<TsMaskData> TextureForm(const TsLoadContext& context, const std::string& section,
                                      const std::string& key, const std::string& value) {
    // The full "~" form is 25 characters, and M sits in the last one. A shorter value such as
    // "~LLLL,TTTT,RRRR,BBBB,FF" gets layout 0 instead of a Strict read of an empty field.
    constexpr std::size_t kLengthWithLayout = 25;
    TsMaskData mask = NewMask(context, section, key);
    mask.Area = ReadArea(value);
    mask.FillFlags = To16(Strict(value, 22, 2));
    mask.MaskLayout = To16(value.size() >= kLengthWithLayout ? Strict(value, 25, 1) : 0);
    mask.CellCount = 1;
    mask.MaskKind = TsMaskKind::mkTexture;
    return mask;
}

std::optional<TsMaskData> PictureFileForm(const TsSkinModel& model, const TsLoadContext& context,
                                          const std::string& section, const std::string& key,
                                          const std::string& value) {
    // The fields, counted from 1, are FILE, C, M, K, bl, bt, br, bb and F. ".BMP" or ".PNG" may
    // appear anywhere in the upper-cased name. Without either, no mask is made, and
    // ReportNoPicture later gives a warning for it.
    const std::vector<std::string> fields = Words(value, "!");
    if (fields.empty())
        return std::nullopt;
    const std::string& file = fields[0];
    const std::string upper = UpperCase(file);
    if (upper.find(".BMP") == std::string::npos && upper.find(".PNG") == std::string::npos)
        return std::nullopt;
    TsMaskData mask = NewMask(context, section, key);
    mask.Image = LoadMaskPicture(context, context.Pictures.Picture(file), model.SkinData.Version);
    if (!mask.Image)
        return std::nullopt;
    // The area is always the whole picture, and cells and rows divide it.
    mask.Area = RectOf(*mask.Image);
    // A cell count below 1 or a kind outside 0..4 has no meaning; both are clamped.
    mask.CellCount = To16(std::max(1, Lenient(fields, 2, 0)));
    // Unlike the cell count and the kind, the layout is not clamped, so a negative value passes
    // through.
    mask.MaskLayout = To16(Lenient(fields, 3, 0));
    mask.MaskKind = static_cast<TsMaskKind>(std::clamp(Lenient(fields, 4, 0), 0, kMaxMaskKind));
    constexpr std::size_t kFieldsWithBorders = 5, kFieldsWithFillFlags = 9;
    // With fewer than 5 fields, the borders are a third of a cell. From 5 fields on, bl, bt, br
    // and bb are read, and any of them that is absent reads as 0.
    if (fields.size() < kFieldsWithBorders) {
        CellBasedBorders(mask);
    } else {
        mask.BorderLeft = To16(Lenient(fields, 5, 0));
        mask.BorderTop = To16(Lenient(fields, 6, 0));
        mask.BorderRight = To16(Lenient(fields, 7, 0));
        mask.BorderBottom = To16(Lenient(fields, 8, 0));
    }
    // The fill flags are 1 unless a 9th field exists. So "!a.png!2!0!1!5!5!5!5" gives borders of 5
    // and FillFlags 1.
    mask.FillFlags = To16(fields.size() < kFieldsWithFillFlags ? 1 : Lenient(fields, 9, 0));
    return mask;
}

std::optional<TsMaskData> WholeBitmapForm(const TsSkinModel& model, const TsLoadContext& context,
                                          const std::string& section, const std::string& key,
                                          const std::string& value, PictureSearch search) {
    TsMaskData mask = NewMask(context, section, key);
    const auto found =
        search == PictureSearch::FolderOnly ? context.Pictures.PictureInFolder(value) : context.Pictures.Picture(value);
    mask.Image = LoadMaskPicture(context, found, model.SkinData.Version);
    if (!mask.Image)
        return std::nullopt;
    // A fixed grid of 3 cells across and 2 rows, with borders a third of a cell. A picture 90 x 60
    // gives 30 x 30 cells, side borders of 9 (90 / 9 = 10, a third of 30, so 10) and top and
    // bottom borders of 10 (60 / 6).
    mask.Area = RectOf(*mask.Image);
    mask.CellCount = 3;
    mask.MaskLayout = 1;
    mask.BorderLeft = mask.BorderRight = To16(mask.Image->Width() / 9);
    mask.BorderTop = mask.BorderBottom = To16(mask.Image->Height() / 6);
    mask.MaskKind = TsMaskKind::mkBorder;
    mask.FillFlags = 0;
    return mask;
}

std::optional<TsMaskData> FreeBorderForm(const TsLoadContext& context, const std::string& section,
                                         const std::string& key, const std::string& value) {
    // The split is on spaces and both parentheses. words[0] is the text before the first "(" (it
    // holds the '#'), words[1] is L,T,R,B and words[2] is C,M,W,F.
    const std::vector<std::string> words = Words(value, " ()");
    const std::vector<std::string> area = words.size() >= 2 ? Words(words[1], " ,") : std::vector<std::string>{};
    const std::vector<std::string> cells = words.size() >= 3 ? Words(words[2], " ,") : std::vector<std::string>{};
    TsMaskData mask = NewMask(context, section, key);
    // Missing area numbers read as 0. The cell count is at least 1, and the layout and width are
    // at least 0. F is 1 only when absent; a present but unparsable F gives 0.
    mask.Area = TRect{Lenient(area, 1, 0), Lenient(area, 2, 0), Lenient(area, 3, 0), Lenient(area, 4, 0)};
    mask.CellCount = To16(std::max(1, Lenient(cells, 1, 0)));
    mask.MaskLayout = To16(std::max(0, Lenient(cells, 2, 0)));
    mask.BorderWidth = To16(std::max(0, Lenient(cells, 3, 0)));
    mask.FillFlags = To16(Lenient(cells, 4, 1));
    mask.MaskKind = TsMaskKind::mkBorder;
    // A nonzero W sets all four borders. Otherwise the borders take CellWidth and CellHeight of
    // the mask, not the third that CellBasedBorders gives.
    if (mask.BorderWidth != 0) {
        mask.BorderLeft = mask.BorderTop = mask.BorderRight = mask.BorderBottom = mask.BorderWidth;
    } else {
        mask.BorderLeft = mask.BorderRight = To16(CellWidth(mask));
        mask.BorderTop = mask.BorderBottom = To16(CellHeight(mask));
    }
    return mask;
}

enum class MaskSource { SkinText, CommonSections };
// The file name that diagnostics show for values from the common sections.
constexpr const char* kCommonSectionsFile = "CommonSections";

// The picture file a value of the "!" or ".BMP" form names (empty for other forms).
std::string PictureNameOf(const std::string& value, bool isBitmapFile) {
    // The value must not be empty, because of front(). Both entry points skip empty values before
    // AppendMask runs.
    if (value.front() == '!') {
        const std::vector<std::string> fields = Words(value, "!");
        return fields.empty() ? std::string() : fields[0];
    }
    return isBitmapFile ? value : std::string();
}

// Why a value of a picture form made no mask: a name that is no picture's, or a picture that is
// not there (in a package, perhaps for want of upper case).
void ReportNoPicture(const TsLoadContext& context, const TsSkinPlace& place, const std::string& value,
                     bool isBitmapFile) {
    // Without a diagnostics sink, nothing is checked.
    if (context.Diagnostics == nullptr)
        return;
    const std::string name = PictureNameOf(value, isBitmapFile);
    const std::string upper = UpperCase(name);
    const std::string fallback = "no mask: " + place.Section + "." + place.Key + " paints nothing";
    // A "!" value whose first field names no .BMP or .PNG was refused for its name alone, so it
    // gets a warning under "mask-value" rather than a missing-picture error.
    if (value.front() == '!' && upper.find(".BMP") == std::string::npos && upper.find(".PNG") == std::string::npos) {
        context.Diagnostics->Report(DiagnosticAt(place, TsSeverity::Warning, "mask-value",
                                                 "\"" + name + "\" names no .BMP or .PNG picture", fallback));
        return;
    }
    std::string problem = "the picture \"" + name + "\" is not " +
                          (context.Pictures.Package ? "in the package" : "in the skin folder");
    // For a name not already in upper case, the package is searched without regard to case. A
    // match only adds a hint to the message; the picture is still not used.
    if (context.Pictures.Package != nullptr && name != upper)
        for (const TvlImageItem& item : context.Pictures.Package->Images)
            if (UpperCase(item.Name) == upper) {
                problem += " (it holds \"" + item.Name + "\", but a package's pictures are found by names written "
                           "in upper case)";
                break;
            }
    context.Diagnostics->Report(DiagnosticAt(place, TsSeverity::Error, "picture-missing", problem, fallback));
}

// The mask one value makes, by its form; nothing for a value of no form or a picture not found.
std::optional<TsMaskData> MaskOfValue(const TsSkinModel& model, const TsLoadContext& context,
                                      const std::string& section, const std::string& key, const std::string& value,
                                      MaskSource source, bool& cornerKind) {
    // A bitmap file means ".BMP" with no '#'. A free form means a '#' in any value other than "#"
    // itself. The two never overlap. cornerKind tells AppendMask whether to run ComputeCornerKind:
    // it is false only for glyph and texture values and for "!" values of a kind other than
    // border.
    const std::string upper = UpperCase(value);
    const bool hasHash = value.find('#') != std::string::npos;
    const bool isBitmapFile = upper.find(".BMP") != std::string::npos && !hasHash;
    const bool isFreeForm = hasHash && value != "#";
    cornerKind = true;
    // Common sections accept only the whole-bitmap and free-border forms. Anything else gives
    // nothing, and nothing is reported.
    if (source == MaskSource::CommonSections) {
        if (isBitmapFile)
            return WholeBitmapForm(model, context, section, key, value, PictureSearch::FolderOnly);
        if (isFreeForm)
            return FreeBorderForm(context, section, key, value);
        return std::nullopt;
    }
    cornerKind = false;
    // The first character picks the fixed-column forms and the "!" form.
    switch (value.front()) {
    case '@': return GlyphForm(context, section, key, value);
    case '^': cornerKind = true; return BorderForm(model, context, section, key, value);
    case '~': return TextureForm(context, section, key, value);
    case '!': {
        std::optional<TsMaskData> mask = PictureFileForm(model, context, section, key, value);
        cornerKind = mask && mask->MaskKind == TsMaskKind::mkBorder;
        return mask;
    }
    default: break;
    }
    // Other values fall through. "BUTTON.BMP" gives a whole-bitmap mask, and
    // "x#(0,0,90,60)(3,1,0,1)" gives a free border.
    cornerKind = true;
    if (isBitmapFile)
        return WholeBitmapForm(model, context, section, key, value, PictureSearch::PackageOrFolder);
    if (isFreeForm)
        return FreeBorderForm(context, section, key, value);
    return std::nullopt;
}

void AppendMask(TsSkinModel& model, const TsLoadContext& context, const std::string& section, const std::string& key,
                const std::string& value, MaskSource source, int line) {
    const TsSkinPlace place{source == MaskSource::CommonSections ? kCommonSectionsFile : kOptionsFileName, section,
                            key, line};
    std::optional<TsMaskData> mask;
    bool cornerKind = false;
    // Parsing, picture loading and the size check share one catch, so a bad value costs only its
    // own mask.
    try {
        mask = MaskOfValue(model, context, section, key, value, source, cornerKind);
        if (mask)
            RefuseOversizedArea(*mask, model.MasterBitmap);
    } catch (const std::exception& failure) {
        ReportLoadFailure(context.Diagnostics, failure, place);
        return; // the diagnostics go on past failures: no mask
    }
    // Every key of every section comes here, and most are no mask. Only skin-text values that
    // start with '!' or name a .BMP are reported. The test repeats MaskOfValue's so that the two
    // agree.
    if (!mask) {
        const bool isBitmapFile =
            UpperCase(value).find(".BMP") != std::string::npos && value.find('#') == std::string::npos;
        if (source == MaskSource::SkinText && (value.front() == '!' || isBitmapFile))
            ReportNoPicture(context, place, value, isBitmapFile);
        return;
    }
    // Runs after the size check, on a mask that is kept.
    if (cornerKind)
        ComputeCornerKind(*mask, model.MasterBitmap);
    // Masks are appended in the order of their sections and keys, so a mask's index is its
    // position in model.ma.
    model.ma.push_back(std::move(*mask));
}

// A picture the options text names by a key that is not in the skin.
void ReportMissingPicture(const TsLoadContext& context, const TsSkinPlace& place, const std::string& name,
                          const std::string& fallback) {
    if (context.Diagnostics != nullptr)
        context.Diagnostics->Report(DiagnosticAt(place, TsSeverity::Error, "picture-missing",
                                                 "the picture \"" + name + "\" is not " +
                                                     (context.Pictures.Package ? "in the package" : "in the skin folder"),
                                                 fallback));
}

TsSkinPlace PlaceOf(const TsSkinIni& ini, const std::string& section, const std::string& key) {
    const TsSkinIni::Key* found = ini.FindKey(section, key);
    // The line is 0 when the key is not found.
    return TsSkinPlace{kOptionsFileName, section, key, found ? found->Line : 0};
}

void LoadMasterBitmap(TsSkinModel& model, const TsLoadContext& context) {
    // Reset first, so a skin without the key, with a missing picture or with a failed load ends
    // with an empty master. Masks cut from it then find no pixels.
    model.MasterBitmap = Bitmap32{};
    const std::string name = context.Ini.ReadString(kGlobalInfo, kMasterBitmapKey, "");
    if (name.empty())
        return;
    const TsSkinPlace place = PlaceOf(context.Ini, std::string(kGlobalInfo), std::string(kMasterBitmapKey));
    // Non-32-bit files come back with alpha 255 except the key pixels, which is the conversion
    // the master bitmap needs.
    try {
        const auto found = context.Pictures.Picture(name);
        if (!found) {
            // After the report, the master stays empty, and the masks still load.
            ReportMissingPicture(context, place, name, "the master bitmap is empty: masks cut from it paint nothing");
            return;
        }
        model.MasterBitmap = *found->Picture.Bitmap;
    } catch (const std::exception& failure) {
        ReportLoadFailure(context.Diagnostics, failure, place);
    }
}

} // namespace

void AppendMaskFromValue(TsSkinModel& model, const TsLoadContext& context, const std::string& section,
                         const std::string& key, const std::string& value) {
    // The line is 0 in any diagnostic. model.ma is appended to, not cleared.
    if (!value.empty())
        AppendMask(model, context, section, key, value, MaskSource::SkinText, 0);
}

void LoadMasterAndMasks(TsSkinModel& model, const TsLoadContext& context) {
    // The master comes first, because RefuseOversizedArea and ComputeCornerKind read
    // model.MasterBitmap for masks without a picture of their own.
    LoadMasterBitmap(model, context);
    model.ma.clear();
    for (const TsSkinIni::Section& section : context.Ini.Sections()) {
        for (const TsSkinIni::Key& key : section.Keys) {
            // The master bitmap's own key is skipped, since its value would otherwise become a
            // whole-bitmap mask.
            if (key.Value.empty() || (section.Name == kGlobalInfo && key.Name == kMasterBitmapKey))
                continue;
            AppendMask(model, context, section.Name, key.Name, key.Value, MaskSource::SkinText, key.Line);
        }
    }
    // Masks from the common sections come after all masks of the skin text. Their GLOBALINFO
    // section is skipped.
    if (context.CommonSections == nullptr)
        return;
    for (const TsSkinIni::Section& section : context.CommonSections->Sections()) {
        if (section.Name == kGlobalInfo)
            continue;
        for (const TsSkinIni::Key& key : section.Keys)
            if (!key.Value.empty())
                AppendMask(model, context, section.Name, key.Name, key.Value, MaskSource::CommonSections, key.Line);
    }
}

void LoadPatterns(TsSkinModel& model, const TsLoadContext& context) {
    model.pa.clear();
    for (const TsSkinIni::Section& section : context.Ini.Sections()) {
        for (const TsSkinIni::Key& key : section.Keys) {
            if (section.Name == kGlobalInfo && key.Name == kMasterBitmapKey)
                continue;
            const std::string upper = UpperCase(key.Value);
            // Both checks are needed, because ".JPEG" does not contain ".JPG". The match is
            // anywhere in the upper-cased value. Unlike masks, patterns come only from the skin
            // text.
            if (upper.find(".JPG") == std::string::npos && upper.find(".JPEG") == std::string::npos)
                continue;
            const TsSkinPlace place{kOptionsFileName, section.Name, key.Name, key.Line};
            std::shared_ptr<Bitmap32> picture;
            try {
                const auto found = context.Pictures.Picture(key.Value);
                if (!found) {
                    ReportMissingPicture(context, place, key.Value,
                                         "no texture: " + section.Name + "." + key.Name + " paints nothing");
                    continue;
                }
                picture = found->Picture.Bitmap;
            } catch (const std::exception& failure) {
                ReportLoadFailure(context.Diagnostics, failure, place);
                continue;
            }
            // A picture that decodes empty is dropped without a report.
            if (picture->Empty())
                continue;
            // The section and key names are stored in upper case.
            model.pa.push_back(TsPatternData{std::move(picture), UpperCase(section.Name), UpperCase(key.Name)});
        }
    }
}

} // namespace skin
