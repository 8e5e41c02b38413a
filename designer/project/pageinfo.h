#pragma once
// The page list's entries: "Page" id4 ":" background ";" name ";" colour ";".

#include "designer/common/pageinfoline.h"
#include "designer/project/pageproperties.h"

#include <QString>
#include <QStringList>

namespace kestrune {

class StorageLog;

// The line of page n built from the open page's record ("Page" + n in four digits + ":" ...),
// put into pageInfoList in place of the first entry whose page number (parsePageInfoLine,
// as every reader of the list takes it) is n, or as the only entry of an empty list.
// Separators ";" inside a field are left out of the written line.
void updatePageInfoLine(const PageProperties &page, int pageNumber, QStringList &pageInfoList, StorageLog &log);

// The three readers give the same four values for every line (parsePageInfoLine in
// designer/common/pageinfoline.h is the first).
void applyPageInfoLine(PageProperties &page, const QString &line);
PageProperties pageInfoOfLine(const QString &line);

}  // namespace kestrune
