// TvlDialogWnd: the handler of a standard dialog (a top-level Qt dialog that is no framework
// form), and the rules it frames such a dialog by, as pure functions of the dialog's style bits
// and of what the skin has: the frame kind, the caption buttons, their pictures, the title
// section and the title height.
//
// On this platform a standard dialog keeps the window manager's frame (only framework forms have
// a frame host): the handler keeps the rules' answers for the dialog, gives its client area the
// skin's colours (background and text, which its unskinned children inherit) and answers its
// children's questions about what lies behind them; its push buttons get their own handlers
// from the dialog adapter.
#pragma once

#include <QPalette>

#include <functional>
#include <string_view>

#include "framework/widgets/WindowStyles.h"
#include "skin/window/vlMainWnd.h"

namespace skin {

// --- The rules.

// 2: a popup without the full caption; 3: a sizing frame; 0: a modal frame; 3 otherwise.
// (1 stands for "not set up yet".)
inline constexpr int kFrameKindNotSetUp = 1;
int DialogFrameKind(std::uint32_t style);

struct TvlDialogButtons {
    bool Close = false;
    bool CloseEnabled = false;
    bool Maximize = false;
    bool Minimize = false;
    bool Help = false;
    bool operator==(const TvlDialogButtons&) const = default;
};
// The skinned caption buttons the style asks for (the window's own are never drawn).
TvlDialogButtons DialogCaptionButtons(const framework::WindowStyleBits& bits);

// What the skin has, by name: a "GLOBALINFO" picture, a section.
struct TvlSkinNames {
    std::function<bool(std::string_view)> HasImage;
    std::function<bool(std::string_view)> HasSection;
};

struct TvlDialogButtonImages {
    std::string_view Close, Minimize, Maximize, Help;
    bool Big = true;
    bool operator==(const TvlDialogButtonImages&) const = default;
};
TvlDialogButtonImages DialogButtonImages(int frameKind, const TvlDialogButtons& buttons, const TvlSkinNames& skin);
std::string_view DialogTitleSection(int frameKind, const TvlSkinNames& skin);

// 0 without the full caption (unless iconic); the skin's title height with an extended border,
// else the system's caption height.
int DialogTitleHeight(std::uint32_t style, bool iconic, bool extendedBorder, int skinTitleHeight, int systemCaption);

// --- The handler.

class TvlDialogWnd : public TvlMainWnd {
    Q_OBJECT
public:
    static constexpr std::string_view kDialogSection = "DIALOG";

    // owner: the TvlProvider that made it.
    TvlDialogWnd(QWidget* dialog, QObject* owner);
    ~TvlDialogWnd() override;

    // Reads the dialog's style and chooses by the rules; runs once the children are adapted.
    void SetUp();
    int FrameKind() const { return frameKind_; }
    const framework::WindowStyleBits& StyleBits() const { return bits_; }
    const TvlDialogButtons& Buttons() const { return buttons_; }
    const TvlDialogButtonImages& ButtonImages() const { return images_; }
    std::string_view TitleSection() const { return titleSection_; }
    int TitleHeight() const;
    // An edit-like child was adapted: the dialog paints its own client area.
    void EditChildAdapted() { paintSuppressed_ = false; }
    bool PaintSuppressed() const { return paintSuppressed_; }

protected:
    bool HandleMessage(QEvent* event) override;
    void SkinLoaded() override;
    void SkinRefreshed() override;
    void Unskin() override;

private:
    void ApplyColours();
    void ChooseImages();

    framework::WindowStyleBits bits_;
    int frameKind_ = kFrameKindNotSetUp;
    TvlDialogButtons buttons_;
    TvlDialogButtonImages images_;
    std::string_view titleSection_;
    bool paintSuppressed_ = true;
    bool coloured_ = false;
    bool ownPalette_ = false;
    QPalette palette_;
};

} // namespace skin
