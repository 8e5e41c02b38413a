/*
 * Implements RowEdit, the handle a kind's row editor gets for one double click, over the window's
 * parameter table model and canvas. Values go into column 1 through setCell and reach the widget
 * through apply(), which calls the window's applyParaTable. writeAnswer, fileRow, iconPairRow and
 * colourRow do both steps, so an editor only picks a value. The dialog openers set the shared
 * mode, backdrop, list or language values, then emit the window's signal and show the dialog.
 * pageRowOf maps a page field to a row of the project's pages.
 */
#include "designer/window/rowedit.h"

#include "ui_mainwindow.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/hosteddialogs.h"
#include "ui_dialogprojectsetting.h"
#include "designer/kinds/kinds.h"
#include "designer/window/mainwindow.h"
#include "designer/window/optionmenus.h"
#include "designer/window/pagepreview.h"
#include "designer/window/propertyapply.h"
#include "shared/dialogs.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace kestrune {

int pageRowOf(const QString &pageField, int pageCount)
{
    // Example: a field that parses to 2 with pageCount 3 gives row 2; one that parses to 3, or to
    // a negative value, gives -1.
    const int row = parseDecField(pageField);
    return row >= 0 && row < pageCount ? row : -1;
}


// ---- RowEdit ---------------------------------------------------------------------------

RowEdit::RowEdit(MainWindow &window, int row) : m_window(window), m_row(row) {}

QWidget *RowEdit::dialogParent() const
{
    return &m_window;
}

QString RowEdit::objectName() const
{
    // Empty when no widget is selected on the canvas.
    return m_window.canvas().currentWidget ? m_window.canvas().currentWidget->objectName() : QString();
}

QString RowEdit::cellText(int row) const
{
    // Column 1 is the value column. A row past the table gives an invalid index, whose data reads
    // as an empty text.
    return table().index(row, 1).data(Qt::DisplayRole).toString();
}

QStandardItemModel &RowEdit::table() const
{
    return *m_window.paraTableModel;
}

QString RowEdit::choose(pelmora::OptionList list, int count) const
{
    return chooseOption(dialogParent(), list, count);
}

bool RowEdit::writeAnswer(const QString &answer)
{
    return writeAnswerAt(m_row, answer);
}

bool RowEdit::writeAnswerAt(int row, const QString &answer)
{
    // An empty answer is what a dismissed menu gives, so it leaves both the cell and the widget
    // untouched.
    if (answer.isEmpty() || row < 0 || row >= table().rowCount())
        return false;
    setCell(row, answer);
    apply();
    return true;
}

void RowEdit::setCell(int row, const QString &text)
{
    if (row >= 0 && row < table().rowCount())
        table().setItem(row, 1, new QStandardItem(text));
}

void RowEdit::apply()
{
    m_window.applyParaTable();
}

bool RowEdit::refuseSeparators(const QString &value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char(';')))
        return false;
    kestrune::showMessage(QObject::tr("A name or file name cannot contain \",\" or \";\"."), QObject::tr("Warning"));
    return true;
}

QString RowEdit::pickPictureFile(const QString &caption, const QString &folder, const QString &filter)
{
    // Caption and filter are translated here under the QObject context, which is where the
    // callers' QT_TRANSLATE_NOOP marks register them.
    const QString file = pelmora::dialogs::openFileName(dialogParent(), QObject::tr(qPrintable(caption)),
                                                        projectDir + folder, QObject::tr(qPrintable(filter)));
    if (file.isEmpty())
        return QString();
    QString value = fileNamePartOfPath(file);
    // A name without a picture id is kept out of the cell. The empty (not null) result tells
    // callers to clear the cell rather than treat the pick as cancelled.
    if (iconIdOf(value) < 0) {
        log(value + QStringLiteral(" index error!"));
        value = QStringLiteral("");  // empty, not null: the cell is cleared
    }
    return value;
}

bool RowEdit::fileRow(const QString &caption, const QString &folder, const QString &filter)
{
    const QString value = pickPictureFile(caption, folder, filter);
    if (value.isNull() || refuseSeparators(value))
        return false;
    setCell(m_row, value);
    apply();
    return true;
}

bool RowEdit::iconPairRow(bool firstOfPair, const QString &partnerName)
{
    const QString value = pickPictureFile(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Select a picture")),
                                          QStringLiteral("Icon"),
                                          QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*.jpg *jpeg *bmp *.png)")));
    if (value.isNull() || refuseSeparators(value))
        return false;
    if (!partnerName.isEmpty()) {
        // An empty pick gets id -1. Example: first of a pair picking id 7 with partner 12 is
        // written because 7 < 12; picking 15 is refused; as last of the pair, 15 is written.
        const int id = value.isEmpty() ? -1 : iconIdOf(value);
        const int partnerId = iconIdOf(partnerName);
        if (firstOfPair ? !(id < partnerId) : !(id > partnerId)) {
            showMessage(QObject::tr("The lastIcon ID must be larger than the firstIcon ID."));
            // The table is applied unchanged even on refusal, so the refused name never reaches
            // the cell.
            apply();
            return false;
        }
    }
    setCell(m_row, value);
    apply();
    return true;
}

bool RowEdit::colourRow(const QString &title, const QColor &start)
{
    // Example: a cell "0xFF8000" starts the dialog at RGB 255, 128, 0 unless a valid start colour
    // is given.
    const QColor initial = start.isValid() ? start : rgb888ToColor(quint32(parseHexField(cellText())));
    const QColor chosen = pelmora::dialogs::color(dialogParent(), title, initial);
    // An invalid colour leaves the cell and widget as they were.
    if (!chosen.isValid())
        return false;
    setCell(m_row, hexText(colorToRgb888(chosen), 6));
    apply();
    return true;
}

void RowEdit::openAdjustment(const QString &request, int mode, const QImage *backdrop)
{
    // Both values are shared and are set before the signal is emitted. Mode 0 and a null backdrop
    // leave the previous values in force.
    if (mode != 0)
        adjustDialogMode = mode;
    if (backdrop)
        adjustBackdrop = *backdrop;
    emit m_window.Update_to_Dialog(request);
    m_window.showBackgroundMask();
    m_window.dialogAdjust->setWindowModality(Qt::ApplicationModal);
    m_window.dialogAdjust->show();
}

QImage RowEdit::backgroundUnderWidget()
{
    const QWidget *widget = m_window.canvas().currentWidget;
    if (!widget)
        return QImage();
    const QRect at = widget->geometry();
    return m_window.pageBackgroundCrop(at.x(), at.y(), at.width(), at.height());
}

QImage RowEdit::pageBackdrop(const QString &pageField)
{
    const ProjectSession &session = m_window.session;
    const int named = pageRowOf(pageField, pageCount());
    // A field naming no page falls back to the open page's index.
    const int row = named >= 0 ? named : session.currentPageIndex;
    return renderPagePreview(session, row, m_window.canvas().zoomFactor, m_window.log());
}

QString RowEdit::openPageItem() const
{
    // Example: open page 3 gives "Page0003".
    return QStringLiteral("Page") + zeroPadText(m_window.session.currentPageIndex, 4);
}

int RowEdit::pageCount() const
{
    return m_window.session.pageInfoList.size();
}

void RowEdit::openParameterList(int firstItemRow)
{
    // The list dialog gets the page count as the session's page table holds it at opening.
    listPageCount = m_window.session.pageTableModel.rowCount();
    // Example: object "Encoder1", clicked row 9, firstItemRow 6 and cell "abc" give the request
    // "Encoder1-3:abc".
    const QString request = objectName() + QLatin1Char('-') + decText(m_row - firstItemRow) + QLatin1Char(':')
                            + cellText();
    emit m_window.Update_to_DialogList(request);
    m_window.showBackgroundMask();
    m_window.dialogList->setWindowModality(Qt::ApplicationModal);
    m_window.dialogList->show();
}

void RowEdit::openLanguageEditor(const QString &request)
{
    bool ok = false;
    // A language count that is not a number becomes 0.
    const int count = m_window.dialogProjectSetting->ui->lineEdit_LangueNum->text().toInt(&ok, 10);
    languageCount = ok ? count : 0;
    emit m_window.Update_to_DialogLanguage(request);
    m_window.ui->tableView_Page->setEnabled(false);
    m_window.languageTextEditor->show();
}

void RowEdit::showMessage(const QString &text)
{
    kestrune::showMessage(text, QObject::tr("Message"));
}

void RowEdit::log(const QString &text)
{
    m_window.log().append(text);
}

}  // namespace kestrune
