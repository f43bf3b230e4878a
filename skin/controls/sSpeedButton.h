// TsSpeedButton: the skinned button without a window. Its container paints it into its own image
// (PaintWindowlessChildren); the button keeps its look in its record's cache: the whole section
// picture for its render state (normal, hot, pressed) with the glyph over it, and the disabled
// blend. Entering, leaving, pressing and releasing cross-fade on a TsAnimTimer; the button under
// the pointer is the skin manager's hot speed button. What the spin edit's arrows need of the
// engine's speed button is here: no caption, image list, drop-down or grouping.
#pragma once

#include <QPointer>

#include <functional>

#include "framework/widgets/Controls.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sFade.h"
#include "skin/render/sCommonData.h"

namespace skin {

class TsSpeedButton : public framework::TGraphicControl, private TsFadingControl {
    Q_OBJECT
public:
    explicit TsSpeedButton(QWidget* parent = nullptr);
    ~TsSpeedButton() override;

    TsCtrlSkinData SkinData;

    unsigned AnimatEvents() const { return animatEvents_; }
    void SetAnimatEvents(unsigned events) { animatEvents_ = events; }
    int DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(int kind);
    // The whole section picture under the glyph (else the background, the glyph, then the border).
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool over);
    // Held down by the program (the framework's Down): the pressed look.
    bool Down() const { return down_; }
    void SetDown(bool down);
    // The left button went down on the button and has not come up.
    bool Held() const { return held_; }

    framework::TNotifyEvent OnClick;
    framework::TNotifyEvent OnMouseEnter;
    framework::TNotifyEvent OnMouseLeave;
    // Fired with the cache after each rebuild.
    std::function<void(QObject* sender, const Bitmap32& image)> OnPaint;

    // 2 pressed (down, or held with the pointer over it), 1 hot, 0 normal; limited to STATES - 1.
    int RenderState() const;
    // Rebuilds the cache for the render state; false while the container cannot show its image.
    bool PrepareCache();
    // The cache would be rebuilt by the next paint.
    bool CacheStale() const;
    TsAnimTimer* Fader() const { return fader_; }
    // The fade ends where it is; the cache is rebuilt by the next paint.
    void StopFade();
    // The pointer is no longer over the button and its fade stops (its container changed look).
    void ForgetPointer();
    // A held press ends without a click (the window was blocked, the button hidden or disabled).
    void CancelPress();

protected:
    // The glyph over the section picture of renderState.
    virtual void PaintGlyph(Bitmap32& cache, int renderState) = 0;
    // The button as it looks without a skin.
    virtual void PaintPlain(class QPainter& painter) = 0;
    // The click: the release over the button, or the repeat of a held one.
    virtual void Click();
    // The press ended (released, or cancelled); clicked when the release was over the button.
    virtual void PressEnded(bool cancelled) { (void)cancelled; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    // The fade's questions.
    QWidget& FadeWidget() override { return *this; }
    TsCommonData& FadeRecord() override { return SkinData; }
    bool RebuildFadeCache() override { return PrepareCache(); }
    bool ShowFadeFrame(const Bitmap32& frame) override;
    void FadeEnded() override;

    bool HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result);
    void Fade(bool fast, TsAnimatEvent event);
    void MouseEntered();
    void MouseLeft();
    void EndPress();
    void Stale();

    unsigned animatEvents_ = aeGlobalDef;
    int disabledKind_ = dkBlended;
    bool drawOverBorder_ = true;
    bool down_ = false;
    bool held_ = false;
    QPointer<QWidget> watchedWindow_; // the window watched for a modal block while held
    QPointer<TsAnimTimer> fader_;
    int cachedState_ = -1;
    bool cachedEnabled_ = true;
};

} // namespace skin
