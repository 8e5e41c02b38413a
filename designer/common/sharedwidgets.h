#pragma once
// Two small widgets of the designer's dialogs and popups: a line edit that shows a
// unit at its right edge, and a style that makes long menus scroll.

#include <QLineEdit>
#include <QProxyStyle>

class QPushButton;

namespace kestrune {

class UnitQLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit UnitQLineEdit(QWidget *parent = nullptr);

    // Shows the unit inside the field at its right edge and keeps typed text clear of it.
    void setUnitText(const QString &unit);

    QPushButton *unitButton = nullptr;
};

class UProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit UProxyStyle(QStyle *style = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

}  // namespace kestrune
