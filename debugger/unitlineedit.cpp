#include "debugger/unitlineedit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace talquist {

UnitLineEdit::UnitLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , unitButton(new QPushButton)
{
    unitButton->setFlat(true);
    unitButton->setStyleSheet(QStringLiteral(
        "background:transparent;Color:#888888;font-family:Arial;font-size: 16px;font-weight: normal;border:none;"));
    auto *layout = new QHBoxLayout;
    layout->addStretch(0);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 13, 0);
    layout->addWidget(unitButton, 0);
    setLayout(layout);  // the button becomes a child of the line edit here
}

void UnitLineEdit::setUnitText(const QString &text)
{
    if (text.isEmpty() || text == unitButton->text())
        return;
    unitButton->setText(text);
    const int width = QFontMetrics(font()).horizontalAdvance(text);
    unitButton->setFixedWidth(width);
    const QMargins margins = layout()->contentsMargins();
    setTextMargins(margins.left(), margins.top(), width + margins.right(), margins.bottom());
}

QString UnitLineEdit::unitText() const
{
    return unitButton->text();
}

}  // namespace talquist
