#pragma once
// The page parameter part (Plugin/Page_para_all.bin): a table of one PageEntry per page,
// then each page's display list and touch list, compiled from its page file (or the first
// section of its cross-page overlap file) and, for a cross-page menu page, from the
// sections of the pages its menu lists. Also the helpers the vice page part shares: the
// compile context of a build, the page line lists and the overlap member tests.

#include "designer/flash/buildstate.h"
#include "designer/flash/elementcompilers.h"

#include <QByteArray>
#include <QStringList>

namespace kestrune {

// Builds the page part and the page blob files Plugin/<page>.bin.
bool buildPageParaAll(BuildState &state, quint32 start, PartOutput *out);

// The compile context of a build: rotation, colour format, the fonts of FontBin/ and the
// build's parameter area.
void prepareCompileContext(BuildState &state, CompileContext *context);

// The page frame of the compile context for the page at position page: the size of its
// background picture in the panel's orientation (width and height exchanged for rotations 1
// and 3), the panel's size for a colour page; logged as "Page <page> backImageW.H = W, H".
// A picture that cannot be read gives the panel's size and an error line.
void setPageFrame(BuildState &state, CompileContext *context, int page);

// A page's line lists: the lines of the own pass and the cross-page tail, from the pages the
// build loaded (with the overlap update applied). For a page that is a key of the
// cross-page map the lines are those of its .cfc file, up to its first
// "Mergerboundaryline" line; the tail holds that line and all after it.
struct PageLines {
    QStringList lines;   // every line read
    int passLength = 0;  // lines of the own pass
    QStringList tail;
};
PageLines readPageLines(const BuildState &state, int page);

// An element list of fixed capacity: an element that does not fit is refused and logged.
struct ElementList {
    QByteArray bytes;
    bool append(BuildState &state, const uchar *element, int size, const QString &what);
};

// Of the lines that share the candidate's group (the kinds that pass the test, the candidate's own line
// left out by object name within its own kind), whether the last one in line order does not
// lie wholly inside the candidate; `initial` when no line shares it.
bool lastGroupMateOutside(const WidgetFields &candidate, const KindDescriptor &candidateKind,
                          const QStringList &lines, bool (*isMateKind)(const KindDescriptor &kind), bool initial);

// Whether a file of the project the build reads by its own name (Constant_text.csv) is
// there: a plain file, with no symbolic link at its name (projectFileToRead), as the
// readers take it.
bool fileExists(const QString &path);

}  // namespace kestrune
