// The in-memory WAV file, the sound seam, the paths the media player may be handed, the
// video decoder check, the video picture placement and the part of a video or camera window
// on the screen.
#include "emulator/window/mediaplayback.h"

#include "quarters.h"
#include "tests/support/fifo.h"
#include "tests/support/scripteddialogs.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace vimbrel;
using vimbrel::test::quarters;
using vimbrel::test::quartersMismatch;

namespace {

// Records what would be played.
class CapturedSound : public SoundOutput
{
public:
    void playWav(const QByteArray &wavFile, bool repeat) override
    {
        played.append(wavFile);
        repeats.append(repeat);
    }
    void playFile(const QString &path, bool repeat) override
    {
        files.append(path);
        repeats.append(repeat);
    }
    void stop() override { ++stops; }
    void setVolume(int v) override { volume = v; }

    // Each playWav and playFile call appends here, so `repeats` holds the flags of both kinds of
    // call in the order they were made.
    QList<QByteArray> played;
    QStringList files;
    QList<bool> repeats;
    // Counts stop calls. Nothing resets it.
    int stops = 0;
    // Stays -1 until setVolume is called, so a test can tell that no volume was ever set.
    int volume = -1;
};

// For its lifetime, swaps the global folder opener for one that only records the folders asked
// for, and puts the old opener back when destroyed. `previous` is initialised before the
// constructor body runs, so it holds the opener that was there before the swap.
struct OpenedFolders {
    QStringList folders;
    FolderOpener previous = folderOpener();
    OpenedFolders()
    {
        folderOpener() = [this](const QString &folder) { folders.append(folder); };
    }
    ~OpenedFolders() { folderOpener() = previous; }
};

// The decoder probe answers `found` while this lives.
struct ProbedDecoder {
    // Its initialiser runs before the constructor body replaces the probe, so the destructor puts
    // back the probe that was there before this object existed.
    DecoderProbe previous = decoderProbe();
    explicit ProbedDecoder(bool found)
    {
        decoderProbe() = [found] { return found; };
    }
    ~ProbedDecoder() { decoderProbe() = previous; }
};

}  // namespace

class TestMedia : public QObject
{
    Q_OBJECT
private slots:
    // One second of 16-bit mono sound at 22050 Hz is 22050 × 2 = 44100 bytes. With the 44-byte
    // header, the file is 44144 bytes. The RIFF size at offset 4 excludes the first 8 bytes: 44144
    // − 8 = 44100 + 36. Offsets 16 to 34 hold the standard PCM format chunk: chunk size 16, format
    // 1, 1 channel, 22050 Hz, byte rate 22050 × 2 = 44100, block 2 bytes and 16 bits. The data
    // chunk's size at 40 is the PCM length.
    void wavHeaderOfOneSecond()
    {
        const QByteArray pcm(44100, '\x11');
        const QByteArray wav = wavFileFromPcm(pcm);
        QCOMPARE(wav.size(), 44144);
        const auto *b = reinterpret_cast<const uchar *>(wav.constData());
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(qFromLittleEndian<quint32>(b + 4), quint32(44100 + 36));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint32>(b + 16), quint32(16));
        QCOMPARE(qFromLittleEndian<quint16>(b + 20), quint16(1));
        QCOMPARE(qFromLittleEndian<quint16>(b + 22), quint16(1));
        QCOMPARE(qFromLittleEndian<quint32>(b + 24), quint32(22050));
        QCOMPARE(qFromLittleEndian<quint32>(b + 28), quint32(44100));
        QCOMPARE(qFromLittleEndian<quint16>(b + 32), quint16(2));
        QCOMPARE(qFromLittleEndian<quint16>(b + 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(qFromLittleEndian<quint32>(b + 40), quint32(44100));
        QCOMPARE(wav.mid(44), pcm);
    }

    // The call goes through the base reference so that the override is reached virtually. The PCM
    // is whatever follows the 44-byte header.
    void theSeamCapturesThePcm()
    {
        CapturedSound sound;
        SoundOutput &output = sound;
        output.playWav(wavFileFromPcm(QByteArray(4, '\x7F')), true);
        QCOMPARE(sound.played.size(), 1);
        QCOMPARE(sound.played.first().mid(44), QByteArray(4, '\x7F'));
        QCOMPARE(sound.repeats, QList<bool>{true});
    }

    // Nothing is compared. The test passes if setting the volume, replacing one WAV with another
    // and stopping all return.
    void theMediaPlayerOutputRunsWithoutASoundDevice()
    {
        QObject owner;
        std::unique_ptr<SoundOutput> output = createMediaPlayerSoundOutput(&owner);
        output->setVolume(96);
        output->playWav(wavFileFromPcm(QByteArray(441, '\0')), false);
        output->playWav(wavFileFromPcm(QByteArray(882, '\0')), true);  // replaces the first
        output->stop();
    }

    // What stands at a path decides whether the player gets it: links are followed to it.
    void onlyFilesAndFoldersReachThePlayer_data()
    {
        // `kind` names what is made at the target path. A "link>" prefix means a symbolic link at
        // another path that points to a target of that kind.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("handed");
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("link to a regular file") << "link>file" << true;
        QTest::newRow("link to a folder") << "link>folder" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("dangling link") << "link>missing" << false;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("link to a FIFO") << "link>fifo" << false;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("no path") << "none" << false;
    }
    void onlyFilesAndFoldersReachThePlayer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, handed);
        QTemporaryDir dir;
        const QString target = dir.filePath("target");
        // For example, "link>fifo" gives "fifo": the target is made as a FIFO and the link is
        // added below.
        const QString made = kind.startsWith("link>") ? kind.mid(5) : kind;
        if (made == "file") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (made == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (made == "fifo") {
            QVERIFY(pelmora::test::makeFifo(target));
        } else if (made == "socket") {
            QVERIFY(pelmora::test::makeSocketFile(target));
        }
        // A device row uses /dev/null instead of creating one, and "none" gives a null QString. A
        // "missing" target is simply never created.
        QString path = made == "device" ? QStringLiteral("/dev/null") : made == "none" ? QString() : target;
        // The link is made for every "link>" row, so for "link>missing" it points to nothing and
        // dangles.
        if (kind.startsWith("link>")) {
            path = dir.filePath("link");
            QVERIFY(QFile::link(target, path));
        }
        // The two calls must agree: an accepted path becomes a local-file URL, and a refused one
        // gives an empty QUrl.
        QCOMPARE(playerMayOpen(path), handed);
        QCOMPARE(playerMedia(path).request().url(), handed ? QUrl::fromLocalFile(path) : QUrl());
    }

    // An Ignore answer is queued so that any question would be answered and counted. With the
    // decoder found, the check returns 1, shows no dialog and leaves no marker file.
    void decoderFoundAsksNothing()
    {
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const ProbedDecoder found(true);
        dialogs.answerButton(QMessageBox::Ignore);
        QCOMPARE(checkLavFilters(nullptr, dir.path()), 1);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(!QFile::exists(decoderMarkerFile(dir.path())));
    }

    // With the decoder missing, Ignore makes the check return 0. It also writes a marker file
    // under "LAV Filters" in the given folder, and its text must start with a fixed prefix.
    void ignoreWritesTheMarkerAndSilencesTheStartQuestion()
    {
        pelmora::test::ScriptedDialogs dialogs;
        const ProbedDecoder missing(false);
        OpenedFolders opened;
        QTemporaryDir dir;
        dialogs.answerButton(QMessageBox::Ignore);
        QCOMPARE(checkLavFilters(nullptr, dir.path()), 0);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        QCOMPARE(dialogs.last().text, QStringLiteral("The video decoder, LAV Filter, is not detected.<br>Install LAV Filter?"));
        QCOMPARE(dialogs.last().request.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Ignore);
        QCOMPARE(dialogs.last().request.defaultButton, QMessageBox::Yes);
        QFile marker(dir.path() + "/LAV Filters/1.txt");
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(marker.readAll()).startsWith(QStringLiteral("这是用来将Emulator")));
        // The marker now exists, so this second start-up check asks no question.
        checkLavFilters(nullptr, dir.path());
        QCOMPARE(dialogs.count(), 1);  // the next start asks nothing
        // ... but a video request still does.
        dialogs.answerButton(QMessageBox::No);
        // A video request asks even with the marker present, and offers only Yes and No. Answering
        // No opens no folder.
        askForVideoDecoder(nullptr, dir.path());
        QCOMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.last().request.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(opened.folders.isEmpty());
    }

    void theDecoderQuestionBreaksItsLine_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("the start-up check") << true;
        QTest::newRow("a video request") << false;
    }
    // The question is made as markup for its line break: its box says so itself, not by
    // Qt's guess, and shows two lines, no tag.
    void theDecoderQuestionBreaksItsLine()
    {
        // Both callers must build the same question: rich text whose `<br>` shows as a newline in
        // the rendered `shown` text.
        QFETCH(bool, atStart);
        pelmora::test::ScriptedDialogs dialogs;
        const ProbedDecoder missing(false);
        OpenedFolders opened;
        QTemporaryDir dir;
        dialogs.answerButton(QMessageBox::No);
        if (atStart)
            checkLavFilters(nullptr, dir.path());
        else
            askForVideoDecoder(nullptr, dir.path());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().request.textFormat, Qt::RichText);
        QCOMPARE(dialogs.last().shown, QStringLiteral("The video decoder, LAV Filter, is not detected.\nInstall LAV Filter?"));
    }

    // Yes asks the folder opener for "<dir>/LAV Filters" and writes no marker. The video request
    // then opens the same folder again, which makes two recorded entries.
    void yesOpensTheDecoderFolder()
    {
        pelmora::test::ScriptedDialogs dialogs;
        const ProbedDecoder missing(false);
        OpenedFolders opened;
        QTemporaryDir dir;
        dialogs.answerButton(QMessageBox::Yes);
        checkLavFilters(nullptr, dir.path());
        QCOMPARE(opened.folders, QStringList{dir.path() + "/LAV Filters"});
        QVERIFY(!QFile::exists(dir.path() + "/LAV Filters/1.txt"));
        dialogs.answerButton(QMessageBox::Yes);
        askForVideoDecoder(nullptr, dir.path());
        QCOMPARE(opened.folders.size(), 2);
    }

    // No neither opens a folder nor creates the "LAV Filters" folder.
    void noDoesNothing()
    {
        pelmora::test::ScriptedDialogs dialogs;
        const ProbedDecoder missing(false);
        OpenedFolders opened;
        QTemporaryDir dir;
        dialogs.answerButton(QMessageBox::No);
        checkLavFilters(nullptr, dir.path());
        QVERIFY(opened.folders.isEmpty());
        QVERIFY(!QFile::exists(dir.path() + "/LAV Filters"));
    }

    // Taking the arguments as x, y, width, height, screen width and screen height: 700 + 200 = 900
    // > 800 fails. 600 + 200 = 800 and 0 + 480 = 480 fit exactly. 400 + 81 = 481 > 480 fails.
    void videoWindowBounds()
    {
        QVERIFY(!videoWindowFits(700, 0, 200, 100, 800, 480));
        QVERIFY(videoWindowFits(600, 0, 200, 480, 800, 480));
        QVERIFY(!videoWindowFits(0, 400, 100, 81, 800, 480));
    }

    void theWindowIsCutAtTheScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("part");  // null: nothing lies on the screen
        QTest::newRow("inside") << QRect(100, 50, 320, 240) << QSize(800, 480) << QRect(100, 50, 320, 240);
        QTest::newRow("the whole screen") << QRect(0, 0, 800, 480) << QSize(800, 480) << QRect(0, 0, 800, 480);
        // The part keeps the window's origin and is cut to 800 − 600 = 200 wide and 480 − 300 =
        // 180 high.
        QTest::newRow("right and bottom cut") << QRect(600, 300, 400, 300) << QSize(800, 480)
                                              << QRect(600, 300, 200, 180);
        QTest::newRow("23000 x 23000") << QRect(0, 0, 23000, 23000) << QSize(800, 480) << QRect(0, 0, 800, 480);
        // Starting from the screen's centre, the part is what remains to the edges: 800 − 400 by
        // 480 − 240.
        QTest::newRow("65535 x 65535 from the middle")
            << QRect(400, 240, 65535, 65535) << QSize(800, 480) << QRect(400, 240, 400, 240);
        QTest::newRow("beyond the right edge") << QRect(800, 0, 100, 100) << QSize(800, 480) << QRect();
        QTest::newRow("below the screen") << QRect(0, 65535, 1, 1) << QSize(800, 480) << QRect();
        // A width of −49 puts the right edge at 100 − 49 − 1 = 50, left of x = 100, so the window
        // covers nothing.
        QTest::newRow("right left of left") << QRect(100, 50, -49, 10) << QSize(800, 480) << QRect();
        QTest::newRow("no height") << QRect(100, 50, 10, 0) << QSize(800, 480) << QRect();
        QTest::newRow("no screen recorded") << QRect(0, 0, 10, 10) << QSize(0, 0) << QRect();
    }
    void theWindowIsCutAtTheScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, screen);
        QFETCH(QRect, part);
        const QRect onScreen = partOnScreen(window, screen.width(), screen.height());
        // A null expected part accepts any empty result, not only QRect(). The failure message
        // prints the rectangle that was returned.
        if (part.isNull())
            QVERIFY2(onScreen.isEmpty(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(onScreen.x())
                                                        .arg(onScreen.y())
                                                        .arg(onScreen.width())
                                                        .arg(onScreen.height())));
        else
            QCOMPARE(onScreen, part);
    }

    // The part of a picture filling a window: its size is the part's, and each pixel has the
    // colour of the quarter it shows in the picture scaled to `filled` (by expanding, cut at
    // the right and bottom), but where the smooth filter blends two quarters.
    void aFilledPictureIsMadeOnlyForItsPart_data()
    {
        // `filled` is the picture scaled by the larger of the two axis ratios. For example, 64×48
        // in 320×120 uses max(5, 2.5) = 5, giving 320×240. And 640×480 in 23000×23000 uses 23000 /
        // 480, giving 640 × 23000 / 480 ≈ 30666 by 23000.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<QSize>("filled");
        QTest::newRow("whole window of the picture's shape")
            << QSize(64, 48) << QSize(320, 240) << QRect(0, 0, 320, 240) << QSize(320, 240);
        QTest::newRow("whole window, wider: cut at the bottom")
            << QSize(64, 48) << QSize(320, 120) << QRect(0, 0, 320, 120) << QSize(320, 240);
        QTest::newRow("whole window, taller: cut at the right")
            << QSize(64, 48) << QSize(100, 240) << QRect(0, 0, 100, 240) << QSize(320, 240);
        QTest::newRow("across the middle of a window")
            << QSize(64, 48) << QSize(640, 480) << QRect(300, 200, 200, 150) << QSize(640, 480);
        QTest::newRow("the middle of 23000 x 23000")
            << QSize(640, 480) << QSize(23000, 23000) << QRect(15000, 11200, 800, 480) << QSize(30666, 23000);
        QTest::newRow("the corner of 23000 x 23000")
            << QSize(640, 480) << QSize(23000, 23000) << QRect(0, 0, 800, 480) << QSize(30666, 23000);
        QTest::newRow("a picture larger than its window")
            << QSize(1280, 960) << QSize(320, 240) << QRect(100, 100, 220, 140) << QSize(320, 240);
    }
    void aFilledPictureIsMadeOnlyForItsPart()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(QRect, part);
        QFETCH(QSize, filled);
        const QImage shown = filledPicturePart(quarters(picture), window, part);
        QCOMPARE(shown.size(), part.size());
        // A pixel of the picture covers `scale` pixels of the window; the filter blends across one.
        const double scale = double(filled.width()) / picture.width();
        // It is given the part's origin in the filled picture and the point where the quarters
        // meet, at the filled picture's centre.
        const QString mismatch = quartersMismatch(shown, part.topLeft(),
                                                  QPoint(filled.width() / 2, filled.height() / 2), int(2 * scale) + 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void nothingIsFilledForANullPictureOrAnEmptyPart()
    {
        QVERIFY(filledPicturePart(QImage(), QSize(320, 240), QRect(0, 0, 320, 240)).isNull());
        QVERIFY(filledPicturePart(quarters(QSize(64, 48)), QSize(320, 240), QRect()).isNull());
        // A part that starts at x = 320 in a 320-wide window lies wholly outside it, so no image
        // is made.
        QVERIFY(filledPicturePart(quarters(QSize(64, 48)), QSize(320, 240), QRect(320, 0, 10, 10)).isNull());
    }

    void videoPictureIsScaledAndCentred()
    {
        // The placement uses the smaller ratio: min(400/640, 300/360) = 0.625 gives 400×225, with
        // y = (300 − 225) / 2 = 37. The second case uses min(4/3, 0.5) = 0.5, giving 150×300 at x
        // = (400 − 150) / 2 = 125.
        QCOMPARE(videoPicturePlacement(QSize(640, 360), QSize(400, 300)), QRect(0, 37, 400, 225));
        QCOMPARE(videoPicturePlacement(QSize(300, 600), QSize(400, 300)), QRect(125, 0, 150, 300));
    }
};

QTEST_MAIN(TestMedia)
#include "tst_media.moc"
