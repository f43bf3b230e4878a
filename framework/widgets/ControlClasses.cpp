// The Qt-class-name table and the class-name helpers.
#include "framework/widgets/ControlClasses.h"

#include "framework/core/WidgetProperties.h"
#include "framework/widgets/Forms.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace framework {
namespace {

// Objects other than TForm keep their tag under this dynamic property. A form keeps its own tag.
constexpr const char* kTagProperty = "Tag";

// The name after the last "::", or the whole name when there is none: "framework::TButton" gives
// "TButton", and "QWidget" stays "QWidget".
QString StripNamespace(const char* qualified) {
    const QString name = QString::fromLatin1(qualified);
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

// Qt classes and the platform window classes they play; looked up for the most derived Qt
// base first, so a QPlainTextEdit is an "edit" and not a "scrollarea". The framework's list view
// is a QTreeView over its own rows, and plays the list view.
constexpr std::pair<const char*, const char*> kPlatformClasses[] = {
    {"framework::TListView", "syslistview32"},
    {"QPushButton", "button"},
    {"QToolButton", "button"},
    {"QCheckBox", "button"},
    {"QRadioButton", "button"},
    {"QGroupBox", "button"},
    {"QLineEdit", "edit"},
    {"QPlainTextEdit", "edit"},
    {"QTextEdit", "richedit20w"},
    {"QLabel", "static"},
    {"QComboBox", "combobox"},
    {"QListWidget", "listbox"},
    {"QTreeWidget", "syslistview32"},
    {"QTreeView", "systreeview32"},
    {"QTabBar", "systabcontrol32"},
    {"QTabWidget", "systabcontrol32"},
    {"QScrollBar", "scrollbar"},
    {"QSizeGrip", "scrollbar"},
    {"QProgressBar", "msctls_progress32"},
    {"QSpinBox", "edit"},
    {"QHeaderView", "sysheader32"},
    {"QStatusBar", "msctls_statusbar32"},
    {"QToolBar", "toolbarwindow32"},
    {"QSlider", "msctls_trackbar32"},
};

// This is a linear, exact and case-sensitive match. The first matching entry wins, and nullptr
// means the class is not in the table.
const char* PlatformClassOf(const char* qtClass) {
    for (const auto& [qt, platform] : kPlatformClasses)
        if (qstrcmp(qt, qtClass) == 0)
            return platform;
    return nullptr;
}

} // namespace

QString ClassName(const QObject* object) {
    // A null object gives an empty string.
    return object == nullptr ? QString() : StripNamespace(object->metaObject()->className());
}

bool InheritsClass(const QObject* object, const QString& className) {
    if (object == nullptr)
        return false;
    // The walk goes from the most derived meta-object up to QObject. Names are compared without
    // namespaces and case-sensitively, so "TListView" matches framework::TListView.
    for (const QMetaObject* meta = object->metaObject(); meta != nullptr; meta = meta->superClass())
        if (StripNamespace(meta->className()) == className)
            return true;
    return false;
}

QString PlatformClassName(const QWidget* widget) {
    if (widget == nullptr)
        return QString();
    // At each level the table is tested before QDialog, and the first level that matches either
    // one decides. A TListView hits "framework::TListView" and gives "syslistview32" before its
    // QTreeView base is reached.
    for (const QMetaObject* meta = widget->metaObject(); meta != nullptr; meta = meta->superClass()) {
        if (const char* platform = PlatformClassOf(meta->className()))
            return QString::fromLatin1(platform);
        if (qstrcmp(meta->className(), "QDialog") == 0)
            return QStringLiteral("#32770");
    }
    return QString();
}

void MarkWindowless(QWidget* widget) {
    // A null widget is ignored.
    if (widget != nullptr)
        widget->setProperty(kWindowlessProperty, true);
}

bool IsWindowless(const QWidget* widget) { return IsMarkedWindowless(widget); }

int TagOf(const QObject* object) {
    if (object == nullptr)
        return 0;
    // A null object gives 0. A form answers through its own Tag. Any other object reads the
    // property, where an unset property converts to 0.
    if (const auto* form = qobject_cast<const TForm*>(object))
        return form->Tag();
    return object->property(kTagProperty).toInt();
}

void SetTagOf(QObject* object, int tag) {
    // A null object is ignored, and the tag goes to the same place TagOf reads from.
    if (object == nullptr)
        return;
    if (auto* form = qobject_cast<TForm*>(object))
        form->SetTag(tag);
    else
        object->setProperty(kTagProperty, tag);
}

} // namespace framework
