#pragma once
// The material address dialog ("OTA Update Addr Setting"): the box that fixes the material
// parts at block starts, and per part its start, size and the room reserved behind it.
// It shows a material address table; the window hands the table to the build and back.

#include "designer/project/materialaddress.h"

#include <QDialog>

namespace Ui {
class Dialogmaterialaddr;
}

namespace kestrune {

class UnitQLineEdit;

class Dialogmaterialaddr : public QDialog
{
    Q_OBJECT
public:
    explicit Dialogmaterialaddr(QWidget *parent = nullptr);
    ~Dialogmaterialaddr() override;

    // Shows the table in the fields; table() gives it back with the fields' texts.
    void showTable(const MaterialAddressTable &table);
    MaterialAddressTable table() const { return fromFields(); }

    // The flash block size in KB the reserved lengths round to (0: not yet known, and a
    // commit changes nothing).
    int flashBlockKB = 0;

    Ui::Dialogmaterialaddr *ui;

protected:
    // Shows the form's captions in the language in force.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_lineEdit_Font_ReserveLength_editingFinished() { commitReserve(0); }
    void on_lineEdit_MultiLanguage_ReserveLength_editingFinished() { commitReserve(1); }
    void on_lineEdit_WAV_ReserveLength_editingFinished() { commitReserve(2); }
    void on_lineEdit_GIF_ReserveLength_editingFinished() { commitReserve(3); }
    void on_lineEdit_Image_ReserveLength_editingFinished() { commitReserve(4); }
    void on_lineEdit_Icon_ReserveLength_editingFinished() { commitReserve(5); }
    void on_lineEdit_Text_ReserveLength_editingFinished() { commitReserve(6); }

private:
    void setUnits();
    void commitReserve(int index);
    MaterialAddressTable fromFields() const;

    // The values the fields do not show (ends, saved values, counts).
    MaterialAddressTable m_table;
    std::array<QLineEdit *, kMaterialBlockCount> m_start{};
    std::array<UnitQLineEdit *, kMaterialBlockCount> m_size{};
    std::array<UnitQLineEdit *, kMaterialBlockCount> m_reserve{};
};

}  // namespace kestrune
