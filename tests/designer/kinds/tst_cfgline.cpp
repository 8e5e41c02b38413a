/*
 * Tests CfgLineReader, which takes a widget line's name and slot and then hands out its fields one
 * at a time, CfgLineWriter, which forms such lines, and the page helpers findWidgetLine,
 * storeWidgetLine and fitRectInPage. Each reader call uses up the next field. A field ends at a
 * comma, at a NUL or, when the call asks, at a semicolon. Reader cases compare each value form
 * (number, hex, address, free text, plain text, option) with the valuetext parsers on the same
 * text. Writer cases compare each field with the valuetext formatters, so reading and writing
 * agree on every form.
 */
#include "designer/kinds/cfgline.h"

#include "designer/common/valuetext.h"

#include <QtTest>

using namespace kestrune;

namespace {

// Every decimal digit of the text read as one number; 0 without digits or beyond int.
int allDigitsToInt(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    bool ok = false;
    // toInt fails beyond int, so eleven digits give 0.
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

class TestCfgLine : public QObject {
    Q_OBJECT
private slots:
    void objectNameAndSlot_data();
    void objectNameAndSlot();
    void numbers_data();
    void numbers();
    void hexFields_data();
    void hexFields();
    void valueFormsMatchTheTextParsers_data();
    void valueFormsMatchTheTextParsers();
    void fieldsEndAtTheirTerminators();
    void shortLineReadsEmpty();
    void longFieldReadWhole();
    void freeTextRoundTrip_data();
    void freeTextRoundTrip();
    void writerFormsTheLine();
    void writerFieldsMatchTheTextForms_data();
    void writerFieldsMatchTheTextForms();
    void storeLineKeepsNumbersApart();
    void fitRect_data();
    void fitRect();
};

void TestCfgLine::objectNameAndSlot_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("firstField");
    // The slot is the number after the name's underscore; with no number it is 65535, and with no
    // colon the name is empty and the first field starts at the beginning.
    QTest::newRow("label_12") << "label_12:5,6;" << "label_12" << 12 << "5";
    QTest::newRow("no number") << "label_:5,6;" << "label_" << 65535 << "5";
    QTest::newRow("no colon") << "abc,def;" << "" << 65535 << "abc";
    // Only eight digits are read: 12345678, truncated to 16 bits.
    QTest::newRow("nine digits keep eight") << "x_123456789:1" << "x_123456789" << (12345678 & 0xFFFF) << "1";
}

void TestCfgLine::objectNameAndSlot()
{
    QFETCH(QString, line);
    CfgLineReader r(line);
    QTEST(r.objectName(), "name");
    QTEST(int(r.slot()), "slot");
    // After the name and slot, the reader stands at the first field.
    QTEST(QString::fromUtf8(r.nextField()), "firstField");
}

void TestCfgLine::numbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "20" << 20;
    QTest::newRow("minus dropped") << "-5" << 5;
    QTest::newRow("letters dropped") << "1a2" << 12;
    // A value beyond int gives 0, not the largest int.
    QTest::newRow("beyond int") << "2147483648" << 0;
    QTest::newRow("int max") << "2147483647" << 2147483647;
    QTest::newRow("empty") << "" << 0;
    // Every digit counts: a longer field is not cut to its first ten digits.
    QTest::newRow("eleven digits") << "12345678901" << 0;
    QTest::newRow("eleven digits among letters") << "1a2345678901" << 0;
    QTest::newRow("twenty nines") << QString(20, QLatin1Char('9')) << 0;
    // Leading zeros do not make a field too long: only the value counts.
    QTest::newRow("leading zeros") << "000000000000042" << 42;
}

void TestCfgLine::numbers()
{
    QFETCH(QString, field);
    CfgLineReader r(QStringLiteral("n_0:") + field + QStringLiteral(",1;"));
    QTEST(r.number(), "value");
    // Here the field ends at the semicolon, and 70000 cast to quint16 is 70000 - 65536 = 4464.
    QCOMPARE(quint16(CfgLineReader(QStringLiteral("n_0:70000;")).number(true)), quint16(4464));
}

void TestCfgLine::hexFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("hex");
    QTest::addColumn<int>("address");
    // The marker may be X or x and the digits either case; a slash ends the digits; empty gives 0
    // for hex but 0xFFFF for address.
    QTest::newRow("upper X, lower digits") << "0X1a" << 26 << 26;
    QTest::newRow("slash ends") << "0x12/34" << 0x12 << 0x12;
    QTest::newRow("empty") << "" << 0 << 0xFFFF;
    QTest::newRow("FFFF") << "0xFFFF" << 0xFFFF << 0xFFFF;
}

void TestCfgLine::hexFields()
{
    QFETCH(QString, field);
    // The field appears twice because hex and address each use up one field.
    const QString line = QStringLiteral("n_0:") + field + QLatin1Char(',') + field + QStringLiteral(",1;");
    CfgLineReader r(line);
    QTEST(r.hex(), "hex");
    QTEST(r.address(), "address");
}

// The reader reads its fields in place; each value form must give what the text parsers
// give for the field's text.
void TestCfgLine::valueFormsMatchTheTextParsers_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("digits") << "1234";
    QTest::newRow("ten digits beyond int") << "9999999999";
    QTest::newRow("eleven digits") << "12345678901";
    QTest::newRow("digits among letters") << "a1b2c3";
    QTest::newRow("digits among chinese") << QString::fromUtf8("\xe4\xb8\xad" "1\xe6\x96\x87" "2");
    QTest::newRow("fullwidth digit is no digit") << QString::fromUtf8("\xef\xbc\x91" "1");
    QTest::newRow("hex lower marker") << "0x1A2b";
    QTest::newRow("hex upper marker") << "0X00ff";
    QTest::newRow("lower marker wins") << "X12x34";
    QTest::newRow("marker last") << "0x";
    QTest::newRow("marker alone") << "x";
    QTest::newRow("slash ends hex") << "0xAB/CD";
    QTest::newRow("nine hex digits keep eight") << "0x123456789";
    QTest::newRow("hex among chinese") << QString::fromUtf8("0x\xe4\xb8\xad" "1F");
    QTest::newRow("no marker") << "1234";
    QTest::newRow("empty") << "";
    // *Hex: fields are UTF-8 written as hex digit pairs and decoded by hexToUtf8Text; these rows
    // cover odd lengths, bad digits, a 00 pair and broken UTF-8.
    QTest::newRow("hex text") << "*Hex:414243";
    QTest::newRow("hex text odd length") << "*Hex:41424";
    QTest::newRow("hex text stops at 00") << "*Hex:410042";
    QTest::newRow("hex text bad high digit") << "*Hex:G1";
    QTest::newRow("hex text bad low digit") << "*Hex:4G41";
    QTest::newRow("hex text lower digits") << "*Hex:e4b8ad";
    QTest::newRow("hex text broken utf-8") << "*Hex:E4B8";
    QTest::newRow("hex text with chinese") << QString::fromUtf8("*Hex:41\xe4\xb8\xad" "4243");
    QTest::newRow("hex marker only") << "*Hex:";
    QTest::newRow("near marker") << "*Hex4142";
    QTest::newRow("option word") << "Enable";
    QTest::newRow("option prefix") << "Enabl";
    QTest::newRow("option longer") << "Enabled";
}

void TestCfgLine::valueFormsMatchTheTextParsers()
{
    QFETCH(QString, field);
    // The expected text is the field after a UTF-8 round trip, since the reader's fields are
    // bytes, as nextField's QByteArray shows.
    const QString text = QString::fromUtf8(field.toUtf8());
    for (const bool atSemicolon : {false, true}) {
        // Six copies, one for each value call, and then a last field that holds only ";".
        const QString line = QStringLiteral("w_1:") + QVector<QString>(6, field).toList().join(QLatin1Char(',')) + QStringLiteral(",;");
        CfgLineReader r(line);
        QCOMPARE(r.number(atSemicolon), allDigitsToInt(text));
        QCOMPARE(r.hex(atSemicolon), parseHexField(text));
        QCOMPARE(r.address(atSemicolon), text.isEmpty() ? 0xFFFF : parseHexField(text));
        QCOMPARE(r.freeText(atSemicolon), hexToUtf8Text(text));
        QCOMPARE(r.plainText(atSemicolon), text);
        QCOMPARE(r.option("Enable", atSemicolon), text == QLatin1String("Enable"));
        // A plain read returns the last field ";" as text, while a semicolon read stops at once
        // and gives an empty field.
        QCOMPARE(r.nextField(atSemicolon), atSemicolon ? QByteArray() : QByteArray(";"));
    }
}

void TestCfgLine::fieldsEndAtTheirTerminators()
{
    CfgLineReader r(QStringLiteral("w_1:a;b,c;d,e"));
    // A semicolon ends a field only when the call asks for it.
    QCOMPARE(r.nextField(), QByteArray("a;b"));     // a field that does not end at ";"
    QCOMPARE(r.nextField(true), QByteArray("c"));   // one that does
    QCOMPARE(r.nextField(), QByteArray("d"));
    QCOMPARE(r.nextField(), QByteArray("e"));
    QCOMPARE(r.nextField(), QByteArray());
    // The length 11 keeps the embedded NUL, which ends a field like a comma.
    CfgLineReader nul(QString::fromUtf8("w_1:ab\0cd,e", 11));
    QCOMPARE(nul.nextField(), QByteArray("ab"));
    QCOMPARE(nul.nextField(), QByteArray("cd"));
}

void TestCfgLine::shortLineReadsEmpty()
{
    // Past the end, each value form gives its empty value: 0, 0xFFFF, empty text and false.
    CfgLineReader r(QStringLiteral("label_3:"));
    QCOMPARE(r.number(), 0);
    QCOMPARE(r.address(), 0xFFFF);
    QCOMPARE(r.freeText(), QString());
    QVERIFY(!r.option("Enable"));
    QCOMPARE(r.number(true), 0);
}

void TestCfgLine::longFieldReadWhole()
{
    // Far beyond any fixed working buffer: read whole, the next field still found.
    const QString text(40000, QLatin1Char('z'));
    // With an empty name the writer's line starts with the colon; mid(1) drops it so the fields
    // can follow label_0:.
    CfgLineReader r(QStringLiteral("label_0:") + CfgLineWriter(QString()).freeText(text).finish(1).mid(1));
    QCOMPARE(r.freeText(true), text);
    QCOMPARE(r.number(true), 1);
}

void TestCfgLine::freeTextRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("separators") << "a,b;c:d";
    QTest::newRow("empty") << "";
    QTest::newRow("chinese") << QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87");
}

void TestCfgLine::freeTextRoundTrip()
{
    QFETCH(QString, text);
    // Free text is written hex-coded, so commas, semicolons and colons inside it cannot end the
    // field; empty text gives *Hex:.
    const QString line = CfgLineWriter(QStringLiteral("label_1")).freeText(text).number(7).finish(2);
    CfgLineReader r(line);
    QCOMPARE(r.freeText(true), text);
    QCOMPARE(r.number(), 7);
    QCOMPARE(r.number(true), 2);
    if (text.isEmpty())
        QCOMPARE(line, QStringLiteral("label_1:*Hex:,7,2;"));
}

void TestCfgLine::writerFormsTheLine()
{
    // The number keeps its minus when written but the reader drops it, so -4 reads as 4; the
    // address is padded to four hex digits and the colour to six.
    const QString line = CfgLineWriter(QStringLiteral("number_4"))
                             .number(-4).address(0xFA0).colour(0xD3D3D3).plainText(QStringLiteral("Enable")).finish(1);
    QCOMPARE(line, QStringLiteral("number_4:-4,0x0FA0,0xD3D3D3,Enable,1;"));
    CfgLineReader r(line);
    QCOMPARE(r.number(), 4);
    QCOMPARE(r.address(), 0xFA0);
    QCOMPARE(r.hex(), 0xD3D3D3);
    QVERIFY(r.option("Enable"));
}

// Each field the writer forms is the value's text form that valuetext gives.
void TestCfgLine::writerFieldsMatchTheTextForms_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<quint32>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("zeros, empty text") << 0 << 0u << "";
    QTest::newRow("negative, ascii") << -7 << 0xAu << "Text 1";
    QTest::newRow("int min") << std::numeric_limits<int>::min() << 0xFFFFu << "a,b;c";
    QTest::newRow("int max, wide hex") << std::numeric_limits<int>::max() << 0x1234567u << "x";
    QTest::newRow("hex beyond 32 bits of digits") << 1000000 << 0xFFFFFFFFu << QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87");
    QTest::newRow("five hex digits, emoji") << 65535 << 0xABCDEu << QString::fromUtf8("\xf0\x9f\x98\x80");
}

void TestCfgLine::writerFieldsMatchTheTextForms()
{
    QFETCH(int, number);
    QFETCH(quint32, hex);
    QFETCH(QString, text);
    const QString line = CfgLineWriter(QStringLiteral("label_3"))
                             .number(number).address(hex).colour(hex).freeText(text).plainText(text)
                             .finish(number);
    // The expected line is built from decText, hexText at widths 4 and 6 and utf8ToHexText, with
    // the plain text added as it is even when it holds separators.
    const QString expected = QStringLiteral("label_3:") + decText(number) + QLatin1Char(',') + hexText(hex, 4)
                           + QLatin1Char(',') + hexText(hex, 6) + QLatin1Char(',') + utf8ToHexText(text)
                           + QLatin1Char(',') + text + QLatin1Char(',') + decText(number) + QLatin1Char(';');
    QCOMPARE(line, expected);
}

void TestCfgLine::storeLineKeepsNumbersApart()
{
    QStringList lines{QStringLiteral("Page:x"), QStringLiteral("label_10:a;"), QStringLiteral("label_1:b;")};
    // label_1 must not match label_10 by prefix; it is found at index 2.
    QCOMPARE(findWidgetLine(lines, QStringLiteral("label_1")), 2);
    storeWidgetLine(lines, QStringLiteral("label_1"), QStringLiteral("label_1:c;"));
    QCOMPARE(lines, (QStringList{QStringLiteral("Page:x"), QStringLiteral("label_10:a;"), QStringLiteral("label_1:c;")}));
    // Storing a name that is not in the list appends its line.
    storeWidgetLine(lines, QStringLiteral("label_2"), QStringLiteral("label_2:d;"));
    QCOMPARE(lines.last(), QStringLiteral("label_2:d;"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(findWidgetLine(lines, QStringLiteral("label_3")), -1);
}

void TestCfgLine::fitRect_data()
{
    QTest::addColumn<QRect>("in");
    QTest::addColumn<QRect>("out");
    // A rectangle past an edge is moved back: 790 + 50 > 800 gives x 750, and 470 + 20 > 480 gives
    // y 460; one larger than the page is cut to 800 x 480 at the origin.
    QTest::newRow("inside") << QRect(10, 10, 50, 20) << QRect(10, 10, 50, 20);
    QTest::newRow("moved back") << QRect(790, 470, 50, 20) << QRect(750, 460, 50, 20);
    QTest::newRow("cut to the page") << QRect(5, 5, 900, 600) << QRect(0, 0, 800, 480);
}

void TestCfgLine::fitRect()
{
    QFETCH(QRect, in);
    int x = in.x(), y = in.y(), w = in.width(), h = in.height();
    fitRectInPage(&x, &y, &w, &h, 800, 480);
    QTEST(QRect(x, y, w, h), "out");
}

// Runs without an application object, since no test here makes widgets.
QTEST_APPLESS_MAIN(TestCfgLine)
#include "tst_cfgline.moc"
