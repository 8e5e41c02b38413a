#pragma once
// The qrcode kind: a QR code of a text that lives in a variable of the module. Its
// record, its configuration line, its compiled element and its preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct QrcodeRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 reservedNumber = 2;
    quint16 writeAddr = 0;
    quint16 byteLength = 200;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 100;
    qint16 h = 100;
    quint8 size = 2;
    QString content = QStringLiteral("https://www.example.com");
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The qrcode kind's descriptor and its one work record (defined in qrcodekind.cpp).
extern const KindDescriptor qrcodeKind;
extern QrcodeRecord qrcode_workRecord;

constexpr int qrcodeElementSize = 14;
constexpr int qrcodePayloadLength = pelmora::records::qrcode::layout.payloadLength;
constexpr int qrcodeMaxSize = 50;

void qrcode_toCfgLine(QString &line, const QrcodeRecord &record);
void qrcode_fromCfgLine(QrcodeRecord &record, const QString &line);

// The 14-byte display element, the content as UTF-8 bytes and a zero (cut to byteLength - 1
// bytes, with a log line, when longer) and the parameter block; returns 14. A content
// that no QR code holds is logged.
int qrcode_compilePage(uchar *out, const QString &line, CompileContext &context);

// Whether a QR code at error correction level HIGH (versions 1 to 40) holds the text.
bool qrcode_fits(const QString &content);
// The code of the content's UTF-8 bytes (level HIGH, mask 2) on a white w x h image with a
// quiet zone; a white image when the content is too long for any QR code.
QImage qrcode_drawPreview(const QString &content, int w, int h);
QImage qrcode_previewOfLine(const QString &line);

}  // namespace kestrune
