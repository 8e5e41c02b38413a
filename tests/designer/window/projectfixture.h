#pragma once
// Projects on disk for the window's project tests: a folder with its page list, settings
// file and page files, and a byte-for-byte picture of a folder.

#include "designer/common/valuetext.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/kinds/label/label.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>

namespace projecttest {

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below the folder: relative path -> bytes ("<dir>" for folders).
inline QMap<QString, QByteArray> folderPicture(const QString &folder)
{
    QMap<QString, QByteArray> picture;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(folder.size() + 1);
        picture.insert(relative, QFileInfo(path).isDir() ? QByteArray("<dir>") : bytesOf(path));
    }
    return picture;
}

// A project folder "<folder>/demo.uiprj" with one page per entry of pages (row = id),
// plain, or packed under stamp. Returns the .uiprj path.
inline QString makeProject(const QString &folder, const QList<QStringList> &pages,
                           quint32 stamp = pelmora::defaultProjectKey)
{
    using namespace kestrune;
    QDir().mkpath(folder + "/Plugin");
    ProjectSession session;
    session.projectStamp = stamp;
    QStringList list;
    for (int row = 0; row < pages.size(); ++row) {
        const QString id4 = QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0'));
        list << "Page" + id4 + ":RGBColor(0,0,0);Page " + QString::number(row) + ";RGBColor(0,0,0);";
        writePageCfg(session, pageCfgPath(folder + "/", id4), pages[row]);
    }
    const QString uiprj = folder + "/demo.uiprj";
    writePageCfg(session, uiprj, list);
    ProjectSettings settings;
    settings.lineEdit_RV_KEY = hexText(stamp, 8);
    QDateTime stampTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    writeBytes(folder + "/demo.ini", projectIniBytes(settings, stampTime));
    return uiprj;
}

// A page of one label at (x, 10), its line as the label writes it.
inline QStringList pageOf(const QString &x)
{
    kestrune::LabelRecord label;
    label.objectName = QStringLiteral("label_1");
    label.name = label.objectName;
    label.writeAddr = 0x1000;
    label.x = qint16(x.toInt());
    label.y = 10;
    label.w = 100;
    label.h = 32;
    label.defaultText = QStringLiteral("A");
    QString line;
    kestrune::label_toCfgLine(line, label);
    return {QStringLiteral("Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;Disable;0;0;Disable;"),
            line};
}

}  // namespace projecttest
