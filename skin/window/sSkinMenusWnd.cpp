// The menu window's handler: the painter over the menu, the opacity, the cache emptied on close.
#include "skin/window/sSkinMenusWnd.h"

#include <QMenu>

#include <algorithm>

#include "skin/data/sSkinManager.h"
#include "skin/window/sSkinMenus.h"

namespace skin {
namespace {

constexpr int kOpaque = 255;

std::vector<QPointer<TvlMnuWnd>>& Handlers() {
    static std::vector<QPointer<TvlMnuWnd>> handlers;
    return handlers;
}

} // namespace

TvlMnuWnd::TvlMnuWnd(QMenu* menu, TsSkinManager& manager)
    : TvlMainWnd(menu, nullptr, kMainMenuSection), manager_(&manager) {
    setObjectName(QStringLiteral("TvlMnuWnd"));
    SkinData().SetSkinManager(&manager);
    Attach();
    std::erase_if(Handlers(), [](const QPointer<TvlMnuWnd>& handler) { return handler.isNull(); });
    Handlers().push_back(this);
    TsSkinableMenus::Of(manager).SkinMenu(menu, true);
}

TvlMnuWnd::~TvlMnuWnd() {
    if (!Destroyed())
        Detach();
}

std::vector<TvlMnuWnd*> MenuHandlers() {
    std::vector<TvlMnuWnd*> live;
    for (const QPointer<TvlMnuWnd>& handler : Handlers())
        if (handler && !handler->Destroyed())
            live.push_back(handler);
    return live;
}

QMenu* TvlMnuWnd::Menu() const { return static_cast<QMenu*>(Window()); }

double TvlMnuWnd::OpacityOf(int alphaBlend) { return alphaBlend >= kOpaque ? 1.0 : std::max(alphaBlend, 0) / double(kOpaque); }

void TvlMnuWnd::Showing() {
    QMenu* menu = Menu();
    if (menu == nullptr || !manager_)
        return;
    // Set before the window is mapped: a window manager takes the opacity of a new window.
    const bool skinned = TsSkinableMenus::IsSkinned(menu) && TsSkinableMenus::Of(*manager_).Active();
    menu->setWindowOpacity(skinned ? OpacityOf(manager_->MenuSupport.AlphaBlend) : 1.0);
}

// A menu closed: the pictures of every menu are made again, and the menus still open repaint.
void TvlMnuWnd::Closed() {
    if (!manager_)
        return;
    TsSkinableMenus::Of(*manager_).ClearBackgrounds();
    for (TvlMnuWnd* other : MenuHandlers())
        if (other != this && other->Menu() != nullptr && other->Menu()->isVisible())
            other->Menu()->update();
}

bool TvlMnuWnd::HandleMessage(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show: Showing(); break;
    case QEvent::Hide: Closed(); break;
    default: return BaseHandling(event);
    }
    return false;
}

void TvlMnuWnd::Unskin() {
    QMenu* menu = Menu();
    if (menu == nullptr || !manager_)
        return;
    TsSkinableMenus::Of(*manager_).SkinMenu(menu, false);
    menu->setWindowOpacity(1.0);
}

} // namespace skin
