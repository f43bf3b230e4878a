// The menu style's answers.
#include "skin/window/sSkinMenusStyle.h"

#include <QMenu>
#include <QStyleOptionMenuItem>

#include "skin/window/sSkinMenus.h"

namespace skin {

// painter_ is a QPointer, so once the painter is destroyed Painting returns nullptr and every
// question goes to the proxied style.
TsMenuStyle::TsMenuStyle(TsSkinableMenus& painter) : painter_(&painter) {
    setObjectName(QStringLiteral("TsMenuStyle"));
}

TsSkinableMenus* TsMenuStyle::Painting(const QWidget* widget) const {
    // A null widget or any non-QMenu fails the qobject_cast, which keeps other widgets drawn by
    // the base style.
    if (!painter_ || !painter_->Active() || qobject_cast<const QMenu*>(widget) == nullptr)
        return nullptr;
    return painter_.data();
}

QSize TsMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
    // The nested conditions fall through to the base style if any one of them fails: another
    // contents type, no skin in force, or an option that is not a menu item.
    if (type == CT_MenuItem)
        if (TsSkinableMenus* painter = Painting(widget))
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
                return painter->MeasureItem(*item, static_cast<const QMenu*>(widget));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void TsMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    TsSkinableMenus* menus = Painting(widget);
    if (menus != nullptr && element == CE_MenuItem) {
        // An option that does not cast to a menu item falls through to the base style's item
        // drawing.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            menus->PaintItem(*painter, *item, static_cast<const QMenu*>(widget));
            return;
        }
    }
    // The empty area below the items gets the same menu picture as the panel.
    if (menus != nullptr && element == CE_MenuEmptyArea) {
        menus->PaintBackground(*painter, static_cast<const QMenu*>(widget));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TsMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // The panel and the frame both paint the whole background, so no base-style frame is drawn
    // over the skin.
    if (element == PE_PanelMenu || element == PE_FrameMenu)
        if (TsSkinableMenus* menus = Painting(widget)) {
            menus->PaintBackground(*painter, static_cast<const QMenu*>(widget));
            return;
        }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int TsMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_Mask)
        if (TsSkinableMenus* menus = Painting(widget)) {
            const QRegion region = menus->WindowRegion(static_cast<const QMenu*>(widget));
            auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
            // Returning 0 means no mask, and the base style is not asked.
            if (region.isEmpty() || mask == nullptr)
                return 0;
            mask->region = region;
            return 1;
        }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int TsMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (TsSkinableMenus* menus = Painting(widget)) {
        switch (metric) {
        // Zeroing the margins puts the items directly inside the painter's border.
        case PM_MenuPanelWidth: return menus->BorderWidth;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
        case PM_MenuTearoffHeight: return 0;
        // Small icons take the default glyph width, 16, which matches the formulas' glyph size.
        case PM_SmallIconSize: return kDefaultGlyphSize.width();
        default: break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace skin
