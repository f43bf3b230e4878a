// The widget layer's answers to what skin records and painters ask of controls (over QWidget) and
// of the skin manager, and the carrier of glow halos: an overlay inside the control's window.
#pragma once

#include <QWidget>

#include "skin/render/sControlAccess.h"

namespace skin {

// Installs the widget and manager answers and the halo overlays for the whole process (idempotent).
void InstallWidgetAccess();

// A skinned control marks itself while its destructor runs, so that broadcasts and parents
// leave it alone from then on.
void MarkDestroying(QWidget* control);
// Windows the engine makes for itself (halos) are no controls: never skinned, never walked.
void MarkEngineWindow(QWidget* window);
bool IsEngineWindow(const QObject* object);
// True while a container paints the control into its own image (a windowless control paints
// itself only then).
bool IsPaintingCopy(const QWidget* control);

// The object name of the overlays that show halos (TsOverlay, in the owner window).
inline constexpr const char* kGlowOverlayName = "TvlGlowEffect";

class TsWidgetAccess : public TsControlAccess {
public:
    bool IsControl(const QObject* object) const override;
    QObject* Parent(const QObject* control) const override;
    std::vector<QObject*> Children(const QObject* control) const override;
    TRect Bounds(const QObject* control) const override;
    QObject* TopLevel(const QObject* control) const override;
    bool IsVisible(const QObject* control) const override;
    bool IsShowing(const QObject* control) const override;
    bool IsEnabled(const QObject* control) const override;
    bool IsBlocked(const QObject* control) const override;
    bool IsWindowless(const QObject* control) const override;
    bool IsDestroying(const QObject* control) const override;
    bool HasFocus(const QObject* control) const override;
    bool IsOpaque(const QObject* control) const override;
    bool IsLabel(const QObject* control) const override;
    bool IsScrollingWindow(const QObject* control) const override;
    bool IsGroupBoxWindow(const QObject* control) const override;
    bool IsRightToLeft(const QObject* control) const override;
    std::string ClassName(const QObject* object) const override;
    TColor Color(const QObject* control) const override;
    void SetColor(QObject* control, TColor colour) override;
    TColor FontColor(const QObject* control) const override;
    void SetFontColor(QObject* control, TColor colour) override;
    void Invalidate(QObject* control, TsRedraw redraw) override;
    bool Render(QObject* control, Bitmap32& target, TPoint origin, const TRect& clip) override;
};

} // namespace skin
