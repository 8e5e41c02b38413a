#pragma once
// A line edit that shows a short unit text ("ms", "k") on a flat button inside its right
// edge; typed text stops before the unit. Each program gives it its own look.

#include <QLineEdit>

class QPushButton;

namespace pelmora {

class UnitLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    struct Look {
        QString buttonStyleSheet;
        int rightMargin = 0;            // room between the unit and the field's right border
        bool buttonTakesFieldFont = false;  // the button shows the unit in the field's font
    };

    UnitLineEdit(const Look &look, QWidget *parent = nullptr);

    // Shows the unit and moves the right text margin clear of it (its width in the field's
    // font plus the right margin). An empty text, or the unit already shown, changes nothing.
    void setUnitText(const QString &text);

    // The flat button that shows the unit; a child of the field through its layout.
    QPushButton *const unitButton;

private:
    bool m_buttonTakesFieldFont;
};

}  // namespace pelmora
