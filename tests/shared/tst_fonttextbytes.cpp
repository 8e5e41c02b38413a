// Texts as the bytes a module font draws: UTF-16 for the Unicode and string fonts, GBK or
// BIG5 for the code-page fonts; and the cut of a text at its first NUL character.
#include "shared/fonttextbytes.h"

#include <QtTest>

using pelmora::fontTextBytes;

namespace {

// Turns a string of hex digits into the expected bytes, so each row below reads as a byte dump.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

}  // namespace

class TestFontTextBytes : public QObject
{
    Q_OBJECT
private slots:
    void fontTextBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        // The same two characters go through every encoding, so these rows differ only in the
        // bytes each font expects.
        const QString chinese = QString::fromUtf8("中文");
        // ASCII stays one byte per character in the code-page encodings, so "AB" is unchanged.
        QTest::newRow("ASCII, GB2312") << "AB" << 0 << QByteArray("AB");
        QTest::newRow("ASCII, BIG5") << "AB" << 2 << QByteArray("AB");
        // The UTF-16 fonts write each unit with its high byte first: "AB" becomes 00 41 00 42.
        QTest::newRow("ASCII, Unicode") << "AB" << 3 << hex("00410042");
        QTest::newRow("Chinese, GB2312") << chinese << 0 << hex("d6d0cec4");
        QTest::newRow("Chinese, GBK") << chinese << 1 << hex("d6d0cec4");
        QTest::newRow("Chinese, BIG5") << chinese << 2 << hex("a4a4a4e5");
        QTest::newRow("Chinese, Unicode") << chinese << 3 << hex("4e2d6587");
        // Encodings 6 and 9 give the same bytes as 3, because all three count as UTF-16 fonts.
        QTest::newRow("Chinese, Unicode with widths") << chinese << 6 << hex("4e2d6587");
        QTest::newRow("Chinese, string font") << chinese << 9 << hex("4e2d6587");
        // Encodings 4 and 5 give the same bytes as the GBK row (encoding 1).
        QTest::newRow("Chinese, ASCII font is GBK") << chinese << 4 << hex("d6d0cec4");
        QTest::newRow("Chinese, unknown font is GBK") << chinese << 5 << hex("d6d0cec4");
        QTest::newRow("GBK-only, GBK") << QString::fromUtf8("丂") << 1 << hex("8140");
        // A character that BIG5 cannot hold becomes one '?', and the ASCII after it is still
        // written, giving "?A".
        QTest::newRow("GBK-only, BIG5 lacks it") << QString::fromUtf8("丂A") << 2 << QByteArray("?A");
        QTest::newRow("traditional, GBK") << QString::fromUtf8("體") << 1 << hex("f377");
        QTest::newRow("traditional, BIG5") << QString::fromUtf8("體") << 2 << hex("c5e9");
        // A character outside the 16-bit range is written as its surrogate pair: two units, four
        // bytes.
        QTest::newRow("surrogate pair, Unicode") << QString::fromUtf8("😀") << 3 << hex("d83dde00");
        // fontTextBytes keeps an inner NUL as a zero byte; textBeforeNul, tested below, is what
        // cuts a text there.
        QTest::newRow("NUL stays, GBK") << QString("A") + QChar(0) + "B" << 1 << hex("410042");
        QTest::newRow("NUL stays, BIG5") << QString("A") + QChar(0) + "B" << 2 << hex("410042");
        QTest::newRow("NUL stays, Unicode") << QString("A") + QChar(0) << 9 << hex("00410000");
        // A null QString gives an empty array in every encoding, with no terminator or byte-order
        // mark.
        QTest::newRow("empty, GBK") << QString() << 1 << QByteArray();
        QTest::newRow("empty, BIG5") << QString() << 2 << QByteArray();
        QTest::newRow("empty, Unicode") << QString() << 3 << QByteArray();
    }
    void fontTextBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        // Both sides are compared as spaced hex, so a failure shows which byte differs.
        QCOMPARE(pelmora::fontTextBytes(text, encoding).toHex(' '), bytes.toHex(' '));
        // The code-page fonts are served by codePageTextBytes.
        if (!pelmora::isUtf16FontEncoding(encoding))
            QCOMPARE(pelmora::codePageTextBytes(text, encoding == 2).toHex(' '), bytes.toHex(' '));
    }

    void utf16Encodings()
    {
        // The loop also checks values below and above the known codes; only 3, 6 and 9 are UTF-16.
        for (int encoding = -1; encoding <= 10; ++encoding)
            QCOMPARE(pelmora::isUtf16FontEncoding(encoding), encoding == 3 || encoding == 6 || encoding == 9);
    }

    void textBeforeNul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");
        QTest::newRow("no NUL") << QString::fromUtf8("中A") << QString::fromUtf8("中A");
        // The cut is made at the first NUL, so the C and the second NUL are dropped.
        QTest::newRow("NUL inside") << QString("AB") + QChar(0) + "C" + QChar(0) << "AB";
        // A leading NUL leaves nothing before it.
        QTest::newRow("NUL first") << QString(QChar(0)) + "A" << "";
        QTest::newRow("empty") << "" << "";
    }
    void textBeforeNul()
    {
        QFETCH(QString, text);
        QFETCH(QString, before);
        QCOMPARE(pelmora::textBeforeNul(text), before);
    }
};

// The macro builds a QCoreApplication without a GUI and runs every private slot in order.
QTEST_GUILESS_MAIN(TestFontTextBytes)
#include "tst_fonttextbytes.moc"
