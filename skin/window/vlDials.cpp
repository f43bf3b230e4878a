// The window hook's rules for forms, standard dialogs and menus, TvlProvider, and the
// compositing watch.
#include "skin/window/vlDials.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QWidget>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/DesktopComposition.h"
#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/Forms.h"
#include "framework/widgets/WindowHook.h"
#include "framework/widgets/WindowStyles.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/render/sControlAccess.h"
#include "skin/window/frame/sSkinProvider.h"
#include "skin/window/frame/sSkinProviderAdapter.h"
#include "skin/window/sSkinMenusWnd.h"
#include "skin/window/vlDialsAdaptChild.h"

namespace skin {
namespace {

// With the default of 2, AddDialog refuses a third standard dialog while two skinned ones are
// visible, because 2 is greater than 2 - 1, unless the new dialog holds a tool bar.
constexpr int kDefaultSysDialogLimit = 2;
constexpr const char* kDialogClass = "#32770";
constexpr const char* kToolBarClass = "toolbarwindow32";

// A listener or composition id of zero means the hook is not installed. The providers are held
// through QPointer, so a provider that is already gone reads as null, and every loop over the list
// skips null entries.
struct HookState {
    int listener = 0;
    int composition = 0;
    int sysDialogLimit = kDefaultSysDialogLimit;
    std::vector<QPointer<TvlProvider>> providers;
};

// A function-local static, created on first use and shared by every hook function in this file.
HookState& Hook() {
    static HookState state;
    return state;
}

// Menus, tool tips and splash screens are never forms to skin.
bool IsPopupWindow(const QWidget* window) {
    // AddToAdapter checks this before the form and dialog rules, so none of these window types
    // ever gets a provider.
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop;
}

// A standard dialog: a top-level Qt dialog that is no framework form.
bool IsStandardDialog(const QWidget* window) {
    // A window must pass all three tests: it is top-level, it is not a TForm, and its platform
    // class is the dialog class.
    return window->isWindow() && qobject_cast<const framework::TForm*>(window) == nullptr &&
           framework::PlatformClassName(window) == QLatin1String(kDialogClass);
}

// A popup menu's window gets its handler while popups are skinned.
void MenuCreated(QMenu* menu) {
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    // A menu is skipped when the manager does not skin popups, when its tag is an engine tag, or
    // when it already answers SKC_IS_SKINNED with 1. The last test means a menu seen twice gets
    // one handler.
    if (manager == nullptr || !manager->SkinnedPopups() || IsEngineTag(framework::TagOf(menu)) ||
        framework::SendSkinCommand(menu, SKC_IS_SKINNED) == 1)
        return;
    // RemoveWindowHook deletes every handler that MenuHandlers returns.
    new TvlMnuWnd(menu, *manager);
}

TvlProvider* DialogProviderOf(const QWidget* dialog) {
    // A linear search by dialog window. Only providers made by AttachDialog have a DialogWindow,
    // so form providers never match.
    for (const QPointer<TvlProvider>& provider : Hook().providers)
        if (provider && provider->DialogWindow() == dialog)
            return provider;
    return nullptr;
}

// A child polished after its window was skinned: the form's control adapter or the dialog's
// child rules take it.
void ChildCreated(QWidget* child) {
    QWidget* window = child->window();
    // child->window() returns the child itself for a top-level widget, so only true children pass.
    if (window == nullptr || window == child)
        return;
    // A child of a form never falls through to the dialog rules, even when the form has no
    // provider or the adapter is busy.
    if (auto* form = qobject_cast<framework::TForm*>(window)) {
        if (TsSkinProvider* provider = ProviderOf(form); provider && provider->Adapter() && !TvlCtrlAdapter::Busy())
            provider->Adapter()->AdaptControl(child);
        return;
    }
    if (TvlProvider* provider = DialogProviderOf(window))
        provider->AdaptChild(child);
}

void OnWindow(QWidget* window, framework::WindowHookCode code) {
    // After the application starts closing down, no hook event creates providers or handlers.
    if (QCoreApplication::closingDown() || window == nullptr)
        return;
    switch (code) {
    // Forms and standard dialogs are also retried at each activation, so a form skipped while
    // Loading gets its provider on a later one.
    case framework::WindowHookCode::TopLevelCreated:
        // Forms and standard dialogs are taken at their first show, just before their window is
        // made; menus get their handler then.
        if (auto* menu = qobject_cast<QMenu*>(window))
            MenuCreated(menu);
        else if (qobject_cast<framework::TForm*>(window) != nullptr || IsStandardDialog(window))
            AddToAdapter(window);
        break;
    // Any activated window goes through AddToAdapter, which filters out popups, skinned windows
    // and windows the rules reject.
    case framework::WindowHookCode::TopLevelActivated: AddToAdapter(window); break;
    case framework::WindowHookCode::ChildCreated: ChildCreated(window); break;
    default: break;
    }
}

// Depth first through the children of window: whether one is of the platform class.
bool HasDescendantOfClass(const QWidget* window, const QString& className) {
    // Nested top-level windows and their subtrees are not searched. Each child's descendants are
    // checked before the child itself, and the answer is the same in either order.
    for (const QObject* object : window->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child == nullptr || child->isWindow())
            continue;
        if (HasDescendantOfClass(child, className) || framework::PlatformClassName(child) == className)
            return true;
    }
    return false;
}

// The rules for a standard dialog (no form found for the window).
bool AddDialog(QWidget* window, TsSkinManager& manager) {
    // A true result means the dialog was dealt with by these rules, even when OnSysDlgInit refused
    // it. Only a false result leaves the window to the caller.
    if (!IsStandardDialog(window) || !manager.SkinningRules.Has(TvlSkinningRule::srStdDialogs))
        return false;
    int visible = 0;
    // The count covers only standard dialogs with a dialog handler whose window is visible now.
    // Form providers and hidden dialogs do not count.
    for (const QPointer<TvlProvider>& provider : Hook().providers)
        if (provider && provider->DialogHandler() && provider->DialogWindow() && provider->DialogWindow()->isVisible())
            ++visible;
    // With the limit at 1, a second dialog is refused as soon as one skinned dialog is visible,
    // because 1 > 0.
    if (visible > Hook().sysDialogLimit - 1 && !HasDescendantOfClass(window, QLatin1String(kToolBarClass)))
        return false;
    bool allow = true;
    // The handler can set allow to false, and the dialog then keeps its own look.
    if (manager.OnSysDlgInit)
        manager.OnSysDlgInit(manager, window, allow);
    if (allow) {
        // The provider has no parent. AttachDialog ties its life to the dialog through the
        // dialog's destroyed signal.
        auto* provider = new TvlProvider(nullptr);
        if (provider->AttachDialog(window))
            Hook().providers.push_back(provider);
        else
            delete provider;
    }
    return true;
}

} // namespace

TvlProvider::TvlProvider(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("TvlProvider")); }

TvlProvider::~TvlProvider() {
    auto& providers = Hook().providers;
    // This runs in the derived destructor, before QObject's destructor clears the QPointers, so
    // the entry still compares equal to this and is erased.
    providers.erase(std::remove(providers.begin(), providers.end(), this), providers.end());
}

std::vector<TvlMainWnd*> TvlProvider::ChildHandlers() const {
    std::vector<TvlMainWnd*> live;
    // Handlers freed since they were made, whether deleted or freed after Detach, are left out.
    for (const QPointer<TvlMainWnd>& handler : childHandlers_)
        if (handler)
            live.push_back(handler);
    return live;
}

bool TvlProvider::AttachDialog(QWidget* dialog) {
    // The window and the destroyed connection are set before the active-skin check. A dialog seen
    // without an active skin therefore still has a provider, so DialogProviderOf finds it and
    // AddToAdapter does not try it again.
    dialogWindow_ = dialog;
    // The provider goes with its dialog, and its handlers with it.
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (manager == nullptr || !manager->Active())
        return true;
    // The handler is reused unless it has already given the window back.
    if (!dialogHandler_ || dialogHandler_->Destroyed())
        dialogHandler_ = new TvlDialogWnd(dialog, this);
    // Children are adapted before SetUp so that each edit-like child has already reported to the
    // dialog handler through EditChildAdapted.
    AdaptChildrenOf(dialog);
    dialogHandler_->SetUp();
    // The manager pointer travels as lParam. The handlers' AnswerSkinCommand compares it with
    // their record's manager to decide whether the skin is their own.
    framework::SendSkinCommand(dialog, SKC_SKIN_LOADED, 0, reinterpret_cast<std::intptr_t>(manager));
    return true;
}

// Each child's own children first, then the child.
void TvlProvider::AdaptChildrenOf(QWidget* window) {
    // The children are copied first. Each child is held in a QPointer, so a child destroyed while
    // its own children were adapted is skipped.
    const QObjectList children = window->children();
    for (const QPointer<QObject> object : children) {
        auto* child = qobject_cast<QWidget*>(object.data());
        if (child == nullptr || child->isWindow())
            continue;
        AdaptChildrenOf(child);
        if (object)
            AdaptChild(child);
    }
}

void TvlProvider::AdaptChild(QWidget* child) {
    // The skinned test keeps a child that already has a handler from getting a second one, for
    // example when it appears again through ChildCreated.
    if (child == nullptr || child->isWindow() || framework::SendSkinCommand(child, SKC_IS_SKINNED) == 1)
        return;
    const framework::WindowStyleBits bits = framework::WindowStyleOf(child);
    const std::string className = framework::PlatformClassName(child).toStdString();
    const TvlChildHandler choice =
        AdaptChildRule({className, bits.Style, bits.ExStyle, (bits.Style & framework::WS_VISIBLE) != 0, child->height()});
    // This fires even when the rule chooses no handler, for example for a hidden edit.
    if (IsEditLikeChild(className) && dialogHandler_)
        dialogHandler_->EditChildAdapted();
    // The provider is passed as the owner, so the child handlers are freed with the provider.
    if (TvlMainWnd* handler = CreateHandler(choice.Kind, {child, nullptr, choice.Section, this}))
        childHandlers_.push_back(handler);
}

void TvlProvider::AttachForm(framework::TForm* form) {
    // The form owns the new provider, and formProvider_ only watches it.
    auto* provider = new TsSkinProvider(form, TsProviderOrigin::Hook);
    formProvider_ = provider;
    provider->UseGlobalColor = false;
    // The form is complete: the provider finishes its set-up at once, so that the frame is in
    // place before the form's window is made (or at once for a form already on the screen).
    provider->Start();
    provider->MakeSkinMenu = false;
}

void InstallWindowHook() {
    // A second install is ignored while the first listener id is non-zero.
    HookState& hook = Hook();
    if (hook.listener != 0)
        return;
    hook.listener = framework::AddWindowHookListener(OnWindow);
    hook.composition = framework::AddCompositionListener(CompositionChanged);
}

void RemoveWindowHook() {
    HookState& hook = Hook();
    if (hook.listener == 0)
        return;
    framework::RemoveWindowHookListener(hook.listener);
    framework::RemoveCompositionListener(hook.composition);
    hook.listener = hook.composition = 0;
    // Menu handlers go first, then the providers.
    for (TvlMnuWnd* handler : MenuHandlers())
        delete handler;
    // The list is copied and cleared before deleting, because each provider's destructor erases
    // itself from hook.providers and would otherwise change the vector under the loop.
    const std::vector<QPointer<TvlProvider>> providers = hook.providers;
    hook.providers.clear();
    for (const QPointer<TvlProvider>& provider : providers)
        delete provider.data();
}

bool WindowHookInstalled() { return Hook().listener != 0; }

int SysDialogLimit() { return Hook().sysDialogLimit; }

void SetSysDialogLimit(int limit) { Hook().sysDialogLimit = limit; }

const std::vector<std::string>& ExclusionList() {
    // These are compared with the exact class name that ControlAccess gives the form, case
    // included.
    static const std::vector<std::string> names = {"TApplication",          "TcxComboBoxPopupWindow",
                                                   "TcxCustomPopupWindow",  "TcxDateEditPopupWindow",
                                                   "TcxGridFilterPopup",    "TfcPopup"};
    return names;
}

std::vector<TvlProvider*> ProviderList() {
    // Null entries are dropped and the order of creation is kept.
    std::vector<TvlProvider*> list;
    for (const QPointer<TvlProvider>& provider : Hook().providers)
        if (provider)
            list.push_back(provider);
    return list;
}

bool AddToAdapter(QWidget* window) {
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    // A window that already answers SKC_IS_SKINNED, such as a form whose provider is attached, is
    // refused here. This keeps repeated activations from stacking providers.
    if (manager == nullptr || QCoreApplication::closingDown() || window == nullptr ||
        framework::SendSkinCommand(window, SKC_IS_SKINNED) == 1)
        return false;
    if (!window->isWindow() || IsPopupWindow(window))
        return false;
    auto* form = qobject_cast<framework::TForm*>(window);
    if (form == nullptr)
        return DialogProviderOf(window) == nullptr && AddDialog(window, *manager);
    // For example, tag -1 gives -1 & -98 = -98 and is skipped, while tag 0 gives 0 and goes on.
    if (IsEngineTag(form->Tag()))
        return false;
    // The form reports success without a provider. Some later activation attaches it once loading
    // is over.
    if (form->Loading())
        return true;
    const std::string className = ControlAccess().ClassName(form);
    const std::vector<std::string>& excluded = ExclusionList();
    if (std::find(excluded.begin(), excluded.end(), className) != excluded.end())
        return false;
    const TvlSkinningRule rule =
        className == "TMessageForm" ? TvlSkinningRule::srStdDialogs : TvlSkinningRule::srStdForms;
    if (!manager->SkinningRules.Has(rule))
        return false;
    auto* provider = new TvlProvider(form);
    // The provider is listed before AttachForm runs, so ProviderList includes it during the
    // attach.
    Hook().providers.push_back(provider);
    provider->AttachForm(form);
    return true;
}

void CompositionChanged() {
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    // Nothing is rebuilt while no skin is active.
    if (manager == nullptr || !manager->Active())
        return;
    manager->PrepareExtendedBorderPictures();
    manager->RefreshAll();
}

} // namespace skin
