#pragma once
// The double-click editors of the parameter table. Each widget kind has one row editor: a
// function that looks at the clicked row and opens what belongs to it (an option menu, a
// picker, a file or colour dialog, the adjustment dialog), writes the answer back through
// the RowEdit it is given and lets RowEdit apply the table. The window finds a kind's editor
// with rowEditorOf() (roweditors.h); a kind that opens no dialog on its rows has none and
// its rows open nothing. A row editor never writes into a work record itself.
//
//     void number_editRow(RowEdit &edit)
//     {
//         switch (edit.row()) {
//         case 11: edit.writeAnswer(edit.choose(OptionList::Alignment, 3)); break;
//         case 13: edit.colourRow(QStringLiteral("Select Number Color")); break;
//         }
//     }

#include "shared/optionlists.h"

#include <QColor>
#include <QString>

class QImage;
class QStandardItemModel;
class QWidget;

namespace kestrune {

class MainWindow;
struct KindDescriptor;

// One double click on a widget row: the row, the table, and the steps by which every row
// editor writes an answer back. Made by the window for the length of one double click.
class RowEdit
{
public:
    RowEdit(MainWindow &window, int row);

    MainWindow &window() const { return m_window; }
    // The parent of every dialog and menu opened for the row.
    QWidget *dialogParent() const;
    // The clicked row.
    int row() const { return m_row; }
    // The object name of the widget whose rows are shown.
    QString objectName() const;
    // The text of column 1 of a row (empty beyond the table); without a row, the clicked one.
    QString cellText(int row) const;
    QString cellText() const { return cellText(m_row); }
    // The table (column 1 holds the values).
    QStandardItemModel &table() const;

    // Pops up an option menu at the pointer; the picked item, empty when dismissed.
    // count limits the alignment menu to its first items (-1 offers all).
    QString choose(pelmora::OptionList list, int count = -1) const;

    // An answer: the empty text writes and applies nothing (false). Otherwise it becomes
    // the text of column 1 of the clicked row and the table is applied (true).
    bool writeAnswer(const QString &answer);
    // The same for another row than the clicked one.
    bool writeAnswerAt(int row, const QString &answer);
    // Writes a cell without applying (for rows that follow another row's answer).
    void setCell(int row, const QString &text);
    // Applies the table to the widget: its record, canvas look, page line and a snapshot.
    void apply();

    // A free text that a widget line stores raw: refuses one holding "," or ";" with a
    // message (the value is then not written); true when refused.
    bool refuseSeparators(const QString &value);

    // A picture file below the project folder (caption and filter pass through tr()).
    // Returns the file's name without folder, the empty text when the name carries no
    // four-digit picture id (logged with " index error!"), and a null text when cancelled.
    QString pickPictureFile(const QString &caption, const QString &folder, const QString &filter);
    // A file row: the picked name written and applied (an id-less name clears the cell);
    // false when cancelled.
    bool fileRow(const QString &caption = QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Select a picture")),
                 const QString &folder = QStringLiteral("Icon"),
                 const QString &filter = QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*.jpg *jpeg *bmp *.png)")));
    // One of a pair of first/last picture rows: a file row whose id must stay below (first)
    // or above (last) the partner's; a pair out of order is refused with a message and the
    // table applied unchanged. The partner is the other row's name as the work record holds it.
    bool iconPairRow(bool firstOfPair, const QString &partnerName);
    // A colour row: the colour dialog under the title, starting from the clicked cell's
    // 0xRRGGBB (or from `start` when valid); the choice written as "0x" and six hex digits.
    bool colourRow(const QString &title, const QColor &start = QColor());

    // Opens the widget adjustment dialog with the request (mode 0 keeps the present mode);
    // the answer comes back later through the window. backdrop, when not null, replaces
    // what the dialog shows behind the widget.
    void openAdjustment(const QString &request, int mode = 0, const QImage *backdrop = nullptr);
    // What lies under the widget on the open page, cut at the part of its canvas rectangle
    // that lies on the page at the zoom (pageBackgroundCrop), its offset where that part
    // begins from the widget's corner: the backdrop of the requests that move a part inside
    // the widget, laid there by the dialog.
    QImage backgroundUnderWidget();
    // The page that the field names (pageRowOf), else the open page, with its widgets at
    // the zoom: the backdrop behind a keyboard or pop-up box being placed.
    QImage pageBackdrop(const QString &pageField);
    // The page item ("Page" and four digits) of the open page.
    QString openPageItem() const;
    // The number of pages of the project.
    int pageCount() const;

    // Opens the parameter list dialog for the item of the clicked row (items counted from
    // firstItemRow).
    void openParameterList(int firstItemRow);
    // Opens the multi-language text editor with the request (the widget's line).
    void openLanguageEditor(const QString &request);

    // A message box titled tr("Message").
    void showMessage(const QString &text);
    // A trace line in the window's log pane.
    void log(const QString &text);

private:
    MainWindow &m_window;
    int m_row;
};

// The page row that a page field names: its decimal digits (the page commands keep id =
// row) when they name one of pageCount pages; -1 for an empty field, one without digits or
// a number beyond the pages.
int pageRowOf(const QString &pageField, int pageCount);

// A kind's row editor: opens the editor of edit.row() and writes its answer through edit.
using RowEditorFn = void (*)(RowEdit &edit);

}  // namespace kestrune
