// TvlCtrlAdapter: the part of a form's skin provider that skins the form's standard controls.
// A control whose framework class name stands, exactly, in one of the skin manager's 22
// ThirdParty lists gets a window handler of the list's kind, made with a skin record the adapter
// keeps for it (in this program only "TButton" is named, in ThirdButtons: the message dialog's
// buttons get TvlBtnWnd); plain labels take the skin's text colour, and get their own back when
// the skin goes. The provider runs it at its start, after a skin load or refresh, when the form
// is shown, for a child made under the form and when a control says it was skinned.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/sSkinManagerTypes.h"
#include "skin/window/vlHandlerKinds.h"

class QWidget;

namespace skin {

class TsCommonData;
class TsSkinManager;
class TsSkinProvider;
class TvlMainWnd;

// What an adapted control uses of the skin (the provider's OnSkinItemEx may change it).
struct TvlSkinParams {
    std::string SkinSection;
    bool UseSkinFont = true;
    bool UseSkinColor = true;
};

// The handler a ThirdParty list stands for, and the section its record gets when it has none
// (empty: the handler's own default).
struct TvlThirdPartyChoice {
    TvlHandlerKind Kind = TvlHandlerKind::None;
    std::string_view Section;
};
TvlThirdPartyChoice ThirdPartyChoice(ThirdPartyListIndex list);
// The first list (in index order) that names the class, exactly; nothing when none does.
std::optional<ThirdPartyListIndex> FindThirdPartyList(const TsSkinManager& manager, std::string_view className);

class TvlCtrlAdapter : public QObject {
    Q_OBJECT
public:
    explicit TvlCtrlAdapter(TsSkinProvider& provider);
    ~TvlCtrlAdapter() override;

    // One adapted control: the record it is painted from (kind 230) and its handler.
    struct TvlAdapterItem {
        QPointer<QWidget> AdaptedControl;
        std::unique_ptr<TsCommonData> ItemRecord;
        QPointer<TvlMainWnd> WindowHandler;
        ~TvlAdapterItem();
    };

    // The provider's events, asked before a control is adapted: whether it may be, and with which
    // section (OnSkinItem), or with which section, font and colours (OnSkinItemEx).
    std::function<void(QObject* item, bool& canBeAdded, std::string& skinSection)> OnSkinItem;
    std::function<void(QObject* item, bool& canBeAdded, TvlSkinParams& params)> OnSkinItemEx;

    bool IsEligible(QObject* component);
    // Adapts every control under the container (nullptr: the form), nested containers too; not
    // while a pass runs already, and only while the manager's rules include srThirdParty.
    void AdaptAllControls(QObject* container = nullptr);
    void AdaptControl(QWidget* control, std::string_view section = {});
    // Sends a skin command to every adapted control with a live handler.
    void Broadcast(int command, int argument = 0, std::intptr_t lParam = 0);
    // Drops the items whose handler is gone or gave its window back.
    void RemoveDead();
    void Clear();
    const std::vector<std::unique_ptr<TvlAdapterItem>>& Items() const { return items_; }
    // True while an adaptation pass runs (shared by every adapter).
    static bool Busy();

    // --- Label recolouring: the skin's text colour, and the label's own back when the skin goes.
    void RecolourLabel(QWidget* label);
    void RestoreLabels();
    std::size_t RecolouredLabels() const { return labelColours_.size(); }

private:
    struct TvlLabelColour {
        QPointer<QWidget> Label;
        TColor Colour{};
        bool ParentFont = false;
    };

    TsSkinManager* Manager() const;
    bool RunEvents(QObject* item, TvlSkinParams& params);
    void AdaptChildrenOf(QObject* container);
    TvlAdapterItem* ItemOf(QWidget* control);
    bool CreateHandler(TvlAdapterItem& item);

    TsSkinProvider& provider_;
    std::vector<std::unique_ptr<TvlAdapterItem>> items_;
    std::vector<TvlLabelColour> labelColours_;
    bool clearing_ = false;
};

} // namespace skin
