/*
 * Snapshots what a build needs from the session and the designer's project folder. It then reads
 * each page's .cfg file once, in page-name order. The path of each page file is built from the
 * projectDir just stored. The log pointer refers to the session's own log, which the snapshot
 * shares rather than copies.
 */
#include "designer/flash/buildinput.h"

#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"

namespace kestrune {

BuildInput captureBuildInput(const ProjectSession &session)
{
    BuildInput input;
    input.projectDir = projectDir;
    input.programDir = session.programDir();
    input.projectStamp = session.projectStamp;
    input.pageFileLog = &session.log();
    input.pageInfoList = session.pageInfoList;
    const QStringList names = pageNameList(session);
    input.pages.reserve(names.size());
    for (const QString &name : names) {
        BuildPage page;
        page.name = name;
        // This must follow the projectDir and pageFileLog assignments, because pageFilePath and
        // the log are both read here. readOk records whether the read succeeded.
        page.lines = readPageCfgLines(input.projectStamp, *input.pageFileLog, input.pageFilePath(page), &page.readOk);
        input.pages.append(page);
    }
    return input;
}

}  // namespace kestrune
