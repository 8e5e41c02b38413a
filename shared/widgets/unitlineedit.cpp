/*
 * Places a flat unit button inside the right edge of a line edit through a horizontal layout whose
 * leading stretch pushes the button right. setUnitText sizes the button and widens the right text
 * margin.
 */
#include "shared/widgets/unitlineedit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace pelmora {

UnitLineEdit::UnitLineEdit(const Look &look, QWidget *parent)
    : QLineEdit(parent)
    , unitButton(new QPushButton)
    , m_buttonTakesFieldFont(look.buttonTakesFieldFont)
{
    unitButton->setFlat(true);
    unitButton->setStyleSheet(look.buttonStyleSheet);
    auto *layout = new QHBoxLayout;
    layout->setDirection(QBoxLayout::LeftToRight);
    layout->addStretch(0);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, look.rightMargin, 0);
    layout->addWidget(unitButton, 0);
    setLayout(layout);  // the button becomes a child of the line edit here
}

void UnitLineEdit::setUnitText(const QString &text)
{
    // An empty unit, or the same unit again, leaves the button and margins as they are.
    if (text.isEmpty() || text == unitButton->text())
        return;
    if (m_buttonTakesFieldFont)
        unitButton->setFont(font());
    unitButton->setText(text);
    // The width is measured in the field's font even when the button keeps its own. A 14-pixel
    // unit with right margin 4 gives a right text margin of 18.
    const int width = QFontMetrics(font()).horizontalAdvance(text);
    unitButton->setFixedWidth(width);
    const QMargins margins = layout()->contentsMargins();
    setTextMargins(margins.left(), margins.top(), width + margins.right(), margins.bottom());
}

}  // namespace pelmora
