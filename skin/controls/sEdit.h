// TsEdit: the skinned single-line edit. Cold (neither focused nor under the pointer, or disabled)
// it shows a picture of itself from its record's cache: the skin's section (frame and field) with
// the text written where the platform writes it. Hot and enabled, the platform paints the typing
// view (caret, selection) and the skin only the frame band, from the cache in the hot look; the
// text's ink is the same in both, so nothing moves when the edit turns hot or cold. Unskinned,
// it is the framework's edit.
#pragma once

#include <QRect>

#include "framework/widgets/StdCtrls.h"
#include "skin/controls/sBoundLabel.h"
#include "skin/controls/sButton.h"
#include "skin/render/sCommonData.h"

namespace skin {

class TsEdit : public framework::TEdit {
    Q_OBJECT
public:
    explicit TsEdit(QWidget* parent = nullptr);
    ~TsEdit() override;

    TsCtrlSkinData SkinData;
    TsBoundLabel BoundLabel;

    int DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(int kind);

    bool Skinned() const { return SkinData.IsSkinned(); }
    // The platform paints the typing view (enabled, and focused or under the pointer).
    bool Hot() const { return isEnabled() && SkinData.IsActive(); }
    // The frame band the skin paints around the platform's typing view: the platform's client
    // edge (2) with a border, else the bevels.
    int FrameWidth() const;
    // Where the platform writes the text's line (the rectangle of its first character's top-left
    // and line height), in the edit's coordinates.
    QRect TextLineRect() const;
    // Rebuilds the cache (the section for the edit's state, its text, the disabled look); false
    // when the parent cannot show its background yet.
    bool PrepareCache();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // What a derived edit paints into the cache over the section and the text, before the
    // disabled look (the spin edit's arrows).
    virtual void PaintOverText(Bitmap32& cache) { (void)cache; }

private:
    bool HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result);
    void PaintText(Bitmap32& cache, int state);
    // The text is drawn with whole-pixel stems and grey edges by the skin and by the platform alike.
    void KeepTextFont();
    void Stale();

    int disabledKind_ = dkBlended;
    int cachedState_ = -1;
    // The text the cache shows: while the edit is hot the platform shows the text and the cache
    // only the frame, so typing rebuilds nothing until the edit turns cold.
    QString cachedText_;
};

} // namespace skin
