// Writes the seeds of the fuzz targets whose inputs the designer itself makes: the flash
// images of emulator_run, the widget lines of kind_lines and the project folders of
// project_open. A small project is made with the designer's library (widgets created by
// their kinds' Add operations and edited in their work records, pages written, the flash
// image built, the project saved), and its files become the seeds.
//
//     build/tests/fuzz_seed_maker fuzz/corpus
//
// It writes seed_* files only; the other files of the corpus stay.

#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsave.h"
#include "designer/project/projectsettings.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "shared/dialogs.h"
#include "tests/designer/flash/buildfixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

using namespace kestrune;

namespace {

constexpr int kIconCount = 21;

QString iconName(int id)
{
    return QStringLiteral("%1_pic.png").arg(id, 4, 10, QLatin1Char('0'));
}

// A small numbered picture of its own colour with a lighter diagonal.
QImage iconPicture(int id)
{
    const int width = id >= 14 ? 6 : 4 + id % 3;
    QImage picture(width, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, x == y % width ? qRgb(255, 255, 255) : qRgb(id * 12, 200 - id * 8, 60 + id * 9));
    return picture;
}

// The line of a widget of the kind made by its Add operation at rect, then changed in
// the kind's work record as the property table would; empty when it cannot be made.
QString created(QLabel &canvas, const char *prefix, const QRect &rect, quint16 *nextAddress,
                const std::function<void()> &edit = {})
{
    const KindDescriptor *kind = kindByPrefix(QLatin1String(prefix));
    if (!kind || !kind->createWidget || !kind->workRecordLine)
        return QString();
    NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = rect;
    request.nextWriteAddress = nextAddress;
    if (kind->createWidget(request) != 1)
        return QString();
    if (edit)
        edit();
    return kind->workRecordLine();
}

bool writeSeed(const QString &corpus, const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = corpus + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/seed_") + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The files of a project folder in the project_open input form: "@@ <path>" lines, each
// followed by the file's bytes. Files whose path does not pass `keep` are left out.
// So that the seeds do not change from run to run, the folder's own path in a file (the
// recovery file names snapshots by their full path) becomes stablePath, and the time stamp
// of the settings file a fixed one.
QByteArray folderPieces(const QString &folder, const std::function<bool(const QString &)> &keep)
{
    const QByteArray stablePath("/tmp/pelmora-project");
    const QRegularExpression stamp(QStringLiteral("compileDateTime:[^\r\n]*"));
    QStringList paths;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    QByteArray out;
    for (const QString &path : qAsConst(paths)) {
        if (!keep(path))
            continue;
        QByteArray bytes = buildtest::fileBytes(folder + QLatin1Char('/') + path);
        bytes.replace(folder.toUtf8(), stablePath);
        if (path.endsWith(QLatin1String(".ini")))
            bytes = QString::fromUtf8(bytes).replace(stamp, QStringLiteral("compileDateTime:2026-01-02 03:04:05")).toUtf8();
        out += "@@ " + path.toUtf8() + '\n' + bytes + '\n';
    }
    return out;
}

// A script of emulator_run: flags, then five steps of kind, a, b.
QByteArray script(quint8 flags, std::initializer_list<quint8> steps)
{
    QByteArray out(1, char(flags));
    for (quint8 b : steps)
        out.append(char(b));
    out.append(QByteArray(16 - out.size(), '\0'));
    return out.left(16);
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    pelmora::dialogs::setHandler([](QWidget *, const pelmora::dialogs::Request &) { return pelmora::dialogs::Answer(); });

    buildtest::Project project;
    QDir().mkpath(project.path(QStringLiteral("Icon")));
    for (int id = 0; id < kIconCount; ++id)
        iconPicture(id).save(project.path(QStringLiteral("Icon/") + iconName(id)), "PNG");

    // Page 0: one widget of every built kind; page 1: a label and a number.
    QLabel canvas;
    canvas.resize(320, 240);
    quint16 address = 0x100;
    QStringList page0;
    QStringList page1;
    QMap<QString, QStringList> kindLines;
    const auto add = [&](QStringList &page, const char *prefix, const QRect &rect,
                         const std::function<void()> &edit = {}) {
        const QString line = created(canvas, prefix, rect, &address, edit);
        if (line.isEmpty()) {
            std::fprintf(stderr, "cannot make a %s\n", prefix);
            std::exit(1);
        }
        page << line;
        kindLines[QLatin1String(prefix)] << line;
    };
    // The page header lines as the page's property table writes them.
    const auto header = [](int id, const QString &name, const QString &colour) {
        PageProperties page;
        page.pageId = id;
        page.name = name;
        page.pageColor = colour;
        return pageHeaderLine(page);
    };
    page0 << header(0, QStringLiteral("Main"), QStringLiteral("RGBColor(0,0,0)"));
    add(page0, "label", QRect(4, 4, 100, 20));
    add(page0, "number", QRect(4, 28, 80, 20));
    add(page0, "textroll", QRect(110, 4, 100, 20), [] { textroll_workRecord.fontColor = 0xFFFF00; });
    // A pngNumber over the digit pictures 0-11 showing the value with its digits and alignment.
    const auto pngNumberOf = [](int integerDigits, int decimalDigits, const char *alignment, const char *leadingZero,
                                const char *value) {
        return [=] {
            PngNumberRecord &r = pngNumber_workRecord;
            r.firstIcon = iconName(0);
            r.lastIcon = iconName(11);
            r.integerDigit = quint8(integerDigits);
            r.decimalDigit = quint8(decimalDigits);
            r.alignment = QLatin1String(alignment);
            r.leadingZero = QLatin1String(leadingZero);
            r.defaultNumber = QLatin1String(value);
        };
    };
    add(page0, "pngNumber", QRect(4, 60, 80, 8), pngNumberOf(4, 1, "Left", "Disable", "-30.5"));
    add(page0, "RTC", QRect(4, 80, 200, 8), [] {
        RTC_workRecord.firstIcon = iconName(0);
        RTC_workRecord.lastIcon = iconName(13);
    });
    add(page0, "RTC", QRect(210, 80, 10, 8), [] {
        RTC_workRecord.firstIcon = iconName(0);
        RTC_workRecord.lastIcon = iconName(20);
        RTC_workRecord.displayFormat = QStringLiteral("Week");
    });
    add(page0, "uitimer", QRect(4, 100, 60, 8), [] {
        uitimer_workRecord.firstIcon = iconName(0);
        uitimer_workRecord.lastIcon = iconName(10);
        uitimer_workRecord.countMode = QStringLiteral("-");
    });
    add(page0, "qrcode", QRect(200, 120, 0, 0), [] { qrcode_workRecord.content = QStringLiteral("pelmora"); });
    page1 << header(1, QStringLiteral("Second"), QStringLiteral("RGBColor(0,0,64)"));
    add(page1, "label", QRect(10, 10, 120, 20), [] { label_workRecord.defaultText = QStringLiteral("second"); });
    add(page1, "number", QRect(10, 40, 80, 20));
    add(page1, "pngNumber", QRect(10, 70, 60, 8), pngNumberOf(3, 0, "Right", "Enable", "7"));

    // kind_lines: the lines of each kind as the designer wrote them.
    bool ok = true;
    for (auto it = kindLines.cbegin(); it != kindLines.cend(); ++it)
        ok = writeSeed(corpus, QStringLiteral("kind_lines"), it.key(), (it.value().join(QStringLiteral("\r\n")) + "\r\n").toUtf8()) && ok;
    ok = writeSeed(corpus, QStringLiteral("kind_lines"), QStringLiteral("page"), (page0.join(QStringLiteral("\r\n")) + "\r\n").toUtf8()) && ok;

    // The project: two colour pages, a 320 x 240 panel, the font of the build tests.
    project.session.pageInfoList = QStringList{QStringLiteral("Page0000:RGBColor(0,0,0);Main;RGBColor(0,0,0);"),
                                     QStringLiteral("Page0001:RGBColor(0,0,64);Second;RGBColor(0,0,64);")};
    project.session.fillPageTable();
    project.session.currentPageIndex = 0;
    project.writePage(QStringLiteral("0000"), page0);
    project.writePage(QStringLiteral("0001"), page1);
    project.writeFont(0, buildtest::asciiFont());

    // emulator_run: the image upright and turned, each with scripts of touches, ticks and writes.
    struct Build {
        const char *name;
        int rotation;
    };
    for (const Build &b : {Build{"upright", 0}, Build{"turned", 1}}) {
        BuildOptions options = project.options();
        options.panelWidth = 320;
        options.panelHeight = 240;
        options.rotation = b.rotation;
        const BuildResult result = project.build(options);
        const QByteArray image = project.image();
        if (!result.ok || image.isEmpty()) {
            std::fprintf(stderr, "build failed: %s\n", qPrintable(result.failures.join(QLatin1Char('\n'))));
            return 1;
        }
        const QString name = QLatin1String(b.name);
        // Ticks and seconds: the textroll scrolls, the RTC and uitimer count.
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_ticks"),
                       script(0, {2, 50, 0, 3, 0, 0, 2, 60, 0, 3, 0, 0, 2, 100, 0}) + image) && ok;
        // Variable writes to the widgets' addresses (0x100 on), short and long.
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_writes"),
                       script(0, {0x14, 0x00, 0x41, 0x04, 0x0A, 0x30, 0x0C, 0x14, 0x61, 0x04, 0x20, 0x07, 2, 60, 0})
                           + image) && ok;
        if (b.rotation == 0) {
            // Touches, a key, the backlight and a switch to the second page.
            ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_touch_pages"),
                           script(1, {0, 40, 30, 1, 0, 0, 6, 2, 0, 5, 0, 32, 7, 0, 1}) + image) && ok;
        }
    }

    // project_open: the project saved by the designer, with and without a recovery state.
    ProjectSettings settings;
    settings.lineEdit_XSIZE = QStringLiteral("320");
    settings.lineEdit_YSIZE = QStringLiteral("240");
    project.session.pageLines = page0;
    if (!saveProject(project.session, settings)) {
        std::fprintf(stderr, "the project was not saved\n");
        return 1;
    }
    const QString folder = project.dir.path();
    // The build's outputs are not part of what a project folder is opened from.
    const auto projectFile = [](const QString &path) {
        return !path.endsWith(QLatin1String(".bin")) || path.startsWith(QLatin1String("FontBin/"));
    };
    const auto sources = [&](const QString &path) {
        return (path.endsWith(QLatin1String(".uiprj")) || path.endsWith(QLatin1String(".ini"))
                || path.startsWith(QLatin1String("Plugin/Page")) || path.startsWith(QLatin1String("FontBin/"))
                || path.startsWith(QLatin1String("Icon/000")))
            && projectFile(path);
    };
    ok = writeSeed(corpus, QStringLiteral("project_open"), QStringLiteral("saved"), folderPieces(folder, sources)) && ok;
    // An interrupted run: a snapshot of the second page recorded as its newest state and
    // that page shown last.
    project.session.backupFilePath = folder + QStringLiteral("/backup.txt");
    clearRecoveryFile(project.session.backupFilePath);
    project.session.currentPageIndex = 1;
    project.session.pageLines = page1 + QStringList{page0.at(1)};
    saveCfbSnapshot(project.session, 1);
    saveLastPage(folder + QLatin1Char('/'), 1);
    const auto restore = [&](const QString &path) {
        return (path.endsWith(QLatin1String(".uiprj")) || path.endsWith(QLatin1String(".ini"))
                || path.startsWith(QLatin1String("Plugin/")) || path == QLatin1String("backup.txt"))
            && projectFile(path);
    };
    ok = writeSeed(corpus, QStringLiteral("project_open"), QStringLiteral("restore"), folderPieces(folder, restore)) && ok;
    return ok ? 0 : 1;
}
