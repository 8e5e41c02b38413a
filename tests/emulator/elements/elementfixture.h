#pragma once
// A flash image for the element tests: a one-bit ASCII font whose glyph of every printable
// character is a solid block, numbered icons of one solid colour each, and records written
// through the shared record header.

#include "tests/emulator/engine/imagebuilder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QRect>
#include <QVector>

namespace vimbrel::test {

// Glyph ink width of character c in the fixture font: 'W' 6, '*' 3, '.' 2, others 4.
int fixtureInkWidth(int c);

struct FixtureIcon {
    int width = 0;
    int height = 0;
    quint16 rgb565 = 0;  // format 0, solid
};

struct ElementImage {
    quint32 font = 0;        // flash address of the font (font id 0)
    QByteArray image;
};

// fontWidth x fontHeight block font as font 0, the icons as icons 0.., the constant
// texts as static texts 1.. of language 0 (each with colour and font 0), sounds as the
// sound table. The screen is width x height.
struct ElementImageParts {
    int width = 100;
    int height = 60;
    int fontWidth = 8;
    int fontHeight = 8;
    int modelIndex = 0;
    QVector<FixtureIcon> icons;
    QVector<QByteArray> constantTexts;
    QVector<QByteArray> sounds;
    QByteArray viceList;     // the vice element list of page 0
};
ElementImage buildElementImage(const ElementImageParts &parts);

// Starts the engine on the image; the page background is the plain colour pageColour,
// drawn over the whole display layer.
void startElements(const ElementImage &image, quint16 pageColour565 = 0x0000);

// A display record: header (code, flag, parameter address, payload length) and payload.
QByteArray displayRecord(int code, const QByteArray &payload, quint16 parameterAddr = 0xFFFF, int flag = 0,
                         bool bit7 = false);
// A vice record: owner id then the display record (payload without its owner id).
QByteArray viceRecord(quint16 owner, int code, const QByteArray &payload, int lengthByte);

// Little-endian payload writer.
class PayloadWriter
{
public:
    PayloadWriter &u8(int v);
    PayloadWriter &u16(int v);
    PayloadWriter &u24(quint32 v);
    PayloadWriter &bytes(const QByteArray &b);
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// The frame loop's media flags (engineruntime.h), for tests that cannot include it.
struct MediaFlags {
    int wavPlayRequest = 0;
    int musicStopRequest = 0;
    int cameraStartRequest = 0;
    int cameraCloseRequest = 0;
    QRect cameraWindow;
    int cameraDirection = 0;
};
MediaFlags mediaFlags();
void clearMediaFlags();
// The text zbarimg reads from a picture; empty when it finds none.
QString decodeQrWithZbar(const QImage &image);
bool zbarInstalled();

QRgb rgbOf565(quint16 v);
// Variable text: bytes from variable address on.
void putVariableBytes(quint16 address, const QByteArray &bytes);

}  // namespace vimbrel::test
