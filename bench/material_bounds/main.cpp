// Builds a one-page project with "OTA Update Addr" on whose Addr_Info.txt holds a block end
// far beyond the flash (Text_EndAddr:99999999999 unless another end is given), as a project
// opened with such a file builds it. Prints how long the build took, whether it failed and
// with what, and the largest file it left in the project folder: the build is to fail
// within two seconds and write no large file.
// Usage: bench_material_bounds [end address]
#include "bench/benchproject.h"
#include "designer/flash/flashbuild.h"
#include "designer/common/designerstate.h"
#include "designer/project/materialaddress.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kestrune;

namespace {

void makeProject(const QString &folder, ProjectSession &session)
{
    startBenchProject(folder);
    const QString header = QStringLiteral("Page0000:RGBColor(0,0,0);P;RGBColor(0,0,0);");
    LabelRecord l;
    l.objectName = l.name = QStringLiteral("label_0");
    l.writeAddr = 0x100;
    l.x = 20;
    l.y = 20;
    l.w = 100;
    l.h = 30;
    l.defaultText = QStringLiteral("OTA");
    QString line;
    label_toCfgLine(line, l);
    session.pageInfoList << header;
    writePageCfg(session, pageCfgPath(projectDir, QStringLiteral("0000")), {header, line});
    session.fillPageTable();
    session.currentPageIndex = 0;
}

// The largest regular file below folder, in bytes.
qint64 largestFile(const QString &folder, QString *name)
{
    qint64 largest = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.size() > largest) {
            largest = info.size();
            *name = info.fileName();
        }
    }
    return largest;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString end = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("99999999999");
    QTemporaryDir dir;
    QTemporaryDir programs;
    ProjectSession session;
    session.programDirOverride = programs.path();
    makeProject(dir.path(), session);
    NullLog quiet;

    BuildOptions options;
    options.fixedTime = true;
    options.fixedDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    options.materialAddressMode = true;
    options.reserveKB.fill(QStringLiteral("1024"));
    // A first build lays the blocks out and writes Addr_Info.txt; the file then gets the
    // far end and is read back as opening the project reads it.
    BuildState first(session, options, quiet);
    MaterialAddressTable table = makeFlashBin(first).materialTable;
    table.blocks[size_t(kMaterialBlockCount - 1)].endAddr = end;
    if (!writeMaterialAddrFile(table, projectDir))
        return 1;
    readMaterialAddrFile(options.materialTable, projectDir);

    QElapsedTimer timer;
    timer.start();
    BuildState state(session, options, quiet);
    const BuildResult result = makeFlashBin(state);
    const qint64 ms = timer.elapsed();
    QString name;
    const qint64 largest = largestFile(dir.path(), &name);
    QTextStream out(stdout);
    out << "Text_EndAddr " << end << ": build " << (result.ok ? "made an image" : "failed") << " in " << ms
        << " ms\n";
    for (const QString &failure : result.failures)
        out << "  " << failure << '\n';
    out << "largest file left in the project: " << name << ", " << largest << " bytes\n";
    return 0;
}
