/*
 * Compiles every page's widget lines into a display element list and a touch element list, and
 * packs them behind a table of page entries into the page part. buildPageParaAll walks the pages
 * in order. setPageFrame sets the picture frame in a compile context that prepareCompileContext
 * fills once per build. readPageLines splits the page's lines into the own pass and a cross-page
 * tail, and one PagePass per pass appends elements to the page's two lists. Within a pass the lead
 * kinds come first (own pass only), then the header's swipe record, then owner kinds by scan rank,
 * then the last-step kinds, so list order follows these steps, not line order.
 */
#include "designer/flash/pagepart.h"

#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/flash/pageswipe.h"
#include "designer/flash/picturepart.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kinds.h"
#include "shared/elementrecords.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <array>

namespace kestrune {

using pelmora::flash::PageEntry;
using pelmora::flash::PartSlot;

namespace {

// Marks the start of the cross-page tail; readPageLines matches it as a line prefix.
const QString kSeparator = QStringLiteral("Mergerboundaryline");

bool isLead(const KindDescriptor &kind) { return kind.pageStep == PageStep::Lead; }
bool isOwner(const KindDescriptor &kind) { return kind.pageStep == PageStep::Owner; }
int pageScanRank(const KindDescriptor &kind) { return kind.overlap.pageScanRank; }
// An owner kind whose widgets are also members of other owners' groups.
bool isGroupedOwner(const KindDescriptor &kind) { return kind.overlap.ownerRank > 0 && kind.overlap.member; }

// A fresh PagePass per pass starts with empty groupedOwners and scratch, so groups registered in
// the own pass do not reach the tail, while both passes append to the same two lists.
struct PagePass {
    BuildState &state;
    CompileContext &context;
    const QStringList &lines;   // the pass's lines
    bool crossPage;
    bool constantTableExists;
    ElementList &display;
    ElementList &touch;
    // The widgets of each owner kind that is also a member, once an owner scan has put
    // them in its group.
    QHash<const KindDescriptor *, QStringList> groupedOwners;
    std::array<uchar, pelmora::flash::kElementScratchSize> scratch{};

    // A compiler result above 0 is the element's byte count, capped at the scratch size; 0 or less
    // appends nothing. `what` names the widget in the log line when the list is full.
    void compile(const QString &line, CompileFunction compiler, ElementList &list, const QString &what)
    {
        if (!compiler)
            return;
        const int r = compiler(scratch.data(), line, context);
        if (r > 0)
            list.append(state, scratch.data(), qMin(r, int(scratch.size())), what);
    }

    // The page's own swipe or sliding page record, from its header line.
    void compileSwipe(const QString &line)
    {
        // A compiler set in the build options replaces the built-in one; either way one record
        // goes to the touch list for each "Page:" line of the pass.
        if (state.options.pageSwipeCompiler) {
            compile(line, state.options.pageSwipeCompiler, touch, QStringLiteral("Page"));
            return;
        }
        const int r = compilePageSwipeRecord(scratch.data(), line, context.screenRotation, state.log);
        if (r > 0)
            touch.append(state, scratch.data(), r, QStringLiteral("Page"));
    }

    // A line parsed and written again before it is compiled.
    static QString rewritten(const KindBuildOps &ops, const QString &line, const WidgetFields &fields)
    {
        return ops.withOverlay ? ops.withOverlay(line, fields.overlay) : line;
    }

    // Scans the whole pass for grouped-owner widgets in the owner's group and records their names
    // by kind. Owner scans run only for non-member kinds, so an owner never registers itself.
    void registerMembers(const WidgetFields &owner)
    {
        if (owner.overlay == kNoOverlay)
            return;
        for (const QString &line : lines) {
            const KindBuildOps *ops = matchingKind(line, isGroupedOwner);
            WidgetFields f;
            if (ops && readWidgetFields(line, *ops, &f) && f.overlay == owner.overlay)
                groupedOwners[ops->kind].append(f.objectName);
        }
    }

    // The element list of a kind's elements: the display list for a kind whose element is
    // a display element, else the touch list.
    ElementList &listOf(const KindDescriptor &kind)
    {
        return pelmora::elements::displayKindByPrefix(kind.prefix) ? display : touch;
    }

    // An unreadable line is compiled as written and groups nothing.
    void ownerScan(const KindBuildOps &ops)
    {
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String(ops.prefix)))
                continue;
            WidgetFields f;
            const bool readable = readWidgetFields(line, ops, &f);
            compile(readable ? rewritten(ops, line, f) : line, ops.compilePage, listOf(*ops.kind), f.objectName);
            if (readable && (!ops.kind->overlap.ownerNeedsUnpressedIcon || f.hasUnpressedIcon))
                registerMembers(f);
        }
    }

    // An owner that is also a member: compiled here unless an owner scan grouped it or the
    // last owner-member of its group lies outside it.
    void memberScan(const KindBuildOps &ops)
    {
        // Holds only names from owner scans that ran earlier in rank order, so the rank order
        // decides which grouped owners are skipped here.
        const QStringList members = groupedOwners.value(ops.kind);
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String(ops.prefix)))
                continue;
            WidgetFields f;
            if (!readWidgetFields(line, ops, &f))
                continue;
            const bool outside = f.overlay != kNoOverlay
                && lastGroupMateOutside(f, *ops.kind, lines, isGroupedOwner, false);
            if (!members.contains(f.objectName) && !outside)
                compile(rewritten(ops, line, f), ops.compilePage, display, f.objectName);
        }
    }

    // A never-member kind is compiled as written with no log name; a member kind is compiled here
    // only when its fields read and it is in no group.
    void lastScan()
    {
        for (const QString &line : lines) {
            const KindBuildOps *ops =
                matchingKind(line, [](const KindDescriptor &kind) { return kind.pageStep == PageStep::Last; });
            if (!ops)
                continue;
            ElementList &list = listOf(*ops->kind);
            if (!ops->kind->overlap.member) {
                compile(line, ops->compilePage, list, QString());
                continue;
            }
            WidgetFields f;
            if (!ops->readFields || !ops->readFields(line, &f) || f.overlay != kNoOverlay)
                continue;
            // A static-text label takes its text from Constant_text.csv; the own pass
            // leaves it out while the table is missing.
            if (!crossPage && f.labelMode != 0
                && !(f.labelMode == 1 && constantTableExists))
                continue;
            compile(rewritten(*ops, line, f), ops->compilePage, list, f.objectName);
        }
    }

    // Every owner kind goes through exactly one of the two scans, in pageScanRank order.
    void run()
    {
        if (!crossPage)
            for (const QString &line : lines)
                if (const KindBuildOps *ops = matchingKind(line, isLead))
                    compile(line, ops->compilePage, listOf(*ops->kind), QString());
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String("Page:")))
                compileSwipe(line);
        for (const KindBuildOps *ops : kindsByRank(isOwner, pageScanRank)) {
            if (ops->kind->overlap.member)
                memberScan(*ops);
            else
                ownerScan(*ops);
        }
        lastScan();
    }
};

}  // namespace

bool fileExists(const QString &path)
{
    return !projectFileToRead(path).isEmpty() && QFileInfo(path).isFile();
}

bool ElementList::append(BuildState &state, const uchar *element, int size, const QString &what)
{
    // A refused element leaves bytes unchanged and is logged in the build log and in the area's
    // error log under the current page heading; compile ignores the result and goes on.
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

bool lastGroupMateOutside(const WidgetFields &candidate, const KindDescriptor &candidateKind,
                          const QStringList &lines, bool (*isMateKind)(const KindDescriptor &kind), bool initial)
{
    bool outside = initial;
    for (const QString &line : lines) {
        const KindBuildOps *ops = matchingKind(line, isMateKind);
        WidgetFields mate;
        if (!ops || !readWidgetFields(line, *ops, &mate) || mate.overlay != candidate.overlay)
            continue;
        // A widget of another kind with the candidate's name is still a mate; only the same kind
        // and name together are skipped.
        if (ops->kind == &candidateKind && mate.objectName == candidate.objectName)
            continue;
        // Each mate overwrites the result, so only the last one decides: with a first mate outside
        // and a second inside, the answer is false.
        outside = !widgetInside(candidate, mate);
    }
    return outside;
}

// The context keeps pointers to the state's needle frames and parameter area, so it must not
// outlive the state.
void prepareCompileContext(BuildState &state, CompileContext *c)
{
    c->screenRotation = state.options.rotation;
    c->colourFormat = state.options.colourFormat;
    c->needleFrames = &state.needleFrames;
    // The frame of a colour page until a page sets its own (setPageFrame).
    c->pagePictureWidth = state.options.panelWidth;
    c->pagePictureHeight = state.options.panelHeight;
    c->vicePageWidth = c->pagePictureWidth;
    c->vicePageHeight = c->pagePictureHeight;
    c->projectFolder = state.projectDir;
    c->pageBackgrounds = pageBackgroundList(state.input.pageInfoList);
    c->panelWidth = state.options.panelWidth;
    c->panelHeight = state.options.panelHeight;
    c->designWidth = state.settings.designWidth;
    c->designHeight = state.settings.designHeight;
    const QString fontFolder = state.projectDir + QStringLiteral("FontBin/");
    const QStringList fonts = listFontBins(fontFolder);
    c->fontCount = 0;
    if (!fonts.isEmpty())
        c->fontCount = qMin(int(c->fonts.size()), fontIdOf(fonts.last()) + 1);
    for (int id = 0; id < c->fontCount; ++id) {
        const FontFileInfo info = fontInfoIn(fontFolder, fonts, id);
        c->fonts[size_t(id)] = BuildFont{info.width, info.height, info.encoding};
    }
    c->area = &state.area;
}

void setPageFrame(BuildState &state, CompileContext *c, int page)
{
    // Each page's size is read once per build and cached, an empty size included, so an unreadable
    // picture is not read again but warns on every call.
    auto known = state.pagePictureSizes.constFind(page);
    if (known == state.pagePictureSizes.constEnd())
        known = state.pagePictureSizes.insert(page, pictureSize(state.projectDir, c->pageBackgrounds, page,
                                                                state.options.rotation, c->designWidth, c->designHeight));
    QSize frame = *known;
    if (frame.isEmpty()) {
        // A picture that cannot be read would place the page's widgets in a frame of 0 x 0:
        // they keep the panel's.
        state.log.append(
            QStringLiteral("Page %1: its picture cannot be read, its widgets take the panel size").arg(page));
        frame = QSize(state.options.panelWidth, state.options.panelHeight);
    }
    c->pagePictureWidth = frame.width();
    c->pagePictureHeight = frame.height();
    state.log.append(QString());
    state.log.append(QStringLiteral("Page %1 backImageW.H = %2, %3").arg(page).arg(frame.width()).arg(frame.height()));
}

PageLines readPageLines(const BuildState &state, int page)
{
    PageLines out;
    if (page < 0 || page >= state.input.pages.size())
        return out;
    out.lines = state.input.pages.at(page).lines;
    out.passLength = out.lines.size();
    // Without a separator line the whole .cfc is the own pass and the tail stays empty; for a, b,
    // Mergerboundaryline, c the pass length is 2 and the tail holds the last two lines.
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
    // With no pages the build goes on: true is returned without marking the part present or
    // writing a file.
    if (count == 0) {
        state.message(QCoreApplication::translate("MainWindow", "Warning"),
                                  QCoreApplication::translate("MainWindow", "There aren't any page to bin!"));
        return true;
    }
    state.log.append(QStringLiteral("Page_Number:") + QString::number(count));
    CompileContext context;
    prepareCompileContext(state, &context);
    const bool constantTable = fileExists(state.projectDir + QStringLiteral("Constant_text.csv"));

    // Blobs start right after the table: with 3 pages, entry size E and start S, page 0's display
    // list begins at S + 3E.
    QByteArray table(count * pelmora::flash::kPageEntrySize, '\0');
    QByteArray blobs;
    quint32 address = start + quint32(table.size());
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        setPageFrame(state, &context, i);
        state.area.errorLog += QStringLiteral("Page") + QString::number(i) + QStringLiteral(":\n");
        state.log.append(QStringLiteral("page_cfg_name: ") + state.input.pageFilePath(pages.at(i)));
        const PageLines page = readPageLines(state, i);
        ElementList display;
        ElementList touch;
        // A cross-page target or a page with no own-pass lines writes no blob; its entry takes the
        // current address with both sizes 0.
        if (page.passLength > 0 && !state.crossPageTargets.contains(i)) {
            context.pagePassFlag = 0;
            const QStringList own = page.lines.mid(0, page.passLength);
            PagePass{state, context, own, false, constantTable, display, touch, {}, {}}.run();
            if (state.crossPageMap.contains(i) && !page.tail.isEmpty()) {
                context.pagePassFlag = 1;
                PagePass{state, context, page.tail, true, constantTable, display, touch, {}, {}}.run();
            }
            context.pagePassFlag = 0;
            const QByteArray blob = display.bytes + touch.bytes;
            // The write comes before && ok, so every page's blob is written even after an earlier
            // one fails.
            ok = writeBuildFile(state, state.projectDir + QStringLiteral("Plugin/") + pages.at(i).name
                                           + QStringLiteral(".bin"), blob) && ok;
            blobs += blob;
        }
        // The touch list follows the display list directly: with address A, 40 display bytes and
        // 12 touch bytes, the entry is A, 40, A + 40, 12, and the next page starts at A + 52.
        const PageEntry entry{address, quint16(display.bytes.size()), address + quint32(display.bytes.size()),
                              quint16(touch.bytes.size())};
        pelmora::flash::writePageEntry(reinterpret_cast<uchar *>(table.data()) + i * pelmora::flash::kPageEntrySize,
                                       entry);
        address += quint32(display.bytes.size() + touch.bytes.size());
    }
    // The part holds the table and then the blobs, in the order the addresses were counted.
    if (!ok || !writePartFile(state, PartSlot::Page, table + blobs))
        return false;
    out->present = true;
    out->count = quint32(count);
    state.log.append(QStringLiteral("Make Page_para_all.bin"));
    return true;
}

}  // namespace kestrune
