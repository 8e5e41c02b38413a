#include "shared/fileio.h"

#include <QFile>
#include <QSaveFile>

namespace pelmora {

static void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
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
