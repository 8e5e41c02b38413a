/*
 * Assigns overlay group numbers to the widget lines of a page. All group-kind lines first have
 * their overlay reset. Then each owner kind in a fixed pass order claims the member widgets lying
 * inside it, and every owner with at least one member takes a new group number.
 * updateOverlapsInCfg applies this to every readable page, rewriting and rereading only the pages
 * whose lines changed.
 */
#include "designer/build/overlapupdate.h"

#include "designer/build/elementcompilers.h"
#include "designer/project/pagefiles.h"

namespace kestrune {

namespace {

// Lines of these kinds get their overlay cleared before grouping.
const QList<const char *> kGroupKinds = {"gif", "button", "batVar", "icon", "label", "number", "pngNumber",
                                         "RTC", "rProgress", "rtouch", "bitIcon"};
// Only these kinds can become members of an owner's group.
const QList<const char *> kMemberKinds = {"label", "number", "icon", "pngNumber", "RTC", "bitIcon"};

struct OwnerPass {
    const char *kind;
    // Buttons and battery-variable widgets only own a group when they have an unpressed icon.
    bool needsUnpressedIcon;
    bool recordsMembers;   // passes 1-5 note the icons and bit icons they group
};

}  // namespace

QStringList pageLinesWithOverlaps(const QStringList &lines, int chipType, int *groupCounter)
{
    // Overlays are cleared on a copy, and every later read uses these reset lines, not results
    // written by earlier owners.
    QStringList reset = lines;
    for (int i = 0; i < reset.size(); ++i) {
        const KindBuildOps *ops = firstMatchingKind(reset.at(i), kGroupKinds);
        if (ops && ops->withOverlay)
            reset[i] = ops->withOverlay(reset.at(i), kNoOverlay);
    }
    QStringList result = reset;
    // With chip type 0, or no lines, the lines come back with overlays cleared and no group
    // assigned.
    if (chipType == 0 || lines.isEmpty())
        return result;

    // The order matters: icons and bit icons already grouped by passes 1 to 5 are not taken as
    // owners in the last two passes.
    static const OwnerPass passes[] = {{"gif", false, true},    {"button", true, true}, {"batVar", true, true},
                                       {"rProgress", false, true}, {"rtouch", false, true}, {"icon", false, false},
                                       {"bitIcon", false, false}};
    QStringList memberIcons;
    QStringList memberBitIcons;
    // Numbering continues from the caller's counter; without one, it starts at 1.
    int group = groupCounter ? *groupCounter : 1;
    for (const OwnerPass &pass : passes) {
        const KindBuildOps *ownerOps = kindBuildOps(pass.kind);
        for (int o = 0; o < reset.size(); ++o) {
            WidgetFields owner;
            if (!reset.at(o).startsWith(QLatin1String(pass.kind)) || !ownerOps->readFields
                || !ownerOps->readFields(reset.at(o), &owner) || !ownerOps->withOverlay)
                continue;
            if (pass.needsUnpressedIcon && !owner.hasUnpressedIcon)
                continue;
            const bool iconOwner = qstrcmp(pass.kind, "icon") == 0;
            const bool bitIconOwner = qstrcmp(pass.kind, "bitIcon") == 0;
            // An icon or bit icon already inside an earlier group cannot open its own group.
            if ((iconOwner && memberIcons.contains(owner.objectName))
                || (bitIconOwner && memberBitIcons.contains(owner.objectName)))
                continue;
            int members = 0;
            for (int m = 0; m < reset.size(); ++m) {
                const KindBuildOps *memberOps = firstMatchingKind(reset.at(m), kMemberKinds);
                WidgetFields member;
                if (!memberOps || !memberOps->readFields || !memberOps->withOverlay
                    || !memberOps->readFields(reset.at(m), &member) || !widgetInside(owner, member))
                    continue;
                // An owner is never counted as its own member.
                if (qstrcmp(memberOps->prefix, pass.kind) == 0 && member.objectName == owner.objectName)
                    continue;
                ++members;
                // A widget inside several owners keeps the group of the last owner processed,
                // because each claim overwrites its result line.
                result[m] = memberOps->withOverlay(reset.at(m), quint16(group));
                if (pass.recordsMembers && qstrcmp(memberOps->prefix, "icon") == 0)
                    memberIcons.append(member.objectName);
                if (pass.recordsMembers && qstrcmp(memberOps->prefix, "bitIcon") == 0)
                    memberBitIcons.append(member.objectName);
            }
            // An owner with no members leaves its line reset and consumes no number.
            if (members > 0) {
                result[o] = ownerOps->withOverlay(reset.at(o), quint16(group));
                ++group;
            }
        }
    }
    if (groupCounter)
        *groupCounter = group;
    return result;
}

bool updateOverlapsInCfg(BuildState &state)
{
    bool ok = true;
    const BuildInput &in = state.input;
    for (BuildPage &page : state.input.pages) {
        // An unreadable or foreign page is never replaced by the empty result.
        if (!page.readOk || page.lines.isEmpty())
            continue;
        // No counter is passed, so each page's groups are numbered from 1.
        const QStringList updated = pageLinesWithOverlaps(page.lines, state.options.chipType);
        if (updated == page.lines)
            continue;
        const QString path = in.pageFilePath(page);
        // A failed write is recorded, and the loop still goes on to the remaining pages.
        if (!writePageCfg(in.projectStamp, *in.pageFileLog, path, updated)) {
            state.fail(QStringLiteral("Fail to write ") + path);
            ok = false;
            continue;
        }
        // The later steps take the page as its file now reads.
        page.lines = readPageCfgLines(in.projectStamp, *in.pageFileLog, path, &page.readOk);
    }
    return ok;
}

}  // namespace kestrune
