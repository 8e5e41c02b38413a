#pragma once
// What the page steps of the build need of each widget kind, by line prefix: the fields
// they read (object name, overlap group, rectangle, label mode, font ids), the rewrite
// of a line with a new overlap group, and the element compilers. A kind whose
// operations are not built yet has null entries and contributes nothing.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/widgetfields.h"

#include <QList>
#include <QString>

namespace kestrune {

using CompileFunction = int (*)(uchar *out, const QString &line, CompileContext &context);

struct KindBuildOps {
    const char *prefix;
    bool (*readFields)(const QString &line, WidgetFields *fields);  // null: not yet readable
    QString (*withOverlay)(const QString &line, quint16 overlay);    // the line rewritten
    CompileFunction compilePage;       // display or touch element of the page part
    CompileFunction compileVicePage;   // vice element
};

// The operations of a kind by its exact prefix; null for a prefix that is not in the table.
const KindBuildOps *kindBuildOps(const char *prefix);
// The first of the prefixes, in the given order, that begins the line (case-sensitive).
const KindBuildOps *firstMatchingKind(const QString &line, const QList<const char *> &order);

// Whether inner's rectangle lies wholly inside outer's, edges included; a rectangle of
// width and height 0 is never inside.
bool widgetInside(const WidgetFields &outer, const WidgetFields &inner);

// Reads a line's fields through its kind; false when the kind has no reader.
bool readWidgetFields(const QString &line, const char *prefix, WidgetFields *fields);

}  // namespace kestrune
