/*
 * Walks the page's display list in record order, asks each kind's hook table whether its element
 * changed, and draws or refills only those, then runs the touch kinds' steps and copies what was
 * shown into the shadow. Both refresh passes number the records of each kind through a per-call
 * running array, so the n-th record of a kind keeps ordinal n whether or not it is drawn. Both
 * read elementLists.displayList as it stands, while renderDisplayElements loads the page's list
 * itself. Each pass that walks a display list ends by clearing numberIndex and pngNumberIndex.
 */
#include "emulator/engine/pagerefresh.h"

#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"

namespace vimbrel {

namespace el = pelmora::elements;

namespace {

// False for a code with no kind as well as for a kind without the flag, so callers need no null
// check first.
bool isShowKind(const DisplayKindOps *ops, int flag) { return ops && (ops->refresh & flag); }

// Whether a kind's element needs drawing again: its block, or what the kind compares.
bool showElementChanged(quint16 page, const DisplayKindOps &ops, const ElementRecord &e)
{
    // The block test comes first and short-circuits: the kind's own changed hook is asked only
    // when the block is unchanged, and a kind without one counts as changed only by its block.
    return blockChanged(e) || (ops.changed && ops.changed(page, e));
}

void drawElement(const DisplayKindOps &ops, const ElementRecord &e, int index)
{
    if (ops.draw)
        ops.draw(e, index);
}

// Runs every touch kind registered for this step, in slot order; a slot with no kind, a kind of
// another step or one without a refresh hook is passed over.
void refreshTouchKinds(TouchRefreshStep step, const TouchRefreshPass &pass)
{
    for (int code = 0; code < kTouchKindSlots; ++code) {
        const TouchKindOps *ops = touchKindOps(code);
        if (ops && ops->refreshStep == step && ops->refresh)
            ops->refresh(pass);
    }
}

void copyWriteVariablesToShadow()
{
    for (int code = 0; code < kTouchKindSlots; ++code)
        if (const TouchKindOps *ops = touchKindOps(code))
            if (ops->shadowWriteVariables)
                ops->shadowWriteVariables();
}

// Used when the page has no display list: only the touch kinds and the vice shadow are updated, in
// the full pass's step order (Values, Owners, vice shadow, Late, then the written variables'
// shadow). clearState is false from refreshPage and true from refreshPageAfterWrite.
void touchOnlyPass(quint16 page, bool clearState)
{
    const TouchRefreshPass pass{page, clearState, false};
    refreshTouchKinds(TouchRefreshStep::Values, pass);
    refreshTouchKinds(TouchRefreshStep::Owners, pass);
    updateViceShadow(page);
    refreshTouchKinds(TouchRefreshStep::Late, pass);
    copyWriteVariablesToShadow();
}

// The shadow copy of one display record after a pass.
void shadowRecord(int code, const ElementRecord &e)
{
    // A kind with its own shadowVariables hook replaces the generic variable copy; the block copy
    // is made for every record, a record of no kind included.
    copyBlockToShadow(e);
    const DisplayKindOps *ops = displayKindOps(code);
    if (ops && ops->shadowVariables)
        ops->shadowVariables(e);
    else
        copyVariableToShadow(code, e);
}

}  // namespace

void refreshPage(quint16 page)
{
    if (!listPresent(readPageLists(page).displayLength)) {
        touchOnlyPass(page, false);
        return;
    }
    const QByteArray &list = elementLists.displayList;
    const int length = list.size();
    // Only the full pass restarts textrollCount; refreshPageAfterWrite leaves it as it is.
    elementLists.textrollCount = 0;
    // running[code] counts the records of each kind met so far: it gives each element its ordinal
    // and, after the loop, tells how many refill elements there are.
    int running[kDisplayKindSlots] = {};

    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayRecordCode(list, offset);
        const DisplayKindOps *ops = displayKindOps(code);
        if (!ops)
            continue;
        // A kind carrying both flags is handled as RedrawWhenChanged only.
        if (ops->refresh & RedrawWhenChanged) {
            const ElementRecord e = displayElement(list, offset);
            const bool changed = showElementChanged(page, *ops, e);
            // The ordinal is taken whether or not the element changed, so later records of the
            // kind keep their ordinals when an earlier one is not drawn.
            const int index = nextElementIndex(*ops, running, code);
            if (changed)
                drawElement(*ops, e, index);
        } else if (ops->refresh & RefillWhenChanged) {
            const ElementRecord e = displayElement(list, offset);
            if (blockChanged(e) && ops->refill)
                ops->refill(e, running[code]);
            // Counted even when nothing was refilled, for the same reason as the ordinal above.
            ++running[code];
        }
    }

    // afterRefresh hooks get their own per-kind ordinal, counted over every record of the kind
    // from zero.
    int after[kDisplayKindSlots] = {};
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayRecordCode(list, offset);
        const DisplayKindOps *ops = displayKindOps(code);
        if (ops && ops->afterRefresh)
            ops->afterRefresh(displayElement(list, offset), after[code]++);
    }

    const TouchRefreshPass pass{page, true, true};
    refreshTouchKinds(TouchRefreshStep::Values, pass);
    refreshTouchKinds(TouchRefreshStep::Owners, pass);
    // Every refill element is refreshed for its owner, changed or not, by the ordinals 0 to
    // running[code] - 1 the first loop counted; this runs after the Owners step and before the
    // vice shadow.
    for (int code = 0; code < kDisplayKindSlots; ++code)
        if (const DisplayKindOps *ops = displayKindOps(code))
            if ((ops->refresh & RefillWhenChanged) && ops->refreshOwned)
                for (int i = 0; i < running[code]; ++i)
                    ops->refreshOwned(page, i);
    updateViceShadow(page);
    refreshTouchKinds(TouchRefreshStep::Late, pass);
    copyWriteVariablesToShadow();

    // Every record, of any kind or none, has its shadow brought up to date, so the next pass
    // compares against what this one showed.
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayRecordCode(list, offset);
        shadowRecord(code, displayElement(list, offset));
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

void refreshPageAfterWrite(quint16 page)
{
    if (!listPresent(readPageLists(page).displayLength)) {
        touchOnlyPass(page, true);
        return;
    }
    const QByteArray &list = elementLists.displayList;
    const int length = list.size();
    int running[kDisplayKindSlots] = {};

    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayRecordCode(list, offset);
        const DisplayKindOps *ops = displayKindOps(code);
        if (!ops)
            continue;
        // Kinds that own a runtime record skip the change test and are never redrawn here: they
        // are refreshed by ordinal, and only when the runtime owner of that ordinal is set.
        if (ops->runtimeOwnerId && (ops->refresh & RefillWhenChanged)) {
            const int index = running[code]++;
            if (ops->refreshOwned && ops->runtimeOwnerId(index) != el::kNoAddress)
                ops->refreshOwned(page, index);
            continue;
        }
        // Only kinds flagged RedrawAfterWrite are tested and drawn; the rest wait for the next
        // full pass.
        if (!(ops->refresh & RedrawAfterWrite))
            continue;
        const ElementRecord e = displayElement(list, offset);
        const int index = nextElementIndex(*ops, running, code);
        if (showElementChanged(page, *ops, e))
            drawElement(*ops, e, index);
    }

    // Encoder hooks run only on a page with an encoder; the kind is looked up by the whole type
    // word, not displayRecordCode, and each kind keeps its own ordinal.
    if (engine.pageHasEncoder == 1) {
        int counted[kDisplayKindSlots] = {};
        for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
            const int code = displayTypeWord(list, offset);
            const DisplayKindOps *ops = displayKindOps(code);
            if (ops && ops->encoderRefresh)
                ops->encoderRefresh(displayElement(list, offset), counted[code]++);
        }
    }

    const TouchRefreshPass pass{page, true, true};
    // The touch steps run in another order than the full pass: Late and the written variables'
    // shadow come before Owners, and the vice shadow last.
    refreshTouchKinds(TouchRefreshStep::Values, pass);
    refreshTouchKinds(TouchRefreshStep::Late, pass);
    copyWriteVariablesToShadow();
    refreshTouchKinds(TouchRefreshStep::Owners, pass);
    updateViceShadow(page);

    // Records with flag bits keep their shadow until the next full pass.
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset);
        // Only RedrawAfterWrite kinds are shadowed, the same records this pass may have drawn.
        if (isShowKind(displayKindOps(code), RedrawAfterWrite))
            shadowRecord(code, displayElement(list, offset));
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

// --- vice elements -------------------------------------------------------------------------

quint8 viceOwnerVariablesChanged(quint16 page, quint16 owner)
{
    // Walks the vice list up to the page's walk length; elements of other owners are skipped and
    // the first changed element ends the walk, so 0 also means an empty list or no element of that
    // owner.
    const int length = viceWalkLength(page);
    const QByteArray &list = elementLists.viceList;
    for (int offset = 0; offset < length; offset += viceRecordStep(list, offset)) {
        const ElementRecord e = viceElement(list, offset);
        if (e.ownerId != owner)
            continue;
        // The whole type word, flag bits and all, as the module compares it: a vice element
        // whose type word carries flag bits never reports a change, though drawing
        // (drawViceElements) and the shadow copy (updateViceShadow) take its kind by displayCode.
        const DisplayKindOps *ops = displayKindOps(e.typeWord);
        if (ops && (ops->refresh & ViceKind) && ops->viceChanged && ops->viceChanged(e))
            return 1;
    }
    return 0;
}

void updateViceShadow(quint16 page)
{
    const int length = viceWalkLength(page);
    const QByteArray &list = elementLists.viceList;
    for (int offset = 0; offset < length; offset += viceRecordStep(list, offset)) {
        const ElementRecord e = viceElement(list, offset);
        // The kind comes from displayCode here, so flag bits in the type word do not hide the
        // element; only kinds flagged both ViceKind and RedrawAfterWrite are copied.
        const int code = pelmora::elements::displayCode(e.typeWord);
        const DisplayKindOps *ops = displayKindOps(code);
        if (ops && (ops->refresh & ViceKind) && (ops->refresh & RedrawAfterWrite)) {
            copyBlockToShadow(e);
            copyVariableToShadow(code, e);
        }
    }
}

// --- off-screen rendering ------------------------------------------------------------------

void renderDisplayElements(quint16 page)
{
    const PageLists lists = readPageLists(page);
    // Replaces elementLists.displayList with page P's list, so refresh passes run after this read
    // that page's list.
    elementLists.displayList = readList(lists.displayAddress, lists.displayLength);
    const QByteArray &list = elementLists.displayList;
    int running[kDisplayKindSlots] = {};
    for (int offset = 0; offset < list.size(); offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset);
        const DisplayKindOps *ops = displayKindOps(code);
        // Kinds are looked up by the whole type word, and every DrawOffscreen record is drawn,
        // whether or not it changed.
        if (!isShowKind(ops, DrawOffscreen))
            continue;
        const int index = nextElementIndex(*ops, running, code);
        drawElement(*ops, displayElement(list, offset), index);
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

}  // namespace vimbrel
