// TsCommonData: the skin record every skinned control and every form's skin provider owns. It
// binds its host (the control, or the provider's form) to a section of the loaded skin
// (resolved to indexes), holds hover, focus and painting suspensions, keeps the host's cache
// image and whether it is stale, and answers the skin commands through which parents, children
// and the skin manager talk to each other with what it knows and can paint. The Qt events of
// its host reach it through the widget layer (skin/window/sRecordEvents), and so do halos.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "skin/data/sSkinManagerTypes.h"
#include "skin/data/sSkinOptions.h"
#include "skin/pixels/Bitmap32.h"

namespace skin {

// ParentBgFlags.
inline constexpr std::uint16_t pbFlatColour = 0x1;    // the owner's background is one flat colour
inline constexpr std::uint16_t pbNotComputed = 0x2;   // pbFlatColour not computed yet
inline constexpr std::uint16_t pbPrinting = 0x200;    // being printed into a foreign image (PrintDC)
inline constexpr std::uint16_t pbSuspended = 0x800;   // painting suspended

// SectionTraits.
inline constexpr std::uint16_t stVariesAlongX = 0x2;
inline constexpr std::uint16_t stVariesAlongY = 0x4;
inline constexpr std::uint16_t stImageFill = 0x10;


// The answer kinds of SKC_GET_BACKGROUND.
enum class TsBgKind : std::uint8_t { None = 0, Colour = 1, Bitmap = 2, NotReady = 3 };

// Passed with SKC_GET_BACKGROUND: the asking child fills the request fields (PaintNow, DrawRect,
// DC, and the offsets of the area it wants), the parent answers.
struct TsBackgroundInfo {
    const Bitmap32* Bitmap = nullptr; // the parent's image, not owned
    TColor Color{0};                  // the parent's colour when it answers with a colour
    std::int32_t OffsetX = 0;         // where the child's origin lies in Bitmap
    std::int32_t OffsetY = 0;
    TRect DrawRect;                   // area to paint with PaintNow
    TRect Margins;                    // border widths of the parent that Bitmap holds (colour answers)
    TsBgKind Kind = TsBgKind::None;
    bool PaintNow = false;            // the parent paints DrawRect into DC instead of answering
    Bitmap32* DC = nullptr;           // target of PaintNow
};

// What painters receive from an answer: a bitmap answer gives the bitmap, any other its colour.
TsBackdrop BackdropOf(const TsBackgroundInfo& info);

// Passed with SKC_SET_SECTION and SKC_GET_SECTION_INDEX.
struct TvlSectionInfo {
    std::int32_t SectionIndex = -1; // first: SKC_GET_SECTION_INDEX writes here
    std::string SectionName;
    std::uint8_t Reserved = 0;
};

// Kinds of control (ControlKind) and what they decide.
bool IsNoHotKind(int kind);     // never hover-active
bool IsContainerKind(int kind); // a flat-colour container needs no image of its own
bool IsEditKind(int kind);      // the skin sets their colours and switches looks on focus and hover
// The section a kind uses when none is set; empty for "the class name of the owner".
std::string_view DefaultSectionOfKind(int kind);

// The kinds the engine's own windows use and tests for.
inline constexpr int kKindEdit = 3;
inline constexpr int kKindCheckBox = 32;
inline constexpr int kKindRadioButton = 33;
inline constexpr int kKindTabSheet = 57;
inline constexpr int kKindGroupBox = 74;
inline constexpr int kKindSpeedButton = 92;
inline constexpr int kKindButton = 93;
inline constexpr int kKindLastButton = 94;
inline constexpr int kKindPageControl = 141;
inline constexpr int kKindTabControl = 143;
inline constexpr int kKindStatusBar = 151;
inline constexpr int kKindGauge = 161;
inline constexpr int kKindFormFrame = 224;    // a form's skin provider
inline constexpr int kKindAdaptedControl = 230; // a control the control adapter skins
// Buttons draw no halo of their own: their fade shows the hover.
inline bool IsButtonKind(int kind) { return kind >= kKindSpeedButton && kind <= kKindLastButton; }

// A property setter's first step: stores value in field and says whether it changed (the setter
// then repaints what depends on it).
template <class T, class U>
bool AssignChanged(T& field, const U& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

enum class TsRecordCache { Without, With };
// Whose record: a control's, or the one a form's skin provider keeps for the form's frame.
enum class TsRecordRole { Control, FormFrame };

class TsCommonData {
public:
    // With a cache the record starts with an empty cache bitmap.
    TsCommonData(QObject* host, TsRecordCache cache, TsRecordRole role = TsRecordRole::Control);
    virtual ~TsCommonData();
    TsCommonData(const TsCommonData&) = delete;
    TsCommonData& operator=(const TsCommonData&) = delete;

    // --- Published properties.
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(std::string_view section);
    // The skin manager as stored: nullptr means the default manager.
    QObject* SkinManager() const { return skinManager_; }
    void SetSkinManager(QObject* manager);
    bool CustomColor() const { return customColor_; }
    void SetCustomColor(bool custom);
    bool CustomFont() const { return customFont_; }
    void SetCustomFont(bool custom);
    int HUEOffset() const { return hueOffset_; }
    int Saturation() const { return saturation_; }

    // --- The record's fields.
    std::int32_t UpdateDepth = 0;
    std::int32_t GlowHandle = -1;
    bool UpdateLock = false;
    std::int32_t BorderMaskIndex = -1;
    std::int32_t SectionIndex = -1;
    std::int32_t TextureIndex = -1;
    std::int32_t HotTextureIndex = -1;
    bool FollowParent = false;
    bool BackgroundStale = true;
    bool HalfVisible = true;
    std::unique_ptr<Bitmap32> CacheBitmap;
    std::int32_t ControlKind = 0;
    bool Focused = false;
    bool MouseOver = false;
    std::uint16_t ParentBgFlags = pbNotComputed;
    std::uint16_t SectionTraits = 0;
    Bitmap32* PrintDC = nullptr;

    // The skinned control, or the form whose frame a provider skins; null once it is gone.
    QObject* Host() const { return host_; }
    // The record of a form's frame: the provider answers for the form, painting repaints it.
    bool IsProvider() const { return role_ == TsRecordRole::FormFrame; }

    // --- The skin behind the record.
    QObject* Manager() const; // the serving manager (stored, else the default); may be null
    // Whether a skin announcement whose lParam names its sender comes from the serving manager.
    bool FromOwnManager(std::intptr_t lParam) const { return lParam == reinterpret_cast<std::intptr_t>(Manager()); }
    const TsSkinModel* Model() const;
    const TsCommonIndexes* CommonIndexes() const;
    const TsGeneralData* Section() const; // the resolved section, or nullptr
    const TsMaskData* BorderMask() const;
    const TsMaskData* Texture() const;

    // --- Operations.
    // The answer to one skin command; false when the record leaves the command alone (result 0).
    // The widget side of the manager's announcements (halos) is the widget layer's.
    bool HandleSkinCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result);

    bool IsSkinned() const;
    bool IsSkinnedWithActiveSkin() const;
    void ResolveSection();
    void DefaultSectionFor();
    void ApplySkinColors(bool repaint);
    void AfterPropertiesLoaded();
    bool IsActive() const;
    bool NeedsOwnImage() const;
    void InvalidateSkin(bool updateNow);
    void SuspendPainting();
    void ResumePainting(bool repaint);
    bool RefreshUpdateLock(bool reset);
    bool IsUpdating() const;
    void EnsureCacheBitmap();
    int MaxBorderWidth() const;
    void ComputeSectionTraits();
    void ComputeParentBgFlags(bool withChildren);
    // 1 flat colour, 0 own image, 2 cannot tell yet; or the flags of a transparent owner's parent.
    int ParentBgDependency() const;
    bool DependsOnParent() const;
    // The halo around the host goes (the widget layer shows it).
    void HideGlow();
    // Edit kinds: the hot look's colours (focus, hover), and back to the normal look's once the
    // host is no longer active.
    void SwitchToHotLook();
    void SwitchToNormalLook();
    // A hidden host drops its image and its children theirs; a shown one may paint again.
    void VisibilityChanged(bool visible);
    bool HostDestroying() const;
    QObject* HostParent() const;
    bool IsWindowedHost() const;
    // The painting state of the owner: 1 while active, else 0.
    int PaintState() const { return IsActive() ? 1 : 0; }

protected:
    int hueOffset_ = 0;
    int saturation_ = 0;

private:
    int ChildChangedAnswer();
    void BgChangedIfNeeded(int redraw);
    void SkinRemoved();
    void ClearCache();
    void LookColours(int look, bool onlyWhenInactive);
    bool IsOwnManager(std::intptr_t lParam) const;
    bool HostHasParent() const;
    void SendToHost(int command, int argument = 0, std::intptr_t lParam = 0);
    void SendToChildren(int command, bool windowedOnly);

    std::string skinSection_;
    QPointer<QObject> skinManager_;
    bool customColor_ = false;
    bool customFont_ = false;
    QPointer<QObject> host_;
    TsRecordRole role_;
};

// The record a control publishes as its SkinData property.
class TsCtrlSkinData : public TsCommonData {
public:
    using TsCommonData::TsCommonData;
    void SetHUEOffset(int degrees);
    void SetSaturation(int percent);

private:
    void ShiftChanged();
};

// The model of the default skin manager, or nullptr without one.
const TsSkinModel* DefaultSkinModel();

// The record behind a control that answers SKC_GET_SKIN_DATA, or nullptr.
TsCommonData* SkinDataOf(QObject* control);

// Work a skin manager still owes: a repaint after a load, and the section a skin editor changed
// and waits to see repainted (SKC_UPDATE_SECTION). Process-wide, GUI thread only.
struct TsPendingSkinWork {
    bool RepaintPending = false;
    bool SectionPending = false;
    std::string Section;
};
TsPendingSkinWork& PendingSkinWork();

} // namespace skin
