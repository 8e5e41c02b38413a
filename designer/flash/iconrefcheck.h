#pragma once
// The check of every page's icon references before the icon part is built: which icon
// ids some widget uses, in which format each is to be converted, and a log line for every
// reference that is missing, beyond the icons or in conflict with an earlier one.

#include "designer/project/storagelog.h"
#include "designer/kinds/kindbuild.h"

#include <QStringList>
#include <QVector>

namespace kestrune {

constexpr int autoIconFormat = 16;

// One widget's references, in the order the check examines them.
struct IconRefWidget {
    int page = 0;               // position in the page list
    QString lineKey;            // the widget's name and ":"
    bool bitIcon = false;       // singles are offStateIcon, onStateIcon (a missing off stops)
    bool needle = false;        // conflicts report the needle's message
    QStringList singles;        // single references (file names)
    IconRangeRule range = IconRangeRule::None;
    QString first;
    QString last;
    QString dataFormat;         // icon widget only
};

// Fills flags (iconCount entries, zero on entry): 0x80 + format code for each used id.
void checkIconIds(const QVector<IconRefWidget> &widgets, QVector<quint8> &flags, StorageLog &log);

}  // namespace kestrune
