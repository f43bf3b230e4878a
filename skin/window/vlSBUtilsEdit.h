// TvlEditWnd: the handler of an edit-like scroll area (the memo): the scroll handler's skinned
// bars and size box, and the edit's frame painted from the skin record's section in the record's
// state (the hot look while the edit has the focus or the pointer). The area's frame becomes the
// platform's 2-pixel client edge while the handler is attached, so that the frame band and the
// bars lie where the platform's would.
#pragma once

#include <QFrame>

#include "skin/window/vlSBUtilsScroll.h"

namespace skin {

class TvlEditWnd : public TvlScrollWnd {
    Q_OBJECT
public:
    // The width of the edit's frame band.
    static constexpr int kFrameWidth = 2;

    // record: the edit's own skin record (not owned), or nullptr for one of the handler's own
    // with the section "EDIT".
    TvlEditWnd(QAbstractScrollArea* area, TsCommonData* record, QObject* parent = nullptr);
    ~TvlEditWnd() override;

protected:
    void PaintArea(QPainter& painter) override;
    void PrepareCache() override;
    void Unskin() override;

private:
    bool PrepareFrame();
    void RestoreFrame();

    int frameStyle_ = 0;
    int lineWidth_ = 0;
    int midLineWidth_ = 0;
    bool frameTaken_ = false;
    int cachedState_ = -1;
};

} // namespace skin
