// The answers of the list dialog (an encoder's item) and of the language text editor.
#include "designer/window/mainwindow.h"
#include "ui_mainwindow.h"

#include "designer/common/messages.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/project/dialoganswers.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/textroll/textroll.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QStandardItemModel>

namespace kestrune {

namespace {

// Draws a label or textroll record on its canvas slot at the zoom, fitted into the page.
template <typename Record>
void redrawTextWidget(Record record, QImage (*preview)(Record &), const KindDescriptor &kind, int pageWidth,
                      int pageHeight, float zoom, bool current)
{
    int x = record.x, y = record.y, w = record.w, h = record.h;
    fitRectInPage(&x, &y, &w, &h, pageWidth, pageHeight);
    fontInfoById(record.fontID);
    QLabel *slot = canvasWidgetAt(kind, record.slot);
    if (!slot)
        return;
    slot->setGeometry(int(x * zoom), int(y * zoom), int(w * zoom), int(h * zoom));
    QImage image = preview(record);
    if (image.width() > 0)
        image = image.scaled(int(image.width() * zoom), int(image.height() * zoom), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    image = imageWithFrame(image, current ? 1 : 0);
    slot->setPixmap(QPixmap::fromImage(image));
    slot->adjustSize();
}

QImage labelPreview(LabelRecord &r) { return label_drawPreview(r); }
QImage textrollPreview(TextrollRecord &r) { return textroll_drawPreview(r); }

}  // namespace

void MainWindow::Update_from_DialogList(QString answer)
{
    const DialogListAnswer a = parseDialogListAnswer(answer);
    const QString current = m_canvas.currentWidget ? m_canvas.currentWidget->objectName() : QString();
    setEditLocked(false);
    if (a.key.isEmpty())
        return;
    if (a.key != current) {
        showMessage(a.key + QCoreApplication::translate("MainWindow", " is inactive,but ") + current,
                    QCoreApplication::translate("MainWindow", "Message"));
        return;
    }
    // Only an encoder has item rows; no such row: nothing to store.
    if (kindOf(current, loadKindOrder()).kind != &encoderKind || a.row < 0 || a.row >= paraTableModel->rowCount())
        return;
    paraTableModel->setItem(a.row, 1, new QStandardItem(a.value));
    // The encoder's applyTable reads the row back; the page's line, the table and the page's
    // snapshot follow as after any table edit.
    applyParaTable();
}

void MainWindow::Update_from_DialogLanguage(QString)
{
    const QString current = m_canvas.currentWidget ? m_canvas.currentWidget->objectName() : QString();
    const float zoomFactor = m_canvas.zoomFactor;
    showWidgetParams(current);
    const PageProperties &page = session.pageProperties;  // the open page's size
    for (QLabel *widget : ui->label_Show->findChildren<QLabel *>()) {
        const QString name = widget->objectName();
        const int index = lastWidgetLine(session.pageLines, name);
        if (index < 0)
            continue;
        const QString &line = session.pageLines.at(index);
        qDebug().noquote() << line;
        const KindDescriptor *kind = kindOf(name, kindTestOrder()).kind;
        if (kind == &labelKind) {
            LabelRecord r;
            label_fromCfgLine(r, line);
            redrawTextWidget(r, labelPreview, labelKind, page.pageWidth, page.pageHeight, zoomFactor, name == current);
        } else if (kind == &textrollKind) {
            TextrollRecord r;
            textroll_fromCfgLine(r, line);
            redrawTextWidget(r, textrollPreview, textrollKind, page.pageWidth, page.pageHeight, zoomFactor, name == current);
        }
    }
}

}  // namespace kestrune
