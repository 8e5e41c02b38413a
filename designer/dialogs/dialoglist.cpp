/*
 * Edits one encoder item that the main window sends, shown as a Parameter/Data table. A request
 * picks its mode from the item and fills that mode's rows. New builds a fresh item for the
 * selector's mode, and Clear leaves a single controlMode row. Each finished cell edit is
 * normalised or checked against the rows on show, with acceptedValues holding each row's last
 * accepted value. answer() sends the first reply to each request: OK sends the key with the
 * composed item, while Cancel, Escape and closing send empty text.
 */
#include "designer/dialogs/dialoglist.h"
#include "ui_dialoglist.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "shared/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace kestrune {

namespace {

const char panelStyle[] =
    "QWidget{background:#F0F2F5;}"
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}"
    "QComboBox{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 21px;height: 11px;right:7px;image: url(:/img/Icon48_48/ComboBox-downArrow.png)}"
    "QComboBox QAbstractItemView {height: 150px;background-color: #ffffff;}";

const char scrollBarStyle[] =
    "QScrollBar:vertical{background:#FFFFFF;padding-top:5px;padding-bottom:5px;padding-left:3px;padding-right:3px;"
    "border-left:1px solid #d7d7d7;}"
    "QScrollBar::handle:vertical{background:#dbdbdb;border-radius:10px;min-height:80px;}"
    "QScrollBar::handle:vertical:hover{background:#d0d0d0;}"
    "QScrollBar::add-line:vertical{background:url(:/images/resource/images/checkout/down.png) center no-repeat;}"
    "QScrollBar::sub-line:vertical{background:url(:/images/resource/images/checkout/up.png) center no-repeat;}";


}  // namespace

// The selector lists modes 1 to 4 at indexes 0 to 3, so a mode is its index plus one. Every editor
// the delegate closes runs Para_TabelView_Edit_End.
DialogList::DialogList()
    : HostedDialog(QStringLiteral("Dialog"), QStringLiteral("Dialog"))
    , ui(new Ui::DialogList)
    , listModel(new QStandardItemModel(0, 2, this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    ui->tableView->setModel(listModel);
    ui->tableView->verticalHeader()->hide();
    listModel->setHorizontalHeaderLabels({QString(), QString()});
    ui->tableView->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:#F0F2F5;}"));
    setColumnWidths();
    auto *first = new QStandardItem;
    first->setTextAlignment(Qt::AlignCenter);
    listModel->appendRow({first, new QStandardItem});
    ui->comboBox->clear();
    ui->comboBox->addItems({QStringLiteral("Mode1"), QStringLiteral("Mode2"), QStringLiteral("Mode3"),
                            QStringLiteral("Mode4")});
    ui->comboBox->setCurrentIndex(0);
    ui->frame->setStyleSheet(QLatin1String(dialogButtonBarStyle));
    ui->widget->setStyleSheet(QStringLiteral("QWidget{background:#F0F2F5;}QTableView{background-color: #ffffff}"));
    ui->widget_2->setStyleSheet(QLatin1String(panelStyle));
    ui->tableView->verticalScrollBar()->setStyleSheet(QLatin1String(scrollBarStyle));
    connect(ui->tableView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &DialogList::Para_TabelView_Edit_End);
}

DialogList::~DialogList()
{
    // An editor still open is closed with the view, after the form is gone.
    disconnect(ui->tableView->itemDelegate(), nullptr, this, nullptr);
    delete ui;
}

void DialogList::setEnglishTexts()
{
    // retranslateUi runs first; the four buttons then get fixed texts over what it set.
    ui->retranslateUi(this);
    ui->pushButton_OK->setText(QStringLiteral("OK"));
    ui->pushButton_Cel->setText(QStringLiteral("Cancel"));
    ui->pushButton_New->setText(QStringLiteral("New"));
    ui->pushButton_Clear->setText(QStringLiteral("Clean"));
}

void DialogList::setChineseTexts()
{
    ui->retranslateUi(this);
    ui->pushButton_OK->setText(QStringLiteral("确定"));
    ui->pushButton_Cel->setText(QStringLiteral("取消"));
    ui->pushButton_New->setText(QStringLiteral("新建"));
    ui->pushButton_Clear->setText(QStringLiteral("清除"));
}

void DialogList::setColumnWidths()
{
    ui->tableView->setColumnWidth(0, parameterColumnWidth);
    ui->tableView->setColumnWidth(1, dataColumnWidth);
}

// A fresh item replaces the old one, so the cell loses any alignment or flags it had.
void DialogList::setValue(int row, const QString &text)
{
    listModel->setItem(row, 1, new QStandardItem(text));
}

QString DialogList::value(int row) const
{
    const QStandardItem *item = listModel->item(row, 1);
    return item ? item->text() : QString();
}

// Labels come from the mode's row list, and values are paired by position, leaving a row empty
// where the item holds fewer values. shownRows and shownMode fix which rules edits and double
// clicks apply, and acceptedValues starts as the item's values.
void DialogList::fillRows(int mode, const QString &item)
{
    const QStringList values = encoderItemValues(item);
    shownRows = encoderRowsOf(mode);
    shownMode = mode;
    listModel->clear();
    listModel->setColumnCount(2);
    listModel->setHorizontalHeaderLabels({encoderParamName(mode, QStringLiteral("Parameter"), languageIndex),
                                          encoderParamName(mode, QStringLiteral("Data"), languageIndex)});
    for (int row = 0; row < shownRows.size(); ++row)
        listModel->appendRow({new QStandardItem(encoderRowLabel(mode, shownRows.at(row), languageIndex)),
                              new QStandardItem(values.value(row))});
    acceptedValues = values;
    ui->tableView->setModel(listModel);
    ui->tableView->viewport()->update();
    setColumnWidths();
}

// Leaves no rows and mode 0, so double clicks and edit checks find no row to act on.
void DialogList::showNoModeMessage()
{
    showMessage(tr("Please select the control mode before setting para"), tr("Message"));
    listModel->clear();
    shownMode = 0;
    shownRows.clear();
    acceptedValues.clear();
}

// Only a text starting with "encoder" opens a request and resets answered. For example,
// "encoder2:abc" gives key "encoder2" and item "abc"; without a colon the whole text is the key
// and the item is empty.
void DialogList::List_Update_from_MainWindow(QString text)
{
    lastReceived = text;
    if (!text.startsWith(QLatin1String("encoder")))
        return;
    answered = false;
    const int colon = text.indexOf(QLatin1Char(':'));
    itemKey = colon < 0 ? text : text.left(colon);
    const QString item = colon < 0 ? QString() : text.mid(colon + 1);
    const int mode = encoder_itemMode(item);
    // The selector keeps its index when the item has no mode.
    if (mode == 0) {
        showNoModeMessage();
        return;
    }
    ui->comboBox->setCurrentIndex(mode - 1);
    fillRows(mode, item);
}

void DialogList::on_pushButton_New_clicked()
{
    const int mode = ui->comboBox->currentIndex() + 1;
    const QString item = encoderNewItem(mode);
    if (!item.isEmpty())
        fillRows(mode, item);
}

// OK after Clear answers with the single value NULL.
void DialogList::on_pushButton_Clear_clicked()
{
    listModel->clear();
    listModel->setColumnCount(2);
    listModel->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Data")});
    listModel->appendRow({new QStandardItem(QStringLiteral("controlMode")), new QStandardItem(QStringLiteral("NULL"))});
    shownMode = 0;
    shownRows.clear();
    acceptedValues.clear();
    ui->tableView->setModel(listModel);
    ui->tableView->viewport()->update();
    setColumnWidths();
}

// Only the first reply goes out: OK answers and then calls close(), whose empty answer is dropped
// here.
void DialogList::answer(const QString &text)
{
    if (answered)
        return;
    answered = true;
    emit List_Update_to_MainWindow(text);
    emit Background_mask_Close_Signal_list();
}

// Every model row's Data cell is collected, whatever mode the rows came from.
void DialogList::on_pushButton_OK_clicked()
{
    // Ends a cell edit still open, so that its value is checked before the rows are read.
    ui->pushButton_OK->setFocus(Qt::OtherFocusReason);
    if (QWidget *editor = ui->tableView->indexWidget(ui->tableView->currentIndex())) {
        emit ui->tableView->itemDelegate()->commitData(editor);
        emit ui->tableView->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    QStringList values;
    for (int row = 0; row < listModel->rowCount(); ++row)
        values.append(value(row));
    answer(itemKey + QLatin1Char(':') + composeEncoderItem(values));
    close();
}

void DialogList::on_pushButton_Cel_clicked()
{
    answer(QString());
    close();
}

// The Escape answer comes before the base class handles the key, so any close that follows sends
// nothing more.
void DialogList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        answer(QString());
    HostedDialog::keyPressEvent(event);
}

void DialogList::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar is a Cancel.
    answer(QString());
    HostedDialog::closeEvent(event);
}

void DialogList::showEvent(QShowEvent *event)
{
    answered = false;
    HostedDialog::showEvent(event);
}

QString DialogList::chooseEnable()
{
    return pelmora::dialogs::menu(nullptr, {QStringLiteral("Enable"), QStringLiteral("Disable")});
}

QString DialogList::chooseSign()
{
    return pelmora::dialogs::menu(nullptr, {QStringLiteral("+"), QStringLiteral("-")});
}

QString DialogList::choosePage()
{
    const QStringList pages = encoderPageNames(listPageCount);
    return pages.isEmpty() ? QString() : pelmora::dialogs::menu(nullptr, pages);
}

// A row outside the mode's rows, a field with no menu, or a menu left without a choice changes
// nothing. A choice is accepted without the edit checks.
void DialogList::on_tableView_doubleClicked(const QModelIndex &)
{
    const int row = ui->tableView->currentIndex().row();
    if (row < 0 || row >= shownRows.size())
        return;
    QString chosen;
    switch (encoderPopupOf(shownRows.at(row).field)) {
    case EncoderPopup::Option: chosen = chooseEnable(); break;
    case EncoderPopup::Sign: chosen = chooseSign(); break;
    case EncoderPopup::Page: chosen = choosePage(); break;
    case EncoderPopup::None: return;
    }
    if (chosen.isEmpty())
        return;
    setValue(row, chosen);
    acceptedValues[row] = chosen;
}

void DialogList::Para_TabelView_Edit_End()
{
    // The rules go by the rows on show, whatever the selector shows now.
    const int row = ui->tableView->currentIndex().row();
    if (row < 0 || row >= shownRows.size() || row >= acceptedValues.size())
        return;
    const EncoderField field = shownRows.at(row).field;
    switch (field) {
    case EncoderField::Hex:
        setValue(row, normalizeHexField(value(row)));
        break;
    case EncoderField::Bound: {
        // Takes a bound pair as minValue followed by maxValue: an edit in a maxValue row at row 4
        // works on rows 3 and 4. Both values become accepted, so this case returns.
        const int minRow = row - (shownRows.at(row).key == QLatin1String("maxValue") ? 1 : 0);
        QString min = value(minRow), max = value(minRow + 1);
        normalizeBounds(&min, &max);
        setValue(minRow, min);
        setValue(minRow + 1, max);
        acceptedValues[minRow] = min;
        acceptedValues[minRow + 1] = max;
        return;
    }
    case EncoderField::Time:
        setValue(row, normalizeTime(value(row)));
        break;
    default: {
        const QString typed = value(row);
        // encoderFieldProblem returns empty text when the value is taken. Otherwise the message
        // names the row by its English label (index 0), and the last accepted value comes back.
        const QString takes = encoderFieldProblem(field, shownMode, typed);
        if (!takes.isEmpty()) {
            showMessage(encoderRowLabel(shownMode, shownRows.at(row), 0).trimmed() + tr(" takes ") + takes
                            + tr("; the value stays ") + acceptedValues.at(row),
                        tr("Message"));
            setValue(row, acceptedValues.at(row));
            return;
        }
        break;
    }
    }
    // For Hex, Time and taken values, the cell's value now becomes the one restored after a later
    // rejected edit.
    acceptedValues[row] = value(row);
}

}  // namespace kestrune
