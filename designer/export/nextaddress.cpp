#include "designer/export/nextaddress.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kinds.h"
#include "designer/project/storagelog.h"
#include "designer/project/widgetwalk.h"

#include <QObject>
#include <algorithm>

namespace kestrune {

NextWriteAddress nextFreeWriteAddress(ProjectSession &session, const QString &projectFolder)
{
    // The largest end, not a running value: a variable that starts below another's end
    // may still reach past it, and the order of pages and lines must not matter.
    int end = 0;
    for (const PageWidgetLine &w : projectWidgetLines(session, projectFolder)) {
        if (!w.kind->addressSpans)
            continue;
        for (const AddressSpan &span : w.kind->addressSpans(w.line)) {
            if (span.address < systemVariableStart)
                end = std::max(end, int(span.address) + std::max(span.words, 0));
        }
    }
    NextWriteAddress next;
    if (end >= systemVariableStart)
        next.full = true;
    else
        next.address = end;
    return next;
}

int logNextWriteAddress(const NextWriteAddress &next, StorageLog &log)
{
    if (!next.full) {
        log.append(QStringLiteral("New Widget write address: ") + hexText(quint32(next.address), 4));
        return next.address;
    }
    log.setTextColor(Qt::red);
    log.append(QObject::tr("Warning: the widgets use every variable word below 0x7000; "
                           "new widgets start at 0x0000 and need their addresses set by hand"));
    log.setTextColor(Qt::black);
    return 0;
}

}  // namespace kestrune
