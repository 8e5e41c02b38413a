/*
 * Supports opening a project: it reads the page list, names and checks the page files, keeps
 * rolling backups of them, and builds the pictures shown for a page. readPageList takes either a
 * packed list or a plain text one, and in plain text drops lines with a negative page id.
 * unreadablePageFiles finds page files that cannot be read or carry another project's stamp.
 * writeRollingBackups copies each page file holding records to whichever of its two backup names
 * is free or older. The picture helpers fall back to opaque black of the clamped design size, and
 * the last helpers turn a folder of numbered pictures into page list lines.
 */
#include "designer/project/projectopen.h"

#include "designer/common/colors.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageload.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagetext_p.h"
#include "shared/rotation.h"
#include "shared/settingsblock.h"
#include "shared/fileio.h"

#include <QDateTime>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>


namespace kestrune {

namespace {

// Stands for a page without a picture: numberedPicturePages fills numbering gaps with it, and
// blankProjectLine uses it for all three fields.
const QString blackColor = QStringLiteral("RGBColor(0,0,0)");

qint64 stampOf(const QString &path)
{
    // The time as yyyyMMddhhmmss digits compares as a number in time order, to the second. A file
    // without a readable time gives 0.
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMddhhmmss")).toLongLong();
}

bool holdsRecords(const ProjectSession &session, const QString &path, QByteArray *bytes)
{
    // The bytes read here are kept for the caller, which writes them to the backup without reading
    // the file again.
    if (!pelmora::readWholeFile(path, bytes, maxStorageFileBytes))
        return false;
    const auto check = pelmora::checkPackedBytes(*bytes, session.projectStamp);
    // A packed file stamped for another project is never copied.
    if (check == pelmora::PackedCheck::OtherStamp)
        return false;
    // A packed file holding only its header has no records.
    if (check == pelmora::PackedCheck::Valid)
        return bytes->size() > pelmora::packedHeaderSize;
    // Anything else is taken as text, decoded as UTF-8 or GBK, and counts when it has at least one
    // line.
    return !splitTextLines(decodeUtf8OrGbk(*bytes)).isEmpty();
}

// A rolling copy is written whole: a temporary file beside it (made new), renamed over it;
// a symbolic link at either name is replaced, never written through. Unlike the
// page files it is not forced to disk file by file (an open writes one per page, and
// forcing each one costs seconds on a large project); the page file stays the reference.
bool writeRollingCopy(const QString &target, const QByteArray &bytes)
{
    const QString temporary = target + QStringLiteral(".part");
    QFile file(temporary);
    if (!pelmora::openNewFile(file))
        return false;
    // After a short write the temporary file is removed, so no partial copy is left and the target
    // is not touched.
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        return false;
    }
    return pelmora::renameOver(temporary, target);
}

}  // namespace

PageListRead readPageList(ProjectSession &session, const QString &path)
{
    PageListRead result;
    // A result of 2 ends the read with Illegal status and 1 means a packed list; any other value
    // falls through to reading plain text.
    const int check = checkPackedOrWarn(session, path, QStringLiteral("crc_ok = "));
    if (check == 2) {
        result.status = PageListRead::Illegal;
        return result;
    }
    if (check == 1) {
        result.lines = readPackedTextLines(path, session.log());
        session.log().append(QStringLiteral("Page_Info_list = ") + QString::number(result.lines.size()));
        result.status = result.lines.isEmpty() ? PageListRead::NoLines : PageListRead::Ok;
        return result;
    }
    QByteArray bytes;
    // A plain list that cannot be read is logged and returned with no lines, keeping the default
    // PageListRead status.
    if (!pelmora::readWholeFile(path, &bytes, maxStorageFileBytes)) {
        session.log().append(QStringLiteral("Can't open this file: ") + path);
        return result;
    }
    for (const QString &line : splitTextLines(decodeUtf8OrGbk(bytes))) {
        session.log().append(line);
        const int id = parsePageInfoLine(line).pageId;
        // A line whose page id is negative is shown in a warning and left out; the other lines
        // keep their order.
        if (id < 0) {
            showMessage(QObject::tr("Error page ID ") + QString::number(id) + QObject::tr("from :") + line,
                        QObject::tr("Warning"));
            continue;
        }
        result.lines.append(line);
    }
    if (result.lines.isEmpty()) {
        session.log().append(QStringLiteral("This is a null uiprj"));
        result.status = PageListRead::NoLines;
        return result;
    }
    result.status = PageListRead::Ok;
    return result;
}

// Both page file names use four zero-padded digits, so id 7 and row 7 both name the file for
// "0007". The two functions differ only in which number the caller passes.
QString pageFileOfId(const QString &projectFolder, int pageId)
{
    return pageCfgPath(projectFolder, zeroPadText(pageId, 4));
}

QString pageFileOfRow(const QString &projectFolder, int row)
{
    return pageCfgPath(projectFolder, zeroPadText(row, 4));
}

QStringList unreadablePageFiles(const ProjectSession &session, const QString &projectFolder,
                                const QStringList &pageInfoList)
{
    QStringList paths;
    for (int row = 0; row < pageInfoList.size(); ++row) {
        paths << pageFileOfRow(projectFolder, row);
        // Both the row's file and the file of the id on its line are checked, since the two can
        // differ. removeDuplicates drops the second path when they are the same.
        const int id = parsePageInfoLine(pageInfoList[row]).pageId;
        if (id >= 0)
            paths << pageFileOfId(projectFolder, id);
    }
    paths.removeDuplicates();
    QStringList bad;
    for (const QString &path : paths) {
        // A symbolic link at a page file's name reads as a missing file, never as a bad one.
        if (projectFileToRead(path).isEmpty() || !QFileInfo(path).isFile())
            continue;
        QByteArray bytes;
        // A page file is bad when it cannot be read whole within the size limit, or is packed with
        // another project's stamp. An unpacked text file passes.
        if (!pelmora::readWholeFile(path, &bytes, maxStorageFileBytes)
            || pelmora::checkPackedBytes(bytes, session.projectStamp) == pelmora::PackedCheck::OtherStamp)
            bad << path;
    }
    return bad;
}

QString rollingBackupTarget(const QString &pagePath)
{
    const QString bak = pagePath + QStringLiteral(".bak");
    const QString bak1 = pagePath + QStringLiteral(".bak1");
    // A free name is used first, .bak1 before .bak. With both present the older is overwritten,
    // and on equal times .bak1 is chosen. For example, .bak from 10:00 and .bak1 from 11:00 gives
    // .bak.
    if (!QFileInfo::exists(bak1))
        return bak1;
    if (!QFileInfo::exists(bak))
        return bak;
    return stampOf(bak) < stampOf(bak1) ? bak : bak1;
}

void writeRollingBackups(const ProjectSession &session, const QString &projectFolder, int rowCount)
{
    for (int row = 0; row < rowCount; ++row) {
        const QString path = pageFileOfRow(projectFolder, row);
        // A symbolic link at the page file's name is not read through: no copy is made of
        // what it points to.
        QString refusal;
        if (projectFileToRead(path, &refusal).isEmpty()) {
            session.log().append(QStringLiteral("Not read: ") + refusal);
            continue;
        }
        QByteArray bytes;
        // A missing file, anything but a regular file, or a file holding no records for this
        // project gets no backup, so an empty page file never replaces a good copy.
        if (!QFileInfo(path).isFile() || !holdsRecords(session, path, &bytes))
            continue;
        // A failed copy is not reported, and the page file stays as it was.
        writeRollingCopy(rollingBackupTarget(path), bytes);
    }
}

namespace {

QSize designSizeHeld(int designWidth, int designHeight)
{
    const int maxSide = pelmora::settingsblock::kMaxPanelSide;
    // Each side is clamped to 1..kMaxPanelSide, so a zero or negative design size still gives a
    // one-pixel image.
    return QSize(qBound(1, designWidth, maxSide), qBound(1, designHeight, maxSide));
}

QImage blackPage(int designWidth, int designHeight)
{
    QImage black(designSizeHeld(designWidth, designHeight), QImage::Format_ARGB32);
    black.fill(QColor(Qt::black));
    return black;
}

// What a picture that cannot be read shows: writes "Open fail:" + its path in Picture/ to
// the log (the path is only named, never opened here) and returns opaque black of the
// design size.
QImage logOpenFailAndBlackPage(const QString &projectFolder, const QString &name, int designWidth,
                               int designHeight, StorageLog &log)
{
    log.append(QStringLiteral("Open fail:") + projectFolder + QStringLiteral("Picture/") + name);
    return blackPage(designWidth, designHeight);
}

enum class PagePictureRead { Read, Refused, Unreadable };

// Reads the page's picture named name from Picture/ into *image. A name that leaves the
// folder or passes a symbolic link below it is not read: "Page picture " + the refusal in
// the log.
PagePictureRead readPagePicture(const QString &projectFolder, const QString &name, QImage *image, StorageLog &log)
{
    QString refusal;
    const QString file = resourceFilePath(projectFolder, "Picture", name, &refusal);
    if (file.isEmpty()) {
        log.append(QStringLiteral("Page picture ") + refusal);
        return PagePictureRead::Refused;
    }
    return loadPictureFile(file, image) ? PagePictureRead::Read : PagePictureRead::Unreadable;
}

}  // namespace

QImage pageBackgroundImage(const QString &projectFolder, const PageProperties &page, int designWidth,
                           int designHeight, StorageLog &log)
{
    // A page without a picture name is filled with its colour; colour text that does not parse
    // gives black.
    if (page.pageImage.isEmpty()) {
        QImage image(designSizeHeld(designWidth, designHeight), QImage::Format_ARGB32);
        const QColor color = colorOfRgbText(page.pageColor);
        image.fill(color.isValid() ? color : QColor(Qt::black));
        return image;
    }
    QImage image;
    const PagePictureRead read = readPagePicture(projectFolder, page.pageImage, &image, log);
    if (read == PagePictureRead::Read)
        return image;
    // A refused name was already logged by readPagePicture, so no "Open fail" line is added.
    if (read == PagePictureRead::Refused)
        return blackPage(designWidth, designHeight);
    return logOpenFailAndBlackPage(projectFolder, page.pageImage, designWidth, designHeight, log);
}

QImage pagePictureRowImage(const QString &projectFolder, const PageProperties &page, int designWidth,
                           int designHeight, StorageLog &log)
{
    // The empty name leaves only the folder: nothing is opened, the folder is named.
    QImage image;
    // Here every failure, a refused name included, logs "Open fail" and gives black. An empty name
    // does not fall back to the page colour as it does in pageBackgroundImage.
    if (!page.pageImage.isEmpty()
        && readPagePicture(projectFolder, page.pageImage, &image, log) == PagePictureRead::Read)
        return image;
    return logOpenFailAndBlackPage(projectFolder, page.pageImage, designWidth, designHeight, log);
}

ProjectScreen projectScreenOf(const ProjectSettings &settings)
{
    ProjectScreen screen;
    // The panel size from the settings is used only when both sides are positive; otherwise the
    // screen keeps its default for both sides.
    const int width = panelSideOf(settings.lineEdit_XSIZE);
    const int height = panelSideOf(settings.lineEdit_YSIZE);
    if (width > 0 && height > 0) {
        screen.panelWidth = width;
        screen.panelHeight = height;
    }
    const int rotation = settings.comboBox_Rotate;
    // Rotation values outside 1..3 are read as 0.
    screen.rotation = quint8(rotation >= 1 && rotation <= 3 ? rotation : 0);
    const QSize design = pelmora::designSizeOf(QSize(screen.panelWidth, screen.panelHeight), screen.rotation);
    screen.designWidth = design.width();
    screen.designHeight = design.height();
    return screen;
}

QString projectFolderOfPicture(const QString &pictureFolder)
{
    static const QString component = QStringLiteral("Picture/");
    // Only a whole trailing "Picture/" component is removed: "/p/Picture/" gives "/p/" and
    // "Picture/" gives "", but "/p/MyPicture/" is returned unchanged.
    if (pictureFolder.endsWith(component)) {
        const QString parent = pictureFolder.left(pictureFolder.size() - component.size());
        if (parent.isEmpty() || parent.endsWith(QLatin1Char('/')))
            return parent;
    }
    return pictureFolder;
}

QStringList numberedPicturePages(const QString &folder)
{
    QString root = folder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    QMap<int, QString> byNumber;
    // Walks subfolders too and skips symbolic links; relative paths keep their subfolder part.
    QDirIterator it(root, {QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"),
                           QStringLiteral("*.png")},
                    QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext())
        found << it.next();
    // The walk goes by name so that "the last one found" does not depend on the disk.
    std::sort(found.begin(), found.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // When two files give the same number, the one later in sorted order wins.
    for (const QString &path : found) {
        const QString relative = path.mid(root.size());
        // Files for which iconIdOf gives a negative number are ignored.
        const int number = iconIdOf(relative);
        if (number >= 0)
            byNumber[number] = relative;
    }
    if (byNumber.isEmpty())
        return {};
    QStringList names;
    // The list runs from number 0 to the highest, with gaps filled by blackColor. Numbers 0 and 2
    // give the name for 0, "RGBColor(0,0,0)", then the name for 2.
    for (int i = 0; i <= byNumber.lastKey(); ++i)
        names << byNumber.value(i, blackColor);
    return names;
}

QStringList pageListOfPictures(const QStringList &pageNames)
{
    QStringList lines;
    for (int row = 0; row < pageNames.size(); ++row) {
        const QString &name = pageNames[row];
        // Row 3 with name n gives "Page0003:n;n;", the name written twice.
        lines << QStringLiteral("Page") + zeroPadText(row, 4) + QLatin1Char(':') + name + QLatin1Char(';') + name
                     + QLatin1Char(';');
    }
    return lines;
}

QString blankProjectLine()
{
    // The list line of a project with one page, whose three fields all hold the black colour text.
    return QStringLiteral("Page0000:") + blackColor + QLatin1Char(';') + blackColor + QLatin1Char(';') + blackColor
           + QLatin1Char(';');
}

}  // namespace kestrune
