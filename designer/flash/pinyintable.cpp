#include "designer/flash/pinyintable.h"

#include "shared/flashimage.h"

#include <QFile>

// The resource lives in a static library: nothing would pull its object file into the
// program unless the initialiser is named (outside any namespace, as the macro needs).
static void initPinyinResource() { Q_INIT_RESOURCE(pinyintable); }

namespace kestrune {

namespace {

QByteArray loadTable()
{
    initPinyinResource();
    QFile f(QStringLiteral(":/pinyin/pinyintable.bin"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray table = f.readAll();
    return table.size() == pelmora::flash::kPinyinSize ? table : QByteArray();
}

}  // namespace

QByteArray builtInPinyinTable()
{
    static const QByteArray table = loadTable();
    return table;
}

}  // namespace kestrune
