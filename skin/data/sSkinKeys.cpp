// The key tables.
#include "skin/data/sSkinKeys.h"

#include "skin/data/sSystemColors.h"
#include "skin/pixels/SkinLimits.h"

namespace skin {
namespace {

using D = TsSkinData;
// Passed as the Rule of numeric GLOBALINFO entries. KindOfGlobalInfoValue turns Strict into
// KeyValueKind::Strict and anything else into KeyValueKind::Number.
constexpr auto kStrict = NumberRule::Strict;
constexpr auto kLenient = NumberRule::Lenient;
// Default of TITLEHEIGHT, the same 30 that a TITLEHEIGHT of 0 stands for in kValueRanges.
constexpr std::int32_t kDefaultTitleHeight = 30;
// Default of ALIGNOFFSETR, ALIGNOFFSETT and ALIGNOFFSETB. It is the value that the range comments
// below say stands for ALIGNOFFSET.
constexpr std::int32_t kNoAlignOffset = -1;

// Each row holds the upper-case options key, a display name, the TsSkinData member it fills and,
// for numbers, a rule and a default. The first three rows give no rule or default, and their kind
// comes from the member's type in KindOfGlobalInfoValue. The SHADOW1BLUR default of -1 is the
// bottom of its range.
const TsGlobalInfoValue kGlobalInfoValues[] = {
    {"VERSION", "Version", &D::Version},
    {"AUTHOR", "Author", &D::Author},
    {"DESCRIPTION", "Description", &D::Description},
    {"SHADOW1COLOR", "Shadow1Color", &D::Shadow1Color, kLenient, 0},
    {"SHADOW1OFFSET", "Shadow1Offset", &D::Shadow1Offset, kStrict, 0},
    {"SHADOW1BLUR", "Shadow1Blur", &D::Shadow1Blur, kStrict, -1},
    {"SHADOW1TRANSPARENCY", "Shadow1Transparency", &D::Shadow1Transparency, kStrict, 0},
    {"BORDERWIDTH", "BorderWidth", &D::BorderWidth, kLenient, 4},
    {"TITLEHEIGHT", "TitleHeight", &D::TitleHeight, kLenient, kDefaultTitleHeight},
    {"MAXHEIGHT", "MaxHeight", &D::MaxHeight, kLenient, 0},
    {"FORMOFFSET", "FormOffset", &D::FormOffset, kLenient, kSizingFrameWidth},
    {"CENTEROFFSET", "CenterOffset", &D::CenterOffset, kLenient, 0},
    {"BORDERMODE", "BorderMode", &D::BorderMode, kLenient, 0},
    {"ALIGNOFFSET", "AlignOffset", &D::AlignOffset, kLenient, 0},
    {"ALIGNOFFSETR", "AlignOffsetR", &D::AlignOffsetR, kLenient, kNoAlignOffset},
    {"ALIGNOFFSETT", "AlignOffsetT", &D::AlignOffsetT, kLenient, kNoAlignOffset},
    {"ALIGNOFFSETB", "AlignOffsetB", &D::AlignOffsetB, kLenient, kNoAlignOffset},
    {"BISPACE", "BISpace", &D::BISpace, kLenient, 0},
    {"BIVALIGN", "BIVAlign", &D::BIVAlign, kLenient, 0},
    {"BIRIGHT", "BIRight", &D::BIRight, kLenient, 0},
    {"BILEFT", "BILeft", &D::BILeft, kLenient, 0},
    {"BITOP", "BITop", &D::BITop, kLenient, 0},
    {"BIKEEPHUE", "BIKeepHue", &D::BIKeepHue, kLenient, 0},
    {"BICONCLOSEGLOW", "BIconCloseGlow", &D::BIconCloseGlow, kStrict, 0},
    {"BICONCLOSEGLOWMARGIN", "BIconCloseGlowMargin", &D::BIconCloseGlowMargin, kStrict, 0},
    {"BICONMAXGLOW", "BIconMaxGlow", &D::BIconMaxGlow, kStrict, 0},
    {"BICONMAXGLOWMARGIN", "BIconMaxGlowMargin", &D::BIconMaxGlowMargin, kStrict, 0},
    {"BICONMINGLOW", "BIconMinGlow", &D::BIconMinGlow, kStrict, 0},
    {"BICONMINGLOWMARGIN", "BIconMinGlowMargin", &D::BIconMinGlowMargin, kStrict, 0},
    {"AEROBLUR", "AeroBlur", &D::AeroBlur, kLenient, 0},
};

using G = TsGeneralData;
// Each row holds the key, a display name, the TsGeneralData member and a default. SectionKeyUse
// reports a row only when its FromOptionsText is set, and it gives Boolean for bool members and
// Number for all others.
const TsSectionValue kSectionValues[] = {
    {"STATES", "States", &G::States, 3},
    {"GIVEOWNFONT", "GiveOwnFont", &G::GiveOwnFont, 0},
    {"RESERVEDBOOLEAN", "ReservedBoolean", &G::ReservedBoolean, 0},
    {"SHOWFOCUS", "ShowFocus", &G::ShowFocus, 1, false},
    {kGlowKey, "GlowCount", &G::GlowCount, 0},
    {"GLOWMARGIN", "GlowMargin", &G::GlowMargin, 0},
    {"FADINGENABLED", "FadingEnabled", &G::FadingEnabled, 0},
    {"FADINGITERATIONS", "FadingIterations", &G::FadingIterations, 5},
};

// Prefix that forms a look key's hot variant, as the keys are read in SectionKeyUse and
// ValueRangeOf: "GRADIENTPERCENT" becomes "HOTGRADIENTPERCENT".
constexpr std::string_view kHot = "HOT";
// The shorter prefix of the glow fields: "GCOL" becomes "HGCOL" and "GSIZE" becomes "HGSIZE".
constexpr std::string_view kHotGlow = "H";
// Each field has a kind, a hot prefix, its keys and, for plain numbers, a TsGenState member.
// TextureIndex has no keys and no prefix, so no options key maps to it. For FontColor, only the
// first key is a colour; the four contour keys after it have the Contour kind.
const TsLookField kLookFields[] = {
    {"Color", LookValueKind::Colour, kHot, {kColorKey}},
    {"FontColor", LookValueKind::FontColours, kHot,
     {kFontColorKey, kContourLeftKey, kContourTopKey, kContourRightKey, kContourBottomKey}},
    {"GradientPercent", LookValueKind::Number, kHot, {"GRADIENTPERCENT"}, &TsGenState::GradientPercent},
    {"GradientData", LookValueKind::Gradient, kHot, {"GRADIENTDATA"}},
    {"ImagePercent", LookValueKind::Number, kHot, {"IMAGEPERCENT"}, &TsGenState::ImagePercent},
    {"TextureIndex", LookValueKind::TextureIndex, {}, {}},
    {"GlowColor", LookValueKind::GlowColour, kHotGlow, {"GCOL"}},
    {"GlowSize", LookValueKind::GlowSize, kHotGlow, {"GSIZE"}},
    {"Transparency", LookValueKind::Number, kHot, {"TRANSPARENCY"}, &TsGenState::Transparency},
};

using P = PaletteEntry;
// GlobalInfoKeyUse reports every key in this table as a colour and stops at the first match. Rows
// that share a key, such as EDITBG_ALERT, therefore cost nothing there; they differ only in the
// entry they fill and its default.
const TsPaletteSource kPaletteSources[] = {
    {P::pcMainColor, kColorKey, PaletteDefault::Colour, clBtnFace, P::pcMainColor, true},
    {P::pcLabelText, kFontColorKey, PaletteDefault::Colour, TColor{0}},
    {P::pcWebText, kContourBottomKey, PaletteDefault::Colour, TColor{0xFF0000}, P::pcMainColor, true},
    {P::pcWebTextHot, kContourTopKey, PaletteDefault::Colour, TColor{0x0000FF}, P::pcMainColor, true},
    {P::pcEditBGInverted, "EDITBG_INV", PaletteDefault::Entry, {}, P::pcEditText},
    {P::pcEditTextInverted, "EDITTEXT_INV", PaletteDefault::Entry, {}, P::pcEditBG},
    {P::pcEditBGOdd, "EDITBG_ODD", PaletteDefault::Entry, {}, P::pcEditBG},
    {P::pcEditBGEven, "EDITBG_EVEN", PaletteDefault::EditEvenRows},
    {P::pcEditTextOk, "EDITTEXT_OK", PaletteDefault::Colour, TColor{0x008000}},
    {P::pcEditTextWarning, "EDITTEXT_WARN", PaletteDefault::Colour, TColor{0x008484}},
    // Three entries each read the same alert key; only their defaults differ.
    {P::pcEditTextAlert, "EDITTEXT_ALERT", PaletteDefault::Colour, TColor{0x0000FF}},
    {P::pcEditTextAlert2, "EDITTEXT_ALERT", PaletteDefault::Colour, TColor{0x8597D9}},
    {P::pcEditTextAlert3, "EDITTEXT_ALERT", PaletteDefault::Colour, TColor{0x4AB28F}},
    {P::pcEditBGOk, "EDITBG_OK", PaletteDefault::Colour, TColor{0x6CC2A5}},
    {P::pcEditBGWarning, "EDITBG_WARN", PaletteDefault::Colour, TColor{0x40FFFF}},
    {P::pcEditBGAlert, "EDITBG_ALERT", PaletteDefault::Colour, TColor{0x95A7E9}},
    {P::pcEditBGAlert2, "EDITBG_ALERT", PaletteDefault::Colour, TColor{0x8597D9}},
    {P::pcEditBGAlert3, "EDITBG_ALERT", PaletteDefault::Colour, TColor{0x4AB28F}},
    {P::pcEditTextHighlight1, "EDITTEXT_H1", PaletteDefault::Colour, TColor{0}},
    {P::pcEditTextHighlight2, "EDITTEXT_H2", PaletteDefault::Colour, TColor{0}},
    {P::pcEditTextHighlight3, "EDITTEXT_H3", PaletteDefault::Colour, TColor{0}},
    {P::pcBorder, "BORDERCOLOR", PaletteDefault::Colour, TColor{0}},
};

// With kCheckMarkKeys and kTitleButtonKeys, which are masks of "GLOBALINFO" too.
const TsMaskKey kMaskKeys[] = {
    {kBordersMaskKey, KeyScope::AnySection},     {kGlyphMaskKey, KeyScope::AnySection},
    {kPatternKey, KeyScope::AnySection},         {kHotPatternKey, KeyScope::AnySection},
    {kImgTopLeftKey, KeyScope::AnySection},      {kImgTopRightKey, KeyScope::AnySection},
    {kImgBottomLeftKey, KeyScope::AnySection},   {kImgBottomRightKey, KeyScope::AnySection},
    {kStatusPanelMaskKey, KeyScope::AnySection}, {kLightShapeKey, KeyScope::AnySection},
    {kExBorderKey, KeyScope::GlobalInfo},        {kGripImageKey, KeyScope::GlobalInfo},
    {kGripHorzKey, KeyScope::GlobalInfo},        {kGripVertKey, KeyScope::GlobalInfo},
    {kTitleButtonKey, KeyScope::GlobalInfo},     {kMenuCheckKey, KeyScope::GlobalInfo},
};

// Why each range is what it is: frame sizes keep every window within a 16,384-pixel screen (the
// static_assert below), state and glow counts stay small because painters loop over them and
// subtract one from them, percentages are percentages, halos and title-button glows are a few
// pixels around their control.
constexpr TsValueRange kValueRanges[] = {
    // "GLOBALINFO": the frame.
    {"BORDERWIDTH", 0, 64},
    {"TITLEHEIGHT", 0, 128}, // 0 then stands for 30
    {"MAXHEIGHT", 0, 128},   // 0 then stands for the title height
    {"FORMOFFSET", 0, kMaxExtendedMargin},
    {"CENTEROFFSET", -64, 64},
    {"BORDERMODE", 0, 1}, // 0 or not 0
    {"ALIGNOFFSET", -64, 64},
    {"ALIGNOFFSETR", -64, 64}, // -1 then stands for ALIGNOFFSET
    {"ALIGNOFFSETT", -64, 64},
    {"ALIGNOFFSETB", -64, 64},
    // "GLOBALINFO": the caption buttons.
    {"BISPACE", -32, 32},
    {"BIVALIGN", 0, 2}, // 1 or not 1
    {"BIRIGHT", -64, 64},
    {"BILEFT", -64, 64},
    {"BITOP", -64, 64},
    {"BIKEEPHUE", 0, 2}, // 0, 1, or 2 and more
    {"BICONCLOSEGLOW", 0, 8},
    {"BICONCLOSEGLOWMARGIN", -32, 32},
    {"BICONMAXGLOW", 0, 8},
    {"BICONMAXGLOWMARGIN", -32, 32},
    {"BICONMINGLOW", 0, 8},
    {"BICONMINGLOWMARGIN", -32, 32},
    // "GLOBALINFO": the shadow.
    {"SHADOW1OFFSET", -64, 64},
    {"SHADOW1BLUR", -1, 64},
    {"SHADOW1TRANSPARENCY", 0, 100},
    // Sections.
    {"STATES", 1, 8},
    {kGlowKey, 0, 8}, // the glow count
    {"GLOWMARGIN", -32, 32},
    {"FADINGITERATIONS", 0, 32},
    // Looks.
    {"GRADIENTPERCENT", 0, 100},
    {"IMAGEPERCENT", 0, 100},
    {"TRANSPARENCY", 0, 100},
    {"GSIZE", 0, 32},
};

// Returns the first range whose key matches. It is used only in the constant expressions below,
// where an unknown key stops compilation.
constexpr const TsValueRange& RangeNamed(std::string_view key) {
    for (const TsValueRange& range : kValueRanges)
        if (range.Key == key)
            return range;
    throw "no range"; // not constant: a compile error where it is used in a static_assert
}

// The most a skin adds to a window's client size: two borders and two margins across, the
// title, one border and two margins down.
constexpr int kMostFrameAcross = 2 * RangeNamed("BORDERWIDTH").Max + 2 * kMaxExtendedMargin;
// With BORDERWIDTH at most 64 and TITLEHEIGHT at most 128, across is 128 + 2·kMaxExtendedMargin
// and down is 192 + 2·kMaxExtendedMargin, so down is the larger.
constexpr int kMostFrameDown = RangeNamed("TITLEHEIGHT").Max + RangeNamed("BORDERWIDTH").Max + 2 * kMaxExtendedMargin;
// Requires 32 times the larger frame extent to fit within kWindowSideLimit. Raising a frame range
// or kMaxExtendedMargin past that fails the build.
static_assert(std::uint64_t(kMostFrameAcross > kMostFrameDown ? kMostFrameAcross : kMostFrameDown) * 32 <=
                  kWindowSideLimit.Value,
              "a skin's frame must leave almost all of the window side limit to the client");

bool IsDigits(std::string_view text) {
    // Empty text is not digits, so a bare kGlowKey with no number after it is not taken as a halo
    // mask here.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

KeyValueKind KindOfGlobalInfoValue(const TsGlobalInfoValue& value) {
    // The kind follows the member-pointer alternative the variant holds. Any other alternative
    // counts as an integer and is split by Rule.
    if (std::holds_alternative<double TsSkinData::*>(value.Field))
        return KeyValueKind::Real;
    if (std::holds_alternative<std::string TsSkinData::*>(value.Field))
        return KeyValueKind::Text;
    if (std::holds_alternative<TColor TsSkinData::*>(value.Field))
        return KeyValueKind::Colour;
    return value.Rule == NumberRule::Strict ? KeyValueKind::Strict : KeyValueKind::Number;
}

KeyValueKind KindOfLookValue(LookValueKind kind, std::size_t keyIndex) {
    switch (kind) {
    case LookValueKind::Colour:
    case LookValueKind::GlowColour: return KeyValueKind::Colour;
    // Index 0 of FontColor's keys is the font colour, and indexes 1 to 4 are the contour keys.
    case LookValueKind::FontColours: return keyIndex == 0 ? KeyValueKind::Colour : KeyValueKind::Contour;
    case LookValueKind::Gradient: return KeyValueKind::Gradient;
    // Number, TextureIndex and GlowSize all land here as plain numbers.
    default: return KeyValueKind::Number;
    }
}

// The keys every section reads, "GLOBALINFO" included (it is a section too).
std::optional<KeyValueKind> SectionKeyUse(std::string_view key) {
    // The parent-class key is checked before every table and always means a section.
    if (key == kParentClassKey)
        return KeyValueKind::Section;
    for (const TsSectionValue& value : kSectionValues)
        if (value.FromOptionsText && key == value.Key)
            return std::holds_alternative<bool TsGeneralData::*>(value.Field) ? KeyValueKind::Boolean
                                                                              : KeyValueKind::Number;
    for (const TsLookField& field : kLookFields)
        for (std::size_t i = 0; i < field.Keys.size(); ++i) {
            const std::string_view normal = field.Keys[i];
            // Empty keys are skipped, so they can never match.
            if (normal.empty())
                continue;
            // A hot key is exactly the prefix followed by the normal key. With prefix "H" and key
            // "GSIZE", only "HGSIZE" matches, and it gets the same kind as "GSIZE".
            const bool hot = key.size() == field.HotPrefix.size() + normal.size() && key.starts_with(field.HotPrefix) &&
                             key.ends_with(normal);
            if (key == normal || hot)
                return KindOfLookValue(field.Kind, i);
        }
    // Only masks allowed in any section are taken here; GlobalInfo-scope masks are reported by
    // GlobalInfoKeyUse alone.
    for (const TsMaskKey& mask : kMaskKeys)
        if (mask.Scope == KeyScope::AnySection && key == mask.Key)
            return KeyValueKind::Mask;
    // Halo masks: "GLOW0", "GLOW1" ...
    if (key.starts_with(kGlowKey) && IsDigits(key.substr(kGlowKey.size())))
        return KeyValueKind::Mask;
    // Keys that no table names give nothing, and KeyUseOf returns this too.
    return std::nullopt;
}

// Reports keys that only GLOBALINFO reads, checked in a fixed order where the first match wins.
std::optional<KeyValueKind> GlobalInfoKeyUse(std::string_view key) {
    if (key == kMasterBitmapKey)
        return KeyValueKind::Picture;
    for (const TsGlobalInfoValue& value : kGlobalInfoValues)
        if (key == value.Key)
            return KindOfGlobalInfoValue(value);
    for (const TsPaletteSource& source : kPaletteSources)
        if (key == source.Key)
            return KeyValueKind::Colour;
    for (const TsMaskKey& mask : kMaskKeys)
        if (mask.Scope == KeyScope::GlobalInfo && key == mask.Key)
            return KeyValueKind::Mask;
    for (std::string_view mask : kCheckMarkKeys)
        if (key == mask)
            return KeyValueKind::Mask;
    for (std::string_view mask : kTitleButtonKeys)
        if (key == mask)
            return KeyValueKind::Mask;
    // A title-button glow key is a title-button key followed by kTitleGlowSuffix; the suffix is
    // cut off and the rest compared with each button key.
    if (key.ends_with(kTitleGlowSuffix))
        for (std::string_view button : kTitleButtonKeys)
            if (key.substr(0, key.size() - kTitleGlowSuffix.size()) == button)
                return KeyValueKind::Mask;
    // Nothing here means KeyUseOf falls back to the keys every section reads.
    return std::nullopt;
}

} // namespace

// Each accessor is a view of a static table, valid for the whole run.
std::span<const TsGlobalInfoValue> GlobalInfoValues() { return kGlobalInfoValues; }
std::span<const TsSectionValue> SectionValues() { return kSectionValues; }
std::span<const TsLookField> LookFields() { return kLookFields; }
std::span<const TsPaletteSource> PaletteSources() { return kPaletteSources; }
std::span<const TsMaskKey> MaskKeys() { return kMaskKeys; }

std::span<const TsValueRange> ValueRanges() { return kValueRanges; }

// An exact key is found first. Otherwise a hot key borrows the range of its normal key, using only
// the first key of each look field: "HOTTRANSPARENCY" gets TRANSPARENCY's 0 to 100, and "HGSIZE"
// gets GSIZE's 0 to 32.
const TsValueRange* ValueRangeOf(std::string_view key) {
    for (const TsValueRange& range : kValueRanges)
        if (range.Key == key)
            return &range;
    for (const TsLookField& field : kLookFields) {
        const std::string_view normal = field.Keys[0];
        if (normal.empty() || key.size() != field.HotPrefix.size() + normal.size() || !key.starts_with(field.HotPrefix) ||
            !key.ends_with(normal))
            continue;
        for (const TsValueRange& range : kValueRanges)
            if (range.Key == normal)
                return &range;
    }
    return nullptr;
}

std::int32_t ClampToRange(std::string_view key, std::int32_t value) {
    const TsValueRange* range = ValueRangeOf(key);
    // Keys without a range come back unchanged.
    return range ? range->Clamp(value) : value;
}

std::optional<KeyValueKind> KeyUseOf(std::string_view section, std::string_view key) {
    // GLOBALINFO checks its own keys first and then the section keys, since it is a section too.
    // Every other section checks only the section keys.
    if (section == kGlobalInfo)
        if (const std::optional<KeyValueKind> use = GlobalInfoKeyUse(key))
            return use;
    return SectionKeyUse(key);
}

} // namespace skin
