// The metrics table; only the screen size is asked of the window system.
#include "framework/widgets/SystemMetrics.h"

#include "framework/base/SharedMetrics.h"
#include "framework/widgets/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace framework {
namespace {

constexpr std::pair<SystemMetric, int> kMetrics[] = {
    {SM_CXVSCROLL, kVerticalScrollBarWidth}, {SM_CYHSCROLL, kVerticalScrollBarWidth},
    {SM_CYCAPTION, 23},  {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},  {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},   {SM_CXICON, 32},      {SM_CYICON, 32},     {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},   {SM_CYMENU, 20},      {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},
    {SM_CXMIN, 136},     {SM_CYMIN, 39},       {SM_CXSIZE, 36},     {SM_CYSIZE, 22},
    {SM_CXFRAME, kSizingFrameWidth}, {SM_CYFRAME, kSizingFrameWidth},
    {SM_CXEDGE, 2},      {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},   {SM_CYSMICON, 16},    {SM_CYSMCAPTION, 23}, {SM_CXSMSIZE, 22},
    {SM_CYSMSIZE, 22},   {SM_CXMENUSIZE, 19},  {SM_CYMENUSIZE, 19}, {SM_CXPADDEDBORDER, 4},
    {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
};

// 800 x 600 stands for the screen only when QGuiApplication reports no primary screen, so the
// screen metrics still give a usable size before an application exists or without a display.
constexpr int kFallbackScreenWidth = 800;
constexpr int kCaptionFontPixels = 11;
constexpr int kMenuFontPixels = 11;
constexpr int kFallbackScreenHeight = 600;

// With available set, the rectangle is Qt's available geometry of the primary screen, which leaves
// out the areas the window system reserves for panels and task bars; otherwise it is the whole
// screen.
QRect ScreenRect(bool available) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QRect(0, 0, kFallbackScreenWidth, kFallbackScreenHeight);
    return available ? screen->availableGeometry() : screen->geometry();
}

} // namespace

// The screen metrics are answered before the table is searched. Both the FULLSCREEN and the
// MAXIMIZED pairs give the available rectangle, so they are equal here: a 1920 x 1080 screen with
// a 40-pixel bottom panel gives SM_CYSCREEN 1080 and SM_CYMAXIMIZED 1040.
int GetSystemMetrics(SystemMetric metric) {
    switch (metric) {
    case SM_CXSCREEN: return ScreenRect(false).width();
    case SM_CYSCREEN: return ScreenRect(false).height();
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED: return ScreenRect(true).width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED: return ScreenRect(true).height();
    default: break;
    }
    // The table is searched in order, so a metric listed twice returns its first value. A metric
    // neither listed nor answered above falls through to 0.
    for (const auto& [key, value] : kMetrics)
        if (key == metric)
            return value;
    return 0;
}

QFont CaptionFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kCaptionFontPixels);
    font.setBold(true);
    return FullyHinted(font);
}

QFont MenuFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kMenuFontPixels);
    return FullyHinted(font);
}

} // namespace framework
