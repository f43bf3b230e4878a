// Painting the frame: the FrameBitmap's render (form section, extended-border picture, title,
// icon, caption, buttons), one caption button again, the copy of the frame and of the client
// background to the window, and the window region of a form without extended borders.
#include "skin/window/frame/sSkinProvider.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/Application.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/data/sCommonIndexes.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sFrameStrips.h"
#include "skin/render/sGlyphPaint.h"
#include "skin/render/sImageView.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/frame/sSkinProviderBorder.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"

namespace skin {
namespace {

// Title section name looked up when titleSkin_ is empty.
constexpr const char* kTitleSection = "FORMTITLE";
// Extra width, in pixels, kept in the saved picture behind the caption buttons beyond the buttons,
// the frame border and the right margin.
constexpr int kButtonsBackgroundSlack = 10;
constexpr int kCaptionGap = 4;
constexpr int kCaptionRightGap = 12;
constexpr int kCaptionSectionPad = 2;
constexpr int kAddedTitleGap = 4;
// The TITLEBAR mask picture starts two of its cells' widths to the left of the buttons.
constexpr int kTitleBarImageCount = 2;
// Passed with SKC_GET_PARENT_BG_FLAGS to every child of the client on the first render of a new
// bitmap.
constexpr std::intptr_t kComputeWithChildren = 1;
// Upper limit, in pixels, for the width and height of the two top corners copied from the form
// border mask.
constexpr int kCornerMarkSide = 8;
// The caption's format: DT_SINGLELINE, DT_VCENTER, DT_NOPREFIX, DT_END_ELLIPSIS.
constexpr TsTextFormat kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// Converts the edge-based TRect to Qt's origin-and-size form, e.g. {2, 3, 10, 8} becomes QRect(2,
// 3, 8, 5).
QRect QtRect(const TRect& r) { return QRect(r.Left, r.Top, WidthOf(r), HeightOf(r)); }

} // namespace

// BORDERMODE 1: the skin's extended-border picture is the whole look of the title and the edges.
// The program's default pictures are only a shadow, so a skin without its own picture keeps its
// title section and form border in either mode.
bool TsSkinProvider::PictureIsFrame() const {
    const TsSkinModel* model = Model();
    const TsCommonIndexes* indexes = SkinData().CommonIndexes();
    const TsSkinManager* manager = Manager();
    // Any missing piece gives false: a form without extended borders, no model or manager,
    // BorderMode 0, an invalid ExBorder index or an empty active picture. Only the active picture
    // is tested, even while the form is inactive.
    return borderForm_ && model && manager && model->SkinData.BorderMode != 0 && indexes &&
           IsValidImgIndex(*model, indexes->ExBorder) && !manager->ExtendedBorderActive().Empty();
}

// Maps the active state to 1 and the inactive state to 0, then limits it to the section's states.
// With one state both give 0; with zero states min(1, -1) is -1, and the max brings it back to 0.
int TsSkinProvider::StateIndex(int stateCount) const { return std::max(0, std::min(formActive_ ? 1 : 0, stateCount - 1)); }

// Renders lazily: only when the cache bitmap is new (empty) or BackgroundStale is set. Skipped
// renders still return true; false means only that resizing the bitmap failed, and in that case
// BackgroundStale stays set.
bool TsSkinProvider::RenderFrame() {
    const TsSkinModel* model = Model();
    TsCommonData& record = SkinData();
    constexpr unsigned kHeld = pmTranslucentDrag | pmHideAnimation | pmMinimizeAnimation | pmRestoreAnimation;
    // During translucent drags and hide, minimize or restore animations the old bitmap is left as
    // it is.
    if (!form_ || form_->Loading() || (modes_ & kHeld) || model == nullptr || record.Section() == nullptr)
        return true;
    if (!record.CacheBitmap)
        record.CacheBitmap = std::make_unique<Bitmap32>();
    Bitmap32& frame = *record.CacheBitmap;
    // An empty bitmap marks the first render, which later also tells the client's children to
    // recompute their background flags.
    const bool made = frame.Empty();
    if (!made && !record.BackgroundStale)
        return true;

    // 1. Layout and size.
    const TsFrameMetrics metrics = Metrics();
    LayoutTitle();
    const int width = metrics.FrameWidth;
    const int height = metrics.FrameHeight;
    // The bitmap is resized only when the frame metrics changed.
    if ((frame.Width() != width || frame.Height() != height) && !frame.SetSize(width, height))
        return false;
    if (made)
        for (QObject* child : form_->client()->children())
            framework::SendSkinCommand(child, SKC_GET_PARENT_BG_FLAGS, 0, kComputeWithChildren);
    const FrameWidths& m = metrics.ExtMargins;
    // The rect inside the extended margins; Right and Bottom are edges, so a 300-wide frame with
    // 10-px margins gives Left 10 and Right 290.
    const TRect inner{m.Left, m.Top, width - m.Right, height - m.Bottom};

    // 2. The form section inside the margins (a top-level form has nothing behind it).
    PaintSection(record, TsBackdrop{}, formActive_ ? 1 : 0, UseBackdrop::No, frame, {inner.Left, inner.Top}, inner);

    // 3. The size grip.
    if (gripMode_ == TsGripMode::gmRightBottom && metrics.Sizeable && !form_->isMaximized()) {
        // The grip sits at the client's bottom-right corner in frame coordinates, so it is placed
        // by the client offset and size, not by the frame edges.
        const TsCommonIndexes* indexes = record.CommonIndexes();
        if (indexes && IsValidImgIndex(*model, indexes->GripImage)) {
            const TsMaskData& grip = model->ma[std::size_t(indexes->GripImage)];
            const int right = metrics.ClientOffsetX + form_->ClientWidth();
            const int bottom = metrics.ClientOffsetY + form_->ClientHeight();
            // Cell 0 of the grip mask is used whatever the active state.
            PaintSkinGlyph(frame, {right - CellWidth(grip), bottom - CellHeight(grip)}, 0, TsBackdrop{}, grip,
                           GlyphMode::Normal, MaskPicture(*model, grip));
        }
    }

    // 4. Title and edges.
    const Bitmap32* extended = nullptr;
    // The picture follows the active state and stays null for forms without extended borders, or
    // when the chosen picture is empty.
    if (borderForm_) {
        const TsSkinManager* manager = Manager();
        const Bitmap32& picture = formActive_ ? manager->ExtendedBorderActive() : manager->ExtendedBorderInactive();
        if (!picture.Empty())
            extended = &picture;
    }
    const bool frameMode = PictureIsFrame();
    // Without frame mode the title and caption are drawn before the shadow strips. In frame mode
    // they are drawn after the strips, on top of the picture.
    if (!frameMode)
        DrawTitle(metrics);
    if (borderForm_ && !frameMode)
        DrawCaptionText(metrics);
    if (extended != nullptr) {
        const TsCommonIndexes* indexes = record.CommonIndexes();
        const TsMaskData* exBorder = indexes && IsValidImgIndex(*model, indexes->ExBorder)
                                         ? &model->ma[std::size_t(indexes->ExBorder)]
                                         : nullptr;
        // Tiling is used only when an ExBorder mask exists and lacks kFillStretch; a default
        // picture always stretches.
        const bool stretch = exBorder == nullptr || (exBorder->FillFlags & kFillStretch) != 0;
        const StripFill fill = stretch ? StripFill::Stretch : StripFill::Tile;
        const StripFills fills{fill, fill, fill, fill};
        const TRect whole{0, 0, width, height};
        const TRect source = RectOf(*extended);
        // The picture's own margins; the default shadow pictures have their middle pixel as the
        // only part that stretches.
        const int half = (extended->Width() - 1) / 2;
        const FrameWidths own = exBorder ? FrameWidths{exBorder->BorderLeft, exBorder->BorderTop,
                                                       exBorder->BorderRight, exBorder->BorderBottom}
                                         : FrameWidths{half, half, half, half};
        const int title = metrics.TitleHeight;
        const int border = metrics.FrameBorder;
        if (frameMode) {
            // The picture is the whole look of the title strip and the edges, shadow included.
            const int h2 = (height - title) / 2;
            // The source's top and bottom margins are capped so that together they fit the frame.
            // For height 200 and title 30, h2 is 85: the top margin is capped at 115 and the
            // bottom at 85.
            const FrameWidths sourceMargins{own.Left, std::min(own.Top, h2 + title), own.Right, std::min(own.Bottom, h2)};
            // The strips reach past the margins into the frame border and the title; the bottom
            // strip takes 2 extra pixels.
            const FrameWidths strips{m.Left + border, m.Top + title, m.Right + border, m.Bottom + border + 2};
            PaintFrameStrips(frame, *extended, whole, fills, strips, sourceMargins, source);
            DrawTitle(metrics);
            DrawCaptionText(metrics);
        } else {
            // Only the margins: the shadow around the skinned frame.
            const FrameWidths sourceMargins = own;
            // Here the strips are just the margins, so only the ring outside inner is painted from
            // the picture.
            PaintFrameStrips(frame, *extended, whole, fills, m, sourceMargins, source);
            // The frame's corners over the shadow again: the title section's corner images, or
            // the form border mask's corners (the top ones at most 8 x 8).
            const int titleIndex = TitleSectionIndex();
            const TsGeneralData* titleSection =
                IsValidSkinIndex(*model, titleIndex) ? &model->gd[std::size_t(titleIndex)] : nullptr;
            const bool titleCorners = titleSection && (titleSection->ImgTopLeft >= 0 || titleSection->ImgTopRight >= 0 ||
                                                       titleSection->ImgBottomLeft >= 0 || titleSection->ImgBottomRight >= 0);
            if (titleCorners) {
                const int state = StateIndex(titleSection->States);
                // Each valid corner image is aligned to the matching corner of inner; an invalid
                // index skips that corner.
                auto corner = [&](int index, bool right, bool bottom) {
                    if (!IsValidImgIndex(*model, index))
                        return;
                    const TsMaskData& mask = model->ma[std::size_t(index)];
                    const TPoint at{right ? inner.Right - CellWidth(mask) : inner.Left,
                                    bottom ? inner.Bottom - CellHeight(mask) : inner.Top};
                    PaintSkinGlyph(frame, at, state, BitmapBackdrop(&frame), mask, GlyphMode::Normal,
                                   MaskPicture(*model, mask));
                };
                corner(titleSection->ImgTopLeft, false, false);
                corner(titleSection->ImgTopRight, true, false);
                corner(titleSection->ImgBottomLeft, false, true);
                corner(titleSection->ImgBottomRight, true, true);
            } else if (const TsMaskData* borderMask = record.BorderMask()) {
                const int state = StateIndex(record.Section()->States);
                const TRect cell = CellRect(*borderMask, state);
                const BorderWidths b = MaskBorders(*borderMask);
                const Bitmap32& picture = MaskPicture(*model, *borderMask);
                // The top corners are clipped to at most 8 x 8 from the cell's top, while the
                // bottom corners use the mask's full border widths from the cell's bottom rows.
                const int top = std::min(b.Top, kCornerMarkSide);
                const int leftTop = std::min(b.Left, kCornerMarkSide);
                const int rightTop = std::min(b.Right, kCornerMarkSide);
                const int cellHeight = CellHeight(*borderMask);
                CopyBlock(frame, inner.Left, inner.Top, picture, RectAt(cell.Left, cell.Top, leftTop, top));
                CopyBlock(frame, inner.Right - rightTop, inner.Top, picture,
                          RectAt(cell.Right - rightTop, cell.Top, rightTop, top));
                CopyBlock(frame, inner.Left, inner.Bottom - b.Bottom, picture,
                          RectAt(cell.Left, cell.Top + cellHeight - b.Bottom, b.Left, b.Bottom));
                CopyBlock(frame, inner.Right - b.Right, inner.Bottom - b.Bottom, picture,
                          RectAt(cell.Right - b.Right, cell.Top + cellHeight - b.Bottom, b.Right, b.Bottom));
            }
        }
    }
    // Forms without extended borders always reach here with frameMode false, so their title is
    // already drawn and the caption goes on top of it.
    if (!borderForm_)
        DrawCaptionText(metrics);

    // 5. What lies under the buttons, kept for repainting single buttons; then the buttons.
    if (metrics.TitleHeight > 0 && drawNonClientArea_) {
        // The saved strip covers the buttons plus the frame border, the right margin and the
        // slack. It starts at width - bgWidth - 1, so with width 400 and bgWidth 120 it starts at
        // x 279.
        const int bgWidth = metrics.FrameBorder + ButtonsWidth() + m.Right + kButtonsBackgroundSlack;
        const int bgHeight = metrics.TopBorder + metrics.TitleHeight + metrics.SysBorder + m.Top;
        buttonsBackgroundAt_ = {width - bgWidth - 1, 0};
        // Negative sizes are clamped to zero, giving an empty saved picture.
        buttonsBackground_.SetSize(std::max(0, bgWidth), std::max(0, bgHeight));
        // Saved before the buttons are drawn, so DrawCaptionButtons and single-button redraws can
        // restore a clean background under them.
        CopyBlock(buttonsBackground_, 0, 0, frame, RectAt(buttonsBackgroundAt_.X, 0, bgWidth, bgHeight));
        DrawCaptionButtons();
    }
    // Clearing the flag makes the next call return at once until something marks the background
    // stale again.
    record.BackgroundStale = false;
    ++renderCount_;
    return true;
}

int TsSkinProvider::TitleSectionIndex() {
    const TsSkinModel* model = Model();
    // The index is cached once found; while it is negative (not found or no model) every call
    // looks it up again.
    if (titleSectionIndex_ < 0 && model != nullptr)
        titleSectionIndex_ = GetSkinIndex(*model, titleSkin_.empty() ? kTitleSection : titleSkin_);
    return titleSectionIndex_;
}

void TsSkinProvider::DrawTitle(const TsFrameMetrics& metrics) {
    const TsSkinModel* model = Model();
    if (model == nullptr || metrics.TitleHeight <= 0 || !drawNonClientArea_)
        return;
    const int titleIndex = TitleSectionIndex();
    TsCommonData& record = SkinData();
    Bitmap32& frame = *record.CacheBitmap;
    const FrameWidths& m = metrics.ExtMargins;
    if (IsValidSkinIndex(*model, titleIndex) && !PictureIsFrame()) {
        const TsGeneralData& section = model->gd[std::size_t(titleIndex)];
        const framework::TApplication* app = framework::Application();
        // A minimized form that is not the application's main form gets a title band down to the
        // bottom margin, covering the whole frame.
        const bool iconicChild = form_->isMinimized() && (app == nullptr || app->MainForm() != form_);
        const int bottom = iconicChild ? frame.Height() - m.Bottom : m.Top + metrics.TopBorder + metrics.TitleHeight;
        const TRect band{m.Left, m.Top, frame.Width() - m.Right, bottom};
        // What the section paints over: the frame as it is now.
        Bitmap32 under(WidthOf(band, Clamp::Yes), HeightOf(band, Clamp::Yes));
        CopyBlock(under, 0, 0, frame, band);
        TsSectionPaint paint;
        paint.SectionIndex = titleIndex;
        paint.SectionName = section.ClassName;
        paint.State = StateIndex(section.States);
        paint.Backdrop = BitmapBackdrop(&under, {-band.Left, -band.Top});
        PaintSectionByIndex(*model, frame, band, paint);
    }
    // The icon is drawn even when no title section exists or the picture is the frame.
    PaintCaptionIcon(metrics);
    // A picture behind the buttons, when the form section has one.
    const int titleBar = GetMaskIndex(*model, record.SectionIndex, record.SkinSection(), "TITLEBAR");
    bool anyButton = false;
    // The TITLEBAR picture needs at least one shown standard button and the system-menu border
    // icon.
    for (const TsCaptionButton& button : captions_.Standard())
        anyButton = anyButton || button.Shown();
    if (IsValidImgIndex(*model, titleBar) && anyButton && form_->BorderIcons().testFlag(framework::biSystemMenu)) {
        const TsMaskData& mask = model->ma[std::size_t(titleBar)];
        // The mask spans from two of its cell widths left of the buttons to the frame's right
        // edge, over the top border and the title.
        const int left = frame.Width() - (kTitleBarImageCount * CellWidth(mask) + ButtonsWidth());
        PaintSkinMask(frame, {left, 0, frame.Width(), metrics.TopBorder + metrics.TitleHeight}, BitmapBackdrop(&frame),
                      UseBackdrop::No, StateIndex(record.Section()->States), mask, MaskPicture(*model, mask));
    }
}

void TsSkinProvider::PaintCaptionIcon(const TsFrameMetrics& metrics) {
    const TRect& iconRect = metrics.IconRect;
    if (!IconShown() || RectIsEmpty(iconRect))
        return;
    Bitmap32& frame = *SkinData().CacheBitmap;
    const QSize size(WidthOf(iconRect), HeightOf(iconRect));
    const TPoint at{iconRect.Left, iconRect.Top};
    // TitleIcon takes precedence over the window icons. A glyph with alpha is drawn unscaled; an
    // opaque glyph is colour-keyed and scaled to the icon rect.
    if (!TitleIcon.Glyph.isNull()) {
        if (TitleIcon.Glyph.hasAlphaChannel())
            DrawIconPicture(frame, TitleIcon.Glyph, at);
        else
            DrawIconPicture(frame, KeyedGlyph(TitleIcon.Glyph).scaled(size), at);
        return;
    }
    // The form's icon, else the application's, else the system's default.
    QIcon icon = form_->windowIcon();
    if (icon.isNull())
        icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    QImage picture = icon.pixmap(size).toImage();
    // QIcon::pixmap may return a smaller image than asked, so the result is stretched to the exact
    // icon size.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DrawIconPicture(frame, picture, at);
}

void TsSkinProvider::DrawCaptionText(const TsFrameMetrics& metrics) {
    const TsSkinModel* model = Model();
    if (model == nullptr || metrics.TitleHeight <= 0 || !drawNonClientArea_)
        return;
    const int titleIndex = TitleSectionIndex();
    Bitmap32& frame = *SkinData().CacheBitmap;
    const TsSkinData& d = model->SkinData;
    const FrameWidths& m = metrics.ExtMargins;
    const bool captionSection = IsValidSkinIndex(*model, captionSectionIndex_);
    // The caption starts after the frame border, the icon (when shown), the skin's BILeft, the
    // left margin, the caption-section pad and a 4-px gap. It ends 12 px before the buttons and
    // the right margin.
    int left = metrics.FrameBorder + (IconShown() ? metrics.IconWidth : 0) + d.BILeft + m.Left +
               (captionSection ? kCaptionSectionPad : 0) + kCaptionGap;
    int right = frame.Width() - ButtonsWidth() - m.Right - kCaptionRightGap;
    const QFont font = framework::CaptionFont();
    // With ShowMainCaption off, the text is empty and only the added title may be drawn.
    const QString text = AddedTitle.ShowMainCaption ? form_->Caption() : QString();
    const QFontMetrics fontMetrics(font);
    const int textWidth = text.isEmpty() ? 0 : fontMetrics.horizontalAdvance(text);
    const int textHeight = fontMetrics.height();
    const int addedWidth = AddedTitle.Text.isEmpty() ? 0 : QFontMetrics(AddedTitle.Font).horizontalAdvance(AddedTitle.Text);
    const int top = metrics.CaptionVCenter - textHeight / 2;
    const int bottom = top + textHeight;
    framework::TAlignment alignment = captionAlignment_;
    const bool rightToLeft = form_->layoutDirection() == Qt::RightToLeft;
    // Right-to-left layout swaps left and right justification; centring is kept.
    if (rightToLeft && alignment != framework::taCenter)
        alignment = alignment == framework::taLeftJustify ? framework::taRightJustify : framework::taLeftJustify;
    const int needed = textWidth + addedWidth + kCaptionGap;
    // Right justification applies only when text, added title and gap fit; otherwise the caption
    // stays left-aligned.
    if (alignment == framework::taRightJustify && needed < right - left) {
        left = right - needed;
    } else if (alignment == framework::taCenter) {
        // For left 30, right 230 and needed 100, left becomes 80 and right becomes min(80 +
        // textWidth, 230). When needed is wider than the space, the max keeps the original left.
        left = std::max(left, left + (right - left - needed) / 2);
        right = std::min(left + textWidth, right);
    }
    const TsTextFormat format = kCaptionFormat | (rightToLeft ? DT_RTLREADING : 0);
    const TRect rect{left, top, right, bottom};
    // Stored for later use by other members of the provider.
    captionTextRect_ = rect;
    const int textSection = captionSection ? captionSectionIndex_ : titleIndex;
    const TsGeneralData* section = IsValidSkinIndex(*model, textSection) ? &model->gd[std::size_t(textSection)] : nullptr;
    const int state = section ? StateIndex(section->States) : 0;
    if (captionSection && section != nullptr) {
        // The caption section is painted 4 px wider on each side and 2 px taller above and below
        // the text, clipped to the frame. The whole frame is copied as its backdrop.
        const TRect band{rect.Left - 4, rect.Top - 2, std::min(rect.Left + textWidth, rect.Right) + 4, rect.Bottom + 2};
        const TRect clipped = IntersectRects(band, RectOf(frame));
        if (!RectIsEmpty(clipped)) {
            const Bitmap32 under = frame;
            TsSectionPaint paint;
            paint.SectionIndex = textSection;
            paint.SectionName = section->ClassName;
            paint.State = state;
            paint.Backdrop = BitmapBackdrop(&under);
            PaintSectionByIndex(*model, frame, clipped, paint);
        }
    }
    // A form under a modal window counts as disabled.
    const bool enabled = form_->isEnabled() && !blocked_;
    // State indexes above 1 are read as the active props, since Props is indexed by min(state, 1).
    TsCanvas canvas{frame, font, section ? section->Props[std::size_t(std::min(state, 1))].FontColor[FontColorEntry::fcText]
                                         : TColor(0)};
    // The glow is painted before the text so the text lands on top of it.
    if (section != nullptr && section->Props[std::size_t(std::min(state, 1))].GlowSize > 0 && !text.isEmpty()) {
        const TsGenState& look = section->Props[std::size_t(std::min(state, 1))];
        PaintTextGlow(frame, text, font, format, rect, look.GlowColor, look.GlowSize);
    }
    if (!text.isEmpty()) {
        // Forms with extended borders write the text with alpha and pass only active or not; the
        // others pass the full state index.
        if (borderForm_)
            WriteAlphaText(canvas, text, enabled, *model, state > 0, textSection, format, rect);
        else
            WriteSectionText(canvas, text, enabled, *model, state, textSection, format, rect);
    }
    // The added title after the caption.
    if (addedWidth > kAddedTitleGap) {
        // The added title follows the caption's drawn width, which is limited to the caption rect.
        const int addedLeft = left + std::min(textWidth, WidthOf(rect)) + kAddedTitleGap;
        const TRect addedRect{addedLeft, top, addedLeft + addedWidth + kAddedTitleGap, bottom};
        TColor colour = AddedTitle.FontColor;
        const TColor titleColour = section ? section->Props[std::size_t(std::min(state, 1))].FontColor[FontColorEntry::fcText]
                                           : TColor(0);
        // clNone and clWindowText take the title's text colour. Other colours on an inactive form
        // are blended halfway toward the inactive state's text colour.
        if (colour == clNone || colour == framework::clWindowText)
            colour = titleColour;
        else if (!formActive_ && section != nullptr)
            colour = LerpColor(ResolveSkinColor(colour), section->Props[0].FontColor[FontColorEntry::fcText], 0.5);
        TsCanvas added{frame, AddedTitle.Font, ResolveSkinColor(colour)};
        DrawPlainText(added, AddedTitle.Text, kCaptionFormat, addedRect);
        // For per-pixel-alpha frames, the alpha byte of each pixel in the added title rect
        // (clipped to the frame) is set to 0xFF.
        if (borderForm_)
            for (int y = std::max(0, addedRect.Top); y < std::min(frame.Height(), addedRect.Bottom); ++y)
                for (int x = std::max(0, addedRect.Left); x < std::min(frame.Width(), addedRect.Right); ++x)
                    frame.At(x, y) |= 0xFF000000u;
    }
}

bool TsSkinProvider::ButtonEnabled(const TsCaptionButton& button) const {
    // Close, maximize and minimize follow the system menu's rules, help is always enabled, and any
    // other hit code is treated as a user button.
    switch (button.HitCode) {
    case HTCLOSE: return systemMenu_->EnabledClose();
    case HTMAXBUTTON: return systemMenu_->EnabledMax();
    case HTMINBUTTON: return systemMenu_->EnabledMin();
    case HTHELP: return true;
    default: break;
    }
    const TsTitleButton* user = UserButtonOf(button.HitCode);
    return user != nullptr && user->Enabled;
}

const TsTitleButton* TsSkinProvider::UserButtonOf(int hitCode) const {
    // User buttons have hit codes counted up from kUserButtonHitBase; codes outside TitleButtons
    // give null.
    const int index = hitCode - kUserButtonHitBase;
    return index >= 0 && index < int(TitleButtons.size()) ? &TitleButtons[std::size_t(index)] : nullptr;
}

TsCaptionPaint TsSkinProvider::CaptionPaint(bool iconicImages) const {
    TsCaptionPaint paint;
    paint.Model = Model();
    paint.FormActive = formActive_;
    paint.Background = &buttonsBackground_;
    paint.BackgroundAt = buttonsBackgroundAt_;
    const TsCommonIndexes* indexes = SkinData().CommonIndexes();
    // Only when asked for and while minimized, the minimize button gets the normal title-button
    // image, big or small by its BigImage flag.
    if (iconicImages && form_ && form_->isMinimized() && indexes) {
        const TsCaptionButton& min = *captions_.Button(HTMINBUTTON);
        paint.IconicMinimizeImage =
            indexes->TitleButtons[min.BigImage ? TitleButtonIndex::tbBigNorm : TitleButtonIndex::tbSmallNorm];
    }
    return paint;
}

void TsSkinProvider::DrawCaptionButtons() {
    if (!HasFrame())
        return;
    Bitmap32& frame = *SkinData().CacheBitmap;
    // Restoring the saved background first erases the buttons' previous looks before they are
    // drawn again.
    CopyBlock(frame, buttonsBackgroundAt_.X, buttonsBackgroundAt_.Y, buttonsBackground_, RectOf(buttonsBackground_));
    const TsCaptionPaint paint = CaptionPaint(false);
    // A button with a fade shows its normal look in the frame; the fade shows the rest.
    auto draw = [&](const TsCaptionButton& button, bool enabled, const TsTitleButton* user) {
        if (!button.Shown())
            return;
        // A button with an animation is drawn in its normal look, since its animation shows any
        // other look.
        const TsPartLook look = button.Animation ? TsPartLook::Normal : button.Look;
        TsCaptionButtons::DrawButton(frame, {button.Rect.Left, button.Rect.Top}, button, look, enabled, user, paint,
                                     TsCaptionButtons::Background::Without);
    };
    // The standard buttons are drawn only with the system-menu border icon and a non-empty window
    // menu.
    if (form_->BorderIcons().testFlag(framework::biSystemMenu) && !systemMenu_->WindowMenu().empty())
        for (const TsCaptionButton& button : captions_.Standard())
            draw(button, ButtonEnabled(button), nullptr);
    const std::vector<TsCaptionButton>& users = captions_.User();
    // User buttons and TitleButtons are paired by index, up to the shorter list.
    for (std::size_t i = 0; i < users.size() && i < TitleButtons.size(); ++i)
        draw(users[i], TitleButtons[i].Enabled, &TitleButtons[i]);
}

// A button's new look: faded over the frame (the main window and the message dialog always),
// or drawn into the FrameBitmap and that part repainted.
void TsSkinProvider::RedrawCaptionButton(int hitCode) {
    TsCaptionButton* button = CaptionButton(hitCode);
    // Nothing happens until the frame is taken (frameTaken_) or when the hit code names no button.
    if (button == nullptr || !form_ || !frameTaken_)
        return;
    const TsSkinManager* manager = Manager();
    const bool glowing = manager && manager->Effects.AllowGlowing;
    constexpr unsigned kStill = pmTranslucentDrag | pmMinimizeAnimation | pmHideAnimation;
    // Fades are used for forms with extended borders or when glowing is allowed, and only for a
    // top-level window outside drags and hide or minimize animations.
    const bool animated = (borderForm_ || glowing) && !(modes_ & kStill) && form_->isWindow();
    const TsTitleButton* user = UserButtonOf(hitCode);
    if (animated) {
        if (!button->Animation) {
            const TRect rect = button->Rect;
            // The animation is made once per button. Its hover test uses the button rect copied at
            // creation, so it does not see later moves of the button.
            button->Animation = std::make_unique<TvlSBAnimation>(form_, [this, rect] {
                const QPoint at = form_ ? form_->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
                return at.x() >= rect.Left && at.x() < rect.Right && at.y() >= rect.Top && at.y() < rect.Bottom;
            });
            connect(button->Animation.get(), &TvlSBAnimation::PointerLeft, this, &TsSkinProvider::PointerLeft);
        }
        // The normal look is aimed with an empty picture; other looks get a fade picture rendered
        // with the iconic images.
        const TvlFadePicture picture = button->Look == TsPartLook::Normal
                                           ? TvlFadePicture{}
                                           : TsCaptionButtons::FadePicture(*button, button->Look, user, CaptionPaint(true),
                                                                           glowing);
        button->Animation->Aim(button->Look, picture);
        return;
    }
    // Without a fade: the button's area from what lay under the buttons, the button in its look,
    // and that rect to the screen; never over the icon.
    TsCommonData& record = SkinData();
    // A button overlapping the icon, or a missing or empty frame bitmap, leaves the frame
    // untouched.
    if (button->Rect.Left < IconRect().Right || !record.CacheBitmap || record.CacheBitmap->Empty())
        return;
    const TRect area = button->Rect;
    TsCaptionButtons::DrawButton(*record.CacheBitmap, {area.Left, area.Top}, *button, button->Look,
                                 ButtonEnabled(*button), user, CaptionPaint(true), TsCaptionButtons::Background::With);
    // Only the button's rect is repainted.
    form_->update(QtRect(area));
}

// ---------------------------------------------------------------- to the screen

// The frame around the client widget (the client paints its own part).
void TsSkinProvider::PaintNonClient(QEvent* event) {
    // Rendering first makes the bitmap current before it is copied.
    RenderFrame();
    const Bitmap32* frame = FrameBitmap();
    if (frame == nullptr || frame->Empty())
        return;
    QPainter painter(form_);
    // The client widget's rect is cut from the damaged region, since the client paints its own
    // part.
    const QRegion area = static_cast<QPaintEvent*>(event)->region() - form_->client()->geometry();
    painter.setClipRegion(area);
    if (borderForm_) {
        // Per-pixel alpha: the margin's shadow shows what lies beneath the window.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The QImage wraps the bitmap's pixel buffer in place for this draw.
        const QImage view(reinterpret_cast<const uchar*>(frame->Data()), frame->Width(), frame->Height(),
                          int(frame->BytesPerLine()), QImage::Format_ARGB32_Premultiplied);
        painter.drawImage(0, 0, view);
    } else {
        DrawOpaque(painter, {0, 0}, *frame, RectOf(*frame));
    }
}

// The client background from the FrameBitmap, then the windowless controls on it.
void TsSkinProvider::PaintClient(QEvent* event) {
    RenderFrame();
    const Bitmap32* frame = FrameBitmap();
    QWidget* client = form_->client();
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    QPainter painter(client);
    if (frame != nullptr && !frame->Empty()) {
        const TsFrameMetrics metrics = Metrics();
        painter.setClipRegion(region);
        // The client's part of the frame bitmap starts at the client offset, so the client's (0,
        // 0) shows frame pixel (ClientOffsetX, ClientOffsetY).
        DrawOpaque(painter, {0, 0}, *frame,
                   RectAt(metrics.ClientOffsetX, metrics.ClientOffsetY, client->width(), client->height()));
    }
    // Windowless children are painted even when there is no frame bitmap.
    PaintWindowlessChildren(painter, region, client, TsVisibility::Required, {0, 0});
}

// ---------------------------------------------------------------- the window region

void TsSkinProvider::ComputeRegionRects() {
    // The list is emptied first, so forms with extended borders or no model end up with no holes.
    regionRects_.clear();
    const TsSkinModel* model = Model();
    if (model == nullptr || borderForm_)
        return;
    const TsFrameMetrics metrics = Metrics();
    const int width = metrics.FrameWidth;
    if (const TsMaskData* border = SkinData().BorderMask()) {
        const Bitmap32& picture = MaskPicture(*model, *border);
        CornerKeyRuns(regionRects_, width, *border, CornerRows::Top, 0, picture);
        // The bottom corner rows are placed at the form's height minus the border mask's cell
        // height.
        CornerKeyRuns(regionRects_, width, *border, CornerRows::Bottom, metrics.FormHeight - CellHeight(*border), picture);
    }
    if (const int titleIndex = TitleSectionIndex(); IsValidSkinIndex(*model, titleIndex)) {
        const TsGeneralData& title = model->gd[std::size_t(titleIndex)];
        // The title section's own border mask adds top-corner holes as well.
        if (IsValidImgIndex(*model, title.BorderIndex)) {
            const TsMaskData& mask = model->ma[std::size_t(title.BorderIndex)];
            CornerKeyRuns(regionRects_, width, mask, CornerRows::Top, 0, MaskPicture(*model, mask));
        }
    }
}

void TsSkinProvider::BuildWindowRegion(bool redraw) {
    if (!drawNonClientArea_ || !form_ || !frameTaken_)
        return;
    const bool sizeable = form_->BorderStyle() == framework::bsSizeable || form_->BorderStyle() == framework::bsSizeToolWin;
    // Frameless forms that are neither minimized nor sizeable keep their current mask.
    if (!HasFrame() && !form_->isMinimized() && !sizeable)
        return;
    // The corner holes are recomputed only when marked stale, so repeated builds reuse them.
    if (regionStale_) {
        ComputeRegionRects();
        regionStale_ = false;
    }
    QRegion region;
    if (borderForm_) {
        // Frame and client are one window here: nothing of it is cut away; the margins only
        // let clicks through (the border form's input region).
        region = QRegion();
    } else if (form_->isMaximized()) {
        const TsFrameMetrics metrics = Metrics();
        const int sys = metrics.SysBorder;
        // A maximized form loses its system border on both sides and TopBorder at top and bottom:
        // width 1000 with sys 8 gives x 8 and width 984.
        region = QRegion(sys, metrics.TopBorder, form_->width() - 2 * sys, form_->height() - 2 * metrics.TopBorder);
    } else {
        const TsFrameMetrics metrics = Metrics();
        // The full frame minus each corner hole.
        region = QRegion(0, 0, metrics.FrameWidth, metrics.FormHeight);
        for (const TRect& hole : regionRects_)
            region -= QRegion(QtRect(hole));
    }
    windowRegion_ = region;
    // The mask is set for any non-empty region; an empty one clears an existing mask and otherwise
    // does nothing.
    if (!region.isEmpty())
        form_->setMask(region);
    else if (!form_->mask().isEmpty())
        form_->clearMask();
    if (redraw)
        form_->update();
}

} // namespace skin
