// Colour conversions between colour objects, 0xRRGGBB and "RGBColor(r,g,b)".
#include "designer/common/colors.h"

#include <QtTest>

using namespace kestrune;

class TestColors : public QObject
{
    Q_OBJECT
private slots:
    void colourObjects()
    {
        // The top byte of the input is ignored: 0x00123456 and 0xFF123456 both give an opaque
        // colour.
        QCOMPARE(rgb888ToColor(0xFF123456), QColor(0x12, 0x34, 0x56, 255));
        QCOMPARE(rgb888ToColor(0x00123456), QColor(0x12, 0x34, 0x56, 255));
        // The alpha of the colour is dropped, so only 0xRRGGBB comes back.
        QCOMPARE(colorToRgb888(QColor(0x12, 0x34, 0x56, 7)), quint32(0x123456));
        QCOMPARE(colorToRgb888(rgb888ToColor(0xA1B2C3)), quint32(0xA1B2C3));
        // An invalid colour (a component above 255 in "RGBColor(...)") reads as black.
        QCOMPARE(colorToRgb888(QColor()), quint32(0));
    }

    void colorOfRgbText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("color");
        QTest::newRow("plain") << "RGBColor(1,2,3)" << true << QColor(1, 2, 3);
        QTest::newRow("default") << "RGBColor(0,0,0)" << true << QColor(0, 0, 0);
        // Text without the case-sensitive "RGBColor(" marker, including empty text, lower-case
        // "rgbcolor(" and short "RGB(", still gives a valid opaque black.
        QTest::newRow("empty") << "" << true << QColor(0, 0, 0);
        QTest::newRow("lower-case marker") << "rgbcolor(10,20,30)" << true << QColor(0, 0, 0);
        QTest::newRow("short marker only") << "RGB(10,20,30)" << true << QColor(0, 0, 0);
        QTest::newRow("picture name") << "0001_bg.png" << true << QColor(0, 0, 0);
        // A component above 255 makes the result invalid, and so does a number too large for any
        // integer.
        QTest::newRow("red above 255") << "RGBColor(300,0,0)" << false << QColor();
        QTest::newRow("blue above 255") << "RGBColor(0,0,256)" << false << QColor();
        QTest::newRow("huge") << "RGBColor(99999999999999999999,0,0)" << false << QColor();
        // The closing bracket is not required. Blanks around numbers are skipped, and missing
        // fields read as 0: "RGBColor(200)" gives (200,0,0).
        QTest::newRow("no closing bracket") << "RGBColor(4,5,6" << true << QColor(4, 5, 6);
        QTest::newRow("blanks") << "RGBColor( 4 , 5 , 6 )" << true << QColor(4, 5, 6);
        QTest::newRow("single number") << "RGBColor(200)" << true << QColor(200, 0, 0);
        // The minus sign is skipped rather than read, so "-5" gives 5.
        QTest::newRow("sign skipped") << "RGBColor(-5,6,7)" << true << QColor(5, 6, 7);
        QTest::newRow("text after bracket") << "RGBColor(1,2,3)99" << true << QColor(1, 2, 3);
        // The marker is found anywhere in the text, so a prefix such as "0001_" before it is
        // allowed.
        QTest::newRow("page info field") << "0001_RGBColor(255,128,0)" << true << QColor(255, 128, 0);
    }
    void colorOfRgbText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, color);
        const QColor result = kestrune::colorOfRgbText(text);
        QCOMPARE(result.isValid(), valid);
        if (valid) {
            QCOMPARE(result, color);
            // Every valid result is opaque.
            QCOMPARE(result.alpha(), 255);
        }
    }

    void colorOfRgbShortText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // This reader accepts either "RGB(" or "RGBColor(". Lower-case "rgb(" gives black.
        QTest::newRow("short form") << "RGB(10,20,30)" << QColor(10, 20, 30);
        QTest::newRow("long form") << "RGBColor(10,20,30)" << QColor(10, 20, 30);
        QTest::newRow("no marker") << "rgb(10,20,30)" << QColor(0, 0, 0);
    }
    void colorOfRgbShortText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(kestrune::colorOfRgbShortText(text), color);
    }

    // Every value 0..255 in every field, alone and beside other one-, two- and three-digit
    // values: each field is read on its own whatever the width of its neighbours.
    void rgbTextRoundTrip()
    {
        for (int v = 0; v < 256; ++v) {
            // The mixed triples put one-, two- and three-digit numbers beside each other, for
            // example v=5 gives (5,250,185). Masking with 0xFF keeps every field in 0..255.
            const int triples[][3] = {{v, 0, 0}, {0, v, 0}, {0, 0, v}, {v, 255 - v, (v * 37) & 0xFF},
                                      {(v * 91) & 0xFF, v, 255 - v}, {255, 9, v}};
            for (const auto &c : triples) {
                const QString text = QString("RGBColor(%1,%2,%3)").arg(c[0]).arg(c[1]).arg(c[2]);
                // QFAIL reports the exact failing text instead of stopping at a bare comparison.
                if (kestrune::colorOfRgbText(text) != QColor(c[0], c[1], c[2], 255))
                    QFAIL(qPrintable(text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
