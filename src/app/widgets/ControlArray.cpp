/*
 * Stores and reads the array membership that ControlArray.h relies on: the shared objectName and
 * the dynamic "index" property.
 */
#include "app/widgets/ControlArray.h"

#include <QVariant>

namespace tesseron {

void SetControlIndex(QObject* control, const char* name, int index) {
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("index", index);
}

int ControlIndex(const QObject* control) {
    const QVariant index = control->property("index");
    // Controls without the property read as -1.
    return index.isValid() ? index.toInt() : -1;
}

}  // namespace tesseron
