/*
 * Builds the font part. checkFontId walks every page line of a kind that names fonts and flags
 * each font id it uses, including fonts from a static text's constant-text rows. makeFontAllBin
 * then writes an entry table for ids 0 .. count - 1, followed by the files of the flagged fonts.
 * Unused or missing fonts keep an entry with length 0.
 */
#include "designer/flash/fontpart.h"

#include "designer/flash/elementcompilers.h"
#include "designer/kinds/kinds.h"
#include "designer/common/csvreaders.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "shared/fileio.h"

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

void markFont(BuildState &state, QVector<char> &flags, int id, int page, const QString &line)
{
    if (id >= 0 && id < flags.size()) {
        flags[id] = 1;
        return;
    }
    // Ids out of range are only logged, padded to two digits, so 7 shows as 07.
    state.log.append(QStringLiteral("Page") + QString::number(page) + QStringLiteral(": ") + textThroughColon(line)
                     + QString::number(id).rightJustified(2, QLatin1Char('0'))
                     + QStringLiteral("_Fontxxx isn't in the FontBin folder"));
}

// The fonts of the constant texts of number n: field 3k of every line numbered n.
void markConstantTextFonts(BuildState &state, QVector<char> &flags, int n)
{
    for (const QString &row : readListFileLines(state.projectDir + QStringLiteral("Constant_text.csv"))) {
        const QStringList fields = csvFields(row);
        // A row needs its number plus at least one group of three fields, and the first field is
        // the constant number.
        if (fields.size() <= 3 || csvFieldNumber(fields.first()) != n)
            continue;
        // Fonts sit at fields 3, 6 and so on: a row of 7 fields gives k = 1 and 2, which are
        // fields 3 and 6.
        for (int k = 1; k <= (fields.size() - 1) / 3; ++k) {
            const int id = csvFieldNumber(fields.at(3 * k));
            if (id >= 0 && id < flags.size())
                flags[id] = 1;
        }
    }
}

}  // namespace

void checkFontId(BuildState &state, QVector<char> &flags)
{
    for (int p = 0; p < state.input.pages.size(); ++p) {
        for (const QString &line : state.input.pages.at(p).lines) {
            const KindBuildOps *ops = matchingKind(line, [](const KindDescriptor &kind) { return kind.namesFonts; });
            WidgetFields f;
            if (!ops || !ops->readFields || !ops->readFields(line, &f))
                continue;
            for (int id : f.fontIds)
                markFont(state, flags, id, p, line);
            // A static text also draws with the fonts of its constant-text row.
            if (f.labelMode == 1)
                markConstantTextFonts(state, flags, f.constantNumber);
        }
    }
}

bool makeFontAllBin(BuildState &state, quint32 start, PartOutput *out)
{
    state.log.append(QString());
    const QString folder = state.projectDir + QStringLiteral("FontBin/");
    const QStringList files = listFontBins(folder);
    if (files.isEmpty())
        return true;
    // The count comes from the id of the last listed file, so gaps below that id still get
    // entries.
    const int count = fontIdOf(files.last()) + 1;
    // An empty folder, or a count outside 1 .. kMaxFontCount, leaves the part absent without
    // failing the build.
    if (count < 1 || count > pelmora::flash::kMaxFontCount)
        return true;
    state.log.append(QStringLiteral("Font_Number:") + QString::number(count));
    QVector<char> used(count, 0);
    checkFontId(state, used);

    QByteArray table(count * pelmora::flash::kFontEntrySize, '\0');
    QByteArray data;
    // Addresses are absolute, and the font data starts right after the table.
    quint32 address = start + quint32(table.size());
    for (int id = 0; id < count; ++id) {
        QString file;
        for (const QString &f : files)
            if (fontIdOf(f) == id) {
                file = f;
                break;
            }
        QByteArray bytes;
        // An unused or missing font is not read and gets a zero length at the current address.
        if (!file.isEmpty() && used.at(id)) {
            state.log.append(QStringLiteral("Scan fontbin: ") + folder + file + QStringLiteral(" ..."));
            QString error;
            // Reads at most 1 GiB per font file, and a failed read fails the build.
            if (!pelmora::readWholeFile(folder + file, &bytes, qint64(1) << 30, &error)) {
                state.fail(QStringLiteral("Fail to read ") + folder + file + QStringLiteral(": ") + error);
                return false;
            }
        }
        pelmora::flash::writeSpanEntry(reinterpret_cast<uchar *>(table.data()) + id * pelmora::flash::kFontEntrySize,
                                       {address, quint32(bytes.size())});
        address += quint32(bytes.size());
        data += bytes;
    }
    if (!writePartFile(state, PartSlot::Font, table + data))
        return false;
    out->present = true;
    out->count = quint32(count);
    state.log.append(QStringLiteral("Make Font_all.bin"));
    return true;
}

}  // namespace kestrune
