// The property editor's part of the main window: applying the parameter table to the
// current widget, the end of an in-place edit, the double-click dispatch with the page's
// own rows, and the adjustment dialog's answer.

#include "designer/window/mainwindow.h"
#include "ui_mainwindow.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/projectopen.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageproperties.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/kinds.h"
#include "designer/window/optionmenus.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/propertyapply.h"
#include "designer/window/roweditors.h"
#include "shared/dialogs.h"

#include <QStandardItemModel>

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

namespace kestrune {

namespace {

// The page rows that link to another page.
bool isPageLinkRow(int row)
{
    // Only these four row numbers count as links: editPageRow offers the project's page list for
    // them and writes the file name part of the chosen page into the row.
    return row == 7 || row == 9 || row == 11 || row == 13;
}

}  // namespace

// ---- Applying the table to the current widget ---------------------------------------------

void MainWindow::applyParaTable()
{
    // With no current widget nothing is applied, but the current page's snapshot is still saved,
    // so every call ends with a snapshot on this path.
    if (!m_canvas.currentWidget) {
        saveCfbSnapshot(session, session.currentPageIndex);
        return;
    }
    const QString name = m_canvas.currentWidget->objectName();
    // The page's rows are applyPageTable's; the selection frame is no kind.
    if (name == canvasObjectName)
        return;
    // A name that matches no kind, or a kind lacking applyTable, workRecordLine or readPlacement,
    // leaves the lines untouched and saves no snapshot.
    const KindMatch match = kindOf(name, loadKindOrder());
    if (!match.kind || !match.kind->applyTable || !match.kind->workRecordLine || !match.kind->readPlacement)
        return;
    const KindDescriptor &kind = *match.kind;

    // Every applied edit is an edit of the page, also when a caller did not say so.
    session.pageModified = 1;
    // The frame hands the kind the page size and zoom, so applyTable can fit the widget's line
    // inside the page.
    PageFrame frame;
    frame.pageWidth = session.pageProperties.pageWidth;
    frame.pageHeight = session.pageProperties.pageHeight;
    frame.zoom = m_canvas.zoomFactor;
    if (kind.applyLogText)
        m_log.append(QLatin1String(kind.applyLogText)
                     + paraTableModel->index(kind.applyLogRow, 1).data(Qt::DisplayRole).toString());
    // The table goes into the page lines first; applyPlaceholder may then resize the work record
    // and apply the table a second time.
    kind.applyTable(paraTableModel, session.pageLines, frame);
    applyPlaceholder(kind, frame);
    WidgetPlacement place;
    // This first read only supplies lockState: a LockState kind draws with it, a None kind with 0,
    // and any other kind with 1.
    kind.readPlacement(kind.workRecordLine(), &place);
    const int appliedFrame = kind.appliedFrame == AppliedFrame::LockState ? place.lockState
        : kind.appliedFrame == AppliedFrame::None                        ? 0
                                                                         : 1;
    drawWidgetLook(name, 1, false, appliedFrame);
    showClearedPicture(kind);
    // The placement is read again after drawing, and storeLine files the line under the name from
    // this second read.
    kind.readPlacement(kind.workRecordLine(), &place);
    if (kind.storeLine)
        kind.storeLine(place.name, session.pageLines);
    if (kind.paramTable)
        kind.paramTable(paraTableModel, languageIndex);

    // Rebuilding the table loses the selection, so the row last double-clicked and the saved
    // scroll position are put back.
    refreshParaTable();
    const QModelIndex current = paraTableModel->index(paraClickedRow, 1);
    if (current.isValid()) {
        ui->tableView_Para->setCurrentIndex(current);
        ui->tableView_Para->scrollTo(current, QAbstractItemView::EnsureVisible);
    }
    ui->tableView_Para->verticalScrollBar()->setValue(paraScrollPosition);
    // Only an edit of row 0 rebuilds the widget table and reselects the widget by name;
    // fillWidgetTable saves its own snapshot unless skipNextSnapshot is 1, before the save below.
    if (paraClickedRow == 0) {
        fillWidgetTable(session.pageLines);
        selectWidgetRow(name);
    }
    saveCfbSnapshot(session, session.currentPageIndex);
}

void MainWindow::applyPlaceholder(const KindDescriptor &kind, const PageFrame &frame)
{
    const PreviewRule &rule = kind.lookRule;
    // Only kinds whose look comes from a scratch image and that have all three record hooks get a
    // placeholder; an empty first look field leaves the record as it was.
    if (rule.source != PreviewSource::ScratchImage || !kind.fieldText || !kind.workRecordRect
        || !kind.setWorkRecordRect)
        return;
    const QString file = kind.fieldText(kind.workRecordLine(), rule.fields[0]);
    if (file.isEmpty())
        return;
    const QRect rect = kind.workRecordRect();
    const QImage placeholder = videoPlaceholderImage(rect.width(), rect.height(), file);
    // The record keeps its top-left corner but takes the placeholder's size: a 100x50 rect whose
    // placeholder comes out 160x90 becomes 160x90 at the same corner.
    kind.setWorkRecordRect(QRect(rect.topLeft(), placeholder.size()));
    // The table shows the placeholder's size (its W and H rows), and the table is applied
    // once more so that the line keeps it inside the page.
    if (kind.paramTable)
        kind.paramTable(paraTableModel, languageIndex);
    kind.applyTable(paraTableModel, session.pageLines, frame);
}

void MainWindow::showClearedPicture(const KindDescriptor &kind)
{
    // qobject_cast gives null when the current widget is no QLabel, and then nothing is cleared.
    auto *label = qobject_cast<QLabel *>(m_canvas.currentWidget.data());
    const char *field = kind.lookRule.fields[0];
    // The picture is cleared only when the kind does not keep it and the first look field is
    // empty; the label then shows the user name or the object name as text.
    if (kind.clearedPicture == ClearedPicture::Kept || !label || !field || !kind.fieldText
        || !kind.fieldText(kind.workRecordLine(), field).isEmpty())
        return;
    WidgetPlacement place;
    kind.readPlacement(kind.workRecordLine(), &place);
    label->clear();
    label->setText(kind.clearedPicture == ClearedPicture::UserName ? place.userName : place.name);
}

// ---- The end of an in-place edit ----------------------------------------------------------

void MainWindow::Para_TabelView_Edit_End()
{
    // The end is logged even when no page is open or no widget is current.
    m_log.append(QStringLiteral("End_Edit:")
                 + (m_canvas.currentWidget ? m_canvas.currentWidget->objectName() : QString()));
    if (session.currentPageIndex < 0 || !m_canvas.currentWidget)
        return;
    session.pageModified = 1;
    // Every widget other than the page canvas goes through applyParaTable; only the canvas reads
    // the page rows below.
    if (m_canvas.currentWidget->objectName() != canvasObjectName) {
        applyParaTable();
        return;
    }

    PageProperties &page = session.pageProperties;
    const PageRowsOutcome outcome = readPageLookRows(page, *paraTableModel);
    // A name change reaches both the page's info line and the name column of the page table; a
    // picture or colour change reaches only the info line.
    if (outcome.nameChanged) {
        updatePageInfoLine(page, session.currentPageIndex, session.pageInfoList, m_log);
        session.pageTableModel.setItem(session.currentPageIndex, 1, new QStandardItem(page.name));
    }
    if (outcome.pictureChanged || outcome.colourChanged)
        updatePageInfoLine(page, session.currentPageIndex, session.pageInfoList, m_log);
    if (outcome.drawPlain)
        showPlainPage(outcome.plainColour);
    m_log.append(QStringLiteral("PageLine:") + pageHeaderLine(page));
    applyPageTable(page, *paraTableModel, QStringLiteral("Page"), session.pageLines, m_log);
}

void MainWindow::showPlainPage(const QColor &color)
{
    const QImage plain = plainPagePicture(color, designWidth, designHeight);
    // A null picture leaves the shown background and the page size unchanged.
    if (plain.isNull())
        return;
    showPageBackground(plain);
}

// ---- The double click -----------------------------------------------------------------

void MainWindow::on_tableView_Para_doubleClicked(const QModelIndex &)
{
    // While editing is locked, or with no page open (index -1), the click does nothing, not even a
    // snapshot.
    if (editLocked == 1 || session.currentPageIndex < 0)
        return;
    resetEditState();
    const int row = ui->tableView_Para->currentIndex().row();
    m_log.append(QStringLiteral("double row=") + decText(row));
    // The scroll position is kept so applyParaTable can put it back after the table is rebuilt.
    paraScrollPosition = ui->tableView_Para->verticalScrollBar()->sliderPosition();

    if (m_canvas.currentWidget) {
        session.pageModified = 1;
        // applyParaTable reselects this row, and a 0 here makes it rebuild the widget table.
        paraClickedRow = row;
        const QString name = m_canvas.currentWidget->objectName();
        m_log.append(QStringLiteral("child_Name: ") + name);
        if (name == canvasObjectName) {
            m_log.append(QStringLiteral("label_Show row=") + decText(row));
            editPageRow(row);
        } else {
            const KindMatch match = kindOf(name, loadKindOrder());
            // row is -1 when the table has no current index; kinds without a row editor take no
            // edit.
            if (match.kind && row >= 0) {
                if (const RowEditorFn editRow = rowEditorOf(*match.kind)) {
                    RowEdit edit(*this, row);
                    editRow(edit);
                }
            }
        }
    }
    // The snapshot is saved even when no editor ran or its dialog was cancelled.
    saveCfbSnapshot(session, session.currentPageIndex);
}

void MainWindow::editPageRow(int row)
{
    PageProperties &page = session.pageProperties;
    // setItem replaces column 1 of the row, and the model takes ownership of the new item.
    auto writeRow = [this](int r, const QString &text) { paraTableModel->setItem(r, 1, new QStandardItem(text)); };

    if (row == 5) {
        RowEdit edit(*this, row);
        const QString value = edit.pickPictureFile(tr("Select a picture"), QStringLiteral("Picture"),
                                                   tr("file(*.jpg *jpeg *bmp *.png)"));
        // A null value means no file was chosen; refuseSeparators can also turn a chosen name
        // away, and in both cases the row stays as it was.
        if (value.isNull() || edit.refuseSeparators(value))
            return;
        writeRow(5, value);
        page.pageImage = value;
        updatePageInfoLine(page, session.currentPageIndex, session.pageInfoList, m_log);
        showPagePicture();
    } else if (row == 6) {
        const QColor chosen = pelmora::dialogs::color(this, QStringLiteral("Select Page Color"),
                                                      colorOfRgbText(page.pageColor));
        if (!chosen.isValid())
            return;
        // The colour is written in the page's text form, pure red as RGBColor(255,0,0), and the
        // edit end then reads it back from the row.
        writeRow(6, QStringLiteral("RGBColor(%1,%2,%3)").arg(chosen.red()).arg(chosen.green()).arg(chosen.blue()));
        Para_TabelView_Edit_End();
    } else if (isPageLinkRow(row) || row == 15 || row == 18) {
        QString answer;
        if (isPageLinkRow(row))
            answer = fileNamePartOfPath(choosePage(this, session.pageTableModel));
        else
            answer = chooseOption(this, pelmora::OptionList::Enable);
        if (answer.isEmpty() || !acceptPageText(answer))
            return;
        writeRow(row, answer);
        applyPageTable(page, *paraTableModel, QStringLiteral("Page"), session.pageLines, m_log);
    }
}

void MainWindow::showPagePicture()
{
    showPageBackground(pagePictureRowImage(projectDir, session.pageProperties, designWidth, designHeight, m_log));
}

// ---- The adjustment dialog's answer ---------------------------------------------------------

void MainWindow::Update_from_Dialog(QString text)
{
    // Both names are taken before anything else, and the lock is lifted on every answer, even an
    // empty or dropped one, so the double click works again afterwards.
    const QString answerName = adjustAnswerName(text);
    const QString currentName = m_canvas.currentWidget ? m_canvas.currentWidget->objectName() : QString();
    setEditLocked(false);
    if (text.isEmpty())
        return;
    // The answer is read by the dialog's current mode; one without a prefix is dropped.
    const AdjustAnswer answer = adjustAnswerOf(text, adjustDialogMode);
    if (!answer.prefix)
        return;
    if (answerName != currentName) {
        // An answer for a widget that is no longer shown would write its values into another's rows.
        if (answer.messageWhenInactive)
            showMessage(answerName + tr(" is inactive,but ") + currentName, tr("Message"));
        return;
    }
    const KindMatch match = kindOf(answerName, loadKindOrder());
    if (match.kind && match.kind->paramTable && !answer.rows.isEmpty()) {
        // The dialog has written the adjusted values into the kind's work record; the kind's
        // own table of that record gives them in the rows' text form.
        QStandardItemModel adjusted;
        // A scratch model is filled from the kind's work record, and only the rows the answer
        // names are copied; rows beyond the shown table's count are skipped.
        match.kind->paramTable(&adjusted, languageIndex);
        for (int row : answer.rows) {
            const QModelIndex value = adjusted.index(row, 1);
            if (value.isValid() && row < paraTableModel->rowCount())
                paraTableModel->setItem(row, 1, new QStandardItem(value.data().toString()));
        }
    }
    // The table is applied whenever the names match, even if no row was copied.
    applyParaTable();
}

}  // namespace kestrune
