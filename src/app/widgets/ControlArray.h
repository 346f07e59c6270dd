#pragma once
// Control arrays: repeated controls share one objectName (and so one caption key) and carry
// their index in the dynamic property "index".

#include <QList>
#include <QWidget>

namespace tesseron {

void SetControlIndex(QObject* control, const char* name, int index);
int ControlIndex(const QObject* control);

// The members of the array `name` under `parent`, ordered by index (missing indexes skipped).
template <typename Control>
QList<Control*> ControlArray(const QObject* parent, const char* name) {
    QList<Control*> members = parent->findChildren<Control*>(QString::fromLatin1(name));
    std::sort(members.begin(), members.end(),
              [](const Control* a, const Control* b) { return ControlIndex(a) < ControlIndex(b); });
    return members;
}

// The member with the given index, or nullptr.
template <typename Control>
Control* ControlAt(const QObject* parent, const char* name, int index) {
    for (Control* member : parent->findChildren<Control*>(QString::fromLatin1(name))) {
        if (ControlIndex(member) == index) return member;
    }
    return nullptr;
}

}  // namespace tesseron
