/*
 * Turns a page header line into the page's swipe or sliding page record: the parsed header's four
 * links, flags and slide area go into a PageSwipe that writeSwipeRecord encodes for the rotation.
 */
#include "designer/flash/pageswipe.h"

#include "designer/common/valuetext.h"
#include "designer/project/pageproperties.h"
#include "shared/swiperecord.h"

namespace kestrune {

namespace {

pelmora::PageLink linkOf(const QString &page, quint16 returnValue)
{
    // A negative parse result gives kNoPage for that side.
    const int number = parseDecField(page);
    return {number < 0 ? pelmora::swiperecord::kNoPage : quint16(number), returnValue};
}

// Only the exact, case-sensitive text Enable sets a flag.
bool enabled(const QString &flag) { return flag == QLatin1String("Enable"); }

}  // namespace

int compilePageSwipeRecord(uchar *out, const QString &line, int rotation, StorageLog &log)
{
    const PageProperties page = parsePageHeaderLine(log, line);
    pelmora::PageSwipe swipe;
    swipe.left = linkOf(page.leftPage, page.leftPage_returnValue);
    swipe.right = linkOf(page.rightPage, page.rightPage_returnValue);
    swipe.top = linkOf(page.topPage, page.topPage_returnValue);
    swipe.bottom = linkOf(page.bottomPage, page.bottomPage_returnValue);
    swipe.sliding = enabled(page.slideEffect);
    swipe.report = enabled(page.reportToHost);
    swipe.slideTop = quint16(page.slideAreaTop);
    swipe.slideBottom = quint16(page.slideAreaBottom);
    return pelmora::writeSwipeRecord(out, swipe, rotation);
}

}  // namespace kestrune
