/*
 * Drives glyvar::MainWindow through its child widgets, found by object name, with ScriptedDialogs
 * answering the font, file and message dialogs in queued order and recording each dialog shown.
 * Each test gets a fresh window and temporary folder from init, so every test starts from the
 * window's defaults. The tests cover the preview controls (fields, combo boxes, scroll bars and
 * the View button pushButton_3) and how they feed glyphSettings and the two preview labels. They
 * also cover each Make button: the code checks and size checks it applies before any file dialog,
 * the save path and files it writes, the texts it reports, and its leaving the folder unchanged
 * when it refuses or fails.
 */
#include "shared/fontbinformat.h"
#include "tests/support/childwidget.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"
#include "tools/fontmaker/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using pelmora::test::ScriptedDialogs;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

class TestFontMakerWindow : public QObject
{
    Q_OBJECT
private:
    // Holds the output files of one test. It is replaced in init, and the previous folder is
    // removed when the old pointer is released.
    std::unique_ptr<QTemporaryDir> work;
    // The window under test, rebuilt in init and destroyed in cleanup, so state such as the last
    // save folder never leaks between tests.
    std::unique_ptr<glyvar::MainWindow> window;

    template <typename T>
    T *child(const char *name)
    {
        // Lookup is by object name, so the names used throughout must match the window's widgets.
        return pelmora::test::childNamed<T>(window.get(), name);
    }

    // QTest::mouseClick delivers the press and release at once, so the button's slot, including
    // any dialogs it opens, has run when this returns.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Builds a path inside this test's temporary folder.
    QString out(const QString &name) const { return work->path() + "/" + name; }
    // The window's log is the plain text of textEdit. Several tests compare it whole or take its
    // last line.
    QString log() { return child<QTextEdit>("textEdit")->toPlainText(); }

    // Picks a font through "Font..." that the test machine has.
    void chooseFont(ScriptedDialogs &dialogs, const QString &family, int points)
    {
        // The answer must be queued before the click, because the dialog opened by the click takes
        // it.
        dialogs.answerFont(QFont(family, points));
        click("pushButton_SelectFont");
    }

    void setSize(int w, int h)
    {
        // Only the field texts change. The window reads them at the next preview or maker run.
        child<QLineEdit>("lineEdit_W")->setText(QString::number(w));
        child<QLineEdit>("lineEdit_H")->setText(QString::number(h));
    }

private slots:
    void init()
    {
        // The folder is made before the window, so out() is valid from the first line of every
        // test.
        work.reset(new QTemporaryDir);
        window.reset(new glyvar::MainWindow);
    }

    void cleanup() { window.reset(); }

    void startsWithItsDefaults()
    {
        // Fresh-window defaults: GB2312 range A1A0 to F7FE, "Char" input shown with the code field
        // hidden, and space divisor 3.
        QCOMPARE(window->windowTitle(), QString("Glyvar V3.10"));
        QCOMPARE(child<QLineEdit>("lineEdit_SCode")->text(), QString("A1A0"));
        QCOMPARE(child<QLineEdit>("lineEdit_ECode")->text(), QString("F7FE"));
        QCOMPARE(child<QComboBox>("comboBox_ShowBy")->currentText(), QString("Char"));
        QVERIFY(!child<QLineEdit>("lineEdit_CharCode")->isHidden());
        QVERIFY(child<QLineEdit>("lineEdit_TextCode")->isHidden());
        QCOMPARE(child<QLineEdit>("lineEdit_CharCode")->text(), QString::fromUtf8("乐"));
        QCOMPARE(child<QLineEdit>("lineEdit_TextCode")->text(), QString("BBAA"));
        // The log starts with one line from the vertical scroll bar, where y0 = pos - 33, so pos
        // 26 gives -7.
        QCOMPARE(log(), QString("y0=-7,pos=26"));
        QCOMPARE(child<QProgressBar>("progressBar")->value(), 0);
        QCOMPARE(window->spaceDivisor(), 3);
        QCOMPARE(window->glyphSettings().y0, -7);
        QCOMPARE(child<QComboBox>("comboBox_PixFormat")->count(), 5);
        QCOMPARE(child<QComboBox>("comboBox_Space")->currentText(), QString("1/3"));
        QCOMPARE(child<QLineEdit>("lineEdit_FontInformation")->text(), QString::fromUtf8("宋体-20-常规"));
        for (const char *label : {"label_ImgSystem", "label_ImgUser"}) {
            // The default 32-pixel cell gives a preview of 4 × 32 + 1 = 129 pixels. Its top-left
            // at 186 centres it on 250.5, the same centre as the 33-pixel preview at 234 in
            // fontSelectionAndView.
            QCOMPARE(child<QLabel>(label)->geometry(), QRect(186, 186, 129, 129));
            QCOMPARE(child<QLabel>(label)->pixmap(Qt::ReturnByValue).size(), QSize(129, 129));
        }
    }

    void encodingOffersItsRange_data()
    {
        // index is the comboBox_FCode entry: 0 GB2312, 1 BIG5, 2 GBK, 3 UniCode. The strings are
        // the start and end codes the window fills in for that entry.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("BIG5") << 1 << "A140" << "F9FF";
        QTest::newRow("GBK") << 2 << "8140" << "FEBF";
        QTest::newRow("UniCode") << 3 << "4E00" << "9FA5";
        QTest::newRow("GB2312 again") << 0 << "A1A0" << "F7FE";
    }

    void encodingOffersItsRange()
    {
        QFETCH(int, index);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // Moving to another entry first makes the final setCurrentIndex a real change. Writing
        // 1234 into the start field proves that the change rewrites it.
        child<QComboBox>("comboBox_FCode")->setCurrentIndex(index == 0 ? 1 : 0);
        child<QLineEdit>("lineEdit_SCode")->setText("1234");
        child<QComboBox>("comboBox_FCode")->setCurrentIndex(index);
        QCOMPARE(child<QLineEdit>("lineEdit_SCode")->text(), start);
        QCOMPARE(child<QLineEdit>("lineEdit_ECode")->text(), end);
    }

    void showBySwitchesTheInput()
    {
        const QImage before = child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).toImage();
        // Entry 0 is "Code". Switching hides the character field, shows the code field and leaves
        // the user preview as it was, since nothing redraws until View.
        child<QComboBox>("comboBox_ShowBy")->setCurrentIndex(0);
        QVERIFY(child<QLineEdit>("lineEdit_CharCode")->isHidden());
        QVERIFY(!child<QLineEdit>("lineEdit_TextCode")->isHidden());
        QCOMPARE(child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).toImage(), before);
    }

    void numberFieldsTakeDigitsOnly_data()
    {
        // The field keeps only digits and drops a leading zero. Deleting everything leaves it
        // empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("leading zero") << "08" << "8";
        QTest::newRow("letters") << "1a2" << "12";
        QTest::newRow("one digit") << "8" << "8";
        QTest::newRow("all deleted") << "" << "";
    }

    void numberFieldsTakeDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit *edit = child<QLineEdit>("lineEdit_W");
        edit->clear();
        // Typing goes through the field's input filtering, unlike setText.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
        // The field is read at the next preview; an empty one reads as 0.
        QCOMPARE(window->glyphSettings().width, 32);
        click("pushButton_3");
        // The preview is four pixels per glyph pixel plus one. Width 8 gives 33 and an empty field
        // gives 1, while the height stays 4 × 32 + 1 = 129 from the untouched H field.
        QCOMPARE(window->glyphSettings().width, kept.toInt());
        QCOMPARE(child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).size(),
                 QSize(4 * kept.toInt() + 1, 129));
    }

    void spaceEntriesGiveTheirDivisor_data()
    {
        // Entries 0, 1 and 2 of comboBox_Space map to divisors 2, 3 and 4.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("divisor");
        QTest::newRow("1/2") << 0 << 2;
        QTest::newRow("1/3") << 1 << 3;
        QTest::newRow("1/4") << 2 << 4;
    }

    void spaceEntriesGiveTheirDivisor()
    {
        QFETCH(int, entry);
        QFETCH(int, divisor);
        // Selecting another entry first makes the second setCurrentIndex a real change, even for
        // entry 1, which is the default.
        child<QComboBox>("comboBox_Space")->setCurrentIndex(entry == 1 ? 0 : 1);
        child<QComboBox>("comboBox_Space")->setCurrentIndex(entry);
        QCOMPARE(window->spaceDivisor(), 3);  // read when a maker starts
        ScriptedDialogs dialogs;
        // Cancelling the save dialog is enough. The divisor is read before the dialog, and the run
        // then stops with "Can't save to this file.", the text after the save dialog's record.
        dialogs.answerCancel();
        click("pushButton_MakeFont");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Can't save to this file."}));
        QCOMPARE(window->spaceDivisor(), divisor);
    }

    void scrollBarsShiftAndLog_data()
    {
        // The vertical bar sets y0 = value - 33 and the horizontal bar sets x0 = value - 25. Each
        // change appends one log line, such as value 50 giving "y0=17,pos=50".
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("line");
        QTest::newRow("top") << true << 0 << -33 << "y0=-33,pos=0";
        QTest::newRow("no shift") << true << 33 << 0 << "y0=0,pos=33";
        QTest::newRow("bottom") << true << 50 << 17 << "y0=17,pos=50";
        QTest::newRow("left") << false << 0 << -25 << "x0=-25,pos=0";
        QTest::newRow("right") << false << 50 << 25 << "x0=25,pos=50";
        QTest::newRow("centre") << false << 25 << 0 << "x0=0,pos=25";
    }

    void scrollBarsShiftAndLog()
    {
        QFETCH(bool, vertical);
        QFETCH(int, value);
        QFETCH(int, shift);
        QFETCH(QString, line);
        QScrollBar *bar = child<QScrollBar>(vertical ? "verticalScrollBar" : "horizontalScrollBar");
        // Without the nudge, a bar already at the target value would emit no change and log
        // nothing new.
        if (bar->value() == value)
            bar->setValue(value + 1);  // so that the value below is a change
        bar->setValue(value);
        QCOMPARE(vertical ? window->glyphSettings().y0 : window->glyphSettings().x0, shift);
        // Only the newest log line is checked, because earlier tests' defaults and the nudge add
        // lines before it.
        QCOMPARE(log().split('\n').last(), line);
    }

    void fontSelectionAndView()
    {
        // No answer is queued, so the first font dialog acts as cancelled.
        ScriptedDialogs dialogs;
        // Cancelled: the font stays, the text is rewritten.
        click("pushButton_SelectFont");
        QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::Font);
        QCOMPARE(dialogs.last().title, QString("Select a font"));
        QCOMPARE(window->selectedFont().family(), QString::fromUtf8("宋体"));
        QVERIFY(child<QLineEdit>("lineEdit_FontInformation")->text().startsWith(QString::fromUtf8("宋体-20-")));
        chooseFont(dialogs, "DejaVu Sans", 12);
        QVERIFY(child<QLineEdit>("lineEdit_FontInformation")->text().startsWith("DejaVu Sans-12-"));
        // View at 8 x 8, four bits: both previews are 33 x 33 and centred.
        setSize(8, 8);
        // Entry 2 is the four-bit format. With the 8 × 8 size set above, View gives a 33 × 33
        // preview, 4 × 8 + 1.
        child<QComboBox>("comboBox_PixFormat")->setCurrentIndex(2);
        child<QLineEdit>("lineEdit_CharCode")->setText("W");
        click("pushButton_3");
        QCOMPARE(window->glyphImage().size(), QSize(8, 8));
        QCOMPARE(child<QLabel>("label_ImgUser")->geometry(), QRect(234, 234, 33, 33));
        const QImage user = child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(user.size(), QSize(33, 33));
        // The corner pixel is grey 119 rather than a glyph cell, since cells start inside the
        // one-pixel border.
        QCOMPARE(user.pixel(0, 0), qRgb(119, 119, 119));
        // Each cell holds a four-bit level of its glyph pixel.
        bool someInk = false;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Sampling at 4x + 2, 4y + 2 reads the middle of each four-pixel cell. A four-bit
                // level is spread to 0..255 in steps of 0x11, so level 15 shows as 255.
                const int level = qRed(user.pixel(4 * x + 2, 4 * y + 2));
                QCOMPARE(level % 0x11, 0);
                someInk = someInk || level > 0;
            }
        }
        QVERIFY(someInk);
        // "Code" shows the GB2312 character of BBAA.
        child<QComboBox>("comboBox_ShowBy")->setCurrentIndex(0);
        click("pushButton_3");
        // Any non-null image shows the code path drew something. The exact glyph is compared in
        // previewDrawsTheChosenInput.
        QVERIFY(window->glyphImage() != QImage());
    }

    void previewDrawsTheChosenInput()
    {
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "WenQuanYi Micro Hei", 20);
        child<QLineEdit>("lineEdit_CharCode")->setText(QString::fromUtf8("华"));
        click("pushButton_3");
        const QImage hua = window->glyphImage();
        // measureInkedWidth above 1 shows real ink was drawn, not an empty cell.
        QVERIFY(glyvar::measureInkedWidth(hua) > 1);
        // "Code": View draws the GB2312 character of BBAA, not the character field.
        child<QLineEdit>("lineEdit_CharCode")->setText("W");
        child<QComboBox>("comboBox_ShowBy")->setCurrentIndex(0);
        click("pushButton_3");
        // With "Code" selected, View ignores the new "W" in the character field, so the glyph
        // equals the one drawn for the earlier character.
        QCOMPARE(window->glyphImage(), hua);
        // A cancelled font dialog keeps the font, still draws the character field and
        // redraws both previews.
        const QImage userBefore = child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).toImage();
        const QImage systemBefore = child<QLabel>("label_ImgSystem")->pixmap(Qt::ReturnByValue).toImage();
        // Clearing the records makes the count below cover only the cancelled font dialog.
        dialogs.clear();
        click("pushButton_SelectFont");
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(window->selectedFont().family(), QString("WenQuanYi Micro Hei"));
        const QImage w = window->glyphImage();
        // The glyph now differs from the earlier one, because the character field's "W" is drawn
        // after the cancelled dialog, even with "Code" still selected.
        QVERIFY(w != hua);
        QVERIFY(child<QLabel>("label_ImgUser")->pixmap(Qt::ReturnByValue).toImage() != userBefore);
        QVERIFY(child<QLabel>("label_ImgSystem")->pixmap(Qt::ReturnByValue).toImage() != systemBefore);
        child<QComboBox>("comboBox_ShowBy")->setCurrentIndex(1);
        click("pushButton_3");
        // Switching to "Char" and viewing again gives the same image, which confirms the cancelled
        // dialog drew the character field.
        QCOMPARE(window->glyphImage(), w);
    }

    void asciiFontWithDefaults()
    {
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "DejaVu Sans", 20);
        dialogs.clear();
        // The 20000-byte file is larger than the new font. The size check below then shows the
        // file is replaced, not overwritten in place with old bytes left after it.
        writeFixture(work->path(), "ascii.bin", QByteArray(20000, 'x'));  // a larger older file
        dialogs.answerText(out("ascii.bin"));
        click("pushButton_Ascii");
        QCOMPARE(dialogs.records().first().kind, pelmora::dialogs::Kind::SaveFile);
        QCOMPARE(dialogs.records().first().title, QString("Save bin files"));
        QCOMPARE(dialogs.records().first().request.filter, QString("file(*.bin)"));
        // The first save dialog proposes the relative name ./_Font_.bin.
        QVERIFY(dialogs.records().first().request.directory.endsWith("./_Font_.bin"));
        QCOMPARE(dialogs.texts().mid(1), QStringList({"UniCode Font Lib ok"}));
        const QByteArray file = readAll(out("ascii.bin"));
        // Defaults are a 32 × 32 cell, one bit per pixel, so 104 + 95 × 128 = 12264. Byte 9, the
        // space's width entry, is 10 at this size.
        QCOMPARE(file.size(), 12264);
        QVERIFY(file.startsWith(pelmora::test::hexBytes("41 53 20 20 FF FF FF FF 00")));
        QCOMPARE(int(uchar(file[9])), 10);
        // After a run the Left box is unchecked, both make buttons are enabled again and the
        // progress bar is back to 0.
        QVERIFY(!child<QCheckBox>("checkBox_Left")->isChecked());
        QVERIFY(child<QPushButton>("pushButton_Ascii")->isEnabled());
        QVERIFY(child<QPushButton>("pushButton_MakeFont")->isEnabled());
        QCOMPARE(child<QProgressBar>("progressBar")->value(), 0);
        // The next save dialog opens in the folder of this file.
        dialogs.clear();
        dialogs.answerCancel();
        click("pushButton_Ascii");
        // The proposed path is now the saved file's folder followed by the same ./_Font_.bin name.
        QCOMPARE(dialogs.records().first().request.directory, work->path() + "/./_Font_.bin");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Can't save to this file."}));
    }

    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("target");
        // In one row a plain file stands where a folder is needed. In the other the target path is
        // itself a folder. Neither can be opened for writing.
        QTest::newRow("parent is a file") << "blocker/x.bin";
        QTest::newRow("target is a folder") << "folder.bin";
    }

    void failedWriteIsReported()
    {
        QFETCH(QString, target);
        writeFixture(work->path(), "blocker", "x");
        QDir().mkpath(out("folder.bin"));
        const auto before = snapshotFolder(work->path());
        ScriptedDialogs dialogs;
        dialogs.answerText(out(target));
        click("pushButton_Ascii");
        QCOMPARE(dialogs.texts().mid(1), QStringList({QString::fromUtf8("打开文件失败")}));
        // The folder snapshot must be unchanged, so a failed write leaves no new, partial or
        // temporary file.
        QCOMPARE(snapshotFolder(work->path()), before);
        QVERIFY(child<QPushButton>("pushButton_Ascii")->isEnabled());
    }

    // The path picked in the save dialog follows a symbolic link: the link stays and its
    // target gets the font file (a dangling link's target is created); nothing else is
    // written, beside the link or beside its target.
    void pickedPathFollowsALink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }

    void pickedPathFollowsALink()
    {
        QFETCH(bool, dangling);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + "/font.bin";
        if (!dangling)
            writeFixture(elsewhere.path(), "font.bin", "older font");
        QVERIFY(QFile::link(target, out("ascii.bin")));
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "DejaVu Sans", 20);
        dialogs.clear();
        dialogs.answerText(out("ascii.bin"));
        click("pushButton_Ascii");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"UniCode Font Lib ok"}));
        QVERIFY(QFileInfo(out("ascii.bin")).isSymLink());
        QCOMPARE(readAll(target).size(), 12264);
        // Only the link remains beside the picked path, and only font.bin remains beside the
        // target.
        QCOMPARE(QDir(work->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"ascii.bin"});
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"font.bin"});
    }

    void oversizedGlyphIsRefused()
    {
        // The width of 300 exceeds one byte. The refusal comes after the save dialog, because the
        // message is the text after its record, and no file is created.
        setSize(300, 16);
        ScriptedDialogs dialogs;
        dialogs.answerText(out("big.bin"));
        click("pushButton_Ascii");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Glyph width and height must not exceed 255."}));
        QVERIFY(!QFile::exists(out("big.bin")));
        QVERIFY(child<QPushButton>("pushButton_Ascii")->isEnabled());
    }

    void stringFont()
    {
        // The text holds a, b, space and c with repeats and newlines. Only those four distinct
        // characters end up in the file.
        writeFixture(work->path(), "chars.txt", "ab a\n  b c \n");
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "DejaVu Sans", 12);
        setSize(16, 16);
        dialogs.clear();
        dialogs.answerText(out("chars.txt"));
        dialogs.answerText(out("s.bin"));
        click("pushButton_String");
        QCOMPARE(dialogs.records().at(0).title, QString("Select command txt files"));
        QCOMPARE(dialogs.records().at(0).request.filter, QString("file(*.txt)"));
        // Two dialogs come before the result: the text-file dialog and then the save dialog.
        QCOMPARE(dialogs.texts().mid(2), QStringList({"String Font bin ok"}));
        const QByteArray file = readAll(out("s.bin"));
        // 16 × 16 at one bit gives 32 glyph bytes. With 2 code bytes and 1 width byte each of the
        // 4 characters takes 35 bytes after the 9 fixed bytes.
        QCOMPARE(file.size(), 9 + 4 * 35);
        QCOMPARE(file.left(17), pelmora::test::hexBytes("53 53 10 10 04 00 55 4E 00 61 00 62 00 20 00 63 00"));
        // Making a string font switches the encoding box to UniCode, which also rewrites the start
        // code to 4E00.
        QCOMPARE(child<QComboBox>("comboBox_FCode")->currentText(), QString("UniCode"));
        QCOMPARE(child<QLineEdit>("lineEdit_SCode")->text(), QString("4E00"));
        QVERIFY(!child<QCheckBox>("checkBox_Left")->isChecked());
        QVERIFY(child<QPushButton>("pushButton_String")->isEnabled());
    }

    void stringFontWithoutCharacters_data()
    {
        QTest::addColumn<QString>("textFile");
        QTest::addColumn<QStringList>("messages");
        // Each row names the text file to pick, or none for a cancelled text dialog, and lists the
        // information messages expected. A blank file and a cancelled dialog show none.
        QTest::newRow("blank text") << "blank.txt" << QStringList();
        QTest::newRow("unreadable text") << "missing.txt" << QStringList({"Read fail,please check the path!"});
        QTest::newRow("text file is a folder") << "folder.txt" << QStringList({"Read fail,please check the path!"});
        QTest::newRow("text dialog cancelled") << "" << QStringList();
    }

    void stringFontWithoutCharacters()
    {
        QFETCH(QString, textFile);
        QFETCH(QStringList, messages);
        writeFixture(work->path(), "blank.txt", "  \n\n \n");
        QDir().mkpath(out("folder.txt"));
        const auto before = snapshotFolder(work->path());
        ScriptedDialogs dialogs;
        // An empty name means the text-file dialog is cancelled rather than answered.
        if (textFile.isEmpty())
            dialogs.answerCancel();
        else
            dialogs.answerText(out(textFile));
        if (!messages.isEmpty())
            dialogs.answerButton(QMessageBox::Ok);  // the message box takes its answer in turn
        // The save dialog still opens in every row, so its answer is queued last.
        dialogs.answerText(out("s.bin"));
        click("pushButton_String");
        // Every queued answer was consumed, so each row opened exactly the dialogs it scripted.
        QVERIFY(!dialogs.pendingAnswers());
        QStringList shown;
        for (const auto &record : dialogs.records()) {
            if (record.kind == pelmora::dialogs::Kind::Information)
                shown << record.text;
        }
        QCOMPARE(shown, messages);
        QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::SaveFile);
        // Although the save dialog was answered, nothing was written.
        QCOMPARE(snapshotFolder(work->path()), before);
        QVERIFY(!child<QCheckBox>("checkBox_Left")->isChecked());
    }

    void convertAllChecksTheCodes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // Each row expects the single message shown before any save dialog. With both codes short,
        // the start code is reported.
        QTest::newRow("short start") << "A1A" << "F7FE" << "Start code number is less 4.";
        QTest::newRow("short start and end") << "A1A" << "F7" << "Start code number is less 4.";
        QTest::newRow("short end") << "A1A0" << "F7F" << "End code number is less 4.";
        QTest::newRow("reversed") << "A2A0" << "A1A0" << "Error for start code > end code. And stop.";
        QTest::newRow("below GB2312") << "A19F" << "F7FE" << "Font Start Code is less 0xA1A0";
    }

    void convertAllChecksTheCodes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        child<QLineEdit>("lineEdit_SCode")->setText(start);
        child<QLineEdit>("lineEdit_ECode")->setText(end);
        const QString logBefore = log();
        ScriptedDialogs dialogs;
        click("pushButton_MakeFont");
        QCOMPARE(dialogs.texts(), QStringList({message}));
        // A refused run adds nothing to the log.
        QCOMPARE(log(), logBefore);
        QVERIFY(child<QPushButton>("pushButton_MakeFont")->isEnabled());
    }

    void convertAllMakesTheEncoding_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("logText");
        QTest::addColumn<QString>("done");
        // Each 16 × 16 one-bit glyph is 32 bytes. Unicode entries take one more byte each, g + 1.
        const qint64 g = 32;  // 16 x 16, 1 bit
        // GB2312 stores 94 slots per row, BIG5 160 and GBK 192 after the 95 ASCII slots. The
        // Unicode rows store one entry per code, so 4E00 to 4E09 is 10 entries.
        QTest::newRow("GB2312") << 0 << "A1A0" << "A2FE" << 104 + (95 + 2 * 94) * g << "page:A1,endpage:A2"
                                << "GB2312 Font Lib ok";
        QTest::newRow("BIG5") << 1 << "A140" << "A1FF" << 104 + (95 + 160) * g << "y0=-7,pos=26\nmaxPage=A2,minPage=A1"
                              << "BIG5 Font Lib ok";
        // The GBK log is its width list. This range lacks row A3, so the list is only the brace
        // lines.
        QTest::newRow("GBK") << 2 << "8140" << "81FE" << 104 + (95 + 192) * g << "{0,\n};" << "GBK Font Lib ok";
        QTest::newRow("UniCode") << 3 << "4E00" << "4E09" << 104 + (10 + 95) * (g + 1)
                                 << "y0=-7,pos=26\nUnicode start:4E00\nUnicode end:4E09\nUnicode nmuber:10"
                                 << "UniCode Font Lib ok";
        QTest::newRow("UniCode one code") << 3 << "4E00" << "4E00" << 104 + (1 + 95) * (g + 1)
                                          << "y0=-7,pos=26\nUnicode start:4E00\nUnicode end:4E00\nUnicode nmuber:1"
                                          << "UniCode Font Lib ok";
        // A single code still stores its whole row of 94 slots.
        QTest::newRow("GB2312 one code") << 0 << "B0A1" << "B0A1" << 104 + (95 + 94) * g << "page:B0,endpage:B0"
                                         << "GB2312 Font Lib ok";
    }

    void convertAllMakesTheEncoding()
    {
        QFETCH(int, encoding);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint64, size);
        QFETCH(QString, logText);
        QFETCH(QString, done);
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "WenQuanYi Micro Hei", 12);
        setSize(16, 16);
        child<QComboBox>("comboBox_FCode")->setCurrentIndex(encoding);
        child<QLineEdit>("lineEdit_SCode")->setText(start);
        child<QLineEdit>("lineEdit_ECode")->setText(end);
        dialogs.clear();
        dialogs.answerText(out("f.bin"));
        click("pushButton_MakeFont");
        QCOMPARE(dialogs.texts().mid(1), QStringList({done}));
        const QByteArray file = readAll(out("f.bin"));
        QCOMPARE(qint64(file.size()), size);
        pelmora::fontbin::Header header;
        QVERIFY(pelmora::fontbin::parseHeader(file, &header));
        // The parsed header must predict the file's own size through fb's expectedFileSize.
        QCOMPARE(pelmora::fontbin::expectedFileSize(header), size);
        // The log's lines end in CRLF, so the carriage returns are dropped before comparing.
        QCOMPARE(log().replace("\r", ""), logText);
        QCOMPARE(child<QProgressBar>("progressBar")->value(), 0);
        QVERIFY(!child<QCheckBox>("checkBox_Left")->isChecked());
    }

    void cancelledSaveLeavesTheLog_data()
    {
        QTest::addColumn<int>("encoding");
        // One row per entry of comboBox_FCode, each checked with a cancelled save dialog.
        QTest::newRow("UniCode") << 3;
        QTest::newRow("GB2312") << 0;
        QTest::newRow("BIG5") << 1;
        QTest::newRow("GBK") << 2;
    }

    void cancelledSaveLeavesTheLog()
    {
        QFETCH(int, encoding);
        child<QComboBox>("comboBox_FCode")->setCurrentIndex(encoding);
        ScriptedDialogs dialogs;
        dialogs.answerCancel();
        click("pushButton_MakeFont");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Can't save to this file."}));
        // A cancelled save leaves the log at its single default line for every encoding, so no
        // maker wrote its log lines.
        QCOMPARE(log(), QString("y0=-7,pos=26"));
    }

    void oversizedFontIsRefused_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("format");
        // At 255 × 255 with the given pixel format, these ranges are too large. The refusal "The
        // font file would hold …" comes before any save dialog.
        QTest::newRow("UniCode whole plane, 8 bits") << 3 << "0000" << "FFFF" << 3;
        QTest::newRow("GBK whole, aRGB4444") << 2 << "8140" << "FEFE" << 4;
    }

    void oversizedFontIsRefused()
    {
        QFETCH(int, encoding);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, format);
        setSize(255, 255);
        child<QComboBox>("comboBox_PixFormat")->setCurrentIndex(format);
        child<QComboBox>("comboBox_FCode")->setCurrentIndex(encoding);
        child<QLineEdit>("lineEdit_SCode")->setText(start);
        child<QLineEdit>("lineEdit_ECode")->setText(end);
        const auto before = snapshotFolder(work->path());
        ScriptedDialogs dialogs;
        click("pushButton_MakeFont");
        // A single record shows the size check runs before the save dialog is opened.
        QCOMPARE(dialogs.count(), 1);  // the message only: no save dialog
        QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::Information);
        QVERIFY(dialogs.last().text.startsWith("The font file would hold "));
        QCOMPARE(snapshotFolder(work->path()), before);
        // After the refusal both make buttons are enabled again.
        QVERIFY(child<QPushButton>("pushButton_MakeFont")->isEnabled());
        QVERIFY(child<QPushButton>("pushButton_Ascii")->isEnabled());
    }

    void secondStartIsRefusedWhileMaking()
    {
        ScriptedDialogs dialogs;
        chooseFont(dialogs, "WenQuanYi Micro Hei", 12);
        setSize(16, 16);
        // A3FE makes three GB2312 rows from the default A1A0, so the run is long enough to yield
        // to the event loop.
        child<QLineEdit>("lineEdit_ECode")->setText("A3FE");
        dialogs.clear();
        bool busy = false;
        // Runs while the maker lets the window handle its events.
        QTimer::singleShot(0, window.get(), [&] {
            busy = window->isMaking() && !child<QPushButton>("pushButton_MakeFont")->isEnabled();
            // The string maker is started by name while the first run is going. It must refuse
            // with its message and open no dialog of its own.
            QMetaObject::invokeMethod(window.get(), "on_pushButton_String_clicked");
        });
        dialogs.answerText(out("f.bin"));
        click("pushButton_MakeFont");
        QVERIFY(busy);
        QCOMPARE(dialogs.texts().mid(1),
                 QStringList({"A font is being made; wait until it ends.", "GB2312 Font Lib ok"}));
        // The first run still completes in full: 104 + (95 + 3 × 94) × 32 bytes.
        QCOMPARE(readAll(out("f.bin")).size(), 104 + (95 + 3 * 94) * 32);
    }
};

QTEST_MAIN(TestFontMakerWindow)
#include "tst_window.moc"
