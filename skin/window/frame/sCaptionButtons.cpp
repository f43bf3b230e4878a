// The caption buttons: pictures, places, the point-to-button rule, looks and one button's picture.
#include "skin/window/frame/sCaptionButtons.h"

#include <QPainter>

#include <algorithm>
#include <string>

#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sGlyphPaint.h"

namespace skin {
namespace {

// Indexes into standard_, which stores Minimize, Maximize, Close and Help in that order, while
// Place lays them out right to left as Close, Maximize, Minimize, Help, so the array order is not
// the screen order.
constexpr std::size_t kMin = 0, kMax = 1, kClose = 2, kHelp = 3;
// Width and height that cellSize returns when a button has no valid skin image, so a button with
// ImageIndex -1 still gets a 21 by 21 cell.
constexpr int kButtonWithoutImage = 21;
constexpr int kHelpGap = 6;
// Taken once, before the first visible user button; Width adds the same amount once when any user
// button is shown.
constexpr int kUserButtonsGap = 6;
// Appended to a standard button's mask PropertyName to find its glow mask under GLOBALINFO.
constexpr const char* kGlowSuffix = "GLOW0";

// Half-open test: a point on the Right or Bottom edge is outside, so a zero-width rect, as Place
// gives skipped buttons, never contains a point.
bool Contains(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// File-level, so it is shared by every TsCaptionButtons object: a press in one instance shows in
// AnyPressed of all, and EndPress or Leave in any instance clears it.
bool gPressedAnywhere = false;

} // namespace

// Only the hit codes are fixed here; images come from ChooseImages and rects from Place.
TsCaptionButtons::TsCaptionButtons() {
    standard_[kMin].HitCode = HTMINBUTTON;
    standard_[kMax].HitCode = HTMAXBUTTON;
    standard_[kClose].HitCode = HTCLOSE;
    standard_[kHelp].HitCode = HTHELP;
}

// Reuses the const lookup and casts the result back to non-const.
TsCaptionButton* TsCaptionButtons::Button(int hitCode) {
    return const_cast<TsCaptionButton*>(std::as_const(*this).Button(hitCode));
}

// The four standard codes map through the switch; any other code is read as kUserButtonHitBase
// plus an index into user_, and an unknown or out-of-range code gives nullptr, which Apply relies
// on to skip parts that are not buttons.
const TsCaptionButton* TsCaptionButtons::Button(int hitCode) const {
    switch (hitCode) {
    case HTMINBUTTON: return &standard_[kMin];
    case HTMAXBUTTON: return &standard_[kMax];
    case HTCLOSE: return &standard_[kClose];
    case HTHELP: return &standard_[kHelp];
    default: break;
    }
    const int index = hitCode - kUserButtonHitBase;
    if (index >= 0 && index < int(user_.size()))
        return &user_[std::size_t(index)];
    return nullptr;
}

// ---------------------------------------------------------------- pictures and places

void TsCaptionButtons::ChooseImages(const TsCommonIndexes* indexes, const TsSkinModel* model, bool bigForm,
                                    bool closeAlone) {
    TsCaptionButton& min = standard_[kMin];
    TsCaptionButton& max = standard_[kMax];
    TsCaptionButton& close = standard_[kClose];
    TsCaptionButton& help = standard_[kHelp];
    // Without index tables every standard button and the user image get -1, so Place falls back to
    // kButtonWithoutImage and DrawButton draws no skin glyph.
    if (indexes == nullptr) {
        for (TsCaptionButton& button : standard_)
            button.ImageIndex = -1;
        userImage_ = -1;
        return;
    }
    // A negative entry means the skin has no image of that kind, which the fallbacks below test
    // for.
    auto image = [&](TitleButtonIndex which) { return indexes->TitleButtons[which]; };
    if (bigForm) {
        min.ImageIndex = image(TitleButtonIndex::tbBigMin);
        max.ImageIndex = image(TitleButtonIndex::tbBigMax);
        help.ImageIndex = image(TitleButtonIndex::tbBigHelp);
        const int alone = image(TitleButtonIndex::tbBigCloseAlone);
        // The close-alone image is used only when asked for and present; closeAlone true with
        // alone = -1 still gives tbBigClose.
        close.ImageIndex = closeAlone && alone >= 0 ? alone : image(TitleButtonIndex::tbBigClose);
        min.BigImage = max.BigImage = close.BigImage = true;
    } else {
        close.ImageIndex = image(TitleButtonIndex::tbSmallClose);
        min.ImageIndex = image(TitleButtonIndex::tbSmallMin);
        max.ImageIndex = image(TitleButtonIndex::tbSmallMax);
        const int smallHelp = image(TitleButtonIndex::tbSmallHelp);
        // A small form without a small help image borrows the big one.
        help.ImageIndex = smallHelp >= 0 ? smallHelp : image(TitleButtonIndex::tbBigHelp);
        min.BigImage = max.BigImage = close.BigImage = false;
    }
    // Help is flagged small here, but the fallback below can still flag it big.
    help.BigImage = false;
    // With no close image at the chosen size, all four switch to the big images and are flagged
    // big together, so the buttons never mix sizes.
    if (close.ImageIndex < 0) {
        min.ImageIndex = image(TitleButtonIndex::tbBigMin);
        max.ImageIndex = image(TitleButtonIndex::tbBigMax);
        close.ImageIndex = image(TitleButtonIndex::tbBigClose);
        help.ImageIndex = image(TitleButtonIndex::tbBigHelp);
        for (TsCaptionButton& button : standard_)
            button.BigImage = true;
    }
    // All user buttons share one TITLEBUTTON mask under GLOBALINFO; without a model it is -1.
    userImage_ = model ? GetMaskIndex(*model, GetSkinIndex(*model, "GLOBALINFO"), "GLOBALINFO", "TITLEBUTTON") : -1;
}

// Needs ChooseImages first, since cell sizes come from ImageIndex and the vertical placement from
// BigImage.
void TsCaptionButtons::Place(const TsFrameMetrics& metrics, const TsSkinModel& model, const TsCommonIndexes* indexes,
                             const TsCaptionRules& rules, const std::vector<TsTitleButton>& titleButtons) {
    const TsSkinData& d = model.SkinData;
    auto cellSize = [&](int imageIndex, bool width) {
        if (!IsValidImgIndex(model, imageIndex))
            return kButtonWithoutImage;
        const TsMaskData& mask = model.ma[std::size_t(imageIndex)];
        return width ? CellWidth(mask) : CellHeight(mask);
    };
    auto image = [&](TitleButtonIndex which) { return indexes ? indexes->TitleButtons[which] : -1; };
    const int centre = metrics.CaptionVCenter;
    // Every button gets Close's cell height, whatever its own image's height.
    const int height = cellSize(standard_[kClose].ImageIndex, false);
    // Spacing applies only on big forms; on small forms buttons sit edge to edge.
    const int space = d.BISpace * (metrics.BigForm ? 1 : 0);
    // Example: FrameWidth 800, BIRight 4, ExtMargins.Right 0 and FrameBorder 4 give x = 792; a
    // 26-wide Close spans 766 to 792 and, with BISpace 2 on a big form, Maximize ends at 764.
    int x = metrics.FrameWidth - d.BIRight - metrics.ExtMargins.Right - metrics.FrameBorder;
    // With BISPACE -2 neighbouring buttons overlap by 2 pixels.
    auto place = [&](TsCaptionButton& button, int width) {
        // Big buttons with BIVAlign 1 hang from ButtonsTop; others are centred on the caption,
        // e.g. centre 15 and height 18 give top 6.
        const int top = button.BigImage && d.BIVAlign == 1 ? metrics.ButtonsTop : centre - height / 2;
        button.Rect = {x - width, top, x, top + height};
        x = button.Rect.Left - space;
    };
    // Each button first collapses to an empty rect at the starting x, so one skipped below keeps
    // zero width and is never hit.
    for (TsCaptionButton& button : standard_)
        button.Rect = {x, centre, x, centre};
    // Without a system menu no standard button is placed and user buttons start at the right edge.
    if (rules.SystemMenu) {
        place(standard_[kClose], cellSize(standard_[kClose].ImageIndex, true));
        TsCaptionButton& max = standard_[kMax];
        if (rules.VisibleMax) {
            const bool big = max.BigImage;
            // The Maximize picture is picked per state here, replacing what ChooseImages set: the
            // restore image while maximized.
            max.ImageIndex = rules.Maximized ? image(big ? TitleButtonIndex::tbBigNorm : TitleButtonIndex::tbSmallNorm)
                                             : image(big ? TitleButtonIndex::tbBigMax : TitleButtonIndex::tbSmallMax);
            place(max, cellSize(max.ImageIndex, true));
        }
        TsCaptionButton& min = standard_[kMin];
        if (rules.VisibleMin) {
            const bool big = min.BigImage;
            // Minimize shows the restore image only for an iconic form that is not the main form.
            const bool restore = rules.Iconic && !rules.MainForm;
            min.ImageIndex = restore ? image(big ? TitleButtonIndex::tbBigNorm : TitleButtonIndex::tbSmallNorm)
                                     : image(big ? TitleButtonIndex::tbBigMin : TitleButtonIndex::tbSmallMin);
            place(min, cellSize(min.ImageIndex, true));
        }
        if (rules.HelpIcon) {
            x -= kHelpGap;
            place(standard_[kHelp], cellSize(standard_[kHelp].ImageIndex, true));
        }
    }
    // user_ is resized to titleButtons on each call so its indexes, and thus the hit codes, line
    // up with titleButtons; invisible entries keep an empty rect.
    user_.resize(titleButtons.size());
    bool gapTaken = false;
    for (std::size_t i = 0; i < titleButtons.size(); ++i) {
        TsCaptionButton& button = user_[i];
        button.HitCode = kUserButtonHitBase + int(i);
        button.BigImage = false;
        button.Rect = {x, centre, x, centre};
        const TsTitleButton& user = titleButtons[i];
        if (!user.Visible)
            continue;
        if (!gapTaken) {
            x -= kUserButtonsGap;
            gapTaken = true;
        }
        const bool skinned = IsValidImgIndex(model, userImage_);
        // A user button takes the shared skin image only if it asks for skin data and the
        // TITLEBUTTON mask exists.
        button.ImageIndex = user.UseSkinData && skinned ? userImage_ : -1;
        // Width is the larger of glyph width + 2 and the cell width (21 without a skin mask); a
        // 16-pixel glyph with a 24-wide cell gives 24, a 30-pixel glyph gives 32.
        place(button, std::max(user.Glyph.width() + 2, skinned ? cellSize(userImage_, true) : kButtonWithoutImage));
    }
}

// Sums the rects Place left, so it matches only when called after Place with the same bigForm and
// system-menu state; Close adds no space, every other shown button adds its width plus space.
int TsCaptionButtons::Width(const TsSkinData& skin, bool bigForm, bool systemMenu) const {
    const int space = skin.BISpace * (bigForm ? 1 : 0);
    int width = skin.BIRight;
    if (systemMenu) {
        width += WidthOf(standard_[kClose].Rect);
        for (std::size_t i : {kMax, kMin, kHelp})
            if (standard_[i].Shown())
                width += WidthOf(standard_[i].Rect) + space;
    }
    bool anyUser = false;
    for (const TsCaptionButton& button : user_)
        if (button.Shown()) {
            width += WidthOf(button.Rect) + space;
            anyUser = true;
        }
    if (anyUser)
        width += kUserButtonsGap;
    return width;
}

// ---------------------------------------------------------------- the point-to-button rule

int TsCaptionButtons::HitTest(TPoint point, TsButtonRules rules, const TsCaptionRules& form,
                              const std::vector<TsTitleButton>& titleButtons) const {
    // The own frame and the extended border differ only in the cases commented below.
    const bool border = rules == TsButtonRules::ExtendedBorder;
    if (Contains(standard_[kClose].Rect, point)) {
        if (!form.SystemMenu) {
            // Without a system menu, the own frame takes Close's place as the client's and looks
            // no further; the extended border goes on to the other buttons.
            if (!border)
                return kNoButton;
        } else if (border && !form.VisibleClose) {
            // The extended border answers nothing over a Close the window's menu lacks; the own
            // frame treats it as a disabled Close (part of the title).
            return HTNOWHERE;
        } else {
            // A disabled Close answers as the title, so the area still drags the window.
            return form.EnabledClose ? HTCLOSE : HTCAPTION;
        }
    }
    // Maximize answers when maximize is enabled, or when restore is enabled and the form is not
    // iconic; otherwise it counts as title.
    if (form.VisibleMax && Contains(standard_[kMax].Rect, point))
        return form.EnabledMax || (form.EnabledRestore && !form.Iconic) ? HTMAXBUTTON : HTCAPTION;
    // The extended border counts Minimize of an iconic form as shown even without a system menu.
    const bool minimize = form.VisibleMin || (border && form.Iconic);
    if (minimize && Contains(standard_[kMin].Rect, point))
        return form.EnabledMin || form.Iconic ? HTMINBUTTON : HTCAPTION;
    if (form.HelpIcon && Contains(standard_[kHelp].Rect, point))
        return HTHELP;
    // Bounded by the shorter list, so a titleButtons list that grew since Place never indexes past
    // user_.
    for (std::size_t i = 0; i < user_.size() && i < titleButtons.size(); ++i) {
        const TsTitleButton& user = titleButtons[i];
        if (!user_[i].Shown() || !Contains(user_[i].Rect, point) || (border && !user.Visible))
            continue;
        if (user.Enabled)
            return kUserButtonHitBase + int(i);
        // A disabled button: the own frame gives the point to the client; the extended border
        // looks at the next button.
        if (!border)
            return kNoButton;
    }
    return kNoButton;
}

// ---------------------------------------------------------------- looks

TsPartTracker::Change TsCaptionButtons::Apply(TsPartTracker::Change change) {
    // Copies each changed part's new look onto its button and returns the change untouched, so
    // callers can still repaint every part, including ones that are not buttons.
    for (const TsPartTracker::PartChange& part : change)
        if (TsCaptionButton* button = Button(part.Part))
            button->Look = part.Now;
    return change;
}

TsPartTracker::Change TsCaptionButtons::Move(int hitCode) { return Apply(tracker_.Move(hitCode)); }

TsPartTracker::Change TsCaptionButtons::Press(int hitCode) {
    // The shared flag is set before the tracker sees the press.
    gPressedAnywhere = true;
    return Apply(tracker_.Press(hitCode));
}

TsPartTracker::Change TsCaptionButtons::EndPress() {
    gPressedAnywhere = false;
    return Apply(tracker_.EndPress());
}

TsPartTracker::Change TsCaptionButtons::Leave() {
    gPressedAnywhere = false;
    return Apply(tracker_.Leave());
}

bool TsCaptionButtons::AnyPressed() { return gPressedAnywhere; }

// Drops the animation of each standard and user button.
void TsCaptionButtons::DropAnimations() {
    for (TsCaptionButton& button : standard_)
        button.Animation.reset();
    for (TsCaptionButton& button : user_)
        button.Animation.reset();
}

// ---------------------------------------------------------------- one button's picture

void TsCaptionButtons::DrawButton(Bitmap32& target, TPoint at, const TsCaptionButton& button, TsPartLook look,
                                  bool enabled, const TsTitleButton* user, const TsCaptionPaint& paint,
                                  Background background) {
    const TsSkinModel* model = paint.Model;
    if (model == nullptr)
        return;
    // The target area takes the button rect's clamped size; drawing goes background, then skin
    // glyph, then user glyph on top.
    const int width = WidthOf(button.Rect, Clamp::Yes);
    const int height = HeightOf(button.Rect, Clamp::Yes);
    // Reads the background at the rect's offset from BackgroundAt, e.g. Left 766 with
    // BackgroundAt.X 700 reads from column 66.
    if (background == Background::With && paint.Background)
        CopyBlock(target, at.X, at.Y, *paint.Background,
                  RectAt(button.Rect.Left - paint.BackgroundAt.X, button.Rect.Top - paint.BackgroundAt.Y, width, height));
    // Minimize uses IconicMinimizeImage when one is given, ahead of its own ImageIndex.
    const int index =
        button.HitCode == HTMINBUTTON && paint.IconicMinimizeImage >= 0 ? paint.IconicMinimizeImage : button.ImageIndex;
    // Standard buttons pass no user and draw the skin glyph whenever the index is valid; user
    // buttons do so only with UseSkinData.
    if ((user == nullptr || user->UseSkinData) && IsValidImgIndex(*model, index)) {
        const TsMaskData& mask = model->ma[std::size_t(index)];
        // Only the Normal look goes faint, and only when the form is inactive or the button
        // disabled; Hot and Pressed never do.
        const bool faint = look == TsPartLook::Normal && (!paint.FormActive || !enabled);
        PaintSkinGlyph(target, at, int(look), TsBackdrop{}, mask, faint ? GlyphMode::Faint : GlyphMode::Normal,
                       MaskPicture(*model, mask));
    }
    if (user != nullptr && !user->Glyph.isNull()) {
        const QImage& glyph = user->Glyph;
        // A pressed glyph moves one pixel right and down.
        const int shift = look == TsPartLook::Pressed ? 1 : 0;
        // A glyph without alpha goes through KeyedGlyph first; it is centred in the rect, e.g.
        // width 24 and glyph 16 give offset 4.
        DrawIconPicture(target, glyph.hasAlphaChannel() ? glyph : KeyedGlyph(glyph),
                        {at.X + (width - glyph.width()) / 2 + shift, at.Y + (height - glyph.height()) / 2 + shift});
    }
}

TvlFadePicture TsCaptionButtons::FadePicture(const TsCaptionButton& button, TsPartLook look, const TsTitleButton* user,
                                             const TsCaptionPaint& paint, bool glowing) {
    TvlFadePicture picture;
    const TsSkinModel* model = paint.Model;
    const TRect& rect = button.Rect;
    picture.At = {rect.Left, rect.Top};
    if (model == nullptr)
        return picture;
    // Only Minimize, Maximize and Close look for a glow mask; Help and user buttons always take
    // the plain path.
    const bool glowButton = button.HitCode == HTMINBUTTON || button.HitCode == HTMAXBUTTON || button.HitCode == HTCLOSE;
    if (glowing && look == TsPartLook::Hot && glowButton && IsValidImgIndex(*model, button.ImageIndex)) {
        // If no mask carries this name the glow is skipped and the normal picture is drawn.
        const std::string name = model->ma[std::size_t(button.ImageIndex)].PropertyName + kGlowSuffix;
        const int glow = FindMask(*model, "GLOBALINFO", name);
        if (IsValidImgIndex(*model, glow)) {
            const TsMaskData& mask = model->ma[std::size_t(glow)];
            const TsSkinData& d = model->SkinData;
            // Each kind has its own margin; the glow picture is placed that many pixels up and
            // left of the button.
            const int margin = button.HitCode == HTCLOSE       ? d.BIconCloseGlowMargin
                               : button.HitCode == HTMAXBUTTON ? d.BIconMaxGlowMargin
                                                                : d.BIconMinGlowMargin;
            // The first cell is clipped to the mask picture so the copy stays inside it.
            const TRect cell = IntersectRects(CellRect(mask, 0), RectOf(MaskPicture(*model, mask)));
            picture.Image.SetSize(WidthOf(cell, Clamp::Yes), HeightOf(cell, Clamp::Yes));
            CopyBlock(picture.Image, 0, 0, MaskPicture(*model, mask), cell);
            picture.At = {rect.Left - margin, rect.Top - margin};
            return picture;
        }
    }
    picture.Image.SetSize(WidthOf(rect, Clamp::Yes), HeightOf(rect, Clamp::Yes));
    // Enabled is passed true, so faintness here depends only on FormActive.
    DrawButton(picture.Image, {0, 0}, button, look, true, user, paint, Background::With);
    return picture;
}

// ---------------------------------------------------------------- pictures of the title

void DrawIconPicture(Bitmap32& dst, const QImage& icon, TPoint at) {
    // Blends the icon over dst pixel by pixel; rows and columns outside dst are skipped, which
    // clips negative or overhanging positions.
    const QImage picture = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        if (at.Y + y < 0 || at.Y + y >= dst.Height())
            continue;
        const auto* source = reinterpret_cast<const Pixel*>(picture.constScanLine(y));
        std::span<Pixel> row = dst.Row(at.Y + y);
        for (int x = 0; x < picture.width(); ++x) {
            if (at.X + x < 0 || at.X + x >= dst.Width())
                continue;
            // colour := (s * a + d * (255 - a) + 127) / 255 per channel.
            const Pixel s = source[x];
            const int a = int(s >> 24);
            Pixel& d = row[std::size_t(at.X + x)];
            auto channel = [&](int shift) {
                const int sc = int((s >> shift) & 0xFF), dc = int((d >> shift) & 0xFF);
                // Example: source 200, destination 100, alpha 128 gives (25600 + 12700 + 127) /
                // 255 = 150.
                return Pixel((sc * a + dc * (255 - a) + 127) / 255) << shift;
            };
            const Pixel colour = channel(16) | channel(8) | channel(0);
            // Written only when the colour changes, and then as opaque; alpha 0 reproduces the
            // destination colour, so such pixels keep even their alpha.
            if (colour != (d & 0x00FFFFFFu))
                d = colour | 0xFF000000u;
        }
    }
}

// Every pixel whose colour equals kKeyPixel becomes 0, fully transparent; every other pixel
// becomes opaque, dropping any alpha. The argument image is not changed.
QImage KeyedGlyph(const QImage& glyph) {
    QImage keyed = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<Pixel*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) == kKeyPixel ? 0u : row[x] | 0xFF000000u;
    }
    return keyed;
}

} // namespace skin
