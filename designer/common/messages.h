#pragma once
// The designer's message boxes in one house style: blue rich text, 18-pixel font,
// no icon. They go through the dialog seam (shared/dialogs.h), so tests see them. Their
// texts are plain text, shown as written: a name or line read from a file that looks like
// HTML is not read as markup.

#include <QString>

namespace kestrune {

// Results of askYesNo: the standard button codes.
enum YesNoAnswer {
    AnswerYes = 0x4000,
    AnswerNo = 0x10000,
};

// A box titled "Message" with one OK button.
void showInfoMessage(const QString &text);
// A box with the given title and one button captioned "Ok".
void showMessage(const QString &text, const QString &title);
// A question with the buttons "Yes" and "No"; AnswerYes or AnswerNo (also when the
// box is closed without either).
int askYesNo(const QString &text, const QString &title);

}  // namespace kestrune
