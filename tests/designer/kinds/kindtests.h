#pragma once
// What the widget-kind tests share: a page frame to compile in, a line made from an
// example line with some fields changed, the bytes that a compile operation writes, and a
// cell of a parameter table.

#include "designer/common/designerstate.h"
#include "designer/kinds/compilecontext.h"

#include <QByteArray>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

namespace kindtests {

// The text of a cell of a parameter table (column 1 holds the values).
inline QString cell(const QStandardItemModel &model, int row, int column = 1)
{
    return model.index(row, column).data().toString();
}

// An upright 800 x 480 page whose initial values go to the area.
inline kestrune::CompileContext pageContext(pelmora::elements::ParameterArea *area)
{
    kestrune::CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    return c;
}

// An 800 x 480 panel turned by rotation whose page 0 is a colour page and page 1 the picture
// kb.png of the project folder (the keyboards' tests put it there).
inline kestrune::CompileContext keyboardPageContext(pelmora::elements::ParameterArea *area, int rotation)
{
    kestrune::CompileContext c = pageContext(area);
    c.screenRotation = rotation;
    c.panelWidth = 800;
    c.panelHeight = 480;
    c.projectFolder = kestrune::projectDir;
    c.pageBackgrounds = QStringList{QStringLiteral("RGBColor(0,0,0)"), QStringLiteral("kb.png")};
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
