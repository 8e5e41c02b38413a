// The house-style message boxes, seen through the scripted dialog seam.
#include "designer/common/messages.h"
#include "tests/support/scripteddialogs.h"

#include <QTranslator>
#include <QtTest>

using namespace kestrune;
using pelmora::dialogs::Kind;
using pelmora::test::ScriptedDialogs;

namespace {

// Translates the button captions of the context "QObject" as a loaded file would.
class CaptionTranslator : public QTranslator
{
public:
    // Any context other than "QObject", and any other source text, gets an empty string, and
    // QTranslator treats an empty result as no translation, so the caption passed in stays as it
    // is. Only the three button captions are changed.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (QByteArray(context) != "QObject")
            return QString();
        if (QByteArray(sourceText) == "Ok")
            return QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A");
        if (QByteArray(sourceText) == "Yes")
            return QString::fromUtf8("\xE6\x98\xAF");
        if (QByteArray(sourceText) == "No")
            return QString::fromUtf8("\xE5\x90\xA6");
        return QString();
    }
    // A QTranslator with no loaded file reports itself empty, so this one reports false to count
    // as holding translations once installed.
    bool isEmpty() const override { return false; }
};

// These are the traits every house-style box shares: the text is wrapped in a blue font tag with
// four trailing spaces, shown as rich text, with an 18px font and no icon. A failing QCOMPARE here
// returns only from this helper, but the calling test still records the failure.
void checkHouseStyle(const pelmora::dialogs::Request &request, const QString &text)
{
    QCOMPARE(request.text, "<font color='blue'>" + text + "    </font>");
    QCOMPARE(request.textFormat, Qt::RichText);
    QCOMPARE(request.styleSheet, QString("font: 18px"));
    QVERIFY(!request.withIcon);
}

}  // namespace

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void showInfoMessage()
    {
        ScriptedDialogs dialogs;
        // The ScriptedDialogs object exists before the call, so the box is recorded in it; a count
        // of 1 shows exactly one box was requested.
        kestrune::showInfoMessage("Fail to open this file");
        QCOMPARE(dialogs.count(), 1);
        const ScriptedDialogs::Record &record = dialogs.last();
        QCOMPARE(record.kind, Kind::Information);
        QCOMPARE(record.title, QString("Message"));
        checkHouseStyle(record.request, "Fail to open this file");
        // showInfoMessage sets no captions of its own, unlike showMessage below.
        QCOMPARE(record.request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(record.request.buttonCaptions.isEmpty());
    }

    // The title comes from the caller, and the Ok button gets the explicit caption "Ok". The
    // record's text equals the wrapped request text.
    void showMessage()
    {
        ScriptedDialogs dialogs;
        kestrune::showMessage("Save the file failed", "Message");
        QCOMPARE(dialogs.count(), 1);
        const ScriptedDialogs::Record &record = dialogs.last();
        QCOMPARE(record.kind, Kind::Information);
        QCOMPARE(record.title, QString("Message"));
        QCOMPARE(record.text, QString("<font color='blue'>Save the file failed    </font>"));
        checkHouseStyle(record.request, "Save the file failed");
        QCOMPARE(record.request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(record.request.buttonCaptions.value(QMessageBox::Ok), QString("Ok"));
    }

    // The expected results are the values of QMessageBox::Yes (0x4000) and QMessageBox::No
    // (0x10000), so a box closed without an answer counts as No.
    void askYesNo_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << int(QMessageBox::Yes) << 0x4000;
        QTest::newRow("no") << int(QMessageBox::No) << 0x10000;
        QTest::newRow("closed without answer") << int(QMessageBox::NoButton) << 0x10000;
    }
    void askYesNo()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        ScriptedDialogs dialogs;
        // This scripts the button the recorded box returns as its answer.
        dialogs.answerButton(QMessageBox::StandardButton(button));
        QCOMPARE(kestrune::askYesNo("Delete the page?", "Question"), result);
        QCOMPARE(dialogs.count(), 1);
        const ScriptedDialogs::Record &record = dialogs.last();
        QCOMPARE(record.kind, Kind::Question);
        QCOMPARE(record.title, QString("Question"));
        checkHouseStyle(record.request, "Delete the page?");
        QCOMPARE(record.request.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(record.request.buttonCaptions.value(QMessageBox::Yes), QString("Yes"));
        QCOMPARE(record.request.buttonCaptions.value(QMessageBox::No), QString("No"));
    }

    // Captions are translated when each box is requested, so the records keep the translated text
    // even after the translator is removed. It is removed straight after the calls so it does not
    // reach other tests.
    void captionsAreTranslated()
    {
        CaptionTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ScriptedDialogs dialogs;
        kestrune::showMessage("x", "t");
        kestrune::askYesNo("y", "t");
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.records().at(0).request.buttonCaptions.value(QMessageBox::Ok),
                 QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A"));
        QCOMPARE(dialogs.records().at(1).request.buttonCaptions.value(QMessageBox::Yes), QString::fromUtf8("\xE6\x98\xAF"));
        QCOMPARE(dialogs.records().at(1).request.buttonCaptions.value(QMessageBox::No), QString::fromUtf8("\xE5\x90\xA6"));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
