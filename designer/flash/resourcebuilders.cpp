/*
 * Runs the resource part builders for the build driver. Each build function gathers what its part
 * needs from BuildState, such as settings, page widget lines and folder listings. It then makes a
 * PartContext for the part's start address, calls the part builder, and passes the result to
 * takeResult, which checks it and records the part's count, leading fill and bytes in the state.
 * startPagePictures can launch the page picture conversions early in state.pagePictures, and
 * buildPicturePart offers them to the picture builder and then drops them.
 */
#include "designer/flash/resourcebuilders.h"

#include "designer/flash/constanttextpart.h"
#include "designer/flash/gifpart.h"
#include "designer/flash/iconpart.h"
#include "designer/flash/linereferences.h"
#include "designer/flash/pagepart.h"
#include "designer/flash/picturepart.h"
#include "designer/flash/wavpart.h"
#include "designer/common/resourcelist.h"
#include "designer/project/buildstorage.h"

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

// convertedAhead stays null here; buildPicturePart sets it when conversions were started ahead.
PicturePartOptions picturePartOptionsOf(const BuildState &state)
{
    const BuildSettings &b = state.settings;
    PicturePartOptions o;
    o.icTypeIndex = state.options.chipType;
    o.pageImageZip = state.pageImageZip;
    o.panelWidth = b.panelWidth;
    o.panelHeight = b.panelHeight;
    o.threads = state.options.threads;
    return o;
}

// Every part is built in memory, with the codec settings taken from the project settings and the
// byte-swap option.
PartContext contextOf(BuildState &state, quint32 start)
{
    const BuildSettings &b = state.settings;
    PartContext c;
    c.projectDir = state.projectDir;
    c.startAddress = start;
    c.log = &state.log;
    c.codec = codecSettingsOf(b, state.options.byteSwap);
    c.colourFormat = b.colourFormat;
    c.languageCount = b.languageCount;
    c.chipIndex = b.chipIndex;
    c.partInMemory = true;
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
    // A part with no file bytes or no entries counts as success, but out is left untouched, so the
    // part stays out of the image.
    if (r.fileSize == 0 || r.count == 0)  // nothing to read: the part stays absent
        return true;
    // The table must lie inside the file: with start 0x1000 and the table at 0x1001, the file
    // needs at least one byte, and that byte is the leading fill.
    if (r.filePath != state.partPath(slot) || r.tableAddress < start || r.tableAddress - start > quint64(r.fileSize)) {
        state.fail(QStringLiteral("The ") + name + QStringLiteral(" part file is not where the build expects it"));
        return false;
    }
    out->present = true;
    out->count = r.count;
    out->leadingFill = r.tableAddress - start;
    state.partBytes[size_t(slot)] = r.bytes;
    return true;
}

// Calls visit(page, line) for every widget line of every page, in page-list order.
template <typename Visit>
void forEachPageLine(BuildState &state, Visit visit)
{
    for (int page = 0; page < state.input.pages.size(); ++page)
        for (const QString &line : readPageLines(state, page).lines)
            visit(page, line);
}

}  // namespace

bool buildSoundPart(BuildState &state, quint32 start, PartOutput *out)
{
    return takeResult(state, PartSlot::Sound, start, buildWavAll(contextOf(state, start)), out);
}

bool buildGifPart(BuildState &state, quint32 start, PartOutput *out)
{
    // GifRecord fields: gifName 12, dataFormat 13.
    QVector<GifUse> uses;
    forEachPageLine(state, [&](int page, const QString &line) {
        const QStringList f = widgetLineFields(line);
        // At least 14 fields are needed so that fields 12 and 13 exist; shorter gif lines are
        // skipped.
        if (line.startsWith(QLatin1String("gif_")) && f.size() > 13)
            uses.append(GifUse{page, widgetLineKey(line), f.at(12), f.at(13)});
    });
    return takeResult(state, PartSlot::Gif, start, buildGifAll(contextOf(state, start), uses), out);
}

void startPagePictures(BuildState &state)
{
    const QStringList backgrounds = pageBackgroundList(state.input.pageInfoList);
    // pagePictureJobs uses no start address, so start 0 gives the same jobs and codec as the later
    // picture part call. take needs that match to hand over the results.
    const PartContext c = contextOf(state, 0);
    const PicturePartOptions o = picturePartOptionsOf(state);
    const QVector<PictureJob> jobs = pagePictureJobs(c, backgrounds, o);
    // With no jobs there is nothing to start, and the picture part finds a null pointer and
    // converts nothing ahead.
    state.pagePictures = jobs.isEmpty() ? nullptr : std::make_shared<PictureConversions>(c.codec, jobs, o.threads);
}

bool buildPicturePart(BuildState &state, quint32 start, PartOutput *out)
{
    PicturePartOptions o = picturePartOptionsOf(state);
    o.convertedAhead = state.pagePictures.get();
    const QStringList backgrounds = pageBackgroundList(state.input.pageInfoList);
    // An empty page list makes no picture part and still counts as success.
    const bool ok = backgrounds.isEmpty()
                 || takeResult(state, PartSlot::Picture, start, buildPictureAll(contextOf(state, start), backgrounds, o), out);
    // Dropped in every case, so a PictureConversions never outlives this part; its destructor
    // waits for any conversion still running.
    state.pagePictures.reset();
    return ok;
}

bool buildIconPart(BuildState &state, quint32 start, PartOutput *out)
{
    QVector<IconRefWidget> refs;
    forEachPageLine(state, [&](int page, const QString &line) {
        IconRefWidget w;
        if (iconReferencesOf(page, line, &w))
            refs.append(w);
    });
    IconPartOptions o;
    o.threads = state.options.threads;
    const PartContext c = contextOf(state, start);
    return takeResult(state, PartSlot::Icon, start,
                      buildIconAll(c, listPictureFiles(state.projectDir + QStringLiteral("Icon/")), refs, o), out);
}

bool buildNeedleFrames(BuildState &state)
{
    QVector<NeedleUse> needles;
    forEachPageLine(state, [&](int page, const QString &line) {
        NeedleUse n;
        if (needleUseOf(page, line, &n))
            needles.append(n);
    });
    // Frame numbers continue after the highest numbered file in Icon/, so needle frames do not
    // collide with icons.
    const int firstFrame = nextFreeFileNumber(listPictureFiles(state.projectDir + QStringLiteral("Icon/")));
    state.needleAnimations.clear();
    if (!buildNeedleAnimations(state.projectDir, needles, firstFrame, state.options.rotation, state.needleAnimations,
                               state.log)) {
        state.fail(QStringLiteral("The needle frames were not made"));
        return false;
    }
    state.needleFrames.clear();
    for (const NeedleAnimation &a : qAsConst(state.needleAnimations))
        state.needleFrames.append({quint16(a.startAngle), quint16(a.finalAngle), quint16(a.step), a.needleIcon,
                                   quint16(a.firstFrame), quint16(a.lastFrame)});
    return true;
}

bool buildConstantTextPart(BuildState &state, quint32 start, PartOutput *out)
{
    FontScan scan;
    return takeResult(state, PartSlot::ConstantText, start, buildConstantParaAll(contextOf(state, start), scan), out);
}

}  // namespace kestrune
