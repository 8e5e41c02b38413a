/*
 * Both delegates edit a cell in a QLineEdit, and the Addr one accepts only hexadecimal digits, at
 * most four. Their event filters store the editor's cursor position in a property, then emit
 * commitData for every event the editor receives. The view then writes the editor text into the
 * model, and setEditorData reads the model back and restores the cursor from that property.
 * Return, Enter and focus loss commit again, emit the delegate's signals and close the editor.
 */
#include "debugger/celldelegates.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>

namespace talquist {

namespace {

// Property name shared by the event filters, which write the cursor position, and putEditorText,
// which reads it back.
const char kCursorPos[] = "cursorPos";

void putEditorText(QWidget *editor, const QModelIndex &index)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    edit->setText(index.model()->data(index, Qt::EditRole).toString());
    // Before the filter has stored a position the property is invalid, toInt gives 0 and the
    // cursor goes to the start.
    edit->setCursorPosition(edit->property(kCursorPos).toInt());
}

void storeEditorText(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

bool isEnterKey(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

QWidget *AddrDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    // Fewer than four digits count as intermediate input and can still be typed; a fifth digit or
    // any non-hex character is rejected.
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[A-Fa-f0-9]{4}")), edit));
    return edit;
}

void AddrDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    putEditorText(editor, index);
}

void AddrDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    storeEditorText(editor, model, index);
}

bool AddrDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QStyledItemDelegate::eventFilter(watched, event);
    // The position is saved before commitData, because the commit reloads the text through
    // setEditorData, which would otherwise move the cursor.
    edit->setProperty(kCursorPos, edit->cursorPosition());
    emit commitData(edit);
    if (event->type() == QEvent::FocusOut) {
        emit commitData(edit);
        emit AfterCommitData();
        emit closeEditor(edit, QAbstractItemDelegate::NoHint);
        // Returning true consumes the event, so the base class does not handle the focus loss a
        // second time.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        emit commitData(edit);
        if (isEnterKey(event)) {
            emit commitData(edit);
            emit AfterCommitData();
            // Addr emits its signals before closeEditor; DataDelegate below closes first and then
            // emits enterdata.
            emit enterdata();
            emit closeEditor(edit, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void DataDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    putEditorText(editor, index);
}

void DataDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    storeEditorText(editor, model, index);
}

bool DataDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QStyledItemDelegate::eventFilter(watched, event);
    edit->setProperty(kCursorPos, edit->cursorPosition());
    emit commitData(edit);
    if (event->type() == QEvent::KeyPress) {
        emit commitData(edit);
        if (isEnterKey(event)) {
            emit closeEditor(edit, QAbstractItemDelegate::NoHint);
            emit enterdata();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        emit commitData(edit);
        emit closeEditor(edit, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace talquist
