// The skin record: section resolution, the kind tables, colours, suspensions, the dependence on
// the parent's image, and the command table.
#include "skin/render/sCommonData.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/vlSkinPack.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sGlow.h"
#include "skin/render/sManagerAccess.h"
#include "skin/render/sParentBackground.h"
#include "skin/data/sSkinCommands.h"

namespace skin {

namespace {

using Range = std::pair<int, int>;

// True when kind lies in any inclusive [low, high] pair; an empty list gives false.
template <class Ranges>
bool InRanges(int kind, const Ranges& ranges) {
    for (const auto& [low, high] : ranges)
        if (kind >= low && kind <= high)
            return true;
    return false;
}

struct KindSection {
    std::vector<Range> Kinds;
    std::string_view Section;
};

// Default section name per control kind; DefaultSectionOfKind walks the rows in order and the
// first row whose ranges hold the kind decides. Built once, on first use.
const std::vector<KindSection>& KindSections() {
    static const std::vector<KindSection> table = {
        {{{2, 8}, {10, 10}, {41, 41}, {76, 76}, {78, 78}, {83, 85}, {96, 96}, {131, 131}, {140, 140}, {230, 230}},
         "EDIT"},
        {{{11, 18}, {81, 82}}, "COMBOBOX"},
        {{{19, 19}}, "BAR"},
        {{{20, 20}}, "BARTITLE"},
        {{{32, 33}, {50, 50}, {152, 152}}, "CHECKBOX"},
        {{{51, 51}, {59, 59}, {68, 68}, {73, 73}}, "PANEL"},
        {{{52, 52}, {58, 58}}, "PANEL_LOW"},
        {{{53, 54}, {60, 60}}, "TOOLBAR"},
        {{{56, 56}}, "DRAGBAR"},
        {{{57, 57}}, "TABSHEET"},
        {{{74, 74}, {226, 226}}, "GROUPBOX"},
        {{{75, 75}}, "SPLITTER"},
        {{{92, 92}, {95, 95}}, "SPEEDBUTTON"},
        {{{93, 94}}, "BUTTON"},
        {{{98, 98}}, "TOOLBUTTON"},
        {{{141, 141}, {143, 143}}, "PAGECONTROL"},
        {{{151, 151}}, "STATUSBAR"},
        {{{161, 161}}, "GAUGE"},
        {{{165, 165}}, "TRACKBAR"},
    };
    return table;
}

// Hue is shifted first, then saturation.
TColor ShiftedColour(TColor colour, int hue, int saturation) {
    return ShiftSaturationColor(ShiftHueColor(hue, colour), saturation);
}

constexpr std::string_view kUnknownSection = "UNKNOWN";
constexpr std::string_view kPatternKey = "PATTERN";
constexpr std::string_view kHotPatternKey = "HOTPATTERN";
// The Transparency value of a fully see-through section, as ParentBgDependency compares it.
constexpr int kWholeTransparency = 100;
constexpr int kTiledTextureFill = 10;
// Passed as lParam of SKC_GET_PARENT_BG_FLAGS to make the receiver recompute its flags and those
// of its children.
constexpr std::intptr_t kComputeWithChildren = 1;
// What ParentBgDependency answers besides a transparent owner's parent flags.
constexpr int kDependsOwnImage = 0, kDependsFlat = 1, kDependsUnknown = 2;

// Pointers travel through command lParams as integers; IsOwnManager compares a manager in this
// form.
std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

} // namespace

// Kinds that get no hot look from the mouse alone; IsActive ignores MouseOver for them.
bool IsNoHotKind(int kind) {
    return InRanges(kind, std::initializer_list<Range>{{19, 19}, {51, 74}, {110, 110}, {141, 161}});
}

bool IsContainerKind(int kind) {
    return InRanges(kind, std::initializer_list<Range>{{51, 52}, {54, 54}, {56, 60}, {68, 68}, {73, 74}, {110, 110},
                                                       {141, 141}, {143, 143},
                           {151, 151}, {161, 161}, {226, 226}});
}

bool IsEditKind(int kind) {
    return InRanges(kind, std::initializer_list<Range>{{2, 18}, {41, 41}, {76, 84}, {96, 96}, {131, 140}, {231, 231}});
}

// Empty when no row holds the kind; DefaultSectionFor then falls back to the host's class name.
std::string_view DefaultSectionOfKind(int kind) {
    for (const KindSection& row : KindSections())
        if (InRanges(kind, row.Kinds))
            return row.Section;
    return {};
}

// A bitmap background gets the transparent key as its fill and HasBitmap; any other kind gets its
// resolved colour and margins. Bitmap and offsets are copied in both cases.
TsBackdrop BackdropOf(const TsBackgroundInfo& info) {
    TsBackdrop backdrop;
    backdrop.Bitmap = info.Bitmap;
    backdrop.OffsetX = info.OffsetX;
    backdrop.OffsetY = info.OffsetY;
    if (info.Kind == TsBgKind::Bitmap) {
        backdrop.FillColor = kTransparentKey;
        backdrop.HasBitmap = true;
    } else {
        backdrop.FillColor = ResolveSkinColor(info.Color);
        backdrop.Margins = info.Margins;
    }
    return backdrop;
}

// One record of pending skin work shared by every TsCommonData, made on first use.
TsPendingSkinWork& PendingSkinWork() {
    static TsPendingSkinWork work;
    return work;
}

const TsSkinModel* DefaultSkinModel() {
    const TsManagerAccess& managers = ManagerAccess();
    return managers.Model(managers.DefaultManager());
}

// A record answers SKC_GET_SKIN_DATA with its own address (see HandleSkinCommand); the address
// comes back as the command's integer result.
TsCommonData* SkinDataOf(QObject* control) {
    return reinterpret_cast<TsCommonData*>(framework::SendSkinCommand(control, SKC_GET_SKIN_DATA));
}

// ---------------------------------------------------------------- life

TsCommonData::TsCommonData(QObject* host, TsRecordCache cache, TsRecordRole role) : host_(host), role_(role) {
    // Only records made With a cache own a cache bitmap from the start; EnsureCacheBitmap makes
    // one later for the others.
    if (cache == TsRecordCache::With)
        CacheBitmap = std::make_unique<Bitmap32>();
}

TsCommonData::~TsCommonData() {
    HideGlow();
    SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
}

// ---------------------------------------------------------------- the skin behind the record

QObject* TsCommonData::Manager() const {
    // SetSkinManager stores the default manager as null, so a record without its own manager
    // follows whatever the default manager is at each call.
    if (QObject* own = SkinManager())
        return own;
    return ManagerAccess().DefaultManager();
}

const TsSkinModel* TsCommonData::Model() const { return ManagerAccess().Model(Manager()); }

const TsCommonIndexes* TsCommonData::CommonIndexes() const { return ManagerAccess().CommonIndexes(Manager()); }

const TsGeneralData* TsCommonData::Section() const {
    const TsSkinModel* model = Model();
    // Null unless a model exists and SectionIndex is valid in it; BorderMask and Texture below
    // check image indexes the same way.
    return model && IsValidSkinIndex(*model, SectionIndex) ? &model->gd[std::size_t(SectionIndex)] : nullptr;
}

const TsMaskData* TsCommonData::BorderMask() const {
    const TsSkinModel* model = Model();
    return model && IsValidImgIndex(*model, BorderMaskIndex) ? &model->ma[std::size_t(BorderMaskIndex)] : nullptr;
}

const TsMaskData* TsCommonData::Texture() const {
    const TsSkinModel* model = Model();
    return model && IsValidImgIndex(*model, TextureIndex) ? &model->ma[std::size_t(TextureIndex)] : nullptr;
}

bool TsCommonData::IsOwnManager(std::intptr_t lParam) const { return lParam == AsLParam(Manager()); }

// A host already gone counts as destroying, so the many callers that test this stop once the
// control is gone.
bool TsCommonData::HostDestroying() const { return host_.isNull() || ControlAccess().IsDestroying(host_); }

QObject* TsCommonData::HostParent() const { return host_ ? ControlAccess().Parent(host_) : nullptr; }

bool TsCommonData::HostHasParent() const { return HostParent() != nullptr; }

bool TsCommonData::IsWindowedHost() const {
    // Providers are never windowed hosts.
    return !IsProvider() && host_ && !ControlAccess().IsWindowless(host_);
}

void TsCommonData::SendToHost(int command, int argument, std::intptr_t lParam) {
    framework::SendSkinCommand(host_, command, argument, lParam);
}

// Non-controls are always skipped; windowedOnly also skips windowless children.
void TsCommonData::SendToChildren(int command, bool windowedOnly) {
    TsControlAccess& access = ControlAccess();
    for (QObject* child : access.Children(host_))
        if (access.IsControl(child) && !(windowedOnly && access.IsWindowless(child)))
            framework::SendSkinCommand(child, command);
}

bool TsCommonData::IsSkinned() const {
    // Skinned needs a section name, a live host and a section index valid in the current model.
    if (skinSection_.empty() || HostDestroying())
        return false;
    const TsSkinModel* model = Model();
    return model != nullptr && IsValidSkinIndex(*model, SectionIndex);
}

// Model() cannot be null here, as IsSkinned has just checked it.
bool TsCommonData::IsSkinnedWithActiveSkin() const { return IsSkinned() && Model()->SkinData.Active; }

// ---------------------------------------------------------------- sections

void TsCommonData::ResolveSection() {
    BackgroundStale = true;
    QObject* manager = Manager();
    const TsSkinModel* model = Model();
    // -1 when there is no model or the manager has skinning off.
    SectionIndex = model && ManagerAccess().SkinningOn(manager) ? GetSkinIndex(*model, skinSection_) : -1;
    // Traits read Section(), so they are computed after the index is set.
    ComputeSectionTraits();
    // Marked not computed; ComputeParentBgFlags below fills it only when a section was found.
    ParentBgFlags = pbNotComputed;
    if (const TsGeneralData* section = Section()) {
        const TsSkinModel& model = *Model();
        BorderMaskIndex = section->BorderIndex;
        TextureIndex = GetTextureIndex(model, SectionIndex, skinSection_, kPatternKey);
        HotTextureIndex = GetTextureIndex(model, SectionIndex, skinSection_, kHotPatternKey);
        ComputeParentBgFlags(false);
    } else {
        TextureIndex = HotTextureIndex = -1;
    }
}

// An existing name is kept and only resolved again; otherwise the name comes from the kind table,
// else from the host's class name.
void TsCommonData::DefaultSectionFor() {
    if (!skinSection_.empty()) {
        ResolveSection();
        return;
    }
    const std::string_view byKind = DefaultSectionOfKind(ControlKind);
    SetSkinSection(byKind.empty() ? ControlAccess().ClassName(host_) : std::string(byKind));
}

void TsCommonData::SetSkinSection(std::string_view section) {
    // The comparison is with the name as passed, before it is upper-cased below.
    if (section == skinSection_)
        return;
    // An empty name becomes "UNKNOWN"; any other is stored upper-case.
    skinSection_ = section.empty() ? std::string(kUnknownSection) : UpperCase(section);
    const TsSkinModel* model = Model();
    // Without a model or without any sections the index is only cleared, without resolving.
    if (model && !model->gd.empty())
        ResolveSection();
    else
        SectionIndex = -1;
    // A provider has no host to notify; it only marks its background stale.
    if (IsProvider()) {
        BackgroundStale = true;
        return;
    }
    if (HostDestroying() || !HostHasParent())
        return;
    // Skipped while UpdateLock is set; the manager goes as lParam so the host's IsOwnManager test
    // matches.
    if (!UpdateLock)
        SendToHost(Section() ? SKC_SKIN_REFRESH : SKC_SKIN_REMOVED, 0, AsLParam(Manager()));
    HideGlow();
}

void TsCommonData::SetSkinManager(QObject* manager) {
    // The default manager is stored as null, so the record keeps following the default.
    if (manager == ManagerAccess().DefaultManager())
        manager = nullptr;
    if (manager == SkinManager())
        return;
    skinManager_ = manager;
    // Taken after the store, so the notification below names the manager now serving the record.
    QObject* serving = Manager();
    const TsSkinModel* model = Model();
    if (model && !model->gd.empty())
        ResolveSection();
    else
        SectionIndex = -1;
    if (IsProvider() || HostDestroying() || !HostHasParent())
        return;
    SendToHost(IsSkinned() ? SKC_SKIN_REFRESH : SKC_SKIN_REMOVED, 0, AsLParam(serving));
}

void TsCommonData::SetCustomColor(bool custom) {
    customColor_ = custom;
    ApplySkinColors(true);
}

void TsCommonData::SetCustomFont(bool custom) {
    customFont_ = custom;
    ApplySkinColors(true);
}

void TsCtrlSkinData::SetHUEOffset(int degrees) {
    if (AssignChanged(hueOffset_, degrees))
        ShiftChanged();
}

void TsCtrlSkinData::SetSaturation(int percent) {
    if (AssignChanged(saturation_, percent))
        ShiftChanged();
}

// The section's colours and pictures are shifted anew.
void TsCtrlSkinData::ShiftChanged() {
    // Section resolution and colours are redone with the new offsets before the repaint.
    AfterPropertiesLoaded();
    InvalidateSkin(false);
}

// stImageFill when the normal look has an image percent; the axis traits come from the kind of the
// first gradient entry, when a gradient is used.
void TsCommonData::ComputeSectionTraits() {
    SectionTraits = 0;
    const TsGeneralData* section = Section();
    if (section == nullptr)
        return;
    if (section->Props[TsLook::Normal].ImagePercent != 0)
        SectionTraits |= stImageFill;
    if (section->Props[TsLook::Normal].GradientPercent != 0 && !section->Props[TsLook::Normal].GradientArray.empty()) {
        switch (section->Props[TsLook::Normal].GradientArray.front().GradientKind) {
        case TsGradientKind::gkVertical: SectionTraits |= stVariesAlongY; break;
        case TsGradientKind::gkHorizontal: SectionTraits |= stVariesAlongX; break;
        case TsGradientKind::gkFourCorner: SectionTraits |= stVariesAlongX | stVariesAlongY; break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------- colours

void TsCommonData::ApplySkinColors(bool repaint) {
    // Colours are set only on skinned edit kinds with a host, never on providers.
    if (!IsSkinned() || !IsEditKind(ControlKind) || IsProvider() || !host_)
        return;
    TsControlAccess& access = ControlAccess();
    // Section() cannot be null here, as IsSkinned has checked it.
    const TsGeneralData& section = *Section();
    if (!customColor_) {
        const TColor colour = ShiftedColour(section.Props[TsLook::Normal].Color, hueOffset_, saturation_);
        if (access.Color(host_) != colour)
            access.SetColor(host_, colour);
    }
    // Controls of this kind keep their own font colour.
    constexpr int kKindWithOwnFontColour = 10;
    if (!customFont_ && ControlKind != kKindWithOwnFontColour) {
        const TColor colour = ShiftedColour(section.Props[0].FontColor[FontColorEntry::fcText], hueOffset_, saturation_);
        if (access.FontColor(host_) != colour)
            access.SetFontColor(host_, colour);
    }
    if (repaint)
        InvalidateSkin(false);
}

void TsCommonData::LookColours(int look, bool onlyWhenInactive) {
    const TsGeneralData* section = Section();
    // With onlyWhenInactive an active (focused or hovered) control keeps its current colours; look
    // indexes Props, 0 and 1 as SwitchToNormalLook and SwitchToHotLook pass them.
    if (section == nullptr || IsProvider() || !host_ || (onlyWhenInactive && IsActive()))
        return;
    TsControlAccess& access = ControlAccess();
    const TsGenState& state = section->Props[std::size_t(look)];
    if (!customColor_ && access.Color(host_) != state.Color)
        access.SetColor(host_, state.Color);
    if (!customFont_ && access.FontColor(host_) != state.FontColor[FontColorEntry::fcText])
        access.SetFontColor(host_, state.FontColor[FontColorEntry::fcText]);
}

void TsCommonData::SwitchToHotLook() {
    BackgroundStale = true;
    LookColours(1, false);
    ControlAccess().Invalidate(host_, TsRedraw::Later);
}

void TsCommonData::SwitchToNormalLook() {
    LookColours(0, true);
    // Only a showing, non-provider host is marked stale and repainted.
    if (!IsProvider() && host_ && ControlAccess().IsShowing(host_)) {
        BackgroundStale = true;
        ControlAccess().Invalidate(host_, TsRedraw::Later);
    }
}

void TsCommonData::AfterPropertiesLoaded() {
    DefaultSectionFor();
    if (!IsSkinned() || IsProvider() || !HostHasParent())
        return;
    // A windowed host announces itself to its top-level window, passing its own address.
    if (IsWindowedHost())
        framework::SendSkinCommand(ControlAccess().TopLevel(host_), SKC_CONTROL_SKINNED, 0, AsLParam(host_.data()));
    ApplySkinColors(false);
}

// ---------------------------------------------------------------- state

bool TsCommonData::IsActive() const {
    // Disabled, destroying and provider records are never active; the focus flag or real focus of
    // a windowed host makes one active; otherwise it needs the mouse over a hot kind that is not
    // blocked.
    TsControlAccess& access = ControlAccess();
    if (IsProvider() || HostDestroying() || !access.IsEnabled(host_))
        return false;
    if (Focused)
        return true;
    if (IsWindowedHost() && access.HasFocus(host_))
        return true;
    return MouseOver && !IsNoHotKind(ControlKind) && !access.IsBlocked(host_);
}

bool TsCommonData::NeedsOwnImage() const {
    // False only when the parent supplies a flat colour and the control is a container or
    // inactive; a focused edit on a flat parent still needs its own image.
    return !((ParentBgFlags & pbFlatColour) && (IsContainerKind(ControlKind) || !IsActive()));
}

void TsCommonData::InvalidateSkin(bool updateNow) {
    TsControlAccess& access = ControlAccess();
    // A provider is always marked stale and repainted later, whatever its parent.
    if (IsProvider()) {
        BackgroundStale = true;
        if (host_)
            access.Invalidate(host_, TsRedraw::Later);
        return;
    }
    if (HostDestroying())
        return;
    BackgroundStale = true;
    if (!HostHasParent())
        return;
    // An immediate repaint only when asked for and the host is windowed.
    access.Invalidate(host_, updateNow && IsWindowedHost() ? TsRedraw::Now : TsRedraw::Later);
}

void TsCommonData::SuspendPainting() {
    // The depth counts nested suspensions; lock, flag and host message are applied at every level.
    ++UpdateDepth;
    UpdateLock = true;
    ParentBgFlags |= pbSuspended;
    SendToHost(SKC_PAINT_SUSPENDED);
}

void TsCommonData::ResumePainting(bool repaint) {
    // A resumption without a suspension leaves the depth at 0 rather than owing one.
    UpdateDepth = std::max(0, UpdateDepth - 1);
    UpdateLock = false;
    ParentBgFlags &= std::uint16_t(~pbSuspended);
    // The host hears of the resumption, and the repaint is made, only when the outermost
    // suspension ends.
    if (UpdateDepth > 0)
        return;
    SendToHost(SKC_PAINT_RESUMED);
    if (repaint)
        InvalidateSkin(false);
}

bool TsCommonData::RefreshUpdateLock(bool reset) {
    // With reset the lock is cleared first and set again only while still updating; the result
    // tells whether it is.
    if (reset)
        UpdateLock = false;
    if (IsUpdating()) {
        UpdateLock = true;
        return true;
    }
    return false;
}

bool TsCommonData::IsUpdating() const {
    // With no manager never updating; without an own image or with a dying host only the lock
    // counts; otherwise the lock, or a parent answering SKC_IS_PREPARING as nonzero (its
    // background stale or its lock set).
    if (Manager() == nullptr)
        return false;
    if (!NeedsOwnImage() || HostDestroying())
        return UpdateLock;
    if (UpdateLock)
        return true;
    QObject* parent = HostParent();
    return parent != nullptr && framework::SendSkinCommand(parent, SKC_IS_PREPARING) != 0;
}

void TsCommonData::EnsureCacheBitmap() {
    if (!CacheBitmap)
        CacheBitmap = std::make_unique<Bitmap32>();
    const TRect bounds = ControlAccess().Bounds(host_);
    const int width = WidthOf(bounds, Clamp::Yes);
    const int height = HeightOf(bounds, Clamp::Yes);
    // The bitmap is resized only when its size differs from the host's bounds.
    if (CacheBitmap->Width() != width || CacheBitmap->Height() != height)
        CacheBitmap->SetSize(width, height);
}

int TsCommonData::MaxBorderWidth() const {
    const TsMaskData* mask = BorderMask();
    // 0 without a mask or when the mask is hidden in the normal look; otherwise the widest side,
    // e.g. borders 2, 3, 1, 0 give 3.
    if (mask == nullptr || (mask->FillFlags & kFillHiddenInNormal))
        return 0;
    return std::max({0, int(mask->BorderLeft), int(mask->BorderTop), int(mask->BorderRight), int(mask->BorderBottom)});
}

// ---------------------------------------------------------------- dependence on the parent

void TsCommonData::ComputeParentBgFlags(bool withChildren) {
    TsControlAccess& access = ControlAccess();
    // The flat bit is cleared first, so only a fresh answer sets it.
    ParentBgFlags &= std::uint16_t(~pbFlatColour);
    // Only scrolling windows, page controls and tab controls ask; an unknown answer returns at
    // once, with the flat bit cleared and children not asked.
    if (!IsProvider() && host_ &&
        (access.IsScrollingWindow(host_) || ControlKind == kKindPageControl || ControlKind == kKindTabControl)) {
        const int dependency = ParentBgDependency();
        if (dependency == kDependsUnknown)
            return;
        // Other bits are kept, flat and not-computed cleared, and the flat bit taken from the
        // answer.
        ParentBgFlags = std::uint16_t((ParentBgFlags & ~(pbFlatColour | pbNotComputed)) | (dependency & pbFlatColour));
    }
    // Each control child is asked to recompute with its own children, so the whole windowed
    // subtree is redone.
    if (withChildren && IsWindowedHost())
        for (QObject* child : access.Children(host_))
            if (access.IsControl(child))
                framework::SendSkinCommand(child, SKC_GET_PARENT_BG_FLAGS, 0, kComputeWithChildren);
    if (IsProvider()) {
        // For a provider, a flat answer sets the flat bit and clears not-computed; any other known
        // answer clears every flag.
        const int dependency = ParentBgDependency();
        if (dependency == kDependsUnknown)
            return;
        if (dependency & pbFlatColour)
            ParentBgFlags = std::uint16_t((ParentBgFlags | pbFlatColour) & ~pbNotComputed);
        else
            ParentBgFlags = 0;
    }
}

int TsCommonData::ParentBgDependency() const {
    const TsGeneralData* section = Section();
    // Checked in this order: no manager or section is flat; a border mask painting its centre
    // needs an own image; then full transparency; then partial transparency, image or gradient;
    // then corner images; else flat.
    if (Manager() == nullptr || section == nullptr)
        return kDependsFlat;
    const TsMaskData* border = BorderMask();
    if (border && (border->FillFlags & kFillPaintCentre))
        return kDependsOwnImage;
    if (section->Props[TsLook::Normal].Transparency == kWholeTransparency) {
        const TsMaskData* texture = Texture();
        // Fully transparent: a tiled texture or a missing parent needs an own image; a skinned
        // parent's own flags are passed on; an unskinned parent is flat.
        if (texture && texture->FillFlags == kTiledTextureFill)
            return kDependsOwnImage;
        QObject* parent = IsProvider() ? nullptr : HostParent();
        if (parent == nullptr)
            return kDependsOwnImage;
        if (framework::SendSkinCommand(parent, SKC_IS_SKINNED) == 1)
            return int(framework::SendSkinCommand(parent, SKC_GET_PARENT_BG_FLAGS));
        return kDependsFlat;
    }
    if (section->Props[TsLook::Normal].Transparency != 0 || section->Props[TsLook::Normal].ImagePercent != 0 || section->Props[TsLook::Normal].GradientPercent != 0)
        return kDependsOwnImage;
    const bool cornerImages = section->ImgTopLeft >= 0 || section->ImgTopRight >= 0 || section->ImgBottomLeft >= 0 ||
                              section->ImgBottomRight >= 0;
    return cornerImages ? kDependsOwnImage : kDependsFlat;
}

bool TsCommonData::DependsOnParent() const {
    // Following the parent, unskinned, tab sheets, providers and disabled hosts always depend on
    // the parent.
    if (FollowParent || !IsSkinned() || ControlKind == kKindTabSheet || IsProvider() ||
        !ControlAccess().IsEnabled(host_))
        return true;
    // Section() is not null, as IsSkinned has returned true; an opaque section does not depend, a
    // transparent one asks its parent.
    if (Section()->Props[TsLook::Normal].Transparency <= 0)
        return false;
    QObject* parent = HostParent();
    return parent != nullptr && framework::SendSkinCommand(parent, SKC_CHILD_CHANGED) != 0;
}

int TsCommonData::ChildChangedAnswer() {
    const TsGeneralData* section = Section();
    // A transparent record with a parent passes on the parent's answer, keeping its low seven
    // bits.
    if (section->Props[TsLook::Normal].Transparency > 0 && HostHasParent()) {
        constexpr std::intptr_t kAnswerBits = 0x7F;
        return int(framework::SendSkinCommand(HostParent(), SKC_CHILD_CHANGED) & kAnswerBits);
    }
    // Otherwise 1 when a gradient, an image or parent dependence changes the picture, or the
    // border mask paints its centre.
    if (section->Props[TsLook::Normal].GradientPercent > 0 || section->Props[TsLook::Normal].ImagePercent > 0 || DependsOnParent())
        return 1;
    const TsMaskData* border = BorderMask();
    return border && (border->FillFlags & kFillPaintCentre) ? 1 : 0;
}

void TsCommonData::BgChangedIfNeeded(int redraw) {
    const bool depends = DependsOnParent();
    // Once stale, the background stays stale here; dependence only adds to it.
    BackgroundStale = BackgroundStale || depends;
    TsControlAccess& access = ControlAccess();
    if (IsWindowedHost() && redraw == 1)
        access.Invalidate(host_, TsRedraw::Later);
    // Children are told only when this record depends on its parent; they get argument 0 and so do
    // not invalidate themselves.
    if (!depends || IsProvider() || !host_)
        return;
    for (QObject* child : access.Children(host_))
        if (access.IsControl(child) && !access.IsDestroying(child))
            framework::SendSkinCommand(child, SKC_BG_CHANGED_IF_NEEDED, 0);
}

// ---------------------------------------------------------------- caches

void TsCommonData::ClearCache() {
    // Without a cache nothing is done, not even marking the background stale.
    if (!CacheBitmap)
        return;
    // Windowed children's caches are cleared before this one.
    if (IsWindowedHost())
        SendToChildren(SKC_CLEAR_CACHE, true);
    *CacheBitmap = Bitmap32{};
    BackgroundStale = true;
}

void TsCommonData::SkinRemoved() {
    // All indexes are cleared and the lock set; edit kinds get window colours back unless custom,
    // other windowed hosts reset their labels' font colour.
    SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
    UpdateLock = true;
    if (CacheBitmap)
        *CacheBitmap = Bitmap32{};
    if (IsProvider() || !host_)
        return;
    TsControlAccess& access = ControlAccess();
    if (IsEditKind(ControlKind)) {
        if (!customColor_)
            access.SetColor(host_, clWindow);
        if (!customFont_)
            access.SetFontColor(host_, clWindowText);
        access.Invalidate(host_, TsRedraw::Later);
    } else if (IsWindowedHost()) {
        for (QObject* child : access.Children(host_))
            if (access.IsLabel(child))
                access.SetFontColor(child, clWindowText);
    }
}

// ---------------------------------------------------------------- halos and visibility

void TsCommonData::HideGlow() { HideGlowEffect(GlowHandle); }

void TsCommonData::VisibilityChanged(bool visible) {
    // Hiding drops the cache and clears the caches of all control children, windowed or not;
    // showing lifts the lock. Either way the background is stale.
    if (!CacheBitmap || HostDestroying())
        return;
    if (visible) {
        UpdateLock = false;
    } else {
        *CacheBitmap = Bitmap32{};
        if (!IsProvider())
            SendToChildren(SKC_CLEAR_CACHE, false);
    }
    BackgroundStale = true;
}

// ---------------------------------------------------------------- commands

bool TsCommonData::HandleSkinCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // The return value says whether the command was handled; result is its answer.
    result = 0;
    switch (command) {
    case SKC_SKIN_LOADED:
        // Skin commands for another manager change nothing but are still reported handled.
        if (IsOwnManager(lParam)) {
            ResolveSection();
            ComputeParentBgFlags(false);
            PendingSkinWork().RepaintPending = false;
        }
        return true;
    case SKC_SKIN_REMOVED:
        if (IsOwnManager(lParam))
            SkinRemoved();
        return true;
    case SKC_SKIN_REFRESH:
        if (IsOwnManager(lParam)) {
            BackgroundStale = true;
            UpdateLock = false;
            ApplySkinColors(true);
            ComputeParentBgFlags(false);
        }
        return true;
    case SKC_PARENT_UPDATED:
        // Only a locked windowed host acts: if the lock no longer holds it repaints at once and
        // passes the message to all its control children.
        if (UpdateLock && IsWindowedHost() && !RefreshUpdateLock(true)) {
            ControlAccess().Invalidate(host_, TsRedraw::Now);
            SendToChildren(SKC_PARENT_UPDATED, false);
        }
        return true;
    case SKC_IS_SKINNED:
        result = 1;
        return true;
    case SKC_SET_UPDATING:
        // Argument 1 sets the lock; any other value clears it.
        UpdateLock = argument == 1;
        return true;
    case SKC_SET_TRANSPARENT_LOCK:
        FollowParent = argument == 1;
        return true;
    case SKC_IS_PREPARING:
        // The answer a child's IsUpdating asks its parent for.
        result = BackgroundStale || UpdateLock ? 1 : 0;
        return true;
    case SKC_GET_HALF_VISIBLE:
        result = HalfVisible ? 1 : 0;
        return true;
    case SKC_UPDATE_SECTION: {
        TsPendingSkinWork& pending = PendingSkinWork();
        // The section is compared upper-case; the first record that matches clears the pending
        // flag, so no later record acts on it.
        if (pending.SectionPending && UpperCase(skinSection_) == pending.Section) {
            pending.SectionPending = false;
            InvalidateSkin(false);
        }
        return true;
    }
    case SKC_SET_SECTION:
        if (lParam != 0) {
            // lParam carries a TvlSectionInfo; result 1 reports that the section was set.
            SetSkinSection(reinterpret_cast<const TvlSectionInfo*>(lParam)->SectionName);
            result = 1;
        }
        return true;
    case SKC_SET_BG_CHANGED:
        BackgroundStale = true;
        return true;
    case SKC_CHILD_CHANGED:
        // Without a section the command is reported as not handled.
        if (Section() == nullptr)
            return false;
        result = ChildChangedAnswer();
        return true;
    case SKC_BG_CHANGED_IF_NEEDED:
        BgChangedIfNeeded(argument);
        return true;
    case SKC_GET_CONTROL_COLOR:
        if (IsProvider() || !host_)
            return false;
        result = std::intptr_t(ControlColorAnswer(*this));
        return true;
    case SKC_SET_HALF_VISIBLE:
        HalfVisible = true;
        return true;
    case SKC_CLEAR_BG_CHANGED:
        BackgroundStale = false;
        return true;
    case SKC_GET_SECTION_INDEX:
        // lParam points at an int32 that receives the index.
        if (lParam != 0)
            *reinterpret_cast<std::int32_t*>(lParam) = SectionIndex;
        return true;
    case SKC_CLEAR_CACHE:
        ClearCache();
        return true;
    case SKC_GET_BACKGROUND:
        if (lParam != 0)
            FillBackgroundInfo(*this, *reinterpret_cast<TsBackgroundInfo*>(lParam), Focused || MouseOver ? 1 : 0);
        return true;
    case SKC_GET_PARENT_BG_FLAGS:
        // kComputeWithChildren forces a full recompute; otherwise the flags are computed only
        // while still marked not computed.
        if (lParam == kComputeWithChildren)
            ComputeParentBgFlags(true);
        else if (ParentBgFlags == pbNotComputed)
            ComputeParentBgFlags(false);
        result = ParentBgFlags;
        return true;
    case SKC_GET_SKIN_DATA:
        result = AsLParam(this);
        return true;
    case SKC_PRINT_DC:
        // A null lParam clears the print target and pbPrinting.
        PrintDC = reinterpret_cast<Bitmap32*>(lParam);
        if (PrintDC)
            ParentBgFlags |= pbPrinting;
        else
            ParentBgFlags &= std::uint16_t(~pbPrinting);
        return true;
    case SKC_GET_APPLICATION:
        result = AsLParam(QCoreApplication::instance());
        return true;
    default:
        return false;
    }
}

} // namespace skin
