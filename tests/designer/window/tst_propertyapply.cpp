// The window-free part of the property editor: the rows an adjustment answer writes back,
// the page's name, picture and colour rows read back (separators refused), the plain
// page and the limits of typed integers.
#include "designer/project/pageproperties.h"
#include "designer/window/propertyapply.h"
#include "tests/support/scripteddialogs.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;

namespace {

// The nineteen page rows with the record's values in column 1 (rows 0, 5 and 6 matter here).
void fillPageRows(QStandardItemModel &model, const PageProperties &page)
{
    // Clearing first drops every earlier row and column, so the model always ends with exactly
    // nineteen two-column rows: column 0 holds the row number as text, and column 1 is blank until
    // filled.
    model.clear();
    for (int row = 0; row < 19; ++row)
        model.appendRow({new QStandardItem(QString::number(row)), new QStandardItem()});
    // Only rows 0, 5 and 6 get the record's values; readPageLookRows is then expected to read the
    // name, picture and colour back from these same rows.
    model.item(0, 1)->setText(page.name);
    model.item(5, 1)->setText(page.pageImage);
    model.item(6, 1)->setText(page.pageColor);
}

// Every case starts from a page named "Main" with the colour RGBColor(0,0,255), so a refused edit
// is expected to leave "Main", and a plain page with no new colour to be drawn in QColor(0,0,255).
PageProperties pageOf(const QString &picture)
{
    PageProperties page;
    page.name = "Main";
    page.pageImage = picture;
    page.pageColor = "RGBColor(0,0,255)";
    return page;
}

}  // namespace

class TestPropertyApply : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and before each data row, so every case begins
    // from the state that resetPropertyEditState leaves.
    void init() { resetPropertyEditState(); }
    void adjustAnswerRows_data();
    void adjustAnswerRows();
    void adjustAnswerName_data();
    void adjustAnswerName();
    void pageRows_data();
    void pageRows();
    void plainPage();
    void typedIntegers_data();
    void typedIntegers();
};

void TestPropertyApply::adjustAnswerRows_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QVector<int>>("rows");
    // Each row gives the answer text, the mode, the kind prefix expected from adjustAnswerOf,
    // whether a message is due when inactive, and the model rows written back. Slider gives the
    // same six rows in modes 1 and 3, while rtouch gives row 9 in mode 1 but rows 16 and 17 in
    // mode 2.
    QTest::newRow("slider rewrites all six") << "slider_1:touch" << 1 << "slider" << true
                                             << QVector<int>{6, 7, 8, 9, 13, 14};
    QTest::newRow("slider in any mode") << "slider_1:sIcon" << 3 << "slider" << true
                                        << QVector<int>{6, 7, 8, 9, 13, 14};
    QTest::newRow("rtouch mode 1") << "rtouch_2:x" << 1 << "rtouch" << true << QVector<int>{9};
    QTest::newRow("rtouch other mode") << "rtouch_2:x" << 2 << "rtouch" << true << QVector<int>{16, 17};
    QTest::newRow("rProgress mode 2") << "rProgress_1:x" << 2 << "rProgress" << false << QVector<int>{14, 15};
    QTest::newRow("rProgress mode 1 writes nothing") << "rProgress_1:x" << 1 << "rProgress" << false << QVector<int>{};
    QTest::newRow("progress") << "progress_1:touch" << 4 << "progress" << true << QVector<int>{7, 8};
    QTest::newRow("keypad mode 1") << "keypad_1:x" << 1 << "keypad" << true << QVector<int>{7, 8};
    QTest::newRow("keypad mode 2") << "keypad_1:x" << 2 << "keypad" << true << QVector<int>{9, 10};
    QTest::newRow("keypad mode 3 writes nothing") << "keypad_1:x" << 3 << "keypad" << true << QVector<int>{};
    QTest::newRow("enkeyB mode 1") << "enkeyB_1:x" << 1 << "enkeyB" << true << QVector<int>{15, 16};
    QTest::newRow("enkeyB mode 2") << "enkeyB_1:x" << 2 << "enkeyB" << true << QVector<int>{12, 13};
    QTest::newRow("cnkeyB mode 1") << "cnkeyB_1:x" << 1 << "cnkeyB" << true << QVector<int>{23, 24};
    QTest::newRow("cnkeyB mode 3") << "cnkeyB_1:x" << 3 << "cnkeyB" << true << QVector<int>{18, 19};
    QTest::newRow("cnkeyB mode 4") << "cnkeyB_1:x" << 4 << "cnkeyB" << true << QVector<int>{20, 21};
    QTest::newRow("popbox mode 1") << "popbox_1:x" << 1 << "popbox" << true << QVector<int>{9, 10};
    QTest::newRow("needle mode 2") << "needle_1:x" << 2 << "needle" << false << QVector<int>{27, 28};
    // A kind with no entry gives a null prefix, no message and no rows.
    QTest::newRow("no adjustable kind") << "label_1:x" << 1 << QString() << false << QVector<int>{};
}

void TestPropertyApply::adjustAnswerRows()
{
    QFETCH(QString, answer);
    QFETCH(int, mode);
    QFETCH(QString, prefix);
    QFETCH(bool, message);
    QFETCH(QVector<int>, rows);
    const AdjustAnswer found = adjustAnswerOf(answer, mode);
    // The prefix is a C string that can be null, so null is turned into an empty QString and
    // compared with the QString() in the "no adjustable kind" row.
    QCOMPARE(found.prefix ? QString::fromLatin1(found.prefix) : QString(), prefix);
    QCOMPARE(found.messageWhenInactive, message);
    QCOMPARE(found.rows, rows);
}

void TestPropertyApply::adjustAnswerName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("name");
    // The name is the text before the first colon, whatever follows it; with no colon the result
    // is empty, as in "needle_1".
    QTest::newRow("request") << "slider_1:touch" << "slider_1";
    QTest::newRow("a widget line") << "keypad_3:keypad_3,0x1000,1;" << "keypad_3";
    QTest::newRow("no colon names nothing") << "needle_1" << "";
}

void TestPropertyApply::adjustAnswerName()
{
    QFETCH(QString, answer);
    QFETCH(QString, name);
    QCOMPARE(kestrune::adjustAnswerName(answer), name);
}

void TestPropertyApply::pageRows_data()
{
    QTest::addColumn<QString>("picture");   // the page's picture before
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");      // the page afterwards
    QTest::addColumn<QString>("pageImage");
    QTest::addColumn<QString>("pageColor");
    QTest::addColumn<QString>("shown");     // the row's text afterwards
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("drawPlain");
    QTest::newRow("rename") << "" << 0 << "Settings" << "Settings" << "" << "RGBColor(0,0,255)" << "Settings"
                            << false << false;
    QTest::newRow("name with a comma is refused") << "" << 0 << "a,b" << "Main" << "" << "RGBColor(0,0,255)" << "Main"
                                                  << true << false;
    QTest::newRow("name with a semicolon is refused") << "" << 0 << "a;b" << "Main" << "" << "RGBColor(0,0,255)"
                                                      << "Main" << true << false;
    // Clearing the picture is taken, and the plain page is then drawn in the page's own colour,
    // QColor(0,0,255).
    QTest::newRow("picture cleared draws the plain page")
        << "0001_a.png" << 5 << "" << "Main" << "" << "RGBColor(0,0,255)" << "" << false << true;
    QTest::newRow("picture named on a plain page draws it once more")
        << "" << 5 << "0002_b.png" << "Main" << "0002_b.png" << "RGBColor(0,0,255)" << "0002_b.png" << false << true;
    QTest::newRow("picture name with a semicolon is refused")
        << "0001_a.png" << 5 << "0002;b.png" << "Main" << "0001_a.png" << "RGBColor(0,0,255)" << "0001_a.png" << true
        << false;
    QTest::newRow("colour on a plain page") << "" << 6 << "RGBColor(1,2,3)" << "Main" << "" << "RGBColor(1,2,3)"
                                            << "RGBColor(1,2,3)" << false << true;
    // The record keeps its colour because the page still has a picture, yet the row still shows
    // the typed text, and no plain page is asked for.
    QTest::newRow("colour on a page with a picture is not taken")
        << "0001_a.png" << 6 << "RGBColor(1,2,3)" << "Main" << "0001_a.png" << "RGBColor(0,0,255)"
        << "RGBColor(1,2,3)" << false << false;
}

void TestPropertyApply::pageRows()
{
    QFETCH(QString, picture);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, pageImage);
    QFETCH(QString, pageColor);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    QFETCH(bool, drawPlain);
    // The scripted dialogs count the messages shown, so each refused row must show exactly one and
    // each accepted row none.
    pelmora::test::ScriptedDialogs dialogs;
    PageProperties page = pageOf(picture);
    QStandardItemModel model;
    fillPageRows(model, page);
    // Only the edited row is changed after the fill, so every other row still matches the record
    // when it is read back.
    model.item(row, 1)->setText(typed);

    const PageRowsOutcome outcome = readPageLookRows(page, model);
    QCOMPARE(page.name, name);
    QCOMPARE(page.pageImage, pageImage);
    QCOMPARE(page.pageColor, pageColor);
    QCOMPARE(model.item(row, 1)->text(), shown);
    QCOMPARE(outcome.refused, refused);
    QCOMPARE(dialogs.count(), refused ? 1 : 0);
    QCOMPARE(outcome.drawPlain, drawPlain);
    if (drawPlain)
        QCOMPARE(outcome.plainColour, row == 6 ? QColor(1, 2, 3) : QColor(0, 0, 255));
}

void TestPropertyApply::plainPage()
{
    // The picture is 8 by 5 and filled with the given colour; pixel (7,4) is the last one, the
    // bottom-right corner.
    const QImage plain = plainPagePicture(QColor(255, 0, 16), 8, 5);
    QCOMPARE(plain.size(), QSize(8, 5));
    QCOMPARE(plain.pixelColor(7, 4), QColor(255, 0, 16));
    // A zero width gives a null image rather than an empty picture.
    QVERIFY(plainPagePicture(Qt::red, 0, 5).isNull());
}

void TestPropertyApply::typedIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    // typedIntegerIn(text, 0, 65535, 7) is expected to clamp values into 0..65535, so "9999999999"
    // gives 65535 rather than a wrapped number, and "-5" gives 0.
    QTest::newRow("in range") << "1234" << qint64(1234);
    QTest::newRow("blanks around") << " 42 " << qint64(42);
    QTest::newRow("ten digits are limited, not wrapped") << "9999999999" << qint64(65535);
    QTest::newRow("below the range") << "-5" << qint64(0);
    // Text that is not wholly a number, even with leading digits like "12a", gives the fallback 7,
    // and so does empty text; blanks around a number are accepted.
    QTest::newRow("not a number") << "12a" << qint64(7);
    QTest::newRow("empty") << "" << qint64(7);
}

void TestPropertyApply::typedIntegers()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(typedIntegerIn(text, 0, 65535, 7), value);
}

// QTEST_MAIN starts a GUI application object rather than the core-only one used by the GUI-less
// form.
QTEST_MAIN(TestPropertyApply)
#include "tst_propertyapply.moc"
