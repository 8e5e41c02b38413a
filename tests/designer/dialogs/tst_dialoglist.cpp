// The encoder item dialog offscreen: items shown as rows, New, Clear, the answer on OK,
// Cancel, Escape and the title bar, pop-ups through the dialog seam, cell rules, the forms.
#include "designer/common/designerstate.h"
#include "designer/dialogs/dialoglist.h"
#include "designer/window/propertyapply.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kestrune;

namespace {

// A shown dialog that logs its two signals in order.
struct Fixture {
    // Declared before the dialog, so it is built before the dialog and destroyed after it. It
    // records each pop-up request, with its text, title and offered items, and hands back the
    // scripted answer.
    pelmora::test::ScriptedDialogs dialogs;
    DialogList dialog;
    // Each entry is either "answer:" followed by the emitted text, or "mask". The order is kept,
    // so tests can check that the answer comes before the mask.
    QStringList signalLog;

    Fixture()
    {
        // These two globals are read by the dialog and shared by every test. They are reset before
        // anything is built so a language or page count set by one test does not carry into the
        // next. The destructor resets the language again.
        languageIndex = 0;
        listPageCount = 0;
        QObject::connect(&dialog, &DialogList::List_Update_to_MainWindow,
                         [this](const QString &text) { signalLog << "answer:" + text; });
        QObject::connect(&dialog, &DialogList::Background_mask_Close_Signal_list, [this] { signalLog << "mask"; });
        // The dialog is shown and exposed so that the view can open real editors and key clicks
        // reach a visible window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    ~Fixture() { languageIndex = 0; }

    // The lookups go by the object names from the form, so renaming a widget there breaks these
    // helpers.
    QTableView *view() const { return dialog.findChild<QTableView *>("tableView"); }
    QPushButton *button(const char *name) const { return dialog.findChild<QPushButton *>(name); }
    QComboBox *selector() const { return dialog.findChild<QComboBox *>("comboBox"); }
    // Column 0 holds the row labels and column 1 the values, which is why 1 is the default.
    QString cell(int row, int column = 1) const { return dialog.model()->index(row, column).data().toString(); }
    // Collects the text of column c for every row, in row order, so a whole table can be compared
    // in one step.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < dialog.model()->rowCount(); ++row)
            texts << cell(row, c);
        return texts;
    }
    // Joins the two headers with "|", giving for example "Parameter|Data".
    QString headers() const
    {
        return dialog.model()->headerData(0, Qt::Horizontal).toString() + "|"
               + dialog.model()->headerData(1, Qt::Horizontal).toString();
    }
    // Types the text into the value cell of the row through the view's own editor.
    void type(int row, const QString &text)
    {
        const QModelIndex index = dialog.model()->index(row, 1);
        // Later rows, such as row 39 of the 57-row mode 4 table, lie below the visible part of the
        // view. They must be scrolled to, or the editor-visible check below fails.
        view()->scrollTo(index);
        view()->setCurrentIndex(index);
        view()->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(view()->indexWidget(index));
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        editor->setText(text);
        // Return makes the delegate commit, and the commit is what runs the dialog's rules for the
        // cell.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view()->indexWidget(index));  // the delegate commits and closes queued
    }
    // Calls the slot directly instead of sending a real double click, which could also open an
    // editor. The current index is set first, as a real click would set it.
    void doubleClick(int row, int column = 1)
    {
        const QModelIndex index = dialog.model()->index(row, column);
        view()->setCurrentIndex(index);
        dialog.on_tableView_doubleClicked(index);
    }
    void newItem(const QString &mode)
    {
        // Chooses the mode by its selector text, for example "Mode3", before New builds a fresh
        // item for it.
        selector()->setCurrentText(mode);
        QTest::mouseClick(button("pushButton_New"), Qt::LeftButton);
    }
    QString ok()
    {
        // Cleared first so that entry 0 is this click's answer. value(0) yields an empty string
        // when no signal fired.
        signalLog.clear();
        QTest::mouseClick(button("pushButton_OK"), Qt::LeftButton);
        // Strips the prefix, so "answer:encoder_1-2:NULL" becomes "encoder_1-2:NULL".
        return signalLog.value(0).mid(QStringLiteral("answer:").size());
    }
};

}  // namespace

// Every test slot builds its own Fixture. Slots named with _data supply rows, and the matching
// slot runs once per row.
class TestDialogList : public QObject
{
    Q_OBJECT

private slots:
    void itemIsShownAsRows_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("headers");
        QTest::addColumn<QString>("loopLabel");
        QTest::newRow("English") << 0 << "Parameter|Data" << "loop";
        QTest::newRow("Chinese") << 1 << "参数|数据" << "循环使能";
    }
    void itemIsShownAsRows()
    {
        QFETCH(int, language);
        QFETCH(QString, headers);
        QFETCH(QString, loopLabel);
        Fixture f;
        // The language is set after construction but before the item arrives, so it takes effect
        // when the rows are built.
        languageIndex = language;
        // In a mode 2 item, the last field (Enable) is shown at row 1, fields 1 to 5 at rows 2 to
        // 6, and the empty field 6 at row 7 as "Disable". On OK the order is restored, with the
        // report last.
        f.dialog.List_Update_from_MainWindow("encoder_2-5:2,0x0010,-5,300,2,-,,Enable");
        QCOMPARE(f.dialog.key(), QStringLiteral("encoder_2-5"));
        // Mode 2 selects the second of the four selector entries.
        QCOMPARE(f.selector()->currentIndex(), 1);
        QCOMPARE(f.headers(), headers);
        QCOMPARE(f.cell(7, 0), loopLabel);
        // An empty loop holds "Disable" whatever the language.
        QCOMPARE(f.column(1), (QStringList{"2", "Enable", "0x0010", "-5", "300", "2", "-", "Disable"}));
        QCOMPARE(f.ok(), QStringLiteral("encoder_2-5:2,0x0010,-5,300,2,-,Disable,Enable"));
        // OK emits the answer and then the mask signal, then hides the dialog.
        QCOMPARE(f.signalLog.size(), 2);
        QCOMPARE(f.signalLog.last(), QStringLiteral("mask"));
        QVERIFY(!f.dialog.isVisible());
    }

    void newItemAnswers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("item");
        // Sixteen "0xFFFF" values joined with commas.
        const QString pairs = QStringList(QVector<QString>(16, "0xFFFF").toList()).join(',');
        // Mode 1 has 1 + 1 + 16 + 1 = 19 fields. Mode 4 repeats a block of three fields plus
        // sixteen values three times after the mode, giving 1 + 3 × 19 - 1 = 57 fields. Each field
        // is one row.
        QTest::newRow("Mode1") << "Mode1" << 19 << "1,," + pairs + ",Disable";
        QTest::newRow("Mode2") << "Mode2" << 8 << "2,0xFFFF,0,100,1,+,Enable,Disable";
        QTest::newRow("Mode3") << "Mode3" << 6 << "3,0xFFFF,0,100,1,Disable";
        QTest::newRow("Mode4") << "Mode4" << 57
                               << "4,,Disable," + pairs + ",,2,Disable," + pairs + ",,20,Disable," + pairs;
    }
    void newItemAnswers()
    {
        QFETCH(QString, mode);
        QFETCH(int, rows);
        QFETCH(QString, item);
        Fixture f;
        // The dialog starts from a mode 3 item, which shows that New replaces the rows but keeps
        // the key.
        f.dialog.List_Update_from_MainWindow("encoder_2-5:3,0x1000,0,100,1,Enable");
        f.newItem(mode);
        QCOMPARE(f.dialog.model()->rowCount(), rows);
        QCOMPARE(f.dialog.key(), QStringLiteral("encoder_2-5"));
        QCOMPARE(f.ok(), "encoder_2-5:" + item);
    }

    void itemWithoutModeAsksForOne()
    {
        Fixture f;
        // "NULL" means no mode is set. The dialog raises one message, builds no rows, and OK
        // returns the item unchanged.
        f.dialog.List_Update_from_MainWindow("encoder_0-1:NULL");
        QCOMPARE(f.dialogs.count(), 1);
        QVERIFY(f.dialogs.last().text.contains("Please select the control mode before setting para"));
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Message"));
        QCOMPARE(f.dialog.model()->rowCount(), 0);
        QCOMPARE(f.ok(), QStringLiteral("encoder_0-1:NULL"));
    }

    void otherMessagesChangeNothing()
    {
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:3,0x1000,0,100,1,Enable");
        // A message whose key is not an encoder key must leave the loaded item and its six rows
        // untouched.
        f.dialog.List_Update_from_MainWindow("label_1-3:2,0x0010,0,1,1,+,Enable,Enable");
        QCOMPARE(f.dialog.model()->rowCount(), 6);
        QCOMPARE(f.ok(), QStringLiteral("encoder_1-2:3,0x1000,0,100,1,Enable"));
    }

    void clearAnswersNull()
    {
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:3,0x1000,0,100,1,Enable");
        QTest::mouseClick(f.button("pushButton_Clear"), Qt::LeftButton);
        // Clear leaves a single row, controlMode with the value NULL, and the answer stays NULL
        // even after "3" is typed into it.
        QCOMPARE(f.column(0), QStringList{"controlMode"});
        QCOMPARE(f.column(1), QStringList{"NULL"});
        f.type(0, "3");  // no rule holds for a cleared table
        QCOMPARE(f.ok(), QStringLiteral("encoder_1-2:NULL"));
    }

    void waysOutWithoutAnswer_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("title bar") << "title bar";
    }
    void waysOutWithoutAnswer()
    {
        QFETCH(QString, way);
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:3,0x1000,0,100,1,Enable");
        // Cancel, Escape and the title bar each emit an empty answer followed by the mask.
        if (way == "Cancel")
            QTest::mouseClick(f.button("pushButton_Cel"), Qt::LeftButton);
        else if (way == "Escape")
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
        else
            f.dialog.close();
        QCOMPARE(f.signalLog, (QStringList{"answer:", "mask"}));
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.model()->rowCount(), 6);  // the rows stay for the next showing
        // After the dialog is shown again, Escape still produces the same pair of signals, so
        // closing leaves the connections working.
        f.signalLog.clear();
        f.dialog.show();
        QTest::keyClick(&f.dialog, Qt::Key_Escape);
        QCOMPARE(f.signalLog, (QStringList{"answer:", "mask"}));
    }

    void typedCellsAreTidied_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        // Addresses are written as four upper-case hex digits: "0x1a" becomes 0x001A. Text beyond
        // 16 bits becomes 0x0000, and empty text becomes 0xFFFF.
        QTest::newRow("address") << "3,0x1000,0,100,1,Enable" << 2 << "0x1a" << "3,0x001A,0,100,1,Enable";
        QTest::newRow("address beyond 16 bits") << "3,0x1000,0,100,1,Enable" << 2 << "0x12345"
                                                << "3,0x0000,0,100,1,Enable";
        QTest::newRow("empty address") << "3,0x1000,0,100,1,Enable" << 2 << "" << "3,0xFFFF,0,100,1,Enable";
        // When the minimum rises above the maximum, the maximum becomes minimum + 1: 200 gives
        // 201. A minimum of 40000 is clamped to 32767, and the maximum is then 32767 too.
        QTest::newRow("min above max") << "3,0x1000,0,100,1,Enable" << 3 << "200" << "3,0x1000,200,201,1,Enable";
        QTest::newRow("min beyond 16 bits") << "3,0x1000,0,100,1,Enable" << 3 << "40000"
                                            << "3,0x1000,32767,32767,1,Enable";
        // A maximum below the minimum of 0 becomes 1. A negative step is kept as typed.
        QTest::newRow("max below") << "2,0x1000,0,100,1,+,Enable,Enable" << 4 << "-50000"
                                   << "2,0x1000,0,1,1,+,Enable,Enable";
        QTest::newRow("step") << "3,0x1000,0,100,1,Enable" << 5 << "-5" << "3,0x1000,0,100,-5,Enable";
        // The two given values are padded to sixteen with alternating 0xFFFF and 0x0000 (seven
        // pairs), and the missing report becomes Disable.
        QStringList emptyPairs;
        for (int pair = 1; pair < 8; ++pair)
            emptyPairs << "0xFFFF" << "0x0000";
        // In mode 1, row 4 is field 3, because rows 1 and 2 hold the report and the page. "0Xabc"
        // is tidied to 0x0ABC.
        QTest::newRow("mode 1 value") << "1,,0x0001,0x0002" << 4 << "0Xabc"
                                      << "1,,0x0001,0x0ABC," + emptyPairs.join(',') + ",Disable";
    }
    void typedCellsAreTidied()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:" + item);
        f.type(row, typed);
        // Tidying happens without raising any pop-up.
        QCOMPARE(f.dialogs.count(), 0);
        QCOMPARE(f.ok(), "encoder_1-2:" + answer);
    }

    void timesAreBytes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The gap (row 20) and the duration (row 39) of mode 4 are bytes. 300 is capped at 255,
        // while negative or non-numeric text becomes 0.
        QTest::newRow("gap above") << 20 << "300" << "255";
        QTest::newRow("gap negative") << 20 << "-5" << "0";
        QTest::newRow("duration") << 39 << "40" << "40";
        QTest::newRow("duration not a number") << 39 << "x" << "0";
    }
    void timesAreBytes()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        // The short item "4,,Disable" is expected to expand to the full 57 rows, so rows 20 and 39
        // exist.
        f.dialog.List_Update_from_MainWindow("encoder_1-2:4,,Disable");
        f.type(row, typed);
        QCOMPARE(f.cell(row), kept);
        // Mode 4 rows map straight onto answer fields. Field 0 carries the key prefix.
        QCOMPARE(f.ok().split(',').at(row), kept);
    }

    // Typed texts that do not fit a checked row are refused with a message.
    void typedCellsAreChecked_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        // Only the offered words, or a page name, are accepted. Any comma or semicolon is refused,
        // and typing into the mode row (row 0) is always refused.
        QTest::newRow("report") << "3,0x1000,0,100,1,Enable" << 1 << "Disable" << true;
        QTest::newRow("report yes") << "3,0x1000,0,100,1,Enable" << 1 << "yes" << false;
        QTest::newRow("report with comma") << "3,0x1000,0,100,1,Enable" << 1 << "Enable,x" << false;
        QTest::newRow("loop with semicolon") << "2,0x1000,0,100,1,+,Enable,Enable" << 7 << "Enable;" << false;
        QTest::newRow("gradation") << "2,0x1000,0,100,1,+,Enable,Enable" << 6 << "-" << true;
        QTest::newRow("gradation word") << "2,0x1000,0,100,1,+,Enable,Enable" << 6 << "down" << false;
        QTest::newRow("step with comma") << "3,0x1000,0,100,1,Enable" << 5 << "1,2" << false;
        QTest::newRow("page") << "1,,0x0001,0x0002" << 2 << "Page0004" << true;
        QTest::newRow("page with comma") << "1,,0x0001,0x0002" << 2 << "Page0004,0x0010" << false;
        QTest::newRow("mode") << "3,0x1000,0,100,1,Enable" << 0 << "4" << false;
    }
    void typedCellsAreChecked()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:" + item);
        const QString before = f.cell(row);
        // ok() hides the dialog, so the dialog is shown again before typing. The earlier answer is
        // kept for comparison.
        const QString answerBefore = f.ok();
        f.dialog.show();
        f.type(row, typed);
        // A refused text restores the old cell and raises exactly one message.
        QCOMPARE(f.cell(row), taken ? typed : before);
        QCOMPARE(f.dialogs.count(), taken ? 0 : 1);
        const QString answer = f.ok();
        QCOMPARE(answer == answerBefore, !taken);
        // An equal comma count shows that no typed text added or split a field.
        QCOMPARE(answer.count(','), answerBefore.count(','));
    }

    // The rules go by the rows on show, not by the selector.
    void selectorWithoutNewChangesNothing()
    {
        Fixture f;
        // A mode 4 item with sixteen values and Page0003 at field 19.
        f.dialog.List_Update_from_MainWindow("encoder_1-2:4,,Disable," + QStringList(QVector<QString>(16, "0x0001").toList()).join(',')
                                             + ",Page0003");
        const QStringList fields = f.column(1);
        // Moving the selector to mode 1 without pressing New must leave every row as it was.
        f.selector()->setCurrentIndex(0);
        QCOMPARE(f.column(1), fields);
        // The mode 4 rules still apply: a page name is accepted at row 19, and row 20 is capped at
        // 255.
        f.type(19, "Page0003");
        QCOMPARE(f.cell(19), QStringLiteral("Page0003"));
        f.type(20, "300");
        QCOMPARE(f.cell(20), QStringLiteral("255"));
        // A page count of 2 offers Page0000 and Page0001 for the page field at row 1.
        listPageCount = 2;
        f.dialogs.answerText("Page0001");
        f.doubleClick(1);
        QCOMPARE(f.dialogs.last().request.items, (QStringList{"Page0000", "Page0001"}));
        QCOMPARE(f.cell(1), QStringLiteral("Page0001"));
        const QStringList answer = f.ok().split(',');
        QCOMPARE(answer.size(), 57);
        QCOMPARE(answer.at(0), QStringLiteral("encoder_1-2:4"));
        QCOMPARE(answer.at(19), QStringLiteral("Page0003"));
    }

    void popups_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("kept");
        const QString three = "3,0x1000,0,100,1,Enable";
        const QString two = "2,0x1000,0,100,1,+,Enable,Enable";
        // Double-clicking the label column of the report row opens the same pop-up as the value
        // column. A dismissed pop-up keeps the old value.
        QTest::newRow("report") << three << 1 << 1 << 0 << "Disable" << QStringList{"Enable", "Disable"} << "Disable";
        QTest::newRow("report by its label") << three << 1 << 0 << 0 << "Disable" << QStringList{"Enable", "Disable"}
                                             << "Disable";
        QTest::newRow("report dismissed") << three << 1 << 1 << 0 << "" << QStringList{"Enable", "Disable"} << "Enable";
        QTest::newRow("sign") << two << 6 << 1 << 0 << "-" << QStringList{"+", "-"} << "-";
        QTest::newRow("loop") << two << 7 << 1 << 0 << "Disable" << QStringList{"Enable", "Disable"} << "Disable";
        QTest::newRow("pages") << "1,,0x0001" << 2 << 1 << 3 << "Page0002"
                               << QStringList{"Page0000", "Page0001", "Page0002"} << "Page0002";
        // With a page count of 0, the page row raises no pop-up and stays empty. The address row
        // never raises one, even when pages exist.
        QTest::newRow("no pages") << "1,,0x0001" << 2 << 1 << 0 << "" << QStringList() << "";
        QTest::newRow("address") << three << 2 << 1 << 3 << "" << QStringList() << "0x1000";
    }
    void popups()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, pages);
        QFETCH(QString, pick);
        QFETCH(QStringList, offered);
        QFETCH(QString, kept);
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:" + item);
        // The offered list follows the page count: 3 gives Page0000 to Page0002.
        listPageCount = pages;
        // An empty pick stands for cancelling the pop-up.
        if (pick.isEmpty())
            f.dialogs.answerCancel();
        else
            f.dialogs.answerText(pick);
        f.doubleClick(row, column);
        QCOMPARE(f.dialogs.count(), offered.isEmpty() ? 0 : 1);
        if (!offered.isEmpty())
            QCOMPARE(f.dialogs.last().request.items, offered);
        QCOMPARE(f.cell(row), kept);
    }

    void openEditIsTakenOnOk()
    {
        Fixture f;
        f.dialog.List_Update_from_MainWindow("encoder_1-2:3,0x1000,0,100,1,Enable");
        const QModelIndex index = f.dialog.model()->index(2, 1);
        f.view()->setCurrentIndex(index);
        f.view()->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(f.view()->indexWidget(index));
        QVERIFY(editor);
        // The text is left in an open editor without committing. OK must still take it and tidy
        // "0x2b" to 0x002B.
        editor->setText("0x2b");
        QCOMPARE(f.ok(), QStringLiteral("encoder_1-2:3,0x002B,0,100,1,Enable"));
    }

    void languageTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        // -1 calls neither switch, so the form's own texts show. The English switch writes "Clean"
        // where the form has "Clear".
        QTest::newRow("form") << -1 << QStringList{"OK", "Cancel", "New", "Clear"};
        QTest::newRow("English") << 0 << QStringList{"OK", "Cancel", "New", "Clean"};
        QTest::newRow("Chinese") << 1 << QStringList{"确定", "取消", "新建", "清除"};
    }
    void languageTexts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        Fixture f;
        if (language == 0)
            f.dialog.switchToEnglish();
        else if (language == 1)
            f.dialog.switchToChinese();
        QStringList shown;
        for (const char *name : {"pushButton_OK", "pushButton_Cel", "pushButton_New", "pushButton_Clear"})
            shown << f.button(name)->text();
        QCOMPARE(shown, texts);
        // The title and the four selector entries stay the same in every language.
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(f.selector()->count(), 4);
    }

    void formLayout()
    {
        Fixture f;
        // The form needs a minimum of 440 × 500, a system menu and no help button. OK, Cancel and
        // Clear take no focus, while New does.
        QCOMPARE(f.dialog.minimumSize(), QSize(440, 500));
        QVERIFY(f.dialog.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!(f.dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        for (const char *name : {"pushButton_OK", "pushButton_Cel", "pushButton_Clear"})
            QCOMPARE(f.button(name)->focusPolicy(), Qt::NoFocus);
        QVERIFY(f.button("pushButton_New")->focusPolicy() != Qt::NoFocus);
        // Column widths of 205 and 105 and an always-on vertical scroll bar are part of the form's
        // layout.
        QCOMPARE(f.view()->columnWidth(0), 205);
        QCOMPARE(f.view()->columnWidth(1), 105);
        QCOMPARE(f.view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
};

// Creates the application that widgets need and runs every slot. The moc include supplies the
// meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestDialogList)
#include "tst_dialoglist.moc"
