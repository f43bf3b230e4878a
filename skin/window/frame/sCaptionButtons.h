// The caption buttons of a skinned frame: Minimize, Maximize, Close, Help and the program's own
// title buttons. Their pictures (chosen per form), their places (from the right of the title),
// which of them a point hits, their looks (hot and pressed, kept by a part tracker), and the
// picture of one button in a look, which the frame's direct redraw and the button's fade share.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "skin/data/sCommonIndexes.h"
#include "skin/pixels/Bitmap32.h"
#include "skin/pixels/SkinTypes.h"
#include "skin/window/frame/sFrameMetrics.h"
#include "skin/window/frame/sNonClient.h"
#include "skin/window/frame/vlSBAnimation.h"
#include "skin/window/sPartTracker.h"

namespace skin {

// A caption button of the program's own, placed left of the standard ones.
struct TsTitleButton {
    QString Name;
    QString Hint;
    QImage Glyph;
    bool Enabled = true;
    bool UseSkinData = true;
    bool Visible = true;
    std::function<void(TsTitleButton& button, QPoint screenPoint)> OnMouseDown;
    std::function<void(TsTitleButton& button, QPoint screenPoint)> OnMouseUp;
};

// One button of the title. Rect is in FrameBitmap coordinates; a button not shown has
// Right == Left.
struct TsCaptionButton {
    int HitCode = 0;
    TsPartLook Look = TsPartLook::Normal;
    int ImageIndex = -1;
    TRect Rect;
    bool BigImage = false;
    int GlowId = -1;
    std::unique_ptr<TvlSBAnimation> Animation;
    bool Shown() const { return Rect.Right > Rect.Left; }
};

// What the form shows and allows, as the layout and the point-to-button rule ask it.
struct TsCaptionRules {
    bool SystemMenu = false; // biSystemMenu (the window then has its system menu)
    bool HelpIcon = false;   // biHelp
    bool VisibleClose = false;
    bool EnabledClose = false;
    bool VisibleMax = false;
    bool EnabledMax = false;
    bool EnabledRestore = false;
    bool VisibleMin = false;
    bool EnabledMin = false;
    bool Iconic = false;
    bool Maximized = false;
    bool MainForm = false;
};

// Whose hit test asks: the frame of a form without extended borders, or the extended border.
// They differ on purpose where the comments of TsCaptionButtons::HitTest say.
enum class TsButtonRules { OwnFrame, ExtendedBorder };

// What a button's picture is drawn with.
struct TsCaptionPaint {
    const TsSkinModel* Model = nullptr;
    bool FormActive = true;
    // What lies under the buttons (the FrameBitmap's top-right before they were drawn).
    const Bitmap32* Background = nullptr;
    TPoint BackgroundAt;
    // The restore picture Minimize shows on an iconic form (-1: its own).
    int IconicMinimizeImage = -1;
};

class TsCaptionButtons {
public:
    // No button at the point: the hit test goes on to the edges and the title.
    static constexpr int kNoButton = HTCLIENT;

    TsCaptionButtons();

    // The standard buttons by hit code, user buttons by 1000 + index; nullptr for any other code.
    TsCaptionButton* Button(int hitCode);
    const TsCaptionButton* Button(int hitCode) const;
    std::array<TsCaptionButton, 4>& Standard() { return standard_; }
    std::vector<TsCaptionButton>& User() { return user_; }
    const std::vector<TsCaptionButton>& User() const { return user_; }

    // The pictures of the standard buttons (after every skin load): the large set for a big
    // form, BICLOSEALONE for a lone Close when the skin has it, the large set when the small one
    // lacks Close; and the picture of the user buttons.
    void ChooseImages(const TsCommonIndexes* indexes, const TsSkinModel* model, bool bigForm, bool closeAlone);
    // Places the buttons from the right of the title; user buttons keep their records (and
    // running fades) while their number stays.
    void Place(const TsFrameMetrics& metrics, const TsSkinModel& model, const TsCommonIndexes* indexes,
               const TsCaptionRules& rules, const std::vector<TsTitleButton>& titleButtons);
    // The room kept free for the buttons (ButtonsWidth).
    int Width(const TsSkinData& skin, bool bigForm, bool systemMenu) const;

    // The button a point hits (its hit code), HTCAPTION where a disabled button lies, or
    // kNoButton.
    int HitTest(TPoint point, TsButtonRules rules, const TsCaptionRules& form,
                const std::vector<TsTitleButton>& titleButtons) const;

    // --- Looks. Each input sets the looks it changed and reports them.
    TsPartTracker::Change Move(int hitCode);
    TsPartTracker::Change Press(int hitCode);
    TsPartTracker::Change EndPress();
    TsPartTracker::Change Leave();
    int Hot() const { return tracker_.Hot(); }
    bool Captured() const { return tracker_.Captured(); }
    // A press of a caption button of any frame is held (the process-wide ButtonPressed).
    static bool AnyPressed();

    // --- Pictures.
    // The button in a look at a point of target: half opacity for the normal look of an inactive
    // form or a disabled button, a user button's glyph centred over it (one pixel further right
    // and down while pressed); withBackground first lays what lies under the button.
    enum class Background { Without, With };
    static void DrawButton(Bitmap32& target, TPoint at, const TsCaptionButton& button, TsPartLook look, bool enabled,
                           const TsTitleButton* user, const TsCaptionPaint& paint, Background background);
    // What a button's fade shows for a look: the button over what lies under it, or for the hot
    // look of Minimize, Maximize and Close the skin's glow picture of the button, grown by its
    // margin, when glowing is allowed and the skin has one.
    static TvlFadePicture FadePicture(const TsCaptionButton& button, TsPartLook look, const TsTitleButton* user,
                                      const TsCaptionPaint& paint, bool glowing);

    void DropAnimations();

private:
    TsPartTracker::Change Apply(TsPartTracker::Change change);

    std::array<TsCaptionButton, 4> standard_; // Minimize, Maximize, Close, Help
    std::vector<TsCaptionButton> user_;
    int userImage_ = -1;
    TsPartTracker tracker_;
};

// --- Pictures of the title.
// A straight-alpha picture laid over opaque pixels the way the platform draws an icon into a
// 32-bit image: a pixel whose colour changed becomes opaque, one that did not keeps what it was.
void DrawIconPicture(Bitmap32& dst, const QImage& icon, TPoint at);
// A picture without alpha of its own: fuchsia stays transparent, everything else opaque.
QImage KeyedGlyph(const QImage& glyph);

} // namespace skin
