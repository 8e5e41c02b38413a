/*
 * Builds the multi-language part. For each language index, it scans every page's widget lines for
 * kinds that carry language texts and have multiLanguage set to 1. For each such widget it takes
 * the rows of the page's MultiLanguage CSV that begin with the kind's prefix, "_", the slot and
 * ",", and appends one record per row to that language's block. makeMultiLanguageBin reads the
 * language count and lays out a table of (address, length) entries. The blocks follow the table in
 * language order, each block's address counted on from start.
 */
#include "designer/flash/languagepart.h"

#include "designer/flash/elementcompilers.h"
#include "designer/flash/rowsplitter.h"
#include "designer/kinds/kinds.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/project/buildstorage.h"
#include "designer/project/languagerows.h"

#include <QFile>

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

// One record: writeAddr, N = min(n + 2, 2 * wordLength), the text cut to N - 2 bytes, 0, 0.
QByteArray languageRecord(const WidgetFields &f, const QString &text)
{
    // Example: 5 encoded bytes with wordLength 4 give n = min(7, 8) = 7, so all 5 bytes plus two
    // zeros; with wordLength 2, n = min(7, 4) = 4, so the text is cut to 2 bytes plus two zeros.
    const QByteArray encoded = terminatedFontTextBytes(text, f.encoding);
    const int n = qMin(encoded.size() + 2, 2 * f.wordLength);
    QByteArray record(pelmora::flash::kLanguageRecordHeaderSize, '\0');
    auto *h = reinterpret_cast<uchar *>(record.data());
    // The header holds writeAddr and then n, each as two bytes with the low byte first.
    h[0] = uchar(f.writeAddr);
    h[1] = uchar(f.writeAddr >> 8);
    h[2] = uchar(n);
    h[3] = uchar(n >> 8);
    // With wordLength 0, n is 0 and the record is the header alone.
    if (n > 0)
        record += encoded.left(n - 2) + QByteArray(2, '\0');
    return record;
}

QByteArray languageBlock(BuildState &state, int language)
{
    state.log.append(QStringLiteral("MultiLanguage scan ") + QString::number(language));
    QByteArray block;
    for (const BuildPage &page : state.input.pages) {
        state.log.append(QString());
        // Usable rows only, one per name, so the search below finds a widget's first row.
        const QString file = state.projectDir + QStringLiteral("MultiLanguage/") + page.name + QStringLiteral(".csv");
        QString refusal;
        if (language == 0 && projectFileToRead(file, &refusal).isEmpty())
            state.log.append(QStringLiteral("Not read: ") + refusal);  // once, not for every language
        const QStringList rows = readCsvLines(file);
        for (const QString &line : page.lines) {
            const KindBuildOps *ops =
                matchingKind(line, [](const KindDescriptor &kind) { return kind.languageTexts; });
            WidgetFields f;
            if (!ops || !ops->readFields || !ops->readFields(line, &f) || f.multiLanguage != 1)
                continue;
            // Example: prefix "Label" and slot 3 give the key "Label_3,", which only rows starting
            // with that exact text match.
            const QString key = QLatin1String(ops->prefix) + QLatin1Char('_') + QString::number(f.slot)
                              + QLatin1Char(',');
            for (const QString &row : rows) {
                if (!row.startsWith(key))
                    continue;
                state.log.append(key);
                state.log.append(row);
                const QStringList texts = splitHexList(row);
                // A row with no column for this language adds nothing to this block, but the scan
                // goes on with the next row.
                if (texts.size() <= language) {
                    state.log.append(QStringLiteral("Multi-Lang: ") + key + QStringLiteral(" lang_index ")
                                     + QString::number(language) + QStringLiteral("over than the max number!"));
                    continue;
                }
                const QByteArray record = languageRecord(f, texts.at(language));
                // Only the record that would overflow is dropped; later, smaller records can still
                // fit into the same block.
                if (block.size() + record.size() > pelmora::flash::kLanguageBlockCapacity) {
                    const QString why = key + QStringLiteral(" text of language ") + QString::number(language)
                                      + QStringLiteral(" left out: the language block would pass ")
                                      + QString::number(pelmora::flash::kLanguageBlockCapacity)
                                      + QStringLiteral(" bytes");
                    state.log.append(why);
                    // The reason also goes to the area's error log, while the build itself goes
                    // on.
                    state.area.errorLog += why + QLatin1Char('\n');
                    continue;
                }
                block += record;
            }
        }
    }
    return block;
}

}  // namespace

bool makeMultiLanguageBin(BuildState &state, quint32 start, PartOutput *out)
{
    state.log.append(QString());
    state.log.append(QStringLiteral("Make Label MultiLanguage bin..."));
    state.log.append(QStringLiteral("MultiLang_Msg_Addr:") + hexText(start, 8));
    bool isNumber = false;
    // Text that is not a decimal number counts as 0 languages.
    int count = state.options.languageCountText.trimmed().toInt(&isNumber, 10);
    if (!isNumber)
        count = 0;
    state.log.append(QStringLiteral("lang_num = ") + QString::number(count));
    // Below two languages no part is written, out->present is left as it was, and the build goes
    // on.
    if (count < 2)
        return true;
    if (count > kMaxLanguageCount) {
        state.fail(QStringLiteral("lang_num = ") + QString::number(count) + QStringLiteral(" is more than ")
                   + QString::number(kMaxLanguageCount) + QStringLiteral(" languages"));
        return false;
    }
    // The table is zero-filled, with one kLanguageEntrySize entry per language.
    QByteArray table(count * pelmora::flash::kLanguageEntrySize, '\0');
    QByteArray blocks;
    // The first block starts right after the table: with start 0x1000 and 3 languages, it starts
    // at 0x1000 + 3 * kLanguageEntrySize.
    quint32 address = start + quint32(table.size());
    for (int language = 0; language < count; ++language) {
        const QByteArray block = languageBlock(state, language);
        pelmora::flash::writeSpanEntry(
            reinterpret_cast<uchar *>(table.data()) + language * pelmora::flash::kLanguageEntrySize,
            {address, quint32(block.size())});
        state.log.append(QStringLiteral("ml_Addr[i]=") + hexText(address, 8) + QStringLiteral(",ml_len[i]=")
                         + QString::number(block.size()));
        // Each block starts where the previous one ended, so an empty block gets length 0 and
        // shares its address with the next block.
        address += quint32(block.size());
        blocks += block;
    }
    // The file bytes are the table followed by the blocks in order, which is what the addresses
    // above assume; a failed write leaves out->present unset.
    if (!writePartFile(state, PartSlot::Language, table + blocks))
        return false;
    out->present = true;
    state.log.append(QStringLiteral("Make MultiLanguage.bin"));
    return true;
}

}  // namespace kestrune
