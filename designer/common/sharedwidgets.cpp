#include "designer/common/sharedwidgets.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace kestrune {

UnitQLineEdit::UnitQLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    unitButton = new QPushButton(this);
    unitButton->setStyleSheet(QStringLiteral("border-style:solid;color: rgba(0, 0, 0, 1);"));
    unitButton->setFlat(true);
    auto *layout = new QHBoxLayout();
    layout->setDirection(QBoxLayout::LeftToRight);
    layout->addStretch();
    layout->addWidget(unitButton);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 2, 0);
    setLayout(layout);
}

void UnitQLineEdit::setUnitText(const QString &unit)
{
    if (unit.isEmpty() || unit == unitButton->text())
        return;
    unitButton->setFont(font());
    unitButton->setText(unit);
    const int w = QFontMetrics(font()).horizontalAdvance(unit);
    unitButton->setFixedWidth(w);
    const QMargins margins = layout()->contentsMargins();
    setTextMargins(margins.left(), margins.top(), margins.right() + w, margins.bottom());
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
        return 1;
    case SH_ScrollBar_ScrollWhenPointerLeavesControl:
        return 0;
    default:
        // Asked without return data, as the menus and scroll bars that use it expect.
        return QProxyStyle::styleHint(hint, option, widget, nullptr);
    }
}

}  // namespace kestrune
