// Path files beside the programs and the window's small text functions.
#include "emulator/window/pathfiles.h"

#include "tests/support/scripteddialogs.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace vimbrel;

namespace {

// QVERIFY in a void helper records the failure and returns from the helper only, so the calling
// test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestPathFiles : public QObject
{
    Q_OBJECT
private slots:
    // Digits pad on the left but never cut a longer value. A negative int shows as its 32-bit
    // two's-complement form.
    void hexTextPadsAndNeverCuts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << 0x1A << 4 << "0x001A";
        QTest::newRow("longer than count") << 0x12345 << 4 << "0x12345";
        // With zero digits, zero still prints one digit.
        QTest::newRow("zero, no digits") << 0 << 0 << "0x0";
        QTest::newRow("negative") << -1 << 4 << "0xFFFFFFFF";
        QTest::newRow("user id") << int(0xDEADBEEF) << 8 << "0xDEADBEEF";
    }
    void hexTextPadsAndNeverCuts()
    {
        QFETCH(int, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(hexText(value, digits), text);
    }

    void numberTexts()
    {
        QCOMPARE(numberText(-42), QStringLiteral("-42"));
        QCOMPARE(numberText(800), QStringLiteral("800"));
        QCOMPARE(paddedNumberText(7, 4), QStringLiteral("0007"));
        QCOMPARE(paddedNumberText(12345, 4), QStringLiteral("12345"));
    }

    void lastBinPathRoundTrip()
    {
        QTemporaryDir dir;
        writeLastBinPath(QStringLiteral("/proj/界面/"), dir.path());
        // The file must be the UTF-8 byte-order mark followed by the UTF-8 path, and reading it
        // must give back the same text, including the non-ASCII folder name.
        QCOMPARE(readBytes(dir.filePath("lastbin_path.ini")),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("/proj/界面/").toUtf8());
        QCOMPARE(readLastBinPath(dir.path()), QStringLiteral("/proj/界面/"));
    }

    void theFilesLieBesideTheExecutables()
    {
        QCOMPARE(pathFileFolder(), QCoreApplication::applicationDirPath());
    }

    void currentBinPathGivesTheFirstLineWithoutTheMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        // Only the first line is taken, with the byte-order mark dropped. A CRLF ends that first
        // line.
        QTest::newRow("mark and path") << QByteArray("\xEF\xBB\xBF/a/flash.bin") << "/a/flash.bin";
        QTest::newRow("two lines") << QByteArray("\xEF\xBB\xBF/a/one.bin\r\n/b/two.bin") << "/a/one.bin";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << "";
        // These bytes carry no byte-order mark and must still decode to the same folder name.
        QTest::newRow("GBK folder") << QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("/工程/"))
                                    << QStringLiteral("/工程/");
    }
    void currentBinPathGivesTheFirstLineWithoutTheMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QTemporaryDir dir;
        writeBytes(dir.filePath("currentbin_path.ini"), bytes);
        QCOMPARE(readCurrentBinPath(dir.path()), path);
    }

    void missingFilesReadEmpty()
    {
        QTemporaryDir dir;
        QCOMPARE(readCurrentBinPath(dir.path()), QString());
        QCOMPARE(readLastBinPath(dir.path()), QString());
    }

    void anUnwritableFolderKeepsTheOldFile()
    {
        QTemporaryDir dir;
        writeLastBinPath(QStringLiteral("/old/"), dir.path());
        // Writing into a folder that does not exist creates nothing there and leaves the file in
        // the first folder as it was.
        writeLastBinPath(QStringLiteral("/new/"), dir.filePath("missing/folder"));
        QCOMPARE(readLastBinPath(dir.path()), QStringLiteral("/old/"));
    }

    void styledMessageIsBlueWithoutIcon()
    {
        pelmora::test::ScriptedDialogs dialogs;
        showStyledMessage(QStringLiteral("Read fail,please check the path!"));
        QCOMPARE(dialogs.count(), 1);
        const auto &request = dialogs.last().request;
        QCOMPARE(request.title, QStringLiteral("Message"));
        // The text is wrapped in a blue font tag, with four spaces added after it.
        QCOMPARE(request.text, QStringLiteral("<font color='blue'>Read fail,please check the path!    </font>"));
        QVERIFY(!request.withIcon);
        QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(request.styleSheet, QStringLiteral("font: 18px"));
    }
};

QTEST_MAIN(TestPathFiles)
#include "tst_pathfiles.moc"
