// The main window offscreen: its form, zoom, image loading, the Information page, the
// setting information window, the variable table's read and write actions, and the video
// and camera windows.
#include "emulator/elements/elementstate.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/mediafeed.h"
#include "emulator/window/dialogreg.h"
#include "emulator/window/dialogsettinginformation.h"
#include "emulator/window/mainwindow.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/screenview.h"

#include "ui_dialogreg.h"
#include "ui_dialogsettinginformation.h"
#include "ui_mainwindow.h"

#include "quarters.h"
#include "testimage.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QCameraInfo>
#include <QLabel>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QtTest>

using namespace vimbrel;
using vimbrel::test::quarters;
using vimbrel::test::quartersMismatch;
using vimbrel::test::TestImage;

// Registers the request vector with Qt's meta-type system, which QTest::addColumn and QFETCH need
// in order to carry it as the expected column in mouseAndKeysBecomeEngineRequests.
Q_DECLARE_METATYPE(QVector<vimbrel::EngineRequest>)

namespace {

// Writes bytes to a file named name inside dir and returns its full path. If the file cannot be
// opened, nothing is written but the path is still returned, so a later load of that path meets a
// missing file rather than a half-written one.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// An 800 x 480 image with header 5AA5, CRC on, signed with the default stamp.
QByteArray goodImage()
{
    // The chain builds the 4096-byte image one setting at a time, and bytes takes the finished
    // array. signedWith is called after every setting is in place. The words 800 and 480 and the
    // text V3.20 are what loadingAnImageFillsTheViews later reads back as the screen size and
    // editor version.
    return TestImage(4096)
        .config(6, 3)
        .config(11, 4)
        .config(12, 0x5A)
        .config(13, 0xA5)
        .configWord(16, 800)
        .configWord(18, 480)
        .configText(36, "V3.20")
        .config(64, 1)
        .signedWith()
        .bytes;
}

// Every on_<object>_<signal> slot names an object of the form with that signal.
QStringList unresolvedSlots(const QObject *owner)
{
    // Collects every slot whose object or signal cannot be found. An empty result means each slot
    // connected by name has a partner on the form.
    QStringList missing;
    const QMetaObject *meta = owner->metaObject();
    // Starting at methodOffset checks only the slots the class declares itself, not those
    // inherited from its Qt base classes.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        // Anything that is not a slot, or does not start with on_, is left out of the check.
        if (method.methodType() != QMetaMethod::Slot || !name.startsWith(QLatin1String("on_")))
            continue;
        // Splitting at the last underscore lets object names hold underscores but not the signal.
        // For example, on_pushButton_VarRead_clicked gives the object pushButton_VarRead and the
        // signal clicked.
        const int split = name.lastIndexOf(QLatin1Char('_'));
        // mid(3, split - 3) drops the on_ prefix. For on_actionInfo_triggered, split is 13, so the
        // object is the ten characters actionInfo.
        const QString object = name.mid(3, split - 3);
        const QString signal = name.mid(split + 1);
        // findChild searches all descendants by default, so objects inside layouts, tab pages or
        // the central widget are found too.
        const QObject *child = owner->findChild<QObject *>(object);
        bool found = false;
        if (child) {
            const QMetaObject *childMeta = child->metaObject();
            // Walks the child's whole meta-object from index 0, so inherited signals such as
            // clicked or triggered count. Only the name is compared, so any overload with that
            // name is enough.
            for (int m = 0; m < childMeta->methodCount(); ++m) {
                const QMetaMethod s = childMeta->method(m);
                found |= s.methodType() == QMetaMethod::Signal && QString::fromLatin1(s.name()) == signal;
            }
        }
        // A missing child and a child without a matching signal both end up in the list.
        if (!found)
            missing.append(name);
    }
    return missing;
}

// Records the sounds the window plays.
class CapturedSound : public SoundOutput
{
public:
    // Points at lists owned by the test. playWav records the WAV bytes and playFile records the
    // path; stop and setVolume do nothing, so the lists hold exactly what the window asked to
    // play.
    explicit CapturedSound(QList<QByteArray> *played, QStringList *files) : played(played), files(files) {}
    void playWav(const QByteArray &wavFile, bool) override { played->append(wavFile); }
    void playFile(const QString &path, bool) override { files->append(path); }
    void stop() override {}
    void setVolume(int) override {}
    QList<QByteArray> *played;
    QStringList *files;
};

}  // namespace

// Each private slot is one test, run in order. Each builds its own MainWindow over a fresh
// QTemporaryDir, so .ini files written by one test never reach another.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void formSlotsResolve()
    {
        QTemporaryDir dir;
        // The window takes dir.path() as its folder. The lastbin_path.ini and currentbin_path.ini
        // files used by later tests are read and written there.
        MainWindow window(nullptr, dir.path());
        QCOMPARE(unresolvedSlots(&window), QStringList());
        // The variable table dialog has its own on_ slots, connected by name against its own form,
        // so it is checked separately.
        QCOMPARE(unresolvedSlots(window.variableTable()), QStringList());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vimbrel_V3.20"));
        QCOMPARE(window.form()->tabWidget->count(), 2);
        QCOMPARE(window.form()->tabWidget->tabText(0), QStringLiteral("Information"));
        QCOMPARE(window.form()->tabWidget->tabText(1), QStringLiteral("Emulation"));
        QCOMPARE(window.form()->actionLoad->toolTip(), QStringLiteral("载入\nLoad"));
        QCOMPARE(window.form()->actionOriginal->toolTip(), QStringLiteral("100%"));
        QCOMPARE(window.form()->label_PathStr->text(), QStringLiteral("Path:"));
        QVERIFY(window.form()->label_ICType->text().isEmpty());
        QVERIFY(!window.form()->actionLoad->icon().isNull());
        // With no image loaded, the screen label already holds an 800 x 480 pixmap at zoom 1.
        QCOMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(800, 480));
    }

    // A report handed to the host through the page operations the engine thread installs
    // shows once in the log at the next 10 ms tick, oldest first.
    void reportsToTheHostShowInTheLogOnce()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // The host report queue is shared state outside the window, so reports left by earlier
        // code are drained before the test starts.
        takeHostReports();
        installPageOps(nullptr);
        QVERIFY(pageOps().sendToHost);
        // Each buffer starts with three zero bytes. The expected log lines hold the bytes at
        // indexes 3 to 7, so a length of 5 covers exactly those.
        const quint8 first[8] = {0, 0, 0, 0x41, 0x12, 0x34, 0x00, 0x64};
        const quint8 second[8] = {0, 0, 0, 0x41, 0xFF, 0xFF, 0xAB, 0xCD};
        pageOps().sendToHost(first, 5);
        pageOps().sendToHost(second, 5);
        // The second tick has nothing new to show; it checks that a report already logged is not
        // written again.
        window.Timer1_Out_Event();
        window.Timer1_Out_Event();
        const QString log = window.form()->textEdit->toPlainText();
        const QString a = QStringLiteral("Report to host: 41 12 34 00 64");
        const QString b = QStringLiteral("Report to host: 41 FF FF AB CD");
        QCOMPARE(log.count(a), 1);
        QCOMPARE(log.count(b), 1);
        QVERIFY(log.indexOf(a) < log.indexOf(b));
        // The window's tick took both reports out of the shared queue, leaving it empty.
        QVERIFY(takeHostReports().isEmpty());
    }

    void zoomInTenTimesStopsAtThree()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // Eleven zoom-ins go past the limit. The pixmap is expected at 2400 x 1440, three times
        // 800 x 480, so the zoom holds at 3.
        for (int i = 0; i < 11; ++i)
            window.form()->actionZoomIn->trigger();
        QCOMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(2400, 1440));
        // actionOriginal returns the pixmap to 800 x 480, that is zoom 1.
        window.form()->actionOriginal->trigger();
        QCOMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(800, 480));
        // Five zoom-outs from zoom 1 leave 320 x 192, which is 0.4 times the screen on both sides.
        for (int i = 0; i < 5; ++i)
            window.form()->actionZoomOut->trigger();
        QCOMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(320, 192));
    }

    void onlyTheNewestFrameIsShown()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // Three frames handed over before the window takes one, as the engine thread does.
        for (const QColor &c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            // A 100 x 50 frame differs from the 800 x 480 default, so the size check below shows
            // that a frame was shown at all.
            QImage frame(100, 50, QImage::Format_RGB32);
            frame.fill(c);
            // The invocation is queued, so it runs only when the event loop turns. All three posts
            // therefore happen before any frame is taken. A post that returns false sends no
            // signal.
            if (window.workThread()->frames()->post(frame))
                QMetaObject::invokeMethod(window.workThread(), "Update_to_MainWindow", Qt::QueuedConnection,
                                          Q_ARG(QImage, frame));
        }
        // QTRY_COMPARE spins the event loop until the queued slot has run.
        QTRY_COMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(100, 50));
        // Blue at (1, 1) shows the window took the last frame; the red and green ones were
        // replaced before they could be shown.
        QCOMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    void aSoundNotYetPlayedIsReplacedWhole()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        QList<QByteArray> played;
        QStringList files;
        // The window owns the CapturedSound through the unique_ptr, while the lists it fills stay
        // with the test.
        window.setSoundOutput(std::make_unique<CapturedSound>(&played, &files));
        // Sounds posted as the element runtime does, the engine's signal after each.
        const auto post = [&window](SoundRequest request) {
            elements::soundRequests().post(std::move(request));
            QMetaObject::invokeMethod(window.workThread(), "Play_Wav_Signals", Qt::QueuedConnection);
        };
        // Both posts land before the event loop runs, so the 100-byte sound is replaced whole by
        // the 44100-byte one before anything plays.
        post({QByteArray(100, '\x01'), QString(), false});
        post({QByteArray(44100, '\x02'), QString(), false});
        QTRY_COMPARE(played.size(), 1);
        // 44144 is 44 leading bytes plus the 44100 posted bytes; the mid(44) check below confirms
        // those bytes come through unchanged.
        QCOMPARE(played.first().size(), 44144);
        QCOMPARE(played.first().mid(44), QByteArray(44100, '\x02'));
        // A request with a path and no bytes goes to playFile, so played stays at one entry.
        post({QByteArray(), QStringLiteral("/img/Music/1.mp3"), true});
        QTRY_COMPARE(files, QStringList{QStringLiteral("/img/Music/1.mp3")});
        QCOMPARE(played.size(), 1);
    }

    void videoRequestsWithoutADecoderOrBeyondTheScreenPlayNothing_data()
    {
        QTest::addColumn<int>("decoder");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("questions");
        // With no decoder, the window asks one question, which the scripted dialog answers.
        QTest::newRow("no decoder: the question") << 0 << 0 << 1;
        // With a decoder, a 200-wide video at x 700 ends at 900, past the 800 screen width set
        // below. Nothing is asked and nothing plays.
        QTest::newRow("700 + 200 beyond 800") << 1 << 700 << 0;
    }
    void videoRequestsWithoutADecoderOrBeyondTheScreenPlayNothing()
    {
        QFETCH(int, decoder);
        QFETCH(int, x);
        QFETCH(int, questions);
        pelmora::test::ScriptedDialogs dialogs;
        // The scripted answer No to the decoder question means no video is started.
        dialogs.answerButton(QMessageBox::No);
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // No image is loaded, so the screen size the checks compare against is set directly.
        window.infoScreenWidth = 800;
        window.infoScreenHeight = 480;
        window.setLavFiltersFound(decoder);
        window.workThread()->videoRequests()->post(VideoRequest{dir.filePath("a.avi"), 3, x, 0, 200, 100});
        // Called directly, not through the engine's signal; it takes the request posted just
        // above.
        window.Play_Video_From_Thread();
        QCOMPARE(dialogs.count(), questions);
        if (questions) {
            QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
            QCOMPARE(dialogs.last().text, videoDecoderQuestion());
        }
        // In both rows the video label stays hidden inside the screen label.
        QVERIFY(!window.videoLabel()->isVisibleTo(window.form()->label_Show));
    }

    void aVideoPlayedOnceAppliesItsEndActions()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // Pair 0: page 2; pair 1: empty; pair 2: variable 0x0050 = 0x1234.
        window.variables()->write(2 * 0x7018, QByteArray("\x70\x00\x00\x02\xFF\xFF\x00\x00\x00\x50\x12\x34", 12));
        // Pairs 3 to 7 are written empty. Pair k sits at word 0x7018 + 2k, so eight pairs are read
        // in all.
        for (int k = 3; k < 8; ++k)
            window.variables()->write(2 * (0x7018 + 2 * k), QByteArray("\xFF\xFF\x00\x00", 4));
        // Drains any earlier requests so the comparison below sees only those from the end of the
        // video.
        window.workThread()->requests()->takeAll();
        window.Play_Video(0, 0, 100, 200, dir.filePath("a.avi"), 3);
        QVERIFY(window.videoLabel()->isVisibleTo(window.form()->label_Show));
        // EndOfMedia is the status that closes the single play and runs the pairs in order.
        window.singleVideo_close(QMediaPlayer::EndOfMedia);
        QVERIFY(!window.videoLabel()->isVisibleTo(window.form()->label_Show));
        // The page variable is written, then acted on by the engine; the empty pair is skipped.
        QCOMPARE(window.workThread()->requests()->takeAll(),
                 (QVector<EngineRequest>{EngineRequest::variableWrite(0x7000, QByteArray("\x00\x02", 2)),
                                         {EngineRequest::SystemVariableWrite, 0x7000},
                                         EngineRequest::variableWrite(0x0050, QByteArray("\x12\x34", 2))}));
        // Other statuses than the end of the medium change nothing.
        window.singleVideo_close(QMediaPlayer::LoadedMedia);
        QVERIFY(window.workThread()->requests()->isEmpty());
    }

    void aCameraRequestWithoutACameraWarns()
    {
        // The warning path can only be reached on a machine without a camera, so machines with one
        // skip the test.
        if (!QCameraInfo::availableCameras().isEmpty())
            QSKIP("this machine has a camera");
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        window.workThread()->cameraRequests()->post(CameraRequest{0, 0, 320, 240, 2});
        window.Play_Camera_From_Thread();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        QCOMPARE(dialogs.last().text, QStringLiteral("No camera is detected."));
        // Close_Camera is expected to return true even though no camera was opened.
        QVERIFY(window.Close_Camera());
        // A short wait lets queued events run, to show that closing raises no second warning.
        QTest::qWait(10);
        QCOMPARE(dialogs.count(), 1);
    }

    // The camera's window from its element's record, with no camera: frames handed over as
    // the surface does. The label covers the part of the window on the 800 x 480 screen, and
    // the frame fills the whole window (by expanding, cut at the right and bottom), of which
    // the label shows that part.
    void theCameraPictureIsHeldToTheScreen_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("label");  // in screen pixels, before the zoom
        // A window wholly on the screen keeps its own rectangle as the label.
        QTest::newRow("wholly on the screen") << 0 << QRect(100, 50, 320, 240) << QRect(100, 50, 320, 240);
        QTest::newRow("the whole screen") << 0 << QRect(0, 0, 800, 480) << QRect(0, 0, 800, 480);
        // 600 + 400 passes 800 and 300 + 300 passes 480, so the label keeps only 800 - 600 = 200
        // by 480 - 300 = 180.
        QTest::newRow("partly off the screen") << 0 << QRect(600, 300, 400, 300) << QRect(600, 300, 200, 180);
        QTest::newRow("23000 x 23000") << 0 << QRect(0, 0, 23000, 23000) << QRect(0, 0, 800, 480);
        // From the middle of the screen, only 400 x 240 remains on it, however large the window.
        QTest::newRow("65535 x 65535 from the middle")
            << 0 << QRect(400, 240, 65535, 65535) << QRect(400, 240, 400, 240);
        // Five zoom-ins give zoom 2 and ten give zoom 3, as in zoomInTenTimesStopsAtThree. Label
        // rectangles are in screen pixels and are scaled by the test.
        QTest::newRow("zoom 2, partly off the screen") << 5 << QRect(600, 300, 400, 300) << QRect(600, 300, 200, 180);
        QTest::newRow("zoom 3, 23000 x 23000") << 10 << QRect(0, 0, 23000, 23000) << QRect(0, 0, 800, 480);
        // A window starting at x 800 has no part on the screen, so an empty label and a null
        // picture are expected.
        QTest::newRow("beyond the screen") << 0 << QRect(800, 0, 100, 100) << QRect();
    }
    void theCameraPictureIsHeldToTheScreen()
    {
        QFETCH(int, zoomIns);
        QFETCH(QRect, window);
        QFETCH(QRect, label);
        QTemporaryDir dir;
        MainWindow main(nullptr, dir.path());
        main.infoScreenWidth = 800;
        main.infoScreenHeight = 480;
        for (int i = 0; i < zoomIns; ++i)
            main.form()->actionZoomIn->trigger();
        // Full brightness leaves the frame's colours unchanged, so the quarter colours can be
        // compared directly.
        vimbrel::engine.backlightPwm.store(0);  // full brightness: the frame's own colours
        // Scales a screen coordinate by the current zoom and truncates it to an integer.
        const auto zoomed = [&main](int v) { return int(v * main.zoom()); };
        CameraVideoSurface *surface =
            main.Open_Camera(CameraRequest{window.x(), window.y(), window.width(), window.height(), 0});
        QLabel *view = main.cameraLabel();
        QVERIFY(view->isVisibleTo(main.form()->label_Show));
        // A 640 x 480 frame of four coloured quarters is handed to the surface, as the camera
        // would hand it.
        surface->present(QVideoFrame(quarters(QSize(640, 480))));
        const QImage shown = view->pixmap(Qt::ReturnByValue).toImage();
        if (label.isNull()) {
            QVERIFY(view->size().isEmpty());
            QVERIFY(shown.isNull());
            return;
        }
        const QRect expected(zoomed(label.x()), zoomed(label.y()), zoomed(label.width()), zoomed(label.height()));
        // At zoom 2, the partly-off row expects (1200, 600, 400, 360).
        QCOMPARE(view->geometry(), expected);
        QCOMPARE(shown.size(), expected.size());
        // The label never reaches beyond the zoomed screen.
        QVERIFY(QRect(0, 0, zoomed(800), zoomed(480)).contains(view->geometry()));
        // The quarters meet in the middle of the frame filling the whole window.
        const QSize filled = QSize(640, 480).scaled(zoomed(window.width()), zoomed(window.height()),
                                                    Qt::KeepAspectRatioByExpanding);
        // For the partly-off row at zoom 1, 640 x 480 expanded into 400 x 300 stays 400 x 300. The
        // quarters therefore meet at (600 + 200, 300 + 150) = (800, 450), on the label's right
        // edge.
        const QPoint middle = QPoint(zoomed(window.x()), zoomed(window.y())) + QPoint(filled.width(), filled.height()) / 2;
        // The tolerance grows with the scale: 2 * 400 / 640 + 2 is 3 pixels in integer arithmetic.
        const QString mismatch = quartersMismatch(shown, expected.topLeft(), middle, 2 * filled.width() / 640 + 2);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void mouseAndKeysBecomeEngineRequests_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<int>("event");  // QEvent::Type
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QVector<EngineRequest>>("expected");
        const int press = QEvent::MouseButtonPress;
        const int move = QEvent::MouseMove;
        QTest::newRow("first pixel") << 0 << press << QPoint(0, 0)
                                     << QVector<EngineRequest>{EngineRequest::touchDown(0, 0)};
        // A press left of the screen gives no request at all.
        QTest::newRow("left of the screen") << 0 << press << QPoint(-1, 0) << QVector<EngineRequest>{};
        // At zoom 2 the offset is halved: 9 / 2 is 4.5, taken as 4.
        QTest::newRow("zoom 2") << 5 << press << QPoint(9, 9) << QVector<EngineRequest>{EngineRequest::touchDown(4, 4)};
        // -1 / 2 truncates to 0, so a point one pixel left of the label still lands on column 0.
        QTest::newRow("zoom 2 truncates toward zero") << 5 << press << QPoint(-1, 9)
                                                      << QVector<EngineRequest>{EngineRequest::touchDown(0, 4)};
        // A press at x 800, one past the last column, gives a touch-up, unlike a press left of the
        // screen.
        QTest::newRow("beyond the right edge") << 0 << press << QPoint(800, 10)
                                               << QVector<EngineRequest>{EngineRequest(EngineRequest::TouchUp)};
        QTest::newRow("move inside") << 0 << move << QPoint(799, 479)
                                     << QVector<EngineRequest>{EngineRequest::touchDown(799, 479)};
        // Moving out of the screen while the button is held ends the touch.
        QTest::newRow("move out to the left") << 0 << move << QPoint(-1, 5)
                                              << QVector<EngineRequest>{EngineRequest(EngineRequest::TouchUp)};
        QTest::newRow("release") << 0 << int(QEvent::MouseButtonRelease) << QPoint(3, 3)
                                 << QVector<EngineRequest>{EngineRequest(EngineRequest::TouchUp)};
    }
    void mouseAndKeysBecomeEngineRequests()
    {
        QFETCH(int, zoomIns);
        QFETCH(int, event);
        QFETCH(QPoint, offset);
        QFETCH(QVector<EngineRequest>, expected);
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        for (int i = 0; i < zoomIns; ++i)
            window.form()->actionZoomIn->trigger();
        // Offsets are measured from label_Show's top left in global coordinates. The event is sent
        // to the window itself, with its position mapped back from the global point.
        const QPoint global = window.form()->label_Show->mapToGlobal(QPoint(0, 0)) + offset;
        QMouseEvent mouse(QEvent::Type(event), window.mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &mouse);
        // takeAll both returns and clears the request queue.
        QCOMPARE(window.workThread()->requests()->takeAll(), expected);
    }

    void encoderKeys()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        QWidget *screen = window.form()->label_Show;
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_A})
            QTest::keyClick(screen, key);
        QVector<quint8> codes;
        for (const EngineRequest &r : window.workThread()->requests()->takeAll()) {
            QCOMPARE(r.kind, EngineRequest::Key);
            codes.append(r.code);
        }
        // Right, Left, 1, 2 and 3 become codes 0 to 4. A is expected to arrive as 0xFF rather than
        // be dropped.
        QCOMPARE(codes, (QVector<quint8>{0, 1, 2, 3, 4, 0xFF}));
    }

    void everyHundredthTickIsASecond()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        int seconds = 0;
        int ticks = 0;
        // 250 calls stand for 250 ticks of 10 ms each.
        for (int i = 1; i <= 250; ++i) {
            window.Timer1_Out_Event();
            for (const EngineRequest &r : window.workThread()->requests()->takeAll()) {
                // A DeviceTick carries its count in x, so the sum must reach 250 however the ticks
                // are grouped.
                ticks += r.kind == EngineRequest::DeviceTick ? r.x : 0;
                if (r.kind == EngineRequest::SecondTick) {
                    ++seconds;
                    // A SecondTick may come only on the 100th and 200th call. The 50 calls left
                    // over give none, so there are 2 in all.
                    QVERIFY2(i % 100 == 0, qPrintable(QString::number(i)));
                }
            }
        }
        QCOMPARE(ticks, 250);
        QCOMPARE(seconds, 2);
    }

    void settingWindowStartPagesAndClearing()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        TestImage image(4096);
        // With the word 2 at offset 56, the start page list is expected to show three pages,
        // Page0000 to Page0002, with the last selected.
        image.configWord(56, 2).config(6, 7).configWord(16, 480).configWord(20, 9);
        window.loadFlashImage(writeImage(dir, "one.bin", image.bytes));
        auto *settings = window.settingInformation()->form();
        QCOMPARE(settings->comboBox_SPage->count(), 3);
        QCOMPARE(settings->comboBox_SPage->itemText(0), QStringLiteral("Page0000"));
        QCOMPARE(settings->comboBox_SPage->currentText(), QStringLiteral("Page0002"));
        // For this image, no entry of the flash type combo is selected.
        QCOMPARE(settings->comboBox_FalshType->currentIndex(), -1);
        QCOMPARE(settings->lineEdit_XSIZE->text(), QStringLiteral("480"));
        // A setting the image leaves at zero shows as an empty field, not 0.
        QVERIFY(settings->lineEdit_VBPD->text().isEmpty());
        QCOMPARE(settings->lineEdit_DevNum->text(), QStringLiteral("1"));
        QVERIFY(!settings->comboBox_ICType->isEnabled());
        QVERIFY(settings->checkBox_UserByte->isChecked());
        window.on_actionInfo_triggered();
        QVERIFY(window.settingInformation()->isVisible());
        // Clearing empties the page list and the edits. The window opened by actionInfo is hidden
        // again at the end.
        window.settingInformation()->DialogInfo_Clear_Setting();
        QCOMPARE(settings->comboBox_SPage->count(), 0);
        QVERIFY(settings->lineEdit_XSIZE->text().isEmpty());
        window.settingInformation()->hide();
    }

    void anUnreadableFileIsReported()
    {
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // Points at a file that was never written.
        window.loadFlashImage(dir.filePath("missing.bin"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QVERIFY(dialogs.last().text.contains(QStringLiteral("Read fail,please check the path!")));
        QVERIFY(window.flashImage().isEmpty());
        // A failed read leaves no remembered path behind.
        QVERIFY(!QFile::exists(dir.filePath("lastbin_path.ini")));
    }

    void aScreenLargerThanAnyPanelIsRefused_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("refused");
        // The limit is 4096 on each side inclusive: 4096 x 16 and 16 x 4096 load, while 4097 is
        // refused.
        QTest::newRow("the widest panel") << 4096 << 16 << false;
        QTest::newRow("the tallest panel") << 16 << 4096 << false;
        QTest::newRow("one column wider") << 4097 << 16 << true;
        QTest::newRow("a patched height") << 800 << 23040 << true;
        // The sizes are written as quint16 words, so 65535 is the largest either side can claim.
        QTest::newRow("both sides at the word's top") << 65535 << 65535 << true;
    }

    // A settings block that claims a larger screen than any panel is refused with a message
    // before the engine sees it: nothing of the image is kept, no path remembered.
    void aScreenLargerThanAnyPanelIsRefused()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, refused);
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        const QByteArray image = TestImage(4096)
                                     .config(6, 3)
                                     .configWord(16, quint16(width))
                                     .configWord(18, quint16(height))
                                     .signedWith()
                                     .bytes;
        window.loadFlashImage(writeImage(dir, "big.bin", image));
        // The image kept is empty only when refused, and lastbin_path.ini exists only when the
        // image loaded.
        QCOMPARE(window.flashImage().isEmpty(), refused);
        QCOMPARE(QFile::exists(dir.filePath("lastbin_path.ini")), !refused);
        QCOMPARE(dialogs.count(), refused ? 1 : 0);
        if (refused)
            QVERIFY(dialogs.last().text.contains(
                QStringLiteral("The image's screen %1*%2 is larger than 4096*4096: the image is not loaded.")
                    .arg(width)
                    .arg(height)));
    }

    void loadingAnImageFillsTheViews()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        const QString path = writeImage(dir, "flash.bin", goodImage());
        // Counts the signal the window sends once a load has filled its views.
        QSignalSpy loaded(&window, &MainWindow::Update_to_DialogInfo);
        // One zoom-in before loading shows that the load puts the zoom back to 1.0.
        window.form()->actionZoomIn->trigger();
        window.loadFlashImage(path);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!window.imageRefused());
        QCOMPARE(window.zoom(), 1.0f);
        QCOMPARE(window.form()->label_ICType->text(), QStringLiteral("RV305"));
        QCOMPARE(window.form()->label_BdRate->text(), QStringLiteral("115200"));
        QCOMPARE(window.form()->label_LCDresulution->text(), QStringLiteral("800*480"));
        QCOMPARE(window.form()->label_EditorVer->text(), QStringLiteral("V3.20"));
        QCOMPARE(window.form()->label_DevAddr->text(), QStringLiteral("0x01"));
        // 4096 bytes is 4096 / 1048576, about 0.0039 MB, shown to two decimals as 0.00.
        QCOMPARE(window.form()->label_Filesize->text(), QStringLiteral("0.00 MB"));
        QVERIFY(window.form()->textEdit->toPlainText().contains(QStringLiteral("File size:4096")));
        QCOMPARE(window.infoScreenWidth, 800);
        QFile last(dir.filePath("lastbin_path.ini"));
        QVERIFY(last.open(QIODevice::ReadOnly));
        // The file holds the UTF-8 byte order mark followed by the image's folder with a trailing
        // slash, not the file name.
        QCOMPARE(last.readAll(), QByteArray("\xEF\xBB\xBF") + (dir.path() + "/").toUtf8());
        // The setting information window shows the image's settings.
        auto *settings = window.settingInformation()->form();
        QCOMPARE(settings->comboBox_ICType->currentText(), QStringLiteral("RV305"));
        QCOMPARE(settings->lineEdit_StartBytes->text(), QStringLiteral("0x5A,0xA5"));
        QCOMPARE(window.frameSettings().header, QStringLiteral("5AA5"));
        QVERIFY(!window.frameSettings().noCrc);
    }

    void stripReadAndWriteShowTheCommandFrames()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        window.loadFlashImage(writeImage(dir, "flash.bin", goodImage()));
        Ui::DialogReg *strip = window.variableTable()->form();
        // After the load the strip shows variable 0x7000 as short.
        QCOMPARE(strip->lineEdit_VarAddr->text(), QStringLiteral("0x7000"));
        QCOMPARE(strip->comboBox_VarType->currentIndex(), 0);
        QCOMPARE(strip->comboBox_CodeType->currentText(), QStringLiteral("short"));
        // Variables are addressed by word and stored at twice the address. Byte 0xE000 is
        // therefore variable 0x7000, and the read returns 1.
        window.variables()->write(0xE000, QByteArray("\x00\x01", 2));
        QTest::mouseClick(strip->pushButton_VarRead, Qt::LeftButton);
        QCOMPARE(strip->lineEdit_2->text(), QStringLiteral("1"));
        // The read frame uses the 5AA5 header the image set, the address 7000 and the value 0001
        // just written.
        QCOMPARE(strip->lineEdit->text(), QStringLiteral("5AA5 07 03 7000 0001 BB00"));

        strip->lineEdit_VarAddr->setText(QStringLiteral("0x0100"));
        strip->comboBox_VarType->setCurrentIndex(1);
        strip->comboBox_CodeType->setCurrentIndex(4);
        // AB goes out as its bytes 41 42, padded with zeros to four bytes in the frame.
        strip->lineEdit_2->setText(QStringLiteral("AB"));
        QTest::mouseClick(strip->pushButton_VarWrite, Qt::LeftButton);
        QCOMPARE(strip->lineEdit->text(), QStringLiteral("5AA5 09 10 0100 41420000 BF38"));
        // Variable 0x0100 lives at byte 0x200, and the window writes the first two bytes there
        // straight away.
        QCOMPARE(window.variables()->read(0x200, 2), QByteArray("\x41\x42", 2));
        // The engine applies it with its next frame and keeps it.
        const int frames = window.workThread()->frameCount();
        // Waits for at least two more engine frames, so the write has passed through one whole
        // frame.
        QTRY_VERIFY(window.workThread()->frameCount() > frames + 1);
        // All four bytes of the write are now held, including the zero padding.
        QCOMPARE(window.variables()->read(0x200, 4), QByteArray("\x41\x42\x00\x00", 4));

        // A system write is acted on by the engine: brightness 32 darkens by 127/255.
        strip->lineEdit_VarAddr->setText(QStringLiteral("0x7001"));
        strip->comboBox_VarType->setCurrentIndex(0);
        strip->comboBox_CodeType->setCurrentIndex(1);
        strip->lineEdit_2->setText(QStringLiteral("32"));
        QTest::mouseClick(strip->pushButton_VarWrite, Qt::LeftButton);
        // QTRY is used because the engine thread acts on the system write later than the click.
        QTRY_COMPARE(int(vimbrel::engine.backlightPwm.load()), 127);
    }

    void aComplementaryButWrongPairIsRefused()
    {
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        // Same screen size as goodImage, but signed with another value, which the window refuses.
        QByteArray bytes = TestImage(4096).config(6, 3).configWord(16, 800).configWord(18, 480).signedWith(0x11111111).bytes;
        window.loadFlashImage(writeImage(dir, "flash.bin", bytes));
        QVERIFY(window.imageRefused());
        // The engine shows its "Illegal UI file" screen (blue, dimmed) and ends.
        QTRY_VERIFY(window.workThread()->isFinished() && window.workThread()->frameCount() == 1);
        QImage blue(800, 480, QImage::Format_RGB32);
        blue.fill(QColor(0, 162, 255));
        // The expected colour comes from the same shownFrame function applied to the blue screen
        // at the current backlight level, taken at the bottom-right pixel.
        const QColor expected = shownFrame(blue, vimbrel::engine.backlightPwm.load(), 800, 480, 1.0f).pixelColor(799, 479);
        QTRY_COMPARE(window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(799, 479), expected);
        // Makes sure the refusal screen is not simply black.
        QVERIFY(expected != QColor(Qt::black));
        QVERIFY(window.form()->label_ICType->text().isEmpty());
        QVERIFY(window.form()->label_Filesize->text().isEmpty());
        QVERIFY(window.frameSettings().header.isEmpty());
        QVERIFY(window.settingInformation()->form()->lineEdit_XSIZE->text().isEmpty());
        // Unlike a failed read or an oversized screen, a refused signature still writes
        // lastbin_path.ini.
        QVERIFY(QFile::exists(dir.filePath("lastbin_path.ini")));  // the folder is still kept
        // The actions do nothing while the image is refused.
        Ui::DialogReg *strip = window.variableTable()->form();
        strip->lineEdit_VarAddr->setText(QStringLiteral("0x7000"));
        QTest::mouseClick(strip->pushButton_VarRead, Qt::LeftButton);
        // With the image refused, the read button builds no frame text.
        QVERIFY(strip->lineEdit->text().isEmpty());
        // The variable table keeps its 16 rows.
        QCOMPARE(window.variableTable()->form()->tableWidget->rowCount(), 16);
    }

    void startUpLoadsTheHandedOverImage()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, "flash.bin", goodImage());
        // currentbin_path.ini, holding the byte order mark and then the full path, is read by the
        // constructor below.
        QFile handOver(dir.filePath("currentbin_path.ini"));
        QVERIFY(handOver.open(QIODevice::WriteOnly));
        handOver.write(QByteArray("\xEF\xBB\xBF") + path.toUtf8());
        handOver.close();
        MainWindow window(nullptr, dir.path());
        // Loading is deferred: the constructor only logs Loading..., and the image is loaded later
        // from the event loop.
        QVERIFY(window.form()->textEdit->toPlainText().contains(QStringLiteral("Loading...")));
        QSignalSpy loaded(&window, &MainWindow::Update_to_DialogInfo);
        // wait runs the event loop for up to 3 seconds until the load signals.
        QVERIFY(loaded.wait(3000));
        QCOMPARE(window.form()->label_PathStr->text(), QStringLiteral("Path: ") + path);
        QCOMPARE(window.flashImage().size(), 4096);
        // Once the image is in, the Loading... line is gone from the log.
        QVERIFY(!window.form()->textEdit->toPlainText().contains(QStringLiteral("Loading...")));
    }

    // Text from outside shows as written: the folder of a handed-over image (in the path
    // label and in the log line of a list refused there) and the versions the image holds.
    // Qt would read a tag in it as markup, open the picture it names and show that.
    void outsideTextShowsAsWritten()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath("outside.png");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture, "PNG"));
        const pelmora::test::OpenWatch watch(picture);
        QVERIFY(watch.isValid());
        // A folder name holds no "/", but the entity of one reaches any folder.
        const QString folderName = QStringLiteral("<img src=\"%1\">").arg(QString(picture).replace("/", "&#47;"));
        QVERIFY(QDir(dir.path()).mkdir(folderName));
        const QString folder = dir.filePath(folderName);
        QFile list(dir.filePath("list.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.close();
        // The list is reached through a symbolic link in the folder, which makes the loader write
        // a refusal line naming the folder.
        QVERIFY(QFile::link(list.fileName(), folder + "/TouchWidget.csv"));
        const QByteArray image = TestImage(4096)
                                     .config(6, 3)
                                     .configWord(16, 800)
                                     .configWord(18, 480)
                                     .configText(36, "<u>V3.20")
                                     .configText(48, "<s>1.0")
                                     .signedWith()
                                     .bytes;
        QFile flash(folder + "/flash.bin");
        QVERIFY(flash.open(QIODevice::WriteOnly));
        flash.write(image);
        flash.close();
        QFile handOver(dir.filePath("currentbin_path.ini"));
        QVERIFY(handOver.open(QIODevice::WriteOnly));
        handOver.write(QByteArray("\xEF\xBB\xBF") + flash.fileName().toUtf8());
        handOver.close();

        MainWindow window(nullptr, dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Called directly to run the hand-over load without waiting for the timer.
        window.Timer2_Out_Event();
        QCOMPARE(window.flashImage().size(), 4096);
        Ui::MainWindow *form = window.form();
        const QList<QPair<QLabel *, QString>> labels = {{form->label_PathStr, "Path: " + flash.fileName()},
                                                        {form->label_EditorVer, "<u>V3.20"},
                                                        {form->label_UserVer, "<s>1.0"}};
        for (const auto &label : labels) {
            QCOMPARE(label.first->text(), label.second);
            // Plain-text format is what keeps the tags as written text in the labels.
            QCOMPARE(label.first->textFormat(), Qt::PlainText);
        }
        const QString log = form->textEdit->toPlainText();
        QVERIFY2(log.contains("\"TouchWidget.csv\" is reached through a symbolic link in " + folderName + "/"),
                 qPrintable(log));
        // QTextEdit puts U+FFFC where an inline image sits, so its absence shows that no image was
        // made in the log.
        QVERIFY(!log.contains(QChar::ObjectReplacementCharacter));
        // Painting the window would make any rich-text label fetch the picture. The watch then
        // reports whether the file was opened.
        window.grab();
        QVERIFY2(!watch.opened(), "the picture a name from outside names was opened");
    }

    void loadActionCancelledKeepsTheImage()
    {
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        window.loadFlashImage(writeImage(dir, "flash.bin", goodImage()));
        // The next file dialog returns as cancelled.
        dialogs.answerCancel();
        window.form()->actionLoad->trigger();
        QCOMPARE(dialogs.last().title, QStringLiteral("Select Flash Code"));
        QCOMPARE(dialogs.last().request.filter, QStringLiteral("file(*.bin)"));
        // The dialog opens in the folder remembered from the earlier load, with its trailing
        // slash.
        QCOMPARE(dialogs.last().request.directory, dir.path() + "/");
        // The log is expected to be empty after the dialog, although the earlier load wrote to it.
        QVERIFY(window.form()->textEdit->toPlainText().isEmpty());
        QCOMPARE(window.flashImage().size(), 4096);
        QCOMPARE(window.form()->label_ICType->text(), QStringLiteral("RV305"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
