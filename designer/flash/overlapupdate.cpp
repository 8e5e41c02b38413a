/*
 * Gives the widgets of a page overlay group numbers. Every line of a grouping kind is first reset
 * to kNoOverlay. Then, for each owner kind in rank order, an owner widget with at least one member
 * widget inside its rectangle takes a new number and shares it with those members.
 * updateOverlapsInCfg runs this over each readable page, writes back only the pages that changed,
 * and rereads them.
 */
#include "designer/flash/overlapupdate.h"

#include "designer/flash/elementcompilers.h"
#include "designer/project/pagefiles.h"
#include "designer/kinds/kinds.h"

#include <QHash>

namespace kestrune {

namespace {

// An owner rank of 0 or less means the kind owns no groups.
bool isOwner(const KindDescriptor &kind) { return kind.overlap.ownerRank > 0; }
bool isMember(const KindDescriptor &kind) { return kind.overlap.member; }
bool inGroups(const KindDescriptor &kind) { return isOwner(kind) || isMember(kind); }
int ownerRank(const KindDescriptor &kind) { return kind.overlap.ownerRank; }

}  // namespace

QStringList pageLinesWithOverlaps(const QStringList &lines, int chipType, int *groupCounter)
{
    // All decisions below read these reset lines, so earlier assignments never change them; a
    // member inside several owners keeps the number written last in result.
    QStringList reset = lines;
    for (int i = 0; i < reset.size(); ++i) {
        const KindBuildOps *ops = matchingKind(reset.at(i), inGroups);
        if (ops && ops->withOverlay)
            reset[i] = ops->withOverlay(reset.at(i), kNoOverlay);
    }
    QStringList result = reset;
    // With chipType 0 only the reset is applied, and groupCounter is left unchanged.
    if (chipType == 0 || lines.isEmpty())
        return result;

    // The widgets of each owner kind that is also a member, once an owner that is no
    // member has put them in its group: they own no group of their own then.
    QHash<const KindDescriptor *, QStringList> groupedOwners;
    // Numbering goes on from *groupCounter when one is given and starts at 1 otherwise.
    int group = groupCounter ? *groupCounter : 1;
    for (const KindBuildOps *ownerOps : kindsByRank(isOwner, ownerRank)) {
        const KindDescriptor &ownerKind = *ownerOps->kind;
        // Only an owner kind that is not itself a member records which owner-kind widgets it has
        // swallowed.
        const bool recordsMembers = !ownerKind.overlap.member;
        for (int o = 0; o < reset.size(); ++o) {
            WidgetFields owner;
            if (!reset.at(o).startsWith(QLatin1String(ownerOps->prefix)) || !ownerOps->readFields
                || !ownerOps->readFields(reset.at(o), &owner) || !ownerOps->withOverlay)
                continue;
            if (ownerKind.overlap.ownerNeedsUnpressedIcon && !owner.hasUnpressedIcon)
                continue;
            // An owner already placed in another owner's group opens no group of its own.
            if (groupedOwners.value(&ownerKind).contains(owner.objectName))
                continue;
            int members = 0;
            for (int m = 0; m < reset.size(); ++m) {
                const KindBuildOps *memberOps = matchingKind(reset.at(m), isMember);
                WidgetFields member;
                if (!memberOps || !memberOps->readFields || !memberOps->withOverlay
                    || !memberOps->readFields(reset.at(m), &member) || !widgetInside(owner, member))
                    continue;
                // A widget that is both owner and member does not count itself as its own member.
                if (memberOps == ownerOps && member.objectName == owner.objectName)
                    continue;
                ++members;
                result[m] = memberOps->withOverlay(reset.at(m), quint16(group));
                if (recordsMembers && isOwner(*memberOps->kind))
                    groupedOwners[memberOps->kind].append(member.objectName);
            }
            // A number is used up only by an owner with members: if owner A has two members and
            // owner B has none, A gets 1, B stays kNoOverlay, and the next grouping owner gets 2.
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
        const QStringList updated = pageLinesWithOverlaps(page.lines, state.options.chipType);
        // A page whose lines came out unchanged is not written.
        if (updated == page.lines)
            continue;
        const QString path = in.pageFilePath(page);
        if (!writePageCfg(in.projectStamp, *in.pageFileLog, path, updated)) {
            // A failed write fails the build, but the remaining pages are still processed, and
            // false is returned at the end.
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
