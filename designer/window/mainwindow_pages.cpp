// The main window's pages: showing a row of the page table, and the page table menu's
// commands on the open page (a new blank page, a clone of the page, cleaning it, deleting
// the last page). Switching pages writes no page file: the page left is kept as a design
// snapshot, and a page shown again is loaded from the state its snapshot counter names.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/editing/pagecommands.h"
#include "designer/kinds/canvasslots.h"
#include "designer/project/languagerows.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"

#include <QFileInfo>
#include <QTextEdit>

namespace kestrune {

namespace {

QImage plainPage(int width, int height, const QString &colorText)
{
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_ARGB32);
    const QColor color = colorOfRgbText(colorText);
    image.fill(color.isValid() ? color : QColor(Qt::black));
    return image;
}

}  // namespace

void MainWindow::selectPageTableRow(int row)
{
    const QModelIndex index = session.pageTableModel.index(row, 1);
    ui->tableView_Page->setCurrentIndex(index);
    ui->tableView_Page->scrollTo(index);
}

void MainWindow::snapshotPageLeft()
{
    const int row = session.currentPageIndex;
    if (row < 0 || row >= maxPageRows)
        return;
    int counter = session.snapshotCounters[row] + 1;
    if (counter > snapshotRingSize)
        counter = 1;
    session.snapshotCounters[row] = quint8(counter);
    writePageCfg(session, cfbSnapshotPath(projectDir, session.pageTableId(row), counter), session.pageLines);
}

void MainWindow::openPageRow(int row)
{
    const QString entry = session.pageInfoList.value(row);
    applyPageInfoLine(session.pageProperties, entry);
    m_log.append(QStringLiteral("New Page: ") + session.pageProperties.pageImage);
    m_log.append(QStringLiteral("New Page pageColorStr: ") + session.pageProperties.pageColor);
    const QImage background =
        pageBackgroundImage(projectDir, session.pageProperties, designWidth, designHeight, m_log);

    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    m_canvas.currentWidget = ui->label_Show;

    // The snapshot the counter names when it still exists, else the page file.
    const QString id4 = zeroPadText(session.pageProperties.pageId, 4);
    const int counter = session.snapshotCounters.value(row);
    QString path = counter == 0 || counter > lastCfbSnapshot(row) ? pageCfgPath(projectDir, id4)
                                                                   : cfbSnapshotPath(projectDir, id4, counter);
    m_log.append(QStringLiteral("cfg name: ") + path);
    if (session.backupRestoreMode == 1) {
        QString refusal;
        const QString recorded = recoveredPageFile(
            projectDir, backupLineOfPage(session.backupFilePath, session.pageProperties.pageId), &refusal);
        if (!refusal.isEmpty())
            m_log.append(QStringLiteral("Not read: ") + refusal);
        path = !recorded.isEmpty() && QFileInfo(recorded).isFile() ? recorded : pageCfgPath(projectDir, id4);
    }

    showPageBackground(background);
    m_log.append(QStringLiteral("Page W,H: ") + QString::number(pageWidth) + QLatin1Char(',')
                 + QString::number(pageHeight));
    skipNextSnapshot = 1;
    loadPage(path);
    // A file that could not be read leaves the page empty: the table follows it, and the
    // flag is used up so that the next edit is recorded.
    if (skipNextSnapshot == 1)
        fillWidgetTable(session.pageLines);
    selectWidgetRow(QStringLiteral("Page"));
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
}

void MainWindow::emptyOpenPage()
{
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    session.pageModified = 1;
    m_canvas.currentWidget = ui->label_Show;
    session.pageLines.clear();
    fillWidgetTable(session.pageLines);  // records the emptied page as its next snapshot
}

void MainWindow::showPage(int row)
{
    resetEditState();
    if (session.currentPageIndex < 0)
        return;
    ui->textEdit->clear();
    m_log.append(QStringLiteral("Page_View_ID: ") + QString::number(session.currentPageIndex)
                 + QStringLiteral(", row: ") + QString::number(row));
    if (row == session.currentPageIndex || row < 0 || row >= session.pageInfoList.size())
        return;
    if (session.pageModified == 1) {
        session.pageModified = 0;
        saveCfbSnapshot(session, session.currentPageIndex);
    }
    session.pageLines.clear();
    session.currentPageIndex = row;
    m_log.append(QStringLiteral("New Page page_id_str: ") + session.pageInfoList.at(row));
    scratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    scratchImage.fill(Qt::transparent);
    openPageRow(row);
}

void MainWindow::on_tableView_Page_clicked(const QModelIndex &)
{
    showPage(ui->tableView_Page->currentIndex().row());
    ui->label_Show->setFocus(Qt::OtherFocusReason);
    if (session.currentPageIndex >= 0)
        saveLastPage(projectDir, session.currentPageIndex);
}

void MainWindow::runPageCommand(const QString &word)
{
    if (session.currentPageIndex < 0)
        return;
    if (word == QLatin1String("NewPage"))
        addPage();
    else if (word == QLatin1String("ClonePage"))
        clonePage();
    else if (word == QLatin1String("CleanPage"))
        cleanPage();
    else if (word == QLatin1String("DeletePage"))
        deletePage();
}

void MainWindow::addPage()
{
    const int n = session.pageTableModel.rowCount();
    if (n >= maxPageRows) {
        m_log.append(QStringLiteral("No page added: a project holds at most ") + QString::number(maxPageRows)
                     + QStringLiteral(" pages"));
        return;
    }
    const QString id4 = zeroPadText(n, 4);
    const QString name = newPageName(n);
    session.pageTableModel.appendRow({new QStandardItem(id4), new QStandardItem(name)});
    snapshotPageLeft();

    // Whatever an earlier page of this id left behind (a deleted page keeps its files) is
    // removed first: the new page starts blank, and undo cannot reach the old page.
    removePageFiles(projectDir, n);
    session.snapshotCounters[n] = 0;

    session.pageLines.clear();
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    m_canvas.currentWidget = ui->label_Show;
    session.currentPageIndex = n;
    session.pageProperties.pageId = n;
    fillWidgetTable(session.pageLines);  // the blank page's first snapshot

    session.pageProperties.pageColor = name;
    session.pageProperties.pageImage.clear();
    session.pageProperties.name = name;
    session.pageInfoList.append(newPageInfoLine(n));
    showPageBackground(plainPage(designWidth, designHeight, name));

    const QString path = pageCfgPath(projectDir, id4);
    writePageCfg(session, path, QStringList());
    skipNextSnapshot = 1;
    loadPage(path);
    if (skipNextSnapshot == 1)
        fillWidgetTable(session.pageLines);
    projectSettings.startPageCount += 1;
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    selectPageTableRow(n);
}

void MainWindow::cleanPage()
{
    if (askYesNo(tr("Do you want to clean the page?"), tr("Message")) == AnswerNo)
        return;
    const QModelIndex current = ui->tableView_Page->currentIndex();
    const int row = current.isValid() ? current.row() : 0;

    emptyOpenPage();

    cleanPageProperties(session.pageProperties);
    showPageBackground(plainPage(designWidth, designHeight, session.pageProperties.pageColor));
    session.currentPageIndex = row;
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    session.pageTableModel.setItem(row, 1, new QStandardItem(session.pageProperties.name));
    updatePageInfoLine(session.pageProperties, row, session.pageInfoList, m_log);
}

void MainWindow::deletePage()
{
    if (askYesNo(tr("Do you want to delete the page?"), tr("Message")) == AnswerNo)
        return;
    const int row = ui->tableView_Page->currentIndex().row();
    // The menu offers the command only for the last page, not page 0, with that page open.
    if (row <= 0 || row != session.currentPageIndex || row != session.pageInfoList.size() - 1)
        return;

    emptyOpenPage();

    resetPageLinks(session.pageProperties);

    session.pageInfoList.removeLast();
    projectSettings.startPageCount = qMax(0, projectSettings.startPageCount - 1);
    if (projectSettings.comboBox_SPage >= projectSettings.startPageCount)
        projectSettings.comboBox_SPage = 0;
    session.pageTableModel.clear();
    session.pageTableModel.setColumnCount(2);
    setTableHeaders();
    for (const QString &entry : qAsConst(session.pageInfoList))
        m_log.append(entry);
    session.fillPageTable();
    ui->tableView_Page->viewport()->update();
    ui->tableView_Page->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView_Page->setColumnWidth(0, pageTableColWidths[0]);
    ui->tableView_Page->setColumnWidth(1, pageTableColWidths[1]);

    session.snapshotCounters[session.currentPageIndex] = 0;
    session.currentPageIndex = row - 1;
    session.pageLines.clear();
    openPageRow(row - 1);
}

void MainWindow::clonePage()
{
    const int source = session.currentPageIndex;
    const int n = session.pageTableModel.rowCount();
    if (n >= maxPageRows) {
        m_log.append(QStringLiteral("No page cloned: a project holds at most ") + QString::number(maxPageRows)
                     + QStringLiteral(" pages"));
        return;
    }
    snapshotPageLeft();
    const QString id4 = zeroPadText(n, 4);

    applyPageInfoLine(session.pageProperties, session.pageInfoList.value(source));
    const PageProperties sourcePage = session.pageProperties;
    // Only for the log: "Open fail:" + the path of a picture that cannot be read, or the
    // refusal of a name that is not read.
    if (!sourcePage.pageImage.isEmpty())
        pageBackgroundImage(projectDir, sourcePage, designWidth, designHeight, m_log);

    session.pageTableModel.appendRow({new QStandardItem(id4), new QStandardItem(sourcePage.name)});
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    m_canvas.currentWidget = ui->label_Show;
    session.pageInfoList.append(clonedPageInfoLine(n, sourcePage));

    removePageFiles(projectDir, n);
    const QString path = pageCfgPath(projectDir, id4);
    writePageCfg(session, path, session.pageLines);
    // The new page takes the source's texts; without a source table it has none, also
    // when an earlier page of its id left one behind.
    const QString sourceTable = languageTablePath(projectDir, source);
    const QString table = languageTablePath(projectDir, n);
    if (QFileInfo::exists(sourceTable))
        copyCsvFile(sourceTable, table);
    else
        QFile::remove(table);

    session.currentPageIndex = n;
    session.pageProperties.pageId = n;
    session.snapshotCounters[n] = 0;
    skipNextSnapshot = 0;
    loadPage(path);
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    m_log.append(QStringLiteral("Clone Page_View_ID: ") + QString::number(n));
    skipNextSnapshot = 0;
    session.snapshotCounters[n] = 0;
    projectSettings.startPageCount += 1;
    selectPageTableRow(n);
}

}  // namespace kestrune
