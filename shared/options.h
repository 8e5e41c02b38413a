#pragma once
// Option names as widget lines keep them, and the codes of the module's element
// records. Every converter compares the whole text exactly (case and blanks count)
// and gives a fixed code for any other text, so a damaged value never stops a page
// from loading or compiling.

#include "shared/datatypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace pelmora {

// Data type names to their codes: dataTypeCode in shared/datatypes.h.

// Picture format names to their codes ("RGB565" and "RGB888" 0 ... "ZoomIN" 9); any other text 32.
int imageFormatCode(const QString &name);
// "L_to_R" 0, "R_to_L" 1, "U_to_D" 2, "D_to_U" 3; other 0.
int directionCode(const QString &name);
// "Vertical-Loop" and "Vertical" 0; any other text 1.
int menuOrientationCode(const QString &name);
// "Null" 0, "FontNum" 1, "IconNum" 2; other 0.
int numSourceCode(const QString &name);
// Clock display formats "YY/MM/DD HH:MM:SS" 0 ... "MM/DD/" 11; other 0.
int dateFormatCode(const QString &name);
// Timer display formats "NULL" 0, "HH:MM:SS" 1, "HH:MM" 2, "MM:SS" 3, "SS" 4; other 0.
int timeFormatCode(const QString &name);
// "Run" 0, "Stop" 1, "Disappear" 2, "RunOnce" 3; any other text 2.
int gifModeCode(const QString &name);
// "Continue" 0, "Pause" 1, "Close" 2, "SinglePlay" 3, "RepeatPlay" 4; other 0.
int playModeCode(const QString &name);
// "2Ddrawing" 0, "2Dsmooth" 1, "PNGdrawing" 2, "Animation" 3, "Line" 4, "Icon" 5; other 0.
int needleTypeCode(const QString &name);
// "Left" 0, "Middle" 1, "Right" 2 (the first three AlignmentNames); other 0.
int horizontalAlignmentOf(const QString &name);
// The index 0..8 of the name in AlignmentNames; other 0.
int alignmentIndexOf(const QString &name);
// True only for "true".
bool isTrueText(const QString &text);

// Encoding names indexed by a font's encoding code (0 "GB2312" ... 9 "Custom").
extern const QStringList EncodingNames;
// The nine alignments, indexed by their code (0 "Left" ... 8 "B-Right").
extern const QStringList AlignmentNames;

// Column headers of the designer's tables: key -> {English caption, Chinese caption}.
extern const QMap<QString, QStringList> paraTableHeaderNames;
extern const QMap<QString, QStringList> widgetTableHeaderNames;
extern const QMap<QString, QStringList> pageTableHeaderNames;

}  // namespace pelmora
