/*
 * Builds the designer's unit line edit from a shared look, and gives menus and scroll bars a proxy
 * style that fixes four hints and passes every other hint to the wrapped style.
 */
#include "designer/common/sharedwidgets.h"

namespace kestrune {

namespace {
pelmora::UnitLineEdit::Look designerLook()
{
    pelmora::UnitLineEdit::Look look;
    look.buttonStyleSheet = QStringLiteral("border-style:solid;color: rgba(0, 0, 0, 1);");
    look.rightMargin = 2;
    look.buttonTakesFieldFont = true;
    return look;
}
}  // namespace

UnitQLineEdit::UnitQLineEdit(QWidget *parent)
    : pelmora::UnitLineEdit(designerLook(), parent)
{
}

UProxyStyle::UProxyStyle(QStyle *style)
    : QProxyStyle(style)
{
}

int UProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    Q_UNUSED(returnData);
    switch (hint) {
    case SH_ScrollBar_MiddleClickAbsolutePosition:
    case SH_Menu_Scrollable:
    case SH_ScrollBar_LeftClickAbsolutePosition:
        // A left or middle click on a scroll bar moves the slider straight to the click, and menus
        // taller than the screen get scroll arrows.
        return 1;
    case SH_ScrollBar_ScrollWhenPointerLeavesControl:
        // Auto-repeat scrolling stops once the held pointer leaves the scroll bar part it was
        // pressed on.
        return 0;
    default:
        // Asked without return data, as the menus and scroll bars that use it expect.
        return QProxyStyle::styleHint(hint, option, widget, nullptr);
    }
}

}  // namespace kestrune
