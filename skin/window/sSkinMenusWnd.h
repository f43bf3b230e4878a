// TvlMnuWnd: the handler of a popup menu's window (a QMenu), which the window hook gives every
// menu while the skin manager's SkinnedPopups is on. It puts the menu under the menu painter,
// gives the window its opacity from MenuSupport.AlphaBlend each time it is shown (255: opaque),
// and, when the menu closes, empties the painter's MenuBackground cache and has the other open
// menus repaint from pictures made anew. It answers SKC_IS_SKINNED, so a menu is never taken
// twice.
#pragma once

#include <QPointer>

#include "skin/window/vlMainWnd.h"

class QMenu;

namespace skin {

class TsSkinManager;

class TvlMnuWnd : public TvlMainWnd {
    Q_OBJECT
public:
    static constexpr std::string_view kMainMenuSection = "MAINMENU";

    TvlMnuWnd(QMenu* menu, TsSkinManager& manager);
    ~TvlMnuWnd() override;

    // The window's opacity for an AlphaBlend value (255 and above: fully opaque).
    static double OpacityOf(int alphaBlend);

protected:
    bool HandleMessage(QEvent* event) override;
    void Unskin() override;

private:
    QMenu* Menu() const;
    void Showing();
    void Closed();

    QPointer<TsSkinManager> manager_;
};

// The live menu handlers (the window hook frees them when it is removed).
std::vector<TvlMnuWnd*> MenuHandlers();

} // namespace skin
