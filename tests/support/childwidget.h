#pragma once
// Finds a window's widget by its object name for GUI tests; a missing widget ends the
// test at once, naming it.

#include <QObject>
#include <QString>

namespace pelmora::test {

template <typename T>
T *childNamed(QObject *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child named %s", name);
    return widget;
}

}  // namespace pelmora::test
