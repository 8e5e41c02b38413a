/*
 * Builds a 160 x 120 image whose page 0 or pop-up page 3 holds one input field, and whose page 1
 * is a grid of kbkey records. The rig then drives the engine one frame per request batch. Host
 * frames sent by the engine are collected into hostReports together with the page shown when they
 * were sent.
 */
#include "tests/emulator/elements/keyboardrig.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "tests/emulator/engine/elementfixtures.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QFile>

namespace vimbrel::test {

namespace {

namespace fb = pelmora::fontbin;
namespace fl = pelmora::flash;
namespace rec = pelmora::records;

// The key grid lies inside the keyboard page: 15 keys per row, each 9 pixels square, placed every
// 10 pixels and starting 30 pixels down.
constexpr int kColumns = 15;
constexpr int kKeysTop = 30;
constexpr int kKeyStep = 10;
constexpr int kKeySide = 9;

int inkWidth(int c) { return c == ' ' ? 0 : c == '*' ? 3 : c == '|' ? kBarWidth : 4; }

// With 8-pixel cells each glyph row is one byte, and `(0xFF00 >> ink) & 0xFF` sets the ink's high
// bits: 4 gives 0xF0, 2 gives 0xC0, and 0 gives 0x00.
QByteArray blockFont()
{
    fb::Header header;
    header.tag[0] = 'A';
    header.tag[1] = 'S';
    header.width = kCell;
    header.height = kCell;
    header.startCode = 0xFFFF;
    header.endCode = 0xFFFF;
    for (int c = 0x20; c <= 0x7E; ++c)
        header.asciiWidths[c - 0x20] = quint8(inkWidth(c));
    QByteArray file = fb::serializeHeader(header);
    for (int c = 0x20; c <= 0x7E; ++c) {
        QByteArray glyph(kCell, '\0');
        for (int r = 0; r < kCell; ++r)
            glyph[r] = char((0xFF00 >> inkWidth(c)) & 0xFF);
        file += glyph;
    }
    return file;
}

QByteArray u32Bytes(quint32 v)
{
    QByteArray b(4, '\0');
    fl::putU32(reinterpret_cast<uchar *>(b.data()), v);
    return b;
}

QByteArray keyboardPageList()
{
    namespace k = rec::kbkey;
    QByteArray list;
    const QVector<quint16> codes = keyCodes();
    for (int i = 0; i < codes.size(); ++i) {
        // Key index 17 falls in column 2 of row 1, so its key covers 20..28 by 40..48 on the
        // keyboard page.
        const int x = (i % kColumns) * kKeyStep, y = kKeysTop + (i / kColumns) * kKeyStep;
        // Every key except kKeyWithoutLook shows page 2 as its pressed look.
        const quint32 look = codes.at(i) == kKeyWithoutLook ? 0xFFFF : kPressedPage;
        list += touchRecord(0x8005, payloadOf(k::layout, {{k::left, quint32(x)},
                                                          {k::top, quint32(y)},
                                                          {k::right, quint32(x + kKeySide - 1)},
                                                          {k::bottom, quint32(y + kKeySide - 1)},
                                                          {k::keyCode, codes.at(i)},
                                                          {k::pressPage, look}}));
    }
    return list;
}

}  // namespace

QVector<quint16> keyCodes()
{
    QVector<quint16> codes;
    for (int c = '0'; c <= '9'; ++c)
        codes.append(quint16(c));
    // Eight control codes are listed, without 0xF6. Together with 10 digits, '-', '.' and 26
    // letters this makes 46 keys in four rows, placed in this order.
    codes << '-' << '.' << 0xF0 << 0xF1 << 0xF2 << 0xF3 << 0xF4 << 0xF5 << 0xF7 << 0xF8;
    for (int c = 'a'; c <= 'z'; ++c)
        codes.append(quint16((c - 0x20) << 8 | c));
    return codes;
}

QPoint keyPoint(quint16 code)
{
    // The key's centre is its grid position plus the keyboard's screen offset plus half the side.
    // For '0' at index 0 this is (9, 44).
    const int i = keyCodes().indexOf(code);
    if (i < 0)
        return QPoint(0xFFF0, 0xFFF0);  // beside every key
    return QPoint(kKeyboardX + (i % kColumns) * kKeyStep + kKeySide / 2,
                  kKeyboardY + kKeysTop + (i / kColumns) * kKeyStep + kKeySide / 2);
}

QByteArray pinyinTable()
{
    // The path comes from PELMORA_SOURCE_DIR; if the file cannot be opened the table is empty and
    // its length word becomes 0.
    QFile file(qEnvironmentVariable("PELMORA_SOURCE_DIR") + QStringLiteral("/designer/resources/pinyin/pinyintable.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The alpha is forced to opaque so the result compares equal to shown().
QRgb colourOf(quint16 rgb565) { return rgb565ToArgb(rgb565) | 0xFF000000; }

void KeyboardRig::start(const QByteArray &fieldRecord, bool withPinyin, bool onPopup)
{
    // The four descriptors follow one another as pictures 0 to 3 (main, keyboard, pressed,
    // pop-up). Each is a format-16 picture with its colour in the fourth argument.
    elements::prepareForImage();
    ImageBuilder builder;
    builder.settings.panelWidth = 160;
    builder.settings.panelHeight = 120;
    const quint32 font = builder.append(blockFont());
    builder.setWord(fl::FontPartStart, builder.append(u32Bytes(font) + u32Bytes(0)));
    builder.setWord(fl::FontCount, 1);
    if (withPinyin) {
        const QByteArray table = pinyinTable();
        builder.setWord(fl::PinyinStart, builder.append(table));
        builder.setWord(fl::PinyinLength, quint32(table.size()));
    }
    const quint32 pictures = builder.appendDescriptor(0, 160, 120, kMainColour, 16);
    builder.appendDescriptor(0, kKeyboardWidth, kKeyboardHeight, kKeyboardColour, 16);
    builder.appendDescriptor(0, kKeyboardWidth, kKeyboardHeight, kPressedColour, 16);
    builder.appendDescriptor(0, 40, 30, kPopupColour, 16);
    builder.setWord(fl::PicturePartStart, pictures);
    const QByteArray onPage0 = onPopup ? QByteArray() : fieldRecord;
    const QByteArray onPage3 = onPopup ? fieldRecord : QByteArray();
    // Page 2 has no records; it serves only as the pressed-look picture.
    startWithPages(builder, {{{}, onPage0, {}}, {{}, keyboardPageList(), {}}, {}, {{}, onPage3, {}}});
    // The installed ops are copied and only sendToHost is replaced, so the other operations stay
    // as installPageOps set them.
    installPageOps(nullptr);
    PageOps ops = pageOps();
    hostReports.clear();
    ops.sendToHost = [](const quint8 *frame, int length) {
        // Each report keeps `length` bytes starting after the frame's first three bytes.
        hostReports.append({QByteArray(reinterpret_cast<const char *>(frame) + 3, length), engine.currentPage});
    };
    setPageOps(ops);
    switchPage(0);
    // The pop-up opens only after page 0 has been switched to, so it lies over that page.
    if (onPopup)
        openPopup(kPopupPage, kPopupX, kPopupY);
}

void KeyboardRig::frame(const QVector<EngineRequest> &requests)
{
    // Requests are applied before the frame runs, so that frame already reacts to them.
    applyRequests(requests);
    runFrame(FrameOutput());
}

// Touch and release each take their own frame, so tap runs two frames.
void KeyboardRig::touch(int x, int y) { frame({EngineRequest::touchDown(x, y)}); }

void KeyboardRig::release() { frame({EngineRequest(EngineRequest::TouchUp)}); }

void KeyboardRig::tap(int x, int y)
{
    touch(x, y);
    release();
}

void KeyboardRig::key(quint16 code)
{
    const QPoint p = keyPoint(code);
    tap(p.x(), p.y());
}

void KeyboardRig::keys(const QVector<quint16> &codes)
{
    for (quint16 code : codes)
        key(code);
}

void KeyboardRig::hostTrigger(quint16 value)
{
    // The value is written first, and the request then names the same address so the frame handles
    // the write.
    writeVariable(0x700D, value);
    frame({EngineRequest(EngineRequest::SystemVariableWrite, 0x700D)});
}

bool KeyboardRig::open(int touchCode) const { return touchTable(touchCode)->open == 1; }

QRgb KeyboardRig::shown(int x, int y) const { return engine.layers.displayLayer.pixel(x, y) | 0xFF000000; }

QByteArray KeyboardRig::bytesAt(quint16 address, int count) const
{
    QByteArray bytes(count, '\0');
    // The variable memory is read from byte offset 2 x address.
    readVariableBytes(2u * address, bytes.data(), count);
    return bytes;
}

}  // namespace vimbrel::test
