#pragma once
// The line of a widget kind's record as the kind writes it, for the tests that put widget
// lines into page files or compare with them. Header only: the kinds' records and writers
// come from the test's own program.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <type_traits>

namespace kestrune::test {

// The line of a record as its kind writes it.
template <typename Record, auto ToCfgLine>
QString cfgLine(const Record &record)
{
    QString line;
    ToCfgLine(line, record);
    return line;
}

// The line of a widget with the usual record fields: slot, object name and name
// "<prefix>_<slot>", the rectangle and the lock state; edit changes the record further
// (its pictures, texts, lock state) before it is written.
template <typename Record, typename Writer>
QString widgetLine(const char *prefix, Writer toCfgLine, int slot, int x, int y, int w, int h, int lockState = 1,
                   const typename std::common_type<std::function<void(Record &)>>::type &edit = {})
{
    Record r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(slot);
    r.x = qint16(x);
    r.y = qint16(y);
    r.w = qint16(w);
    r.h = qint16(h);
    r.lockState = quint16(lockState);
    if (edit)
        edit(r);
    QString line;
    toCfgLine(line, r);
    return line;
}

}  // namespace kestrune::test
