// TsMenuStyle: the style a skinned QMenu is drawn with. It hands the menu's questions to the
// menu painter while a skin is in force, and everything else (and everything while no skin is)
// to the application's style:
//   CT_MenuItem                          an item's size by the menu formulas
//   CE_MenuItem                          an item painted over the menu's picture
//   PE_PanelMenu, PE_FrameMenu,
//   CE_MenuEmptyArea                     the menu's picture (MenuBackground)
//   SH_Menu_Mask                         the window without the border mask's key corners
//   PM_MenuPanelWidth                    the painter's BorderWidth; no further menu margins
#pragma once

#include <QPointer>
#include <QProxyStyle>

namespace skin {

class TsSkinableMenus;

class TsMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TsMenuStyle(TsSkinableMenus& painter);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    // The painter, while a skin is in force for a menu widget.
    TsSkinableMenus* Painting(const QWidget* widget) const;

    QPointer<TsSkinableMenus> painter_;
};

} // namespace skin
