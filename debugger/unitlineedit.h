#pragma once
// The debugger's time fields: a unit line edit with the unit in grey 16-pixel Arial,
// 13 pixels from the right border.

#include "shared/widgets/unitlineedit.h"

namespace talquist {

class UnitLineEdit : public pelmora::UnitLineEdit
{
    Q_OBJECT
public:
    explicit UnitLineEdit(QWidget *parent = nullptr);
};

}  // namespace talquist
