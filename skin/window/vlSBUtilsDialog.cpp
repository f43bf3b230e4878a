// The standard dialog's rules and its handler.
#include "skin/window/vlSBUtilsDialog.h"

#include <QWidget>

#include "framework/base/Colors.h"
#include "framework/widgets/Graphics.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/render/sCommonData.h"

namespace skin {
namespace {

using namespace framework;

constexpr int kPopupFrameKind = 2;
constexpr int kSizingFrameKind = 3;
constexpr int kModalFrameKind = 0;

// All of WS_CAPTION's bits must be set. One of them alone does not count as a full caption.
bool HasFullCaption(std::uint32_t style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The not-set-up kind and the sizing kind take the big pictures and the FORMTITLE section.
bool BigImages(int frameKind) { return frameKind == kFrameKindNotSetUp || frameKind == kSizingFrameKind; }

} // namespace

// ---------------------------------------------------------------- the rules

int DialogFrameKind(std::uint32_t style) {
    // A popup without the full caption is kind 2 even with a thick frame, and a thick frame wins
    // over a modal frame. Example: WS_POPUP|WS_CAPTION|DS_MODALFRAME gives 0;
    // WS_POPUP|WS_THICKFRAME gives 2.
    if ((style & WS_POPUP) && !HasFullCaption(style))
        return kPopupFrameKind;
    if (style & WS_THICKFRAME)
        return kSizingFrameKind;
    if (style & DS_MODALFRAME)
        return kModalFrameKind;
    return kSizingFrameKind;
}

TvlDialogButtons DialogCaptionButtons(const WindowStyleBits& bits) {
    TvlDialogButtons buttons;
    buttons.Close = (bits.Style & WS_SYSMENU) != 0;
    // CS_NOCLOSE leaves the close button shown but disabled.
    buttons.CloseEnabled = buttons.Close && !(bits.ClassStyle & CS_NOCLOSE);
    buttons.Maximize = (bits.Style & WS_MAXIMIZEBOX) != 0;
    buttons.Minimize = (bits.Style & WS_MINIMIZEBOX) != 0;
    buttons.Help = (bits.ExStyle & WS_EX_CONTEXTHELP) != 0;
    return buttons;
}

TvlDialogButtonImages DialogButtonImages(int frameKind, const TvlDialogButtons& buttons, const TvlSkinNames& skin) {
    // The big set is used for big frame kinds, and also when the skin lacks SICONCLOSE.
    // BICLOSEALONE replaces the close picture only when neither minimize nor maximize is asked for
    // and the skin has it.
    if (BigImages(frameKind) || !skin.HasImage("SICONCLOSE")) {
        const bool alone = !buttons.Minimize && !buttons.Maximize && skin.HasImage("BICLOSEALONE");
        return {alone ? "BICLOSEALONE" : "BICONCLOSE", "BICONMIN", "BICONMAX", "BICONHELP", true};
    }
    // In the small set, help falls back to the big BICONHELP picture when the skin has no
    // SICONHELP.
    return {"SICONCLOSE", "SICONMIN", "SICONMAX", skin.HasImage("SICONHELP") ? "SICONHELP" : "BICONHELP", false};
}

std::string_view DialogTitleSection(int frameKind, const TvlSkinNames& skin) {
    if (!BigImages(frameKind) && skin.HasSection("DIALOGTITLE"))
        return "DIALOGTITLE";
    return "FORMTITLE";
}

int DialogTitleHeight(std::uint32_t style, bool iconic, bool extendedBorder, int skinTitleHeight, int systemCaption) {
    // A minimized dialog keeps a title height even without the full caption.
    if (!HasFullCaption(style) && !iconic)
        return 0;
    return extendedBorder ? skinTitleHeight : systemCaption;
}

// ---------------------------------------------------------------- the handler

TvlDialogWnd::TvlDialogWnd(QWidget* dialog, QObject* owner)
    : TvlMainWnd(dialog, nullptr, kDialogSection, TsRecordRole::Control, owner) {
    setObjectName(QStringLiteral("TvlDialogWnd"));
    // The section is resolved at once, whatever the record held.
    SkinData().ResolveSection();
    Attach();
}

TvlDialogWnd::~TvlDialogWnd() {
    if (!Destroyed())
        Detach();
}

// The order matters: the frame kind and buttons come from the style bits, and the images need
// both. Without a window, SetUp returns early and the frame kind stays kFrameKindNotSetUp.
void TvlDialogWnd::SetUp() {
    QWidget* dialog = Window();
    if (dialog == nullptr)
        return;
    bits_ = WindowStyleOf(dialog);
    frameKind_ = DialogFrameKind(bits_.Style);
    buttons_ = DialogCaptionButtons(bits_);
    ChooseImages();
    ApplyColours();
}

void TvlDialogWnd::ChooseImages() {
    const TsSkinModel* model = SkinData().Model();
    // A null model answers false for every name. That choice leads to the big pictures and
    // FORMTITLE.
    const TvlSkinNames names{
        [model](std::string_view name) { return model && FindMask(*model, "GLOBALINFO", name) >= 0; },
        [model](std::string_view name) { return model && GetSkinIndex(*model, name) >= 0; },
    };
    images_ = DialogButtonImages(frameKind_, buttons_, names);
    titleSection_ = DialogTitleSection(frameKind_, names);
}

int TvlDialogWnd::TitleHeight() const {
    const TsSkinModel* model = SkinData().Model();
    const QWidget* dialog = Window();
    // The window manager's frame: no extended border of ours.
    return DialogTitleHeight(bits_.Style, dialog && dialog->isMinimized(), false,
                             model ? model->SkinData.TitleHeight : 0, GetSystemMetrics(SM_CYCAPTION));
}

// The client area in the skin's colours; unskinned children inherit them.
void TvlDialogWnd::ApplyColours() {
    QWidget* dialog = Window();
    const TsSkinModel* model = SkinData().Model();
    const TsGeneralData* section = SkinData().Section();
    if (dialog == nullptr || model == nullptr || section == nullptr)
        return;
    // The dialog's own palette is saved only on the first application. Later calls from SkinLoaded
    // and SkinRefreshed do not overwrite it.
    if (!coloured_) {
        coloured_ = true;
        ownPalette_ = dialog->testAttribute(Qt::WA_SetPalette);
        palette_ = dialog->palette();
    }
    QPalette palette = dialog->palette();
    // The background comes from the section's normal colour. The label-text colour serves for both
    // window text and button text.
    palette.setColor(QPalette::Window, ToQColor(ResolveSkinColor(section->Props[TsLook::Normal].Color)));
    const QColor text = ToQColor(ResolveSkinColor(model->Palette[PaletteEntry::pcLabelText]));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    dialog->setPalette(palette);
}

bool TvlDialogWnd::HandleMessage(QEvent* event) { return BaseHandling(event); }

void TvlDialogWnd::SkinLoaded() {
    ChooseImages();
    ApplyColours();
}

void TvlDialogWnd::SkinRefreshed() { ApplyColours(); }

void TvlDialogWnd::Unskin() {
    QWidget* dialog = Window();
    // Nothing is restored unless colours were applied. An explicitly set palette comes back;
    // otherwise the default QPalette is set.
    if (dialog == nullptr || !coloured_)
        return;
    coloured_ = false;
    dialog->setPalette(ownPalette_ ? palette_ : QPalette());
}

} // namespace skin
