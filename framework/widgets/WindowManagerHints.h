// What the window manager is told about a window that draws its own frame: which margins of it
// are shadow rather than frame (so that placing, snapping and tiling go by the visible frame),
// and the start of a move by the window's own title. On X11 the margins are the window's
// _GTK_FRAME_EXTENTS; elsewhere only the record (FrameExtents) is kept.
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

namespace framework {

// Margins in the window's own pixels (left, top, right, bottom); empty margins remove them.
// Set again whenever the window's native window is made anew (the record is kept).
void SetFrameExtents(QWidget* window, const QMargins& extents);
// The margins set last; empty when none.
QMargins FrameExtents(const QWidget* window);

// Hands a title drag to the window manager once the pointer has travelled from where it was
// pressed: the window first catches up with the pointer, so that it ends where the pointer puts
// it. False when no window manager moves the window (it is at its new place; the caller moves it
// on with the pointer).
bool StartSystemMove(QWidget* window, QPoint travelled);

} // namespace framework
