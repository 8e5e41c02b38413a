/*
 * Routes every dialog the programs show through ask(), which passes a Request to the installed
 * Handler when one is set and otherwise to showReal, which builds the real Qt dialog. Each
 * convenience function fills in only the Request fields of its kind and reads back the matching
 * Answer field. When the answer is not accepted, it falls back to the value it was given or to an
 * empty one. The installed handler is the one piece of shared state, so setHandler must be called
 * before any dialog whose answer it is to supply.
 */
#include "shared/dialogs.h"

#include <QAction>
#include <QColorDialog>
#include <QChildEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace pelmora::dialogs {

namespace {
// A function-local static, made on first use. A default-constructed Handler counts as none
// installed, so ask() shows real dialogs until setHandler installs one.
Handler &installedHandler()
{
    static Handler handler;
    return handler;
}

// accepted is always true here; the chosen button, whatever exec returns when the box is closed,
// is the only answer a message box gives.
Answer showMessageBox(QWidget *parent, const Request &request)
{
    const std::unique_ptr<QMessageBox> box = messageBoxFor(parent, request);
    Answer answer;
    answer.button = static_cast<QMessageBox::StandardButton>(box->exec());
    answer.accepted = true;
    return answer;
}

// Qt's file dialog asks and warns in message boxes of its own (a file that would be
// replaced, a typed name that is not there, a file to delete), their text format left
// automatic: a file named like markup would be read as rich text and the pictures its tags
// name opened. Each such box is made plain text once it is polished, which comes before
// it is laid out or shown; Qt's wording, buttons and default stay as they are.
class PlainFileDialogBoxes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every ChildPolished event of the file dialog is checked and only message boxes are
        // changed; returning the base result lets the dialog handle the event as usual.
        if (event->type() == QEvent::ChildPolished) {
            if (auto *box = qobject_cast<QMessageBox *>(static_cast<QChildEvent *>(event)->child()))
                box->setTextFormat(Qt::PlainText);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The open or save dialog of a request: the chosen file, or the empty text when cancelled.
QString showFileDialog(QWidget *parent, const Request &request, const QString &filter)
{
    QFileDialog dialog(parent, request.title, request.directory, filter);
    if (request.kind == Kind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The filter is installed before exec, so each message box the dialog makes while it runs is
    // caught; it lives on the stack only for this call.
    PlainFileDialogBoxes plainBoxes;
    dialog.installEventFilter(&plainBoxes);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives the empty text if the dialog was accepted with no file selected.
    return dialog.selectedFiles().value(0);
}

// An input dialog whose label shows request.text as written.
void prepareInputDialog(QInputDialog *dialog, const Request &request)
{
    dialog->setWindowTitle(request.title);
    dialog->setLabelText(request.text);
    // Every label of the dialog is set to plain text, so markup in request.text shows as written
    // rather than being rendered.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}
}  // namespace

std::unique_ptr<QMessageBox> messageBoxFor(QWidget *parent, const Request &request)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (request.withIcon) {
        // Without withIcon the box has no icon; with it, kinds other than Warning and Question get
        // the information icon.
        switch (request.kind) {
        case Kind::Warning: icon = QMessageBox::Warning; break;
        case Kind::Question: icon = QMessageBox::Question; break;
        default: icon = QMessageBox::Information; break;
        }
    }
    auto box = std::make_unique<QMessageBox>(icon, request.title, request.text, request.buttons, parent);
    box->setTextFormat(request.textFormat);
    if (!request.styleSheet.isEmpty())
        box->setStyleSheet(request.styleSheet);
    // A caption keyed by a button that is not in request.buttons is skipped, since button() gives
    // null for it.
    for (auto it = request.buttonCaptions.cbegin(); it != request.buttonCaptions.cend(); ++it) {
        if (QAbstractButton *button = box->button(it.key()))
            button->setText(it.value());
    }
    // NoButton leaves the default button to QMessageBox's own choice.
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    return box;
}

QString richTextOf(const QString &text)
{
    // Escaping must come first: replacing the newline first would turn the inserted tags into
    // "&lt;br&gt;". For example, "a<b", a newline, then "c" becomes "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

Request blueMessageRequest(Kind kind, const QString &title, const QString &text)
{
    Request request;
    request.kind = kind;
    request.title = title;
    // The caller's text is escaped, so only this wrapper's own markup is read as rich text.
    request.text = QStringLiteral("<font color='blue'>") + richTextOf(text) + QStringLiteral("    </font>");
    request.textFormat = Qt::RichText;
    request.styleSheet = QStringLiteral("font: 18px");
    request.withIcon = false;
    return request;
}

Handler setHandler(Handler handler)
{
    // Returns the handler it replaces, so a caller can put it back later; passing an empty Handler
    // sends ask() back to the real dialogs.
    Handler previous = installedHandler();
    installedHandler() = std::move(handler);
    return previous;
}

Answer ask(QWidget *parent, const Request &request)
{
    // A handler that tests true takes every request, of every kind.
    if (const Handler &handler = installedHandler())
        return handler(parent, request);
    return showReal(parent, request);
}

QString filterWithUpperCase(const QString &filter)
{
    QStringList entries = filter.split(QStringLiteral(";;"));
    for (QString &entry : entries) {
        const int open = entry.indexOf(QLatin1Char('('));
        const int close = entry.lastIndexOf(QLatin1Char(')'));
        // An entry with no "(", or whose last ")" comes before its first "(", keeps its text as it
        // is.
        if (open < 0 || close < open)
            continue;
        QStringList patterns = entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList given = patterns;
        // The loop runs over a copy, so appended patterns are not visited again, and contains()
        // stops duplicates. For example, "Images (*.png *.JPG);;All (*)" becomes "Images (*.png
        // *.JPG *.PNG);;All (*)", since "*.JPG" and "*" are already upper case.
        for (const QString &pattern : given) {
            const QString upper = pattern.toUpper();
            if (!patterns.contains(upper))
                patterns << upper;
        }
        // Only the text between the first "(" and the last ")" is rebuilt; patterns are joined
        // with single spaces, so runs of spaces collapse to one.
        entry = entry.left(open + 1) + patterns.join(QLatin1Char(' ')) + entry.mid(close);
    }
    return entries.join(QStringLiteral(";;"));
}

Answer showReal(QWidget *parent, const Request &request)
{
    Answer answer;
#ifdef Q_OS_WIN
    // On Windows the filter passes unchanged; elsewhere each pattern gets its upper-case form
    // added.
    const QString filter = request.filter;
#else
    const QString filter = filterWithUpperCase(request.filter);
#endif
    switch (request.kind) {
    case Kind::Information:
    case Kind::Warning:
    case Kind::Question:
        return showMessageBox(parent, request);
    case Kind::OpenFile:
    case Kind::SaveFile:
        answer.text = showFileDialog(parent, request, filter);
        // A cancelled file dialog gives the empty text, so accepted is judged from the text.
        answer.accepted = !answer.text.isEmpty();
        return answer;
    case Kind::InputText: {
        QInputDialog dialog(parent);
        prepareInputDialog(&dialog, request);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(request.textValue);
        answer.accepted = dialog.exec() == QDialog::Accepted;
        if (answer.accepted)
            answer.text = dialog.textValue();
        return answer;
    }
    case Kind::InputInt: {
        QInputDialog dialog(parent);
        prepareInputDialog(&dialog, request);
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(request.minimum, request.maximum);
        dialog.setIntValue(request.intValue);
        dialog.setIntStep(request.step);
        answer.accepted = dialog.exec() == QDialog::Accepted;
        // On cancel the answer carries back the starting value, so callers can read intValue
        // either way.
        answer.intValue = answer.accepted ? dialog.intValue() : request.intValue;
        return answer;
    }
    case Kind::InputItem: {
        QInputDialog dialog(parent);
        prepareInputDialog(&dialog, request);
        dialog.setComboBoxItems(request.items);
        // The starting text is empty when current is outside the item list.
        dialog.setTextValue(request.items.value(request.current));
        dialog.setComboBoxEditable(request.editable);
        answer.accepted = dialog.exec() == QDialog::Accepted;
        // On cancel the answer holds the item at current, not what was typed or picked.
        answer.text = answer.accepted ? dialog.textValue() : request.items.value(request.current);
        return answer;
    }
    case Kind::Font:
        // getFont sets accepted through the pointer it is given.
        answer.font = QFontDialog::getFont(&answer.accepted, request.font, parent, request.title);
        return answer;
    case Kind::Menu: {
        // A top-level menu of its own, destroyed before the answer returns.
        QMenu popup;
        for (const QString &item : request.items)
            popup.addAction(item);
        // A height of zero or below leaves the menu at its natural height.
        if (request.menuHeight > 0)
            popup.setFixedHeight(request.menuHeight);
        // The style is only borrowed; the menu does not take ownership of it.
        if (request.menuStyle)
            popup.setStyle(request.menuStyle);
        // The menu opens at the mouse pointer, not relative to parent; a null action means the
        // menu was dismissed.
        const QAction *picked = popup.exec(QCursor::pos());
        answer.accepted = picked != nullptr;
        if (picked)
            answer.text = picked->text();
        return answer;
    }
    case Kind::Color:
        answer.color = QColorDialog::getColor(request.color, parent, request.title,
                                              QColorDialog::DontUseNativeDialog);
        // QColorDialog gives an invalid color on cancel, and that is what marks the answer as not
        // accepted.
        answer.accepted = answer.color.isValid();
        return answer;
    }
    // Reached only by a Kind value outside the cases above; it returns a default Answer.
    return answer;
}

// Shared by the message helpers. The default plain text format shows the text as written unless a
// caller passes another format.
static QMessageBox::StandardButton messageBox(QWidget *parent, Kind kind, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton,
                                              Qt::TextFormat format = Qt::PlainText)
{
    Request request;
    request.kind = kind;
    request.title = title;
    request.text = text;
    request.textFormat = format;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    // Only the button is read; with a handler installed, whatever button it returns is passed
    // through.
    return ask(parent, request).button;
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text)
{
    return messageBox(parent, Kind::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        Qt::TextFormat format)
{
    return messageBox(parent, Kind::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton, format);
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text)
{
    return messageBox(parent, Kind::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return messageBox(parent, Kind::Question, title, text, buttons, defaultButton);
}

static Answer fileDialog(QWidget *parent, Kind kind, const QString &caption, const QString &directory,
                         const QString &filter)
{
    Request request;
    request.kind = kind;
    request.title = caption;
    request.directory = directory;
    request.filter = filter;
    return ask(parent, request);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    const Answer answer = fileDialog(parent, Kind::OpenFile, caption, directory, filter);
    // Both file helpers return the empty text when the answer is not accepted.
    return answer.accepted ? answer.text : QString();
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    const Answer answer = fileDialog(parent, Kind::SaveFile, caption, directory, filter);
    return answer.accepted ? answer.text : QString();
}

QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok)
{
    Request request;
    request.kind = Kind::InputText;
    request.title = title;
    request.text = label;
    request.textValue = text;
    const Answer answer = ask(parent, request);
    // ok may be null; when it is given, it receives whether the dialog was accepted.
    if (ok)
        *ok = answer.accepted;
    return answer.accepted ? answer.text : QString();
}

int getInt(QWidget *parent, const QString &title, const QString &label, int value, int minimum, int maximum,
           int step, bool *ok)
{
    Request request;
    request.kind = Kind::InputInt;
    request.title = title;
    request.text = label;
    request.intValue = value;
    request.minimum = minimum;
    request.maximum = maximum;
    request.step = step;
    const Answer answer = ask(parent, request);
    if (ok)
        *ok = answer.accepted;
    // On cancel the caller's starting value comes back, not the answer's.
    return answer.accepted ? answer.intValue : value;
}

QString getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items, int current,
                bool editable, bool *ok)
{
    Request request;
    request.kind = Kind::InputItem;
    request.title = title;
    request.text = label;
    request.items = items;
    request.current = current;
    request.editable = editable;
    const Answer answer = ask(parent, request);
    if (ok)
        *ok = answer.accepted;
    return answer.accepted ? answer.text : QString();
}

QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok)
{
    Request request;
    request.kind = Kind::Font;
    request.title = title;
    request.font = initial;
    const Answer answer = ask(parent, request);
    if (ok)
        *ok = answer.accepted;
    // On cancel the initial font comes back.
    return answer.accepted ? answer.font : initial;
}

QString menu(QWidget *parent, const QStringList &items)
{
    // No fixed height and no style, so the menu sizes itself and uses its default look.
    return menu(parent, items, 0, nullptr);
}

QString menu(QWidget *parent, const QStringList &items, int fixedHeight, QStyle *style)
{
    Request request;
    request.kind = Kind::Menu;
    request.items = items;
    request.menuHeight = fixedHeight;
    request.menuStyle = style;
    const Answer answer = ask(parent, request);
    return answer.accepted ? answer.text : QString();
}

QColor color(QWidget *parent, const QString &title, const QColor &initial)
{
    Request request;
    request.kind = Kind::Color;
    request.title = title;
    request.color = initial;
    const Answer answer = ask(parent, request);
    // When the answer is not accepted, including on cancel, an invalid QColor comes back, which
    // callers can test with isValid().
    return answer.accepted ? answer.color : QColor();
}

}  // namespace pelmora::dialogs
