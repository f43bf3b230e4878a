// The frame's metrics as a pure function of what they depend on (the form's style and state,
// the system's metrics, the skin's title values and the extended-border margins), and the one
// hit test of a frame's sizing edges. The provider gathers the input once per use; the tests
// give it as tables.
//
//   with an extended border (the main window):     0   14 22                    477 485  499
//      +--------------------------------------+     margin |icon| caption ...  |Close|
//      |  margin (shadow), ExtMargins         |     title strip TITLEHEIGHT (31) from y 14
//      |  +-- frame, BORDERWIDTH --------+    |     client at (22, 45), 455 x 296
//      |  |  title strip                 |    |
//      |  |  +-- client --------------+  |    |
#pragma once

#include "framework/widgets/Forms.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/SkinTypes.h"

namespace skin {

struct TsFrameInput {
    // The form.
    int ClientWidth = 0;
    int ClientHeight = 0;
    framework::TFormBorderStyle BorderStyle = framework::bsSizeable;
    bool Minimized = false;
    bool Maximized = false;
    bool MainForm = false; // the application's main form (it keeps its width when iconic)
    // A TvlBorderForm shows the frame (a skin is in force and extended borders are on).
    bool ExtendedBorder = false;
    // The system's metrics of the form's own frame.
    int SizingFrame = 4;   // SM_CXFRAME
    int DialogFrame = 3;   // SM_CXDLGFRAME
    int Caption = 23;      // SM_CYCAPTION
    int SmallCaption = 23; // SM_CYSMCAPTION
    // The skin's GLOBALINFO values. BORDERWIDTH is the extended border's frame, and without
    // one the least width of the form's own frame.
    int BorderWidth = 0;  // BORDERWIDTH
    int TitleHeight = 0;  // TITLEHEIGHT
    int MaxHeight = 0;    // MAXHEIGHT
    int CenterOffset = 0; // CENTEROFFSET
    int BITop = 0;
    int BILeft = 0;
    // The manager's extended-border margins (used only with ExtendedBorder).
    FrameWidths ExtMargins;
    // The title's icon: shown at all, and TitleIcon's size (0: from the title's height).
    bool IconShown = false;
    int IconWidth = 0;
    int IconHeight = 0;
};

struct TsFrameMetrics {
    bool HasFrame = false;
    bool HasTitle = false;
    bool BigForm = false;  // bsSingle or bsSizeable: the large caption buttons
    bool Sizeable = false; // bsSizeable or bsSizeToolWin
    // The form's own system frame.
    int SysBorder = 0;
    int SysTitleHeight = 0;
    int FormWidth = 0;
    int FormHeight = 0;
    // The skinned frame.
    int FrameBorder = 0;
    int TopBorder = 0;
    int TitleHeight = 0;
    FrameWidths ExtMargins;
    int FrameWidth = 0;
    int FrameHeight = 0;
    int ClientOffsetX = 0;
    int ClientOffsetY = 0;
    // Where the form's own window lies in the frame (an extended border's offsets; 0 without).
    TPoint FormOrigin;
    // The title.
    int CaptionVCenter = 0;
    int CaptionBottom = 0;
    int ButtonsTop = 0; // top of large buttons aligned to the top (BIVALIGN 1)
    TRect IconRect;     // Right == Left when no icon shows
    int IconWidth = 0;
    int IconHeight = 0;
};

TsFrameMetrics FrameMetrics(const TsFrameInput& in);

// The icon's side for a title height: up to 8 -> 1, 9 to 16 -> 8, taller -> 16.
int IconSideFor(int titleHeight);

// The sizing edge under a point: the bands are the edge widths measured inwards from outer, and
// the point falls in one cell of a 3 x 3 table (top wins over bottom, left over right where the
// bands overlap); HTNOWHERE in the middle cell.
int SizingHitTest(const TRect& outer, const FrameWidths& bands, TPoint point);

} // namespace skin
