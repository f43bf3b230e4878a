// The handler base: attaching and giving back, the shared skin-command answers.
#include "skin/window/vlMainWnd.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

#include "skin/data/sSkinCommands.h"
#include "skin/render/sParentBackground.h"
#include "skin/window/sRecordEvents.h"

namespace skin {
namespace {

// This property on the window holds the handler pointer that HandlerOf reads back.
constexpr const char* kHandlerProperty = "VLSBSC";

// Pointers travel in a skin command's integer result or argument.
std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

} // namespace

TvlMainWnd::TvlMainWnd(QWidget* window, TsCommonData* record, std::string_view section, TsRecordRole role,
                       QObject* parent)
    : QObject(parent), window_(window) {
    // Without a handed-in record, the handler makes and owns one for its own window.
    if (record == nullptr) {
        ownRecord_ = std::make_unique<TsCommonData>(window, TsRecordCache::With, role);
        record = ownRecord_.get();
    }
    record_ = record;
    // A section is applied only when the record has none, so a handed-in record keeps its own
    // section.
    if (record_->SkinSection().empty() && !section.empty())
        record_->SetSkinSection(section);
}

TvlMainWnd::~TvlMainWnd() {
    // Nothing is undone when the handler never attached, when Detach already undid it, or when the
    // window is gone.
    if (attached_ && !destroyed_ && window_) {
        window_->removeEventFilter(this);
        window_->setProperty(kHandlerProperty, QVariant());
    }
}

TvlMainWnd* TvlMainWnd::HandlerOf(const QObject* window) {
    // qobject_cast returns nullptr when the property holds no TvlMainWnd.
    return window ? qobject_cast<TvlMainWnd*>(window->property(kHandlerProperty).value<QObject*>()) : nullptr;
}

void TvlMainWnd::Attach() {
    // A second Attach, or an Attach after the window is gone, does nothing.
    if (attached_ || !window_)
        return;
    attached_ = true;
    window_->setProperty(kHandlerProperty, QVariant::fromValue<QObject*>(this));
    window_->installEventFilter(this);
    connect(window_, &QObject::destroyed, this, &TvlMainWnd::WindowGone);
}

void TvlMainWnd::Detach() {
    if (!attached_ || destroyed_)
        return;
    // The flag is set before Unskin. Any event filtered during or after it returns false at once
    // in eventFilter.
    destroyed_ = true;
    Unskin();
    if (window_) {
        window_->removeEventFilter(this);
        window_->setProperty(kHandlerProperty, QVariant());
        // Disconnecting stops WindowGone from running later, when the window is destroyed.
        disconnect(window_, nullptr, this, nullptr);
    }
    // A handler with a parent stays alive and its parent frees it.
    if (parent() == nullptr)
        FreeWhenOut();
}

// The window is going: nothing of it may be touched any more.
void TvlMainWnd::WindowGone() {
    // This returns early when the window is already cleared after a Detach or an earlier
    // WindowGone.
    if (destroyed_ && window_ == nullptr)
        return;
    destroyed_ = true;
    window_ = nullptr;
    if (parent() == nullptr)
        FreeWhenOut();
}

void TvlMainWnd::FreeWhenOut() {
    // Inside a filter call, the deletion is only marked.
    if (filterDepth_ > 0)
        freeWhenOut_ = true;
    else
        deleteLater();
}

bool TvlMainWnd::eventFilter(QObject* watched, QEvent* event) {
    if (destroyed_)
        return false;
    // The depth counts nested filter calls. For example, HandleMessage may send an event that
    // comes back in at depth 2, and a Detach there only marks the handler, which is freed when the
    // depth drops back to 0.
    ++filterDepth_;
    // The window's own events go to HandleMessage. Other filtered objects go to FilterOther.
    const bool consumed = watched == window_ ? HandleMessage(event) : FilterOther(watched, event);
    if (--filterDepth_ == 0 && freeWhenOut_) {
        freeWhenOut_ = false;
        deleteLater();
    }
    return consumed;
}

bool TvlMainWnd::FilterOther(QObject*, QEvent*) { return false; }

bool TvlMainWnd::HandleMessage(QEvent* event) { return BaseHandling(event); }

bool TvlMainWnd::BaseHandling(QEvent* event) {
    if (event->type() != framework::kSkinCommandEventType)
        return false;
    return AnswerSkinCommand(*static_cast<framework::SkinCommandEvent*>(event), window_);
}

TsBackgroundAnswer TvlMainWnd::Background(QObject*) { return {}; }

bool TvlMainWnd::AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker) {
    TsCommonData& record = *record_;
    const std::intptr_t lParam = command.LParam();
    // own tells whether the command comes from this record's manager. Only then do loading,
    // removal and refresh touch the handler.
    const bool own = record.FromOwnManager(lParam);
    std::intptr_t result = 0;
    switch (command.Command()) {
    case SKC_SKIN_LOADED:
        skin::AnswerSkinCommand(record, SKC_SKIN_LOADED, 0, lParam, result);
        if (own)
            SkinLoaded();
        // Returning false lets the window act on the command too.
        return false; // the window may act on it too
    case SKC_SKIN_REMOVED:
        if (own) {
            // Removing the skin detaches most handlers. A handler that stays only unskins and
            // waits for the next skin.
            if (DetachesWithSkin())
                Detach();
            else
                Unskin();
        }
        skin::AnswerSkinCommand(record, SKC_SKIN_REMOVED, 0, lParam, result);
        return false;
    case SKC_SKIN_REFRESH:
        skin::AnswerSkinCommand(record, SKC_SKIN_REFRESH, 0, lParam, result);
        if (own)
            SkinRefreshed();
        return false;
    case SKC_IS_SKINNED:
        // Every attached handler answers 1. AddToAdapter, MenuCreated and AdaptChild rely on this
        // to skip windows that already have a handler.
        command.SetResult(1);
        return true;
    case SKC_GET_SKIN_DATA:
        command.SetResult(AsLParam(&record));
        return true;
    case SKC_GET_APPLICATION:
        command.SetResult(AsLParam(QCoreApplication::instance()));
        return true;
    case SKC_CLEAR_BG_CHANGED:
        // The cache is rebuilt only while it is stale.
        if (record.BackgroundStale)
            PrepareCache();
        return false;
    case SKC_GET_BACKGROUND: {
        // A command with no info structure is not answered.
        if (lParam == 0)
            return false;
        auto& info = *reinterpret_cast<TsBackgroundInfo*>(lParam);
        const TsBackgroundAnswer answer = Background(asker);
        switch (answer.Source) {
        case TsBackgroundAnswer::From::Nobody: return false;
        case TsBackgroundAnswer::From::NotReady: info.Kind = TsBgKind::NotReady; return true;
        case TsBackgroundAnswer::From::Bitmap: AnswerWithBitmap(info, answer.Bitmap, answer.Origin); return true;
        // The Record answer falls through to the record's own handling below.
        case TsBackgroundAnswer::From::Record: break;
        }
        break;
    }
    case SKC_IS_PREPARING:
    case SKC_GET_PARENT_BG_FLAGS:
    case SKC_SET_SECTION:
    case SKC_CHILD_CHANGED:
    case SKC_GET_CONTROL_COLOR:
    case SKC_PRINT_DC:
    case SKC_PARENT_UPDATED:
        break;
    default:
        return false;
    }
    // Commands the record does not answer return false, so they go on to the window.
    if (!record.HandleSkinCommand(command.Command(), command.Argument(), lParam, result))
        return false;
    command.SetResult(result);
    return true;
}

} // namespace skin
