#pragma once
// The one seam through which every program shows message boxes, file dialogs, input
// dialogs, font and colour dialogs and popup menus. Windows call the functions below; tests install a
// handler that records each request and returns a scripted answer, so no test
// ever blocks on a modal dialog.

#include <QColor>
#include <QFont>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QStyle;
class QWidget;

namespace pelmora::dialogs {

enum class Kind {
    Information,
    Warning,
    Question,
    OpenFile,
    SaveFile,
    InputText,
    InputInt,
    InputItem,
    Font,
    Menu,   // a popup menu of `items` at the pointer; the answer is the picked item
    Color,  // a colour dialog (not the native one) starting at `color`
};

struct Request {
    Kind kind = Kind::Information;
    QString title;
    QString text;  // message text, or the label of an input dialog
    // Message boxes
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMap<QMessageBox::StandardButton, QString> buttonCaptions;  // caption overrides
    // Plain unless the caller made the text as markup: then RichText, and every part of it
    // that is not the caller's own fixed text (a name, a path, a line read from a file, what
    // a device sent) is escaped (QString::toHtmlEscaped). The label of an input dialog is
    // always plain text.
    Qt::TextFormat textFormat = Qt::PlainText;
    QString styleSheet;
    bool withIcon = true;
    // File dialogs: start folder or proposed path, and the name filter
    QString directory;
    QString filter;
    // Input dialogs
    QString textValue;
    QStringList items;
    int current = 0;
    bool editable = false;
    int intValue = 0;
    int minimum = -2147483647;
    int maximum = 2147483647;
    int step = 1;
    // Font dialog: the initial font
    QFont font;
    // Colour dialog: the initial colour
    QColor color;
    // Menu: a fixed height in pixels (0: as tall as its items) and a style of the caller's
    // under which a menu that does not fit scrolls (may be null).
    int menuHeight = 0;
    QStyle *menuStyle = nullptr;
};

struct Answer {
    QMessageBox::StandardButton button = QMessageBox::NoButton;  // message boxes
    bool accepted = false;                                       // file and input dialogs
    QString text;                                                // chosen path, text or item
    int intValue = 0;                                            // InputInt
    QFont font;                                                  // Font
    QColor color;                                                // Color
};

using Handler = std::function<Answer(QWidget *parent, const Request &request)>;

// Installs a handler; an empty one restores the real dialogs. Returns the previous handler.
Handler setHandler(Handler handler);

// Shows the request through the installed handler, or as a real modal dialog.
Answer ask(QWidget *parent, const Request &request);

// Text to put into the markup of a rich-text box so that it shows as written: its markup
// characters escaped (QString::toHtmlEscaped) and each "\n" a line break.
QString richTextOf(const QString &text);

// The suite's blue message box: text, plain and shown as written (richTextOf), in blue
// rich text at 18 pixels, without an icon; kind and title as given, buttons still to be set.
Request blueMessageRequest(Kind kind, const QString &title, const QString &text);

// The real dialogs, used when no handler is installed.
Answer showReal(QWidget *parent, const Request &request);

// The box showReal shows for a message request (Information, Warning, Question), made and
// not yet shown: tests look at what it would show.
std::unique_ptr<QMessageBox> messageBoxFor(QWidget *parent, const Request &request);

// A file dialog filter ("file(*.jpg *.png);;...") with each pattern's upper-case form added
// after the patterns of its entry where it differs: on a file system that tells case
// apart, 0001_A.PNG is then offered too. The real file dialogs show this filter on Linux;
// requests keep the filter as their callers gave it.
QString filterWithUpperCase(const QString &filter);

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text);
// The same box with text in the given format (Qt::RichText for a text made as markup).
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        Qt::TextFormat format);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Qt's file dialogs. The questions and warnings they ask on their own (a file to be replaced,
// a typed name not found, a file to delete) keep Qt's wording, buttons and default, and show
// the file's name as plain text.
QString openFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                     const QString &filter = QString());
QString saveFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                     const QString &filter = QString());

QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text = QString(),
                bool *ok = nullptr);
int getInt(QWidget *parent, const QString &title, const QString &label, int value = 0,
           int minimum = -2147483647, int maximum = 2147483647, int step = 1, bool *ok = nullptr);
QString getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                int current = 0, bool editable = true, bool *ok = nullptr);
// The font dialog; a cancelled dialog gives the initial font back.
QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok = nullptr);
// A popup menu of the items at the pointer, no item highlighted; the picked item, or the
// empty text when the menu was dismissed.
QString menu(QWidget *parent, const QStringList &items);
// The same menu with a fixed height and a style of its own (the style must outlive the call).
QString menu(QWidget *parent, const QStringList &items, int fixedHeight, QStyle *style);
// The colour dialog; an invalid colour when it was cancelled.
QColor color(QWidget *parent, const QString &title, const QColor &initial);

}  // namespace pelmora::dialogs
