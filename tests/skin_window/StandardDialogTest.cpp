// A top-level Qt dialog that is no framework form: the window hook gives it a TvlProvider with
// the dialog handler (its rules, the skin's colours) and a handler for its push buttons; it needs
// srStdDialogs; at most two are skinned while visible (one with a tool bar always); the provider
// goes with its dialog.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include "FrameTestSupport.h"
#include "framework/widgets/Graphics.h"
#include "skin/window/vlDials.h"
#include "skin/window/vlSBUtilsButton.h"
#include "skin/window/vlSBUtilsDialog.h"

namespace skin::testing {
namespace {

struct Dialog {
    std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), dialog.get());
    QLabel* label = new QLabel(QStringLiteral("Continue?"), dialog.get());
    explicit Dialog(bool withToolBar = false) {
        ok->setDefault(true);
        ok->setGeometry(20, 60, 75, 23);
        cancel->setGeometry(100, 60, 75, 23);
        label->setGeometry(20, 20, 150, 20);
        if (withToolBar)
            new QToolBar(dialog.get());
        dialog->resize(200, 100);
        dialog->show();
        Settle();
    }
    TvlProvider* Provider() const {
        for (TvlProvider* provider : ProviderList())
            if (provider->DialogWindow() == dialog.get())
                return provider;
        return nullptr;
    }
};

TvlBtnWnd* ButtonHandler(QWidget* widget) { return qobject_cast<TvlBtnWnd*>(TvlMainWnd::HandlerOf(widget)); }

TEST(StandardDialog, GetsItsHandlersAndTheSkinsColours) {
    Dialog d;
    TvlProvider* provider = d.Provider();
    ASSERT_NE(provider, nullptr);
    const TvlDialogWnd* handler = provider->DialogHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->SkinData().SkinSection(), "DIALOG");
    EXPECT_EQ(handler->FrameKind(), 3) << "a sizeable dialog";
    EXPECT_TRUE(handler->Buttons().Close);
    EXPECT_EQ(handler->ButtonImages().Close, "BICONCLOSE") << "this skin has no BICLOSEALONE";
    EXPECT_EQ(handler->TitleSection(), "FORMTITLE");
    EXPECT_EQ(handler->TitleHeight(), 23) << "the window manager's frame: the system caption";
    EXPECT_EQ(d.dialog->palette().color(QPalette::Window),
              framework::ToQColor(MainManager().Sections()[std::size_t(handler->SkinData().SectionIndex)].Props[0].Color));

    // The push buttons get the button handler; the default one of this plain window shows as
    // the default push button (state 3, picture 1 of the three-state "BUTTON"); the label none.
    TvlBtnWnd* ok = ButtonHandler(d.ok);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ButtonHandler(d.cancel), nullptr);
    EXPECT_EQ(TvlMainWnd::HandlerOf(d.label), nullptr);
    EXPECT_EQ(provider->ChildHandlers().size(), 2u);
    d.dialog->setFocus();
    d.cancel->clearFocus();
    d.ok->clearFocus();
    Settle();
    if (!d.ok->hasFocus()) {
        EXPECT_EQ(ok->CurrentState(), TvlBtnWnd::bsPlainDefault);
        EXPECT_EQ(ok->ImageIndex(), 1);
    }
    EXPECT_EQ(ButtonHandler(d.cancel)->CurrentState() == TvlBtnWnd::bsNormal, !d.cancel->hasFocus());

    // The provider goes with its dialog.
    QPointer<TvlProvider> gone = provider;
    d.dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(StandardDialog, NeedsStdDialogsAndTwoAtMostAreSkinnedWhileVisible) {
    MainManager().SkinningRules.Exclude(TvlSkinningRule::srStdDialogs);
    {
        Dialog refused;
        EXPECT_EQ(refused.Provider(), nullptr);
        EXPECT_EQ(ButtonHandler(refused.ok), nullptr);
    }
    MainManager().SkinningRules.Include(TvlSkinningRule::srStdDialogs);
    ASSERT_EQ(SysDialogLimit(), 2);
    Dialog first, second;
    Dialog third;
    Dialog withToolBar(true);
    EXPECT_NE(first.Provider(), nullptr);
    EXPECT_NE(second.Provider(), nullptr);
    EXPECT_EQ(third.Provider(), nullptr) << "two skinned dialogs are visible";
    EXPECT_EQ(ButtonHandler(third.ok), nullptr);
    EXPECT_NE(withToolBar.Provider(), nullptr) << "a dialog with a tool bar is taken all the same";
}

} // namespace
} // namespace skin::testing
