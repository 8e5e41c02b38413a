/*
 * Replaces the installed dialog handler for this object's lifetime. The replacement prints each
 * request and returns queued answers first in, first out. The constructor saves the previous
 * handler and the destructor reinstates it, which is why copying is disabled.
 */
#include "designer/project/dialogscript.h"

#include <cstdio>

namespace kestrune {

DialogScript::DialogScript()
{
    // The lambda captures this, so the handler is valid only while the object lives.
    m_previous = pelmora::dialogs::setHandler(
        [this](QWidget *, const pelmora::dialogs::Request &request) { return answer(request); });
}

DialogScript::~DialogScript()
{
    pelmora::dialogs::setHandler(m_previous);
}

bool DialogScript::queueButton(const QString &word)
{
    // Matching is case-sensitive: "yes" returns false and queues nothing.
    static const QList<QPair<QString, QMessageBox::StandardButton>> words = {
        {QStringLiteral("Yes"), QMessageBox::Yes},
        {QStringLiteral("No"), QMessageBox::No},
        {QStringLiteral("Cancel"), QMessageBox::Cancel},
        {QStringLiteral("Ok"), QMessageBox::Ok}};
    for (const auto &entry : words) {
        if (entry.first == word) {
            pelmora::dialogs::Answer answer;
            answer.button = entry.second;
            m_answers.append(answer);
            return true;
        }
    }
    return false;
}

void DialogScript::queueText(const QString &text)
{
    pelmora::dialogs::Answer answer;
    // Text answers are marked accepted; queueCancel appends a default-constructed Answer instead.
    answer.accepted = true;
    answer.text = text;
    m_answers.append(answer);
}

void DialogScript::queueCancel()
{
    m_answers.append(pelmora::dialogs::Answer{});
}

pelmora::dialogs::Answer DialogScript::answer(const pelmora::dialogs::Request &request)
{
    // Newlines in the text become spaces so each request stays on one output line. The flush makes
    // the line visible before the answer is returned.
    const QByteArray line = (QStringLiteral("dialog|") + request.title + QLatin1Char('|')
                             + QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                                .toUtf8();
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // Nothing queued: the only button of a message, "cancelled" for everything else.
    pelmora::dialogs::Answer fallback;
    // Only a request whose buttons are exactly Ok gets Ok; a message with Ok and Cancel gets the
    // default answer.
    if (request.buttons == QMessageBox::Ok)
        fallback.button = QMessageBox::Ok;
    return fallback;
}

}  // namespace kestrune
