// TsMemo: the skinned memo (the log). The platform paints its text at all times, in the colours
// of the skin's section for the memo's state (switched when the state changes, never inside a
// paint); its edit handler (ScrollAdapter, a TvlEditWnd) paints the frame, the skinned scroll
// bars and the corner between them. Removing the skin gives the frame and bars back to the
// platform and keeps every line. Unskinned, it is the framework's memo.
#pragma once

#include <memory>

#include "framework/widgets/StdCtrls.h"
#include "skin/controls/sBoundLabel.h"
#include "skin/controls/sButton.h"
#include "skin/render/sCommonData.h"

namespace skin {

class TvlEditWnd;

class TsMemo : public framework::TMemo {
    Q_OBJECT
public:
    explicit TsMemo(QWidget* parent = nullptr);
    ~TsMemo() override;

    TsCtrlSkinData SkinData;
    TsBoundLabel BoundLabel;

    int DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(int kind);
    // The edit handler while the memo is skinned, else nullptr.
    TvlEditWnd* ScrollAdapter() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result);
    // A handler while skinned, none otherwise; a handler that gave the memo back is made anew.
    void AttachScrollAdapter();
    void FreeScrollAdapter();

    int disabledKind_ = dkBlended;
    // Owned here; its QObject parent (the memo) only keeps it from freeing itself when it gives
    // the memo back, which the memo answers by freeing it.
    std::unique_ptr<TvlEditWnd> scrollAdapter_;
};

} // namespace skin
