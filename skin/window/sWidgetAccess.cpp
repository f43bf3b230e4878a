// Controls as QWidgets for the skin records and painters, and halos shown by overlays.
#include "skin/window/sWidgetAccess.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVariant>

#include "framework/core/SkinCommand.h"
#include "framework/core/WidgetProperties.h"
#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/Graphics.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sGlow.h"
#include "skin/render/sImageView.h"
#include "skin/render/sManagerAccess.h"
#include "skin/data/sSkinCommands.h"
#include "skin/window/sOverlay.h"

namespace skin {

namespace {

// Dynamic property names for the flags below; each is read back through framework::DynamicFlag.
constexpr const char* kDestroyingProperty = "tovrinDestroying";
constexpr const char* kEngineWindowProperty = "tovrinEngineWindow";
constexpr const char* kPaintCopyProperty = "tovrinPaintCopy";

// isWidgetType makes the static_cast sound; null and non-widget objects give null, which the
// answers below treat as not a control.
const QWidget* AsWidget(const QObject* object) {
    return object != nullptr && object->isWidgetType() ? static_cast<const QWidget*>(object) : nullptr;
}
QWidget* AsWidget(QObject* object) {
    return object != nullptr && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// TRect's right and bottom lie past the last pixel, while QRect's right() is inclusive, so width
// and height are added instead: QRect(10,20,30,40) becomes {10,20,40,60}.
TRect RectOfQt(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
QRect QtRect(const TRect& rect) { return QRect(rect.Left, rect.Top, WidthOf(rect), HeightOf(rect)); }

// palette() returns a copy, so the changed palette has to be set back on the widget.
void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, TColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, framework::ToQColor(colour));
    widget.setPalette(palette);
}

// The palette roles of a control's colour and font colour: a scroll area's are those its
// viewport shows (a memo's field and text), any other widget's its own.
struct ColourRolePair {
    QPalette::ColorRole Background;
    QPalette::ColorRole Foreground;
};
ColourRolePair ColourRoles(const QWidget& widget) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&widget); area && area->viewport())
        return {area->viewport()->backgroundRole(), area->viewport()->foregroundRole()};
    return {widget.backgroundRole(), widget.foregroundRole()};
}

// The skin manager as the records see it.
class TsSkinManagerAccess : public TsManagerAccess {
public:
    QObject* DefaultManager() const override { return TsSkinManager::DefaultManager(); }
    const TsSkinModel* Model(const QObject* manager) const override {
        // qobject_cast through Of gives null for any object that is not a skin manager, so each
        // answer falls back to null or false.
        const TsSkinManager* serving = Of(manager);
        return serving ? &serving->Model() : nullptr;
    }
    const TsCommonIndexes* CommonIndexes(const QObject* manager) const override {
        const TsSkinManager* serving = Of(manager);
        return serving ? &serving->CommonIndexes() : nullptr;
    }
    bool SkinningOn(const QObject* manager) const override {
        const TsSkinManager* serving = Of(manager);
        return serving && serving->Active();
    }
    bool AllowsGlowing(const QObject* manager) const override {
        const TsSkinManager* serving = Of(manager);
        return serving && serving->Effects.AllowGlowing;
    }
    // The hot window always goes to the default manager.
    void SetHotWindow(QObject* window) override {
        if (TsSkinManager* manager = TsSkinManager::DefaultManager())
            manager->SetHotWindow(window);
    }

private:
    static const TsSkinManager* Of(const QObject* manager) { return qobject_cast<const TsSkinManager*>(manager); }
};

// Dismisses its overlay when destroyed, unless LeaveToOwner was called first; the QPointer turns
// null if the overlay is deleted elsewhere, so the destructor then does nothing.
class OverlayCarrier : public TvlGlowCarrier {
public:
    explicit OverlayCarrier(TsOverlay* overlay) : overlay_(overlay) {}
    ~OverlayCarrier() override {
        if (overlay_ && !left_)
            overlay_->Dismiss();
    }
    void LeaveToOwner() override { left_ = true; }

private:
    QPointer<TsOverlay> overlay_;
    bool left_ = false;
};

} // namespace

// Null is ignored, as in MarkEngineWindow.
void MarkDestroying(QWidget* control) {
    if (control != nullptr)
        control->setProperty(kDestroyingProperty, true);
}

void MarkEngineWindow(QWidget* window) {
    if (window != nullptr)
        window->setProperty(kEngineWindowProperty, true);
}

bool IsEngineWindow(const QObject* object) {
    return framework::DynamicFlag(object, kEngineWindowProperty);
}

bool IsPaintingCopy(const QWidget* control) {
    return framework::DynamicFlag(control, kPaintCopyProperty);
}

// ---------------------------------------------------------------- the answers

bool TsWidgetAccess::IsControl(const QObject* object) const { return AsWidget(object) && !IsEngineWindow(object); }

// A non-widget object falls back to its QObject parent; a window answers null, so walks up the
// tree stop at each window.
QObject* TsWidgetAccess::Parent(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    if (widget == nullptr)
        return control ? control->parent() : nullptr;
    return widget->isWindow() ? nullptr : widget->parentWidget();
}

// Child windows such as dialogs, engine windows and non-widget children are left out, so walks
// never enter them.
std::vector<QObject*> TsWidgetAccess::Children(const QObject* control) const {
    std::vector<QObject*> children;
    if (control == nullptr)
        return children;
    for (QObject* child : control->children())
        if (const QWidget* widget = AsWidget(child); widget && !widget->isWindow() && !IsEngineWindow(child))
            children.push_back(child);
    return children;
}

TRect TsWidgetAccess::Bounds(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    if (widget == nullptr)
        return {};
    // A window's geometry is its screen position, so it answers its size at 0,0; a child answers
    // its rectangle in its parent.
    return widget->isWindow() ? RectAt(0, 0, widget->width(), widget->height()) : RectOfQt(widget->geometry());
}

QObject* TsWidgetAccess::TopLevel(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget ? widget->window() : nullptr;
}

bool TsWidgetAccess::IsVisible(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    // isHidden is the widget's own hidden state, so a control counts as visible here even while an
    // ancestor is hidden; IsShowing below needs it actually shown.
    return widget && !widget->isHidden();
}

bool TsWidgetAccess::IsShowing(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget && widget->isVisible();
}

bool TsWidgetAccess::IsEnabled(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    // Null and non-widget objects count as enabled.
    return widget == nullptr || widget->isEnabled();
}

// An application-modal widget blocks every other window. A window-modal one blocks only windows on
// its parent chain: a dialog parented to a widget inside window W blocks W, but not an unrelated
// window.
bool TsWidgetAccess::IsBlocked(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    const QWidget* modal = QApplication::activeModalWidget();
    if (widget == nullptr || modal == nullptr)
        return false;
    const QWidget* window = widget->window();
    if (window == modal)
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    // A window-modal dialog blocks the windows it belongs to.
    for (const QWidget* owner = modal->parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == window)
            return true;
    return false;
}

bool TsWidgetAccess::IsWindowless(const QObject* control) const { return framework::IsWindowless(AsWidget(control)); }

bool TsWidgetAccess::IsDestroying(const QObject* control) const {
    return framework::DynamicFlag(control, kDestroyingProperty);
}

bool TsWidgetAccess::HasFocus(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget && widget->hasFocus();
}

bool TsWidgetAccess::IsOpaque(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    // Either attribute means the widget paints its whole background itself.
    return widget && (widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->autoFillBackground());
}

bool TsWidgetAccess::IsLabel(const QObject* control) const { return qobject_cast<const QLabel*>(control) != nullptr; }

bool TsWidgetAccess::IsScrollingWindow(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget && (widget->isWindow() || qobject_cast<const QAbstractScrollArea*>(widget) != nullptr);
}

bool TsWidgetAccess::IsGroupBoxWindow(const QObject* control) const {
    return qobject_cast<const QGroupBox*>(control) != nullptr &&
           framework::SendSkinCommand(const_cast<QObject*>(control), SKC_IS_SKINNED) != 1;
}

bool TsWidgetAccess::IsRightToLeft(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget && widget->layoutDirection() == Qt::RightToLeft;
}

std::string TsWidgetAccess::ClassName(const QObject* object) const {
    return framework::ClassName(object).toStdString();
}

TColor TsWidgetAccess::Color(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    // Non-widget objects answer the system button face colour, as FontColor answers window text.
    return widget ? framework::FromQColor(widget->palette().color(ColourRoles(*widget).Background)) : clBtnFace;
}

void TsWidgetAccess::SetColor(QObject* control, TColor colour) {
    if (QWidget* widget = AsWidget(control))
        SetPaletteColour(*widget, ColourRoles(*widget).Background, colour);
}

TColor TsWidgetAccess::FontColor(const QObject* control) const {
    const QWidget* widget = AsWidget(control);
    return widget ? framework::FromQColor(widget->palette().color(ColourRoles(*widget).Foreground)) : clWindowText;
}

void TsWidgetAccess::SetFontColor(QObject* control, TColor colour) {
    if (QWidget* widget = AsWidget(control))
        SetPaletteColour(*widget, ColourRoles(*widget).Foreground, colour);
}

void TsWidgetAccess::Invalidate(QObject* control, TsRedraw redraw) {
    QWidget* widget = AsWidget(control);
    if (widget == nullptr)
        return;
    // repaint() paints before returning; update() queues a paint for the event loop.
    if (redraw == TsRedraw::Now)
        widget->repaint();
    else
        widget->update();
}

bool TsWidgetAccess::Render(QObject* control, Bitmap32& target, TPoint origin, const TRect& clip) {
    QWidget* widget = AsWidget(control);
    QImage image = ImageView(target);
    // Nothing is drawn for a non-widget, a target with no image or an empty clip.
    if (widget == nullptr || image.isNull() || RectIsEmpty(clip))
        return false;
    // The flag is on only during render(), so IsPaintingCopy is true only inside this copy's paint
    // events.
    widget->setProperty(kPaintCopyProperty, true);
    {
        // The painter is scoped so painting ends before the flag is cleared.
        QPainter painter(&image);
        painter.setClipRect(QtRect(clip));
        // An empty QRegion renders the whole widget; only DrawWindowBackground is passed, without
        // DrawChildren, so child widgets are not drawn into the copy.
        widget->render(&painter, QPoint(origin.X, origin.Y), QRegion(), QWidget::DrawWindowBackground);
    }
    widget->setProperty(kPaintCopyProperty, false);
    return true;
}

// ---------------------------------------------------------------- installation

void InstallWidgetAccess() {
    static bool installed = false;
    // A second call returns at once, keeping the objects installed by the first.
    if (installed)
        return;
    installed = true;
    SetControlAccess(std::make_unique<TsWidgetAccess>());
    SetManagerAccess(std::make_unique<TsSkinManagerAccess>());
    SetGlowCarrierFactory([](QObject* ownerWindow, const Bitmap32& image, TPoint position)
                              -> std::unique_ptr<TvlGlowCarrier> {
        QWidget* owner = AsWidget(ownerWindow);
        // No carrier for a non-widget owner or an empty image.
        if (owner == nullptr || image.Empty())
            return nullptr;
        auto* overlay = new TsOverlay(owner, image, position);
        // The object name lets the overlay be found by kGlowOverlayName.
        overlay->setObjectName(QString::fromLatin1(kGlowOverlayName));
        return std::make_unique<OverlayCarrier>(overlay);
    });
}

} // namespace skin
