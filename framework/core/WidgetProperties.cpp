// Reading the shared marks.
#include "framework/core/WidgetProperties.h"

#include <QObject>
#include <QVariant>

namespace framework {

bool IsMarkedWindowless(const QObject* object) { return DynamicFlag(object, kWindowlessProperty); }

bool DynamicFlag(const QObject* object, const char* name) {
    // A null object reads as unmarked, the same as an object that never had the property set.
    if (object == nullptr)
        return false;
    // Only names set through setProperty are listed, so a static property of the same name is
    // never read here.
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray& set : names)
        if (set == name)
            return object->property(name).toBool();
    return false;
}

} // namespace framework
