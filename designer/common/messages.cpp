/*
 * These helpers build blue message requests through the shared dialog layer and show them with no
 * parent window. Each helper sets its own buttons, and two of them also set translated captions
 * before calling ask.
 */
#include "designer/common/messages.h"

#include "shared/dialogs.h"

#include <QCoreApplication>

namespace kestrune {

namespace {

using pelmora::dialogs::Kind;
using pelmora::dialogs::Request;

// The captions go through the translations of the context "QObject".
QString caption(const char *text)
{
    // The text is looked up in the "QObject" context, so every caption below is marked with
    // QT_TRANSLATE_NOOP in that same context for extraction.
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

void showInfoMessage(const QString &text)
{
    // The title is the literal "Message" and is not translated; no caption is set, so the dialog
    // layer's own OK caption is shown.
    Request request = pelmora::dialogs::blueMessageRequest(Kind::Information, QStringLiteral("Message"), text);
    request.buttons = QMessageBox::Ok;
    // The answer is dropped, because this box only informs.
    pelmora::dialogs::ask(nullptr, request);
}

void showMessage(const QString &text, const QString &title)
{
    Request request = pelmora::dialogs::blueMessageRequest(Kind::Information, title, text);
    request.buttons = QMessageBox::Ok;
    request.buttonCaptions.insert(QMessageBox::Ok, caption(QT_TRANSLATE_NOOP("QObject", "Ok")));
    pelmora::dialogs::ask(nullptr, request);
}

int askYesNo(const QString &text, const QString &title)
{
    Request request = pelmora::dialogs::blueMessageRequest(Kind::Question, title, text);
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.buttonCaptions.insert(QMessageBox::Yes, caption(QT_TRANSLATE_NOOP("QObject", "Yes")));
    request.buttonCaptions.insert(QMessageBox::No, caption(QT_TRANSLATE_NOOP("QObject", "No")));
    const pelmora::dialogs::Answer answer = pelmora::dialogs::ask(nullptr, request);
    return answer.button == QMessageBox::Yes ? AnswerYes : AnswerNo;
}

}  // namespace kestrune
