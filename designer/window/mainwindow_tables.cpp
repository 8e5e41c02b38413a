// The main window's page and widget table clicks and the widget copy: a double click in
// the page table ends the editing mode, a click in the widget table makes the row's
// widget (or the page) current, and the copy puts the selected widgets' lines into the
// widget clipboard for a later paste.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/project/buildstorage.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/widgetcopy.h"

#include <QLabel>
#include <QTextEdit>

namespace kestrune {

void MainWindow::on_tableView_Page_doubleClicked(const QModelIndex &)
{
    resetEditState();
}

void MainWindow::on_tableView_Wdg_clicked(const QModelIndex &)
{
    resetEditState();
    if (session.currentPageIndex < 0)
        return;
    const int row = ui->tableView_Wdg->currentIndex().row();
    const QString name = widgetTableModel->index(row, 0).data().toString();
    m_log.append(QStringLiteral("wdg_Name: ") + name);

    if (name == QLatin1String("Page")) {
        const PageProperties copy = session.pageProperties;
        showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                       paraTableColWidths);
        if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show)
            setCurrentWidgetSelected(false);
        m_canvas.currentWidget = ui->label_Show;
        return;
    }

    if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show)
        setCurrentWidgetSelected(false);
    m_canvas.currentWidget = nullptr;
    m_canvas.selectedCount = 0;

    // The kind and the slot are checked before anything is flagged or styled: a row whose
    // number lies beyond its kind's table has no canvas widget and only shows its
    // parameters.
    const KindMatch match = kindOf(name, addKindOrder());
    const int slot = slotNumberOf(name);
    const bool onCanvas = match.kind && slot >= 0 && slot < match.kind->capacity;
    showWidgetParams(name);
    if (!onCanvas)
        return;
    QLabel *label = canvasWidgetAt(*match.kind, slot);
    if (!label)
        return;
    m_canvas.currentWidget = label;
    setCurrentWidgetSelected(true);
    if (m_canvas.selectedCount > 0) {
        m_canvas.selectionBox = canvasToDesign(label->geometry(), m_canvas.zoomFactor);
        m_canvas.selectionValid = 1;
        selectFrame->setGeometry(label->geometry());
        selectFrame->setObjectName(QStringLiteral("select_frame"));
    }
}

void MainWindow::on_actionWidget_Copy_triggered()
{
    if (session.currentPageIndex < 0)
        return;
    // A copy clears the selection, so a second copy finds none: it is refused with the
    // message instead of emptying the clipboard.
    if (m_canvas.selectionValid != 1 || selectedWidgetLines(session.pageLines).isEmpty()) {
        showMessage(QCoreApplication::translate("MainWindow", "Please select the widgets"),
                    QCoreApplication::translate("MainWindow", "Message"));
        return;
    }
    copySourcePage = session.currentPageIndex;
    m_canvas.copyArea = m_canvas.selectionBox;
    copySelectedWidgets(session.pageLines);
    clearWidgetSelection(session.pageLines);
    redrawPageWidgets();
    selectFrame->hide();
}

void MainWindow::on_toolButton_Widget_Copy_clicked()
{
    on_actionWidget_Copy_triggered();
}

void MainWindow::UpdatePageWdgList_from_TableView()
{
    if (session.currentPageIndex < 0)
        return;
    updatePageLinesFromWidgetTable(session, *widgetTableModel);
}

}  // namespace kestrune
