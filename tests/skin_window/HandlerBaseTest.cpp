// The window handler base on a plain widget: attached through "VLSBSC", the shared skin commands
// answered once, a background answered from a bitmap at an origin, given back when its manager
// removes the skin (freed after its filter, not inside it), and gone with its window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "FrameTestSupport.h"
#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/window/vlMainWnd.h"

namespace skin::testing {
namespace {

std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

// A handler that shows its window's children a bitmap of its own, their origin at (5, 7).
class TTestHandler : public TvlMainWnd {
public:
    explicit TTestHandler(QWidget* window, QObject* parent = nullptr)
        : TvlMainWnd(window, nullptr, "BUTTON", TsRecordRole::Control, parent), image(20, 20) {
        image.Fill(0xFF102030u);
        image.At(6, 8) = 0xFF405060u;
        Attach();
    }
    Bitmap32 image;
    int unskinned = 0;
    int commandsSeen = 0;

protected:
    bool HandleMessage(QEvent* event) override {
        if (event->type() == framework::kSkinCommandEventType)
            ++commandsSeen;
        return BaseHandling(event);
    }
    TsBackgroundAnswer Background(QObject*) override {
        return {TsBackgroundAnswer::From::Bitmap, &image, {5, 7}};
    }
    void Unskin() override { ++unskinned; }
};

TEST(HandlerBase, AttachesAnswersOnceAndGivesTheWindowBack) {
    auto window = std::make_unique<QWidget>();
    QPointer<TTestHandler> handler = new TTestHandler(window.get());
    ASSERT_EQ(TvlMainWnd::HandlerOf(window.get()), handler.data());
    EXPECT_EQ(handler->SkinData().SkinSection(), "BUTTON");
    EXPECT_EQ(framework::SendSkinCommand(window.get(), SKC_IS_SKINNED), 1);
    EXPECT_EQ(framework::SendSkinCommand(window.get(), SKC_GET_SKIN_DATA), AsLParam(&handler->SkinData()));
    EXPECT_EQ(framework::SendSkinCommand(window.get(), SKC_GET_APPLICATION), AsLParam(QCoreApplication::instance()));

    // A child asks what lies behind it: the bitmap, from the origin; or painted into its image.
    TsBackgroundInfo info;
    framework::SendSkinCommand(window.get(), SKC_GET_BACKGROUND, 0, AsLParam(&info));
    EXPECT_EQ(info.Kind, TsBgKind::Bitmap);
    EXPECT_EQ(info.Bitmap, &handler->image);
    EXPECT_EQ(info.OffsetX, 5);
    EXPECT_EQ(info.OffsetY, 7);
    Bitmap32 painted(4, 4);
    TsBackgroundInfo now;
    now.PaintNow = true;
    now.DC = &painted;
    now.DrawRect = {1, 1, 3, 3};
    framework::SendSkinCommand(window.get(), SKC_GET_BACKGROUND, 0, AsLParam(&now));
    EXPECT_EQ(painted.At(0, 0), 0u) << "only the asked rectangle";
    EXPECT_EQ(painted.At(1, 1), 0xFF405060u) << "the bitmap's (1 + 5, 1 + 7)";

    // Another manager's removal changes nothing; its own manager's gives the window back. The
    // handler, nobody's child, goes after its filter has returned.
    TsSkinManager other;
    framework::SendSkinCommand(window.get(), SKC_SKIN_REMOVED, 0, AsLParam(&other));
    EXPECT_FALSE(handler->Destroyed());
    framework::SendSkinCommand(window.get(), SKC_SKIN_REMOVED, 0, AsLParam(&MainManager()));
    ASSERT_FALSE(handler.isNull()) << "not freed inside its own filter";
    EXPECT_TRUE(handler->Destroyed());
    EXPECT_EQ(handler->unskinned, 1);
    EXPECT_EQ(TvlMainWnd::HandlerOf(window.get()), nullptr);
    const int seen = handler->commandsSeen;
    EXPECT_EQ(framework::SendSkinCommand(window.get(), SKC_IS_SKINNED), 0) << "the window is its own again";
    EXPECT_EQ(handler->commandsSeen, seen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(handler.isNull());

    // A handler whose window goes is freed too; one with a parent is left to it.
    QPointer<TTestHandler> orphan = new TTestHandler(window.get());
    QObject owner;
    auto second = std::make_unique<QWidget>();
    QPointer<TTestHandler> owned = new TTestHandler(second.get(), &owner);
    window.reset();
    second.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(orphan.isNull());
    ASSERT_FALSE(owned.isNull());
    EXPECT_TRUE(owned->Destroyed());
    EXPECT_EQ(owned->Window(), nullptr);
}

} // namespace
} // namespace skin::testing
