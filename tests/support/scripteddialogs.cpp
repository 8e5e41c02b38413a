#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTest>

namespace pelmora::test {

using dialogs::Answer;
using dialogs::Kind;
using dialogs::Request;

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = dialogs::setHandler([this](QWidget *, const Request &request) { return handle(request); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setHandler(m_previous);
}

void ScriptedDialogs::answerButton(QMessageBox::StandardButton button)
{
    Answer answer;
    answer.button = button;
    answer.accepted = true;
    m_answers.append(answer);
}

void ScriptedDialogs::answerText(const QString &text)
{
    Answer answer;
    answer.accepted = true;
    answer.text = text;
    m_answers.append(answer);
}

void ScriptedDialogs::answerInt(int value)
{
    Answer answer;
    answer.accepted = true;
    answer.intValue = value;
    m_answers.append(answer);
}

void ScriptedDialogs::answerFont(const QFont &font)
{
    Answer answer;
    answer.accepted = true;
    answer.font = font;
    m_answers.append(answer);
}

void ScriptedDialogs::answerColor(const QColor &color)
{
    Answer answer;
    answer.accepted = color.isValid();
    answer.color = color;
    m_answers.append(answer);
}

void ScriptedDialogs::answerCancel()
{
    Answer answer;
    answer.button = QMessageBox::Cancel;
    answer.accepted = false;
    m_answers.append(answer);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Record &record : m_records)
        result << record.text;
    return result;
}

namespace {
QString renderedText(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
}  // namespace

QString ScriptedDialogs::shownText(const Request &request)
{
    if (request.kind != Kind::Information && request.kind != Kind::Warning && request.kind != Kind::Question)
        return request.text;
    // Without widgets (a test of domain code): the text as the box's format renders it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return renderedText(request.text, request.textFormat);
    // The box the real dialog would show, laid out as it is before it shows: rich text has
    // then loaded what it names (pictures among it).
    const std::unique_ptr<QMessageBox> box = dialogs::messageBoxFor(nullptr, request);
    const QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return renderedText(request.text, request.textFormat);
    label->sizeHint();
    return renderedText(label->text(), label->textFormat());
}

bool ScriptedDialogs::plainTextWithMarkup(const Request &request)
{
    // The markup the programs write into their own texts: font tags and line breaks.
    static const QRegularExpression markup(QStringLiteral("<\\s*(/\\s*)?font\\b|<\\s*br\\s*/?\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool message =
        request.kind == Kind::Information || request.kind == Kind::Warning || request.kind == Kind::Question;
    return message && request.textFormat == Qt::PlainText && markup.match(request.text).hasMatch();
}

Answer ScriptedDialogs::handle(const Request &request)
{
    // A box made with markup but asked for as plain text shows its tags as written: the
    // test that reaches it fails, whatever it checks.
    if (plainTextWithMarkup(request))
        QTest::qFail(qPrintable(QStringLiteral("a plain-text message box holds markup: ") + request.text), __FILE__,
                     __LINE__);
    m_records.append(Record{request.kind, request.title, request.text, request, shownText(request)});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    Answer answer;
    switch (request.kind) {
    case Kind::Information:
    case Kind::Warning:
    case Kind::Question:
        answer.accepted = true;
        if (request.defaultButton != QMessageBox::NoButton) {
            answer.button = request.defaultButton;
        } else {
            // The lowest standard button present, e.g. Ok, or Yes of Yes|No.
            for (int bit = 0; bit < 32; ++bit) {
                const int flag = 1 << bit;
                if (int(request.buttons) & flag) {
                    answer.button = static_cast<QMessageBox::StandardButton>(flag);
                    break;
                }
            }
        }
        break;
    case Kind::Font:
        answer.accepted = false;
        answer.font = request.font;
        break;
    default:
        answer.accepted = false;
        break;
    }
    return answer;
}

}  // namespace pelmora::test
