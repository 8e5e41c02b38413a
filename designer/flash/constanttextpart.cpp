/*
 * Encodes the rows of Constant_text.csv into one flash part. Every row gets an address entry in a
 * table, and every row with a nonzero number also gets a record of header plus encoded text,
 * placed after the table. buildConstantParaAll refreshes the font scan first, because
 * encodeConstantText takes each text's encoding from the font the row names. The texts alone go to
 * Constant_para.bin, then the table plus texts go to Constant_para_all.bin, and the first write
 * must succeed for the second to happen.
 */
#include "designer/flash/constanttextpart.h"

#include "designer/common/csvreaders.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "shared/fonttextbytes.h"
#include "shared/resourceparts.h"
#include "shared/rgb565.h"

#include <QtEndian>

namespace kestrune {

QByteArray encodeConstantText(const QString &text, quint32 colour, quint8 fontId, int encoding, int colourFormat)
{
    // A code-page text ends at its first NUL character; UTF-16 keeps it.
    const bool utf16 = pelmora::isUtf16FontEncoding(encoding);
    QByteArray body = pelmora::fontTextBytes(utf16 ? text : pelmora::textBeforeNul(text), encoding);
    if (body.size() > kMaxConstantRecordText) {
        int cut = kMaxConstantRecordText;
        if (utf16) {
            // Clearing bit 0 keeps whole UTF-16 units, so 65535 becomes 65534.
            cut &= ~1;
        } else {
            // Never end on the lead byte of a two-byte character.
            int i = 0;
            // Walks the characters from the start: a byte in 0x81..0xFE steps over the byte after
            // it as well. If the last step jumps past cut (a lead byte at 65534 makes i 65536),
            // the cut moves back to 65534 so the pair is dropped whole.
            while (i < cut)
                i += quint8(body[i]) >= 0x81 && quint8(body[i]) <= 0xFE ? 2 : 1;
            if (i > cut)
                cut = i - 2;
        }
        body.truncate(cut);
    }
    pelmora::parts::ConstantTextHead head;
    head.colour = pelmora::storedColour(colour, colourFormat);
    head.fontId = fontId;
    head.count = quint16(body.size());
    QByteArray record(pelmora::parts::kConstantRecordHeaderSize, '\0');
    pelmora::parts::writeConstantTextHead(reinterpret_cast<uchar *>(record.data()), head);
    return record + body;
}

PartResult buildConstantParaAll(const PartContext &ctx, FontScan &scan)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    const int languages = qMax(1, ctx.languageCount);
    const QString csv = ctx.projectDir + QStringLiteral("Constant_text.csv");
    const QStringList fields = readConstantTextRows(csv, languages);
    // Each row is four fields: the number, hex text, hex colour and font.
    const int rowCount = fields.size() / 4;
    // n is the number of rows in one language: 10 rows over 2 languages give 5.
    const int n = rowCount / languages;
    log.append(QString());
    log.append(QStringLiteral("Get Constant text data..."));
    // The build reads the file in several steps; a link at its name is said once, here.
    QString refusal;
    if (projectFileToRead(csv, &refusal).isEmpty())
        log.append(QStringLiteral("Not read: ") + refusal);
    result.tableAddress = ctx.startAddress;
    result.count = quint32(n);
    scanFontBin(ctx.projectDir, scan, log);

    QByteArray table(pelmora::parts::kConstantEntrySize * rowCount, '\0');
    QByteArray texts;
    // Texts begin right after the table, so every entry holds an absolute flash address.
    const quint32 textStart = ctx.startAddress + quint32(table.size());
    for (int r = 0; r < rowCount; ++r) {
        const int number = csvFieldNumber(fields.at(4 * r));
        // A row numbered 0 keeps the no-text marker and adds no record.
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
    // The texts-only file has its own result, but its failure still fails this part and skips the
    // second file.
    if (!writePartFile(texts, plugin + QStringLiteral("Constant_para.bin"), textsOnly, log)) {
        result.ok = false;
        return result;
    }
    writePartFile(table + texts, plugin + QStringLiteral("Constant_para_all.bin"), result, log);
    return result;
}

}  // namespace kestrune
