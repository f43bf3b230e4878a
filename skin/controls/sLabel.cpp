// Label colours and fonts from the skin, the section behind a label, and the link label.
#include "skin/controls/sLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "framework/widgets/Graphics.h"
#include "skin/controls/sGraphicControl.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sSectionPaint.h"
#include "skin/render/sSkinnedText.h"

namespace skin {

namespace {

// The weight passed to LerpColor when blending a disabled label's text colour with its parent's
// colour.
constexpr double kDisabledShare = 0.4;

// The model of the global skin manager while its skin is active, else nullptr.
const TsSkinModel* ActiveSkin() {
    // All three checks must pass; any failure returns nullptr and callers fall back to the label's
    // own palette colour.
    const TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (manager == nullptr || !manager->Active() || !manager->SkinData().Active)
        return nullptr;
    return &manager->Model();
}

} // namespace

// ---------------------------------------------------------------- TsCustomLabel

TsCustomLabel::TsCustomLabel(QWidget* parent) : framework::TLabel(parent) {}

// Repaints only when AssignChanged reports a new section name.
void TsCustomLabel::SetSkinSection(const std::string& section) {
    if (AssignChanged(skinSection_, section))
        update();
}

// The label's own colour is the palette's WindowText, passed through ResolveSkinColor.
TColor TsCustomLabel::OwnFontColor() const {
    return ResolveSkinColor(framework::FromQColor(palette().color(QPalette::WindowText)));
}

// With no parent, the blend goes toward kTransparentKey.
TColor TsCustomLabel::DisabledFrom(TColor colour) const {
    QWidget* parent = parentWidget();
    const TColor parentColour = parent ? AnsweredColor(parent) : kTransparentKey;
    return LerpColor(ResolveSkinColor(colour), parentColour, kDisabledShare);
}

// Returns kNoColor when there is no active skin or FindTextSection gives an invalid index, so
// callers can tell "no lent colour" apart from a real one.
TColor TsCustomLabel::LentTextColor(int fallbackIndex) const {
    const TsSkinModel* skin = ActiveSkin();
    if (skin == nullptr)
        return kNoColor;
    const int index = FindTextSection(const_cast<TsCustomLabel*>(this), fallbackIndex, *skin, 0);
    if (!IsValidSkinIndex(*skin, index))
        return kNoColor;
    return skin->gd[std::size_t(index)].Props[TsLook::Normal].FontColor[FontColorEntry::fcText];
}

// With a skin, an enabled label always uses the skin's label colour, whatever its palette says.
// Only the disabled look starts from the palette.
TColor TsCustomLabel::TextColor() const {
    const TsSkinModel* skin = ActiveSkin();
    if (skin == nullptr)
        return OwnFontColor();
    return isEnabled() ? skin->Palette[PaletteEntry::pcLabelText] : DisabledFrom(OwnFontColor());
}

bool TsCustomLabel::event(QEvent* event) {
    // OnMouseEnter runs before the framework handles Enter, and OnMouseLeave runs after it handles
    // Leave.
    if (event->type() == QEvent::Enter && OnMouseEnter)
        OnMouseEnter(this);
    const bool handled = framework::TLabel::event(event);
    if (event->type() == QEvent::Leave && OnMouseLeave)
        OnMouseLeave(this);
    return handled;
}

// Paints the section over the parent's background at the label's place: the parent's offsets plus
// x() and y() select the matching region of its bitmap. Without a skin, or if the image cannot be
// sized, nothing is drawn.
void TsCustomLabel::PaintSectionBehind(QPainter& painter, int sectionIndex) {
    const TsSkinModel* skin = ActiveSkin();
    Bitmap32 image;
    if (skin == nullptr || !image.SetSize(width(), height()))
        return;
    TsSectionPaint paint;
    paint.SectionIndex = sectionIndex;
    paint.SectionName = skinSection_;
    TsBackgroundInfo info;
    if (QWidget* parent = parentWidget()) {
        ParentBackground(info, parent, false);
        info.OffsetX += x();
        info.OffsetY += y();
        paint.Backdrop = BackdropOf(info);
    }
    // Without a parent bitmap the image starts empty and the section paints over it alone.
    if (paint.Backdrop.UsableBitmap())
        CopyBlock(image, 0, 0, *paint.Backdrop.Bitmap,
                  RectAt(paint.Backdrop.OffsetX, paint.Backdrop.OffsetY, width(), height()));
    PaintSectionToDC(*skin, image, RectOf(image), paint);
    DrawOpaque(painter, {0, 0}, image, RectOf(image));
}

void TsCustomLabel::paintEvent(QPaintEvent* event) {
    // PaintsItselfNow decides whether this paint event draws anything.
    if (!PaintsItselfNow(this))
        return;
    const TsSkinModel* skin = ActiveSkin();
    if (skin == nullptr) {
        framework::TLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int sectionIndex = skinSection_.empty() ? -1 : GetSkinIndex(*skin, skinSection_);
    // SetFontColor can cause another paint. inPaint_ stops a nested paint from setting the colour
    // again while the first call runs.
    if (IsValidSkinIndex(*skin, sectionIndex) && !inPaint_) {
        // The section's text colour becomes the font's (its change repaints once more).
        inPaint_ = true;
        const TColor colour = skin->gd[std::size_t(sectionIndex)].Props[TsLook::Normal].FontColor[FontColorEntry::fcText];
        // Resolved colours are compared, so an unchanged colour triggers no extra repaint.
        if (ResolveSkinColor(colour) != OwnFontColor())
            SetFontColor(colour);
        inPaint_ = false;
    }
    // Only indices above 0 paint a section behind the text.
    if (sectionIndex > 0)
        PaintSectionBehind(painter, sectionIndex);
    painter.setFont(TextFont());
    painter.setPen(framework::ToQColor(TextColor()));
    painter.drawText(contentsRect(), TextFlags(), text());
}

// ---------------------------------------------------------------- TsLabel

TsLabel::TsLabel(QWidget* parent) : TsCustomLabel(parent) {}

void TsLabel::SetUseSkinColor(bool on) {
    if (AssignChanged(useSkinColor_, on))
        update();
}

// Order: skin colours off or no skin gives the palette colour. Then comes the colour lent by
// FindTextSection from the own section, then the skin's label colour. A disabled label blends it
// toward the parent.
TColor TsLabel::TextColor() const {
    const TsSkinModel* skin = ActiveSkin();
    if (!useSkinColor_ || skin == nullptr)
        return OwnFontColor();
    const int own = SkinSection().empty() ? -1 : GetSkinIndex(*skin, SkinSection());
    TColor colour = LentTextColor(own);
    if (colour == kNoColor)
        colour = skin->Palette[PaletteEntry::pcLabelText];
    return isEnabled() ? ResolveSkinColor(colour) : DisabledFrom(colour);
}

TsEditLabel::TsEditLabel(QWidget* parent) : TsLabel(parent) {}

// ---------------------------------------------------------------- TsWebLabel

TsWebLabel::TsWebLabel(QWidget* parent) : TsLabel(parent) {
    // Both fonts start as the label's current font until a setter replaces them.
    setCursor(Qt::PointingHandCursor);
    normalFont_ = font();
    hoverFont_ = font();
}

// A new normal font shows at once only when the pointer is not over the label; otherwise it waits
// for leaveEvent.
void TsWebLabel::SetNormalFont(const QFont& font, TColor color) {
    normalFont_ = font;
    normalColor_ = color;
    if (!pointerOver_)
        ShowFont(font, color);
}

void TsWebLabel::SetHoverFont(const QFont& font, TColor color) {
    hoverFont_ = font;
    hoverColor_ = color;
    if (pointerOver_)
        ShowFont(font, color);
}

void TsWebLabel::ShowFont(const QFont& font, TColor color) {
    setFont(font);
    SetFontColor(color);
}

// Hovering uses the skin's hot web colour, or hoverColor_ when skin colours are off. At rest it
// uses a lent section colour, then the skin's web colour, or normalColor_.
TColor TsWebLabel::TextColor() const {
    const TsSkinModel* skin = ActiveSkin();
    const bool skinColours = UseSkinColor() && skin != nullptr;
    if (pointerOver_)
        return ResolveSkinColor(skinColours ? skin->Palette[PaletteEntry::pcWebTextHot] : hoverColor_);
    if (!skinColours)
        return ResolveSkinColor(normalColor_);
    const TColor lent = LentTextColor(-1);
    return ResolveSkinColor(lent != kNoColor ? lent : skin->Palette[PaletteEntry::pcWebText]);
}

// The address must parse strictly, be valid, have a host, and use http or https in any letter
// case. Other schemes are rejected, and so are hostless addresses such as mailto.
bool TsWebLabel::IsOpenableAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool TsWebLabel::Open() const {
    if (!IsOpenableAddress(url_))
        return false;
    // The address is checked again here, so calling Open directly cannot open other schemes.
    return QDesktopServices::openUrl(QUrl(url_, QUrl::StrictMode));
}

void TsWebLabel::enterEvent(QEnterEvent* event) {
    // Base handling comes first; a disabled label then keeps its normal font.
    TsLabel::enterEvent(event);
    if (!isEnabled())
        return;
    pointerOver_ = true;
    ShowFont(hoverFont_, hoverColor_);
    update();
}

void TsWebLabel::leaveEvent(QEvent* event) {
    TsLabel::leaveEvent(event);
    // A label that was disabled while hovered still reaches the reset, because pointerOver_ is
    // still true.
    if (!isEnabled() && !pointerOver_)
        return;
    pointerOver_ = false;
    ShowFont(normalFont_, normalColor_);
    update();
}

void TsWebLabel::mousePressEvent(QMouseEvent* event) {
    TsLabel::mousePressEvent(event);
    // Only the left button opens the address, and Open's result is ignored.
    if (event->button() == Qt::LeftButton && !url_.isEmpty())
        Open();
}

} // namespace skin
