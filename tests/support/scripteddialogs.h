#pragma once
// Replaces the dialog seam for the lifetime of the object: every message box, file,
// input, font or colour dialog and every menu is recorded and answered from a queue the test fills.
// A request with no queued answer gets the default: the box's default button (or
// its only button), and "cancelled" for file and input dialogs. A message box asked for
// as plain text whose text holds markup the programs make fails the running test.

#include "shared/dialogs.h"

#include <QList>

namespace pelmora::test {

class ScriptedDialogs
{
public:
    struct Record {
        dialogs::Kind kind;
        QString title;
        QString text;
        dialogs::Request request;
        QString shown;  // the text as the message box shows it: rich text rendered to plain text
    };

    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Queue answers, taken in order by the next requests.
    void answerButton(QMessageBox::StandardButton button);
    void answerText(const QString &text);  // file, text, item dialogs or menus
    void answerInt(int value);
    void answerFont(const QFont &font);
    void answerColor(const QColor &color);
    void answerCancel();

    const QList<Record> &records() const { return m_records; }
    int count() const { return m_records.size(); }
    const Record &last() const { return m_records.last(); }
    bool pendingAnswers() const { return !m_answers.isEmpty(); }
    void clear() { m_records.clear(); }
    // The texts of all records, handy in QCOMPARE.
    QStringList texts() const;
    // The text the message box of a request shows (the real box is made and laid out, not
    // shown): its text, or the plain text its rich text renders to. Other requests: their text.
    static QString shownText(const dialogs::Request &request);
    // Whether a message box request asks for plain text while its text holds the markup the
    // programs make (a font tag, a line break tag): the box would show the tags. Every
    // request the scripted dialogs answer is held to it; one that breaks it fails the test.
    static bool plainTextWithMarkup(const dialogs::Request &request);

private:
    dialogs::Answer handle(const dialogs::Request &request);

    QList<Record> m_records;
    QList<dialogs::Answer> m_answers;
    dialogs::Handler m_previous;
};

}  // namespace pelmora::test
