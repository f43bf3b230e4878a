// TvlBtnWnd: the handler of a push button that is no skinned control of its own (the message
// dialog's "OK", a push button of a standard Qt dialog). It paints the button from its skin
// record (section "BUTTON" unless another is handed in) over what the parent shows behind it:
// the section in the button's state, the caption in the section's colours (moved by (1, 1) while
// pushed), the dotted focus frame, the disabled look. Hover goes through the skin manager's hot
// window and changes the picture at once (no fade).
#pragma once

#include <QSize>
#include <QString>

#include "skin/window/vlMainWnd.h"

class QAbstractButton;

namespace skin {

class TvlBtnWnd : public TvlMainWnd {
    Q_OBJECT
public:
    // record: the adapter item's record (not owned), or nullptr for one of the handler's own;
    // a record without a section gets section.
    TvlBtnWnd(QAbstractButton* button, TsCommonData* record, std::string_view section = kButtonSection,
              QObject* parent = nullptr);
    ~TvlBtnWnd() override;

    static constexpr std::string_view kButtonSection = "BUTTON";

    // The states of CurrentState: 3 is the default push button of a plain window (not a
    // framework control), shown with picture 1 by a section of fewer than four states.
    enum TvlButtonState { bsNormal = 0, bsHot = 1, bsPushed = 2, bsPlainDefault = 3 };
    virtual int CurrentState() const;
    // The picture of the section the state shows.
    int ImageIndex() const;
    // Where the caption is written (moved by (1, 1) while pushed), and the width it is measured in.
    virtual TRect TextRect() const;
    virtual int TextWidth() const;
    // Whether the dotted focus frame is drawn around the caption now.
    bool FocusFrameShown() const;
    // Renders the record's cache as a paint shows it; false when nothing could be drawn.
    bool Render();

protected:
    bool HandleMessage(QEvent* event) override;
    bool AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker) override;
    void SkinLoaded() override;
    void SkinRefreshed() override;
    void Unskin() override;
    // A glyph beside the caption (a bitmap button's); none here.
    virtual void PaintGlyph(Bitmap32&) {}
    virtual QSize GlyphSize() const { return {0, 0}; }

private:
    QAbstractButton* Button() const;
    bool IsFrameworkControl() const;
    bool IsHotWindow() const;
    void SetHot(bool hot);
    void PointerMoved(QPoint at);
    void PointerEntered();
    void PointerLeft();
    void Repaint(bool now);
    void Paint(QEvent* event);
    void PaintFocusFrame(Bitmap32& cache, const TRect& textRect) const;
    void PaintDisabled(Bitmap32& cache, const TsBackdrop& backdrop) const;

    bool pointerInside_ = false;
    bool wasOpaque_ = false;
};

} // namespace skin
