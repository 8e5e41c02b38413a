#include "designer/export/variablelist.h"

#include "designer/kinds/kinds.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "shared/fileio.h"

namespace kestrune {

const char touchListHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayListHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

VariableListTexts variableListTexts(const QList<PageWidgetLine> &lines)
{
    QString touch = QLatin1String(touchListHeader);
    QString display = QLatin1String(displayListHeader);
    for (const PageWidgetLine &widget : lines) {
        if (!widget.kind->variableListRows)
            continue;
        for (const VariableListRow &row : widget.kind->variableListRows(widget.line)) {
            const QString text = (QStringList{decText(widget.pageRow), row.widgetName, row.name} + row.fields)
                                     .join(QLatin1Char(','))
                               + QLatin1Char('\n');
            (row.list == VariableList::Touch ? touch : display) += text;
        }
    }
    return {touch.toUtf8(), display.toUtf8()};
}

bool exportVariableCsv(ProjectSession &session, const QString &projectDir, StorageLog &log,
                       const QList<PageWidgetLine> *widgets)
{
    const bool hasPages = session.pageTableModel.rowCount() > 0;
    const VariableListTexts texts =
        variableListTexts(!hasPages ? QList<PageWidgetLine>()
                          : widgets ? *widgets
                                    : projectWidgetLines(session, projectDir));
    bool ok = true;
    const std::pair<const char *, const QByteArray *> files[] = {{"TouchWidget.csv", &texts.touch},
                                                                 {"DisplayWidget.csv", &texts.display}};
    for (const auto &file : files) {
        const QString path = projectDir + QLatin1String(file.first);
        QString error;
        if (!pelmora::writeFileAtomically(path, *file.second, &error)) {
            log.append(QStringLiteral("Fail to write ") + path + QStringLiteral(": ") + error);
            ok = false;
        }
    }
    if (!hasPages)
        log.append(QStringLiteral("There aren't any variable to bin!"));
    return ok;
}

}  // namespace kestrune
