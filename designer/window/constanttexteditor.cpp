/*
 * Previews and stores the constant text of a label while its editor is open. constantTextLabel
 * reads the label's last page line into a record fitted to the page. previewConstantText applies
 * the editor's unsaved text, colour and font to that record. reloadConstantText fills it from the
 * constants file. The MainWindow slots build the record, apply one of these, and show it through
 * showConstantTextLabel, which fills the table and the canvas label. Only the update slot writes a
 * changed line back into the page, marking it modified and snapshotting it.
 */
#include "designer/window/constanttexteditor.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/label/labeltexts.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/mainwindow.h"

#include <QLabel>

namespace kestrune {

bool constantTextLabel(const QStringList &pageLines, const QString &name, int pageWidth, int pageHeight,
                       LabelRecord *record, int *lineIndex)
{
    // Only names that kindOf assigns to the label kind are handled.
    if (kindOf(name, kindTestOrder()).kind != &labelKind)
        return false;
    int found = -1;
    for (int i = 0; i < pageLines.size(); ++i) {
        if (textBeforeColon(pageLines.at(i)) == name)
            found = i;  // a later equal entry wins
    }
    if (found < 0)
        return false;
    LabelRecord r;
    label_fromCfgLine(r, pageLines.at(found));
    int x = r.x, y = r.y, w = r.w, h = r.h;
    // The rectangle is fitted in int and then narrowed back to the record's qint16 fields.
    fitRectInPage(&x, &y, &w, &h, pageWidth, pageHeight);
    r.x = qint16(x), r.y = qint16(y), r.w = qint16(w), r.h = qint16(h);
    label_takeFontOf(r);
    *record = r;
    if (lineIndex)
        *lineIndex = found;
    return true;
}

bool previewConstantText(LabelRecord &record, const QString &text, int colour, int fontId, int number)
{
    // A record for another constant number is left alone and not shown.
    if (record.Constant_Num != number)
        return false;
    // A matching label that is not static or has constant 0 returns true unchanged, so the caller
    // still shows it as stored.
    if (record.staticText == 1 && record.Constant_Num != 0) {
        // Only the low 24 bits of the colour and the low 8 bits of the font id are kept.
        record.fontColor = quint32(colour) & 0xFFFFFF;
        record.defaultText = text;
        record.fontID = quint8(fontId & 0xFF);
        label_takeFontOf(record);
    }
    return true;
}

bool reloadConstantText(LabelRecord &record)
{
    if (record.staticText != 1 || record.Constant_Num == 0)
        return false;
    label_takeConstantText(record, label_constantTextsOf(decText(record.Constant_Num)));
    return true;
}

// ---- The window's side ----------------------------------------------------------------

void MainWindow::showConstantTextLabel(const LabelRecord &record)
{
    // The table shows the record without making it the work record: a preview is not stored.
    const LabelRecord work = label_workRecord;
    // The work record is swapped in only while paramTable fills the model, then restored before
    // the table refresh.
    label_workRecord = record;
    if (labelKind.paramTable)
        labelKind.paramTable(paraTableModel, languageIndex);
    label_workRecord = work;
    refreshParaTable();

    QLabel *canvasLabel = canvasWidgetAt(labelKind, record.slot);
    if (!canvasLabel)
        return;
    const float zoom = m_canvas.zoomFactor;
    // Each value is scaled by the zoom and truncated.
    canvasLabel->setGeometry(int(record.x * zoom), int(record.y * zoom), int(record.w * zoom), int(record.h * zoom));
    // The picture is drawn from a copy, so record itself is not passed to the drawing call.
    LabelRecord drawn = record;
    const QImage shown = zoomedPicture(label_drawPreview(drawn), m_canvas.zoomFactor, 1);
    // An empty picture leaves the label at the zoomed geometry with its old pixmap.
    if (shown.width() > 0) {
        canvasLabel->setPixmap(QPixmap::fromImage(shown));
        canvasLabel->resize(shown.size());
    }
}

void MainWindow::Preview_from_constanttextedit(QString show_str, int fColor, int fontID, int ID)
{
    if (!m_canvas.currentWidget)
        return;
    const QString name = m_canvas.currentWidget->objectName();
    showWidgetParams(name);
    LabelRecord record;
    if (!constantTextLabel(session.pageLines, name, pageWidth, pageHeight, &record))
        return;
    // The preview is only shown; the page lines and the work record stay as they were.
    if (previewConstantText(record, show_str, fColor, fontID, ID))
        showConstantTextLabel(record);
}

void MainWindow::Update_from_constanttextedit(QString)
{
    if (!m_canvas.currentWidget)
        return;
    const QString name = m_canvas.currentWidget->objectName();
    showWidgetParams(name);
    LabelRecord record;
    int index = -1;
    if (!constantTextLabel(session.pageLines, name, pageWidth, pageHeight, &record, &index))
        return;
    // Every close stores what the label then shows: its constant as the file holds it now
    // and its rectangle kept inside the page. A changed line is an edit of the page.
    if (reloadConstantText(record)) {
        QString line;
        label_toCfgLine(line, record);
        // Only a line that actually differs becomes the work record, marks the page modified and
        // takes a snapshot.
        if (line != session.pageLines.at(index)) {
            session.pageLines[index] = line;
            label_workRecord = record;
            session.pageModified = 1;
            saveCfbSnapshot(session, session.currentPageIndex);
        }
    }
    // The label is shown even when no reload happened, with its record as read from the page.
    showConstantTextLabel(record);
}

}  // namespace kestrune
