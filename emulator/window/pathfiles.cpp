/*
 * Formats numbers for the window and reads and writes the one-line path files in a given folder.
 * Writes replace the file atomically with the text behind a fixed prefix; reads cap the size,
 * decode the bytes and keep the first line.
 */
#include "emulator/window/pathfiles.h"

#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/listfilelines.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vimbrel {

namespace {

const char lastBinFile[] = "/lastbin_path.ini";
const char currentBinFile[] = "/currentbin_path.ini";
// A path file holds one path; anything larger is not one of ours.
constexpr qint64 maxPathFileBytes = 1 << 20;

}  // namespace

QString hexText(qint32 value, int digits)
{
    // The cast keeps negative values whole: hexText(-1, 4) is "0xFFFFFFFF".
    return QStringLiteral("0x") + QString::number(quint32(value), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString numberText(qint32 value)
{
    return QString::number(value);
}

QString paddedNumberText(qint32 value, int digits)
{
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

QString pathFileFolder()
{
    return QCoreApplication::applicationDirPath();
}

// The fixed prefix goes before the UTF-8 text, and no line end follows it.
void writeLastBinPath(const QString &text, const QString &folder)
{
    // A failed write keeps the previous file; nothing is reported.
    pelmora::writeFileAtomically(folder + QLatin1String(lastBinFile), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

QString readPathFile(const QString &fileName)
{
    QByteArray bytes;
    // Any failure of the capped read gives an empty string.
    if (!pelmora::readWholeFile(fileName, &bytes, maxPathFileBytes))
        return QString();
    const QString text = pelmora::decodeUtf8OrGbk(bytes);
    // "\r\n" is tried before its parts, so a CRLF ending counts as one break; value(0) keeps the
    // first line.
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).value(0);
}

QString readLastBinPath(const QString &folder)
{
    return readPathFile(folder + QLatin1String(lastBinFile));
}

QString readCurrentBinPath(const QString &folder)
{
    return readPathFile(folder + QLatin1String(currentBinFile));
}

void showStyledMessage(const QString &message, QWidget *parent)
{
    pelmora::dialogs::Request request =
        pelmora::dialogs::blueMessageRequest(pelmora::dialogs::Kind::Information, QStringLiteral("Message"), message);
    request.buttons = QMessageBox::Ok;
    pelmora::dialogs::ask(parent, request);
}

}  // namespace vimbrel
