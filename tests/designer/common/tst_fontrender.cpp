// One line of text drawn with a font file.
#include "shared/fontfile.h"
#include "shared/fontrender.h"
#include "shared/fontbinformat.h"
#include "tests/support/fstree.h"

#include <QGuiApplication>
#include <QTextCodec>
#include <QtTest>

using namespace pelmora;
namespace fb = pelmora::fontbin;
using pelmora::test::writeFixture;

namespace {
constexpr int kGlyph = 8;  // 8 x 8 glyphs of 1 bit: 8 bytes each

// A range font of 8 x 8 one-bit glyphs, every glyph empty, ASCII widths 8.
QByteArray rangeFont(const char *tag, int start, int end, qint64 rangeRecords, int recordExtra = 0)
{
    fb::Header h;
    h.tag[0] = tag[0];
    h.tag[1] = tag[1];
    h.width = kGlyph;
    h.height = kGlyph;
    h.startCode = start;
    h.endCode = end;
    for (auto &w : h.asciiWidths)
        w = 8;
    QByteArray file = fb::serializeHeader(h);
    file.append(QByteArray(int(fb::kAsciiCount * kGlyph + rangeRecords * (kGlyph + recordExtra)), '\0'));
    return file;
}

// Fills the glyph at offset with columns [from, to) inked in every row.
void inkColumns(QByteArray &file, qint64 offset, int from, int to)
{
    quint8 row = 0;
    for (int x = from; x < to; ++x)
        row |= quint8(0x80 >> x);
    for (int y = 0; y < kGlyph; ++y)
        file[int(offset + y)] = char(row);
}

qint64 asciiOffset(int c)
{
    return 104 + qint64(c - 0x20) * kGlyph;
}

qint64 rangeOffset(qint64 index, int stride = kGlyph)
{
    return 104 + 95 * kGlyph + index * stride;
}

// Columns that hold any pixel with alpha, as a string of '#' and '.'.
QString inkMap(const QImage &image)
{
    QString map;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height(); ++y)
            ink = ink || qAlpha(image.pixel(x, y)) != 0;
        map += ink ? '#' : '.';
    }
    return map;
}

// An "SS" font of 8 x 8 one-bit glyphs: entry i lists codes[i], has the width byte widths[i]
// and inks column i % 8. count is the number the head gives (-1: as many as listed); the file
// is padded past the 104 bytes the readers need, or cut to cut bytes.
QByteArray stringFontFile(const QVector<int> &codes, const QVector<int> &widths, int count = -1, int cut = -1)
{
    fb::StringHeader header;
    header.width = kGlyph;
    header.height = kGlyph;
    header.count = count < 0 ? codes.size() : count;
    QByteArray file = fb::serializeStringHeader(header);
    for (int code : codes)
        file += char(code & 0xFF) + QByteArray(1, char(code >> 8));
    for (int i = 0; i < codes.size(); ++i)
        file += char(widths[i]) + QByteArray(kGlyph, char(0x80 >> (i % 8)));
    return cut < 0 ? file + QByteArray(105, '\0') : file.left(cut);
}

QString render(const QByteArray &file, const QString &text, QImage *image = nullptr)
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir.path(), "01_Font8.bin", file);
    const QImage result = renderFontBinText(0, 0, text, path, 0xFF0000);
    if (image)
        *image = result;
    return result.isNull() ? QStringLiteral("null") : inkMap(result);
}
}  // namespace

class TestFontRender : public QObject
{
    Q_OBJECT

private slots:
    void asciiSpacing()
    {
        QByteArray font = rangeFont("GB", 0xA1A1, 0xA1FE, 94);
        inkColumns(font, asciiOffset('1'), 0, 8);
        inkColumns(font, asciiOffset('2'), 0, 8);
        QImage image;
        // Text conversions are explicit: drawing leaves the process-wide locale codec alone.
        QTextCodec *localeBefore = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        QCOMPARE(render(font, "1 2", &image), QString("########..........########...."));
        QCOMPARE(image.size(), QSize(30, 8));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixel(0, 0), 0xFFFF0000u);
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("ISO-8859-1"));
        QTextCodec::setCodecForLocale(localeBefore);
    }

    void codePageGlyphs_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ink");
        {
            // GB2312 rows from the start code's lead byte: a font starting at B0A1 holds
            // 啊 (B0 A1) as its first range glyph.
            QByteArray font = rangeFont("GB", 0xB0A1, 0xB0FE, 94);
            inkColumns(font, rangeOffset(0), 2, 4);
            QTest::newRow("GB later start") << font << QString::fromUtf8("啊") << QString("..##....");
        }
        {
            // A GBK-only character (丂, GBK 81 40) is neither measured nor drawn by a GB2312 font.
            QByteArray font = rangeFont("GB", 0xA1A1, 0xA1FE, 94);
            inkColumns(font, asciiOffset('1'), 0, 1);
            QTest::newRow("GBK-only in GB2312") << font << QString::fromUtf8("1丂") << QString("#.........");
        }
        {
            // GBK trail byte 0x80 (亐, 81 80): glyph index 63 of the first row.
            QByteArray font = rangeFont("GK", 0x8140, 0x81FE, 192);
            inkColumns(font, rangeOffset(63), 7, 8);
            QTest::newRow("GBK trail 0x80") << font << QString::fromUtf8("亐") << QString(".......#");
        }
        {
            // 個 (82 80) in the second row: glyph index 190 + 63, rows 190 glyphs apart.
            QByteArray font = rangeFont("GK", 0x8140, 0x82FE, 2 * 190);
            inkColumns(font, rangeOffset(190 + 63), 3, 5);
            QTest::newRow("GBK second row") << font << QString::fromUtf8("\u500B") << QString("...##...");
        }
        {
            // BIG5: 中 is A4 A4, index 3 x 160 + 0x44 from lead A1; 汉 has no BIG5 code and
            // is drawn as the ASCII glyph of "?".
            QByteArray font = rangeFont("BG", 0xA140, 0xA4FE, 4 * 160);
            inkColumns(font, rangeOffset(3 * 160 + 0x44), 0, 2);
            inkColumns(font, asciiOffset('?'), 5, 6);
            QTest::newRow("BIG5") << font << QString::fromUtf8("中汉") << QString("##...........#....");
        }
        {
            // A BIG5 text passes over a NUL too: both 中 are drawn.
            QByteArray font = rangeFont("BG", 0xA140, 0xA4FE, 4 * 160);
            inkColumns(font, rangeOffset(3 * 160 + 0x44), 0, 2);
            QTest::newRow("BIG5 passes over NUL") << font << QString::fromUtf8("中") + QChar(0) + QString::fromUtf8("中")
                                                  << QString("##......##......");
        }
        {
            // A GB2312 text passes over a NUL and goes on.
            QByteArray font = rangeFont("GB", 0xB0A1, 0xB0FE, 94);
            inkColumns(font, asciiOffset('1'), 0, 8);
            QTest::newRow("GB2312 passes over NUL") << font << QString("1") + QChar(0) + "1"
                                                    << QString("########..########..");
        }
        {
            // A code whose row the font does not hold advances but draws nothing.
            QByteArray font = rangeFont("GB", 0xB0A1, 0xB0FE, 94);
            inkColumns(font, asciiOffset('1'), 0, 8);
            QTest::newRow("row not in the font") << font << QString::fromUtf8("中1") << QString("........########..");
        }
        {
            QByteArray font = rangeFont("AS", 0xFF, 0xFF, 0);
            inkColumns(font, asciiOffset('A'), 0, 8);
            QTest::newRow("ASCII font skips double-byte") << font << QString::fromUtf8("中A") << QString("########..");
        }
    }

    void codePageGlyphs()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, text);
        QFETCH(QString, ink);
        QCOMPARE(render(font, text), ink);
    }

    void unicodeGlyphs_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ink");
        {
            // U+3000 lies outside the range: W is measured but nothing drawn, nothing moved.
            QByteArray font = rangeFont("UN", 0x4E00, 0x4E0F, 16);
            inkColumns(font, rangeOffset(1), 0, 3);
            QTest::newRow("UN outside the range") << font << QString::fromUtf8("\u3000\u4E01")
                                                  << QString("###.............");
        }
        {
            // "un": the width byte 10 moves the next glyph 12 columns on.
            QByteArray font = rangeFont("un", 0x4E00, 0x4E0F, 16, 1);
            font[int(rangeOffset(0, kGlyph + 1))] = char(10);
            inkColumns(font, rangeOffset(0, kGlyph + 1) + 1, 0, 1);
            QTest::newRow("un width byte") << font << QString::fromUtf8("\u4E00\u4E00") << QString("#...........#...");
        }
    }

    void unicodeGlyphs()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, text);
        QFETCH(QString, ink);
        QCOMPARE(render(font, text), ink);
    }

    void stringFont()
    {
        // "SS": 9-byte head, the code list, then a width byte and a glyph per code.
        QByteArray font("SS", 2);
        font += char(kGlyph);
        font += char(kGlyph);
        font += QByteArray("\x01\x00UN\x00", 5);
        font += QByteArray("\x2D\x4E", 2);  // 中
        font += char(9);
        font += QByteArray(kGlyph, '\x80');
        font += QByteArray(100, '\0');  // the readers need more than 104 bytes
        QCOMPARE(render(font, QString::fromUtf8("中x中")), QString("#..........#.........."));
    }

    // Each character is looked up among the codes the file holds: of a repeated code the
    // first entry draws and advances by its width byte + 2; a character not listed, or whose
    // entry the file does not wholly hold, neither draws nor advances.
    void stringFontLookups_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ink");
        const QByteArray repeated = stringFontFile({0x4E2D, 'x', 0x4E2D}, {1, 3, 5});
        QTest::newRow("repeated code, first entry") << repeated << QString::fromUtf8("中") << QString("#..");
        QTest::newRow("missing characters") << repeated << QString::fromUtf8("y中z中") << QString("#..#..");
        QTest::newRow("listed Latin letter") << repeated << QString("x") << QString(".#...");
        QTest::newRow("nothing listed") << repeated << QString("yz") << QString("null");
        QTest::newRow("largest code") << stringFontFile({' ', 0xFFFF}, {2, 2}) << QString(QChar(0xFFFF)) + ' '
                                      << QString(".#..#...");
        QTest::newRow("code 0") << stringFontFile({0, 'A'}, {1, 1}) << QString(QChar(0)) + 'A' << QString("#...#.");
        QVector<int> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(0x100 + i);
        // Ten entries of 9 bytes after a list of 20: the file's 110 bytes end with entry 8.
        QTest::newRow("entry past the file's end") << stringFontFile(ten, QVector<int>(10, 1), -1, 110)
                                                   << QString::fromUtf8("\u0109\u0108") << QString("#..");
        // A head of 60 entries: the file holds 50 of the codes and no entry.
        QTest::newRow("list longer than the file") << stringFontFile(ten, QVector<int>(10, 1), 60, 110)
                                                   << QString::fromUtf8("\u0100") << QString("null");
    }

    void stringFontLookups()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, text);
        QFETCH(QString, ink);
        QCOMPARE(render(font, text), ink);
    }

    void systemFontDescriptor()
    {
        QByteArray font(108, '\xFF');
        font[0] = 'T';
        font[1] = 'F';
        font[2] = char(30);
        font[3] = char(30);
        font[26] = char(0x80);
        font[27] = char(24);
        const QByteArray family("DejaVu Sans");
        font.replace(32, family.size() + 1, family + '\0');
        QImage image;
        const QString ink = render(font, "II", &image);
        QCOMPARE(image.size(), QSize(60, 30));
        // Two strokes, each followed by its 2 transparent columns: two inked runs.
        QCOMPARE(ink.count("#."), 2);
        QVERIFY(ink.startsWith('#'));

        // Each character is the system font's drawing at 24 pixels, cut to its ink + 2,
        // the next one following directly.
        QFont system = QGuiApplication::font();
        system.setFamily(QString::fromUtf8(family));
        system.setPixelSize(24);
        FontBinInfo info;
        info.width = 30;
        info.height = 30;
        info.colour = 0xFF0000;
        const QImage glyph = renderTextWithFont(info, system, "I");
        QVERIFY(glyph.width() >= 3);
        QCOMPARE(ink, (inkMap(glyph) + inkMap(glyph)).leftJustified(60, '.', true));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                QCOMPARE(image.pixel(x, y), glyph.pixel(x, y));
                QCOMPARE(image.pixel(glyph.width() + x, y), glyph.pixel(x, y));
            }
    }

    void unusableFiles_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ink");
        QTest::newRow("header only") << rangeFont("GB", 0xA1A1, 0xA1FE, 0).left(104) << "1" << "null";
        QTest::newRow("empty file") << QByteArray() << "1" << "null";
        QTest::newRow("unknown tag") << rangeFont("XY", 0xA1A1, 0xA1FE, 94) << "1" << QString(16, '.');
        QTest::newRow("no code") << rangeFont("GB", 0xA1A1, 0xA1FE, 94) << "" << QString(16, '.');
        QTest::newRow("empty text, Unicode") << rangeFont("UN", 0x4E00, 0x4E0F, 16) << "" << "null";
        // The header announces 8 x 8 glyphs for two rows; the file ends after 300 bytes.
        QByteArray cut = rangeFont("GB", 0xA1A1, 0xA2FE, 2 * 94);
        QTest::newRow("truncated font") << cut.left(300) << QString::fromUtf8("1Z中") << QString(28, '.');
        QByteArray huge = rangeFont("un", 0x0000, 0xFFFF, 0);
        huge[2] = char(255);
        huge[3] = char(255);
        huge[8] = char(4);
        QTest::newRow("largest glyphs, no data") << huge << QString::fromUtf8("\u4E00z") << QString(255 + 10, '.');
    }

    void unusableFiles()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, text);
        QFETCH(QString, ink);
        QCOMPARE(render(font, text), ink);
    }

    void missingFile()
    {
        QTemporaryDir dir;
        QVERIFY(renderFontBinText(0, 0, "1", dir.filePath("none.bin"), 0).isNull());
    }
};

QTEST_MAIN(TestFontRender)
#include "tst_fontrender.moc"
