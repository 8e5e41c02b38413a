#include "designer/flash/vicepart.h"

#include "designer/flash/pagepart.h"
#include "designer/kinds/kinds.h"

#include <array>

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

bool isMember(const KindDescriptor &kind) { return kind.overlap.member; }

struct VicePass {
    BuildState &state;
    CompileContext &context;
    bool crossPage;
    bool constantTableExists;
    ElementList &list;
    std::array<uchar, pelmora::flash::kElementScratchSize> scratch{};

    void candidate(const QString &line, const QStringList &search)
    {
        const KindBuildOps *ops = matchingKind(line, isMember);
        WidgetFields f;
        if (!ops || !ops->readFields || !ops->readFields(line, &f) || f.overlay == kNoOverlay)
            return;
        const OverlapRole &role = ops->kind->overlap;
        if (!crossPage && f.labelMode != 0 && !(f.labelMode == 1 && constantTableExists))
            return;
        // An icon or bit icon that holds the last member of its group is the owner, drawn
        // with the page; only a member is drawn again.
        if (role.ownerRank > 0 && !lastGroupMateOutside(f, *ops->kind, search, isMember, true))
            return;
        const QString compiled = (role.viceLineRewritten && ops->withOverlay) ? ops->withOverlay(line, f.overlay) : line;
        if (!ops->compileVicePage)
            return;
        const int r = ops->compileVicePage(scratch.data(), compiled, context);
        if (r > 0)
            list.append(state, scratch.data(), qMin(r, int(scratch.size())), f.objectName);
    }
};

// The frame of the page's cross-page pass, set before either pass: the page frame, or the
// picture of the page that a slide menu of the page's own section shows (the last such
// menu decides). The slide menus in the sections of the pages it lists are passed over, so
// every member is turned in the same frame as its owner.
void setViceFrame(CompileContext &context, const PageLines &page)
{
    context.vicePageWidth = context.pagePictureWidth;
    context.vicePageHeight = context.pagePictureHeight;
    for (int l = 0; l < page.passLength; ++l) {
        const QString &line = page.lines.at(l);
        if (const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind; kind && kind->targetVicePage)
            kind->targetVicePage(line, context);
    }
}

}  // namespace

bool makeVicePageParaBin(BuildState &state, quint32 start, PartOutput *out)
{
    state.log.append(QString());
    state.log.append(QStringLiteral("Get page widget data..."));
    const QVector<BuildPage> &pages = state.input.pages;
    const int count = pages.size();
    if (count == 0)
        return true;  // the page part has said so
    state.log.append(QStringLiteral("Page_Number:") + QString::number(count));
    CompileContext context;
    prepareCompileContext(state, &context);
    const bool constantTable = fileExists(state.projectDir + QStringLiteral("Constant_text.csv"));

    QByteArray table(count * pelmora::flash::kViceEntrySize, '\0');
    QByteArray lists;
    quint32 address = start + quint32(table.size());
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const QString cfgPath = state.input.pageFilePath(pages.at(i));
        setPageFrame(state, &context, i);
        state.log.append(QStringLiteral("page_cfg_name: ") + cfgPath);
        const PageLines page = readPageLines(state, i);
        ElementList list;
        if (page.passLength > 0 && !state.crossPageTargets.contains(i)) {
            setViceFrame(context, page);
            context.pagePassFlag = 0;
            VicePass own{state, context, false, constantTable, list, {}};
            for (int l = 0; l < page.passLength; ++l)
                own.candidate(page.lines.at(l), page.lines);
            if (!page.tail.isEmpty()) {
                context.pagePassFlag = 1;
                VicePass cross{state, context, true, constantTable, list, {}};
                for (const QString &line : page.tail)
                    cross.candidate(line, page.tail);
                context.pagePassFlag = 0;
            }
            ok = writeBuildFile(state, state.projectDir + QStringLiteral("Plugin/Vice") + pages.at(i).name
                                           + QStringLiteral(".bin"), list.bytes) && ok;
            lists += list.bytes;
        }
        pelmora::flash::writeViceEntry(reinterpret_cast<uchar *>(table.data()) + i * pelmora::flash::kViceEntrySize,
                                       {address, quint16(list.bytes.size())});
        address += quint32(list.bytes.size());
    }
    if (!ok || !writePartFile(state, PartSlot::Vice, table + lists))
        return false;
    out->present = true;
    out->count = quint32(count);
    state.log.append(QStringLiteral("Make VicePage_para_all.bin"));
    return true;
}

}  // namespace kestrune
