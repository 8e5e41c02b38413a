/*
 * Runs the resource part builders from the build state. Each build…Part function gathers its
 * inputs (page widget lines, page backgrounds or folder listings), calls its builder with a
 * PartContext made from the state, and passes the result to takeResult, which checks it and fills
 * the PartOutput. Project settings are the stored ones with the current build options written over
 * them, so buildSettingsOf always follows the options.
 */
#include "designer/build/resourcebuilders.h"

#include "designer/build/constanttextpart.h"
#include "designer/build/gifpart.h"
#include "designer/build/iconpart.h"
#include "designer/build/pagepart.h"
#include "designer/build/picturepart.h"
#include "designer/build/wavpart.h"
#include "designer/common/resourcelist.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

// With no stored settings it starts from defaults; the listed fields always come from the build
// options.
ProjectSettings projectSettingsOf(const BuildState &state)
{
    ProjectSettings p = state.options.projectSettings ? *state.options.projectSettings : ProjectSettings();
    const BuildOptions &o = state.options;
    p.checkBox_ModbusM = o.modbusMaster;
    p.checkBox_ByteSwap = o.byteSwap;
    p.checkBox_GBKCode = o.pinyinTable;
    p.comboBox_ICType = o.chipType;
    p.comboBox_FlhSize = o.flashSizeIndex;
    p.lineEdit_LangueNum = o.languageCountText;
    p.comboBox_Rotate = o.rotation;
    p.comboBox_RGBIF = o.colourFormat;
    p.lineEdit_XSIZE = QString::number(o.panelWidth);
    p.lineEdit_YSIZE = QString::number(o.panelHeight);
    return p;
}

// Build settings are worked out again on each call. log points into state, so the context must not
// outlive state.
PartContext contextOf(BuildState &state, quint32 start)
{
    const BuildSettings b = buildSettingsOf(state);
    PartContext c;
    c.projectDir = state.projectDir;
    c.startAddress = start;
    c.log = &state.log;
    c.codec = codecSettingsOf(b, state.options.byteSwap);
    c.colourFormat = b.colourFormat;
    c.languageCount = b.languageCount;
    c.chipIndex = b.chipIndex;
    return c;
}

// Takes a builder's result into the driver's: a failed part fails the build; the file must
// be the slot's part file; the bytes before the table are the file's leading fill. A part
// without entries is left out of the image.
bool takeResult(BuildState &state, PartSlot slot, quint32 start, const PartResult &r, PartOutput *out)
{
    const QString name = QLatin1String(pelmora::flash::partSlotInfo(slot).name);
    if (!r.ok) {
        state.fail(QStringLiteral("The ") + name + QStringLiteral(" part was not made"));
        return false;
    }
    // out is left untouched here, so a part with an empty file or no entries stays absent.
    if (r.fileSize == 0 || r.count == 0)  // nothing to read: the part stays absent
        return true;
    // The table address must lie within the file from start. For example, start 0x1000 with
    // fileSize 0x200 accepts addresses 0x1000 to 0x1200, and leadingFill is the offset into that
    // range.
    if (r.filePath != state.partPath(slot) || r.tableAddress < start || r.tableAddress - start > quint64(r.fileSize)) {
        state.fail(QStringLiteral("The ") + name + QStringLiteral(" part file is not where the build expects it"));
        return false;
    }
    out->present = true;
    out->count = r.count;
    out->leadingFill = r.tableAddress - start;
    return true;
}

// The fields of a widget line behind its object name, without the closing ";".
QStringList lineFields(const QString &line)
{
    // Without a ":" indexOf gives -1, so the whole line is used. Empty fields are kept, so field
    // positions stay fixed.
    QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body.split(QLatin1Char(','));
}

// Everything up to and including the first ":", or an empty string when the line has none.
QString lineKey(const QString &line) { return line.left(line.indexOf(QLatin1Char(':')) + 1); }

// Calls visit(page, line) for every widget line of every page, in page-list order.
template <typename Visit>
void forEachPageLine(BuildState &state, Visit visit)
{
    // Pages are numbered by their place in the session's page-name list.
    const QStringList names = pageNameList(state.session);
    for (int page = 0; page < names.size(); ++page)
        for (const QString &line : readPageLines(state, page, names.at(page)).lines)
            visit(page, line);
}

}  // namespace

BuildSettings buildSettingsOf(const BuildState &state)
{
    NullLog quiet;
    // NullLog throws away the messages from collectBuildSettings.
    return collectBuildSettings(projectSettingsOf(state), state.buildDateTime, state.session.projectStamp, quiet);
}

QByteArray settingsConfigBlock(const BuildState &state)
{
    const BuildSettings b = buildSettingsOf(state);
    applyBuildSettings(b);
    return b.block;
}

bool buildSoundPart(BuildState &state, quint32 start, PartOutput *out)
{
    return takeResult(state, PartSlot::Sound, start, buildWavAll(contextOf(state, start)), out);
}

bool buildGifPart(BuildState &state, quint32 start, PartOutput *out)
{
    // GifRecord fields: gifName 12, dataFormat 13.
    QVector<GifUse> uses;
    forEachPageLine(state, [&](int page, const QString &line) {
        const QStringList f = lineFields(line);
        // A gif line needs at least 14 fields to be used; shorter gif lines are skipped.
        if (line.startsWith(QLatin1String("gif_")) && f.size() > 13)
            uses.append(GifUse{page, lineKey(line), f.at(12), f.at(13)});
    });
    return takeResult(state, PartSlot::Gif, start, buildGifAll(contextOf(state, start), uses), out);
}

bool buildPicturePart(BuildState &state, quint32 start, PartOutput *out)
{
    const BuildSettings b = buildSettingsOf(state);
    PicturePartOptions o;
    o.icTypeIndex = state.options.chipType;
    o.pageImageZip = projectSettingsOf(state).checkBox_PageImageZip;
    o.panelWidth = b.panelWidth;
    o.panelHeight = b.panelHeight;
    o.threads = state.options.threads;
    const QStringList backgrounds = pageBackgroundList(state.session.pageInfoList);
    // With no backgrounds the builder is not called and the part stays absent.
    if (backgrounds.isEmpty())
        return true;
    return takeResult(state, PartSlot::Picture, start, buildPictureAll(contextOf(state, start), backgrounds, o), out);
}

bool buildIconPart(BuildState &state, quint32 start, PartOutput *out)
{
    // IconRecord fields: firstIcon 8, lastIcon 9, dataFormat 10; BitIconRecord: offStateIcon
    // 7, onStateIcon 8.
    QVector<IconRefWidget> refs;
    forEachPageLine(state, [&](int page, const QString &line) {
        const QStringList f = lineFields(line);
        IconRefWidget w;
        w.page = page;
        w.lineKey = lineKey(line);
        // icon_ lines need at least 11 fields and bitIcon_ lines at least 9; any other line
        // returns without adding a reference.
        if (line.startsWith(QLatin1String("icon_")) && f.size() > 10) {
            w.range = IconRangeRule::IconWidget;
            w.first = f.at(8);
            w.last = f.at(9);
            w.dataFormat = f.at(10);
        } else if (line.startsWith(QLatin1String("bitIcon_")) && f.size() > 8) {
            w.bitIcon = true;
            w.singles = QStringList{f.at(7), f.at(8)};
        } else {
            return;
        }
        refs.append(w);
    });
    IconPartOptions o;
    o.threads = state.options.threads;
    const PartContext c = contextOf(state, start);
    return takeResult(state, PartSlot::Icon, start,
                      buildIconAll(c, listPictureFiles(state.projectDir + QStringLiteral("Icon/")), refs, o), out);
}

bool buildConstantTextPart(BuildState &state, quint32 start, PartOutput *out)
{
    FontScan scan;
    // A fresh FontScan is made for each call.
    return takeResult(state, PartSlot::ConstantText, start, buildConstantParaAll(contextOf(state, start), scan), out);
}

}  // namespace kestrune
