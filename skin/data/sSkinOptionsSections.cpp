// "GLOBALINFO", the section records with their two looks, the common sections, the per-section
// indexes and the palette, each read through the key tables of sSkinKeys.h.
#include "skin/data/sSkinOptionsLoad.h"

#include "skin/data/sParentChain.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/ColorOps.h"

namespace skin {
namespace {

// A gradient text shorter than this clears the percent and leaves the array empty.
constexpr std::size_t kShortestGradient = 2;

std::int16_t To16(int value) { return static_cast<std::int16_t>(value); }
// These two change only the type: the bits of the number and of the colour are the same.
TColor ColourOf(std::int32_t value) { return TColor{static_cast<std::uint32_t>(value)}; }
std::int32_t NumberOf(TColor colour) { return static_cast<std::int32_t>(ColorBits(colour)); }

// Overloaded lambdas for std::visit.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{lambda, ...} deduce its base types from the lambdas.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

// The walk starts at the section. The callback returns nullptr on a match, which ends the walk, or
// else the section's parent-class value as the next section to visit. A value that accept refuses
// counts as absent, and the walk goes on. fromParent is true only when the match is not in the
// starting section.
template <class Accept>
const std::string* TsOptionsReader::FindInChain(std::string_view section, std::string_view key, Accept accept,
                                                bool& fromParent) const {
    const std::string* found = nullptr;
    bool first = true;
    WalkParentChain(section, [&](std::string_view current) -> const std::string* {
        fromParent = !first;
        first = false;
        if (const std::string* value = ini_.Find(current, key); value != nullptr && accept(*value)) {
            found = value;
            return nullptr;
        }
        return ini_.Find(current, kParentClassKey);
    });
    if (found == nullptr)
        fromParent = false;
    return found;
}

std::int32_t TsOptionsReader::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    bool fromParent = false;
    // A value of -1, or one that does not parse, is passed over, so the parent's value or the
    // fallback is used instead.
    const auto accept = [](const std::string& text) {
        std::int32_t value = 0;
        return ParseOptionInteger(text, value) && value != -1;
    };
    const std::string* text = FindInChain(section, key, accept, fromParent);
    if (text == nullptr)
        return fallback;
    const std::int32_t value = OptionIntegerOr(*text, fallback);
    // A number found in a parent section goes through ResolveSkinColor, whatever its key; a number
    // found in the section itself is returned as it is.
    return fromParent ? NumberOf(ResolveSkinColor(ColourOf(value))) : value;
}

std::string TsOptionsReader::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    bool fromParent = false;
    // "?" counts as absent, so the parent's value or the fallback is used.
    const std::string* text = FindInChain(section, key, [](const std::string& t) { return t != "?"; }, fromParent);
    return text ? *text : std::string(fallback);
}

bool TsOptionsReader::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    bool fromParent = false;
    // As for ReadString, "?" counts as absent.
    const std::string* text = FindInChain(section, key, [](const std::string& t) { return t != "?"; }, fromParent);
    return text ? OptionBoolean(*text) : fallback;
}

void ReadSkinData(TsSkinData& data, const TsSkinIni& ini, TsSkinDiagnostics* diagnostics) {
    for (const TsGlobalInfoValue& value : GlobalInfoValues()) {
        // A strict value that is missing reads as its default; one that is there must be an integer.
        const bool strict = value.Rule == NumberRule::Strict;
        // For a strict key, a missing value becomes the text of its default, so StrToInt parses
        // that. A present value that is not an integer is reported, and the default is used.
        const std::string text = ini.ReadString(kGlobalInfo, value.Key, strict ? std::to_string(value.Default) : "");
        const auto number = [&]() -> std::int32_t {
            if (!strict)
                return OptionIntegerOr(text, value.Default);
            try {
                return framework::StrToInt(text);
            } catch (const std::exception& failure) {
                const TsSkinIni::Key* key = ini.FindKey(kGlobalInfo, value.Key);
                ReportLoadFailure(diagnostics, failure,
                                  TsSkinPlace{kOptionsFileName, std::string(kGlobalInfo), std::string(value.Key),
                                              key ? key->Line : 0});
                return value.Default;
            }
        };
        // number() runs only for integer-like fields, so a failed strict parse is reported only
        // for those fields.
        std::visit(Overloaded{
                       [&](double TsSkinData::*field) { data.*field = OptionReal(text); },
                       [&](std::string TsSkinData::*field) { data.*field = text; },
                       [&](TColor TsSkinData::*field) { data.*field = ColourOf(number()); },
                       [&](std::int16_t TsSkinData::*field) { data.*field = To16(ClampToRange(value.Key, number())); },
                       [&](bool TsSkinData::*field) { data.*field = number() != 0; },
                   },
                   value.Field);
    }
    // Values that stand for another: a title height of 0, a button height of 0, an unset side offset.
    constexpr std::int16_t kDefaultTitleHeight = 30, kNoAlignOffset = -1;
    // The order matters: with both heights at 0, MaxHeight becomes 30. A side offset of -1 takes
    // AlignOffset, so with AlignOffset 4, AlignOffsetT becomes 4.
    if (data.TitleHeight == 0)
        data.TitleHeight = kDefaultTitleHeight;
    if (data.MaxHeight == 0)
        data.MaxHeight = data.TitleHeight;
    for (std::int16_t* side : {&data.AlignOffsetR, &data.AlignOffsetT, &data.AlignOffsetB})
        if (*side == kNoAlignOffset)
            *side = data.AlignOffset;
}

double ReadSkinVersion(const TsSkinIni& ini) {
    // The version goes through the same table entry as in ReadSkinData, but nothing is reported.
    // If no entry matches, the version of a default-constructed TsSkinData is returned.
    TsSkinData data;
    for (const TsGlobalInfoValue& value : GlobalInfoValues())
        if (std::holds_alternative<double TsSkinData::*>(value.Field) &&
            std::get<double TsSkinData::*>(value.Field) == &TsSkinData::Version)
            data.Version = OptionReal(ini.ReadString(kGlobalInfo, value.Key, ""));
    return data.Version;
}

namespace {

std::string KeyOf(const TsLookField& field, TsLook look, std::size_t index = 0) {
    // Hot keys are HotPrefix followed by the key. index picks among Keys for fields read from more
    // than one key.
    return look == TsLook::Hot ? std::string(field.HotPrefix) + std::string(field.Keys[index])
                               : std::string(field.Keys[index]);
}

void SetGradient(TsGenState& state, std::string data) {
    // The text is kept even when it is too short. A long text leaves GradientPercent untouched.
    state.GradientData = std::move(data);
    state.GradientArray.clear();
    if (state.GradientData.size() < kShortestGradient)
        state.GradientPercent = 0;
    else
        state.GradientArray = ParseGradient(state.GradientData);
}

// Only the main colour of the Normal look is resolved; the Hot look keeps its raw value. Glow
// colours are resolved in both looks.
TColor ResolvedIn(TsLook look, TColor colour) { return look == TsLook::Normal ? ResolveSkinColor(colour) : colour; }

// One value of a look from a number (or, for gradients, the text) found for its key.
void StoreLookValue(TsGenState& state, const TsLookField& field, TsLook look, std::size_t index, std::int32_t number,
                    const std::string& text) {
    switch (field.Kind) {
    case LookValueKind::Colour: state.Color = ResolvedIn(look, ColourOf(number)); break;
    case LookValueKind::FontColours: state.FontColor[index] = ColourOf(number); break;
    // The range is looked up by the first key, without the hot prefix, so both looks share it.
    case LookValueKind::Number: state.*field.Number = ClampToRange(field.Keys[0], number); break;
    case LookValueKind::Gradient: SetGradient(state, text); break;
    case LookValueKind::GlowColour: state.GlowColor = ResolveSkinColor(ColourOf(number)); break;
    case LookValueKind::GlowSize: state.GlowSize = static_cast<std::uint8_t>(ClampToRange(field.Keys[0], number)); break;
    // Texture indexes are set by ResolveSectionIndexes, not here.
    case LookValueKind::TextureIndex: break;
    }
}

// The number a look holds for a value now (the default of a key that is missing).
std::int32_t CurrentNumber(const TsGenState& state, const TsLookField& field, std::size_t index) {
    // Serves as the fallback, so a missing or unparsable value leaves what the state already
    // holds.
    switch (field.Kind) {
    case LookValueKind::Colour: return NumberOf(state.Color);
    case LookValueKind::FontColours: return NumberOf(state.FontColor[index]);
    case LookValueKind::Number: return state.*field.Number;
    case LookValueKind::GlowColour: return NumberOf(state.GlowColor);
    case LookValueKind::GlowSize: return state.GlowSize;
    case LookValueKind::Gradient:
    case LookValueKind::TextureIndex: return 0;
    }
    return 0;
}

std::size_t KeyCount(const TsLookField& field) {
    switch (field.Kind) {
    case LookValueKind::FontColours: return kFontColorCount;
    // No key is read for a texture index, so ReadLook and ApplyCommonKey never reach it.
    case LookValueKind::TextureIndex: return 0;
    default: return 1;
    }
}

TsGenState ReadLook(const TsOptionsReader& reader, const std::string& section, TsLook look) {
    TsGenState state; // holds every default but the gradient text's
    for (const TsLookField& field : LookFields()) {
        for (std::size_t i = 0; i < KeyCount(field); ++i) {
            const std::string key = KeyOf(field, look, i);
            // A gradient is read as text with the default of its look. Every other value is read
            // as an integer and may come from a parent section.
            if (field.Kind == LookValueKind::Gradient) {
                const std::string_view fallback = look == TsLook::Normal ? kNormalGradientDefault : kHotGradientDefault;
                StoreLookValue(state, field, look, i, 0, reader.ReadString(section, key, fallback));
                continue;
            }
            const std::int32_t number = reader.ReadInteger(section, key, CurrentNumber(state, field, i));
            StoreLookValue(state, field, look, i, number, {});
        }
    }
    return state;
}

TsGeneralData ReadSection(const TsOptionsReader& reader, const std::string& section) {
    TsGeneralData data;
    data.ClassName = section;
    // Read directly, not through the chain, so this is the section's own parent only.
    data.ParentClass = reader.Ini().ReadString(section, kParentClassKey, "");
    for (const TsSectionValue& value : SectionValues()) {
        // Values not taken from the options text keep TsGeneralData's defaults.
        if (!value.FromOptionsText)
            continue;
        std::visit(Overloaded{
                       [&](std::int32_t TsGeneralData::*field) {
                           data.*field = ClampToRange(value.Key, reader.ReadInteger(section, value.Key, value.Default));
                       },
                       [&](bool TsGeneralData::*field) {
                           data.*field = reader.ReadBool(section, value.Key, value.Default != 0);
                       },
                   },
                   value.Field);
    }
    data.Props[TsLook::Normal] = ReadLook(reader, section, TsLook::Normal);
    // data.States, as set by the loop above, decides the Hot look. Below 2, Hot is a copy of
    // Normal, and every hot key is ignored.
    data.Props[TsLook::Hot] = data.States < 2 ? data.Props[TsLook::Normal] : ReadLook(reader, section, TsLook::Hot);
    return data;
}

// One key of a common section applied to a section record; the record's value is the default.
void ApplyCommonKey(TsGeneralData& data, const std::string& key, const std::string& value) {
    // Keys without the prefix match only Normal fields, and prefixed keys match only Hot fields.
    // There is no parent lookup and no -1 rule here.
    for (TsLook look : {TsLook::Normal, TsLook::Hot}) {
        TsGenState& state = data.Props[look];
        for (const TsLookField& field : LookFields())
            for (std::size_t i = 0; i < KeyCount(field); ++i)
                if (key == KeyOf(field, look, i))
                    StoreLookValue(state, field, look, i, OptionIntegerOr(value, CurrentNumber(state, field, i)),
                                   value);
    }
    // The parent class is replaced, and the function returns before the section values are
    // checked.
    if (key == kParentClassKey) {
        data.ParentClass = value;
        return;
    }
    // Unlike ReadSection, FromOptionsText is not checked. An integer changes only when it parses,
    // and a boolean always changes.
    for (const TsSectionValue& entry : SectionValues()) {
        if (key != entry.Key)
            continue;
        std::visit(Overloaded{
                       [&](std::int32_t TsGeneralData::*field) {
                           std::int32_t number = 0;
                           if (ParseOptionInteger(value, number))
                               data.*field = ClampToRange(entry.Key, number);
                       },
                       [&](bool TsGeneralData::*field) { data.*field = OptionBoolean(value); },
                   },
                   entry.Field);
    }
}

void ApplyCommonSections(TsSkinModel& model, const TsSkinIni& common) {
    for (const TsSkinIni::Section& section : common.Sections()) {
        // A section already in the skin takes the common keys on top of its own values.
        const int existing = GetSkinIndex(model, section.Name);
        if (existing >= 0) {
            TsGeneralData& data = model.gd[existing];
            for (const TsSkinIni::Key& key : section.Keys)
                ApplyCommonKey(data, key.Name, key.Value);
            continue;
        }
        const std::string* parentName = common.Find(section.Name, kParentClassKey);
        TsGeneralData data;
        bool fromParent = false;
        if (parentName != nullptr) {
            const std::string upperParent = UpperCase(*parentName);
            // The parent must already be in model.gd. Sections added earlier in this loop count,
            // and the first match wins, without regard to case.
            for (const TsGeneralData& candidate : model.gd)
                if (UpperCase(candidate.ClassName) == upperParent) {
                    data = candidate;
                    fromParent = true;
                    break;
                }
        }
        if (!fromParent) {
            // New sections start without contours and without a fading count.
            for (TsGenState& state : data.Props)
                state.FontColor = kDefaultFontColors;
            data.FadingIterations = -1;
        }
        data.ClassName = section.Name;
        // Indexes copied from a parent point at the parent's masks. They are cleared here, and
        // ResolveSectionIndexes sets them again.
        data.BorderIndex = data.ImgTopLeft = data.ImgTopRight = data.ImgBottomLeft = data.ImgBottomRight = -1;
        for (const TsSkinIni::Key& key : section.Keys)
            ApplyCommonKey(data, key.Name, key.Value);
        model.gd.push_back(std::move(data));
    }
}

TColor PaletteDefaultOf(const TsPaletteSource& source, const TsPalette& palette) {
    using enum PaletteEntry;
    // Entry and EditEvenRows read palette entries that are already filled. So PaletteSources
    // order, and FillPalette's three phases, decide which values they see.
    switch (source.Default) {
    case PaletteDefault::Colour: return source.DefaultColour;
    case PaletteDefault::Entry: return palette[source.DefaultEntry];
    case PaletteDefault::EditEvenRows: return LerpColor(palette[pcEditText], palette[pcEditBG], 0.05);
    }
    return source.DefaultColour;
}

void FillPaletteFromGlobalInfo(TsPalette& palette, const TsSkinIni& ini, PaletteEntry first, PaletteEntry last) {
    for (const TsPaletteSource& source : PaletteSources()) {
        // Only entries from first to last, in enum order, are filled. A missing or unparsable key
        // takes the fallback.
        if (source.Entry < first || source.Entry > last)
            continue;
        const TColor fallback = PaletteDefaultOf(source, palette);
        const TColor read = ColourOf(OptionIntegerOr(ini.ReadString(kGlobalInfo, source.Key, ""), NumberOf(fallback)));
        palette[source.Entry] = source.ResolveValue ? ResolveSkinColor(read) : read;
    }
}

// Entries 4 to 9: the edit and selection colours of the skin's sections.
void FillPaletteFromSections(TsPalette& p, const TsSkinModel& model) {
    using enum PaletteEntry;
    using enum FontColorEntry;
    // Without an edit section, the edit text and background are the resolved system window
    // colours.
    const int edit = GetSkinIndex(model, kEditSection);
    const TsGenState* editLook = edit >= 0 ? &model.gd[edit].Props[TsLook::Normal] : nullptr;
    p[pcEditText] = ResolveSkinColor(editLook ? editLook->FontColor[fcText] : clWindowText);
    p[pcEditBG] = ResolveSkinColor(editLook ? editLook->Color : clWindow);
    const int selection = GetSkinIndex(model, kSelectionSection);
    if (selection >= 0) {
        const TsGeneralData& s = model.gd[selection];
        // Hot values come from the Hot look only when the section has at least 2 states.
        const TsLook hot = s.States < 2 ? TsLook::Normal : TsLook::Hot;
        p[pcSelectionBG] = s.Props[TsLook::Normal].Color;
        p[pcSelectionText] = s.Props[TsLook::Normal].FontColor[fcText];
        p[pcSelectionBGHot] = s.Props[hot].Color;
        p[pcSelectionTextHot] = s.Props[hot].FontColor[fcText];
    } else {
        p[pcSelectionBG] = p[pcSelectionText] = p[pcSelectionBGHot] = p[pcSelectionTextHot] = kNoColor;
    }
    // A real selection text colour ends it here. Otherwise the whole selection set, backgrounds
    // included, comes from the menu item's Hot look or from the system highlight colours.
    if (p[pcSelectionText] != kNoColor && p[pcSelectionText] != kTransparentKey)
        return;
    const int menuItem = GetSkinIndex(model, kMenuItemSection);
    if (menuItem >= 0) {
        const TsGenState& hot = model.gd[menuItem].Props[TsLook::Hot];
        const TColor hotText = hot.FontColor[fcText];
        p[pcSelectionText] =
            hotText == kNoColor || hotText == kTransparentKey ? clHighlightText : ResolveSkinColor(hotText);
        p[pcSelectionBG] = p[pcSelectionBGHot] = hot.Color;
        p[pcSelectionTextHot] = p[pcSelectionText];
    } else {
        p[pcSelectionText] = p[pcSelectionTextHot] = ResolveSkinColor(clHighlightText);
        p[pcSelectionBG] = p[pcSelectionBGHot] = ResolveSkinColor(clHighlight);
    }
}

void FillPalette(TsSkinModel& model, const TsSkinIni& ini) {
    using enum PaletteEntry;
    // The phase order matters: entries from pcEditBGInverted on may take defaults from the edit
    // and selection entries that FillPaletteFromSections sets. So model.gd must be loaded first.
    FillPaletteFromGlobalInfo(model.Palette, ini, pcMainColor, pcWebTextHot);
    FillPaletteFromSections(model.Palette, model);
    FillPaletteFromGlobalInfo(model.Palette, ini, pcEditBGInverted, pcBorder);
}

} // namespace

void ResolveSectionIndexes(TsSkinModel& model) {
    // Indexes point into model.ma and model.pa as they stand when this runs, looked up by the
    // record's position i.
    for (int i = 0; i < int(model.gd.size()); ++i) {
        TsGeneralData& data = model.gd[i];
        const std::string& name = data.ClassName;
        data.BorderIndex = GetMaskIndex(model, i, name, kBordersMaskKey);
        data.ImgTopLeft = GetMaskIndex(model, i, name, kImgTopLeftKey);
        data.ImgTopRight = GetMaskIndex(model, i, name, kImgTopRightKey);
        data.ImgBottomLeft = GetMaskIndex(model, i, name, kImgBottomLeftKey);
        data.ImgBottomRight = GetMaskIndex(model, i, name, kImgBottomRightKey);
        data.TextureIndex = GetTextureIndex(model, i, name, kPatternKey);
        data.Props[TsLook::Normal].TextureIndex = data.TextureIndex;
        // With fewer than 2 states, the Hot look keeps the TextureIndex it already had.
        if (data.States > 1)
            data.Props[TsLook::Hot].TextureIndex = GetTextureIndex(model, i, name, kHotPatternKey);
    }
}

void LoadSections(TsSkinModel& model, const TsLoadContext& context) {
    // Skin data comes first so that VersionCheck can see it.
    ReadSkinData(model.SkinData, context.Ini, context.Diagnostics);
    if (context.VersionCheck)
        context.VersionCheck(model.SkinData);
    model.gd.clear();
    const TsOptionsReader reader(context.Ini);
    // One record per section of the skin text, GLOBALINFO included, in the order of the text.
    // Records for the common sections follow, then the indexes, then the palette, which reads the
    // records.
    for (const TsSkinIni::Section& section : context.Ini.Sections())
        model.gd.push_back(ReadSection(reader, section.Name));
    if (context.CommonSections != nullptr)
        ApplyCommonSections(model, *context.CommonSections);
    ResolveSectionIndexes(model);
    FillPalette(model, context.Ini);
}

} // namespace skin
