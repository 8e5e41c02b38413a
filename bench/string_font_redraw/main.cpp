// Vimbrel redrawing a page of long texts in a string font ("SS", encoding 9) of many
// entries: five labels of 512 characters (a label's whole text buffer) drawn by drawText and
// four textrolls of 512 characters composed by textroll_drawStrip, every character looked up
// in a font of that many 16 x 16 one-bit glyphs (entry i lists code i + 1, the texts pick
// codes spread over the whole list). Also the designer's number preview (renderFontBinText)
// of a text of that many characters in the same font. Prints the median milliseconds of a
// redraw and of a preview with checksums of the display and the preview, so that two builds
// can be compared; run it under /usr/bin/time -v for the peak memory.
//   bench_string_font_redraw [repeats] [entries] [preview characters]   defaults 20, 65535, 3072
#include "bench/benchimage.h"
#include "emulator/elements/elementstate.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "shared/fontbinformat.h"
#include "shared/fontrender.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

using namespace vimbrel;
namespace fb = pelmora::fontbin;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kSide = 16;
constexpr int kInkWidth = 8;       // every glyph's width byte: cells of 10 pixels
constexpr int kCharacters = 512;   // a label's or textroll's 1024-byte text buffer
constexpr int kLabels = 5;
constexpr int kTextrolls = 4;

// entries glyphs of 16 x 16 pixels at one bit, entry i listing code i + 1.
QByteArray stringFont(int entries)
{
    fb::StringHeader header;
    header.width = kSide;
    header.height = kSide;
    header.count = entries;
    QByteArray font = fb::serializeStringHeader(header);
    font.reserve(int(fb::stringFileSize(header)));
    for (int i = 0; i < entries; ++i)
        font += char((i + 1) & 0xFF) + QByteArray(1, char((i + 1) >> 8));
    for (int i = 0; i < entries; ++i) {
        font += char(kInkWidth);
        for (int row = 0; row < kSide; ++row)
            font += char(0x80 >> (row % 8)) + QByteArray(1, char(i * 7 + row));
    }
    return font;
}

// Code n of a text: spread over the whole list, never the line feed.
int codeOf(int n, int entries)
{
    const int code = 1 + int((qint64(n) * 7919) % entries);
    return code == 0x000A ? 0x000B : code;
}

// characters UTF-16 big-endian codes starting at text position first.
QByteArray textOf(int first, int characters, int entries)
{
    QByteArray text;
    for (int n = first; n < first + characters; ++n) {
        const int code = codeOf(n, entries);
        text += char(code >> 8) + QByteArray(1, char(code & 0xFF));
    }
    return text;
}

QByteArray image(const QByteArray &font, quint32 *fontAddress)
{
    const QByteArray head = benchImageHead(kWidth, kHeight);
    *fontAddress = quint32(head.size());
    return head + font;
}

struct Page {
    quint32 font = 0;
    QVector<QByteArray> labels;
};

void drawLabels(const Page &page)
{
    for (int n = 0; n < page.labels.size(); ++n) {
        TextRequest r;
        r.mode = ModeCustomList;
        r.fontAddress = page.font;
        r.glyphWidth = kSide;
        r.glyphHeight = kSide;
        r.paint.foreground = 0xFFFF;
        r.paint.background = 0x0010;
        r.paint.fillBackground = 1;
        r.left = 10;
        r.top = quint16(n * 96);
        r.right = 1009;
        r.bottom = quint16(r.top + 95);
        r.text = reinterpret_cast<const quint8 *>(page.labels[n].constData());
        r.length = quint16(page.labels[n].size());
        drawText(r);
    }
}

void loadTextrolls(const Page &page, int entries)
{
    using namespace vimbrel::elements;
    elementRuntime.textrollCount = kTextrolls;
    for (int n = 0; n < kTextrolls; ++n) {
        const QByteArray text = textOf((kLabels + n) * kCharacters, kCharacters, entries);
        const quint32 at = quint32(2 * n * kCharacters);
        writeVariableBytes(at, text.constData(), text.size());
        TextrollEntry &e = elementRuntime.textrolls[n];
        e = TextrollEntry();
        e.x = 10;
        e.y = quint16(488 + 28 * n);
        e.width = 1000;
        e.height = 20;
        e.right = quint16(e.x + e.width - 1);
        e.bottom = quint16(e.y + e.height - 1);
        e.encoding = ModeCustomList;
        e.fontAddress = page.font;
        e.fontWidth = kSide;
        e.fontHeight = kSide;
        e.fontColor = 0xFFFF;
        e.backgroundColor = 0x0010;
        e.opaque = 1;
        e.trailingSpace = 20;
        e.textByteAddress = at;
        e.wordLength = quint16(kCharacters);
    }
}

void drawTextrolls()
{
    for (int n = 0; n < kTextrolls; ++n) {
        vimbrel::elements::textroll_drawStrip(n, 0);
        const auto &e = vimbrel::elements::elementRuntime.textrolls[n];
        copyLayerRect(e.x, e.y, engine.layers.composeLayer, e.x, e.y, e.width, e.height, engine.layers.displayLayer);
    }
}

QByteArray checksum(const QImage &image)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()),
                                                            int(image.sizeInBytes())),
                                    QCryptographicHash::Sha1)
        .toHex()
        .left(16);
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int entries = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 65535) : 65535;
    const int previewCharacters = argc > 3 ? std::max(1, std::atoi(argv[3])) : kLabels * kCharacters + 512;

    const QByteArray font = stringFont(entries);
    Page page;
    resetEngineState();
    resetVariables();
    vimbrel::elements::resetElementRuntime();
    engine.flashImage = image(font, &page.font);
    loadDeviceConfig();
    createLayers(engine.screenWidth, engine.screenHeight);
    engine.currentPagePicture.format = 16;
    engine.currentPagePicture.lengthOrColour = 0x0000;
    for (int n = 0; n < kLabels; ++n)
        page.labels.append(textOf(n * kCharacters, kCharacters, entries));
    loadTextrolls(page, entries);

    const double labels = medianMilliseconds(repeats, [&]() { drawLabels(page); });
    const double textrolls = medianMilliseconds(repeats, [&]() { drawTextrolls(); });
    const double redraw = medianMilliseconds(repeats, [&]() {
        drawLabels(page);
        drawTextrolls();
    });
    const QByteArray display = checksum(engine.layers.displayLayer);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("01_Font16.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size())
        return 1;
    file.close();
    QString previewText;
    for (int n = 0; n < previewCharacters; ++n)
        previewText += QChar(codeOf(n, entries));
    QImage preview;
    const double previews = medianMilliseconds(repeats, [&]() {
        preview = pelmora::renderFontBinText(0, 0, previewText, path, 0xFFFFFF);
    });

    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << entries << " entries, " << kLabels << " labels and " << kTextrolls << " textrolls of " << kCharacters
        << " characters, " << repeats << " repeats, median\n";
    out << "labels (drawText):            " << labels << " ms\n";
    out << "textrolls (drawStrip):        " << textrolls << " ms\n";
    out << "whole redraw:                 " << redraw << " ms, display checksum " << display << "\n";
    out << "number preview, " << previewCharacters << " characters: " << previews << " ms, " << preview.width()
        << " x " << preview.height() << ", checksum " << checksum(preview) << "\n";
    return 0;
}
