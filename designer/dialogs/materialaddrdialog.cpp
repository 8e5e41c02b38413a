/*
 * Shows a material address table in per-block fields, where start addresses and sizes are
 * read-only and only the reserved lengths can be edited. showTable keeps the whole table in
 * m_table, and fromFields lays the field texts over a copy of it, so values that have no field
 * survive. Finishing an edit in a reserve field commits it through commitReserveLength, which
 * rewrites that field and the start of every later block.
 */
#include "designer/dialogs/materialaddrdialog.h"

#include "designer/common/sharedwidgets.h"
#include "ui_dialogmaterialaddr.h"

namespace kestrune {

Dialogmaterialaddr::Dialogmaterialaddr(QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialogmaterialaddr)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The three arrays share one block order (Font, MultiLanguage, WAV, GIF, Image, Icon, Text),
    // which must match the indices the editingFinished slots pass to commitReserve.
    m_start = {ui->lineEdit_Font_StartAddr, ui->lineEdit_MultiLanguage_StartAddr, ui->lineEdit_WAV_StartAddr,
               ui->lineEdit_GIF_StartAddr,  ui->lineEdit_Image_StartAddr,         ui->lineEdit_Icon_StartAddr,
               ui->lineEdit_Text_StartAddr};
    m_size = {ui->lineEdit_Font_CurrentSize, ui->lineEdit_MultiLanguage_CurrentSize, ui->lineEdit_WAV_CurrentSize,
              ui->lineEdit_GIF_CurrentSize,  ui->lineEdit_Image_CurrentSize,         ui->lineEdit_Icon_CurrentSize,
              ui->lineEdit_Text_CurrentSize};
    m_reserve = {ui->lineEdit_Font_ReserveLength, ui->lineEdit_MultiLanguage_ReserveLength,
                 ui->lineEdit_WAV_ReserveLength,  ui->lineEdit_GIF_ReserveLength,
                 ui->lineEdit_Image_ReserveLength, ui->lineEdit_Icon_ReserveLength,
                 ui->lineEdit_Text_ReserveLength};
    setUnits();
}

Dialogmaterialaddr::~Dialogmaterialaddr()
{
    delete ui;
}

void Dialogmaterialaddr::showEvent(QShowEvent *event)
{
    // Retranslated on every show so the captions follow a language switch made while the dialog
    // was hidden.
    ui->retranslateUi(this);
    QDialog::showEvent(event);
}

void Dialogmaterialaddr::setUnits()
{
    setStyleSheet(QStringLiteral(
        "QFrame{background: #d8dfe7;}QCheckBox{background: #d8dfe7;}QCheckBox::indicator {width :  26px ;height :  "
        "26px ;}QCheckBox::indicator:unchecked {image:url(:/img/Icon48_48/Checkbox_uncheck.png);}QCheckBox::indicator:"
        "unchecked:hover {image:url(:/img/Icon48_48/Checkbox_uncheck_hover.png);}QCheckBox::indicator:checked{image:url(:"
        "/img/Icon48_48/Checkbox_check.png);}QCheckBox::indicator:checked:hover{image:url(:/img/Icon48_48/"
        "Checkbox_check_hover.png);}"));
    // Reserve fields start at 1024 with unit k. The placeholder asks for Enter, which fires
    // editingFinished and so commits the value.
    for (int b = 0; b < kMaterialBlockCount; ++b) {
        m_start[size_t(b)]->setReadOnly(true);
        m_size[size_t(b)]->setReadOnly(true);
        m_reserve[size_t(b)]->setUnitText(QStringLiteral("k"));
        m_reserve[size_t(b)]->setText(QStringLiteral("1024"));
        m_reserve[size_t(b)]->setPlaceholderText(QStringLiteral("输入后请按回车确认！"));
    }
}

void Dialogmaterialaddr::showTable(const MaterialAddressTable &table)
{
    m_table = table;
    ui->checkBox->setChecked(table.fixedAddresses);
    for (int b = 0; b < kMaterialBlockCount; ++b) {
        const MaterialBlock &block = table.blocks[size_t(b)];
        m_start[size_t(b)]->setText(block.startAddr);
        m_size[size_t(b)]->setText(block.currentSize);
        m_reserve[size_t(b)]->setText(block.reserveLength);
    }
}

MaterialAddressTable Dialogmaterialaddr::fromFields() const
{
    // Starting from the stored table keeps every value that has no field.
    MaterialAddressTable t = m_table;
    t.fixedAddresses = ui->checkBox->isChecked();
    for (int b = 0; b < kMaterialBlockCount; ++b) {
        MaterialBlock &block = t.blocks[size_t(b)];
        block.startAddr = m_start[size_t(b)]->text();
        block.currentSize = m_size[size_t(b)]->text();
        block.reserveLength = m_reserve[size_t(b)]->text();
    }
    return t;
}

void Dialogmaterialaddr::commitReserve(int index)
{
    MaterialAddressTable t = fromFields();
    // When commitReserveLength refuses, for example while flashBlockKB is 0, the fields stay as
    // typed.
    if (!commitReserveLength(t, index, flashBlockKB))
        return;
    // The committed length replaces the typed text. The blocks behind this one move, so their
    // start fields are rewritten. m_table itself is not updated; table() reads the fields again.
    m_reserve[size_t(index)]->setText(t.blocks[size_t(index)].reserveLength);
    for (int b = index + 1; b < kMaterialBlockCount; ++b)
        m_start[size_t(b)]->setText(t.blocks[size_t(b)].startAddr);
}

}  // namespace kestrune
