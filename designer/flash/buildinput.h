#pragma once
// What a flash image build takes of the designer when it is set up: the project folder,
// the project stamp, the programs' folder, the page list and every page file's records,
// loaded once. The build reads the designer's state only through this value, so the
// window may go on changing its state while a build runs.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

class ProjectSession;
class StorageLog;

// One page of the page table: "Page" + its id, and its page file's records.
struct BuildPage {
    QString name;
    QStringList lines;
    bool readOk = false;  // false: the page file could not be read (lines is then empty)
};

struct BuildInput {
    QString projectDir;            // ends in "/"
    QString programDir;            // the folder of the hand-over file currentbin_path.ini
    quint32 projectStamp = 0;
    // Where reading and writing page files reports (the session's log); never null.
    StorageLog *pageFileLog = nullptr;
    QStringList pageInfoList;      // the entries of the page list (.uiprj)
    QVector<BuildPage> pages;      // in page-table order

    QString pageFilePath(const BuildPage &page) const
    {
        return projectDir + QStringLiteral("Plugin/") + page.name + QStringLiteral(".cfg");
    }
};

// The session's page table and page list, the designer's project folder and the page
// files as they are now.
BuildInput captureBuildInput(const ProjectSession &session);

}  // namespace kestrune
