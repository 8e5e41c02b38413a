// A project made with the designer's library (a label, a number, a qrcode, two pngNumbers,
// two RTCs and a textroll; a font made by the font maker; numbered pictures in the Icon
// folder) is built into a flash image, started in the engine with the element kinds
// registered as the program does, and run for some frames: the frame shows the widgets
// where the designer placed them, the pictures' pixels where the drawing defines them,
// and nothing elsewhere. A second page (two textrolls and an RTC) is where the host
// switches to: from then on every frame is that page's alone.

#include "designer/kinds/kinds.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "shared/settingsblock.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/emulator/elements/elementfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include <functional>

using namespace vimbrel;

namespace {

struct Placed {
    QString line;
    QRect rect;  // design pixels
};

// A widget of the kind created by its Add operation at `rect`, as the window does, then
// changed in the kind's work record as the property table would; an empty line when it
// cannot be made.
Placed created(QLabel &canvas, const char *prefix, const QRect &rect, quint16 *nextAddress,
               const std::function<void()> &edit = std::function<void()>())
{
    const kestrune::KindDescriptor *kind = kestrune::kindByPrefix(QLatin1String(prefix));
    Placed placed;
    if (!kind || !kind->createWidget || !kind->workRecordLine || !kind->readPlacement)
        return placed;
    kestrune::NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = rect;
    request.nextWriteAddress = nextAddress;
    if (kind->createWidget(request) != 1)
        return placed;
    if (edit)
        edit();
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

// --- the numbered pictures of the Icon folder -------------------------------------------
// 0-9 digits, 10 the separator (time; the pngNumber's point), 11 the minus sign and the
// mark after the year, 12 after the month, 13 after the day, 14-20 the weekdays. Each is
// 12 pixels high, 6, 8 or 10 wide (the weekdays all 8: the next day's picture covers the
// last one), of its own colour with a diagonal of a second colour, so that a picture drawn
// shifted, cut or mirrored shows.
constexpr int kIconCount = 21;
constexpr int kIconHeight = 12;

QString iconName(int id)
{
    return QStringLiteral("%1_pic.png").arg(id, 4, 10, QLatin1Char('0'));
}

quint16 iconColour565(int id)
{
    return quint16(((id * 2 + 3) & 31) << 11 | ((id * 4 + 10) & 63) << 5 | (31 - id));
}

QImage iconPicture(int id)
{
    const int width = id >= 14 ? 8 : 6 + 2 * (id % 3);
    QImage picture(width, kIconHeight, QImage::Format_RGB32);
    const QRgb colour = test::rgbOf565(iconColour565(id));
    const QRgb diagonal = test::rgbOf565(0xFFFF);
    for (int y = 0; y < kIconHeight; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, x == y % width ? diagonal : colour);
    return picture;
}

// The pictures of the ids side by side from (x, y) into `frame`, each as wide as it is
// (a gap of -1 leaves `gapWidth` pixels); returns the x after them.
int paintIcons(QImage &frame, int x, int y, const QVector<int> &ids, int gapWidth = 0)
{
    QPainter painter(&frame);
    for (const int id : ids) {
        if (id < 0) {
            x += gapWidth;
            continue;
        }
        const QImage picture = iconPicture(id);
        painter.drawImage(x, y, picture);
        x += picture.width();
    }
    return x;
}

int iconsWidth(const QVector<int> &ids)
{
    int width = 0;
    for (const int id : ids)
        width += id < 0 ? 0 : iconPicture(id).width();
    return width;
}

QRgb rgbOfColour(quint32 rgb888)
{
    return test::rgbOf565(quint16(((rgb888 >> 19) & 31) << 11 | ((rgb888 >> 10) & 63) << 5 | ((rgb888 >> 3) & 31)));
}

}  // namespace

class TestElementsEndToEnd : public QObject
{
    Q_OBJECT

private:
    buildtest::Project project;
    QLabel canvas;  // one canvas: every widget takes its own slot
    Placed label, number, qrcode, pngLeft, pngRight, rtcRow, rtcWeek, textroll;
    // Page 1: two textrolls and an RTC, none where page 0 has a widget.
    Placed nextRollLeft, nextRollRight, nextRtc;
    quint16 numberAddress = 0;
    const QDateTime morning = QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0));  // a Monday

    QVector<const Placed *> widgets() const
    {
        return {&label, &number, &qrcode, &pngLeft, &pngRight, &rtcRow, &rtcWeek, &textroll};
    }

    // Starts the engine on the built image at the host time; false when it does not start.
    bool start(Frames &shown, const QDateTime &hostTime)
    {
        return start(shown.output(), hostTime, project.image());
    }

    bool start(const FrameOutput &output, const QDateTime &hostTime, const QByteArray &image)
    {
        elements::prepareForImage();
        engine.flashImage = image;
        return engineStartUp(output, hostTime);
    }

    // The built image starting on page 1.
    QByteArray imageStartingOnPage1() const
    {
        QByteArray image = project.image();
        const int at = pelmora::flash::kConfigBlockOffset + pelmora::settingsblock::kStartPage;
        image[at] = 1;
        image[at + 1] = 0;
        return image;
    }

    // The requests of the n-th frame of a steady run: the window's 10 ms ticks of one frame
    // (20 ms), and every 50th frame the second tick.
    static QVector<EngineRequest> steadyFrame(int n)
    {
        QVector<EngineRequest> requests{EngineRequest(EngineRequest::DeviceTick, 0, 2)};
        if (n % 50 == 49)
            requests << EngineRequest(EngineRequest::SecondTick, 0, 0);
        return requests;
    }

    // One frame after the requests; the frame it emitted.
    static QImage stepFrame(const QVector<EngineRequest> &requests)
    {
        QImage frame;
        FrameOutput out;
        out.frame = [&frame](const QImage &f) { frame = f.convertToFormat(QImage::Format_RGB32); };
        applyRequests(requests);
        runFrame(out);
        return frame;
    }

    // One frame after the requests; the frame shown last.
    QImage frameAfter(Frames &shown, const QVector<EngineRequest> &requests)
    {
        applyRequests(requests);
        runFrame(shown.output());
        return shown.shown.isEmpty() ? QImage() : shown.shown.last();
    }

    QImage runImage(const QDateTime &hostTime, const QVector<EngineRequest> &requests, int frames)
    {
        Frames shown;
        if (!start(shown, hostTime))
            return QImage();
        applyRequests(requests);
        for (int i = 0; i < frames; ++i)
            runFrame(shown.output());
        return shown.shown.isEmpty() ? QImage() : shown.shown.last();
    }

private slots:
    void initTestCase()
    {
        // A black page picture: what a restored area shows.
        QVERIFY(QDir().mkpath(project.path(QStringLiteral("Picture"))));
        QImage page(800, 480, QImage::Format_RGB32);
        page.fill(qRgb(0, 0, 0));
        QVERIFY(page.save(project.path(QStringLiteral("Picture/bg.png")), "PNG"));
        QVERIFY(QDir().mkpath(project.path(QStringLiteral("Icon"))));
        for (int id = 0; id < kIconCount; ++id)
            QVERIFY(iconPicture(id).save(project.path(QStringLiteral("Icon/") + iconName(id)), "PNG"));

        canvas.resize(800, 480);
        quint16 address = 0x100;
        label = created(canvas, "label", QRect(10, 10, 100, 24), &address);
        numberAddress = address;
        number = created(canvas, "number", QRect(10, 60, 100, 24), &address);
        qrcode = created(canvas, "qrcode", QRect(300, 40, 0, 0), &address);
        // The digits, point and minus sign of the Icon folder, then the number's own fields.
        const auto pngNumberOf = [](int integerDigits, int decimalDigits, const char *alignment, const char *leadingZero,
                                    const char *value) {
            return [=] {
                kestrune::PngNumberRecord &r = kestrune::pngNumber_workRecord;
                r.firstIcon = iconName(0);
                r.lastIcon = iconName(11);
                r.integerDigit = quint8(integerDigits);
                r.decimalDigit = quint8(decimalDigits);
                r.alignment = QLatin1String(alignment);
                r.leadingZero = QLatin1String(leadingZero);
                r.defaultNumber = QLatin1String(value);
            };
        };
        // -30.5 in one decimal: minus, digits, point.
        pngLeft = created(canvas, "pngNumber", QRect(10, 300, 120, kIconHeight), &address,
                          pngNumberOf(4, 1, "Left", "Disable", "-30.5"));
        // 7 in three places with leading zeros, ending at the widget's right edge.
        pngRight = created(canvas, "pngNumber", QRect(200, 300, 100, kIconHeight), &address,
                           pngNumberOf(3, 0, "Right", "Enable", "7"));
        rtcRow = created(canvas, "RTC", QRect(10, 330, 300, kIconHeight), &address, [] {
            kestrune::RTC_workRecord.firstIcon = iconName(0);
            kestrune::RTC_workRecord.lastIcon = iconName(13);
        });
        rtcWeek = created(canvas, "RTC", QRect(10, 360, 20, kIconHeight), &address, [] {
            kestrune::RTC_workRecord.firstIcon = iconName(0);
            kestrune::RTC_workRecord.lastIcon = iconName(20);
            kestrune::RTC_workRecord.displayFormat = QStringLiteral("Week");
        });
        textroll = created(canvas, "textroll", QRect(400, 300, 100, 24), &address, [] {
            kestrune::textroll_workRecord.fontColor = 0xFFFF00;
        });
        // White texts on the black page.
        for (Placed *w : {&label, &number})
            w->line.replace(QStringLiteral(",0x000000,"), QStringLiteral(",0xFFFFFF,"));
        QStringList lines{buildtest::pageHeaderLine(QStringLiteral("0000"))};
        for (const Placed *w : widgets()) {
            QVERIFY2(!w->line.isEmpty() && !w->rect.isEmpty(), qPrintable(w->line));
            lines << w->line;
        }
        const auto rollText = [](const char *text, quint32 colour) {
            return [=] {
                kestrune::textroll_workRecord.defaultText = QLatin1String(text);
                kestrune::textroll_workRecord.fontColor = colour;
            };
        };
        nextRollLeft = created(canvas, "textroll", QRect(20, 100, 200, 24), &address,
                               rollText("Left ticker of page one", 0x00FF00));
        nextRollRight = created(canvas, "textroll", QRect(300, 100, 200, 24), &address,
                                rollText("Right ticker of page one", 0xFF00FF));
        nextRtc = created(canvas, "RTC", QRect(10, 200, 300, kIconHeight), &address, [] {
            kestrune::RTC_workRecord.firstIcon = iconName(0);
            kestrune::RTC_workRecord.lastIcon = iconName(13);
        });
        QStringList nextLines{buildtest::pageHeaderLine(QStringLiteral("0001"))};
        for (const Placed *w : {&nextRollLeft, &nextRollRight, &nextRtc}) {
            QVERIFY2(!w->line.isEmpty() && !w->rect.isEmpty(), qPrintable(w->line));
            nextLines << w->line;
        }
        project.setPages({QStringLiteral("0000"), QStringLiteral("0001")});
        project.writePage(QStringLiteral("0000"), lines);
        project.writePage(QStringLiteral("0001"), nextLines);
        project.writeFont(0, buildtest::asciiFont());
        const kestrune::BuildResult result = project.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    }

    void cleanupTestCase() { resetElementDispatch(); }

    void frameShowsTheWidgetsWhereTheyWerePlaced()
    {
        const QImage frame = runImage(morning, {}, 3);
        QVERIFY(!frame.isNull());
        QCOMPARE(frame.size(), QSize(int(engine.screenWidth), int(engine.screenHeight)));
        const QRgb background = frame.pixel(frame.width() - 1, frame.height() - 1);
        QCOMPARE(background, qRgb(0, 0, 0));
        for (const Placed *w : widgets())
            QVERIFY2(inkIn(frame, w->rect, background) > 0, qPrintable(w->line));
        // Nothing is drawn outside the widgets.
        QImage outside = frame.copy();
        for (const Placed *w : widgets())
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
        const QImage frame = runImage(morning, {}, 2);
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
        // Half a second of the window's 10 ms ticks: the page refresh is due.
        const EngineRequest ticks(EngineRequest::DeviceTick, 0, 50);
        const QImage before = runImage(morning, {ticks}, 2);
        QVERIFY(number.line.contains(QString::asprintf(":0x%04X,", numberAddress)));
        const QImage written =
            runImage(morning, {EngineRequest::variableWrite(numberAddress, QByteArray("\x30\x39", 2)), ticks}, 2);
        QVERIFY(before.copy(number.rect) != written.copy(number.rect));
        QCOMPARE(before.copy(label.rect), written.copy(label.rect));
    }

    void pngNumbersShowTheirDigitPictures_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("written");  // the value the host writes; -1 none
        QTest::addColumn<QVector<int>>("pictures");
        // -30.5: the minus sign, 3, 0, the point, 5, from the left edge.
        QTest::newRow("left, negative, one decimal") << 0 << -1 << QVector<int>{11, 3, 0, 10, 5};
        // The host writes 12: 1.2, and the old number's wider area is cleared.
        QTest::newRow("left, written") << 0 << 12 << QVector<int>{1, 10, 2};
        // 7 in three places with leading zeros, its last column the widget's last.
        QTest::newRow("right, leading zeros") << 1 << -1 << QVector<int>{0, 0, 7};
        QTest::newRow("right, written") << 1 << 1234 << QVector<int>{2, 3, 4};
    }

    void pngNumbersShowTheirDigitPictures()
    {
        QFETCH(int, which);
        QFETCH(int, written);
        QFETCH(QVector<int>, pictures);
        const Placed &w = which == 0 ? pngLeft : pngRight;
        QVector<EngineRequest> requests;
        if (written >= 0) {
            kestrune::pngNumberKind.loadWorkRecord(w.line);
            const char value[2] = {char(written >> 8), char(written & 0xFF)};
            requests << EngineRequest::variableWrite(kestrune::pngNumber_workRecord.writeAddr, QByteArray(value, 2))
                     << EngineRequest(EngineRequest::DeviceTick, 0, 50);
        }
        const QImage frame = runImage(morning, requests, 2);
        QImage expected(w.rect.size(), QImage::Format_RGB32);
        expected.fill(qRgb(0, 0, 0));
        const int left = which == 0 ? 0 : w.rect.width() - iconsWidth(pictures);
        paintIcons(expected, left, 0, pictures);
        QCOMPARE(frame.copy(w.rect), expected);
    }

    void rtcShowsTheInjectedDate_data()
    {
        QTest::addColumn<QDateTime>("host");
        QTest::newRow("Monday morning") << morning;
        QTest::newRow("Saturday night") << QDateTime(QDate(2031, 2, 8), QTime(23, 59, 47));
        QTest::newRow("Sunday noon") << QDateTime(QDate(2029, 7, 1), QTime(12, 0, 5));
    }

    void rtcShowsTheInjectedDate()
    {
        QFETCH(QDateTime, host);
        const auto two = [](int v) { return QVector<int>{v / 10, v % 10}; };
        const auto row = [&](const QDateTime &t) {
            const int year = t.date().year();
            return QVector<int>{year / 1000, year / 100 % 10, year / 10 % 10, year % 10, 11} + two(t.date().month())
                   + QVector<int>{12} + two(t.date().day()) + QVector<int>{-1} + two(t.time().hour())
                   + QVector<int>{10} + two(t.time().minute()) + QVector<int>{10} + two(t.time().second());
        };
        const auto expectedRow = [&](const QDateTime &t) {
            QImage expected(rtcRow.rect.size(), QImage::Format_RGB32);
            expected.fill(qRgb(0, 0, 0));
            // 20 pixels between the date and the time.
            paintIcons(expected, 0, 0, row(t), 20);
            return expected;
        };
        const auto expectedWeek = [&](const QDateTime &t) {
            // The weekday picture: 14 + 0 (Sunday) .. 6 (Saturday).
            QImage expected(rtcWeek.rect.size(), QImage::Format_RGB32);
            expected.fill(qRgb(0, 0, 0));
            paintIcons(expected, 0, 0, {14 + t.date().dayOfWeek() % 7});
            return expected;
        };
        // The clock as an earlier run left it.
        rtcFromHostClock(QDateTime(QDate(2015, 3, 3), QTime(1, 2, 3)));
        Frames shown;
        QVERIFY(start(shown, host));
        const QImage first = frameAfter(shown, {});
        QCOMPARE(first.copy(rtcRow.rect), expectedRow(host));
        QCOMPARE(first.copy(rtcWeek.rect), expectedWeek(host));
        // A second later the row shows the next second.
        const QImage next = frameAfter(shown, {EngineRequest(EngineRequest::SecondTick, 0, 0)});
        QCOMPARE(next.copy(rtcRow.rect), expectedRow(host.addSecs(1)));
        QCOMPARE(next.copy(rtcWeek.rect), expectedWeek(host));
    }

    void pageSwitchStopsTheTimedElementsOfThePageLeft()
    {
        const auto digest = [](const QImage &frame) {
            return QCryptographicHash::hash(
                QByteArray::fromRawData(reinterpret_cast<const char *>(frame.constBits()), int(frame.sizeInBytes())),
                QCryptographicHash::Sha1);
        };
        // Page 1 drawn alone, from a start on it two seconds later than the run below.
        constexpr int kFrames = 450;  // nine seconds
        QVector<QByteArray> alone;
        FrameOutput none;
        QVERIFY(start(none, morning.addSecs(2), imageStartingOnPage1()));
        QCOMPARE(engine.currentPage, quint16(1));
        const QImage aloneFirst = stepFrame({});
        alone << digest(aloneFirst);
        QImage aloneLast;
        for (int n = 0; n < kFrames; ++n) {
            aloneLast = stepFrame(steadyFrame(n));
            alone << digest(aloneLast);
        }
        // Page 1's own textrolls scroll meanwhile.
        QVERIFY(aloneLast.copy(nextRollLeft.rect) != aloneFirst.copy(nextRollLeft.rect));
        QVERIFY(aloneLast.copy(nextRollRight.rect) != aloneFirst.copy(nextRollRight.rect));

        // Two seconds on page 0, its textroll scrolling and its RTCs counting, then the host
        // writes 1 to the page variable.
        QVERIFY(start(none, morning, project.image()));
        QImage frame;
        for (int n = 0; n < 100; ++n)
            frame = stepFrame(steadyFrame(n));
        QVERIFY(frame.copy(textroll.rect) != aloneFirst.copy(textroll.rect));
        frame = stepFrame({EngineRequest::variableWrite(0x7000, QByteArray("\x00\x01", 2)),
                           EngineRequest(EngineRequest::PageSwitch)});
        QCOMPARE(engine.currentPage, quint16(1));
        QCOMPARE(frame, aloneFirst);
        // Every frame of the next nine seconds is the frame of page 1 alone: nothing of page
        // 0 goes on drawing over it.
        for (int n = 0; n < kFrames; ++n) {
            frame = stepFrame(steadyFrame(n));
            if (digest(frame) != alone.at(n + 1))
                QFAIL(qPrintable(QStringLiteral("frame %1 after the switch differs from page 1 alone").arg(n + 1)));
        }
        QCOMPARE(frame, aloneLast);
    }

    void refreshOfOneTextrollKeepsTheOthersScrolling()
    {
        // The same page twice: once as it stands, once with a new text for its first
        // textroll, which the next refresh reloads.
        kestrune::textrollKind.loadWorkRecord(nextRollLeft.line);
        const quint16 leftText = kestrune::textroll_workRecord.writeAddr;
        const auto run = [&](bool written) {
            FrameOutput none;
            start(none, morning, imageStartingOnPage1());
            QVector<EngineRequest> first = steadyFrame(0);
            if (written)
                first.prepend(EngineRequest::variableWrite(leftText, QByteArray("New text\0\0", 10)));
            QImage frame = stepFrame(first);
            for (int n = 1; n < 300; ++n)
                frame = stepFrame(steadyFrame(n));
            return frame;
        };
        const QImage standing = run(false);
        const QImage written = run(true);
        QVERIFY(standing.copy(nextRollLeft.rect) != written.copy(nextRollLeft.rect));
        QCOMPARE(written.copy(nextRollRight.rect), standing.copy(nextRollRight.rect));
    }

    void textrollScrollsWithDeviceTicks()
    {
        pelmora::fontbin::Header font;
        QVERIFY(pelmora::fontbin::parseHeader(buildtest::asciiFont(), &font));
        const kestrune::KindDescriptor *kind = kestrune::kindByPrefix(QStringLiteral("textroll"));
        kind->loadWorkRecord(textroll.line);
        const kestrune::TextrollRecord r = kestrune::textroll_workRecord;
        QCOMPARE(r.scrollMode, QStringLiteral("Enable"));
        QCOMPARE(int(r.interval), 50);
        // Each character is its ASCII width and two pixels wide; the strip adds the trailing space.
        int textWidth = 0;
        for (const QChar c : r.defaultText)
            textWidth += font.asciiWidths[c.unicode() - 0x20] + 2;
        const int stripWidth = qMax(textWidth, textroll.rect.width()) + r.trailingSpace;

        Frames shown;
        QVERIFY(start(shown, morning));
        const QRect box = textroll.rect;
        const QImage first = frameAfter(shown, {}).copy(box);
        // The box is its background with the text in its colour, from the box's left edge.
        const QRgb background = rgbOfColour(r.backgroundColor);
        const QRgb ink = rgbOfColour(r.fontColor);
        QCOMPARE(first.pixel(box.width() - 1, 0), background);
        QVERIFY(inkIn(first, QRect(0, 0, textWidth, box.height()), background) > 0);
        QCOMPARE(inkIn(first, QRect(textWidth, 0, box.width() - textWidth, box.height()), background), 0);
        int inked = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                inked += first.pixel(x, y) == ink ? 1 : 0;
        QVERIFY(inked > 0);

        // A step shows the strip from the entry's offset and then moves the offset on: the
        // first step shows the text where the load put it.
        const EngineRequest interval(EngineRequest::DeviceTick, 0, r.interval);
        const auto shifted = [&](const QImage &box, int by) {
            return box.copy(0, 0, box.width() - by, box.height()) == first.copy(by, 0, box.width() - by, box.height());
        };
        QCOMPARE(frameAfter(shown, {interval}).copy(box), first);
        // Fewer ticks than the interval leave the text where it is; the interval's last tick
        // moves it one pixel to the left.
        QCOMPARE(frameAfter(shown, {EngineRequest(EngineRequest::DeviceTick, 0, r.interval - 1)}).copy(box), first);
        QVERIFY(shifted(frameAfter(shown, {EngineRequest(EngineRequest::DeviceTick, 0, 1)}).copy(box), 1));
        int offsetShown = 1;
        QImage later;
        const auto stepTo = [&](int offset) {
            for (; offsetShown < offset; ++offsetShown)
                later = frameAfter(shown, {interval}).copy(box);
        };
        stepTo(10);
        QVERIFY(shifted(later, 10));
        // Near the strip's end the box shows its end, then its start again from the right.
        stepTo(stripWidth - 30);
        QCOMPARE(later.copy(30, 0, box.width() - 30, box.height()), first.copy(0, 0, box.width() - 30, box.height()));
        // After one pass through the strip the text is back at its start.
        stepTo(stripWidth);
        QCOMPARE(later, first);
    }
};

QTEST_MAIN(TestElementsEndToEnd)
#include "tst_elements_endtoend.moc"
