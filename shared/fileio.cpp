#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace pelmora {

static void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Whether anything stands at path: a file, a folder or a symbolic link (a dangling one too).
static bool somethingAt(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(data) != data.size()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool openNewFile(QFile &file, QString *error)
{
    const QString path = file.fileName();
    // A link goes as a link (unlink never follows it); a folder cannot go and fails the open.
    if (somethingAt(path) && !QFile::remove(path)) {
        setError(error, QStringLiteral("can't replace ") + path);
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool openForAppend(QFile &file, QString *error)
{
    if (QFileInfo(file.fileName()).isSymLink())
        return openNewFile(file, error);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool renameOver(const QString &temporary, const QString &path, QString *error)
{
    // rename() replaces what stands at the new name, a link included, without following it.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    setError(error, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(temporary);
    return false;
}

bool writeNewFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    const QFileInfo old(path);
    const bool keepPermissions = old.isFile() && !old.isSymLink();
    // A temporary name of its own beside the file: created new, so it never opens what
    // another writer or a planted link holds.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QFile file;
    for (int attempt = 0;; ++attempt) {
        QString temporary = path + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            temporary += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        file.setFileName(temporary);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (attempt >= 15 || !somethingAt(temporary)) {
            setError(error, file.errorString());
            return false;
        }
    }
    bool ok = file.write(data) == data.size() && file.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    if (ok && keepPermissions)
        file.setPermissions(old.permissions());
    const QString written = file.errorString();
    file.close();
    if (!ok) {
        setError(error, written);
        QFile::remove(file.fileName());
        return false;
    }
    return renameOver(file.fileName(), path, error);
}

bool readWholeFile(const QString &path, QByteArray *data, qint64 maxBytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || size > maxBytes) {
        setError(error, QStringLiteral("file is larger than %1 bytes").arg(maxBytes));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() != size || file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("short read"));
        return false;
    }
    *data = std::move(bytes);
    return true;
}

int readFileInto(QByteArray *data, const QString &path)
{
    if (path.isEmpty() || !readWholeFile(path, data, kMaxIntSizedFile))
        return -1;
    return data->size();
}

}  // namespace pelmora
