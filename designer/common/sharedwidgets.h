#pragma once
// Two small widgets of the designer's dialogs and popups: a line edit that shows a
// unit at its right edge, and a style that makes long menus scroll.

#include "shared/widgets/unitlineedit.h"

#include <QProxyStyle>

namespace kestrune {

// The unit fields of the designer's dialogs: the unit in black, in the field's font, 2 pixels
// from the right border.
class UnitQLineEdit : public pelmora::UnitLineEdit
{
    Q_OBJECT

public:
    explicit UnitQLineEdit(QWidget *parent = nullptr);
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
