#include "designer/flash/constanttextpart.h"

#include "designer/common/colors.h"
#include "designer/common/csvreaders.h"
#include "designer/common/valuetext.h"
#include "designer/project/buildstorage.h"
#include "shared/resourceparts.h"

#include <QtEndian>

namespace kestrune {

QByteArray encodeConstantText(const QString &text, quint32 colour, quint8 fontId, int encoding, int colourFormat)
{
    QByteArray body;
    if (encoding == 3 || encoding == 6 || encoding == 9) {
        for (const QChar ch : text) {
            body += char(ch.unicode() >> 8);
            body += char(ch.unicode() & 0xFF);
        }
    } else {
        body = encodeTextForFont(text, encoding);
    }
    pelmora::parts::ConstantTextHead head;
    head.colour = colourFormat == 0 ? quint32(rgb888ToRgb565(colour)) : (colour & 0xFFFFFF);
    head.fontId = fontId;
    head.count = quint16(qMin(body.size(), 0xFFFF));
    QByteArray record(pelmora::parts::kConstantRecordHeaderSize, '\0');
    pelmora::parts::writeConstantTextHead(reinterpret_cast<uchar *>(record.data()), head);
    return record + body.left(0xFFFF);
}

PartResult buildConstantParaAll(const PartContext &ctx, FontScan &scan)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    const int languages = qMax(1, ctx.languageCount);
    const QString csv = ctx.projectDir + QStringLiteral("Constant_text.csv");
    const QStringList fields = readConstantTextRows(csv, languages);
    const int rowCount = fields.size() / 4;
    const int n = rowCount / languages;
    log.append(QString());
    log.append(QStringLiteral("Get Constant text data..."));
    result.tableAddress = ctx.startAddress;
    result.count = quint32(n);
    scanFontBin(ctx.projectDir, scan, log);

    QByteArray table(pelmora::parts::kConstantEntrySize * rowCount, '\0');
    QByteArray texts;
    const quint32 textStart = ctx.startAddress + quint32(table.size());
    for (int r = 0; r < rowCount; ++r) {
        const int number = csvFieldNumber(fields.at(4 * r));
        quint32 entry = pelmora::parts::kNoConstantText;
        if (number != 0) {
            const QString text = hexToUtf8Text(fields.at(4 * r + 1));
            const quint32 colour = quint32(parseHexField(fields.at(4 * r + 2)));
            const int font = csvFieldNumber(fields.at(4 * r + 3));
            const quint8 fontId = quint8(font & 0xFF);
            const QByteArray record = encodeConstantText(text, colour, fontId, scan.encodingOf(fontId), ctx.colourFormat);
            if (record.size() - pelmora::parts::kConstantRecordHeaderSize > maxConstantTextBytes) {
                failPart(result, log, QStringLiteral("constant text %1 of language %2 is longer than %3 bytes")
                                          .arg(number).arg(r / qMax(1, n)).arg(maxConstantTextBytes));
                return result;
            }
            entry = textStart + quint32(texts.size());
            texts += record;
        }
        qToLittleEndian(entry, reinterpret_cast<uchar *>(table.data()) + pelmora::parts::kConstantEntrySize * r);
    }
    const QString plugin = ctx.projectDir + QStringLiteral("Plugin/");
    PartResult textsOnly;
    if (!writePartFile(texts, plugin + QStringLiteral("Constant_para.bin"), textsOnly, log)) {
        result.ok = false;
        return result;
    }
    writePartFile(table + texts, plugin + QStringLiteral("Constant_para_all.bin"), result, log);
    return result;
}

}  // namespace kestrune
