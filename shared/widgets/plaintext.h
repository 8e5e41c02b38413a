#pragma once
// Showing text from outside (names and lines read from files, file names from a folder,
// what a device sends) as text. Qt guesses that a string holding a tag is HTML wherever a
// widget's text format is automatic (QTextEdit::append, QMessageBox, QLabel, tooltips),
// renders it and opens the files its <img> tags and CSS backgrounds name. These helpers
// never let the guess happen.

#include <QString>

class QTextEdit;

namespace pelmora {

// Appends line to a log pane as a new paragraph of plain text, in the pane's current text
// colour, scrolling to the end when the pane showed its end: QTextEdit::append without the
// guess. A line break inside line starts a new paragraph, as in QTextEdit::append's plain
// text.
void appendPlainLine(QTextEdit *edit, const QString &line);

// A tooltip that shows text as written: text itself where Qt would show it as plain text
// anyway, else its escaped form in a paragraph that keeps its spaces and line breaks.
QString plainToolTip(const QString &text);

}  // namespace pelmora
