// The control adapter of a form's provider and the push-button handler: only the classes the
// ThirdParty lists name are adapted (by default "TButton"), the engine tags, a control made
// later, RemoveDead, a kind without a handler, the provider's events, labels recoloured and given
// back; TvlBtnWnd's state, picture index, caption place, focus frame and disabled look as a table.
#include <gtest/gtest.h>

#include <QPushButton>

#include <cmath>
#include <functional>

#include "FrameTestSupport.h"
#include "framework/widgets/ComCtrls.h"
#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/Graphics.h"
#include "framework/widgets/StdCtrls.h"
#include "skin/data/sSkinCommands.h"
#include "skin/render/sParentBackground.h"
#include "skin/window/frame/sSkinProviderAdapter.h"
#include "skin/window/vlDials.h"
#include "skin/window/vlSBUtilsButton.h"
#include "tests/support/Pointer.h"

namespace skin::testing {
namespace {

using framework::TButton;
using framework::TLabel;

// A form with its controls made before it is shown (the provider adapts them at its start).
struct FormWith {
    std::unique_ptr<framework::TForm> form = std::make_unique<framework::TForm>();
    // The callback makes the controls under the client before show, so they exist when the
    // provider adapts at its start; the form is placed and activated before Settle.
    explicit FormWith(const std::function<void(QWidget* client)>& make) {
        form->SetBorderStyle(framework::bsSingle);
        form->SetBorderIcons(framework::biSystemMenu);
        form->SetClientSize(300, 200);
        make(form->client());
        form->move(100, 100);
        form->show();
        form->activateWindow();
        Settle();
    }
    TvlCtrlAdapter& Adapter() const { return *ProviderOf(*form).Adapter(); }
};

// The widget is owned by its Qt parent and deleted with it; the default geometry is a 75 x 23
// button at (10, 10).
template <class T>
T* Make(QWidget* parent, const char* name, QRect geometry = {10, 10, 75, 23}) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// Null when the widget has no handler or its handler is not a push-button handler.
TvlBtnWnd* ButtonHandler(QWidget* widget) { return qobject_cast<TvlBtnWnd*>(TvlMainWnd::HandlerOf(widget)); }

TEST(ControlAdapter, OnlyTheClassesTheListsNameAreAdapted) {
    TButton* ok = nullptr;
    QWidget *edit = nullptr, *plain = nullptr, *list = nullptr;
    FormWith f([&](QWidget* client) {
        ok = Make<TButton>(client, "OK");
        ok->setText(QStringLiteral("OK"));
        edit = Make<framework::TEdit>(client, "Edit", {10, 40, 100, 21});
        plain = Make<QPushButton>(client, "Plain", {10, 70, 75, 23});
        list = Make<framework::TListView>(client, "List", {10, 100, 200, 80});
    });
    const TvlBtnWnd* handler = ButtonHandler(ok);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->SkinData().SkinSection(), "BUTTON");
    EXPECT_EQ(handler->SkinData().ControlKind, kKindAdaptedControl);
    // An edit, a plain QPushButton and a list view get no handler under the default lists.
    for (QWidget* other : {edit, plain, list})
        EXPECT_EQ(TvlMainWnd::HandlerOf(other), nullptr) << other->objectName().toStdString();
    // Only the button made an item.
    EXPECT_EQ(f.Adapter().Items().size(), 1u);

    struct Name {
        const char* ClassName;
        std::optional<ThirdPartyListIndex> List;
    };
    // Lookup names must match exactly: TBUTTON, TsButton and QPushButton find no list, and TEdit
    // and TListView find none by default.
    for (const Name n : {Name{"TButton", ThirdPartyListIndex::tpButtons}, Name{"TEdit", {}}, Name{"TListView", {}},
                         Name{"TsButton", {}}, Name{"TBUTTON", {}}, Name{"QPushButton", {}}})
        EXPECT_EQ(FindThirdPartyList(MainManager(), n.ClassName), n.List) << n.ClassName;
    EXPECT_EQ(ThirdPartyChoice(ThirdPartyListIndex::tpButtons).Kind, TvlHandlerKind::Button);
    EXPECT_EQ(ThirdPartyChoice(ThirdPartyListIndex::tpScrollControl).Section, "PANEL_LOW");
    // The speed-button list exists but has no handler kind.
    EXPECT_EQ(ThirdPartyChoice(ThirdPartyListIndex::tpSpeedButton).Kind, TvlHandlerKind::None);
}

TEST(ControlAdapter, EngineTagsAreRefusedOtherTagsAccepted) {
    // Refused: -98, -97, -66, -65, -34, -33, -2, -1 (bits 0, 5 and 6 aside, the tag is -98).
    const int tags[] = {-98, -97, -66, -65, -34, -33, -2, -1, -99, 0, 5};
    std::vector<std::pair<int, TButton*>> buttons;
    FormWith f([&](QWidget* client) {
        int y = 0;
        for (const int tag : tags) {
            // Buttons 10 pixels high are stacked 11 apart, so none overlap.
            auto* button = Make<TButton>(client, "B", {5, y, 40, 10});
            framework::SetTagOf(button, tag);
            buttons.emplace_back(tag, button);
            y += 11;
        }
    });
    for (const auto& [tag, button] : buttons)
        EXPECT_EQ(ButtonHandler(button) != nullptr, !IsEngineTag(tag)) << tag;
}

TEST(ControlAdapter, ControlsMadeLaterDeletedOnesAndKindsWithoutAHandler) {
    FormWith f([](QWidget*) {});
    TvlCtrlAdapter& adapter = f.Adapter();
    // A button made under the shown form is adapted when it is polished.
    auto* later = Make<TButton>(f.form->client(), "Later");
    later->show();
    Settle();
    ASSERT_NE(ButtonHandler(later), nullptr);
    // The form had no controls of its own, so this is its first and only item.
    ASSERT_EQ(adapter.Items().size(), 1u);
    // Deleted: its handler is gone with it, and RemoveDead drops the item.
    delete later;
    // Until RemoveDead runs, the item stays in the list with its handler pointer null or marked
    // Destroyed.
    EXPECT_TRUE(adapter.Items().front()->WindowHandler.isNull() || adapter.Items().front()->WindowHandler->Destroyed());
    adapter.RemoveDead();
    EXPECT_TRUE(adapter.Items().empty());

    // The provider's events: one refuses a control, the other gives it another section.
    adapter.OnSkinItem = [](QObject* item, bool& canBeAdded, std::string&) {
        // Only the control named Refused gets canBeAdded false; the text argument is left alone.
        canBeAdded = item->objectName() != QStringLiteral("Refused");
    };
    // Every control that passes is given the SPEEDBUTTON section in place of BUTTON.
    adapter.OnSkinItemEx = [](QObject*, bool&, TvlSkinParams& params) { params.SkinSection = "SPEEDBUTTON"; };
    auto* refused = Make<TButton>(f.form->client(), "Refused");
    auto* speed = Make<TButton>(f.form->client(), "Speed");
    // AdaptControl is called directly, so both events take effect without waiting for a polish.
    adapter.AdaptControl(refused);
    adapter.AdaptControl(speed);
    EXPECT_EQ(ButtonHandler(refused), nullptr);
    ASSERT_NE(ButtonHandler(speed), nullptr);
    EXPECT_EQ(ButtonHandler(speed)->SkinData().SkinSection(), "SPEEDBUTTON");
}

TEST(ControlAdapter, AListedClassWhoseHandlerIsNotBuiltStaysUnskinned) {
    ScopedSkin skin([](std::string options) { return options; });
    skin.Manager().BeginLoading();
    // List changes go between BeginLoading and EndLoading, and the buttons list holds one class
    // name per line.
    skin.Manager().ThirdParty[ThirdPartyListIndex::tpEdits] = "TEdit";
    skin.Manager().ThirdParty[ThirdPartyListIndex::tpButtons] = "TButton\nQPushButton";
    skin.Manager().EndLoading();
    QWidget *edit = nullptr, *plain = nullptr;
    FormWith f([&](QWidget* client) {
        edit = Make<framework::TEdit>(client, "Edit", {10, 40, 100, 21});
        plain = Make<QPushButton>(client, "Plain", {10, 70, 75, 23});
    });
    // TEdit is listed for edits, but no edit handler is built, so the edit stays unskinned and its
    // item is dropped at once.
    EXPECT_EQ(TvlMainWnd::HandlerOf(edit), nullptr);
    EXPECT_NE(ButtonHandler(plain), nullptr);
    ASSERT_EQ(f.Adapter().Items().size(), 1u) << "the edit's item went at once";
    EXPECT_EQ(f.Adapter().Items().front()->AdaptedControl, plain);
}

TEST(ControlAdapter, LabelsTakeTheSkinsTextColourAndGetTheirOwnBack) {
    ScopedSkin skin([](std::string options) { return options; });
    TLabel *inherited = nullptr, *red = nullptr, *tagged = nullptr;
    FormWith f([&](QWidget* client) {
        inherited = Make<TLabel>(client, "Inherited");
        red = Make<TLabel>(client, "Red", {10, 40, 75, 13});
        // TColor keeps red in its low byte: 0x0000FF is the red that comes back below as
        // QColor(0xFF, 0, 0).
        red->SetFontColor(framework::TColor{0x0000FF});
        tagged = Make<TLabel>(client, "Tagged", {10, 60, 75, 13});
        // Tag -98 is an engine tag, so this label keeps its own colour.
        framework::SetTagOf(tagged, -98);
    });
    const QColor text = framework::ToQColor(skin.Manager().Palette()[PaletteEntry::pcLabelText]);
    EXPECT_EQ(inherited->palette().color(QPalette::WindowText), text);
    EXPECT_EQ(red->palette().color(QPalette::WindowText), text);
    EXPECT_NE(tagged->palette().color(QPalette::WindowText), text);
    // Only the two untagged labels are counted.
    EXPECT_EQ(f.Adapter().RecolouredLabels(), 2u);

    // Turning the skin off gives the red label its own colour back and lets the inherited one
    // follow its parent's palette again.
    skin.Manager().SetActive(false);
    EXPECT_EQ(red->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_FALSE(inherited->testAttribute(Qt::WA_SetPalette)) << "it follows its parent again";
    EXPECT_EQ(f.Adapter().RecolouredLabels(), 0u);
    skin.Manager().SetActive(true);
    EXPECT_EQ(red->palette().color(QPalette::WindowText), text) << "the next skin recolours it";
}

// ---------------------------------------------------------------- the push-button handler

struct ButtonCase {
    const char* Name;
    std::function<void(TButton&)> Set;
    // State, Image and FocusFrame are the expected CurrentState, ImageIndex and FocusFrameShown
    // after Set and Settle.
    int State;
    int Image;
    bool FocusFrame;
};

TEST(ButtonHandler, StatesAndTheirPictures) {
    TButton* button = nullptr;
    FormWith f([&](QWidget* client) {
        button = Make<TButton>(client, "OK", {50, 50, 75, 23});
        button->setText(QStringLiteral("OK"));
    });
    TvlBtnWnd* handler = ButtonHandler(button);
    ASSERT_NE(handler, nullptr);
    // The form's first control took the focus: the rows start without it.
    button->clearFocus();
    Settle();
    const ButtonCase cases[] = {
        {"idle", [](TButton&) {}, 0, 0, false},
        {"default", [](TButton& b) { b.setDefault(true); }, 1, 1, false},
        {"focused", [](TButton& b) { b.setFocus(); }, 1, 1, true},
        {"focused, empty caption", [](TButton& b) { b.setFocus(); b.setText(QString()); }, 1, 1, false},
        {"hot", [](TButton& b) { testing_support::Hover(b); }, 1, 1, false},
        {"pushed", [](TButton& b) { b.setDown(true); }, 2, 2, false},
        {"disabled", [](TButton& b) { b.setDefault(true); b.setEnabled(false); }, 0, 0, false},
    };
    // Measured with no state applied; the pushed row expects this rect moved one pixel right and
    // one pixel down.
    const TRect idleText = handler->TextRect();
    for (const ButtonCase& c : cases) {
        c.Set(*button);
        Settle();
        EXPECT_EQ(handler->CurrentState(), c.State) << c.Name;
        EXPECT_EQ(handler->ImageIndex(), c.Image) << c.Name;
        EXPECT_EQ(handler->FocusFrameShown(), c.FocusFrame) << c.Name;
        // Render fills CacheBitmap, which the focus-frame check reads.
        ASSERT_TRUE(handler->Render()) << c.Name;
        const Bitmap32& cache = *handler->SkinData().CacheBitmap;
        const TRect text = handler->TextRect();
        if (c.State == TvlBtnWnd::bsPushed) {
            EXPECT_EQ(text, (TRect{idleText.Left + 1, idleText.Top + 1, idleText.Right + 1, idleText.Bottom + 1})) << c.Name;
        }
        if (c.FocusFrame) {
            // The first dot: one pixel in from the frame's corner, the frame 2 and 1 around the text.
            const std::uint32_t dot = cache.At(text.Left - 2 + 1, std::max(text.Top - 1, 3));
            EXPECT_EQ(dot, 0xFF1E2329u) << c.Name << ": the section's hot text colour";
        }
        // Reset for the next row.
        testing_support::Unhover(*button);
        button->setDown(false);
        button->setDefault(false);
        button->setEnabled(true);
        button->setText(QStringLiteral("OK"));
        button->clearFocus();
        Settle();
    }
}

TEST(ButtonHandler, ADisabledButtonIsSixtyPerCentItsParent) {
    TButton* button = nullptr;
    FormWith f([&](QWidget* client) { button = Make<TButton>(client, "OK", {50, 50, 75, 23}); });
    TvlBtnWnd* handler = ButtonHandler(button);
    ASSERT_NE(handler, nullptr);
    button->clearFocus();
    Settle();
    ASSERT_EQ(handler->CurrentState(), TvlBtnWnd::bsNormal);
    ASSERT_TRUE(handler->Render());
    // Copied, because the next Render rewrites the same cache bitmap.
    const Bitmap32 enabled = *handler->SkinData().CacheBitmap;
    button->setEnabled(false);
    ASSERT_TRUE(handler->Render());
    const Bitmap32& disabled = *handler->SkinData().CacheBitmap;
    // The parent's backdrop at the control's offset is the colour the disabled look mixes toward.
    const TsParentBackdrop parent = ParentBackdrop(handler->SkinData());
    ASSERT_TRUE(parent.Backdrop.UsableBitmap());
    // Corners (0, 0) and (74, 22) of the 75 x 23 button, plus two inner points.
    for (const TPoint p : {TPoint{0, 0}, TPoint{10, 11}, TPoint{37, 2}, TPoint{74, 22}}) {
        const Pixel back = parent.Backdrop.Bitmap->At(parent.Backdrop.OffsetX + p.X, parent.Backdrop.OffsetY + p.Y);
        for (int shift : {0, 8, 16}) {
            const double src = (back >> shift) & 0xFF, dst = (enabled.At(p.X, p.Y) >> shift) & 0xFF;
            // Each channel must be back - (back - enabled) * 0.4, that is 60 per cent parent and
            // 40 per cent enabled button, rounded to nearest: a back of 200 over an enabled 100
            // gives 160.
            EXPECT_EQ((disabled.At(p.X, p.Y) >> shift) & 0xFF, std::uint32_t(std::nearbyint(src - (src - dst) * 0.4)))
                << p.X << "," << p.Y;
        }
    }
}

} // namespace
} // namespace skin::testing
