/*
 * Defines the designer-wide values with their start-up values, and resetDesignerState writes those
 * same values back. A value added here needs its start-up value repeated in the reset.
 */
#include "designer/common/designerstate.h"

#include <QDir>

namespace kestrune {

QString projectDir = QDir::currentPath() + QLatin1Char('/');
QString projectFilePath;
QDateTime compileDateTime;
int flashBlockSizeKB = 0;
int panelWidth = 0;
int panelHeight = 0;
int designWidth = 0;
int designHeight = 0;
quint8 screenRotation = 0;
int canvasPageWidth = 0;
int canvasPageHeight = 0;
int languageIndex = 0;
int languageCount = 1;

void resetDesignerState()
{
    // This reads the working folder again, which may differ from the one taken at start-up.
    projectDir = QDir::currentPath() + QLatin1Char('/');
    projectFilePath.clear();
    compileDateTime = QDateTime();
    flashBlockSizeKB = 0;
    panelWidth = 0;
    panelHeight = 0;
    designWidth = 0;
    designHeight = 0;
    screenRotation = 0;
    canvasPageWidth = 0;
    canvasPageHeight = 0;
    languageIndex = 0;
    languageCount = 1;
}

}  // namespace kestrune
