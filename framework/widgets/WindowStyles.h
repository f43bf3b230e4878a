// The platform's style bits of a window, as the skin engine's adapters read them (the window's
// style, its extended style and its class's style), worked out in one place from what a widget
// is and how it is set: a push button that is the default one has BS_DEFPUSHBUTTON, a label
// showing a picture SS_BITMAP, a dialog without a close button CS_NOCLOSE, and so on.
#pragma once

#include <cstdint>

class QWidget;

namespace framework {

// Window styles. WS_TABSTOP and WS_MAXIMIZEBOX share a bit (and WS_GROUP and WS_MINIMIZEBOX):
// the first meaning is a child window's, the second a top-level window's.
inline constexpr std::uint32_t WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u, WS_MINIMIZE = 0x20000000u,
                               WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u, WS_MAXIMIZE = 0x01000000u,
                               WS_CAPTION = 0x00C00000u, WS_BORDER = 0x00800000u, WS_DLGFRAME = 0x00400000u,
                               WS_SYSMENU = 0x00080000u, WS_THICKFRAME = 0x00040000u,
                               WS_MINIMIZEBOX = 0x00020000u, WS_MAXIMIZEBOX = 0x00010000u,
                               WS_TABSTOP = 0x00010000u, DS_MODALFRAME = 0x80u;
// Push-button types (the low four bits of a button's style) and flags.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3,
                               BS_RADIOBUTTON = 4, BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7,
                               BS_AUTORADIOBUTTON = 9, BS_OWNERDRAW = 11, BS_TYPEMASK = 0xF,
                               BS_MULTILINE = 0x2000;
// Static controls (the low five bits) and the size grip of a scroll bar.
inline constexpr std::uint32_t SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_ICON = 3, SS_BITMAP = 14,
                               SBS_SIZEGRIP = 0x10;
// A tab control drawn as buttons, a flat tool bar (the values the adapters test).
inline constexpr std::uint32_t TCS_BUTTONS = 0x2000, TBSTYLE_FLAT = 0x200;
// Extended styles.
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x80u, WS_EX_CONTEXTHELP = 0x400u, WS_EX_RIGHT = 0x1000u,
                               WS_EX_RTLREADING = 0x2000u, WS_EX_STATICEDGE = 0x20000u,
                               WS_EX_LAYERED = 0x80000u;
// Class style: the window menu has no Close.
inline constexpr std::uint32_t CS_NOCLOSE = 0x200u;

struct WindowStyleBits {
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    std::uint32_t ClassStyle = 0;
};

// The bits the platform would give the widget's window now; all zero for no widget.
WindowStyleBits WindowStyleOf(const QWidget* widget);

} // namespace framework
