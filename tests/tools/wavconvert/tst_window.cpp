/*
 * Drives the converter's main window through its widgets, with scripted dialogs and real files in
 * temporary folders. Each test gets a fresh program folder holding wavfiledir.ini, a work folder
 * with wav/ and out/ below it, and a new window. Opening a file queues the path as the file
 * dialog's answer and clicks the input button. ScriptedDialogs records every dialog in order, and
 * most checks skip the first record, the open or save dialog, to compare the messages that follow.
 * Output folders are compared by snapshot before and after, to show that a refused or failed run
 * writes nothing.
 */
#include "tests/support/childwidget.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"
#include "tests/tools/wavconvert/wavfixture.h"
#include "tools/wavconvert/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using pelmora::test::OpenWatch;
using pelmora::test::ScriptedDialogs;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;
using namespace wavfixture;

namespace {
// 1,000 data bytes of 16-bit mono samples at 22,050 Hz: 500 samples of value 1000.
QByteArray monoSamples()
{
    QByteArray data;
    for (int i = 0; i < 500; ++i)
        data += u16(1000);
    return data;
}
}  // namespace

class TestWavConvertWindow : public QObject
{
    Q_OBJECT
private:
    // Program folder passed to the window; it holds wavfiledir.ini, which the window reads when
    // built and writes when destroyed.
    std::unique_ptr<QTemporaryDir> programDir;
    // Work folder that holds the input files under wav/ and the outputs under out/.
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<sondrel::MainWindow> window;

    template <typename T>
    T *child(const char *name)
    {
        // Finds a widget of the window by its object name.
        return pelmora::test::childNamed<T>(window.get(), name);
    }

    QString wavDir() const { return work->path() + "/wav/"; }
    QString outDir() const { return work->path() + "/out/"; }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    void open(ScriptedDialogs &dialogs, const QString &file)
    {
        // The answer is queued before the click, so the file dialog that the click opens takes it.
        dialogs.answerText(file);
        click("pushButton_Input");
    }

    QStringList listTexts()
    {
        QStringList texts;
        auto *list = child<QListWidget>("listWidget");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        // Sorted because the folder walk gives entries in no fixed order.
        texts.sort();
        return texts;
    }

private slots:
    void init()
    {
        programDir.reset(new QTemporaryDir);
        work.reset(new QTemporaryDir);
        // Only out/ is made here; writeFixture creates wav/ with the first file written into it.
        QDir().mkpath(outDir());
        // The folder file must exist with two empty lines before the window is built, or the
        // constructor reports the missing file.
        writePelmoraIni("", "");
        window.reset(new sondrel::MainWindow(programDir->path()));
    }

    // Destroying the window makes it write wavfiledir.ini, as remembersFoldersOnClose checks.
    void cleanup() { window.reset(); }

    void writePelmoraIni(const QByteArray &wav, const QByteArray &bin)
    {
        // The first line is the WAV folder and the second the bin folder, each ending in CRLF.
        writeFixture(programDir->path(), "wavfiledir.ini", wav + "\r\n" + bin + "\r\n");
    }

    void startsWithItsDefaults()
    {
        QCOMPARE(window->windowTitle(), QString("Sondrel V2.00"));
        QCOMPARE(child<QComboBox>("comboBox_Channel")->currentText(), QString("Left channel"));
        QCOMPARE(child<QComboBox>("comboBox_BitsSample")->currentText(), QString("16bits"));
        QCOMPARE(child<QComboBox>("comboBox_Speed")->currentText(), QString("1:1"));
        QCOMPARE(child<QComboBox>("comboBox_Gain")->currentText(), QString("1.0"));
        QCOMPARE(child<QComboBox>("comboBox_Gain")->count(), 16);
        QCOMPARE(child<QComboBox>("comboBox_Gain")->itemText(15), QString("2.0"));
        QVERIFY(child<QCheckBox>("checkBox_PWMVal")->isChecked());
        QVERIFY(!child<QCheckBox>("checkBox_AlltoOne")->isChecked());
    }

    void firstStartWithoutFolderFile()
    {
        window.reset();
        // Without a folder file the window shows one "Message" box naming the path, and on close
        // writes two empty CRLF lines.
        QFile::remove(programDir->path() + "/wavfiledir.ini");
        ScriptedDialogs dialogs;
        window.reset(new sondrel::MainWindow(programDir->path()));
        QCOMPARE(dialogs.texts(), QStringList({"Open " + programDir->path() + "/wavfiledir.ini fail"}));
        QCOMPARE(dialogs.last().title, QString("Message"));
        window.reset();
        QCOMPARE(readAll(programDir->path() + "/wavfiledir.ini"), QByteArray("\r\n\r\n"));
    }

    void readsFolderFileTrimmed_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("wavFolder");
        QTest::addColumn<QString>("binFolder");
        // Both folder lines are trimmed of spaces and tabs, lines after the second are ignored,
        // and LF endings work too. A single line leaves the bin folder empty.
        QTest::newRow("one line") << QByteArray("  /tmp/in/  ") << "/tmp/in/" << "";
        QTest::newRow("two lines with blanks") << QByteArray(" /tmp/in/\t\r\n\t/tmp/out/ \r\nmore\r\n") << "/tmp/in/"
                                               << "/tmp/out/";
        QTest::newRow("LF lines") << QByteArray("/a/\n/b/\n") << "/a/" << "/b/";
    }

    void readsFolderFileTrimmed()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, wavFolder);
        QFETCH(QString, binFolder);
        window.reset();
        writeFixture(programDir->path(), "wavfiledir.ini", ini);
        window.reset(new sondrel::MainWindow(programDir->path()));
        QCOMPARE(window->wavFolder(), wavFolder);
        QCOMPARE(window->binFolder(), binFolder);
    }

    void opensAndListsWavFiles()
    {
        // The listing walks the chosen file's folder with its sub-folders. It matches .wav in any
        // case, skips other suffixes and shows paths relative to that folder.
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "sub/b.WAV", wav(2, 8, 8000, QByteArray(10, '\x80')));
        writeFixture(wavDir(), "c.mp3", "x");
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        QCOMPARE(dialogs.records().first().title, QString("Select wav files"));
        QCOMPARE(dialogs.records().first().request.filter, QString("file(*.wav)"));
        QCOMPARE(listTexts(), QStringList({"a.wav", "sub/b.WAV"}));
        QCOMPARE(child<QListWidget>("listWidget")->currentItem()->text(), QString("a.wav"));
        // 1044 is the 44-byte head plus 1000 data bytes. The average of 44100 is 22050 samples of
        // 2 bytes, and at the default left channel and 16 bits the bin size stays at 1000.
        QCOMPARE(child<QLabel>("label_FileSize")->text(), QString("1044"));
        QCOMPARE(child<QLabel>("label_WavSize")->text(), QString("1000"));
        QCOMPARE(child<QLabel>("label_SamplesPerSec")->text(), QString("22050"));
        QCOMPARE(child<QLabel>("label_AvgBytes")->text(), QString("44100"));
        QCOMPARE(child<QLabel>("label_WavChannel")->text(), QString("1"));
        QCOMPARE(child<QLabel>("label_BitsSample")->text(), QString("16"));
        QCOMPARE(child<QLabel>("label_Format")->text(), QString("1"));
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("1000"));
        // Clicking an entry reads it.
        auto *list = child<QListWidget>("listWidget");
        QListWidgetItem *sub = list->findItems("sub/b.WAV", Qt::MatchExactly).value(0);
        QVERIFY(sub);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(sub).center());
        // b.WAV has 10 bytes over two 8-bit channels, so the left channel keeps 5.
        QCOMPARE(child<QLabel>("label_WavChannel")->text(), QString("2"));
        QCOMPARE(child<QLabel>("label_WavSize")->text(), QString("10"));
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("5"));
        // Choosing the file of the sub-folder makes that folder the list's root.
        open(dialogs, wavDir() + "sub/b.WAV");
        QCOMPARE(listTexts(), QStringList({"b.WAV"}));
        QCOMPARE(window->wavFolder(), wavDir() + "sub/");
        // Reading an 8-bit file switches the bit box to "8bits".
        QCOMPARE(child<QComboBox>("comboBox_BitsSample")->currentText(), QString("8bits"));
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("5"));
    }

    void cancelledOpenEmptiesTheList()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        // A cancelled open dialog empties the list. Convert then does nothing and opens no dialog.
        dialogs.answerCancel();
        click("pushButton_Input");
        QCOMPARE(child<QListWidget>("listWidget")->count(), 0);
        dialogs.clear();
        click("pushButton_Convert");
        QCOMPARE(dialogs.count(), 0);
    }

    void reportsUnsupportedFormats_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("channelEnabled");
        QTest::addColumn<bool>("bitsEnabled");
        // Any size but 16 bits at "16bits" also gets the warning meant for 8-bit files.
        QTest::newRow("24 bits stereo") << 2 << 24
                                        << QStringList({"Can't support 24 BitsPerSample wav files",
                                                        "8bits wav files,Please didn't select 16bits bin data"})
                                        << true << false;
        QTest::newRow("four channels") << 4 << 16 << QStringList({"Can't support 4 channels wav files"}) << false
                                       << true;
    }

    void reportsUnsupportedFormats()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(QStringList, messages);
        QFETCH(bool, channelEnabled);
        QFETCH(bool, bitsEnabled);
        writeFixture(wavDir(), "odd.wav", wav(channels, bits, 8000, QByteArray(48, '\0')));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "odd.wav");
        QCOMPARE(dialogs.texts().mid(1), messages);
        QCOMPARE(child<QComboBox>("comboBox_Channel")->isEnabled(), channelEnabled);
        QCOMPARE(child<QComboBox>("comboBox_BitsSample")->isEnabled(), bitsEnabled);
    }

    void convertsSelectedFile_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("binSize");
        QTest::addColumn<int>("channelBefore");
        // Resolution index 1 is "16bits" and 0 is "8bits". Sizes are 1000 + 102 for the 16-bit
        // tail, and 500 + 256 for the two 8-bit ramps.
        QTest::newRow("16bits") << 1 << 1102 << 0;
        QTest::newRow("8bits") << 0 << 756 << 0;
        // The reading inside the conversion puts the box back at "Left channel".
        QTest::newRow("16bits, box at Two channel") << 1 << 1102 << 2;
        QTest::newRow("8bits, box at Right channel") << 0 << 756 << 1;
    }

    void convertsSelectedFile()
    {
        QFETCH(int, resolution);
        QFETCH(int, binSize);
        QFETCH(int, channelBefore);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        // A longer older file at the target must end up exactly the new size, so the write
        // truncates it.
        writeFixture(outDir(), "door.bin", QByteArray(5000, 'o'));  // replaced whole
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        child<QComboBox>("comboBox_BitsSample")->setCurrentIndex(resolution);
        child<QComboBox>("comboBox_Channel")->setCurrentIndex(channelBefore);
        dialogs.clear();
        dialogs.answerText(outDir() + "door.bin");
        click("pushButton_Convert");
        QCOMPARE(dialogs.records().first().kind, pelmora::dialogs::Kind::SaveFile);
        QCOMPARE(dialogs.records().first().title, QString("Save bin files"));
        // The save dialog is offered "./Wav-*.bin" as its starting directory.
        QCOMPARE(dialogs.records().first().request.directory, QString("./Wav-*.bin"));
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        const QByteArray bin = readAll(outDir() + "door.bin");
        QCOMPARE(bin.size(), binSize);
        if (resolution == 1) {
            QByteArray tail;
            for (int i = 0; i < 50; ++i)
                tail += u16(32112 - 655 * i);
            tail += u16(0);
            QCOMPARE(bin.right(102), tail);
            // The first word is the sample 1000 with the PWM offset 0x7FFF added; the fade and
            // tail touch only the end.
            QCOMPARE(bin.left(2), u16(1000 + 0x7FFF));
        } else {
            QCOMPARE(bin.left(3), QByteArray("\x00\x01\x02", 3));
            // Byte 128 is the first data byte after the 128-byte ramp: the high byte 3 of 1000
            // plus the offset 127.
            QCOMPARE(bin.at(128), char(3 + 127));  // high byte of 1000 is 3
            QCOMPARE(bin.right(3), QByteArray("\x02\x01\x00", 3));
        }
        const QString bits = resolution == 1 ? "16,  //16bits every sample" : "8,   //8bits every sample";
        QCOMPARE(readAll(outDir() + "door-Addr.txt"),
                 QString("{    //" + wavDir() + "a.wav\r\n1,   //Sound channel number\r\n" + bits
                         + "\r\n22050,//Samples number per-second\r\n" + QString::number(binSize)
                         + "//The bytes of Bin_File_Data_Size \r\n};\r\n")
                     .toLocal8Bit());
        // A successful conversion sets the bin folder to the folder of the saved file.
        QCOMPARE(window->binFolder(), outDir());
        QCOMPARE(child<QComboBox>("comboBox_Channel")->currentText(), QString("Left channel"));
    }

    void otherFormatTagIsShownAndConverted()
    {
        QByteArray file = wav(1, 16, 22050, monoSamples());
        // Bytes 20 and 21 hold the format tag of the fmt chunk.
        file[20] = char(0xFE);  // WAVE_FORMAT_EXTENSIBLE, 16-bit samples
        file[21] = char(0xFF);
        writeFixture(wavDir(), "ext.wav", file);
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "ext.wav");
        // The tag 0xFFFE is shown as 65534 and the file is still converted as 16-bit PCM.
        QCOMPARE(child<QLabel>("label_Format")->text(), QString("65534"));
        dialogs.clear();
        dialogs.answerText(outDir() + "ext.bin");
        click("pushButton_Convert");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        QCOMPARE(readAll(outDir() + "ext.bin").size(), 1102);
    }

    void sizeWithoutCurrentEntryIsNotDoubled()
    {
        writeFixture(wavDir(), "b.wav", wav(1, 8, 8000, QByteArray(10, '\x80')));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "b.wav");
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("10"));
        dialogs.answerCancel();
        click("pushButton_Input");  // the list is emptied; the fields of b.wav stay
        dialogs.clear();
        QComboBox *bits = child<QComboBox>("comboBox_BitsSample");
        // activated is emitted by hand because setCurrentIndex alone does not emit it, and the
        // window reacts to activated.
        bits->setCurrentIndex(1);
        emit bits->activated(1);
        // With the list emptied, picking "16bits" for the still-shown 8-bit file gives no warning
        // and keeps the size at 10.
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("10"));
        // With a current entry the size is doubled after the warning.
        open(dialogs, wavDir() + "b.wav");
        bits->setCurrentIndex(1);
        emit bits->activated(1);
        QCOMPARE(dialogs.last().text, QString("8bits wav files,Please didn't select 16bits bin data"));
        QCOMPARE(child<QLabel>("label_BinSize")->text(), QString("20"));
    }

    void allFilesCarryTheBoxesOfAFileForward()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 8, 8000, QByteArray(10, '\x90')));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        // The 8-bit file first (the folder walk gives no fixed order).
        auto *list = child<QListWidget>("listWidget");
        // b.wav is moved to the top so the 8-bit file is converted first.
        QListWidgetItem *eight = list->takeItem(list->row(list->findItems("b.wav", Qt::MatchExactly).value(0)));
        list->insertItem(0, eight);
        // Channel index 2 is "Two channel". PWM is switched off, so the bytes pass through without
        // an offset.
        child<QComboBox>("comboBox_Channel")->setCurrentIndex(2);
        child<QCheckBox>("checkBox_PWMVal")->setChecked(false);
        dialogs.clear();
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        // Reading b.wav resets the channel box to "Left channel" and sets "8bits". These values
        // carry over to the next entry.
        QCOMPARE(child<QComboBox>("comboBox_Channel")->currentText(), QString("Left channel"));
        QCOMPARE(child<QComboBox>("comboBox_BitsSample")->currentText(), QString("8bits"));
        QCOMPARE(readAll(outDir() + "s.bin"), QByteArray(10, '\x90'));
        // a.wav after it is converted at "8bits": its 500 high bytes.
        QCOMPARE(readAll(outDir() + "s-1.bin"), QByteArray(500, '\x03'));
        QVERIFY(readAll(outDir() + "s-1-Addr.txt").contains("1,   //Sound channel number\r\n8,   //8bits every sample"));
    }

    void emptyEntryEndsAllFilesWithoutOutput()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        // An empty entry stops the run before anything is written, and the button is enabled
        // again.
        child<QListWidget>("listWidget")->addItem(QString());
        dialogs.clear();
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.count(), 1);  // the save dialog, no "OK"
        QVERIFY(snapshotFolder(outDir()).isEmpty());
        QVERIFY(child<QPushButton>("pushButton_CvertAll")->isEnabled());
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("messages");
        const QByteArray good = wav(1, 16, 22050, monoSamples());
        QTest::newRow("truncated") << good.left(600)
                                   << QStringList({"Truncated wav file: %1", "Fail to scan wav file"});
        QTest::newRow("no data chunk") << wav(1, 16, 22050, {}, chunk("LIST", "INFO"), false)
                                       << QStringList({"No data chunk in %1", "Fail to scan wav file"});
        QTest::newRow("cut in the head") << good.left(20)
                                         << QStringList({"Not a complete wav file: %1", "Fail to scan wav file"});
        QTest::newRow("two channels of a four-channel file")
            << QByteArray()
            << QStringList({"Can't support 4 channels wav files", "Don't support this format!", "Fail to scan wav file"});
    }

    void badInputWritesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, messages);
        // a.wav has four channels; rows with a file overwrite it after it has been listed. The
        // empty row keeps it and picks both channels, which extraction refuses.
        writeFixture(wavDir(), "a.wav", wav(4, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        if (file.isEmpty()) {
            child<QComboBox>("comboBox_Channel")->setCurrentIndex(2);
        } else {
            writeFixture(wavDir(), "a.wav", file);
        }
        dialogs.clear();
        writeFixture(outDir(), "keep.bin", "old");
        const auto before = snapshotFolder(outDir());
        dialogs.answerText(outDir() + "keep.bin");
        click("pushButton_Convert");
        QStringList expected;
        for (const QString &m : messages)
            expected << (m.contains("%1") ? m.arg(wavDir() + "a.wav") : m);
        QCOMPARE(dialogs.texts().mid(1), expected);
        // The snapshot includes keep.bin with its old content, so the refused run must not open
        // the target for writing.
        QCOMPARE(snapshotFolder(outDir()), before);
    }

    // A WAV file's name is outside text: a message naming a broken file whose name holds an
    // <img> tag naming a picture outside shows the path as written, and the box showing it
    // opens nothing the tag names.
    void brokenWavNamedWithMarkupIsReportedAsWritten_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QByteArray good = wav(1, 16, 22050, monoSamples());
        QTest::newRow("cut in the head") << good.left(20) << "Not a complete wav file: %1";
        QTest::newRow("no data chunk") << wav(1, 16, 22050, {}, chunk("LIST", "INFO"), false) << "No data chunk in %1";
        QTest::newRow("truncated") << good.left(600) << "Truncated wav file: %1";
    }

    void brokenWavNamedWithMarkupIsReportedAsWritten()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QTemporaryDir outside;
        const QString secret = outside.path() + "/secret.png";
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(secret));
        // Slashes in the picture path are written as %2F so the whole tag stays one file name
        // inside the WAV folder.
        const QString name = "<img src=file:" + QString(secret).replace('/', "%2F") + ">.wav";
        const QString path = writeFixture(wavDir(), name, file);
        OpenWatch watch(secret);
        QVERIFY(watch.isValid());
        ScriptedDialogs dialogs;
        open(dialogs, path);
        QVERIFY(dialogs.count() >= 2);
        const ScriptedDialogs::Record &record = dialogs.records().at(1);
        // The shown text is the plain message with the path, markup and all.
        QCOMPARE(record.shown, message.arg(path));
        // The box as the real dialog makes it from the request, drawn.
        QMessageBox box(QMessageBox::Information, record.title, record.text);
        // The box takes the text format from the request, and grab() draws it, which would load
        // the picture if the tag were rendered.
        box.setTextFormat(record.request.textFormat);
        box.grab();
        QVERIFY2(!watch.opened(), "the picture the name's tag names was opened");
    }

    void missingWavWritesNothing()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        // Removing the file after listing makes the conversion fail to open it, with two messages
        // and no output.
        QFile::remove(wavDir() + "a.wav");
        dialogs.clear();
        dialogs.answerText(outDir() + "x.bin");
        click("pushButton_Convert");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Open fail: " + wavDir() + "a.wav", "Fail to scan wav file"}));
        QVERIFY(snapshotFolder(outDir()).isEmpty());
    }

    // A listed file reached through a symbolic link made after the listing, at the file
    // itself or at a sub-folder on its way below the chosen folder, to a WAV file of the same
    // name outside: it reads as a missing file. Clicking it shows nothing, a conversion
    // refuses it and writes nothing, and the outside file is never opened.
    void listedEntryReachedThroughALinkIsNotRead_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("linkAt");
        QTest::addColumn<QString>("action");
        const struct {
            const char *row, *entry, *linkAt;
        } places[] = {{"link at the file", "a.wav", "a.wav"},
                      {"link at its sub-folder", "sub/a.wav", "sub"},
                      {"link at the file of a sub-folder", "sub/a.wav", "sub/a.wav"},
                      {"link two levels up", "sub/deeper/a.wav", "sub"}};
        for (const auto &place : places) {
            for (const char *action : {"pushButton_Convert", "pushButton_CvertAll", "click"}) {
                // Each of the four link places is run with each of the three actions, giving
                // twelve rows.
                QTest::addRow("%s, %s", place.row, action) << place.entry << place.linkAt << action;
            }
        }
    }

    void listedEntryReachedThroughALinkIsNotRead()
    {
        QFETCH(QString, entry);
        QFETCH(QString, linkAt);
        QFETCH(QString, action);
        writeFixture(wavDir(), "keep.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), entry, wav(1, 16, 22050, monoSamples()));
        // The outside folder holds the same path below the link as the folder did.
        QTemporaryDir outside;
        // below is the part of the entry under the link; it is empty when the link replaces the
        // file itself.
        const QString below = entry.mid(linkAt.size() + 1);
        // The outside file holds two samples at 8000 Hz, so reading it would show values that
        // differ from keep.wav's.
        const QString secret = below.isEmpty() ? writeFixture(outside.path(), "a.wav", wav(1, 16, 8000, words({7, 7})))
                                               : writeFixture(outside.path(), below, wav(1, 16, 8000, words({7, 7})));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "keep.wav");
        QVERIFY(listTexts().contains(entry));
        // A file link needs the file removed; a folder link needs the whole folder removed.
        QVERIFY(linkAt == entry ? QFile::remove(wavDir() + linkAt) : QDir(wavDir() + linkAt).removeRecursively());
        QVERIFY(QFile::link(below.isEmpty() ? secret : outside.path(), wavDir() + linkAt));
        OpenWatch watch(secret);
        QVERIFY(watch.isValid());
        dialogs.clear();
        auto *list = child<QListWidget>("listWidget");
        QListWidgetItem *item = list->findItems(entry, Qt::MatchExactly).value(0);
        QVERIFY(item);
        if (action == "click") {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            QVERIFY(dialogs.texts().isEmpty());
            // The labels still hold keep.wav's values of 22050 and 1000, so the clicked entry was
            // not read.
            QCOMPARE(child<QLabel>("label_SamplesPerSec")->text(), QString("22050"));
            QCOMPARE(child<QLabel>("label_WavSize")->text(), QString("1000"));
        } else {
            list->setCurrentItem(item);
            dialogs.answerText(outDir() + "x.bin");
            click(action.toLatin1().constData());
            const QString failure = action == "pushButton_Convert" ? QStringLiteral("Fail to scan wav file")
                                                                   : QStringLiteral("Fail to scan a wav file");
            QCOMPARE(dialogs.texts().mid(1), QStringList({"Open fail: " + wavDir() + entry, failure}));
            QVERIFY(snapshotFolder(outDir()).isEmpty());
        }
        QVERIFY(!watch.opened());
    }

    // A backslash is a character of a file name: a listed file whose name holds one is read
    // when clicked.
    void listedEntryWithABackslashIsRead()
    {
        writeFixture(wavDir(), "keep.wav", wav(1, 16, 22050, monoSamples()));
        // The name holds backslashes and dots as plain characters and is one file in the WAV
        // folder.
        writeFixture(wavDir(), "x\\..\\a.wav", wav(1, 16, 8000, words({7, 7})));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "keep.wav");
        QCOMPARE(child<QLabel>("label_SamplesPerSec")->text(), QString("22050"));
        auto *list = child<QListWidget>("listWidget");
        QListWidgetItem *item = list->findItems("x\\..\\a.wav", Qt::MatchExactly).value(0);
        QVERIFY(item);
        dialogs.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QVERIFY(dialogs.texts().isEmpty());
        // 8000 comes from the backslashed file, so it was read.
        QCOMPARE(child<QLabel>("label_SamplesPerSec")->text(), QString("8000"));
    }

    void unwritableOutputIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        // One row writes under a plain file used as a folder; the other writes to a path that is a
        // folder.
        QTest::newRow("parent is a file") << "blocker/x.bin";
        QTest::newRow("target is a folder") << "folder.bin";
    }

    void unwritableOutputIsRefused()
    {
        QFETCH(QString, target);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(outDir(), "blocker", "x");
        QDir().mkpath(outDir() + "folder.bin");
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        const auto before = snapshotFolder(outDir());
        dialogs.clear();
        dialogs.answerText(outDir() + target);
        click("pushButton_CvertAll");
        // Both cases give "Openfail!" and leave the output folder unchanged.
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Openfail!"}));
        QCOMPARE(snapshotFolder(outDir()), before);
    }

    void convertsAllIntoSeparateFiles()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 11025, words({1, 2})));
        writeFixture(wavDir(), "c.wav", wav(1, 16, 8000, words({3})));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        QStringList order;
        auto *list = child<QListWidget>("listWidget");
        for (int i = 0; i < list->count(); ++i)
            order << list->item(i)->text();
        dialogs.clear();
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        const QStringList bins{"s.bin", "s-1.bin", "s-2.bin"};
        const QStringList texts{"s-Addr.txt", "s-1-Addr.txt", "s-2-Addr.txt"};
        // Three bin files and three address texts, numbered from the picked name: s, s-1, s-2.
        QCOMPARE(snapshotFolder(outDir()).keys().size(), 6);
        for (int k = 0; k < 3; ++k) {
            const QByteArray bin = readAll(outDir() + bins[k]);
            // No ramps and no tail in the separate files; the PWM offset still applies.
            const int expectedSize = order[k] == "a.wav" ? 1000 : order[k] == "b.wav" ? 4 : 2;
            QCOMPARE(bin.size(), expectedSize);
            const QByteArray text = readAll(outDir() + texts[k]);
            QVERIFY(text.startsWith(("{    //" + wavDir() + order[k] + "\r\n").toLocal8Bit()));
            // In separate mode each address text ends after the rate line, with no size line or
            // closing brace.
            QVERIFY(text.endsWith("//Samples number per-second\r\n"));
        }
    }

    void convertsAllIntoOneFile()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 11025, words({1, 2})));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        child<QCheckBox>("checkBox_AlltoOne")->setChecked(true);
        dialogs.clear();
        dialogs.answerText(outDir() + "one.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        // Each entry in the one file gets its data plus the 102-byte tail: 1000 + 102 and 4 + 102.
        QCOMPARE(readAll(outDir() + "one.bin").size(), 1102 + 4 + 102);
        const QByteArray text = readAll(outDir() + "one-Addr.txt");
        QCOMPARE(text.count("};\r\n"), 2);
        QVERIFY(text.contains("1102//The bytes of Bin_File_Data_Size \r\n"));
        // Each entry's record gives its own share, 1102 and 106, and closes with its own "};".
        QVERIFY(text.contains("106//The bytes of Bin_File_Data_Size \r\n"));
    }

    void oneBadFileStopsAllWithoutOutput()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        // b.wav is cut to 100 bytes while its head still declares 1000, so scanning it fails and
        // the run writes nothing.
        writeFixture(wavDir(), "b.wav", wav(1, 16, 22050, monoSamples()).left(100));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        dialogs.clear();
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.texts().mid(1),
                 QStringList({"Truncated wav file: " + wavDir() + "b.wav", "Fail to scan a wav file"}));
        QVERIFY(snapshotFolder(outDir()).isEmpty());
        QVERIFY(child<QPushButton>("pushButton_CvertAll")->isEnabled());
    }

    void failedLaterWriteTakesBackTheRun_data()
    {
        QTest::addColumn<bool>("olderFiles");
        QTest::newRow("new files") << false;
        QTest::newRow("older files kept") << true;
    }

    void failedLaterWriteTakesBackTheRun()
    {
        QFETCH(bool, olderFiles);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 22050, words({1, 2})));
        // A folder at s-1.bin makes the second entry's write fail after the first entry's files
        // were made.
        QDir().mkpath(outDir() + "s-1.bin");  // the second entry's bin file cannot be written
        if (olderFiles) {
            writeFixture(outDir(), "s.bin", "older sound");
            writeFixture(outDir(), "s-Addr.txt", "older text");
        }
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        const auto before = snapshotFolder(outDir());
        dialogs.clear();
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"Open error:" + outDir() + "s-1.bin"}));
        // Taking back the run restores the folder as it was: new files are removed and older files
        // of the same names keep their content.
        QCOMPARE(snapshotFolder(outDir()), before);
        QCOMPARE(QFile::exists(outDir() + "s.bin"), olderFiles);
        if (olderFiles)
            QCOMPARE(readAll(outDir() + "s.bin"), QByteArray("older sound"));
    }

    void selectedFileAfterAllUsesItsOwnSize()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 22050, words({1, 2})));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        auto *list = child<QListWidget>("listWidget");
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == "a.wav")
                list->setCurrentRow(i);
        }
        dialogs.answerText(outDir() + "sel.bin");
        click("pushButton_Convert");
        // 1102 is a.wav's own 1000 + 102, not a size left over from the last file of the run.
        QCOMPARE(readAll(outDir() + "sel.bin").size(), 1102);
    }

    void secondStartIsRefusedWhileRunning()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        dialogs.clear();
        bool sawBusy = false;
        // Runs inside the first conversion, when it lets the window handle its events.
        QTimer::singleShot(0, window.get(), [&] {
            // The all-files button is disabled while a run is going.
            sawBusy = !child<QPushButton>("pushButton_CvertAll")->isEnabled();
            // A second start from inside the run is answered with the busy message and does not
            // start another run.
            QMetaObject::invokeMethod(window.get(), "on_pushButton_CvertAll_clicked");
        });
        dialogs.answerText(outDir() + "s.bin");
        click("pushButton_CvertAll");
        QVERIFY(sawBusy);
        QCOMPARE(dialogs.texts().mid(1),
                 QStringList({"A conversion is running; wait until it ends.", "OK"}));
        // One run's output: s.bin, s-Addr.txt, s-1.bin and s-1-Addr.txt.
        QCOMPARE(snapshotFolder(outDir()).size(), 4);
    }

    void settingChangesShowTheSize_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("size");
        // Speed index 2 (1:4) keeps 500 / 4 = 125 samples, which is 250 bytes; index 0 of the bit
        // box ("8bits") keeps 500 one-byte samples.
        QTest::newRow("speed 1:4") << QByteArray("comboBox_Speed") << 2 << "250";
        QTest::newRow("8bits") << QByteArray("comboBox_BitsSample") << 0 << "500";
    }

    void settingChangesShowTheSize()
    {
        QFETCH(QByteArray, box);
        QFETCH(int, index);
        QFETCH(QString, size);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        QComboBox *combo = child<QComboBox>(box.constData());
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QCOMPARE(child<QLabel>("label_BinSize")->text(), size);
    }

    void remembersFoldersOnClose()
    {
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        dialogs.answerText(outDir() + "door.bin");
        click("pushButton_Convert");
        window.reset();
        QCOMPARE(readAll(programDir->path() + "/wavfiledir.ini"),
                 (wavDir() + "\r\n" + outDir() + "\r\n").toLocal8Bit());
    }

    // The names made from the picked bin path (<base>-Addr.txt, <base>-k.bin,
    // <base>-k-Addr.txt) are new files of the folder: a symbolic link planted at one, to a
    // file elsewhere or dangling, is replaced by the written file, and its target is
    // neither written nor created.
    void madeNamesReplaceALinkNotItsTarget_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("allToOne");
        QTest::addColumn<QStringList>("madeNames");
        QTest::addColumn<bool>("dangling");
        for (bool dangling : {false, true}) {
            // Dangling rows write no victim file, so each link points to nothing.
            const char *kind = dangling ? "dangling links" : "links to files";
            QTest::addRow("selected file, %s", kind)
                << "pushButton_Convert" << false << QStringList{"Wav-Addr.txt"} << dangling;
            QTest::addRow("all files, separate, %s", kind)
                << "pushButton_CvertAll" << false << QStringList{"Wav-Addr.txt", "Wav-1.bin", "Wav-1-Addr.txt"}
                << dangling;
            QTest::addRow("all files, one, %s", kind)
                << "pushButton_CvertAll" << true << QStringList{"Wav-Addr.txt"} << dangling;
        }
    }

    void madeNamesReplaceALinkNotItsTarget()
    {
        QFETCH(QString, button);
        QFETCH(bool, allToOne);
        QFETCH(QStringList, madeNames);
        QFETCH(bool, dangling);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        writeFixture(wavDir(), "b.wav", wav(1, 16, 11025, words({1, 2})));
        QTemporaryDir outside;
        for (const QString &name : madeNames) {
            if (!dangling)
                writeFixture(outside.path(), name + ".victim", "outside");
            // Each made name is planted in out/ as a link to name + ".victim" in the outside
            // folder.
            QVERIFY(QFile::link(outside.path() + "/" + name + ".victim", outDir() + name));
        }
        const auto outsideBefore = snapshotFolder(outside.path());
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        child<QCheckBox>("checkBox_AlltoOne")->setChecked(allToOne);
        dialogs.clear();
        dialogs.answerText(outDir() + "Wav.bin");
        click(qPrintable(button));
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        QCOMPARE(snapshotFolder(outside.path()), outsideBefore);
        for (const QString &name : madeNames) {
            QVERIFY2(!QFileInfo(outDir() + name).isSymLink(), qPrintable(name));
            QVERIFY2(!readAll(outDir() + name).isEmpty(), qPrintable(name));
            // The victim is untouched when it existed and is not created when the link dangled.
            QCOMPARE(QFileInfo::exists(outside.path() + "/" + name + ".victim"), !dangling);
        }
        QVERIFY(readAll(outDir() + "Wav-Addr.txt").startsWith("{    //"));
        QVERIFY(!QFileInfo(outDir() + "Wav.bin").isSymLink());
        // Nothing else: no temporary file is left behind.
        QStringList expected = madeNames;
        expected << "Wav.bin";
        expected.removeDuplicates();
        expected.sort();
        // System is included so that links which still dangle are listed.
        QStringList written = QDir(outDir()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                       | QDir::NoDotAndDotDot);
        written.sort();
        QCOMPARE(written, expected);
    }

    // The bin path the user picked keeps following a link: its target gets the bin data
    // (a dangling link's target is created), while the address text beside the link is a
    // new file of the picked folder.
    void pickedBinPathFollowsALink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }

    void pickedBinPathFollowsALink()
    {
        QFETCH(bool, dangling);
        writeFixture(wavDir(), "a.wav", wav(1, 16, 22050, monoSamples()));
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + "/sound.bin";
        if (!dangling)
            writeFixture(elsewhere.path(), "sound.bin", "older sound");
        QVERIFY(QFile::link(target, outDir() + "Wav.bin"));
        ScriptedDialogs dialogs;
        open(dialogs, wavDir() + "a.wav");
        dialogs.clear();
        dialogs.answerText(outDir() + "Wav.bin");
        click("pushButton_Convert");
        QCOMPARE(dialogs.texts().mid(1), QStringList({"OK"}));
        // The picked path stays a link, and the 1102 bytes go to its target.
        QVERIFY(QFileInfo(outDir() + "Wav.bin").isSymLink());
        QCOMPARE(readAll(target).size(), 1102);
        QVERIFY(readAll(outDir() + "Wav-Addr.txt").contains("1102//The bytes of Bin_File_Data_Size"));
        // The address text is made beside the link in out/, not beside the target.
        QVERIFY(!QFileInfo::exists(elsewhere.path() + "/sound-Addr.txt"));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"sound.bin"});
    }
};

QTEST_MAIN(TestWavConvertWindow)
#include "tst_window.moc"
