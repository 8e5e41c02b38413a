/*
 * Edits a page's lines in place, each a widget record named by its text before the colon.
 * Kind-specific work goes through the descriptor kindOf finds and skips kinds that lack the needed
 * hook, while the other helpers match lines by name prefix. checkWidgetNames removes lines during
 * its walk, so its indices move only past lines it keeps.
 */
#include "designer/window/pagelinehelpers.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/project/pagefiles.h"
#include "designer/project/storagelog.h"
#include "designer/kinds/canvasslots.h"

namespace kestrune {

bool isWidgetLocked(const QString &name)
{
    if (name == canvasObjectName || name.isEmpty())
        return false;
    const KindMatch match = kindOf(name, kindTestOrder());
    // A kind with no lock hook counts as unlocked.
    if (!match.kind || !match.kind->workRecordLockState)
        return false;
    return match.kind->workRecordLockState() == 2;
}

void storeWidgetLine(const QString &name, QStringList &lines)
{
    const KindMatch match = kindOf(name, addKindOrder());
    if (match.kind && match.kind->storeLine)
        match.kind->storeLine(name, lines);
}

void replaceWidgetLine(QStringList &lines, const QString &name, const QString &line)
{
    const int i = findWidgetLine(lines, name);
    if (i >= 0)
        lines[i] = line;
}

void removeWidgetLine(QStringList &lines, const QString &key)
{
    for (int i = 0; i < lines.size(); ++i) {
        // The prefix match is why the key carries its ':': a name alone would also match longer
        // names that begin with it.
        if (lines.at(i).startsWith(key)) {
            lines.removeAt(i);
            return;
        }
    }
}

bool checkWidgetNames(QStringList &lines, StorageLog &log)
{
    bool changed = false;
    int i = 0;
    while (i < lines.size()) {
        const QString line = lines.at(i);
        const QString name = textBeforeColon(line);
        // Names of at most two characters are kept without any check.
        if (name.size() <= 2) {
            ++i;
            continue;
        }
        if (!isRecordStart(name)) {
            log.append(QStringLiteral("Invalid widget name:") + line);
            lines.removeAt(i);
            changed = true;
            // i is not advanced, because the next line has moved into position i.
            continue;
        }
        const QString key = name + QLatin1Char(':');
        // i moves past the kept line before the inner scan, so lines.at(i - 1) below is that first
        // occurrence.
        ++i;
        int j = i;
        while (j < lines.size()) {
            if (lines.at(j).startsWith(key)) {
                // The log shows the kept first line, not the repeat being dropped.
                log.append(QStringLiteral("Repeated widget name:") + lines.at(i - 1));
                lines.removeAt(j);
                changed = true;
            } else {
                ++j;
            }
        }
    }
    return changed;
}

void clearWidgetSelection(QStringList &lines)
{
    // The count is taken once because this loop only rewrites lines and never removes them.
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        const KindMatch match = kindOf(lines.at(i), kindTestOrder());
        if (!match.kind || !match.kind->readPlacement)
            continue;
        if (match.kind->refreshConstantText)
            lines[i] = match.kind->refreshConstantText(lines.at(i));
        WidgetPlacement placement;
        if (match.kind->readPlacement(lines.at(i), &placement))
            setSelectedFlag(*match.kind, placement.slot, 0);
    }
}

void restorePageWidgets(QStringList &lines, QLabel *canvas, float zoom, const QString &normalStyle,
                        StorageLog &log, const KindOrder &order, const QImage &scratch)
{
    for (int i = 0; i < lines.size(); ++i) {
        const KindMatch match = kindOf(lines.at(i), order);
        if (!match.kind)
            continue;
        if (match.kind->refreshConstantText)
            lines[i] = match.kind->refreshConstantText(lines.at(i));
        // line is read after the refresh, so the canvas widget is built from the updated text.
        const QString line = lines.at(i);
        if (match.kind->restoreTrace)
            log.append(QLatin1String(match.kind->restoreTrace));
        restoreCanvasWidget(*match.kind, line, canvas, zoom, normalStyle, scratch);
    }
}

}  // namespace kestrune
