/*
 * Shared helpers for part builders: they write a part file or read a resource file, record any
 * failure in the PartResult and the storage log, and pick a file name by its zero-padded id
 * prefix.
 */
#include "designer/build/partbuild.h"

#include "designer/common/filewriters.h"
#include "designer/common/valuetext.h"

#include <QFile>

namespace kestrune {

// Only clears ok; nothing here sets it back to true.
void failPart(PartResult &result, StorageLog &log, const QString &text)
{
    result.ok = false;
    log.append(QStringLiteral("Error: ") + text);
}

bool writePartFile(const QByteArray &bytes, const QString &path, PartResult &result, StorageLog &log)
{
    // On failure fileSize is reset to 0 and filePath keeps its earlier value.
    if (replaceFile(bytes, path) != FileWriteOk) {
        result.fileSize = 0;
        failPart(result, log, QStringLiteral("can't write ") + path);
        return false;
    }
    result.filePath = path;
    result.fileSize = bytes.size();
    return true;
}

bool readResourceFile(const QString &path, QByteArray *bytes, PartResult &result, StorageLog &log)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failPart(result, log, QStringLiteral("can't read ") + path);
        return false;
    }
    const qint64 size = file.size();
    // Files at or above this size are refused before anything is read.
    if (size >= 0x7FFFFFF0) {
        failPart(result, log, QStringLiteral("file too large: ") + path);
        return false;
    }
    QByteArray data = file.readAll();
    // A read that returns fewer bytes than the file size counts as a failure.
    if (data.size() != size) {
        failPart(result, log, QStringLiteral("can't read ") + path);
        return false;
    }
    *bytes = data;
    return true;
}

QString fileOfId(const QStringList &names, int id)
{
    // Returns the first name that starts with the id padded to four places, in list order, or an
    // empty string when none does.
    const QString prefix = zeroPadText(id, 4);
    for (const QString &name : names) {
        if (name.startsWith(prefix))
            return name;
    }
    return QString();
}

}  // namespace kestrune
