/*
 * The adjustment dialog's widget side. It builds the touch label over the backdrop label and turns
 * the mouse and the six boxes into calls on the AdjustArithmetic values, then shows what those
 * values give back. A request from the main window reads a fresh context, resets the alignment
 * state, sets up the kind's backdrop and touch label, and fills the boxes. OK commits any box
 * still being edited, writes the values back and answers with the request text. Cancel answers
 * with the empty text, and both end with finish().
 */
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/adjuststate.h"

#include "ui_adjustdialog.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/project/projectopen.h"
#include "designer/project/storagelog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

namespace kestrune {

// Read by setUpRequest and writeBack to choose which part of a kind is adjusted (1 to 4 for the
// Chinese keyboard).
int adjustDialogMode = 1;
// Page preview drawn behind composite backdrops and keyboard or pop-up pages; a null image means
// no page background.
QImage adjustBackdrop;

namespace {

const char pictureAreaStyle[] = "QWidget{background:#F0F2F5;}QLineEdit{background: #ffffff;}";

}  // namespace

Dialog::Dialog(QWidget *parent)
    : OnceClosingDialog(QStringLiteral("Widget adjustment"), QStringLiteral("Widget adjustment"))
    , ui(new Ui::AdjustDialogForm)
{
    if (parent)
        setParent(parent, windowFlags());
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    setWindowTitle(QStringLiteral("Widget adjustment"));
    // Each showing answers once, whichever way the dialog closes: the window's mask comes down.
    connect(this, &OnceClosingDialog::closedOnce, this, &Dialog::Background_mask_Close_Signal);

    // A child of the backdrop label, so its geometry is in backdrop coordinates, the same ones
    // press() and placed() use.
    m_touchLabel = new QLabel(QStringLiteral("Touch"), ui->label_Img);
    m_touchLabel->setAutoFillBackground(true);
    m_touchLabel->setFrameShape(QFrame::NoFrame);
    m_touchLabel->setFrameShadow(QFrame::Plain);
    m_touchLabel->setGeometry(0, 0, 25, 25);
    m_touchLabel->setObjectName(QStringLiteral("Touch"));
    m_touchLabel->show();

    // The picture leaves the upper area's layout and scrolls.
    ui->scrollArea->setWidget(ui->label_Img);

    ui->frame_2->setStyleSheet(QLatin1String(dialogButtonBarStyle));
    ui->widget->setStyleSheet(QLatin1String(pictureAreaStyle));
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::setContextSource(std::function<AdjustContext()> source)
{
    m_contextSource = std::move(source);
}

QLabel *Dialog::backdropLabel() const
{
    return ui->label_Img;
}

void Dialog::setTextsChinese()
{
    ui->retranslateUi(this);
    ui->pushButton->setText(QStringLiteral("确定"));
    ui->pushButton_Cancel->setText(QStringLiteral("取消"));
}

void Dialog::setTextsEnglish()
{
    ui->retranslateUi(this);
    ui->pushButton->setText(QStringLiteral("OK"));
    ui->pushButton_Cancel->setText(QStringLiteral("Cancel"));
}

void Dialog::setLabelStyle(QLabel *label, bool selected)
{
    if (label)
        label->setStyleSheet(selected ? m_context.selectedStyle : m_context.normalStyle);
}

// ---- Request and answer -----------------------------------------------------------------

void Dialog::Update_from_MainWindow(QString text)
{
    rearm();
    // Without a source the previous request's context is kept.
    if (m_contextSource)
        m_context = m_contextSource();
    // Set before setUpRequest, whose scaling and placing use toCanvas and toDevice at this zoom.
    m_values.zoom = m_context.zoom;
    ui->lineEdit_X->setFocus(Qt::OtherFocusReason);
    m_requestText = text;
    // Only aligned prompt-number requests call setAligned, so every other request starts with the
    // plain left edge in the X box.
    m_values.alignShown = 0;
    m_values.alignKind = 0;
    // Only pivotMarker enables the centre boxes again; every other kind leaves them read-only.
    ui->lineEdit_CenX->setEnabled(false);
    ui->lineEdit_CenY->setEnabled(false);
    setUpRequest();
    refreshBoxes();
}

void Dialog::on_pushButton_clicked()
{
    // A box still being edited commits its value before the values are written.
    ui->pushButton->setFocus(Qt::OtherFocusReason);
    if (QWidget *focused = focusWidget(); qobject_cast<QLineEdit *>(focused))
        focused->clearFocus();
    // A dialog that has already closed answers nothing more, so the main window gets one answer
    // per showing.
    if (!closed()) {
        writeBack();
        emit Update_to_MainWindow(m_requestText);
    }
    finish();
}

void Dialog::on_pushButton_Cancel_clicked()
{
    if (!closed())
        emit Update_to_MainWindow(QString());
    finish();
}

// Escape and the title bar's close button behave like Cancel and answer with the empty text.
void Dialog::abandon()
{
    emit Update_to_MainWindow(QString());
}

// ---- Boxes ------------------------------------------------------------------------------

void Dialog::refreshBoxes()
{
    const AdjustBoxTexts t = m_values.boxTexts();
    ui->lineEdit_X->setText(t.x);
    ui->lineEdit_Y->setText(t.y);
    ui->lineEdit_W->setText(t.w);
    ui->lineEdit_H->setText(t.h);
    ui->lineEdit_CenX->setText(t.cenX);
    ui->lineEdit_CenY->setText(t.cenY);
}

void Dialog::placeTouchLabel()
{
    m_touchLabel->setGeometry(m_values.placed(ui->label_Img->size(), m_touchLabel->size()));
}

// A text that gives the same value leaves the box as typed. A change rewrites all six boxes with
// the parsed numbers, so "x12y3" in the X box becomes "123".
void Dialog::afterTyped(bool changed)
{
    if (!changed)
        return;
    placeTouchLabel();
    refreshBoxes();
}

void Dialog::on_lineEdit_X_editingFinished()
{
    afterTyped(m_values.typeX(ui->lineEdit_X->text()));
}

void Dialog::on_lineEdit_Y_editingFinished()
{
    afterTyped(m_values.typeY(ui->lineEdit_Y->text()));
}

void Dialog::on_lineEdit_W_editingFinished()
{
    afterTyped(m_values.typeW(ui->lineEdit_W->text()));
}

void Dialog::on_lineEdit_H_editingFinished()
{
    afterTyped(m_values.typeH(ui->lineEdit_H->text()));
}

void Dialog::on_lineEdit_CenX_editingFinished()
{
    // Only the X box is rewritten here, because typing a centre X moves the left edge and nothing
    // else.
    if (!m_values.typeCenX(ui->lineEdit_CenX->text()))
        return;
    placeTouchLabel();
    ui->lineEdit_X->setText(QString::number(m_values.adjX));
}

void Dialog::on_lineEdit_CenY_editingFinished()
{
    if (!m_values.typeCenY(ui->lineEdit_CenY->text()))
        return;
    placeTouchLabel();
    ui->lineEdit_Y->setText(QString::number(m_values.adjY));
}

// ---- Mouse ------------------------------------------------------------------------------

void Dialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->localPos().toPoint();
    // A right click deselects and ends any drag, wherever it lands.
    if (event->button() == Qt::RightButton) {
        setLabelStyle(m_selectedLabel, false);
        m_selectedLabel = nullptr;
        m_values.release();
        return;
    }
    QWidget *hit = childAt(p);
    // The backdrop can be selected but never dragged; mouseMoveEvent ignores it.
    if (hit == ui->label_Img) {
        if (m_selectedLabel && m_selectedLabel != ui->label_Img)
            setLabelStyle(m_selectedLabel, false);
        m_selectedLabel = ui->label_Img;
        m_values.release();
        return;
    }
    // Only the backdrop's direct children can be dragged. press gets the point in dialog
    // coordinates for the drag, and in backdrop coordinates to test the resize corner.
    if (hit && hit->parentWidget() == ui->label_Img) {
        auto *label = qobject_cast<QLabel *>(hit);
        setLabelStyle(m_selectedLabel, false);
        m_selectedLabel = label;
        m_values.press(p, ui->label_Img->mapFrom(this, p), hit->geometry());
        setLabelStyle(label, true);
        // Brought to the top so that it stays over other labels while it moves.
        hit->raise();
        return;
    }
    if (m_selectedLabel && m_selectedLabel != ui->label_Img)
        setLabelStyle(m_selectedLabel, false);
    m_selectedLabel = nullptr;
    m_values.release();
}

void Dialog::mouseMoveEvent(QMouseEvent *event)
{
    // Moves apply only to a child label whose press started a drag.
    if (!m_selectedLabel || m_selectedLabel == ui->label_Img || !m_values.dragging())
        return;
    const QRect moved = m_values.drag(event->localPos().toPoint(), ui->label_Img->size());
    m_selectedLabel->setGeometry(moved);
    m_selectedLabel->show();
    // The boxes follow the label on every move, not only when the button is released.
    refreshBoxes();
}

void Dialog::mouseReleaseEvent(QMouseEvent *)
{
    // The backdrop stays selected across a release; a child label is let go.
    if (m_selectedLabel && m_selectedLabel != ui->label_Img)
        m_selectedLabel = nullptr;
    m_values.release();
}

// ---- Page pictures ----------------------------------------------------------------------

void Dialog::readPageInfo(const QString &line)
{
    m_pageInfo = parsePageInfoLine(line);
}

QImage Dialog::loadPicture() const
{
    PageProperties page;
    page.pageImage = m_pageInfo.pageImage;
    page.pageColor = m_pageInfo.pageColor;
    // Messages from loading the picture are dropped.
    NullLog log;
    return pageBackgroundImage(projectDir, page, designWidth, designHeight, log);
}

}  // namespace kestrune
