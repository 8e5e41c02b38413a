/*
 * Turns widget lines into the rows of two CSV variable lists and writes each file under its own
 * header. variableListTexts asks every kind that has a variableListRows hook for its rows. It puts
 * the page's row, the widget name and the name in front of each row's fields, and routes the row
 * by its list tag. exportVariableCsv writes both files even when the first one fails, so a false
 * result means at least one file failed.
 */
#include "designer/export/variablelist.h"

#include "designer/kinds/kinds.h"
#include "designer/project/buildstorage.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"

namespace kestrune {

const char touchListHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayListHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

VariableListTexts variableListTexts(const QList<PageWidgetLine> &lines)
{
    VariableListTexts texts;
    for (const PageWidgetLine &widget : lines) {
        if (!widget.kind->variableListRows)
            continue;
        for (const VariableListRow &row : widget.kind->variableListRows(widget.line)) {
            // For widget "Btn", name "V" and fields {"1000","2"}, the row becomes the page's
            // decText, then ",Btn,V,1000,2" and a newline.
            const QString text = (QStringList{decText(widget.pageRow), row.widgetName, row.name} + row.fields)
                                     .join(QLatin1Char(','))
                               + QLatin1Char('\n');
            (row.list == VariableList::Touch ? texts.touch : texts.display) << text;
        }
    }
    return texts;
}

bool exportVariableCsv(ProjectSession &session, const QString &projectDir, StorageLog &log,
                       const QList<PageWidgetLine> *widgets)
{
    const bool hasPages = session.pageTableModel.rowCount() > 0;
    // Without a page the list is empty, so both files are written with their header alone. Widget
    // lines are then neither used nor read.
    const VariableListTexts texts =
        variableListTexts(!hasPages ? QList<PageWidgetLine>()
                          : widgets ? *widgets
                                    : projectWidgetLines(session, projectDir));
    bool ok = true;
    const struct {
        const char *name;
        const char *header;
        const QStringList &rows;
    } files[] = {{"TouchWidget.csv", touchListHeader, texts.touch},
                 {"DisplayWidget.csv", displayListHeader, texts.display}};
    // The loop does not stop at a failed file: each failure is logged with its own path, and the
    // next file is still written.
    for (const auto &file : files) {
        const QString path = projectDir + QLatin1String(file.name);
        if (!writeBytesFile(path, QLatin1String(file.header)) || appendBytesFile(path, file.rows) != 0) {
            log.append(QStringLiteral("Fail to write ") + path);
            ok = false;
        }
    }
    // This line is logged after the writes, whether or not they succeeded.
    if (!hasPages)
        log.append(QStringLiteral("There aren't any variable to bin!"));
    return ok;
}

}  // namespace kestrune
