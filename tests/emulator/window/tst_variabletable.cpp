// The variable table: rows from the designer's variable lists, their order by page,
// and the table's own actions (double click, goto page, row read and write).
#include "emulator/window/dialogreg.h"
#include "emulator/window/variableaccess.h"
#include "emulator/window/variablerows.h"
#include "tests/support/openwatch.h"

#include "ui_dialogreg.h"
#include "variablefixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vimbrel;

namespace {

// Header lines of the two lists. A display line carries two more fields than a touch line: a
// parameter address and its length.
const char touchHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

// Writes text to a file in dir and returns its path even when the file could not be opened. The
// QFile closes on return, before the path is used.
QString writeList(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return file.fileName();
}

// Picks the description of each row in order, so list cases can compare plain strings.
QStringList descriptions(const QVector<VariableRow> &rows)
{
    QStringList out;
    for (const VariableRow &row : rows)
        out.append(row.description);
    return out;
}

// Adds the variable dialog on top of the fixture's access and frame. As a base, the fixture is
// built first, so both exist when the dialog is constructed.
struct Table : vimbrel::test::VariableFixture {
    DialogReg dialog{&access, &frame};
};

}  // namespace

class TestVariableTable : public QObject
{
    Q_OBJECT
private slots:
    // Rows from both lists are ordered together by page id and keep file order within a page, as
    // D2a before D2b. The last touch line has a blank write address and yields no row.
    void rowsFollowThePages()
    {
        QTemporaryDir dir;
        const QString touch = writeList(dir, "TouchWidget.csv",
                                        QByteArray(touchHeader) + "1,slider_1,T1,0x0010,1,\n"
                                                                  "1,button_1,B1,0x0011,1,\n"
                                                                  "3,rtouch_1,T3,0x0012,1,\n"
                                                                  "3,slider_2,None, ,1,\n");
        const QString display = writeList(dir, "DisplayWidget.csv",
                                          QByteArray(displayHeader) + "0,icon_1,D0,0x0020,1,0xFFFF,0\n"
                                                                      "2,icon_2,D2a,0x0021,1,0xFFFF,0\n"
                                                                      "2,icon_3,D2b,0x0022,1,0xFFFF,0\n"
                                                                      "4,icon_4,D4,0x0023,1,0xFFFF,0\n");
        QCOMPARE(descriptions(listVariableRows(touch, display)),
                 (QStringList{"D0", "T1", "D2a", "D2b", "T3", "D4"}));
    }

    // Each case is one display line after the header. The eighth field picks the string encoding
    // for label and textroll lines or the number type for number lines, and without that field a
    // label gives no row. A parameter address of 0x2000 in place of 0xFFFF adds a row suffixed
    // _VectorAddr. A uitimer line gives three rows, and a blank write address leaves only the
    // vector row.
    void kindsDecideTypeAndEncoding_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encoding");
        QTest::newRow("label Unicode") << QByteArray("3,label_2,Title,0x1000,20,0xFFFF,0,6") << QStringList{"Title"}
                                       << int(TypeString) << int(EncodingUnicode);
        QTest::newRow("label with vector") << QByteArray("3,label_2,Title,0x1000,20,0x2000,0,6")
                                           << QStringList{"Title", "Title_VectorAddr"} << int(TypeString)
                                           << int(EncodingUnicode);
        QTest::newRow("textroll BIG5") << QByteArray("1,textroll_1,R,0x1000,20,0xFFFF,0,2") << QStringList{"R"}
                                       << int(TypeString) << int(EncodingBig5);
        QTest::newRow("label GB2312") << QByteArray("1,label_1,L,0x1000,20,0xFFFF,0,0") << QStringList{"L"}
                                      << int(TypeString) << int(EncodingGb2312);
        QTest::newRow("label too short") << QByteArray("1,label_1,L,0x1000,20,0xFFFF,0") << QStringList{}
                                         << 0 << 0;
        QTest::newRow("number int") << QByteArray("1,number_1,N,0x1000,2,0xFFFF,0,0x82") << QStringList{"N"}
                                    << int(TypeInt) << 0;
        QTest::newRow("number char_H8 is short") << QByteArray("1,number_1,N,0x1000,2,0xFFFF,0,0x84")
                                                 << QStringList{"N"} << int(TypeShort) << 0;
        QTest::newRow("pngNumber longlong") << QByteArray("1,pngNumber_1,P,0x1000,4,0xFFFF,0,0x83")
                                            << QStringList{"P"} << int(TypeLonglong) << 0;
        QTest::newRow("qrcode UTF-8") << QByteArray("1,qrcode_1,Q,0x1000,4,0xFFFF,0") << QStringList{"Q"}
                                      << int(TypeString) << int(EncodingUtf8);
        QTest::newRow("uitimer three rows") << QByteArray("1,uitimer_1,U,0x1000,2,0x3000,2,0x1002,2,0x1004")
                                            << QStringList{"U_CalcAddr", "U_PresetAddr", "U_CtrlAddr"}
                                            << int(TypeShort) << 0;
        QTest::newRow("no write address, vector only") << QByteArray("1,icon_1,I, ,0,0x3000,2")
                                                       << QStringList{"I_VectorAddr"} << int(TypeShort) << 0;
    }
    // Only the first row's type and encoding are compared, and only when any row was read.
    void kindsDecideTypeAndEncoding()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, rows);
        QFETCH(int, type);
        QFETCH(int, encoding);
        QTemporaryDir dir;
        const QString touch = writeList(dir, "TouchWidget.csv", touchHeader);
        const QString display = writeList(dir, "DisplayWidget.csv", QByteArray(displayHeader) + line + "\n");
        const QVector<VariableRow> read = listVariableRows(touch, display);
        QCOMPARE(descriptions(read), rows);
        if (!read.isEmpty()) {
            QCOMPARE(read.first().type, type);
            QCOMPARE(read.first().encoding, encoding);
        }
    }

    // The display line with only five fields ends the display list, so D2 after it is lost, while
    // the touch list is still read.
    void aShortDisplayLineEndsTheList()
    {
        QTemporaryDir dir;
        const QString touch = writeList(dir, "TouchWidget.csv",
                                        QByteArray(touchHeader) + "5,slider_1,T5,0x0010,1,\n");
        const QString display = writeList(dir, "DisplayWidget.csv",
                                          QByteArray(displayHeader) + "0,icon_1,D0,0x0020,1,0xFFFF,0\n"
                                                                      "1,icon_2,Short,0x0021,1\n"
                                                                      "2,icon_3,D2,0x0022,1,0xFFFF,0\n");
        QCOMPARE(descriptions(listVariableRows(touch, display)), (QStringList{"D0", "T5"}));
    }

    // Either list missing gives no rows at all, but an empty touch file still lets the display
    // rows through.
    void missingListsGiveNoRows()
    {
        QTemporaryDir dir;
        const QString display = writeList(dir, "DisplayWidget.csv",
                                          QByteArray(displayHeader) + "0,icon_1,D0,0x0020,1,0xFFFF,0\n");
        QVERIFY(listVariableRows(dir.filePath("none.csv"), display).isEmpty());
        const QString touch = writeList(dir, "TouchWidget.csv", QByteArray());
        QVERIFY(listVariableRows(touch, dir.filePath("none.csv")).isEmpty());
        QCOMPARE(descriptions(listVariableRows(touch, display)), QStringList{"D0"});
    }

    void listsReachedThroughALinkAreMissing_data()
    {
        QTest::addColumn<QString>("link");          // the list that is a link to a file outside
        QTest::addColumn<bool>("folderLink");       // the image's folder given as a link to it
        QTest::addColumn<QStringList>("rows");
        // The lists of the folder name D0 and T1; the outside file, as either list, O1.
        QTest::newRow("no link") << QString() << false << QStringList{"D0", "T1"};
        QTest::newRow("the image's folder a link: followed") << QString() << true << QStringList{"D0", "T1"};
        QTest::newRow("DisplayWidget.csv a link") << "DisplayWidget.csv" << false << QStringList{};
        QTest::newRow("TouchWidget.csv a link") << "TouchWidget.csv" << false << QStringList{};
        QTest::newRow("a link in a linked folder") << "DisplayWidget.csv" << true << QStringList{};
    }

    // A list file that is itself a symbolic link is refused and treated like a missing list, so
    // neither list gives rows, while a link to the whole folder is followed. The outside file must
    // never be opened, even to be refused.
    void listsReachedThroughALinkAreMissing()
    {
        QFETCH(QString, link);
        QFETCH(bool, folderLink);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("image"));
        QVERIFY(QDir(dir.path()).mkdir("outside"));
        const QString image = dir.path() + "/image/";
        const QString outside = dir.path() + "/outside/list.csv";
        const QByteArray lists[] = {QByteArray(displayHeader) + "0,icon_1,D0,0x0020,1,0xFFFF,0\n",
                                    QByteArray(touchHeader) + "1,slider_1,T1,0x0010,1,\n"};
        {
            // The block closes the outside file before the links are made and the watch starts.
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Read as either list, it gives the row O1.
            f.write(QByteArray(displayHeader) + "0,slider_1,O1,0x0030,1,0xFFFF,0\n");
        }
        const QString names[] = {"DisplayWidget.csv", "TouchWidget.csv"};
        for (int i = 0; i < 2; ++i) {
            if (names[i] == link) {
                QVERIFY(QFile::link(outside, image + names[i]));
            } else {
                QFile f(image + names[i]);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(lists[i]);
            }
        }
        QString folder = image;
        // The dialog is then given the linked path, so both lists are reached through the folder
        // link.
        if (folderLink) {
            folder = dir.path() + "/linked/";
            QVERIFY(QFile::link(image, dir.path() + "/linked"));
        }
        // The watch reports whether the outside file gets opened while the dialog loads its lists.
        const pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        Table t;
        QSignalSpy refused(&t.dialog, &DialogReg::listRefused);
        t.dialog.setListFolder(folder);
        t.dialog.AddrInit();
        QTableWidget *table = t.dialog.form()->tableWidget;
        QStringList shown;
        // Table rows begin with the system variable rows, and column 2 holds each list row's
        // description.
        for (int row = systemVariableRows().size(); row < table->rowCount(); ++row)
            shown.append(table->item(row, 2)->text());
        QCOMPARE(shown, rows);
        QVERIFY(!watch.opened());
        // One log line for the refused list, naming it and the folder.
        QCOMPARE(refused.size(), link.isEmpty() ? 0 : 1);
        if (!link.isEmpty())
            QCOMPARE(refused.at(0).at(0).toString(),
                     "\"" + link + "\" is reached through a symbolic link in " + (folderLink ? "linked/" : "image/"));
    }

    // Before any list is loaded the table holds only the 16 system variable rows, and no variable
    // type is chosen. The label row becomes row 16, and its value column shows the "AB" written
    // before loading.
    void theTableReloadsOnEveryImage()
    {
        QTemporaryDir dir;
        Table t;
        QCOMPARE(t.dialog.form()->tableWidget->rowCount(), 16);
        QCOMPARE(t.dialog.form()->comboBox_VarType->currentIndex(), -1);
        writeList(dir, "TouchWidget.csv", touchHeader);
        writeList(dir, "DisplayWidget.csv", QByteArray(displayHeader) + "2,label_1,Title,0x0100,8,0xFFFF,0,4\n");
        t.access.writeVariableText(0x0100, QStringLiteral("AB"), TypeString, EncodingUtf8);
        t.dialog.setListFolder(dir.path() + "/");
        t.dialog.AddrInit();
        QTableWidget *table = t.dialog.form()->tableWidget;
        QCOMPARE(table->rowCount(), 17);
        QCOMPARE(table->item(16, 2)->text(), QStringLiteral("Title"));
        QCOMPARE(table->item(16, 4)->text(), QStringLiteral("AB"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Switch page"));
        QCOMPARE(table->item(15, 3)->text(), QStringLiteral("0x703F"));
        // System rows are only enabled, so they cannot be edited or selected.
        QCOMPARE(table->item(0, 0)->flags(), Qt::ItemIsEnabled);

        // A double click on the address takes the row into the strip.
        t.dialog.form()->lineEdit->setText(QStringLiteral("old frame"));
        // Double clicking the address copies the row's address, type and encoding into the edit
        // fields and clears the frame text in lineEdit.
        table->setCurrentCell(16, 3);
        emit table->itemDoubleClicked(table->item(16, 3));
        QCOMPARE(t.dialog.form()->lineEdit_VarAddr->text(), QStringLiteral("0x0100"));
        QCOMPARE(t.dialog.form()->comboBox_VarType->currentText(), QStringLiteral("String"));
        QCOMPARE(t.dialog.form()->comboBox_CodeType->currentText(), QStringLiteral("GB2312"));
        QVERIFY(t.dialog.form()->lineEdit->text().isEmpty());

        // The row's own read and write act on the current row.
        table->item(16, 4)->setText(QStringLiteral("XYZ"));
        // The write takes the text of the current row's value cell. The frame text then carries,
        // as its fifth space-separated field, the string's bytes with the terminator in hex.
        t.dialog.tableWidget_writeVar();
        QCOMPARE(t.access.readVariableText(0x0100, TypeString, 0), QStringLiteral("XYZ"));
        QCOMPARE(t.dialog.form()->lineEdit->text().section(QLatin1Char(' '), 4, 4), QStringLiteral("58595A00"));
        t.access.writeVariableText(0x0100, QStringLiteral("Q"), TypeString, 0);
        // The read refreshes the current row's value cell from the store.
        t.dialog.tableWidget_readVar();
        QCOMPARE(table->item(16, 4)->text(), QStringLiteral("Q"));
    }

    void escapeKeepsTheTablePage()
    {
        Table t;
        // With WA_DeleteOnClose set, a close would also delete the dialog, so Escape must leave it
        // shown.
        t.dialog.setAttribute(Qt::WA_DeleteOnClose);  // as a page of the tab widget
        t.dialog.show();
        QTest::keyClick(&t.dialog, Qt::Key_Escape);
        QVERIFY(t.dialog.isVisible());
    }

    void gotoPageWritesThePageSwitch()
    {
        QTemporaryDir dir;
        Table t;
        writeList(dir, "TouchWidget.csv", touchHeader);
        writeList(dir, "DisplayWidget.csv", QByteArray(displayHeader) + "7,icon_1,I,0x0100,1,0xFFFF,0\n");
        t.dialog.setListFolder(dir.path() + "/");
        t.dialog.AddrInit();
        QTableWidget *table = t.dialog.form()->tableWidget;
        // Row 16 is the list row on page 7. RightClick writes that page id to word 0x7000 and
        // queues exactly one page switch request.
        table->setCurrentCell(16, 0);
        t.dialog.RightClick();
        QCOMPARE(t.access.readVariableText(0x7000, TypeShort, 0), QStringLiteral("7"));
        QCOMPARE(t.requests.takeAll(), (QVector<EngineRequest>{{EngineRequest::PageSwitch, 0x7000}}));
    }
};

QTEST_MAIN(TestVariableTable)
#include "tst_variabletable.moc"
