#pragma once
// What the canvas tests share: the zoom factors written down as the floats they are (by
// their bits), not computed the way the code computes them; the widget lines of the kinds.

#include "tests/support/recordlines.h"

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

}  // namespace kestrune::test
