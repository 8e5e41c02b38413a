// Whole texts that may be UTF-8 or GBK.
#include "shared/listfilelines.h"

#include <QtTest>

class TestTextDecoding : public QObject
{
    Q_OBJECT
private slots:
    // A leading byte-order mark is dropped whether the rest is UTF-8 or GBK. A UTF-8 sequence cut
    // off at the end becomes U+FFFD and still counts as UTF-8 rather than switching to GBK.
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gbk");
        QTest::newRow("ASCII") << QByteArray("a=1\n") << "a=1\n" << false;
        QTest::newRow("empty") << QByteArray() << "" << false;
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFx") << "x" << false;
        QTest::newRow("UTF-8") << QByteArray("\xE4\xB8\xAD") << QString::fromUtf8("中") << false;
        QTest::newRow("GBK") << QByteArray("\xD6\xD0") << QString::fromUtf8("中") << true;
        QTest::newRow("GBK after a byte-order mark") << QByteArray("\xEF\xBB\xBF\xD6\xD0") << QString::fromUtf8("中")
                                                     << true;
        QTest::newRow("UTF-8 cut in its last character")
            << QByteArray("a\xE4\xB8") << QString("a") + QChar(QChar::ReplacementCharacter) << false;
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, gbk);
        // The flag starts as the opposite of the expected value, so the check below passes only
        // when decodeUtf8OrGbk writes the flag itself, in either direction.
        bool usedGbk = !gbk;
        QCOMPARE(pelmora::decodeUtf8OrGbk(bytes, &usedGbk), text);
        QCOMPARE(usedGbk, gbk);
    }
};

QTEST_APPLESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"
