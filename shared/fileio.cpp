#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>
#endif

namespace pelmora {

static void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

static void setErrno(QString *error, int code)
{
    setError(error, QString::fromLocal8Bit(std::strerror(code)));
}

bool somethingAt(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
#else
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
#endif
}

// Whether a folder itself (not a link to one) stands at path.
static bool folderAt(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

StagedFile::StagedFile(const QString &path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
}

StagedFile::~StagedFile()
{
    // An uncommitted QSaveFile discards its temporary file when it goes.
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool StagedFile::stage(const QByteArray &data, QString *error)
{
    if (m_mode == FollowLink) {
        auto file = std::make_unique<QSaveFile>(m_path);
        if (!file->open(QIODevice::WriteOnly) || file->write(data) != data.size()) {
            setError(error, file->errorString());
            return false;
        }
        m_saveFile = std::move(file);
        return true;
    }
    // A folder cannot be replaced: refused now, before any file of a run replaces its target.
    if (folderAt(m_path)) {
        setError(error, QStringLiteral("a folder stands at ") + m_path);
        return false;
    }
    const QFileInfo old(m_path);
    const bool keepPermissions = old.isFile() && !old.isSymLink();
    // A temporary name of its own beside the file: created new, so it never opens what
    // another writer or a planted link holds.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QFile file;
    for (int attempt = 0;; ++attempt) {
        QString temporary = m_path + QLatin1Char('.');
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
    m_temporary = file.fileName();
    return true;
}

bool StagedFile::commit(QString *error)
{
    if (m_mode == FollowLink) {
        if (!m_saveFile) {
            setError(error, QStringLiteral("nothing staged for ") + m_path);
            return false;
        }
        const std::unique_ptr<QSaveFile> file = std::move(m_saveFile);
        if (!file->commit()) {
            setError(error, file->errorString());
            return false;
        }
        return true;
    }
    if (m_temporary.isEmpty()) {
        setError(error, QStringLiteral("nothing staged for ") + m_path);
        return false;
    }
    const QString temporary = m_temporary;
    m_temporary.clear();
    return renameOver(temporary, m_path, error);
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    StagedFile file(path, StagedFile::FollowLink);
    return file.stage(data, error) && file.commit(error);
}

bool writeNewFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    StagedFile file(path, StagedFile::NewFile);
    return file.stage(data, error) && file.commit(error);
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
    const QByteArray source = QFile::encodeName(temporary);
    const QByteArray target = QFile::encodeName(path);
    if (std::rename(source.constData(), target.constData()) == 0)
        return true;
    setErrno(error, errno);
    QFile::remove(temporary);
    return false;
}

namespace detail {

bool renameByLink(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // link() makes the new name only where nothing stands (it fails with EEXIST on a
    // dangling link too), and with no flags it names a link at from, not its target.
    if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), 0) != 0) {
        setErrno(error, errno);
        return false;
    }
    if (::unlink(source.constData()) != 0) {
        const int code = errno;
        ::unlink(target.constData());
        setErrno(error, code);
        return false;
    }
    return true;
#else
    Q_UNUSED(from)
    Q_UNUSED(to)
    setError(error, QStringLiteral("no link() on this system"));
    return false;
#endif
}

}  // namespace detail

bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
#if defined(Q_OS_LINUX)
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int code = errno;
    // A file system (or an old kernel) that does not know the flag: the link() way.
    if (code != EINVAL && code != ENOSYS && code != EOPNOTSUPP) {
        setErrno(error, code);
        return false;
    }
    return detail::renameByLink(from, to, error);
#elif defined(Q_OS_UNIX)
    return detail::renameByLink(from, to, error);
#elif defined(Q_OS_WIN)
    // Without MOVEFILE_REPLACE_EXISTING or MOVEFILE_COPY_ALLOWED: never replaces, never copies.
    if (::MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                      reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()), 0))
        return true;
    setError(error, QStringLiteral("can't rename ") + from);
    return false;
#else
    Q_UNUSED(from)
    Q_UNUSED(to)
    setError(error, QStringLiteral("no rename that refuses to replace on this system"));
    return false;
#endif
}

bool openRegularFile(QFile &file, QString *error)
{
    const QString path = file.fileName();
    if (path.isEmpty()) {
        setError(error, QStringLiteral("no file name"));
        return false;
    }
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Some devices act when they are opened (a terminal may become the controlling one, a
    // tape rewinds): only a regular file at the name is opened at all.
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        setErrno(error, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        setError(error, QStringLiteral("not a regular file: ") + path);
        return false;
    }
    // Something else may have taken the name since: it is opened without waiting and
    // without becoming a terminal's, and looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setErrno(error, errno);
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        setError(error, QStringLiteral("not a regular file: ") + path);
        return false;
    }
    // Reads of a regular file never wait; the flag goes only so the descriptor is an
    // ordinary one for whatever reads it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, file.errorString());
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("not a regular file: ") + path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    return true;
#endif
}

bool readWholeFile(const QString &path, QByteArray *data, qint64 maxBytes, QString *error)
{
    QFile file(path);
    if (!openRegularFile(file, error))
        return false;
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
