/*
 * Reads a Qt Linguist .ts file into a flat list of messages with QXmlStreamReader, and looks up a
 * finished translation in that list. readTsFile walks the start elements in file order: a name
 * element sets the context carried into later messages, a message element starts a fresh entry,
 * and a translation element fills in the type and text and appends the entry.
 */
#include "tests/designer/translations/tsfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace pelmora::test {

bool readTsFile(const QString &path, QVector<TsMessage> *messages, QString *error)
{
    messages->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = TsMessage{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            // The entry is appended only when its translation element is read, so a message
            // without one never reaches the list.
            messages->append(message);
        }
    }
    if (xml.hasError()) {
        *error = path + QStringLiteral(": ") + xml.errorString();
        return false;
    }
    return true;
}

QString tsTranslation(const QVector<TsMessage> &messages, const QString &context, const QString &source)
{
    for (const TsMessage &m : messages) {
        // The first match in file order wins, and an entry with any type set is passed over.
        if (m.context == context && m.source == source && m.type.isEmpty())
            return m.translation;
    }
    return QString();
}

}  // namespace pelmora::test
