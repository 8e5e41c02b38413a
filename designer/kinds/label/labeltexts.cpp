#include "designer/kinds/label/labeltexts.h"

#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "shared/codepage.h"
#include "shared/elementrecords.h"

#include <QTextCodec>

namespace kestrune {

QByteArray label_textBytes(const QString &text, int encoding)
{
    QByteArray bytes;
    if (encoding == 3 || encoding == 6 || encoding == 9) {
        bytes.reserve(2 * text.size());
        for (QChar ch : text)
            bytes.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
        return bytes;
    }
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    bytes = gbk ? gbk->fromUnicode(text) : text.toLatin1();
    if (encoding == 2 && !bytes.isEmpty())
        bytes = pelmora::convertCp936To950(bytes);
    return bytes;
}

QByteArray label_encodeConstantText(const QString &text, quint32 colour, quint8 fontId, int encoding,
                                    int colourFormat)
{
    QByteArray bytes = label_textBytes(text, encoding);
    if (bytes.size() > constantTextMaxBytes) {
        int cut = constantTextMaxBytes;
        if (encoding == 3 || encoding == 6 || encoding == 9) {
            cut &= ~1;
        } else {
            // Never end on the lead byte of a two-byte character.
            int i = 0;
            while (i < cut)
                i += quint8(bytes[i]) >= 0x81 && quint8(bytes[i]) <= 0xFE ? 2 : 1;
            if (i > cut)
                cut = i - 2;
        }
        bytes.truncate(cut);
    }
    QByteArray block(6, '\0');
    auto *p = reinterpret_cast<uchar *>(block.data());
    pelmora::elements::putColour(p, colour, colourFormat);
    p[3] = fontId;
    pelmora::elements::putU16(p + 4, quint32(bytes.size()));
    return block + bytes;
}

ConstantTextEntry label_constantTextsOf(const QString &number)
{
    ConstantTextEntry entry;
    const QStringList lines = readListFileLines(projectDir + QStringLiteral("Constant_text.csv"));
    for (const QString &line : lines) {
        const QStringList fields = csvFields(line);
        if (fields.at(0) != number)
            continue;
        entry.found = true;
        entry.text = hexToUtf8Text(fields.value(1));
        entry.colour = quint32(parseHexField(fields.value(2)));
        entry.fontId = quint8(csvFieldNumber(fields.value(3)));
        entry.number = quint16(csvFieldNumber(fields.at(0)));
    }
    return entry;
}

}  // namespace kestrune
