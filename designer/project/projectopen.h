#pragma once
// What opening a project and making a new one do with files, without the window: the
// page list read and checked before anything is changed, the page files that cannot be
// read under the project's key, the two rolling copies of every page file, the page's
// background picture, and the page list a folder of numbered pictures makes.

#include "designer/project/pageproperties.h"
#include "designer/project/projectsettings.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;
class StorageLog;

struct PageListRead {
    enum Status { Ok, Illegal, Unreadable, NoLines };
    Status status = Unreadable;
    QStringList lines;
};

// Reads a page list (.uiprj): packed under the session's stamp, or plain text (UTF-8, or
// GBK when not valid UTF-8). Logs "crc_ok = " and the check, and every plain line; a
// line whose page id is negative is left out with the warning "Error page ID ..." .
// Illegal: "This is illegal uiprj" (packed with another key, or damaged). Unreadable:
// "Can't open this file: " in the log. NoLines: no page line kept ("This is a null uiprj"
// for a plain list).
PageListRead readPageList(ProjectSession &session, const QString &path);

// The page file of a page id and of a row.
QString pageFileOfId(const QString &projectFolder, int pageId);
QString pageFileOfRow(const QString &projectFolder, int row);

// The page files of the list (by page id and by row) that exist but do not read under the
// session's stamp: packed with another key, or cut short. A symbolic link at a page file's
// name is a missing file, not an unreadable one: it is not read and not listed.
QStringList unreadablePageFiles(const ProjectSession &session, const QString &projectFolder,
                                const QStringList &pageInfoList);

// The rolling copy a page file goes to: ".bak1" when it is missing, else ".bak" when it is
// missing, else the older of the two (".bak" when its time is earlier, ".bak1" otherwise).
QString rollingBackupTarget(const QString &pagePath);
// Copies every row's page file that holds at least one record to its rolling copy. The
// copy is the page file's bytes, so it reads back exactly as the page file does. A page
// file that is a symbolic link is not read and gets no copy ("Not read: " + the refusal
// in the session's log).
void writeRollingBackups(const ProjectSession &session, const QString &projectFolder, int rowCount);

// The screen of a project's settings: the panel XSIZE x YSIZE, and the design size, the
// panel exchanged for rotations 1 and 3 (rotation: the index 1 to 3, else 0). A side that is
// no panel size (panelSideOf; readProjectIni never leaves one) gives the default 800 x 480.
struct ProjectScreen {
    int panelWidth = 800;
    int panelHeight = 480;
    int designWidth = 800;
    int designHeight = 480;
    quint8 rotation = 0;
};
ProjectScreen projectScreenOf(const ProjectSettings &settings);

// The page's background at its own size: its picture from "Picture/" (the image reader,
// then the ".bmp" reader; "Open fail:" + path in the log and opaque black of the design
// size when neither reads it), or the design size filled with its colour (black when it
// names none). A picture name that resourceFilePath refuses (one that leaves Picture/ or
// passes a symbolic link below it) is not read: "Page picture " + the refusal in the log,
// then the page is shown as one whose picture cannot be read. The design size is held to
// 1..kMaxPanelSide a side. The one loader of a page's background: the canvas, the page
// previews and the adjustment dialog all take it from here.
QImage pageBackgroundImage(const QString &projectFolder, const PageProperties &page, int designWidth,
                           int designHeight, StorageLog &log);
// The page's picture as the page picture row of the property editor shows it after a pick:
// the picture, read as pageBackgroundImage reads it; when it cannot be read, the empty name
// and a refused name included, "Open fail:" + projectFolder + "Picture/" + the name in the
// log (after the refusal line of a refused name) and opaque black of the design size. The
// empty name is no page colour here, and neither it nor a refused name is handed to a reader.
QImage pagePictureRowImage(const QString &projectFolder, const PageProperties &page, int designWidth,
                           int designHeight, StorageLog &log);

// The project folder for a picture folder: a trailing "Picture/" component taken off
// ("/p/demo/Picture/" -> "/p/demo/"); any other folder is kept.
QString projectFolderOfPicture(const QString &pictureFolder);

// For a folder of numbered pictures (walked with its sub-folders; names "*.jpeg", "*.jpg",
// "*.bmp", "*.png", paths relative to the folder): the name of every page from 0 to the
// highest number, the last picture found for a number, "RGBColor(0,0,0)" for a number
// without one. Empty when no picture is numbered.
QStringList numberedPicturePages(const QString &folder);
// The page list lines of those names: "Page" + row4 + ":" + name + ";" + name + ";".
QStringList pageListOfPictures(const QStringList &pageNames);
// The page list of a blank project.
QString blankProjectLine();

}  // namespace kestrune
