#pragma once
// A project folder in a temporary folder with page files written from kind records, for
// the tests of the next free write address, the address header and the clean-up.
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "tests/support/recordlines.h"

#include <QDir>
#include <QFile>
#include <QStandardItem>
#include <QTemporaryDir>

namespace kestrune::test {

struct CheckProject {
    QTemporaryDir dir;
    ProjectSession session;

    CheckProject()
    {
        resetDesignerState();
        projectDir = dir.path() + QStringLiteral("/");
        QDir(projectDir).mkdir(QStringLiteral("Plugin"));
    }

    // Appends a page row with the four-digit id and writes its page file.
    bool addPage(const QString &id4, const QStringList &widgetLines)
    {
        session.pageTableModel.appendRow({new QStandardItem(id4), new QStandardItem(QStringLiteral("page"))});
        return writePageCfg(session, pageCfgPath(projectDir, id4), QStringList{QStringLiteral("Page:x;")} + widgetLines);
    }

    // Creates an empty file (and its folders) below the project folder.
    bool touch(const QString &relative) const
    {
        QDir().mkpath(QFileInfo(projectDir + relative).path());
        QFile file(projectDir + relative);
        return file.open(QIODevice::WriteOnly);
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(projectDir + relative); }
};

}  // namespace kestrune::test
