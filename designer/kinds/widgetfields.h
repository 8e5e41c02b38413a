#pragma once
// The fields of a widget line that the flash build's steps read, whatever the kind: its
// name, overlap group, rectangle, label mode, fonts and variable.

#include <QList>
#include <QString>

namespace kestrune {

constexpr quint16 kNoOverlay = 0xFFFF;

// The fields of a widget line the build steps read.
struct WidgetFields {
    QString objectName;
    quint16 overlay = kNoOverlay;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int labelMode = 0;          // label: 1 for a static text
    int constantNumber = 0;     // label: its constant text
    QList<int> fontIds;         // FontBin fonts the widget draws with
    int multiLanguage = 0;      // label, textroll
    int slot = -1;
    int writeAddr = 0;
    int wordLength = 0;
    int encoding = 0;
    bool hasUnpressedIcon = false;  // button, batVar
};

}  // namespace kestrune
