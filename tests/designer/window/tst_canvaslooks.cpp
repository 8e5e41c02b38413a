/*
 * Checks the preview helpers the canvas uses when drawing widgets, driven by a kind of the test's
 * own, "t", whose two fields and fixed red preview come from the functions below. The rows cover
 * when a preview condition holds and where a picture comes from: the kind's preview, the project's
 * Icon folder, the scratch image or nothing. They also cover how zooming truncates sizes, that
 * selection frames keep their width after scaling, when the locked style applies, and where a
 * slide menu's side icon goes. Zoom factors are given as float bit patterns and rebuilt with
 * floatOfBits.
 */
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/canvaslooks.h"

#include <QTemporaryDir>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"


using namespace kestrune;
using kestrune::test::floatOfBits;

namespace {

// A kind of the test's own whose lines are "t_<slot>:<first>,<second>;" with the fields
// "first" and "second", and whose preview is a 30 x 10 red picture.
QString testField(const QString &line, const char *field)
{
    // For "t_0:a.png,b.png;", the text after the first colon loses its final ";" and splits into
    // "a.png" and "b.png". "t_0:,;" gives two empty strings, and any other field name maps to
    // index -1 and reads as empty.
    const QStringList fields = line.section(':', 1).chopped(1).split(',');
    const int index = std::strcmp(field, "first") == 0 ? 0 : std::strcmp(field, "second") == 0 ? 1 : -1;
    return index >= 0 && index < fields.size() ? fields.at(index) : QString();
}

QImage testPreview(const QString &)
{
    QImage image(30, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}

KindDescriptor testKind()
{
    // Starts from makeKind and replaces only the field reader and the preview, so the tests
    // control what a line's fields contain and what a drawn preview looks like.
    KindDescriptor kind = makeKind("t", ElementClass::Display, 4, "");
    kind.fieldText = testField;
    kind.preview = testPreview;
    return kind;
}

}  // namespace

class TestCanvasLooks : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. iconPictureComesFromTheIconFolder sets projectDir, so each
    // function begins from resetDesignerState rather than from what an earlier one set.
    void init() { resetDesignerState(); }

    void conditions_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("scratchWidth");
        QTest::addColumn<bool>("holds");
        const int all = int(PreviewCondition::AllSet), any = int(PreviewCondition::AnySet);
        QTest::newRow("always") << int(PreviewCondition::Always) << "t_0:,;" << 20 << true;
        QTest::newRow("all: both set") << all << "t_0:a.png,b.png;" << 20 << true;
        QTest::newRow("all: one missing") << all << "t_0:a.png,;" << 20 << false;
        QTest::newRow("any: one set") << any << "t_0:,b.png;" << 20 << true;
        QTest::newRow("any: none set") << any << "t_0:,;" << 20 << false;
        // The two scratch rows differ only in width: 33 holds and 32 does not, so the wide
        // condition starts just above 32.
        QTest::newRow("scratch 33 wide") << int(PreviewCondition::ScratchWide) << "t_0:,;" << 33 << true;
        QTest::newRow("scratch 32 wide") << int(PreviewCondition::ScratchWide) << "t_0:,;" << 32 << false;
    }
    void conditions()
    {
        QFETCH(int, condition);
        QFETCH(QString, line);
        QFETCH(int, scratchWidth);
        QFETCH(bool, holds);
        const KindDescriptor kind = testKind();
        const PreviewRule rule = previewRule(PreviewSource::KindPreview, PreviewCondition(condition), "first", "second",
                                             LockedStyle::IfNoPreview);
        const QImage scratch(scratchWidth, 5, QImage::Format_ARGB32_Premultiplied);
        // The condition and the preview must agree. A preview is drawn exactly when the condition
        // holds, and it is then testPreview's 30 x 10 picture; otherwise the picture is null and
        // reads as 0 x 0.
        QCOMPARE(previewConditionHolds(kind, rule, line, scratch), holds);
        const LinePreview preview = previewOfLine(kind, rule, line, scratch);
        QCOMPARE(preview.drawn, holds);
        QCOMPARE(preview.picture.size(), holds ? QSize(30, 10) : QSize(0, 0));
    }

    void namedFieldsNeedAFieldReader()
    {
        KindDescriptor kind = testKind();
        // Without a field reader no named field can be read, so even a line whose first field is
        // set fails the any condition.
        kind.fieldText = nullptr;
        const PreviewRule rule = previewRule(PreviewSource::KindPreview, PreviewCondition::AnySet, "first", nullptr,
                                             LockedStyle::IfNoPreview);
        QVERIFY(!previewConditionHolds(kind, rule, "t_0:a.png,;", QImage()));
    }

    void iconPictureComesFromTheIconFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Icon"));
        QImage picture(12, 7, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(dir.filePath("Icon/a.png")));
        // projectDir gets a trailing slash so the helper can find Icon/a.png, named by the field
        // value a.png, inside the temporary folder.
        projectDir = dir.path() + "/";
        const KindDescriptor kind = testKind();
        const PreviewRule rule = previewRule(PreviewSource::IconPicture, PreviewCondition::AllSet, "first", nullptr,
                                             LockedStyle::IfNoPreview);
        QCOMPARE(previewOfLine(kind, rule, "t_0:a.png,;", QImage()).picture.size(), QSize(12, 7));
        // An unreadable picture stands in as 20 x 20.
        QCOMPARE(previewOfLine(kind, rule, "t_0:gone.png,;", QImage()).picture.size(), QSize(20, 20));
        // The scratch picture is copied; no preview draws nothing.
        const PreviewRule scratchRule =
            previewRule(PreviewSource::ScratchImage, PreviewCondition::Always, nullptr, nullptr, LockedStyle::Never);
        // picture is passed as the scratch image here, so the 12 x 7 size shows that the scratch
        // source copied it.
        QCOMPARE(previewOfLine(kind, scratchRule, "t_0:,;", picture).picture.size(), QSize(12, 7));
        const PreviewRule none =
            previewRule(PreviewSource::None, PreviewCondition::Always, nullptr, nullptr, LockedStyle::Always);
        QVERIFY(!previewOfLine(kind, none, "t_0:,;", picture).drawn);
    }

    void zoomedSizesTruncate_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<quint32>("zoomBits");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("120 %") << QSize(50, 29) << 0x3f99999au << QSize(60, 34);   // 34.8 -> 34
        QTest::newRow("120 % icons") << QSize(25, 24) << 0x3f99999au << QSize(30, 28);  // 28.8 -> 28
        // 1024 x 0.6 is 614.4 and truncates to 614; 600 gives 360.
        QTest::newRow("60 %") << QSize(1024, 600) << 0x3f19999au << QSize(614, 360);
        // 2 x 0.4 truncates to a width of 0. A QImage with a zero side is null and reports 0 x 0,
        // even though the height alone would be 8.
        QTest::newRow("40 % of 2 is 0") << QSize(2, 20) << 0x3eccccceu << QSize(0, 0);
        QTest::newRow("300 %") << QSize(3, 1) << 0x40400002u << QSize(9, 3);
    }
    void zoomedSizesTruncate()
    {
        QFETCH(QSize, picture);
        QFETCH(quint32, zoomBits);
        QFETCH(QSize, shown);
        QImage image(picture, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QCOMPARE(zoomedPicture(image, floatOfBits(zoomBits), 0).size(), shown);
    }

    void framesAreDrawnAfterScaling()
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const float zoom = floatOfBits(0x40000001u);  // 200 %
        const QImage plain = zoomedPicture(image, zoom, 0);
        // The last argument picks the frame: 0 none, 1 orange, 2 green, as the sampled colours
        // show.
        const QImage orange = zoomedPicture(image, zoom, 1);
        const QImage green = zoomedPicture(image, zoom, 2);
        QCOMPARE(plain.size(), QSize(80, 80));
        // Column 1 of row 40 lies in the frame, away from its corners. Had the frame been drawn
        // first and scaled with the picture, it would be 10 columns wide at 200 % and column 6
        // would still be orange.
        QCOMPARE(QColor(plain.pixel(1, 40)), QColor(Qt::white));
        QCOMPARE(QColor(orange.pixel(1, 40)), QColor(255, 180, 0));
        QCOMPARE(QColor(green.pixel(1, 40)), QColor(0, 180, 0));
        // 5 canvas pixels wide at any zoom: the sixth column is the picture again.
        QCOMPARE(QColor(orange.pixel(6, 40)), QColor(Qt::white));
    }

    void lockedStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("lockState");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("locked");
        const int never = int(LockedStyle::Never), ifNo = int(LockedStyle::IfNoPreview), always = int(LockedStyle::Always);
        // A style applies only to a selected widget with lockState 2. Never gives no style, ifno
        // gives one only when no preview was drawn, and always gives one even over a drawn
        // preview.
        QTest::newRow("never") << never << true << 2 << false << false;
        QTest::newRow("if no preview, none drawn") << ifNo << true << 2 << false << true;
        QTest::newRow("if no preview, drawn") << ifNo << true << 2 << true << false;
        QTest::newRow("always, drawn") << always << true << 2 << true << true;
        QTest::newRow("unselected locked") << always << false << 2 << false << false;
        QTest::newRow("selected unlocked") << always << true << 1 << false << false;
    }
    void lockedStyle()
    {
        QFETCH(int, style);
        QFETCH(bool, selected);
        QFETCH(int, lockState);
        QFETCH(bool, drawn);
        QFETCH(bool, locked);
        QCOMPARE(takesLockedStyle(LockedStyle(style), selected, lockState, drawn), locked);
    }

    void sideIconPlaces_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<quint32>("zoomBits");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("rect");
        // Menu at (100, 50), 200 x 80; Interval_H 10, Interval_V 4; picture 30 x 20.
        QTest::newRow("vertical: right") << "Vertical" << 0x3f800000u << 1 << QRect(310, 54, 30, 20);
        // Vertical-Loop places like Vertical: right of the menu at its right edge 300 plus the gap
        // 10, and 4 below its top at 54.
        QTest::newRow("other: right") << "Vertical-Loop" << 0x3f800000u << 1 << QRect(310, 54, 30, 20);
        // Horizontal-Loop places below the menu: x is 100 + 4, and y is the bottom edge 130 plus
        // the gap 10.
        QTest::newRow("horizontal-loop: below") << "Horizontal-Loop" << 0x3f800000u << 2 << QRect(104, 140, 30, 20);
        // At 120 % the place is computed in design pixels and then scaled with truncation. 104
        // becomes 124.8, so 124; 140 becomes 168; the 30 x 20 picture becomes 36 x 24. The
        // reported gap stays 10.
        QTest::newRow("horizontal at 120 %") << "Horizontal" << 0x3f99999au << 2 << QRect(124, 168, 36, 24);
    }
    void sideIconPlaces()
    {
        QFETCH(QString, direction);
        QFETCH(quint32, zoomBits);
        QFETCH(int, side);
        QFETCH(QRect, rect);
        const SideIconPlace place =
            sideIconPlace(QRect(100, 50, 200, 80), direction, 10, 4, QSize(30, 20), floatOfBits(zoomBits));
        QCOMPARE(place.side, side);
        QCOMPARE(place.gap, 10);
        QCOMPARE(place.rect, rect);
    }
};

QTEST_MAIN(TestCanvasLooks)
#include "tst_canvaslooks.moc"
