// The frame's formulas, and the sizing edges' table.
#include "skin/window/frame/sFrameMetrics.h"

#include <algorithm>

#include "skin/pixels/SkinLimits.h"
#include "skin/window/frame/sNonClient.h"

namespace skin {
namespace {

using framework::TFormBorderStyle;

constexpr int kIconicWidth = 160;
constexpr int kIconicTitleSlack = 2;
constexpr int kMaximizedCentreShift = 2;
constexpr int kMaximizedButtonsTop = 4;

int SysBorderOf(TFormBorderStyle style, const TsFrameInput& in) {
    switch (style) {
    case framework::bsSizeable:
    case framework::bsSizeToolWin: return in.SizingFrame;
    case framework::bsNone: return 0;
    default: return in.DialogFrame;
    }
}

} // namespace

int IconSideFor(int titleHeight) { return titleHeight <= 8 ? 1 : titleHeight <= 16 ? 8 : 16; }

TsFrameMetrics FrameMetrics(const TsFrameInput& in) {
    using framework::bsSingle;
    using framework::bsSizeable;
    TsFrameMetrics m;
    const TFormBorderStyle style = in.BorderStyle;
    const bool ext = in.ExtendedBorder;
    // An iconic form other than the main form shrinks to its title.
    const bool iconicChild = in.Minimized && !in.MainForm;
    m.HasFrame = style != framework::bsNone;
    m.HasTitle = m.HasFrame || in.Minimized;
    m.BigForm = style == bsSingle || style == bsSizeable;
    m.Sizeable = style == bsSizeable || style == framework::bsSizeToolWin;

    // The form's own system frame. Here it is the provider's to size: without an extended border
    // the skinned frame is drawn in it, so it is as wide as the skin's border (never narrower
    // than the system's), and the skin's border shows whole beside the client on every side.
    m.SysBorder = SysBorderOf(style, in);
    if (!ext && m.SysBorder > 0)
        m.SysBorder = std::max(m.SysBorder, in.BorderWidth);
    const bool tool = style == framework::bsToolWindow || style == framework::bsSizeToolWin;
    m.SysTitleHeight = !m.HasTitle ? 0 : tool && !in.Minimized ? in.SmallCaption : in.Caption;
    m.FormWidth = in.ClientWidth + 2 * m.SysBorder;
    m.FormHeight = in.ClientHeight + m.SysTitleHeight + 2 * m.SysBorder;

    // The skinned frame.
    m.FrameBorder = ext ? in.BorderWidth : m.SysBorder;
    m.TopBorder = ext ? 0 : m.SysBorder;
    m.TitleHeight = !m.HasTitle ? 0 : ext ? in.TitleHeight : m.SysTitleHeight;
    m.ExtMargins = ext ? in.ExtMargins : FrameWidths{};
    const FrameWidths& margins = m.ExtMargins;
    const int grown = ext ? m.FrameBorder - m.SysBorder : 0; // each side's frame beyond the system's
    m.FrameWidth = (iconicChild ? kIconicWidth : m.FormWidth + 2 * grown) + margins.Left + margins.Right;
    m.FrameHeight = iconicChild ? m.TopBorder + m.TitleHeight + kIconicTitleSlack : m.FormHeight;
    if (ext)
        m.FrameHeight +=
            grown + (m.TitleHeight - m.SysTitleHeight - m.SysBorder) + margins.Top + margins.Bottom;
    m.ClientOffsetX = ext ? m.FrameBorder + margins.Left : (m.FormWidth - in.ClientWidth) / 2;
    m.ClientOffsetY = ext ? m.TitleHeight + margins.Top
                          : m.FormHeight - in.ClientHeight - (m.HasFrame ? m.FrameBorder : 0);
    // The skin's values are held to ranges when read; this is the last guard, where the window
    // and its frame image take their sizes, against whatever the client's size adds.
    const WindowSize form = ClampWindowSize(m.FormWidth, m.FormHeight);
    const WindowSize frame = ClampWindowSize(m.FrameWidth, m.FrameHeight);
    m.FormWidth = form.Width;
    m.FormHeight = form.Height;
    m.FrameWidth = frame.Width;
    m.FrameHeight = frame.Height;
    if (ext)
        m.FormOrigin = {in.BorderWidth - m.SysBorder + margins.Left,
                        margins.Top + in.TitleHeight - m.SysBorder - m.SysTitleHeight};

    // The caption's centre line: with an extended border the middle of the lower M rows of the
    // title strip (M = MAXHEIGHT, or TITLEHEIGHT without it).
    if (ext) {
        const int lower = in.MaxHeight != 0 ? in.MaxHeight : in.TitleHeight;
        const bool offset = !in.Maximized || in.TitleHeight == in.MaxHeight;
        m.CaptionVCenter = margins.Top + m.TitleHeight - (lower - lower / 2) + (offset ? in.CenterOffset : 0);
    } else {
        m.CaptionVCenter = m.TitleHeight / 2 + m.SysBorder / 2;
    }
    if (in.Maximized)
        m.CaptionVCenter += kMaximizedCentreShift;
    m.CaptionBottom = ext ? m.TitleHeight + margins.Top : m.TopBorder + m.TitleHeight;
    if (ext) {
        if (!in.Maximized)
            m.ButtonsTop = margins.Top + in.BITop;
        else
            m.ButtonsTop = margins.Top + kMaximizedButtonsTop + std::max(0, in.TitleHeight - in.MaxHeight);
    } else if (in.Maximized) {
        m.ButtonsTop = in.SizingFrame - 1;
    }

    // The icon.
    m.IconWidth = in.IconWidth != 0 ? in.IconWidth : IconSideFor(m.TitleHeight);
    m.IconHeight = in.IconHeight != 0 ? in.IconHeight : IconSideFor(m.TitleHeight);
    const int iconLeft = m.FrameBorder + in.BILeft + margins.Left;
    if (in.IconShown) {
        const int top = m.CaptionVCenter - m.IconHeight / 2;
        m.IconRect = {iconLeft, top, iconLeft + m.IconWidth, top + m.IconHeight};
    } else {
        m.IconRect = {iconLeft, m.CaptionVCenter, iconLeft, m.CaptionVCenter};
    }
    return m;
}

int SizingHitTest(const TRect& outer, const FrameWidths& bands, TPoint point) {
    static constexpr int kCodes[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT},
        {HTLEFT, HTNOWHERE, HTRIGHT},
        {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT},
    };
    const int row = point.Y < outer.Top + bands.Top ? 0 : point.Y >= outer.Bottom - bands.Bottom ? 2 : 1;
    const int column = point.X < outer.Left + bands.Left ? 0 : point.X >= outer.Right - bands.Right ? 2 : 1;
    return kCodes[row][column];
}

} // namespace skin
