#pragma once
// Designer-wide values that many units read: the open project's folder and files,
// the panel's and the design screen's sizes, and the flash block size. They live here,
// in one place; resetDesignerState() puts them back to their start-up values (tests
// call it before each case).

#include <QDateTime>
#include <QString>

namespace kestrune {

// The open project's folder, ending in "/"; the working folder until a project is open.
extern QString projectDir;
// Full path of the open project's .uiprj file; empty until a project is opened or created.
extern QString projectFilePath;
// The build's time stamp.
extern QDateTime compileDateTime;

// Flash block size of the open project in KB: 128 or 256, 0 until the settings are read.
extern int flashBlockSizeKB;

// The panel as mounted (XSIZE and YSIZE of the project settings), never turned.
extern int panelWidth;
extern int panelHeight;
// The screen as the user designs it: the panel size, exchanged for rotations 1 and 3.
extern int designWidth;
extern int designHeight;
// Screen rotation 0..3 (0 upright, 1 = 90, 2 = 180, 3 = 270 degrees).
extern quint8 screenRotation;
// Size of the page picture the canvas shows, in design pixels; 0 until a page is shown.
// Widget previews are drawn no larger than it.
extern int canvasPageWidth;
extern int canvasPageHeight;

// Language of the user interface (0 English, 1 Chinese) and the project's number of
// text languages (1 to 32).
extern int languageIndex;
extern int languageCount;

void resetDesignerState();

}  // namespace kestrune
