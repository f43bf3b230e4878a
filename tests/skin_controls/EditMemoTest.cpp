// The skinned edit and memo on real widgets: the memo's bars from the skin (the arrow pictures,
// the disabled blend of an empty log, a line at once and the repeat of a held arrow paced by its
// tick, the thumb dragged to the end, right clicks that do nothing, appended lines that move the
// thumb), the skin's removal that keeps the log, and the edit's cold, hot and disabled looks with
// its halo and a text that does not move between them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QStyle>

#include <memory>
#include <vector>

#include "TestControls.h"
#include "TestSkin.h"
#include "framework/core/SkinCommand.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sMemo.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/ColorOps.h"
#include "skin/render/sGlow.h"
#include "skin/window/sOverlay.h"
#include "skin/window/sWidgetAccess.h"
#include "skin/window/vlSBUtilsEdit.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Pointer.h"

namespace skin::testing {
namespace {

using testing_support::MoveTo;
using testing_support::Press;
using testing_support::Release;

constexpr int kWindowMessageVScroll = 277;

// The bar's colour channels of a pixel.
int Blue(Pixel p) { return int(p & 0xFF); }
int Green(Pixel p) { return int((p >> 8) & 0xFF); }
int Red(Pixel p) { return int((p >> 16) & 0xFF); }

// What a disabled bar over a flat colour c keeps of a pixel: 153/256 of itself, the rest c.
Pixel Washed(Pixel pixel, TColor c) {
    const auto channel = [](int ch, int cc) { return (cc * 256 + (ch - cc) * 153) >> 8; };
    return 0xFF000000u | Pixel(channel(Red(pixel), RedOf(c))) << 16 | Pixel(channel(Green(pixel), GreenOf(c))) << 8 |
           Pixel(channel(Blue(pixel), BlueOf(c)));
}

Pixel Opaque(Pixel pixel) { return pixel | 0xFF000000u; }

// The memo of the log on a flat blue panel, and the filter edit beside it.
class EditMemo : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(0);
        window_ = std::make_unique<QWidget>();
        window_->resize(520, 260);
        panel_ = new TTestControl(window_.get(), 51, "TESTFLAT");
        panel_->setGeometry(0, 0, 520, 260);
        memo_ = new TsMemo(panel_);
        memo_->setGeometry(10, 10, 445, 165);
        memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit_ = new TsEdit(panel_);
        edit_->setGeometry(10, 200, 65, 21);
        ShowExposed(window_.get());
    }
    void TearDown() override {
        window_.reset();
        QApplication::setCursorFlashTime(1000);
    }
    void AddLines(int count) {
        for (int i = 0; i < count; ++i)
            memo_->AddLine("line " + std::to_string(memo_->LineCount()));
        QApplication::processEvents();
    }
    TvlEditWnd& Handler() { return *memo_->ScrollAdapter(); }
    QScrollBar& Vertical() { return *memo_->verticalScrollBar(); }
    QScrollBar& Horizontal() { return *memo_->horizontalScrollBar(); }
    // A point of a part of the vertical bar: the middle of its thickness, at along.
    static QPoint OnVertical(int along) { return {8, along}; }
    QPoint DownArrow() { return OnVertical(Vertical().height() - 5); }
    const TsSkinModel& Skin() { return TestManager().Model(); }

    std::unique_ptr<QWidget> window_;
    TTestControl* panel_ = nullptr;
    TsMemo* memo_ = nullptr;
    TsEdit* edit_ = nullptr;
};

// Records the scroll commands the memo hears.
class ScrollCommands : public QObject {
public:
    std::vector<std::pair<int, std::intptr_t>> Heard;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == framework::kSkinCommandEventType) {
            const auto* command = static_cast<framework::SkinCommandEvent*>(event);
            if (command->Command() == SKC_BEFORE_SCROLL || command->Command() == SKC_AFTER_SCROLL)
                Heard.emplace_back(command->Command(), command->LParam());
        }
        return false;
    }
};

TEST_F(EditMemo, BarsAreAsThickAsTheSkinsAndLieWhereTheGeometrySays) {
    ASSERT_NE(memo_->ScrollAdapter(), nullptr);
    EXPECT_EQ(memo_->frameWidth(), TvlEditWnd::kFrameWidth);
    TvlAreaInput area;
    area.Width = memo_->width();
    area.Height = memo_->height();
    area.Edges = {2, 2, 2, 2};
    area.Thickness = Handler().Thickness();
    area.HasHorizontal = area.HasVertical = true;
    const TvlAreaLayout layout = AreaLayout(area);
    const auto inMemo = [this](const QWidget& bar) { return QRect(bar.mapTo(memo_, QPoint(0, 0)), bar.size()); };
    EXPECT_EQ(inMemo(Vertical()), QRect(layout.Vertical.Left, layout.Vertical.Top, 17, 144));
    EXPECT_EQ(inMemo(Horizontal()), QRect(layout.Horizontal.Left, layout.Horizontal.Top, 424, 17));
    EXPECT_EQ(memo_->viewport()->geometry(), QRect(2, 2, 424, 144));
}

TEST_F(EditMemo, ArrowPicturesAndTheDisabledBlendOfAnEmptyLog) {
    // The glyph of the up arrow: an opaque pixel of its first cell, where the geometry puts it.
    const TsCommonIndexes& indexes = TestManager().CommonIndexes();
    const TsMaskData& glyph = Skin().ma[std::size_t(indexes.ScrollButtons[ScrollButtonSide::sbTop].Glyph)];
    const Bitmap32& picture = MaskPicture(Skin(), glyph);
    const TvlBarInput input = Handler().BarInput(TvlBarKind::Vertical);
    const TvlBarPieces pieces = BarPieces(input, ThumbGeometry(input), true);
    const TPoint origin = GlyphOrigin(input, pieces, TvlGlyphPlace::FirstArrow, CellWidth(glyph), CellHeight(glyph));
    const TPoint centre{CellWidth(glyph) / 2, CellHeight(glyph) / 2};
    const Pixel ink = picture.At(glyph.Area.Left + centre.X, glyph.Area.Top + centre.Y);
    ASSERT_NE(ink & 0xFFFFFFu, kKeyPixel) << "the glyph's centre is drawn";

    // Empty: both bars are unavailable and blended into the panel's blue.
    EXPECT_FALSE(Handler().Available(TvlBarKind::Vertical));
    EXPECT_FALSE(Handler().Available(TvlBarKind::Horizontal));
    const Bitmap32 empty = Handler().RenderBar(TvlBarKind::Vertical);
    ASSERT_FALSE(empty.Empty());
    EXPECT_EQ(empty.At(origin.X + centre.X, origin.Y + centre.Y), Washed(Opaque(ink), kFlatBlue));
    // No thumb is drawn: the track's middle is the washed track colour all along.
    const TColor track = Skin().gd[std::size_t(indexes.ScrollBars[ScrollBarKind::sb1V].Section)].Props[TsLook::Normal].Color;
    const Pixel washedTrack = Washed(Opaque(PixelOfColor(track)), kFlatBlue);
    for (int y = 30; y < 110; y += 10)
        EXPECT_EQ(empty.At(8, y), washedTrack) << y;

    // With lines the bar is available and the arrow shows its own picture.
    AddLines(100);
    Vertical().setValue(0);
    EXPECT_TRUE(Handler().Available(TvlBarKind::Vertical));
    const Bitmap32 lined = Handler().RenderBar(TvlBarKind::Vertical);
    EXPECT_EQ(lined.At(origin.X + centre.X, origin.Y + centre.Y), Opaque(ink));
    // The down arrow is drawn over the bar's last 26 pixels: its picture covers the track's side
    // lines there; under the pointer it shows its hot picture.
    const int barEnd = Vertical().height();
    const int arrowSection = indexes.ScrollButtons[ScrollButtonSide::sbBottom].Section;
    const Pixel arrowColour = Opaque(PixelOfColor(Skin().gd[std::size_t(arrowSection)].Props[TsLook::Normal].Color));
    EXPECT_EQ(lined.At(0, barEnd - 26), arrowColour);
    EXPECT_NE(lined.At(0, barEnd - 27), arrowColour) << "the track's side line";
    MoveTo(Vertical(), DownArrow());
    EXPECT_EQ(Handler().HotPart(TvlBarKind::Vertical), kBarLineDown);
    const Bitmap32 hot = Handler().RenderBar(TvlBarKind::Vertical);
    EXPECT_NE(hot.At(8, barEnd - 25), lined.At(8, barEnd - 25));
    EXPECT_EQ(hot.At(8, barEnd - 27), lined.At(8, barEnd - 27));
    // ...and answers only over its last 17 pixels.
    MoveTo(Vertical(), OnVertical(barEnd - 18));
    EXPECT_EQ(Handler().HotPart(TvlBarKind::Vertical), kBarPageDown);
}

TEST_F(EditMemo, AHeldArrowScrollsOnceAtOnceThenEveryRepeatTickWhileThePointerStaysOnIt) {
    AddLines(100);
    Vertical().setValue(0);
    ScrollCommands commands;
    memo_->installEventFilter(&commands);
    Press(Vertical(), DownArrow());
    EXPECT_EQ(Vertical().value(), 1) << "one line at once";
    // SKC_BEFORE_SCROLL carries the code and the message; the memo leaves it to the bar, so
    // SKC_AFTER_SCROLL carries 0.
    ASSERT_EQ(commands.Heard.size(), 2u);
    EXPECT_EQ(commands.Heard[0], std::make_pair(SKC_BEFORE_SCROLL, std::intptr_t(SB_LINEDOWN | kWindowMessageVScroll << 16)));
    EXPECT_EQ(commands.Heard[1], std::make_pair(SKC_AFTER_SCROLL, std::intptr_t(0)));
    EXPECT_EQ(Handler().PressedPart(), kBarLineDown);
    EXPECT_TRUE(Handler().TimersRunning());
    EXPECT_EQ(Handler().RepeatInterval(), TvlScrollWnd::kFirstRepeatMs);

    Handler().RepeatTick(); // the first tick only starts the repeats
    EXPECT_EQ(Vertical().value(), 1);
    EXPECT_EQ(Handler().RepeatInterval(), TvlScrollWnd::kNextRepeatMs);
    Handler().RepeatTick();
    Handler().RepeatTick();
    EXPECT_EQ(Vertical().value(), 3);
    // Off the arrow the repeats pause without ending the press.
    MoveTo(Vertical(), OnVertical(60), Qt::LeftButton);
    Handler().RepeatTick();
    EXPECT_EQ(Vertical().value(), 3);
    EXPECT_TRUE(Handler().TimersRunning());
    MoveTo(Vertical(), DownArrow(), Qt::LeftButton);
    Handler().RepeatTick();
    EXPECT_EQ(Vertical().value(), 4);

    Release(Vertical(), DownArrow());
    EXPECT_FALSE(Handler().TimersRunning());
    EXPECT_EQ(Handler().PressedPart(), kBarNone);
    EXPECT_FALSE(Vertical().isSliderDown());
    EXPECT_EQ(Vertical().value(), 4);
    // The repeat ran on a real timer too: about 355 ms after a press the second line comes.
    Press(Vertical(), DownArrow());
    testing_support::Pause(TvlScrollWnd::kFirstRepeatMs + TvlScrollWnd::kNextRepeatMs / 2);
    EXPECT_EQ(Vertical().value(), 5);
    testing_support::WaitUntil([this] { return Vertical().value() >= 6; }, 2000);
    Release(Vertical(), DownArrow());
    EXPECT_GE(Vertical().value(), 6);
}

TEST_F(EditMemo, DraggingTheThumbToTheEndReachesTheMaximum) {
    AddLines(100);
    memo_->AddLine(std::string(300, 'w')); // a line wider than the view
    QApplication::processEvents();
    struct Row {
        TvlBarKind kind;
        QScrollBar* bar;
    };
    for (const Row& row : {Row{TvlBarKind::Vertical, &Vertical()}, Row{TvlBarKind::Horizontal, &Horizontal()}}) {
        QScrollBar& bar = *row.bar;
        bar.setValue(0);
        const TvlThumb thumb = ThumbGeometry(Handler().BarInput(row.kind));
        const bool across = row.kind == TvlBarKind::Horizontal;
        const auto at = [across](int along) { return across ? QPoint(along, 8) : QPoint(8, along); };
        Press(bar, at(thumb.Start + 3));
        EXPECT_TRUE(Handler().ThumbTracking());
        MoveTo(bar, at(thumb.Start + 13), Qt::LeftButton);
        EXPECT_TRUE(bar.isSliderDown());
        EXPECT_GT(bar.value(), 0) << "the view follows the drag";
        MoveTo(bar, at((across ? bar.width() : bar.height()) + 50), Qt::LeftButton);
        EXPECT_EQ(bar.value(), bar.maximum());
        Release(bar, at((across ? bar.width() : bar.height()) + 50));
        EXPECT_FALSE(Handler().ThumbTracking());
        EXPECT_FALSE(bar.isSliderDown());
        EXPECT_EQ(bar.value(), bar.maximum());
    }
}

TEST_F(EditMemo, RightAndMiddleClicksAndTheBarsMenuDoNothing) {
    AddLines(100);
    Vertical().setValue(0);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Press(Vertical(), OnVertical(100), button);
        Release(Vertical(), OnVertical(100), button);
        EXPECT_EQ(Vertical().value(), 0);
        EXPECT_FALSE(Handler().TimersRunning());
        EXPECT_EQ(Handler().PressedPart(), kBarNone);
    }
    QContextMenuEvent menu(QContextMenuEvent::Mouse, OnVertical(100), Vertical().mapToGlobal(OnVertical(100)));
    EXPECT_TRUE(QCoreApplication::sendEvent(&Vertical(), &menu)) << "the handler takes the bar's menu";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(EditMemo, AppendedLinesMoveTheThumb) {
    AddLines(40);
    Vertical().setValue(0);
    const TvlThumb before = ThumbGeometry(Handler().BarInput(TvlBarKind::Vertical));
    const Bitmap32 shownBefore = GrabbedBitmap(&Vertical());
    AddLines(200);
    const TvlThumb after = ThumbGeometry(Handler().BarInput(TvlBarKind::Vertical));
    EXPECT_LT(after.Length, before.Length);
    // The bar shows it: below the shorter thumb the track.
    const Bitmap32 shownAfter = GrabbedBitmap(&Vertical());
    const int below = after.Start + after.Length + 1;
    ASSERT_LT(below, before.Start + before.Length);
    EXPECT_NE(shownAfter.At(8, below), shownBefore.At(8, below));
}

TEST_F(EditMemo, RemovingTheSkinKeepsTheLogAndGivesTheBarsBack) {
    AddLines(30);
    const std::vector<std::string> lines = memo_->Lines();
    const auto manager = reinterpret_cast<std::intptr_t>(&TestManager());
    framework::SendSkinCommand(memo_, SKC_SKIN_REMOVED, 0, manager);
    QApplication::processEvents();
    EXPECT_EQ(memo_->ScrollAdapter(), nullptr);
    EXPECT_EQ(TvlMainWnd::HandlerOf(memo_), nullptr);
    EXPECT_EQ(memo_->Lines(), lines);
    EXPECT_NE(memo_->frameWidth(), TvlEditWnd::kFrameWidth) << "the style's frame again";
    EXPECT_EQ(Vertical().width(), memo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Vertical()));
    // The skin comes back: the handler too, over the same lines.
    framework::SendSkinCommand(memo_, SKC_SKIN_LOADED, 0, manager);
    QApplication::processEvents();
    ASSERT_NE(memo_->ScrollAdapter(), nullptr);
    EXPECT_EQ(TvlMainWnd::HandlerOf(memo_), memo_->ScrollAdapter());
    EXPECT_EQ(memo_->Lines(), lines);
    EXPECT_EQ(Vertical().width(), 17);
}

// The edit's looks: the border of the EDIT mask's cell for the state, a white field.
TEST_F(EditMemo, TheEditsColdHotAndDisabledLooksAndItsHalo) {
    const TsMaskData& border = *edit_->SkinData.BorderMask();
    const Bitmap32& picture = MaskPicture(Skin(), border);
    const auto borderPixel = [&](int state) {
        return Opaque(picture.At(CellRect(border, state).Left, CellRect(border, state).Top + 1));
    };
    ASSERT_NE(borderPixel(0), borderPixel(1));
    const Bitmap32 cold = GrabbedBitmap(edit_);
    EXPECT_EQ(cold.At(0, 10), borderPixel(0));
    EXPECT_EQ(cold.At(64, 10), borderPixel(0));
    EXPECT_EQ(cold.At(10, 10), 0xFFFFFFFFu);

    testing_support::Hover(*edit_);
    EXPECT_TRUE(edit_->Hot());
    const Bitmap32 hot = GrabbedBitmap(edit_);
    EXPECT_EQ(hot.At(0, 10), borderPixel(1));
    EXPECT_EQ(hot.At(10, 10), 0xFFFFFFFFu);
    bool halo = false;
    for (const auto* overlay : window_->findChildren<TsOverlay*>(QString::fromLatin1(kGlowOverlayName)))
        halo = halo || overlay->isVisible();
    EXPECT_TRUE(halo) << "the EDIT halo around the hovered edit";
    testing_support::Unhover(*edit_);
    EXPECT_FALSE(edit_->Hot());

    // Disabled: halfway to the panel's blue.
    edit_->setEnabled(false);
    const Bitmap32 disabled = GrabbedBitmap(edit_);
    const Pixel field = disabled.At(10, 10);
    EXPECT_NEAR(Blue(field), (255 + BlueOf(kFlatBlue)) / 2.0, 1.0);
    EXPECT_NEAR(Green(field), 255 / 2.0, 1.0);
    EXPECT_NEAR(Red(field), 255 / 2.0, 1.0);
}

TEST_F(EditMemo, TheEditsTextInkIsTheSameColdAndHot) {
    for (const QString& text : {QStringLiteral("rar"), QStringLiteral("Жjg|")}) {
        edit_->setText(text);
        QApplication::processEvents();
        const Bitmap32 cold = GrabbedBitmap(edit_);
        testing_support::Hover(*edit_);
        const Bitmap32 hot = GrabbedBitmap(edit_);
        testing_support::Unhover(*edit_);
        int ink = 0;
        for (int y = 2; y < cold.Height() - 2; ++y)
            for (int x = 2; x < cold.Width() - 2; ++x) {
                ASSERT_EQ(cold.At(x, y), hot.At(x, y)) << text.toStdString() << " at " << x << ", " << y;
                ink += (cold.At(x, y) & 0xFF) < 0x80;
            }
        EXPECT_GT(ink, 10) << "the text is drawn";
    }
}

} // namespace
} // namespace skin::testing
