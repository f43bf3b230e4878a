// The window's system menu, the frame's rules over it, and the menu built from it.
#include "skin/window/frame/sSkinProviderSysMenu.h"

#include <QActionGroup>
#include <QDateTime>
#include <QKeySequence>

#include <algorithm>

#include "framework/widgets/Application.h"
#include "skin/data/sSkinManager.h"
#include "skin/window/frame/sNonClient.h"

namespace skin {
namespace {

using framework::TForm;

// The platform's own system menu of a captioned window, in its order.
const std::vector<TvlWindowMenuItem>& StandardWindowMenu() {
    // Built once; text after a tab becomes the item's shortcut in AddStandardItem and Rebuild.
    static const std::vector<TvlWindowMenuItem> items = {
        {SC_RESTORE, QStringLiteral("&Restore")},   {SC_MOVE, QStringLiteral("&Move")},
        {SC_SIZE, QStringLiteral("&Size")},         {SC_MINIMIZE, QStringLiteral("Mi&nimize")},
        {SC_MAXIMIZE, QStringLiteral("Ma&ximize")}, {SC_CLOSE, QStringLiteral("&Close\tAlt+F4")},
    };
    return items;
}

bool BigStyle(const TForm& form) {
    // Only single and sizeable borders count as big; they can show and enable maximize, minimize
    // and restore.
    return form.BorderStyle() == framework::bsSingle || form.BorderStyle() == framework::bsSizeable;
}

bool Has(const TForm& form, framework::TBorderIcon icon) { return form.BorderIcons().testFlag(icon); }

constexpr int kSkinsPerColumn = 20;

} // namespace

TsSystemMenu::TsSystemMenu(TForm* form) : QMenu(form), form_(form) {
    // The name carries the current millisecond count, so menus made at different milliseconds get
    // different names.
    setObjectName(QStringLiteral("vlSysMenu%1").arg(QDateTime::currentMSecsSinceEpoch()));
    Rebuild();
}

void TsSystemMenu::SetCommandEnabled(int command, bool enabled) {
    // The grey state is stored per command, so Rebuild can reapply it; a repeated command updates
    // its entry instead of adding one. QActions already in the menu are not touched here.
    auto found = std::find_if(greyed_.begin(), greyed_.end(), [&](const auto& entry) { return entry.first == command; });
    if (found != greyed_.end())
        found->second = !enabled;
    else
        greyed_.emplace_back(command, !enabled);
    for (TvlWindowMenuItem& item : windowMenu_)
        if (item.Command == command)
            item.Enabled = enabled;
}

// Linear search returning the first item with that command, or null.
const TvlWindowMenuItem* TsSystemMenu::WindowMenuItem(int command) const {
    for (const TvlWindowMenuItem& item : windowMenu_)
        if (item.Command == command)
            return &item;
    return nullptr;
}

bool TsSystemMenu::Iconic() const { return form_ && form_->isMinimized(); }

bool TsSystemMenu::IsMainForm() const {
    framework::TApplication* app = framework::Application();
    return app != nullptr && app->MainForm() == form_;
}

// ---------------------------------------------------------------- rules

bool TsSystemMenu::VisibleClose() const {
    return form_ && Has(*form_, framework::biSystemMenu) && WindowMenuItem(SC_CLOSE) != nullptr;
}

bool TsSystemMenu::VisibleMax() const {
    // A minimized form shows maximize whatever its style.
    return form_ && Has(*form_, framework::biSystemMenu) &&
           (Iconic() || (BigStyle(*form_) && Has(*form_, framework::biMaximize)));
}

bool TsSystemMenu::VisibleMin() const {
    return form_ && Has(*form_, framework::biSystemMenu) &&
           (Iconic() || (BigStyle(*form_) && Has(*form_, framework::biMinimize)));
}

bool TsSystemMenu::EnabledMax() const { return form_ && Has(*form_, framework::biMaximize) && BigStyle(*form_); }

bool TsSystemMenu::EnabledMin() const {
    // A minimized form that is not the main form has minimize disabled.
    return form_ && Has(*form_, framework::biMinimize) && !(Iconic() && !IsMainForm());
}

bool TsSystemMenu::EnabledRestore() const {
    if (!form_)
        return false;
    const bool normal = !form_->isMinimized() && !form_->isMaximized();
    // True when minimized, or when maximized with the maximize border icon.
    return (Has(*form_, framework::biMaximize) && !normal) || form_->isMinimized();
}

bool TsSystemMenu::EnabledClose() const {
    const TvlWindowMenuItem* close = WindowMenuItem(SC_CLOSE);
    return close != nullptr && close->Enabled;
}

bool TsSystemMenu::VisibleRestore() const {
    return form_ && Has(*form_, framework::biSystemMenu) && BigStyle(*form_);
}

bool TsSystemMenu::EnabledMove() const { return form_ && !form_->isMaximized(); }

bool TsSystemMenu::VisibleSize() const {
    if (!form_)
        return false;
    const framework::TFormBorderStyle style = form_->BorderStyle();
    return style != framework::bsNone && style != framework::bsDialog && style != framework::bsToolWindow;
}

bool TsSystemMenu::EnabledSize() const { return form_ && form_->BorderStyle() != framework::bsSingle && !Iconic(); }

// ---------------------------------------------------------------- the menu

void TsSystemMenu::AddStandardItem(const char* name, int command, const char* fallback) {
    // The caption comes from the window menu item when present, with text before a tab as caption
    // and text after it as shortcut. left(-1) keeps the whole caption when there is no tab; the
    // fallback is used only when no item has the command.
    QString caption = QString::fromLatin1(fallback);
    QString shortcut;
    if (const TvlWindowMenuItem* item = WindowMenuItem(command)) {
        const qsizetype tab = item->Caption.indexOf(QLatin1Char('\t'));
        caption = item->Caption.left(tab);
        if (tab >= 0)
            shortcut = item->Caption.mid(tab + 1);
    }
    QAction* action = addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setData(command);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    // Standard items call OnCommand at once, unlike the extra items in Rebuild, which are queued.
    connect(action, &QAction::triggered, this, [this, command] {
        if (OnCommand)
            OnCommand(command);
    });
}

// The program's submenu with copies of its items, and the divider that goes with it.
void TsSystemMenu::AddSubMenu(const char* dividerName, bool dividerFirst) {
    // The divider goes after the submenu when it is placed above the items, and before it at the
    // bottom.
    auto divider = [&] { addSeparator()->setObjectName(QString::fromLatin1(dividerName)); };
    if (dividerFirst)
        divider();
    QMenu* sub = addMenu(SysSubMenu.Caption);
    sub->menuAction()->setObjectName(QStringLiteral("vl_SubMenu"));
    // Deleted originals are skipped. Each copy forwards its trigger to the original, while its
    // enabled and checked states are copied once at build time.
    for (const QPointer<QAction>& original : SysSubMenu.Items) {
        if (!original)
            continue;
        QAction* copy = sub->addAction(original->text());
        copy->setObjectName(original->objectName() + QStringLiteral("Copy"));
        copy->setEnabled(original->isEnabled());
        copy->setCheckable(original->isCheckable());
        copy->setChecked(original->isChecked());
        connect(copy, &QAction::triggered, original.data(), &QAction::trigger);
    }
    if (!dividerFirst)
        divider();
}

void TsSystemMenu::AddSkinMenu() {
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (manager == nullptr)
        return;
    QMenu* skins = addMenu(QStringLiteral("Available skins"));
    skins->menuAction()->setObjectName(QStringLiteral("SkinSelectItem"));
    std::vector<std::string> names;
    // The manager's skin names come first, then internal skins not already listed.
    manager->GetSkinNames(names);
    for (const TsStoredSkin& internal : manager->InternalSkins())
        if (std::find(names.begin(), names.end(), internal.Name) == names.end())
            names.push_back(internal.Name);
    auto* group = new QActionGroup(skins);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A separator is added after every 20 skins.
        if (i > 0 && i % kSkinsPerColumn == 0)
            skins->addSeparator();
        QAction* item = skins->addAction(QString::fromLocal8Bit(names[i].c_str()));
        item->setObjectName(QStringLiteral("SkinSelectItem%1").arg(i));
        item->setCheckable(true);
        item->setChecked(names[i] == manager->SkinName());
        group->addAction(item);
        const std::string name = names[i];
        // The default manager is looked up again when the item is triggered, not when the menu is
        // built.
        connect(item, &QAction::triggered, this, [name] {
            if (TsSkinManager* current = TsSkinManager::DefaultManager())
                current->SetSkinName(name);
        });
    }
}

void TsSystemMenu::Rebuild() {
    // Everything is cleared first; without the system-menu border icon the menu and window menu
    // stay empty.
    clear();
    windowMenu_.clear();
    if (!form_ || !Has(*form_, framework::biSystemMenu))
        return;
    windowMenu_ = StandardWindowMenu();
    // Grey states set earlier by SetCommandEnabled are reapplied to the fresh standard list.
    for (const auto& [command, grey] : greyed_)
        for (TvlWindowMenuItem& item : windowMenu_)
            if (item.Command == command)
                item.Enabled = !grey;
    if (MakeSkinMenu)
        AddSkinMenu();
    const bool sub = !SysSubMenu.Items.empty();
    if (sub && SysSubMenu.Place == TvlSysSubMenu::ipTop)
        AddSubMenu("vl_TopDiv", false);
    AddStandardItem("vlIR", SC_RESTORE, "Restore");
    AddStandardItem("vlIM", SC_MOVE, "Move");
    AddStandardItem("vlIS", SC_SIZE, "Size");
    AddStandardItem("vlIN", SC_MINIMIZE, "Minimize");
    AddStandardItem("vlIX", SC_MAXIMIZE, "Maximize");
    addSeparator();
    bool copied = false;
    for (const TvlWindowMenuItem& item : windowMenu_) {
        // Commands in the system range are skipped here; the standard ones are added by
        // AddStandardItem.
        if (item.Command >= kFirstSystemCommand && item.Command <= kLastSystemCommand)
            continue;
        const qsizetype tab = item.Caption.indexOf(QLatin1Char('\t'));
        QAction* action = addAction(item.Caption.left(tab));
        action->setData(item.Command);
        action->setEnabled(item.Enabled);
        if (tab >= 0)
            action->setShortcut(QKeySequence(item.Caption.mid(tab + 1)));
        const int command = item.Command;
        // The program's own commands come back to it later, as a posted WM_SYSCOMMAND would.
        connect(action, &QAction::triggered, this, [this, command] {
            // Queued, so the command runs after the menu's trigger handling returns.
            QMetaObject::invokeMethod(
                this, [this, command] { if (OnCommand) OnCommand(command); }, Qt::QueuedConnection);
        });
        copied = true;
    }
    if (copied)
        addSeparator();
    if (sub && SysSubMenu.Place == TvlSysSubMenu::ipBeforeClose)
        AddSubMenu("vl_TopDiv", false);
    AddStandardItem("vlIC", SC_CLOSE, "Close");
    if (sub && SysSubMenu.Place == TvlSysSubMenu::ipBottom)
        AddSubMenu("vl_BtmDiv", true);
    // Visibility and enabling follow the rules as soon as the menu is built.
    UpdateItems();
}

void TsSystemMenu::UpdateItems() {
    struct Rule {
        const char* Name;
        bool Visible;
        bool Enabled;
    };
    const Rule rules[] = {
        {"vlIR", VisibleRestore(), EnabledRestore()}, {"vlIM", true, EnabledMove()},
        {"vlIS", VisibleSize(), EnabledSize()},       {"vlIN", VisibleMin(), EnabledMin()},
        {"vlIX", VisibleMax(), EnabledMax()},         {"vlIC", VisibleClose(), EnabledClose()},
    };
    // Items are found by object name; a name with no action is skipped, and Move is always
    // visible.
    for (const Rule& rule : rules)
        if (QAction* item = Item(QString::fromLatin1(rule.Name))) {
            item->setVisible(rule.Visible);
            item->setEnabled(rule.Enabled);
        }
}

QAction* TsSystemMenu::Item(const QString& name) const {
    // Only this menu's own actions are searched, not those of submenus; the first match wins.
    for (QAction* action : actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

} // namespace skin
