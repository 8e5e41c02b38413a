/*
 * Walks the line's UTF-8 bytes, cutting a field at each comma or zero byte, and decodes every
 * non-empty field from the fourth on.
 */
#include "designer/flash/rowsplitter.h"

#include "designer/common/valuetext.h"

#include <QByteArray>

namespace kestrune {

QStringList splitHexList(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QStringList texts;
    int field = 0;
    int start = 0;
    // i runs up to bytes.size(), so the last field is also closed even though no comma follows it.
    for (int i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes.at(i) != ',' && bytes.at(i) != '\0')
            continue;
        if (field >= 3 && i > start)
            texts.append(hexToUtf8Text(QString::fromUtf8(bytes.constData() + start, i - start)));
        ++field;
        start = i + 1;
    }
    return texts;
}

}  // namespace kestrune
