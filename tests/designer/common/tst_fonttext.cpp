// A text laid out in lines with a font file, as the text widgets preview it.
#include "designer/common/fonttext.h"
#include "shared/fontbinformat.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
namespace fb = pelmora::fontbin;
using pelmora::test::writeFixture;

namespace {

constexpr int kCell = 8;  // 8 x 8 one-bit glyphs, 8 bytes each
constexpr int kRoomy = 1000;  // rows enough for every line of the short texts here

// A font whose ASCII glyphs are inked over their whole width (widths all 5), with a
// range of rangeRecords fully inked 8-column glyphs.
QByteArray fontFile(const char *tag, int start = 0, int end = 0, int rangeRecords = 0)
{
    fb::Header h;
    h.tag[0] = tag[0];
    h.tag[1] = tag[1];
    h.width = kCell;
    h.height = kCell;
    h.startCode = start;
    h.endCode = end;
    for (auto &w : h.asciiWidths)
        w = 5;
    QByteArray file = fb::serializeHeader(h);
    for (int c = 0; c < fb::kAsciiCount; ++c)
        file.append(QByteArray(kCell, c == 0 ? '\0' : char(0xF8)));
    file.append(QByteArray(rangeRecords * kCell, char(0xFF)));
    return file;
}

// A string font of kCell x kCell one-bit glyphs in the order of entries (code, width), each
// inked over its width. The code table holds count codes (0 for those past the entries);
// the file is then cut or padded to fileSize bytes.
QByteArray stringFont(const QVector<QPair<int, int>> &entries, int count, int fileSize)
{
    fb::StringHeader h;
    h.width = kCell;
    h.height = kCell;
    h.count = count;
    QByteArray file = fb::serializeStringHeader(h);
    for (int i = 0; i < count; ++i) {
        const int code = i < entries.size() ? entries[i].first : 0;
        file.append(char(code & 0xFF)).append(char(code >> 8));
    }
    for (const auto &entry : entries)
        file.append(char(entry.second)).append(QByteArray(kCell, char(0xFF << (8 - entry.second))));
    file.resize(fileSize);
    return file;
}

// Per row of glyphs (kCell pixel rows), the columns holding ink: '#' or '.'.
QStringList inkRows(const QImage &image)
{
    QStringList rows;
    for (int top = 0; top + kCell <= image.height(); top += kCell) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += qAlpha(image.pixel(x, top)) ? '#' : '.';
        rows << row;
    }
    return rows;
}

}  // namespace

class TestFontText : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("fits on one line") << "AB" << 100 << 0 << QSize(14, 8)
                                          << QStringList{"#####..#####.."};
        QTest::newRow("trailing spaces measure w + 2") << "A  " << 100 << 0 << QSize(21, 8)
                                                       << QStringList{"#####................"};
        QTest::newRow("one pixel too wide wraps, last line left") << "ABC" << 20 << 0 << QSize(20, 16)
            << QStringList{"#####..#####........", "#####..............."};
        QTest::newRow("only the last line is centred") << "ABC" << 20 << 1 << QSize(20, 16)
            << QStringList{"#####..#####........", "......#####........."};
        QTest::newRow("only the last line is right-aligned") << "ABC" << 20 << 2 << QSize(20, 16)
            << QStringList{"#####..#####........", ".............#####.."};
        QTest::newRow("lines beyond the measured count are lost") << "AAA" << 13 << 0 << QSize(13, 16)
            << QStringList{"#####........", "#####........"};
        QTest::newRow("a space never wraps") << "A B" << 13 << 0 << QSize(13, 16)
            << QStringList{"#####........", "#####........"};
    }

    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(int, alignment);
        QFETCH(QSize, size);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "01_Font.bin", fontFile("AS"));
        const QImage image = renderFontText(maxWidth, kRoomy, alignment, text, path, 0x112233);
        QCOMPARE(image.size(), size);
        QCOMPARE(inkRows(image), rows);
        QCOMPARE(QColor(image.pixel(0, 0)).rgb() & 0xFFFFFF, 0x112233u);
    }

    void specialResults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("size");  // QSize() for a null image
        QTest::newRow("header only") << fontFile("AS").left(104) << "A" << 100 << QSize();
        QTest::newRow("unknown tag") << fontFile("ZZ") << "A" << 100 << QSize(16, 16);
        QTest::newRow("code page without codes") << fontFile("GB", 0xA1A1, 0xA1FE, 94) << "" << 100 << QSize(16, 16);
        QTest::newRow("Unicode empty text") << fontFile("UN", 0x4E00, 0x4E00, 1) << "" << 100 << QSize();
        QTest::newRow("Unicode outside the range measures") << fontFile("UN", 0x4E00, 0x4E00, 1)
                                                            << QString(QChar(0x4E01)) << 100 << QSize(8, 8);
        QTest::newRow("Unicode in the range") << fontFile("UN", 0x4E00, 0x4E00, 1) << QString(QChar(0x4E00))
                                              << 100 << QSize(8, 8);
        QTest::newRow("width 0 fits nothing") << fontFile("AS") << "AB" << 0 << QSize();
        QTest::newRow("negative width") << fontFile("AS") << "AB" << -5 << QSize();
    }

    void specialResults()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "01_Font.bin", file);
        const QImage image = renderFontText(maxWidth, kRoomy, 0, text, path, 0);
        QCOMPARE(image.isNull(), size.isEmpty());
        if (!size.isEmpty())
            QCOMPARE(image.size(), size);
    }

    // Only the lines that reach into the rows the caller shows are drawn, whatever the
    // text's length: their pixels are those of the whole text's picture, and the text's
    // height counts every line. "A" measures 7, so 20 columns measure two letters a line
    // (and draw two: a line of a long text holds fewer letters than it measures).
    void layoutStopsBelowTheRowsShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<int>("drawnLines");
        QTest::addColumn<int>("allLines");
        const QString letters(100000, QLatin1Char('A'));
        QTest::newRow("100,000 letters, one line shown") << letters << 0 << 8 << 1 << 35000;
        QTest::newRow("rows ending inside the second line") << letters << 0 << 9 << 2 << 35000;
        QTest::newRow("no rows still draws the first line") << letters << 0 << 0 << 1 << 35000;
        QTest::newRow("two lines shown of three") << "ABCABCAB" << 0 << 16 << 2 << 3;
        QTest::newRow("the aligned last line when shown") << "ABC" << 2 << 16 << 2 << 2;
        QTest::newRow("the aligned last line below the rows") << "ABC" << 2 << 8 << 1 << 2;
        QTest::newRow("a short text, rows to spare") << "AB" << 1 << 500 << 1 << 1;
    }

    void layoutStopsBelowTheRowsShown()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, maxHeight);
        QFETCH(int, drawnLines);
        QFETCH(int, allLines);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "01_Font.bin", fontFile("AS"));
        int textHeight = -1;
        const QImage image = renderFontText(20, maxHeight, alignment, text, path, 0x112233, &textHeight);
        QCOMPARE(image.height(), drawnLines * kCell);
        QCOMPARE(textHeight, allLines * kCell);
        int wholeHeight = -1;
        const QImage whole = renderFontText(20, allLines * kCell, alignment, text, path, 0x112233, &wholeHeight);
        QCOMPARE(whole.height(), allLines * kCell);
        QCOMPARE(wholeHeight, textHeight);
        QCOMPARE(image, whole.copy(0, 0, whole.width(), image.height()));
    }

    // A string font: every entry of a character's code measures, the last one the file holds
    // draws; an entry whose glyph lies beyond the file does not count, a character without
    // an entry measures and draws nothing.
    void stringFontGlyphs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");  // QSize() for a null image
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("equal entries: all measure, the last draws") << 10 << "A" << QSize(12, 8)
                                                                   << QStringList{"#####......."};
        QTest::newRow("an entry beyond the file") << 10 << "B" << QSize(4, 8) << QStringList{"##.."};
        QTest::newRow("a character without an entry") << 10 << "ZA" << QSize(12, 8)
                                                      << QStringList{"#####......."};
        QTest::newRow("a code above Latin") << 10 << QString::fromUtf8("中B") << QSize(10, 8)
                                            << QStringList{"####..##.."};
        QTest::newRow("characters in turn") << 10 << "BAB" << QSize(20, 8)
                                            << QStringList{"##..#####..##......."};
        QTest::newRow("no character has an entry") << 10 << "Z" << QSize() << QStringList();
        QTest::newRow("code table longer than the file") << 60 << "A" << QSize() << QStringList();
    }
    void stringFontGlyphs()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(QStringList, rows);
        // Ten entries; the glyph of the last ('B' again) begins at byte 110, the file's end.
        const QVector<QPair<int, int>> entries = {{'A', 3}, {'B', 2}, {'A', 5}, {0x4E2D, 4}, {'a', 1},
                                                  {'b', 1}, {'c', 1}, {'d', 1}, {'e', 1}, {'B', 6}};
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "01_Font.bin", stringFont(entries, count, 110));
        const QImage image = renderFontText(100, kRoomy, 0, text, path, 0x112233);
        QCOMPARE(image.isNull(), size.isEmpty());
        if (size.isEmpty())
            return;
        QCOMPARE(image.size(), size);
        QCOMPARE(inkRows(image), rows);
    }

    void missingFileIsNull()
    {
        QVERIFY(renderFontText(100, kRoomy, 0, "A", "/nonexistent/01_Font.bin", 0).isNull());
    }

    void rangeGlyphInkedOnlyInRange()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "01_Font.bin", fontFile("UN", 0x4E00, 0x4E00, 1));
        const QString text = QString(QChar(0x4E00)) + QChar(0x4E01) + QLatin1Char('A');
        const QImage image = renderFontText(100, kRoomy, 0, text, path, 0);
        // The unit outside the range counts its width but draws and advances nothing.
        QCOMPARE(inkRows(image), QStringList{"#############.........."});
    }
};

QTEST_MAIN(TestFontText)
#include "tst_fonttext.moc"
