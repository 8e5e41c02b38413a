#pragma once
// What the canvas tests share: the zoom factors written down as the floats they are (by
// their bits), not computed the way the code computes them.

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace kestrune::test {

inline float floatOfBits(quint32 bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The line of a widget of a kind with the usual record fields.
template <typename Record, typename Writer>
QString widgetLine(const char *prefix, Writer toCfgLine, int slot, int x, int y, int w, int h, int lockState = 1)
{
    Record r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("%1_%2").arg(prefix).arg(slot);
    r.x = qint16(x);
    r.y = qint16(y);
    r.w = qint16(w);
    r.h = qint16(h);
    r.lockState = quint16(lockState);
    QString line;
    toCfgLine(line, r);
    return line;
}

}  // namespace kestrune::test
