// The focus and align columns of the kind table over all 32 kinds, the look of a focused
// widget under each kind of rule, and the alignment of page lines to a reference.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindfocus.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/window/alignment.h"
#include "designer/window/widgetcopy.h"
#include "designer/window/widgetfocus.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

using namespace kestrune;
using kestrune::test::floatOfBits;

namespace {

// "source condition fields locked" of a rule, e.g. "icon all firstIcon ifno".
QString ruleWords(const PreviewRule &rule)
{
    // The index of each array is the int value of the matching enum field of PreviewRule, so the
    // words follow the enums' declared order; the focusColumn rows are written in these words.
    static const char *const sources[] = {"none", "kind", "icon", "scratch", "side"};
    static const char *const conditions[] = {"always", "all", "any", "wide"};
    static const char *const locked[] = {"never", "ifno", "always"};
    QStringList fields;
    // Null entries in rule.fields are skipped, so a rule with no named field prints "-" and two
    // fields print joined by '+', as in "firstIcon+lastIcon".
    for (const char *field : rule.fields) {
        if (field)
            fields << field;
    }
    return QStringList{sources[int(rule.source)], conditions[int(rule.condition)],
                       fields.isEmpty() ? QString("-") : fields.join('+'), locked[int(rule.lockedStyle)]}
        .join(' ');
}

// A kind of the test's own: lines "fk_<slot>:<key>=<value>,...;", a 100 x 50 blue
// preview, or no picture when the line holds "blank".
QString keyedField(const QString &line, const char *field)
{
    // Drops every ';' from the text after the first ':' and splits the rest on ','. For
    // "fk_0:first=a.png,second=;" and field "second", the pair "second=" matches and gives an
    // empty string. A key that is not there gives a null QString.
    for (const QString &pair : line.section(':', 1).remove(';').split(',')) {
        if (pair.section('=', 0, 0) == QLatin1String(field))
            return pair.section('=', 1);
    }
    return QString();
}

// A line holding "blank" anywhere gets a null preview. Any other line gets a fresh 100 x 50 blue
// image, so an unframed pixel (1, 1) reads blue.
QImage bluePreview(const QString &line)
{
    if (line.contains("blank"))
        return QImage();
    QImage image(100, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    return image;
}

const KindDescriptor &focusTestKind()
{
    // Built once as a static and reused by every focusLook row. Its preview and field readers are
    // the helpers above, so what focusLookOf sees depends only on the line text.
    static const KindDescriptor kind = makeKind("fk", ElementClass::Display, 4, "").withPreview(bluePreview)
                                           .withLineFields(-1, keyedField);
    return kind;
}

// Only the prefix and the rule are set; every other KindFocus field keeps its default member
// value.
KindFocus focusRow(const PreviewRule &rule)
{
    KindFocus focus;
    focus.prefix = "fk";
    focus.rule = rule;
    return focus;
}

// Writes the line through label_toCfgLine, so rectOfLine and alignPageLines parse the same format
// the designer writes. In the focusLook rows a lock state of 1 is free and 2 is locked.
QString labelLine(int slot, int x, int y, int w, int h, int lockState = 1)
{
    LabelRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("label_%1").arg(slot);
    r.x = qint16(x);
    r.y = qint16(y);
    r.w = qint16(w);
    r.h = qint16(h);
    r.lockState = quint16(lockState);
    r.defaultText = "A";
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Reads the placement with the label kind's reader whatever the line's prefix is; a line it cannot
// read gives an empty QRect.
QRect rectOfLine(const QString &line)
{
    WidgetPlacement p;
    if (!labelKind.readPlacement(line, &p))
        return QRect();
    return QRect(p.x, p.y, p.w, p.h);
}

// kindOf classifies this line as a page header with no kind. Lists built below put it first, so
// their widget lines start at index 1.
const QString pageHeader = QStringLiteral("Page:Page0001,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);main;");

}  // namespace

// Each _data slot fills rows that QFETCH reads back in the slot of the same name, one run per row.
class TestKindFocus : public QObject
{
    Q_OBJECT

    QStringList m_listed;

private slots:
    // The slot tables, selection flags and clipboard are reset before each test so flags or copies
    // made by one test are not seen by the next.
    void init()
    {
        resetDesignerState();
        resetCanvasSlots();
        resetWidgetClipboard();
    }

    // ---- The columns -------------------------------------------------------------------

    void focusColumn_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("alignRedraws");
        // Each row is named by its prefix, so a failure reports the kind. The redraws flag
        // defaults to false; only label, number and textroll pass true.
        auto row = [](const char *prefix, const char *rule, bool redraws = false) {
            QTest::newRow(prefix) << QString(prefix) << QString(rule) << redraws;
        };
        row("label", "kind always - never", true);
        row("number", "kind always - never", true);
        row("icon", "icon all firstIcon ifno");
        row("bitIcon", "icon all offStateIcon ifno");
        row("gif", "kind all gifName ifno");
        row("RTC", "kind all firstIcon+lastIcon ifno");
        row("uitimer", "kind all firstIcon+lastIcon ifno");
        row("qrcode", "kind all content ifno");
        row("Clock", "kind all background ifno");
        row("textroll", "kind always - never", true);
        row("pngNumber", "kind all firstIcon+lastIcon ifno");
        row("progress", "kind all barIcon ifno");
        row("rProgress", "kind all background+foreground ifno");
        row("needle", "kind all background ifno");
        row("button", "icon all unpressedIcon ifno");
        row("varAdj", "icon all unpressedIcon ifno");
        row("slider", "kind all barIcon ifno");
        row("slmenu", "kind all foreground ifno");
        row("slidemenuPro", "side all sIcon always");
        row("rtouch", "kind all background+foreground ifno");
        row("batVar", "icon all unpressedIcon ifno");
        row("popbox", "icon all unpressedIcon ifno");
        // These ten kinds have no preview: source none, condition always, no fields, locked style
        // always.
        for (const char *plain : {"wav", "curve", "camera", "video", "autoVar", "keypad", "kbkey", "enkeyB", "cnkeyB",
                                  "encoder"})
            row(plain, "none always - always");
    }
    void focusColumn()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, rule);
        QFETCH(bool, alignRedraws);
        // Looks the kind up by its prefix, then checks that its focus row carries the same prefix,
        // rule words and redraw flag.
        const KindDescriptor *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        const KindFocus &focus = focusOf(*kind);
        QCOMPARE(QString(focus.prefix), prefix);
        QCOMPARE(ruleWords(focus.rule), rule);
        QCOMPARE(focus.alignRedrawsPreview, alignRedraws);
    }

    void focusTableFollowsTheLineTestOrder()
    {
        // 32 rows in the order of kindTestOrder, whose page header test stands between
        // needle and button.
        QStringList order;
        // pageAt ends as the count of prefixes before the null entry, so order.at(pageAt) is the
        // kind right after the header test.
        int pageAt = -1;
        for (const KindDescriptor *kind : kindTestOrder()) {
            if (kind)
                order << kind->prefix;
            else
                pageAt = order.size();
        }
        QStringList rows;
        for (const KindFocus &focus : kindFocusTable())
            rows << focus.prefix;
        // The focus table holds exactly the non-null entries of kindTestOrder in the same order,
        // one row per kind.
        QCOMPARE(rows, order);
        QCOMPARE(rows.size(), kindCount);
        QCOMPARE(order.at(pageAt - 1), QString("needle"));
        QCOMPARE(order.at(pageAt), QString("button"));
        QVERIFY(kindOf(pageHeader, kindTestOrder()).pageHeader);
        QVERIFY(!kindOf(pageHeader, kindTestOrder()).kind);
    }

    // ---- The look of a focused widget ----------------------------------------------------

    void focusLook_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lockState");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QSize>("shown");       // invalid: no picture
        QTest::addColumn<QColor>("corner");     // pixel (1, 1) of the picture
        QTest::addColumn<bool>("lockedStyle");
        // both sets both fields; half leaves second empty, which the "both" rule treats as unset.
        const QString both = "fk_0:first=a.png,second=b.png;";
        const QString half = "fk_0:first=a.png,second=;";
        // These are the frame colours expected at pixel (1, 1): orange around a free widget, green
        // around a locked one. With lock state 3 no frame is drawn and the blue preview shows.
        const QColor orange(255, 180, 0), green(0, 180, 0), blue(Qt::blue);
        QTest::newRow("no preview, free") << "none" << both << 1 << 1.0f << false << QSize() << QColor() << false;
        QTest::newRow("no preview, locked") << "none" << both << 2 << 1.0f << false << QSize() << QColor() << true;
        QTest::newRow("text, free: orange frame") << "always" << half << 1 << 1.0f << true << QSize(100, 50) << orange
                                                  << false;
        QTest::newRow("text, locked: green frame, never the style")
            << "always" << half << 2 << 1.0f << true << QSize(100, 50) << green << false;
        QTest::newRow("lock state 3: no frame") << "always" << half << 3 << 1.0f << true << QSize(100, 50) << blue
                                                << false;
        // The zoom is given by its bits and scales the 100 x 50 preview. In the 140 % row the
        // product falls just short of a whole number, so truncation gives 139 x 69 rather than 140
        // x 70.
        QTest::newRow("60 %") << "always" << half << 1 << floatOfBits(0x3f19999au) << true << QSize(60, 30) << orange
                              << false;
        QTest::newRow("140 % truncates") << "always" << half << 1 << floatOfBits(0x3fb33333u) << true << QSize(139, 69)
                                         << orange << false;
        // With second empty, the both rule draws nothing; only the locked row then reports the
        // locked style.
        QTest::newRow("picture field empty, locked") << "both" << half << 2 << 1.0f << false << QSize() << QColor()
                                                     << true;
        QTest::newRow("picture field empty, free") << "both" << half << 1 << 1.0f << false << QSize() << QColor()
                                                   << false;
        QTest::newRow("both set, locked") << "both" << both << 2 << 1.0f << true << QSize(100, 50) << green << false;
        // Both fields are set but the preview is null: drawn is still true, with no picture and no
        // locked style.
        QTest::newRow("empty preview keeps the picture, no locked style")
            << "both" << "fk_0:first=a.png,second=b.png,blank;" << 2 << 1.0f << true << QSize() << QColor() << false;
        // The side rule draws no focus picture in either row; only the locked one reports the
        // locked style.
        QTest::newRow("side icon, locked") << "side" << both << 2 << 1.0f << false << QSize() << QColor() << true;
        QTest::newRow("side icon, free") << "side" << both << 1 << 1.0f << false << QSize() << QColor() << false;
    }
    void focusLook()
    {
        QFETCH(QString, rule);
        QFETCH(QString, line);
        QFETCH(int, lockState);
        QFETCH(float, zoom);
        QFETCH(bool, drawn);
        QFETCH(QSize, shown);
        QFETCH(QColor, corner);
        QFETCH(bool, lockedStyle);
        // Maps each row's rule word to the constructor under test. previewIfSet needs both first
        // and second, and the side rule reads first and passes LockedStyle::Always.
        const QMap<QString, PreviewRule> rules = {
            {"none", styleOnlyRule()},
            {"always", alwaysPreviewRule()},
            {"both", previewIfSet("first", "second")},
            {"side", previewRule(PreviewSource::SideIconLabel, PreviewCondition::AllSet, "first", nullptr,
                                 LockedStyle::Always)},
        };
        const FocusLook look = focusLookOf(focusTestKind(), focusRow(rules.value(rule)), line, lockState, zoom);
        QCOMPARE(look.drawn, drawn);
        // A null picture is compared as an invalid QSize, matching the rows whose shown column is
        // QSize().
        QCOMPARE(look.shown.isNull() ? QSize() : look.shown.size(), shown);
        // Rows with an invalid corner colour skip the pixel check, since a null image has no pixel
        // (1, 1).
        if (corner.isValid())
            QCOMPARE(QColor(look.shown.pixel(1, 1)), corner);
        QCOMPARE(look.lockedStyle, lockedStyle);
    }

    void iconPictureOrItsStandIn()
    {
        QTemporaryDir dir;
        // projectDir is the designer's project folder; the icon rule looks for 7.png under its
        // Icon subfolder.
        projectDir = dir.path() + "/";
        QDir(dir.path()).mkpath("Icon");
        QImage picture(30, 20, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        QVERIFY(picture.save(projectDir + "Icon/7.png"));
        const KindFocus focus = focusRow(iconPictureRule("first"));
        // Lock state 2 frames the red 30 x 20 icon in green at the icon's own size, not at the
        // kind's 100 x 50 preview size.
        FocusLook look = focusLookOf(focusTestKind(), focus, "fk_0:first=7.png;", 2, 1.0f);
        QCOMPARE(look.shown.size(), QSize(30, 20));
        QCOMPARE(QColor(look.shown.pixel(1, 1)), QColor(0, 180, 0));
        QVERIFY(!look.lockedStyle);
        // An unreadable picture is framed and shown as the 20 x 20 stand-in.
        look = focusLookOf(focusTestKind(), focus, "fk_0:first=gone.png;", 1, 2.0f);
        QCOMPARE(look.shown.size(), QSize(40, 40));
    }

    void kindsWithoutFieldReadersUseTheirRows()
    {
        // RTC: both pictures must be named.
        RTCRecord rtc;
        rtc.objectName = rtc.name = "RTC_0";
        rtc.firstIcon = "10.png";
        QString line;
        RTC_toCfgLine(line, rtc);
        // RTCKind is looked up through its own focus row. With only firstIcon named, its rule of
        // both icons set fails, so nothing is drawn and the locked widget takes the locked style.
        FocusLook look = focusLookOf(RTCKind, focusOf(RTCKind), line, 2, 1.0f);
        QVERIFY(!look.drawn);
        QVERIFY(look.lockedStyle);
        rtc.lastIcon = "20.png";
        RTC_toCfgLine(line, rtc);
        look = focusLookOf(RTCKind, focusOf(RTCKind), line, 2, 1.0f);
        QVERIFY(look.drawn);
        QVERIFY(!look.lockedStyle);

        // A QR code is drawn size x 50 square, whatever its W and H.
        QrcodeRecord code;
        code.objectName = code.name = "qrcode_0";
        // With size 3 the expected side is 3 x 50 = 150, while W 40 and H 70 are ignored.
        code.size = 3;
        code.w = 40;
        code.h = 70;
        qrcode_toCfgLine(line, code);
        look = focusLookOf(qrcodeKind, focusOf(qrcodeKind), line, 1, 1.0f);
        QCOMPARE(look.shown.size(), QSize(150, 150));
        // Clearing content fails the qrcode rule's condition on content, so a locked code gets the
        // locked style instead of a picture.
        code.content.clear();
        qrcode_toCfgLine(line, code);
        look = focusLookOf(qrcodeKind, focusOf(qrcodeKind), line, 2, 1.0f);
        QVERIFY(!look.drawn);
        QVERIFY(look.lockedStyle);
    }

    void firstFlaggedWidgetWins()
    {
        QLabel canvas;
        const QStringList lines = {pageHeader, labelLine(0, 0, 0, 20, 20), labelLine(1, 30, 0, 20, 20),
                                   labelLine(2, 60, 0, 20, 20), "mystery_1:1,2;"};
        // Canvas labels are created for slots 0 to 2. Flags are then set on slot 2 before slot 1
        // to show that page order, not flag order, decides.
        for (int slot : {0, 1, 2})
            createCanvasLabel(labelKind, slot, QString("label_%1").arg(slot), QRect(), &canvas, QString());
        // With no flags set nothing is found; the mystery line matches no kind.
        QCOMPARE(firstFlaggedWidget(lines).kind, nullptr);
        setSelectedFlag(labelKind, 2, 1);
        setSelectedFlag(labelKind, 1, 1);
        // label_1 stands at page index 2, before label_2 at index 3, so label_1 is the one found.
        const FlaggedWidget found = firstFlaggedWidget(lines);
        QCOMPARE(found.kind, &labelKind);
        QCOMPARE(found.line, 2);
        QCOMPARE(found.place.name, QString("label_1"));
        QCOMPARE(found.label, canvasWidgetAt(labelKind, 1));
        // A flagged slot without a canvas label is passed over.
        delete canvasWidgetAt(labelKind, 1);
        // With slot 1's label gone, the walk goes on to label_2 at index 3.
        QCOMPARE(firstFlaggedWidget(lines).line, 3);
    }

    // ---- Alignment -------------------------------------------------------------------------

    void alignedRect_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("widget");
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QRect>("expected");
        // Widget (50, 60) 30 x 40 against reference (10, 20) 100 x 120. Right puts the widget's
        // right edge on the reference's: 10 + 100 - 30 = 80. Bottom gives 20 + 120 - 40 = 100.
        const QRect w(50, 60, 30, 40), r(10, 20, 100, 120);
        QTest::newRow("left") << int(AlignLeft) << w << r << QRect(10, 60, 30, 40);
        QTest::newRow("right") << int(AlignRight) << w << r << QRect(80, 60, 30, 40);
        QTest::newRow("top") << int(AlignTop) << w << r << QRect(50, 20, 30, 40);
        QTest::newRow("bottom") << int(AlignBottom) << w << r << QRect(50, 100, 30, 40);
        QTest::newRow("width") << int(AlignWidth) << w << r << QRect(50, 60, 100, 40);
        QTest::newRow("height") << int(AlignHeight) << w << r << QRect(50, 60, 30, 120);
        QTest::newRow("shape") << int(AlignShape) << w << r << QRect(50, 60, 100, 120);
        // A 200-wide widget would land at 10 + 100 - 200 = -90; the expected X is 0.
        QTest::newRow("right of a wider widget is 0") << int(AlignRight) << QRect(50, 60, 200, 40) << r
                                                      << QRect(0, 60, 200, 40);
        QTest::newRow("bottom of a taller widget is 0") << int(AlignBottom) << QRect(50, 60, 30, 300) << r
                                                        << QRect(50, 0, 30, 300);
        // 30000 + 5000 - 10 = 34990 is past 32767 and reads negative as a 16-bit value, so this X
        // also comes out 0.
        QTest::newRow("right edge past 16 bits wraps below 0") << int(AlignRight) << QRect(5, 5, 10, 10)
                                                               << QRect(30000, 0, 5000, 10) << QRect(0, 5, 10, 10);
        // Mode 8, named equal spacing in this row, returns the widget unchanged.
        QTest::newRow("equal spacing modes change nothing") << 8 << w << r << w;
    }
    void alignedRect()
    {
        QFETCH(int, mode);
        QFETCH(QRect, widget);
        QFETCH(QRect, reference);
        QFETCH(QRect, expected);
        QCOMPARE(kestrune::alignedRect(widget, reference, mode), expected);
    }

    void referenceIsSettledOnThePage_data()
    {
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("settled");
        QTest::newRow("inside") << QRect(30, 40, 10, 10) << QPoint(30, 40);
        QTest::newRow("negative") << QRect(-5, -1, 10, 10) << QPoint(0, 0);
        // A corner exactly at the 800 x 480 page size is kept. The rows below 0 or past the page
        // come back at (0, 0), and in every row the size is kept.
        QTest::newRow("on the page edge stays") << QRect(800, 480, 10, 10) << QPoint(800, 480);
        QTest::newRow("beyond the page") << QRect(801, 481, 10, 10) << QPoint(0, 0);
    }
    void referenceIsSettledOnThePage()
    {
        QFETCH(QRect, reference);
        QFETCH(QPoint, settled);
        const QSize size = reference.size();
        settleReference(&reference, QSize(800, 480));
        QCOMPARE(reference.topLeft(), settled);
        QCOMPARE(reference.size(), size);
    }

    void alignsCornersStrictlyInsideAndNeverALockedOne()
    {
        // A rectangle from (10, 20) to (40, 60) at 100 %: X 11..39 and Y 21..59 are inside.
        QStringList lines{pageHeader};
        int slot = 0;
        QSet<int> inside;
        // Sixteen labels sit on the grid x in {10, 11, 39, 40} and y in {20, 21, 59, 60}. Only the
        // four with x in {11, 39} and y in {21, 59} lie strictly inside; corners on an edge are
        // not aligned.
        for (int x : {10, 11, 39, 40}) {
            for (int y : {20, 21, 59, 60}) {
                if ((x == 11 || x == 39) && (y == 21 || y == 59))
                    inside << lines.size();
                lines << labelLine(slot++, x, y, 5, 6);
            }
        }
        // A locked label (lock state 2) inside the rectangle must keep its line.
        const int locked = lines.size();
        lines << labelLine(slot++, 20, 30, 5, 6, 2);
        const int beyondTable = lines.size();
        // Slot 600 lies past the label kind's 512 slots; like the mystery line after it, its line
        // must stay the same.
        lines << labelLine(600, 20, 30, 5, 6);
        lines << "mystery_1:20,30;";
        const QStringList before = lines;
        // The reference at x 3 lies on the 800 x 480 page, so AlignLeft moves each inside label to
        // x 3 and keeps its Y, W and H.
        QRect reference(3, 4, 50, 60);
        const QVector<AlignedWidget> aligned =
            alignPageLines(lines, AlignLeft, &reference, QRect(10, 20, 30, 40), 1.0f, QSize(800, 480));
        QCOMPARE(aligned.size(), 4);
        for (int i = 0; i < lines.size(); ++i) {
            if (!inside.contains(i)) {
                QCOMPARE(lines.at(i), before.at(i));
                continue;
            }
            const QRect was = rectOfLine(before.at(i));
            QCOMPARE(rectOfLine(lines.at(i)), QRect(3, was.y(), 5, 6));
            // Only the geometry changed.
            QCOMPARE(lines.at(i).section(',', 6), before.at(i).section(',', 6));
        }
        QCOMPARE(lines.at(locked), before.at(locked));
        QCOMPARE(lines.at(beyondTable), before.at(beyondTable));
        // The results come in page order: the first is the inside line with the lowest index.
        QCOMPARE(aligned.first().line, *std::min_element(inside.begin(), inside.end()));
        QCOMPARE(aligned.first().place.x, 3);
    }

    void rectangleBoundsAreTruncatedFromTheCanvasSums_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("aligned");
        // At 120 %, (100, 200, 300, 150) gives left 83, right 333, top 166, bottom 291.
        QTest::newRow("just inside") << 84 << 167 << true;
        QTest::newRow("on the left bound") << 83 << 167 << false;
        QTest::newRow("right inside") << 332 << 290 << true;
        QTest::newRow("on the right bound") << 333 << 200 << false;
        QTest::newRow("on the bottom bound") << 200 << 291 << false;
    }
    void rectangleBoundsAreTruncatedFromTheCanvasSums()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, aligned);
        // Only the label's corner is tested against the bounds: the 10 x 10 label at (332, 290)
        // reaches past them and is still aligned. An aligned label takes the reference's 77 x 88
        // under AlignShape; one on a bound keeps 10 x 10.
        QStringList lines{labelLine(0, x, y, 10, 10)};
        QRect reference(0, 0, 77, 88);
        alignPageLines(lines, AlignShape, &reference, QRect(100, 200, 300, 150), floatOfBits(0x3f99999au),
                       QSize(960, 576));
        QCOMPARE(rectOfLine(lines.first()), aligned ? QRect(x, y, 77, 88) : QRect(x, y, 10, 10));
    }

    void referenceResetStays()
    {
        QStringList lines{labelLine(0, 50, 50, 10, 10)};
        // 800 / 1.2 = 666: a reference at x 700 lies beyond the page.
        QRect reference(700, 100, 20, 20);
        // Y 100 lies within 480 / 1.2 = 400, so only X is reset. The caller's rectangle is updated
        // in place before the label is aligned to x 0.
        alignPageLines(lines, AlignLeft, &reference, QRect(0, 0, 400, 400), floatOfBits(0x3f99999au), QSize(800, 480));
        QCOMPARE(reference, QRect(0, 100, 20, 20));
        QCOMPARE(rectOfLine(lines.first()).x(), 0);
        // An empty page changes nothing.
        QStringList none;
        QVERIFY(alignPageLines(none, AlignLeft, &reference, QRect(0, 0, 400, 400), 1.0f, QSize(800, 480)).isEmpty());
    }

    // ---- The clipboard ---------------------------------------------------------------------

    void copyTakesTheFlaggedLinesInPageOrder()
    {
        const QStringList lines = {pageHeader, labelLine(0, 0, 0, 9, 9), labelLine(1, 0, 0, 9, 9),
                                   labelLine(2, 0, 0, 9, 9), labelLine(600, 0, 0, 9, 9)};
        // Copying replaces the old clipboard even when nothing is flagged, so a copy of zero
        // widgets leaves it empty.
        widgetClipboard() = QStringList{"old"};
        QCOMPARE(copySelectedWidgets(lines), 0);
        QVERIFY(widgetClipboard().isEmpty());
        setSelectedFlag(labelKind, 2, 1);
        setSelectedFlag(labelKind, 0, 1);
        QCOMPARE(copySelectedWidgets(lines), 2);
        QCOMPARE(widgetClipboard(), QStringList({lines.at(1), lines.at(3)}));
    }
};

// QTEST_MAIN supplies main and creates the application object that the QLabel canvases need.
QTEST_MAIN(TestKindFocus)
#include "tst_kindfocus.moc"
