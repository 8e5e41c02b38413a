#pragma once
// The designer's built-in pinyin table, the 72,784 bytes a flash image carries for the
// module's Chinese keyboard when the project settings ask for it (GBKCode). It is made by
// designer/resources/pinyin/makepinyintable.py and compiled into the build library.

#include <QByteArray>

namespace kestrune {

// The table, or empty when the resource is missing from the program (a broken build).
QByteArray builtInPinyinTable();

}  // namespace kestrune
