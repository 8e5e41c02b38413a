#pragma once
// What the widget-kind tests share: a page frame to compile in, a line made from an
// example line with some fields changed, and the bytes that a compile operation writes.

#include "designer/kinds/compilecontext.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

namespace kindtests {

// An upright 800 x 480 page whose initial values go to the area.
inline kestrune::CompileContext pageContext(pelmora::elements::ParameterArea *area)
{
    kestrune::CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    return c;
}

// The line of the example line's record after the change.
template <typename Record>
QString lineWith(const QString &example, void (*fromCfgLine)(Record &, const QString &),
                 void (*toCfgLine)(QString &, const Record &),
                 const typename std::common_type<std::function<void(Record &)>>::type &change)
{
    Record r;
    fromCfgLine(r, example);
    change(r);
    QString line;
    toCfgLine(line, r);
    return line;
}

using CompileOperation = int (*)(uchar *, const QString &, kestrune::CompileContext &);

// The bytes the operation writes for the line.
inline QByteArray compiled(CompileOperation operation, const QString &line, kestrune::CompileContext &c)
{
    std::vector<uchar> out(pelmora::elements::kMaxFixedElementSize);
    const int n = operation(out.data(), line, c);
    return QByteArray(reinterpret_cast<const char *>(out.data()), n > 0 ? n : 0);
}

}  // namespace kindtests
