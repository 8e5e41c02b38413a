/*
 * Builds the page part: for every page it compiles the widget lines into display and touch element
 * bytes, writes each page's bytes to Plugin/<name>.bin, and then writes a table of page entries
 * followed by all page bytes. PagePass handles one line list in a fixed order: slidemenuPro and
 * page-swipe lines first, then the owner kinds, then icons and bitIcons that no owner claims, then
 * the remaining display and touch kinds. A page in the cross-page map gets a second pass over its
 * merged tail, with crossPage true and context.pagePassFlag set to 1. Both passes append to the
 * same two lists, and an element is added only while its list stays within the capacity.
 */
#include "designer/build/pagepart.h"

#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>

namespace kestrune {

using pelmora::flash::PageEntry;
using pelmora::flash::PartSlot;

namespace {

// Marks where a merged cross-page line list moves from the page's own lines to its tail;
// readPageLines splits the list at the first line that starts with this text.
const QString kSeparator = QStringLiteral("Mergerboundaryline");

// One compile pass over a line list. display and touch are shared by a page's own pass and its
// cross-page pass, so both passes append to the same byte runs. ownerScan fills memberIcons and
// memberBitIcons and memberScan reads them, so the owner scans must run first.
struct PagePass {
    BuildState &state;
    CompileContext &context;
    const QStringList &lines;   // the pass's lines
    bool crossPage;
    bool constantTableExists;
    ElementList &display;
    ElementList &touch;
    QStringList memberIcons;
    QStringList memberBitIcons;
    // Output buffer for one compiled element, reused by every compile in the pass; a result longer
    // than the buffer is cut to its size.
    std::array<uchar, pelmora::flash::kElementScratchSize> scratch{};

    void compile(const QString &line, CompileFunction compiler, ElementList &list, const QString &what)
    {
        // A kind that has no page compiler adds nothing.
        if (!compiler)
            return;
        // r is the element's byte count, and zero or below means nothing is added; for example, r
        // = 40 appends the first 40 scratch bytes under the name in what.
        const int r = compiler(scratch.data(), line, context);
        if (r > 0)
            list.append(state, scratch.data(), qMin(r, int(scratch.size())), what);
    }

    // A line parsed and written again before it is compiled.
    static QString rewritten(const KindBuildOps &ops, const QString &line, const WidgetFields &fields)
    {
        // Only kinds that have a withOverlay function get the line redone with the widget's
        // overlay; the line of any other kind is returned unchanged.
        return ops.withOverlay ? ops.withOverlay(line, fields.overlay) : line;
    }

    // Records the object names of the icon and bitIcon lines in this pass that share the owner's
    // overlay. An owner with kNoOverlay records none.
    void registerMembers(const WidgetFields &owner)
    {
        if (owner.overlay == kNoOverlay)
            return;
        for (const QString &line : lines) {
            WidgetFields f;
            if (line.startsWith(QLatin1String("icon"))) {
                if (readWidgetFields(line, "icon", &f) && f.overlay == owner.overlay)
                    memberIcons.append(f.objectName);
            } else if (line.startsWith(QLatin1String("bitIcon"))) {
                if (readWidgetFields(line, "bitIcon", &f) && f.overlay == owner.overlay)
                    memberBitIcons.append(f.objectName);
            }
        }
    }

    // Compiles each line of one owner kind into list. When needsUnpressedIcon is set (button and
    // batVar), only owners with hasUnpressedIcon register members.
    void ownerScan(const char *prefix, ElementList &list, bool needsUnpressedIcon)
    {
        const KindBuildOps *ops = kindBuildOps(prefix);
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String(prefix)))
                continue;
            WidgetFields f;
            // A line whose fields can't be read is still compiled as written, under the default
            // object name, but it registers no members.
            const bool readable = ops->readFields && ops->readFields(line, &f);
            compile(readable ? rewritten(*ops, line, f) : line, ops->compilePage, list, f.objectName);
            if (readable && (!needsUnpressedIcon || f.hasUnpressedIcon))
                registerMembers(f);
        }
    }

    // Compiles icon and bitIcon lines into display, skipping any name an owner claimed and any
    // overlaid icon found outside its last group mate. Lines whose fields can't be read are
    // skipped here, unlike in ownerScan.
    void memberScan(const char *prefix, const QStringList &members)
    {
        const KindBuildOps *ops = kindBuildOps(prefix);
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String(prefix)))
                continue;
            WidgetFields f;
            if (!ops->readFields || !ops->readFields(line, &f))
                continue;
            // An icon with no overlay is never outside. One with an overlay but no mates gets the
            // initial value false, so it is compiled.
            const bool outside = f.overlay != kNoOverlay
                && lastGroupMateOutside(f, prefix, lines, {"icon", "bitIcon"}, false);
            if (!members.contains(f.objectName) && !outside)
                compile(rewritten(*ops, line, f), ops->compilePage, display, f.objectName);
        }
    }

    void lastScan()
    {
        // order is the list handed to firstMatchingKind: display kinds first, then touch kinds.
        static const QList<const char *> displayKinds = {"label", "number", "RTC", "uitimer", "qrcode", "Clock",
            "textroll", "pngNumber", "wav", "progress", "curve", "encoder", "camera", "video", "autoVar", "needle"};
        static const QList<const char *> touchKinds = {"varAdj", "slider", "keypad", "kbkey", "slmenu", "enkeyB",
                                                       "cnkeyB", "popbox"};
        static const QList<const char *> order = displayKinds + touchKinds;
        static const QList<const char *> grouped = {"label", "number", "RTC", "pngNumber"};
        for (const QString &line : lines) {
            const KindBuildOps *ops = firstMatchingKind(line, order);
            if (!ops)
                continue;
            // Touch kinds go to the touch list and every other kind goes to display.
            ElementList &list = touchKinds.contains(ops->prefix) ? touch : display;
            bool isGrouped = false;
            // Compared by string content, so a prefix pointer that differs from the literal in
            // this list still matches.
            for (const char *g : grouped)
                isGrouped = isGrouped || qstrcmp(g, ops->prefix) == 0;
            // Kinds outside grouped are compiled as the raw line with no object name.
            if (!isGrouped) {
                compile(line, ops->compilePage, list, QString());
                continue;
            }
            WidgetFields f;
            // Grouped kinds with an overlay, or with fields that can't be read, are left to the
            // earlier scans or dropped.
            if (!ops->readFields || !ops->readFields(line, &f) || f.overlay != kNoOverlay)
                continue;
            // A static-text label takes its text from Constant_text.csv; the own pass
            // leaves it out while the table is missing.
            if (qstrcmp(ops->prefix, "label") == 0 && !crossPage && f.labelMode != 0
                && !(f.labelMode == 1 && constantTableExists))
                continue;
            // Worked cases: on the own pass labelMode 0 is compiled, labelMode 1 is compiled only
            // when Constant_text.csv exists, and labelMode 2 is skipped. The cross-page pass
            // compiles every mode.
            compile(rewritten(*ops, line, f), ops->compilePage, list, f.objectName);
        }
    }

    // The order of scans sets the byte order inside each list, and owners must come before the
    // member scans.
    void run()
    {
        // slidemenuPro lines are compiled on the own pass only, never from a cross-page tail.
        if (!crossPage)
            for (const QString &line : lines)
                if (line.startsWith(QLatin1String("slidemenuPro")))
                    compile(line, kindBuildOps("slidemenuPro")->compilePage, touch, QString());
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String("Page:")))
                compile(line, state.options.pageSwipeCompiler, touch, QStringLiteral("Page"));
        ownerScan("gif", display, false);
        ownerScan("button", touch, true);
        ownerScan("batVar", touch, true);
        ownerScan("rProgress", display, false);
        ownerScan("rtouch", touch, false);
        memberScan("bitIcon", memberBitIcons);
        memberScan("icon", memberIcons);
        lastScan();
    }
};

}  // namespace

// True only for an existing regular file; a directory gives false.
bool fileExists(const QString &path) { return QFileInfo(path).isFile(); }

// An element that would push the list past kElementListCapacity is dropped whole and logged to
// both the build log and the area's error log. A smaller element that comes later can still be
// added.
bool ElementList::append(BuildState &state, const uchar *element, int size, const QString &what)
{
    if (bytes.size() + size > pelmora::flash::kElementListCapacity) {
        const QString line = what + QStringLiteral(": element left out, its page list would pass ")
                           + QString::number(pelmora::flash::kElementListCapacity) + QStringLiteral(" bytes");
        state.log.append(line);
        state.area.errorLog += line + QLatin1Char('\n');
        return false;
    }
    bytes.append(reinterpret_cast<const char *>(element), size);
    return true;
}

// Walks the mate-kind lines that share the candidate's overlay, skipping the candidate itself. It
// returns whether the candidate lies outside the last such mate, or initial when no mate is found.
bool lastGroupMateOutside(const WidgetFields &candidate, const char *candidatePrefix, const QStringList &lines,
                          const QList<const char *> &mateKinds, bool initial)
{
    bool outside = initial;
    for (const QString &line : lines) {
        const char *kind = nullptr;
        for (const char *k : mateKinds)
            if (line.startsWith(QLatin1String(k))) {
                kind = k;
                break;
            }
        WidgetFields mate;
        if (!kind || !readWidgetFields(line, kind, &mate) || mate.overlay != candidate.overlay)
            continue;
        // The self-skip needs both kind and name to match, so an icon and a bitIcon with the same
        // name still count as mates.
        if (qstrcmp(kind, candidatePrefix) == 0 && mate.objectName == candidate.objectName)
            continue;
        outside = !widgetInside(candidate, mate);
    }
    return outside;
}

// Rotations 1 and 3 swap the panel sides: an 800×480 panel at rotation 1 gives page pictures of
// 480×800.
void prepareCompileContext(BuildState &state, CompileContext *c)
{
    c->screenRotation = state.options.rotation;
    c->colourFormat = state.options.colourFormat;
    const bool turned = state.options.rotation == 1 || state.options.rotation == 3;
    c->pagePictureWidth = turned ? state.options.panelHeight : state.options.panelWidth;
    c->pagePictureHeight = turned ? state.options.panelWidth : state.options.panelHeight;
    c->vicePageWidth = c->pagePictureWidth;
    c->vicePageHeight = c->pagePictureHeight;
    const QString fontFolder = state.projectDir + QStringLiteral("FontBin/");
    const QStringList fonts = listFontBins(fontFolder);
    c->fontCount = 0;
    // The font count is the id of the last listed font file plus one, capped at the size of the
    // fonts array. For example, last id 5 gives 6 fonts, unless the array holds fewer.
    if (!fonts.isEmpty())
        c->fontCount = qMin(int(c->fonts.size()), fontIdOf(fonts.last()) + 1);
    for (int id = 0; id < c->fontCount; ++id) {
        const FontFileInfo info = fontInfoIn(fontFolder, fonts, id);
        c->fonts[size_t(id)] = BuildFont{info.width, info.height, info.encoding};
    }
    // The context keeps a pointer into state, so it must not be used after state is gone.
    c->area = &state.area;
}

// A page outside the range gives empty lines with passLength 0. A cross-page page takes its merged
// lines instead: with the separator at index 12, passLength is 12 and the tail starts with the
// separator line itself.
PageLines readPageLines(const BuildState &state, int page)
{
    PageLines out;
    if (page < 0 || page >= state.input.pages.size())
        return out;
    out.lines = state.input.pages.at(page).lines;
    out.passLength = out.lines.size();
    if (state.crossPageMap.contains(page)) {
        out.lines = state.crossPageLines.value(page);
        out.passLength = out.lines.size();
        for (int i = 0; i < out.lines.size(); ++i)
            if (out.lines.at(i).startsWith(kSeparator)) {
                out.passLength = i;
                out.tail = out.lines.mid(i);
                break;
            }
    }
    return out;
}

bool buildPageParaAll(BuildState &state, quint32 start, PartOutput *out)
{
    state.log.append(QString());
    state.log.append(QStringLiteral("Get page widget data..."));
    const QVector<BuildPage> &pages = state.input.pages;
    const int count = pages.size();
    // With no pages the user is warned and true is returned, but out is not marked present.
    if (count == 0) {
        state.message(QCoreApplication::translate("MainWindow", "Warning"),
                                  QCoreApplication::translate("MainWindow", "There aren't any page to bin!"));
        return true;
    }
    state.log.append(QStringLiteral("Page_Number:") + QString::number(count));
    CompileContext context;
    prepareCompileContext(state, &context);
    const bool constantTable = fileExists(state.projectDir + QStringLiteral("Constant_text.csv"));

    // The zero-filled table is reserved first, so the first page's bytes start right after it. For
    // example, 3 pages put page 0 at start + 3 × kPageEntrySize.
    QByteArray table(count * pelmora::flash::kPageEntrySize, '\0');
    QByteArray blobs;
    quint32 address = start + quint32(table.size());
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        state.log.append(QString());
        state.log.append(QStringLiteral("Page %1 backImageW.H = %2, %3")
                             .arg(i).arg(context.pagePictureWidth).arg(context.pagePictureHeight));
        state.area.errorLog += QStringLiteral("Page") + QString::number(i) + QStringLiteral(":\n");
        state.log.append(QStringLiteral("page_cfg_name: ") + state.input.pageFilePath(pages.at(i)));
        const PageLines page = readPageLines(state, i);
        ElementList display;
        ElementList touch;
        // Cross-page targets and pages with no own lines get an entry with zero sizes at the
        // current address.
        if (page.passLength > 0 && !state.crossPageTargets.contains(i)) {
            context.pagePassFlag = 0;
            const QStringList own = page.lines.mid(0, page.passLength);
            // Each pass starts with an empty scratch buffer and empty member lists.
            PagePass{state, context, own, false, constantTable, display, touch, {}, {}, {}}.run();
            if (state.crossPageMap.contains(i) && !page.tail.isEmpty()) {
                // The flag is 1 only during the tail pass and is set back to 0, so the next page
                // starts at 0.
                context.pagePassFlag = 1;
                PagePass{state, context, page.tail, true, constantTable, display, touch, {}, {}, {}}.run();
            }
            context.pagePassFlag = 0;
            // Display bytes come before touch bytes, which is why the entry's touch address is
            // address plus the display size.
            const QByteArray blob = display.bytes + touch.bytes;
            // writeBuildFile is called even after an earlier failure, and ok stays false from then
            // on.
            ok = writeBuildFile(state, state.projectDir + QStringLiteral("Plugin/") + pages.at(i).name
                                           + QStringLiteral(".bin"), blob) && ok;
            blobs += blob;
        }
        // Sizes are stored as 16-bit values.
        const PageEntry entry{address, quint16(display.bytes.size()), address + quint32(display.bytes.size()),
                              quint16(touch.bytes.size())};
        pelmora::flash::writePageEntry(reinterpret_cast<uchar *>(table.data()) + i * pelmora::flash::kPageEntrySize,
                                       entry);
        // The next page's bytes start right after this page's display and touch bytes.
        address += quint32(display.bytes.size() + touch.bytes.size());
    }
    // The part file is the table followed by every page's bytes. Any failed Plugin write stops the
    // part from being written.
    if (!ok || !writePartFile(state, PartSlot::Page, table + blobs))
        return false;
    out->present = true;
    out->count = quint32(count);
    state.log.append(QStringLiteral("Make Page_para_all.bin"));
    return true;
}

}  // namespace kestrune
