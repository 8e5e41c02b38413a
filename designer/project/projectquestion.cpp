/*
 * Builds a question-box request for project commands and hands it to the shared dialog helper,
 * returning the button that was pressed.
 */
#include "designer/project/projectquestion.h"

#include <QObject>

namespace kestrune {

QMessageBox::StandardButton askProjectQuestion(const QString &text, QMessageBox::StandardButtons buttons,
                                               const QMap<QMessageBox::StandardButton, QString> &captions,
                                               QWidget *parent)
{
    pelmora::dialogs::Request request;
    request.kind = pelmora::dialogs::Kind::Question;
    request.title = QObject::tr("Message");
    // The caller's plain text goes through richTextOf before the blue font wrapper is added,
    // because the box shows rich text.
    request.text = QStringLiteral("<font color='blue'>") + pelmora::dialogs::richTextOf(text) + QStringLiteral("</font>");
    request.textFormat = Qt::RichText;
    request.buttons = buttons;
    // An empty caption map gets the three default captions. A non-empty map replaces them all; it
    // is not merged with them.
    request.buttonCaptions = captions.isEmpty() ? QMap<QMessageBox::StandardButton, QString>{
                                                      {QMessageBox::Yes, QObject::tr("Yes")},
                                                      {QMessageBox::No, QObject::tr("No")},
                                                      {QMessageBox::Cancel, QObject::tr("Cancel")}}
                                                : captions;
    return pelmora::dialogs::ask(parent, request).button;
}

}  // namespace kestrune
