// The main window's widget editing commands: delete the selected widgets, paste the
// widget clipboard, clone the current widget, lock and unlock, and arm the alignment
// commands with the current widget as reference. Each command that changes the page ends
// in one design snapshot, the undo step.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/editing/pagecommands.h"
#include "designer/editing/widgetedits.h"
#include "designer/kinds/canvasslots.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageproperties.h"
#include "designer/project/snapshots.h"
#include "designer/window/alignment.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/widgetcopy.h"

#include <QLabel>

namespace kestrune {

namespace {

// Object name given to the selection frame after a paste of several widgets; setWidgetLock
// compares against it to change the lock state of every selected widget instead of one named
// widget.
const QString selectFrameName = QStringLiteral("select_frame");

// Closes the canvas labels of a slot (the widget's and the picture label beside it) and
// frees the slot at once.
void releaseSlot(const KindDescriptor &kind, int slot)
{
    CanvasSlots &table = canvasSlotsOf(kind);
    // Both tables are indexed by slot number, and a table shorter than the slot is skipped, so
    // at() and the assignment below never run past its end.
    for (QVector<QPointer<QLabel>> *labels : {&table.widgets, &table.iconLabels}) {
        if (slot >= labels->size())
            continue;
        // The QPointer reads null once its label has been destroyed, so close() only reaches a
        // live label, while the entry is nulled in either case and the slot holds no label
        // afterwards.
        if (QLabel *label = labels->at(slot))
            label->close();
        (*labels)[slot] = nullptr;
    }
}

}  // namespace

void MainWindow::showKindFull(const KindDescriptor &kind)
{
    // The kind chooses between an information box with its message as plain Latin-1 text and a
    // warning box with the message passed through tr().
    if (kind.fullMessageIsInfo)
        showInfoMessage(QString::fromLatin1(kind.fullMessage));
    else
        showMessage(tr(kind.fullMessage), tr("Warning"));
}

// ---- Delete ----------------------------------------------------------------------------

void MainWindow::Action_Delete()
{
    // A copy is walked because removeWidgetLine shrinks session.pageLines inside the loop, which
    // would disturb a loop over the live list.
    const QStringList lines = session.pageLines;
    // An empty page returns before anything changes, so the current widget and the parameter table
    // stay as they were.
    if (lines.isEmpty())
        return;
    // The canvas label becomes current and the parameter table shows the page, because the widget
    // that was current may be one of those deleted below.
    m_canvas.currentWidget = ui->label_Show;
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    for (const QString &line : lines) {
        // Lines whose kind kindOf can't find are passed over, so only widget lines can be deleted.
        const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
        if (!kind)
            continue;
        // The key keeps the text up to and including the colon; slotNumberOf reads the slot from
        // it and removeWidgetLine finds the line by it.
        const QString key = textThroughColon(line);
        const int slot = slotNumberOf(key);
        // A slot beyond the kind's table (a hand-edited file) has no flag and no label.
        if (slot < 0 || slot >= kind->capacity || selectedFlag(*kind, slot) != 1)
            continue;
        // Only widgets whose selected flag is 1 reach here; the flag is cleared so the freed slot
        // doesn't start out selected when it is reused.
        setSelectedFlag(*kind, slot, 0);
        removeWidgetLine(session.pageLines, key);
        // Kinds previewed from the shared scratch image get it reset to a 20 by 20 transparent
        // image, so the next widget drawn from it starts clean.
        if (kind->redrawRule.source == PreviewSource::ScratchImage) {
            scratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
            scratchImage.fill(Qt::transparent);
        }
        releaseSlot(*kind, slot);
    }
    // The counter is reset and the frame hidden only when something was counted as selected; with
    // a count of 0 the frame is left alone.
    if (m_canvas.selectedCount > 0) {
        m_canvas.selectedCount = 0;
        selectFrame->hide();
    }
    // The widget table is rebuilt from the remaining lines, so deleted widgets drop out of it.
    fillWidgetTable(session.pageLines);
}

void MainWindow::on_actionDelete_triggered()
{
    Action_Delete();
}

void MainWindow::on_toolButton_Delete_clicked()
{
    Action_Delete();
}

// ---- Paste -----------------------------------------------------------------------------

void MainWindow::pasteWidgetLine(int xOffset, int yOffset, const QString &line)
{
    // An empty clipboard line is skipped silently, with no warning.
    if (line.isEmpty())
        return;
    // Pasting needs a kind that can load and renumber its work record; any other line is refused
    // with a warning that quotes it.
    const KindDescriptor *kind = kindOf(line, addKindOrder()).kind;
    if (!kind || !kind->loadWorkRecord || !kind->renumberWorkRecord) {
        showMessage(tr("Can't paste ") + line, tr("Warning"));
        return;
    }
    // A negative slot means every slot of the kind is taken, and the kind's own "full" message is
    // shown instead.
    const int slot = freeSlot(*kind);
    if (slot < 0) {
        showKindFull(*kind);
        return;
    }
    // The clipboard line is loaded into the kind's work record, which the following steps edit
    // before it is drawn and stored.
    kind->loadWorkRecord(line);
    // The old name is read from the clipboard line before renumbering, because the language row to
    // carry is stored under that name.
    const QString oldName = textBeforeColon(line);
    // The new name is the kind's prefix, an underscore and decText of the slot, matching the slot
    // that renumberWorkRecord gives the record.
    const QString name = QLatin1String(kind->prefix) + QLatin1Char('_') + decText(slot);
    if (kind->workRecordMultiLanguage) {
        // The rows come from the page of the copy, which stays the source until the next copy.
        const int sourcePage = copySourcePage >= 0 ? copySourcePage : session.currentPageIndex;
        carryLanguageRow(kind->workRecordMultiLanguage(), languageTablePath(projectDir, sourcePage), oldName,
                         languageTablePath(projectDir, session.currentPageIndex), name);
    }
    kind->renumberWorkRecord(slot);
    // The offsets are canvas pixels and are converted to design units with the zoom; a zero offset
    // on both axes leaves the copied position unchanged.
    if ((xOffset != 0 || yOffset != 0) && kind->workRecordRect && kind->setWorkRecordRect) {
        const QRect rect = kind->workRecordRect();
        kind->setWorkRecordRect(rect.translated(canvasToDesign(xOffset, m_canvas.zoomFactor),
                                                canvasToDesign(yOffset, m_canvas.zoomFactor)));
    }
    // With automatic addressing on, the kind takes fresh addresses starting at nextWriteAddress
    // and returns the value stored for the next widget pasted.
    if (pasteAutoAddress == 1 && kind->takeFreshAddresses)
        nextWriteAddress = kind->takeFreshAddresses(nextWriteAddress);
    // A widget copied while locked (state 2, the value the Lock button sets) is pasted unlocked
    // with state 1 unless its kind keeps the lock.
    if (kind->workRecordLockState() == 2 && !kind->pasteKeepsLock && kind->setWorkRecordLockState)
        kind->setWorkRecordLockState(1);
    restoreCanvasWidget(*kind, kind->workRecordLine(), ui->label_Show, m_canvas.zoomFactor, normalWidgetStyle,
                        scratchImage);
    // The line is stored under the new name only after the canvas label has been drawn from the
    // work record.
    kind->storeLine(name, session.pageLines);
    setSelectedFlag(*kind, slot, 1);
    // Each pasted line adds one to the count, so a paste of three widgets leaves the count at 3.
    m_canvas.selectedCount += 1;
}

void MainWindow::on_actionWidget_Paste_triggered()
{
    // A negative page index means no page is open, so there is nowhere to paste.
    if (session.currentPageIndex < 0)
        return;
    // Selection is cleared and the page redrawn first, so only the pasted widgets end up selected.
    clearWidgetSelection(session.pageLines);
    redrawPageWidgets();
    const QStringList clipboard = widgetClipboard();
    if (clipboard.isEmpty())
        return;
    // The old current widget is drawn unselected unless it is the canvas itself, and the pointer
    // is dropped.
    if (m_canvas.currentWidget) {
        if (m_canvas.currentWidget->objectName() != canvasObjectName)
            setCurrentWidgetSelected(false);
        m_canvas.currentWidget = nullptr;
    }
    const QRect &area = m_canvas.copyArea;
    // The copied area must fit the page: an area with x 700 and width 200 on a page 800 wide ends
    // at 900 and the paste is refused.
    if (area.x() + area.width() > pageWidth || area.y() + area.height() > pageHeight) {
        showInfoMessage(QStringLiteral("Widget is outside of the editing area"));
        return;
    }
    m_canvas.selectedCount = 0;
    // Offsets of 0 place each widget exactly where it was when it was copied.
    for (const QString &line : clipboard)
        pasteWidgetLine(0, 0, line);
    redrawPageWidgets();
    fillWidgetTable(session.pageLines);
    // For more than one widget the selection frame is laid around the copied area and becomes the
    // current widget; after a single-widget paste no widget is current.
    if (clipboard.size() > 1) {
        selectFrame->setGeometry(designToCanvas(area, m_canvas.zoomFactor));
        selectFrame->setObjectName(selectFrameName);
        selectFrame->raise();
        selectFrame->show();
        m_canvas.currentWidget = selectFrame;
    }
    fillSelectAreaTable();
}

void MainWindow::on_toolButton_Widget_Paste_clicked()
{
    on_actionWidget_Paste_triggered();
}

// ---- Clone -----------------------------------------------------------------------------

void MainWindow::cloneWidgets(const QString &name)
{
    if (name.isEmpty())
        return;
    // The page size is derived from the canvas label's pixel size, so at zoom 2 a label 1600
    // pixels wide gives a page 800 design units wide.
    const int pageW = canvasToDesign(ui->label_Show->width(), m_canvas.zoomFactor);
    const int pageH = canvasToDesign(ui->label_Show->height(), m_canvas.zoomFactor);
    // The clone comes from the work record, which still holds the reference widget loaded when it
    // became current, so the kind must be able to renumber it and report its rectangle.
    const KindDescriptor *kind = kindOf(name, addKindOrder()).kind;
    if (!kind || !kind->renumberWorkRecord || !kind->workRecordRect) {
        showMessage(tr("Can't clone ") + name, tr("Warning"));
        return;
    }
    const int slot = freeSlot(*kind);
    if (slot < 0) {
        showKindFull(*kind);
        return;
    }
    // The reference is drawn unselected while the work record still holds it.
    if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show)
        setCurrentWidgetSelected(false);

    kind->renumberWorkRecord(slot);
    const QString copyName = QLatin1String(kind->prefix) + QLatin1Char('_') + decText(slot);
    QRect rect = kind->workRecordRect();
    // The clone moves 10 units right and down, unless the reference already passes the page edge:
    // with page width 100, x 70 and width 20 give x 80, while x 90 and width 20 give 100 - 20 =
    // 80.
    const int x = rect.x() + rect.width() > pageW ? pageW - rect.width() : rect.x() + 10;
    const int y = rect.y() + rect.height() > pageH ? pageH - rect.height() : rect.y() + 10;
    rect.moveTo(x, y);
    kind->setWorkRecordRect(rect);
    // A locked reference (state 2) produces an unlocked clone (state 1).
    if (kind->workRecordLockState() == 2 && kind->setWorkRecordLockState)
        kind->setWorkRecordLockState(1);
    restoreCanvasWidget(*kind, kind->workRecordLine(), ui->label_Show, m_canvas.zoomFactor, normalWidgetStyle,
                        scratchImage);
    // The parameter table is filled from the work record, which now describes the clone.
    if (kind->paramTable)
        kind->paramTable(paraTableModel, languageIndex);
    refreshParaTable();
    kind->storeLine(copyName, session.pageLines);
    // The language row is copied within the current page's table, from the reference's name to the
    // clone's name.
    if (kind->workRecordMultiLanguage) {
        const QString table = languageTablePath(projectDir, session.currentPageIndex);
        carryLanguageRow(kind->workRecordMultiLanguage(), table, name, table, copyName);
    }
    // The clone becomes the current widget, is flagged selected and is drawn selected.
    m_canvas.currentWidget = canvasWidgetAt(*kind, slot);
    setSelectedFlag(*kind, slot, 1);
    setCurrentWidgetSelected(true);
}

void MainWindow::on_actionWidget_Clone_triggered()
{
    if (session.currentPageIndex < 0)
        return;
    // With nothing current, a warning box is shown whose text is empty.
    if (!m_canvas.currentWidget) {
        showMessage(QString(), tr("Warning"));
        return;
    }
    const QString name = m_canvas.currentWidget->objectName();
    // The canvas itself can't be cloned.
    if (name.startsWith(canvasObjectName)) {
        showMessage(tr("Please select one reference widget"), tr("Warning"));
        return;
    }
    // Only a name that isRecordStart accepts can act as the reference, and any other name, such as
    // the selection frame's, is refused.
    if (!isRecordStart(name)) {
        showMessage(tr("Only one reference widget is allowed.Please select one reference widget first"),
                    tr("Warning"));
        return;
    }
    clearWidgetSelection(session.pageLines);
    cloneWidgets(name);
    fillWidgetTable(session.pageLines);
}

void MainWindow::on_toolButton_Widget_Clone_clicked()
{
    on_actionWidget_Clone_triggered();
}

// ---- Lock and unlock -------------------------------------------------------------------

void MainWindow::setWidgetLock(const QString &name, int state)
{
    // An empty name or the canvas's name changes nothing and takes no snapshot.
    if (name.isEmpty() || name == canvasObjectName)
        return;
    if (name == selectFrameName) {
        if (session.pageLines.isEmpty())
            return;
        // Lines are edited in place through the reference; lines whose placement can't be read
        // keep their state.
        for (QString &line : session.pageLines) {
            const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
            WidgetPlacement place;
            if (!kind || !kind->readPlacement || !kind->readPlacement(line, &place))
                continue;
            // Only widgets whose selected flag is 1 get the new state written into their line.
            if (selectedFlag(*kind, place.slot) == 1)
                line = lineWithLockState(line, state);
        }
        // The page is redrawn from the rewritten lines and then one snapshot records the change.
        redrawPageWidgets();
        saveCfbSnapshot(session, session.currentPageIndex);
        return;
    }
    // The colon keeps a name from matching a longer name that starts the same way.
    const QString key = name + QLatin1Char(':');
    int index = -1;
    // The search runs from the last line and stops at the first match, so with a duplicated key
    // the last line is the one changed.
    for (int i = session.pageLines.size() - 1; i >= 0 && index < 0; --i) {
        if (session.pageLines.at(i).startsWith(key))
            index = i;
    }
    const KindDescriptor *kind = kindOf(name, kindTestOrder()).kind;
    // If no line or kind is found, nothing changes but the snapshot below is still taken.
    if (index >= 0 && kind && kind->loadWorkRecord && kind->setWorkRecordLockState) {
        // The line is read afresh: the work record may be older than the line (a layout
        // command moved the widget since it became current).
        kind->loadWorkRecord(session.pageLines.at(index));
        kind->setWorkRecordLockState(state);
        // Drawn as selecting it draws it, picture or not: the label ends with the style of
        // its new state, never one kept from before (docs/formats.md, Canvas editing).
        if (QLabel *label = canvasWidgetAt(*kind, slotNumberOf(name)))
            label->setStyleSheet(selectedWidgetStyle);
        drawWidgetLook(name, 1, true);
        // The edited work record replaces the page line, so the line and the record agree
        // afterwards.
        session.pageLines[index] = kind->workRecordLine();
    }
    saveCfbSnapshot(session, session.currentPageIndex);
}

void MainWindow::on_toolButton_Lock_clicked()
{
    // State 2 locks the widget and state 1 unlocks it; the current widget's object name decides
    // between one widget and every selected widget.
    if (session.currentPageIndex >= 0 && m_canvas.currentWidget)
        setWidgetLock(m_canvas.currentWidget->objectName(), 2);
}

void MainWindow::on_actionLock_triggered()
{
    on_toolButton_Lock_clicked();
}

void MainWindow::on_toolButton_Unlock_clicked()
{
    if (session.currentPageIndex >= 0 && m_canvas.currentWidget)
        setWidgetLock(m_canvas.currentWidget->objectName(), 1);
}

void MainWindow::on_actionUnlock_triggered()
{
    on_toolButton_Unlock_clicked();
}

// ---- Alignment -------------------------------------------------------------------------

bool MainWindow::readReferenceGeometry(const QString &key)
{
    // The reference rectangle is read from the page line with this key; false means no such line
    // was found.
    return referenceGeometry(session.pageLines, key, &m_canvas.referenceRect);
}

void MainWindow::armAlignment(int mode)
{
    if (session.currentPageIndex < 0)
        return;
    // With nothing current the name is empty and the warning below is shown.
    const QString name = m_canvas.currentWidget ? m_canvas.currentWidget->objectName() : QString();
    if (name.isEmpty() || name.startsWith(canvasObjectName) || !isRecordStart(name)) {
        showMessage(tr("Please choose one reference widget first!"), tr("Warning"));
        return;
    }
    // The command is only armed here; the widgets are moved when the layout drag ends, measured
    // against referenceRect.
    m_canvas.layoutModeActive = 1;
    m_canvas.layoutDragging = 0;
    m_canvas.layoutMode = mode;
    // When the page line gives no geometry, the current widget's canvas rectangle is converted to
    // design units instead.
    if (!readReferenceGeometry(name + QLatin1Char(':')))
        m_canvas.referenceRect = canvasToDesign(m_canvas.currentWidget->geometry(), m_canvas.zoomFactor);
    // The cursor is changed only when the state isn't already 4, the value this method records
    // beside the pointing-hand cursor.
    if (m_canvas.cursorState != 4) {
        setCursor(Qt::PointingHandCursor);
        m_canvas.cursorState = 4;
    }
}

// Each alignment command has a menu action and a tool button, and both arm the same mode.
void MainWindow::on_actionLeft_Align_triggered() { armAlignment(AlignLeft); }
void MainWindow::on_toolButton_Left_Align_clicked() { armAlignment(AlignLeft); }
void MainWindow::on_actionRight_Align_triggered() { armAlignment(AlignRight); }
void MainWindow::on_toolButton_Right_Align_clicked() { armAlignment(AlignRight); }
void MainWindow::on_actionTop_Align_triggered() { armAlignment(AlignTop); }
void MainWindow::on_toolButton_Top_Align_clicked() { armAlignment(AlignTop); }
void MainWindow::on_actionBottom_Align_triggered() { armAlignment(AlignBottom); }
void MainWindow::on_toolButton_Bottom_Align_clicked() { armAlignment(AlignBottom); }
void MainWindow::on_actionWidth_Align_triggered() { armAlignment(AlignWidth); }
void MainWindow::on_toolButton_Width_Align_clicked() { armAlignment(AlignWidth); }
void MainWindow::on_actionHeight_Align_triggered() { armAlignment(AlignHeight); }
void MainWindow::on_toolButton_Height_Align_clicked() { armAlignment(AlignHeight); }
void MainWindow::on_actionShape_Align_triggered() { armAlignment(AlignShape); }
void MainWindow::on_toolButton_Shape_Consistent_clicked() { armAlignment(AlignShape); }

}  // namespace kestrune
