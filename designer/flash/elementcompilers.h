#pragma once
// What the page steps of the build need of each widget kind, taken from the kind's
// descriptor: the fields they read (object name, overlap group, rectangle, label mode,
// font ids), the rewrite of a line with a new overlap group, and the element compilers.
// An operation that a kind's descriptor leaves null is null here too, and the steps skip
// the kind's lines for it.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/widgetfields.h"

#include <QList>
#include <QString>

namespace kestrune {

struct KindDescriptor;

using CompileFunction = int (*)(uchar *out, const QString &line, CompileContext &context);

struct KindBuildOps {
    const KindDescriptor *kind;
    const char *prefix;
    bool (*readFields)(const QString &line, WidgetFields *fields);  // null: not readable
    QString (*withOverlay)(const QString &line, quint16 overlay);    // the line rewritten
    CompileFunction compilePage;       // display or touch element of the page part
    CompileFunction compileVicePage;   // vice element
};

// The operations of a kind by its exact prefix; null for a prefix that is not a kind's.
const KindBuildOps *kindBuildOps(const char *prefix);
const KindBuildOps &kindBuildOps(const KindDescriptor &kind);
// The kind whose prefix begins the line, if it passes the test; null otherwise. No
// prefix begins another, so at most one kind fits a line.
const KindBuildOps *matchingKind(const QString &line, bool (*test)(const KindDescriptor &kind));

// The kinds that pass the test, sorted by the rank (ascending; the order of kindTable()
// between equal ranks).
QList<const KindBuildOps *> kindsByRank(bool (*test)(const KindDescriptor &kind),
                                        int (*rank)(const KindDescriptor &kind));

// Whether inner's rectangle lies wholly inside outer's (rectNotInside false).
bool widgetInside(const WidgetFields &outer, const WidgetFields &inner);

// Reads a line's fields through its kind; false when the kind has no reader.
bool readWidgetFields(const QString &line, const KindBuildOps &ops, WidgetFields *fields);

}  // namespace kestrune
