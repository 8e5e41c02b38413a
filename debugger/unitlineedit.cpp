/*
 * Builds the debugger's unit line edit from the shared widget, changing only the unit button's
 * style sheet and right margin.
 */
#include "debugger/unitlineedit.h"

namespace talquist {

namespace {
pelmora::UnitLineEdit::Look debuggerLook()
{
    pelmora::UnitLineEdit::Look look;
    look.buttonStyleSheet = QStringLiteral(
        "background:transparent;Color:#888888;font-family:Arial;font-size: 16px;font-weight: normal;border:none;");
    look.rightMargin = 13;
    return look;
}
}  // namespace

UnitLineEdit::UnitLineEdit(QWidget *parent)
    : pelmora::UnitLineEdit(debuggerLook(), parent)
{
}

}  // namespace talquist
