#include "shared/codepage.h"
#include "tests/support/fstree.h"

#include <QTextCodec>
#include <QtTest>

using pelmora::test::hexBytes;

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void convertsGbToBig5_data();
    void convertsGbToBig5();
};

void TestCodePage::convertsGbToBig5_data()
{
    QTest::addColumn<QByteArray>("gb");
    QTest::addColumn<QByteArray>("big5");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("ascii unchanged") << QByteArray("A1 z?") << QByteArray("A1 z?");
    // 中文: both code pages hold these characters, so the byte length stays.
    QTest::newRow("zhong wen") << hexBytes("D6 D0 CE C4") << hexBytes("A4 A4 A4 E5");
    // 汉 (simplified) has no BIG5 code: one "?".
    QTest::newRow("simplified only") << hexBytes("BA BA") << QByteArray("?");
    // 国 likewise; the text ends right after the converted bytes.
    QTest::newRow("mixed") << (QByteArray("a") + hexBytes("D6 D0 B9 FA") + "b")
                           << (QByteArray("a") + hexBytes("A4 A4") + "?b");
    // Full-width comma (GB A3AC) exists in BIG5 as A1 41.
    QTest::newRow("full-width comma") << hexBytes("A3 AC") << hexBytes("A1 41");
}

void TestCodePage::convertsGbToBig5()
{
    QFETCH(QByteArray, gb);
    QFETCH(QByteArray, big5);
    const QByteArray localeBefore = QTextCodec::codecForLocale()->name();
    QCOMPARE(pelmora::convertCp936To950(gb).toHex(' '), big5.toHex(' '));
    QCOMPARE(QTextCodec::codecForLocale()->name(), localeBefore);
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
