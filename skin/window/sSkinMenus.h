// TsSkinableMenus: the skin manager's popup-menu painter. SkinMenu puts a menu (and its
// submenus) under a style of ours (TsMenuStyle) that measures every item by the menu formulas
// and paints it from the skin: the whole menu picture first (MenuBackground: the section
// "MAINMENU" with the icon column of MenuSupport.IcoLineSkin and the border mask, cached per menu
// until any menu window closes), then each item over it (the hot look of "MENUITEM", dividers
// from "DIVIDERV", caption items from "MENUCAPTION", check marks from the skin's pictures, the
// system menu's caption-button symbols in "Webdings", shortcuts at the right, disabled items 60
// per cent background). The menu window's corners are cut by the border mask's key pixels, and
// its opacity follows MenuSupport.AlphaBlend (TvlMnuWnd, sSkinMenusWnd).
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <vector>

#include "skin/render/sSkinnedText.h"
#include "skin/window/sSkinMenusMeasure.h"

class QMenu;
class QPainter;
class QStyleOptionMenuItem;

namespace skin {

class TsSkinManager;
struct TsSkinModel;

class TsSkinableMenus : public QObject {
    Q_OBJECT
public:
    // The painter of the manager (made on first use, a child of the manager).
    static TsSkinableMenus& Of(TsSkinManager& manager);
    // The default manager's painter, or nullptr without a default manager.
    static TsSkinableMenus* OfDefault();

    explicit TsSkinableMenus(TsSkinManager& manager);
    ~TsSkinableMenus() override;

    // --- Published properties.
    TsAlignment Alignment = TsAlignment::LeftJustify;
    int BevelWidth = 0;
    int BorderWidth = 3;
    QFont CaptionFont;
    int Margin = 2;
    int Spacing = 8;
    // -1 until first used after a skin load: then the "MAINMENU" border mask's width (3 when that
    // is 0 or less; 0 without such a mask).
    int SkinBorderWidth = -1;
    // Called after an item is painted, on the item's image, with its rect there.
    std::function<void(QMenu* menu, Bitmap32& image, const TRect& rect, const QStyleOptionMenuItem& item,
                       TsMenuItemType type)>
        OnDrawItem;

    TsSkinManager* Manager() const;
    // A skin is in force and popups are to be skinned.
    bool Active() const;
    const TsSkinModel* Model() const;

    // Puts the menu and its submenus under the painter (active and the manager's SkinnedPopups
    // on) or gives them their own look back.
    void SkinMenu(QMenu* menu, bool active);
    static bool IsSkinned(const QMenu* menu);

    // --- Measuring and painting (the style's calls).
    TsMenuMetrics Metrics() const;
    int EffectiveSkinBorderWidth();
    QSize MeasureItem(const QStyleOptionMenuItem& item, const QMenu* menu);
    void PaintItem(QPainter& painter, const QStyleOptionMenuItem& item, const QMenu* menu);
    // The menu's picture under the painter's clip (panel, frame and the space no item takes).
    void PaintBackground(QPainter& painter, const QMenu* menu);
    // The window's shape: its rectangle without the key pixels of the border mask's corners
    // (empty: no shape).
    QRegion WindowRegion(const QMenu* menu);

    // --- The MenuBackground cache (with the pictures of the items painted over it).
    // The menu's whole picture at its size, built on first need; nullptr without a skin.
    const Bitmap32* MenuBackground(const QMenu* menu);
    std::size_t CachedBackgrounds() const { return backgrounds_.size(); }
    // A menu window closed: every cached picture goes.
    void ClearBackgrounds();
    // A skin was loaded or changed: the border width is worked out again and the pictures go.
    void SkinChanged();

private:
    // An item's finished picture, under a key of everything that changes its pixels.
    struct TsItemKey {
        QRect Rect;
        int Type = 0;
        int State = 0;
        int Check = 0;
        qint64 Icon = 0;
        int Command = 0;
        QFont Font;
        QString Text;
        bool operator==(const TsItemKey&) const = default;
    };
    struct TsItemPicture {
        TsItemKey Key;
        QImage Image;
    };
    static TsItemKey ItemKey(const QStyleOptionMenuItem& item, int command);
    struct TsBackgroundEntry {
        QPointer<const QMenu> Menu;
        Bitmap32 Image;
        std::vector<TRect> Corners;
        std::vector<TsItemPicture> Items;
    };
    TsBackgroundEntry* BuildBackground(const QMenu* menu);
    TsBackgroundEntry* Entry(const QMenu* menu);
    void ApplyStyle(QMenu* menu);
    void RemoveStyle(QMenu* menu);

    // Item painting (sSkinMenusItem.cpp).
    QImage RenderItem(const QStyleOptionMenuItem& item, const QMenu* menu, const Bitmap32& back);
    void PaintNormalItem(Bitmap32& image, const QStyleOptionMenuItem& item, const QMenu* menu, const Bitmap32& back,
                         TPoint at);
    void PaintDivider(Bitmap32& image, const Bitmap32& back, TPoint at);
    void PaintCaptionItem(Bitmap32& image, const QString& title, const Bitmap32& back, TPoint at);
    void PaintCheckMark(Bitmap32& image, const QStyleOptionMenuItem& item, bool hot);
    void PaintSymbol(Bitmap32& image, int command, bool enabled, bool hot);
    void PaintIcon(Bitmap32& image, const QStyleOptionMenuItem& item);
    void WriteItemText(Bitmap32& image, const QString& text, const QFont& font, int look, TsTextFormat format,
                       const TRect& rect);

    QPointer<TsSkinManager> manager_;
    std::vector<TsBackgroundEntry> backgrounds_;
};

// The part of area the painter touches: its clip within the region being painted (the widget's
// coordinates).
QRegion PaintedRegion(const QPainter& painter, const QRect& area);

// The command of a system-menu item's symbol ("vlSysMenu" menus only), or 0.
int SystemMenuCommandAt(const QMenu* menu, const QRect& itemRect);

} // namespace skin
