#include "shared/widgets/plaintext.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace pelmora {

void appendPlainLine(QTextEdit *edit, const QString &line)
{
    QScrollBar *bar = edit->verticalScrollBar();
    // Whether the pane showed its end is taken before inserting. A read-only pane goes by its
    // scroll bar, an editable one by its cursor.
    const bool atEnd = edit->isReadOnly() ? bar->value() >= bar->maximum() : edit->textCursor().atEnd();
    const QTextCharFormat format = edit->currentCharFormat();
    QTextDocument *document = edit->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // An empty document gets no new block, so the first line does not follow an empty paragraph.
    if (!document->isEmpty())
        cursor.insertBlock(edit->textCursor().blockFormat(), format);
    else
        cursor.setCharFormat(format);
    cursor.insertText(line, format);
    cursor.endEditBlock();
    if (atEnd)
        bar->setValue(bar->maximum());
}

QString plainToolTip(const QString &text)
{
    // Escaping happens only when Qt would guess the text is rich text.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

}  // namespace pelmora
