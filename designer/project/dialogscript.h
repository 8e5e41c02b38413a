#pragma once
// Answers the dialog seam from a queue instead of showing dialogs, and prints every
// request on standard output ("dialog|" + title + "|" + text). The designer installs it
// when it is started with a command script (KESTRUNE_SCRIPT), so that a test can drive the
// real program from outside: open a project, answer the restore question, save.

#include "shared/dialogs.h"

#include <QList>
#include <QString>

namespace kestrune {

class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // "Yes", "No", "Cancel", "Ok"; false for any other word.
    bool queueButton(const QString &word);
    void queueText(const QString &text);
    void queueCancel();

private:
    pelmora::dialogs::Answer answer(const pelmora::dialogs::Request &request);

    QList<pelmora::dialogs::Answer> m_answers;
    pelmora::dialogs::Handler m_previous;
};

}  // namespace kestrune
