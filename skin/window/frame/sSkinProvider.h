// TsSkinProvider: the skinned frame of one form, a window handler (TvlMainWnd) of the form. It
// renders the whole frame (title strip with the icon, the caption and the caption buttons, the
// edges, and with extended borders the soft margin around them) into one image, the
// FrameBitmap, paints the form's non-client area and client background from it, and drives the
// frame: hit tests, hover, press and release of the caption buttons with their fades, the
// system menu, moving, activation, showing and hiding. Its metrics come from FrameMetrics, its
// buttons are a TsCaptionButtons, its extended border a TvlBorderForm.
//
// On this platform the non-client area is part of the form's own top-level window: the provider
// makes it frameless, grows it by the frame and moves the client widget inside (TForm's
// TakeOverFrame). Mouse input over the frame arrives as the top-level's own mouse events, which
// the provider hit-tests and handles as the non-client messages of the frame.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "framework/widgets/Controls.h"
#include "framework/widgets/Forms.h"
#include "skin/render/sCommonData.h"
#include "skin/window/frame/sCaptionButtons.h"
#include "skin/window/frame/sFrameMetrics.h"
#include "skin/window/frame/sNonClient.h"
#include "skin/window/vlMainWnd.h"

class QMouseEvent;
class QShortcut;
class QTimer;

namespace skin {

class TvlBorderForm;
class TvlCtrlAdapter;
class TsSystemMenu;
class TsSkinManager;

// The cursor the frame last set was for no hit code yet.
inline constexpr int kNoCursorHit = -1000;

enum class TsGripMode { gmNone, gmRightBottom };
enum class TsResizeMode { rmStandard, rmBorder };

// Text drawn after the caption.
struct TvlAddedTitle {
    QString Text;
    QFont Font;
    TColor FontColor = clNone; // clNone or clWindowText: the title section's colour
    bool ShowMainCaption = true;
};

// An icon in place of the form's own.
struct TsTitleIcon {
    QImage Glyph; // empty: the form's icon
    int Width = 0;
    int Height = 0;
    bool Visible = true;
};

// What runs besides the normal frame (RenderFrame and the fades are held while any of the
// first four runs).
enum TsProviderMode : unsigned {
    pmTranslucentDrag = 0x1,
    pmHideAnimation = 0x2,
    pmMinimizeAnimation = 0x4,
    pmRestoreAnimation = 0x8,
    pmActivating = 0x10,
};

// Who made the provider: a form's own component, or the window hook (which finishes its
// set-up later and leaves UseGlobalColor off).
enum class TsProviderOrigin { Component, Hook };

class TsSkinProvider : public TvlMainWnd {
    Q_OBJECT
public:
    explicit TsSkinProvider(framework::TForm* form, TsProviderOrigin origin = TsProviderOrigin::Component);
    ~TsSkinProvider() override;

    framework::TForm* Form() const { return form_; }
    // False for a provider made for a form that had one already: it never acts.
    bool Serving() const { return serving_; }
    // The frame is the provider's: a skin is in force and the form's non-client area was taken.
    bool FrameTaken() const { return frameTaken_; }

    // --- Published properties.
    TvlAddedTitle AddedTitle;
    bool AllowAnimation = true;
    bool AllowBlendOnMoving = true;
    bool DrawClientArea = true;
    bool MakeSkinMenu = false;
    std::string MenuLineSkin;
    TsResizeMode ResizeMode = TsResizeMode::rmStandard;
    bool ScreenSnap = false;
    int SnapBuffer = 10;
    bool UseGlobalColor = true;
    TsTitleIcon TitleIcon;
    std::vector<TsTitleButton> TitleButtons;
    // Asked first by the extended border's hit test; a non-zero answer is the hit code.
    std::function<int(QPoint screenPoint)> OnExtHitTest;

    bool AllowExtBorders() const { return allowExtBorders_; }
    void SetAllowExtBorders(bool allow);
    framework::TAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(framework::TAlignment alignment);
    bool DrawNonClientArea() const { return drawNonClientArea_; }
    void SetDrawNonClientArea(bool draw);
    TsGripMode GripMode() const { return gripMode_; }
    void SetGripMode(TsGripMode mode);
    bool ShowAppIcon() const { return showAppIcon_; }
    void SetShowAppIcon(bool show);
    const std::string& TitleSkin() const { return titleSkin_; }
    void SetTitleSkin(const std::string& section);
    // Apply a change of AddedTitle, TitleIcon or TitleButtons.
    void TitleChanged();

    // --- Metrics, from the form, the system and the skin as they are now.
    TsFrameMetrics Metrics() const;
    bool HasFrame() const { return Metrics().HasFrame; }
    bool BigForm() const { return Metrics().BigForm; }
    int SysBorder() const { return Metrics().SysBorder; }
    int FrameBorder() const { return Metrics().FrameBorder; }
    int TopBorder() const { return Metrics().TopBorder; }
    int TitleHeight() const { return Metrics().TitleHeight; }
    FrameWidths ExtMargins() const { return Metrics().ExtMargins; }
    int FrameWidth() const { return Metrics().FrameWidth; }
    int FrameHeight() const { return Metrics().FrameHeight; }
    int ClientOffsetX() const { return Metrics().ClientOffsetX; }
    int ClientOffsetY() const { return Metrics().ClientOffsetY; }
    int ButtonsWidth() const;
    TRect IconRect() const { return Metrics().IconRect; }
    int CaptionVCenter() const { return Metrics().CaptionVCenter; }
    bool IconShown() const;
    // Where the form's own window (with its system frame) lies in the top-level's coordinates:
    // (OffsetX, OffsetY) of the extended border, or the origin.
    QPoint FormWindowOrigin() const;

    // --- The caption buttons.
    void ChooseButtonImages();
    void LayoutTitle();
    // The standard buttons by hit code (HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP), user buttons
    // by 1000 + index; nullptr for any other code.
    TsCaptionButton* CaptionButton(int hitCode) { return captions_.Button(hitCode); }
    const TsCaptionButton* CaptionButton(int hitCode) const { return captions_.Button(hitCode); }
    int HotHitCode() const { return captions_.Hot(); }
    const TsCaptionButtons& CaptionButtons() const { return captions_; }
    // What the form shows and allows of its caption buttons now.
    TsCaptionRules CaptionRules() const;
    // The caption text's rect of the last render.
    TRect CaptionTextRect() const { return captionTextRect_; }

    // --- Painting.
    // Renders the FrameBitmap when it is stale; false when nothing could be drawn.
    bool RenderFrame();
    const Bitmap32* FrameBitmap() const { return SkinData().CacheBitmap.get(); }
    void InvalidateFrame(); // marks the FrameBitmap stale and repaints the frame
    void RedrawCaptionButton(int hitCode);
    void BuildWindowRegion(bool redraw);
    // Key-colour pixels of the frame's corners cut out of a form without extended borders.
    const std::vector<TRect>& RegionRects() const { return regionRects_; }
    // The region given to the window (empty: none).
    QRegion WindowRegion() const { return windowRegion_; }
    // How often the FrameBitmap has been rendered (for the benchmarks and tests).
    int RenderCount() const { return renderCount_; }

    // --- Behaviour.
    bool FormActive() const { return formActive_; }
    TvlBorderForm* BorderForm() const { return borderForm_.get(); }
    // The control adapter (made at the start), or nullptr.
    TvlCtrlAdapter* Adapter() const;
    TsSystemMenu& SystemMenu();
    const TsSystemMenu& SystemMenu() const;
    // The hit code of a point in the top-level's coordinates: the extended border's hit test
    // with a TvlBorderForm, FrameHitTest without.
    int HitTest(QPoint point) const;
    int FrameHitTest(QPoint point) const;
    void SetHotButton(int hitCode, bool repaint);
    void PressButton(int hitCode);
    // A release with its hit code (-1: hit-test the point again) at a point of the top-level.
    void ReleaseButton(int hitCode, QPoint point);
    void ShowSystemMenu(QPoint screenPoint);
    // WM_SYSCOMMAND: SC_CLOSE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_SIZE,
    // SC_CONTEXTHELP, SC_KEYMENU (argument: the key), and the program's own menu commands.
    void SystemCommand(int command, int argument = 0);
    // WM_NCACTIVATE.
    void Activate(bool active);
    unsigned Modes() const { return modes_; }
    // The set-up a hook-made provider finishes once its form is complete: the system menu, the
    // button images, and the frame taken over when a skin is in force. Runs once.
    void Start();
    // True from the press of a caption button until its release or until the pointer leaves;
    // shared by every provider.
    static bool ButtonPressed() { return TsCaptionButtons::AnyPressed(); }
    // The pointer left the frame: no caption button is hot, none pressed.
    void PointerLeft();

protected:
    // The handler's parts: the form's events, the client's, and the frame's answers.
    bool HandleMessage(QEvent* event) override;
    bool FilterOther(QObject* watched, QEvent* event) override;
    bool AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker) override;
    TsBackgroundAnswer Background(QObject* asker) override;
    void SkinLoaded() override;
    void SkinRefreshed() override;
    void Unskin() override;
    bool DetachesWithSkin() const override { return false; }

private:
    // Life (sSkinProvider.cpp).
    bool SkinInForce() const;
    void TakeFrame();
    void GiveFrameBack();
    void SwitchExtendedBorder(bool on);
    bool ExtendedBorderAllowed() const;
    void Relayout();
    void SkinChanged();
    // After a skin change: the hot or pressed caption button shows that look in the new skin.
    void ReshowHotButton();
    // The control adapter's pass over the form while a skin is in force.
    void AdaptControls(QObject* container = nullptr);
    TsSkinManager* Manager() const;
    const TsSkinModel* Model() const;
    TsFrameInput FrameInput() const;

    // Painting (sSkinProviderPaint.cpp).
    void DrawTitle(const TsFrameMetrics& metrics);
    void PaintCaptionIcon(const TsFrameMetrics& metrics);
    void DrawCaptionText(const TsFrameMetrics& metrics);
    void DrawCaptionButtons();
    TsCaptionPaint CaptionPaint(bool iconicImages) const;
    void PaintNonClient(QEvent* event);
    void PaintClient(QEvent* event);
    void ComputeRegionRects();
    bool ButtonEnabled(const TsCaptionButton& button) const;
    const TsTitleButton* UserButtonOf(int hitCode) const;
    int StateIndex(int stateCount) const;
    bool PictureIsFrame() const;
    int TitleSectionIndex();

    // Events (sSkinProviderEvents.cpp).
    bool FormEvent(QEvent* event);
    bool ClientEvent(QEvent* event);
    void MouseEvent(const QMouseEvent& mouse);
    void MouseMoved(QPoint point, Qt::MouseButtons buttons, QPoint screenPoint);
    void MousePressed(QPoint point, Qt::MouseButton button, QPoint screenPoint);
    void MouseReleased(QPoint point, Qt::MouseButton button, QPoint screenPoint);
    void MouseDoubleClicked(QPoint point, Qt::MouseButton button);
    void ShowLooks(const TsPartTracker::Change& change, bool repaint);
    void UpdateCursor(int hitCode);
    // The window manager moves the form from here, once the form has gone travelled (how far
    // the pointer went since the press) to catch up with it; without one the pointer moves it.
    void StartMove(QPoint screenPoint, QPoint travelled = {});
    void FormResized();
    void FormStateChanged();
    void BlockedChanged(bool blocked);
    void ShowHook();
    void HideHook();
    void ShowSystemMenuBelowIcon(int left);

    QPointer<framework::TForm> form_;
    bool serving_ = false;
    bool started_ = false;
    bool hookMade_ = false;
    bool frameTaken_ = false;
    bool formActive_ = true;
    bool blocked_ = false;
    bool wasMinimized_ = false;
    unsigned modes_ = 0;
    int renderCount_ = 0;

    bool allowExtBorders_ = true;
    framework::TAlignment captionAlignment_ = framework::taLeftJustify;
    bool drawNonClientArea_ = true;
    TsGripMode gripMode_ = TsGripMode::gmNone;
    bool showAppIcon_ = true;
    std::string titleSkin_;

    // The title.
    TsCaptionButtons captions_;
    TRect captionTextRect_;
    int titleSectionIndex_ = -1;
    int captionSectionIndex_ = -1;
    Bitmap32 buttonsBackground_;
    TPoint buttonsBackgroundAt_;

    // Window region (forms without extended borders).
    std::vector<TRect> regionRects_;
    bool regionStale_ = true;
    QRegion windowRegion_;

    std::unique_ptr<TvlBorderForm> borderForm_;
    QPointer<TvlCtrlAdapter> adapter_;
    std::unique_ptr<TsSystemMenu> systemMenu_;
    QTimer* systemMenuDelay_ = nullptr;
    // Alt+Space opens the system menu while the frame is the provider's.
    QShortcut* keyMenu_ = nullptr;
    QPoint systemMenuDelayAt_;

    // A title drag: where it was pressed, and whether the window follows the pointer itself
    // (no window manager to move it).
    bool dragPending_ = false;
    bool dragByHand_ = false;
    QPoint dragPressScreen_;
    QPoint dragWindowStart_;
    int cursorHit_ = kNoCursorHit;
    // The geometry a double click on a side edge stretched the form from.
    QRect stretchedFrom_;
    bool clientAutoFill_ = true;
    bool formTracking_ = false;
};

// The provider of a form (the one that answers SKC_GET_PROVIDER), or nullptr.
TsSkinProvider* ProviderOf(QObject* form);

} // namespace skin
