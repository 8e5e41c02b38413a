// A project made with the designer's library (a label, a number and a qrcode, a font made
// by the font maker) is built into a flash image, started in the engine with
// the element kinds registered as the program does, and run for some frames: the frame
// shows the widgets where the designer placed them, and nothing elsewhere.

#include "designer/widgets/kinds.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "tests/designer/build/buildfixture.h"
#include "tests/emulator/elements/elementfixture.h"

#include <QLabel>
#include <QtTest>

using namespace vimbrel;

namespace {

struct Placed {
    QString line;
    QRect rect;  // design pixels
};

// A widget of the kind created by its Add operation at `rect`, as the window does; an
// empty line when it cannot be made.
Placed created(const char *prefix, const QRect &rect, quint16 *nextAddress)
{
    const kestrune::KindDescriptor *kind = kestrune::kindByPrefix(QLatin1String(prefix));
    Placed placed;
    if (!kind || !kind->createWidget || !kind->workRecordLine || !kind->readPlacement)
        return placed;
    QLabel canvas;
    canvas.resize(800, 480);
    kestrune::NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = rect;
    request.nextWriteAddress = nextAddress;
    if (kind->createWidget(request) != 1)
        return placed;
    placed.line = kind->workRecordLine();
    kestrune::WidgetPlacement place;
    if (!kind->readPlacement(placed.line, &place))
        return Placed();
    placed.rect = QRect(place.x, place.y, place.w, place.h);
    return placed;
}

struct Frames {
    QVector<QImage> shown;
    FrameOutput output()
    {
        FrameOutput out;
        out.frame = [this](const QImage &frame) { shown.append(frame.convertToFormat(QImage::Format_RGB32)); };
        return out;
    }
};

int inkIn(const QImage &frame, const QRect &rect, QRgb background)
{
    int ink = 0;
    const QRect r = rect.intersected(frame.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += frame.pixel(x, y) != background ? 1 : 0;
    return ink;
}

}  // namespace

class TestElementsEndToEnd : public QObject
{
    Q_OBJECT

private:
    buildtest::Project project;
    Placed label, number, qrcode;
    quint16 numberAddress = 0;

    QImage runImage(const QDateTime &hostTime, const QVector<EngineRequest> &requests, int frames)
    {
        resetEngineState();
        resetVariables();
        resetElementLists();
        resetTouchTables();
        test::wireEngineForTest();
        engine.flashImage = project.image();
        Frames shown;
        if (!engineStartUp(shown.output(), hostTime))
            return QImage();
        applyRequests(requests);
        for (int i = 0; i < frames; ++i)
            runFrame(shown.output());
        return shown.shown.isEmpty() ? QImage() : shown.shown.last();
    }

private slots:
    void initTestCase()
    {
        quint16 address = 0x100;
        label = created("label", QRect(10, 10, 100, 24), &address);
        numberAddress = address;
        number = created("number", QRect(10, 60, 100, 24), &address);
        qrcode = created("qrcode", QRect(300, 40, 0, 0), &address);
        // White texts: the page has no picture and shows black.
        for (Placed *w : {&label, &number})
            w->line.replace(QStringLiteral(",0x000000,"), QStringLiteral(",0xFFFFFF,"));
        for (const Placed *w : {&label, &number, &qrcode})
            QVERIFY(!w->line.isEmpty() && !w->rect.isEmpty());
        project.setPages({QStringLiteral("0000")});
        project.writePage(QStringLiteral("0000"), {buildtest::pageHeaderLine(QStringLiteral("0000")), label.line,
                                                   number.line, qrcode.line});
        project.writeFont(0, buildtest::asciiFont());
        const kestrune::BuildResult result = project.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    }

    void cleanupTestCase() { resetElementDispatch(); }

    void frameShowsTheWidgetsWhereTheyWerePlaced()
    {
        const QImage frame = runImage(QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0)), {}, 3);
        QVERIFY(!frame.isNull());
        QCOMPARE(frame.size(), QSize(int(engine.screenWidth), int(engine.screenHeight)));
        const QRgb background = frame.pixel(frame.width() - 1, frame.height() - 1);
        QCOMPARE(background, qRgb(0, 0, 0));
        for (const Placed *w : {&label, &number, &qrcode})
            QVERIFY2(inkIn(frame, w->rect, background) > 0, qPrintable(w->line));
        // Nothing is drawn outside the widgets.
        QImage outside = frame.copy();
        for (const Placed *w : {&label, &number, &qrcode})
            for (int y = w->rect.top(); y <= w->rect.bottom(); ++y)
                for (int x = w->rect.left(); x <= w->rect.right(); ++x)
                    if (outside.rect().contains(x, y))
                        outside.setPixel(x, y, background);
        QCOMPARE(inkIn(outside, outside.rect(), background), 0);
    }

    void qrcodeInTheFrameDecodesToTheDesignersText()
    {
        if (!test::zbarInstalled())
            QSKIP("zbarimg is not installed");
        const kestrune::KindDescriptor *kind = kestrune::kindByPrefix(QStringLiteral("qrcode"));
        const QString expected = test::decodeQrWithZbar(kind->preview(qrcode.line));
        QVERIFY(!expected.isEmpty());
        const QImage frame = runImage(QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0)), {}, 2);
        // A quiet zone around the symbol, as a reader needs it.
        QImage framed(qrcode.rect.size() + QSize(40, 40), QImage::Format_RGB32);
        framed.fill(Qt::white);
        QPainter painter(&framed);
        painter.drawImage(20, 20, frame.copy(qrcode.rect));
        painter.end();
        QCOMPARE(test::decodeQrWithZbar(framed.scaled(framed.size() * 4)), expected);
    }

    void numberFollowsItsVariable()
    {
        const QDateTime morning(QDate(2026, 12, 14), QTime(6, 30, 0));
        // Half a second of the window's 10 ms ticks: the page refresh is due.
        const EngineRequest ticks(EngineRequest::DeviceTick, 0, 50);
        const QImage before = runImage(morning, {ticks}, 2);
        QVERIFY(number.line.contains(QString::asprintf(":0x%04X,", numberAddress)));
        const QImage written =
            runImage(morning, {EngineRequest::variableWrite(numberAddress, QByteArray("\x30\x39", 2)), ticks}, 2);
        QVERIFY(before.copy(number.rect) != written.copy(number.rect));
        QCOMPARE(before.copy(label.rect), written.copy(label.rect));
    }
};

QTEST_MAIN(TestElementsEndToEnd)
#include "tst_elements_endtoend.moc"
