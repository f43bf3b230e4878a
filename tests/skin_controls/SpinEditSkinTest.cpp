// The skinned spin edit on real widgets: the cold picture that holds both arrows (and what the
// window shows of them), the hover fade of an arrow from SPEEDBUTTON_SMALL ending on the hot
// look and surviving the caret and typing, the pressed look of a held arrow, and the disabled
// edit with its arrows blended once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

#include "TestControls.h"
#include "TestSkin.h"
#include "framework/core/SkinCommand.h"
#include "skin/controls/sSpinEdit.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/PixelOps.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sSkinnedText.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Pointer.h"

namespace skin::testing {
namespace {

Pixel Opaque(TColor colour) { return PixelOfColor(colour) | 0xFF000000u; }

class SpinEdits : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(0);
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 60);
        panel_ = new TTestControl(window_.get(), 51, "TESTFLAT");
        panel_->setGeometry(0, 0, 200, 60);
        other_ = new QLineEdit(panel_);
        other_->setGeometry(110, 10, 60, 21);
        edit_ = new TsSpinEdit(panel_);
        edit_->setGeometry(10, 10, 80, 21);
        edit_->SetValue(12);
        ShowExposed(window_.get());
        QApplication::setActiveWindow(window_.get());
        other_->setFocus();
        QApplication::processEvents();
        edit_->repaint();
    }
    void TearDown() override {
        window_.reset();
        QApplication::setCursorFlashTime(1000);
    }
    TsTimerSpeedButton& Up() { return *edit_->Spinner()->ArrowUp(); }
    TsTimerSpeedButton& Down() { return *edit_->Spinner()->ArrowDown(); }
    // Where an arrow lies in the edit.
    QPoint InEdit(const TsTimerSpeedButton& arrow) { return edit_->Spinner()->pos() + arrow.pos(); }
    // The point of an arrow's triangle, in the edit.
    QPoint GlyphPoint(const TsTimerSpeedButton& arrow) {
        return InEdit(arrow) + ArrowGlyph(arrow.IsUpArrow(), arrow.width(), arrow.height()).Corners[2];
    }
    const TsGeneralData& Section(const char* name) {
        const TsSkinModel& model = TestManager().Model();
        return model.gd[std::size_t(GetSkinIndex(model, name))];
    }
    Pixel EditInk() { return Opaque(Section("EDIT").Props[TsLook::Normal].FontColor[FontColorEntry::fcText]); }
    Pixel ArrowHotInk() {
        return Opaque(Section("SPEEDBUTTON_SMALL").Props[TsLook::Hot].FontColor[FontColorEntry::fcText]);
    }

    std::unique_ptr<QWidget> window_;
    TTestControl* panel_ = nullptr;
    QLineEdit* other_ = nullptr;
    TsSpinEdit* edit_ = nullptr;
};

TEST_F(SpinEdits, TheColdPictureHoldsBothArrowsAndTheWindowShowsThemOnce) {
    ASSERT_FALSE(edit_->Hot());
    ASSERT_TRUE(edit_->Skinned());
    const Bitmap32& cache = *edit_->SkinData.CacheBitmap;
    EXPECT_EQ(InEdit(Up()), QPoint(60, 2)) << "the spinner at x = 58 inside the edit's frame";
    for (TsTimerSpeedButton* arrow : {&Up(), &Down()}) {
        const char* name = arrow->IsUpArrow() ? "up" : "down";
        ASSERT_FALSE(arrow->CacheStale()) << name;
        // The arrow's picture lies in the edit's at its place.
        const Bitmap32& image = *arrow->SkinData.CacheBitmap;
        const QPoint at = InEdit(*arrow);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                ASSERT_EQ(cache.At(at.x() + x, at.y() + y), image.At(x, y)) << name << " at " << x << ", " << y;
        // Its triangle in the edit's text colour, every row of it, and the field beside it.
        for (const TsArrowGlyph::Row& row : ArrowGlyph(arrow->IsUpArrow(), arrow->width(), arrow->height()).Rows) {
            EXPECT_EQ(cache.At(at.x() + row.Left, at.y() + row.Y) | 0xFF000000u, EditInk()) << name << " row " << row.Y;
            EXPECT_EQ(cache.At(at.x() + row.Right, at.y() + row.Y) | 0xFF000000u, EditInk()) << name << " row " << row.Y;
            EXPECT_NE(cache.At(at.x() + row.Right + 1, at.y() + row.Y) | 0xFF000000u, EditInk()) << name;
        }
    }
    // The window shows the picture: the spinner paints the arrows over it, pixel for pixel the same
    // (an arrow drawn over an image that already held it would darken its edges).
    const Bitmap32 shown = GrabbedBitmap(edit_);
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            ASSERT_EQ(shown.At(x, y), cache.At(x, y) | 0xFF000000u) << x << ", " << y;
}

TEST_F(SpinEdits, TheHoverFadeEndsOnTheHotLookAndOutlivesTheCaretAndTyping) {
    edit_->setFocus();
    testing_support::Hover(*edit_, {10, 10});
    edit_->repaint();
    ASSERT_TRUE(edit_->Hot());
    testing_support::Hover(Up(), {5, 4});
    TsAnimTimer* fade = Up().Fader();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Steps.Count, Section("SPEEDBUTTON_SMALL").FadingIterations);
    EXPECT_EQ(TestManager().HotSpeedButton(), &Up());
    fade->stop();
    // The ink of the triangle's point in each frame goes from the edit's ink to the arrow's hot ink.
    const QPoint point = ArrowGlyph(true, Up().width(), Up().height()).Corners[2];
    std::vector<Pixel> inks;
    int frames = 0; // ticks
    while (Up().Fader() && frames < 20) {
        inks.push_back(Up().Fader()->FrameImage.At(point.x(), point.y()) | 0xFF000000u);
        if (frames == 3) {
            // The caret blinks, a digit is typed: the edit's picture stays, and so does the fade.
            edit_->update();
            QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
            QCoreApplication::sendEvent(edit_, &digit);
            QApplication::processEvents();
            ASSERT_EQ(Up().Fader(), fade) << "the fade went on";
        }
        Up().Fader()->Tick();
        ++frames;
    }
    EXPECT_EQ(edit_->text(), QStringLiteral("123"));
    // The hover showed the first frame; the ticks show the other nine, and the last one ends the fade.
    EXPECT_EQ(frames, Section("SPEEDBUTTON_SMALL").FadingIterations);
    EXPECT_NE(inks.front(), ArrowHotInk());
    EXPECT_EQ(inks.back(), ArrowHotInk());
    EXPECT_EQ(Up().RenderState(), 1);
    EXPECT_FALSE(Up().CacheStale());
    EXPECT_EQ(Up().SkinData.CacheBitmap->At(point.x(), point.y()) | 0xFF000000u, ArrowHotInk());

    // The pointer leaves the edit: its picture is made anew, the arrows' looks and fades go.
    testing_support::Hover(Down(), {5, 4});
    ASSERT_NE(Down().Fader(), nullptr);
    testing_support::Unhover(Down());
    testing_support::Unhover(*edit_);
    other_->setFocus();
    edit_->repaint();
    EXPECT_EQ(Up().Fader(), nullptr);
    EXPECT_EQ(Down().Fader(), nullptr);
    EXPECT_EQ(Up().RenderState(), 0);
    EXPECT_EQ(edit_->SkinData.CacheBitmap->At(GlyphPoint(Up()).x(), GlyphPoint(Up()).y()) | 0xFF000000u, EditInk());
}

TEST_F(SpinEdits, AHeldArrowLooksPressedOnlyWhileHeld) {
    testing_support::Hover(*edit_, {65, 5});
    testing_support::Hover(Up(), {5, 4});
    testing_support::Press(Up(), {5, 4});
    EXPECT_EQ(Up().RenderState(), 2);
    EXPECT_EQ(Down().RenderState(), 0);
    testing_support::Release(Up(), {5, 4});
    EXPECT_EQ(Up().RenderState(), 1) << "still under the pointer";
    EXPECT_EQ(edit_->Value(), 13);
    framework::SendSkinCommand(edit_, SKC_STOP_FADING);
    EXPECT_EQ(Up().Fader(), nullptr) << "the manager's end of every fade reaches the arrows";
}

TEST_F(SpinEdits, ADisabledSpinEditBlendsItsArrowsOnceWithItsPicture) {
    const Bitmap32 enabled = *edit_->SkinData.CacheBitmap;
    edit_->setEnabled(false);
    edit_->repaint();
    const Bitmap32& disabled = *edit_->SkinData.CacheBitmap;
    // The enabled cold picture with the disabled look over it.
    Bitmap32 expected = enabled;
    PaintDisabledLook(expected, dlBlendWithParent, edit_, {0, 0}, ParentBackdrop(edit_->SkinData).Backdrop);
    const QPoint point = GlyphPoint(Down());
    EXPECT_EQ(disabled.At(point.x(), point.y()), expected.At(point.x(), point.y()));
    EXPECT_NE(disabled.At(point.x(), point.y()) | 0xFF000000u, EditInk());
    for (int y = 0; y < disabled.Height(); ++y)
        for (int x = 0; x < disabled.Width(); ++x)
            ASSERT_EQ(disabled.At(x, y), expected.At(x, y)) << x << ", " << y;
    // The spinner paints nothing over it.
    const Bitmap32 shown = GrabbedBitmap(edit_);
    EXPECT_EQ(shown.At(point.x(), point.y()), disabled.At(point.x(), point.y()) | 0xFF000000u);
}

} // namespace
} // namespace skin::testing
