#pragma once
// Reads a Qt Linguist .ts file: its messages with their context, source text,
// translation and translation state.

#include <QString>
#include <QVector>

namespace pelmora::test {

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // empty for a finished entry, else "unfinished", "vanished", "obsolete"
};

// The messages of the file in file order; false, with the reason in error, when it cannot be
// read or is not well-formed.
bool readTsFile(const QString &path, QVector<TsMessage> *messages, QString *error);

// The translation of source in context, or a null text when the file has no finished entry.
QString tsTranslation(const QVector<TsMessage> &messages, const QString &context, const QString &source);

}  // namespace pelmora::test
