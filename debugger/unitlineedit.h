#pragma once
// A line edit that shows a short unit text ("ms") inside its right edge; typed text
// stops before the unit.

#include <QLineEdit>

class QPushButton;

namespace talquist {

class UnitLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UnitLineEdit(QWidget *parent = nullptr);

    // An empty text, or the unit already shown, changes nothing.
    void setUnitText(const QString &text);
    QString unitText() const;

private:
    QPushButton *unitButton;
};

}  // namespace talquist
