// The entries that run whole parts of the programs: Vimbrel loading and running an image,
// every kind's lines through the canvas and the build, a project folder opened as the
// designer opens it, and Vimbrel's variable lists.
#include "fuzz/entries.h"

#include "fuzz/entrysupport.h"

#include "designer/flash/elementcompilers.h"
#include "designer/common/designerstate.h"
#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageload.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "designer/project/storagelog.h"
#include "designer/kinds/kinds.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagelinehelpers.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/frameloop.h"
#include "emulator/window/imagefile.h"
#include "emulator/window/variablerows.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "shared/pathparts.h"
#include "shared/settingsblock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <vector>

namespace pelmora::fuzz {

namespace {

// --- emulator_run -------------------------------------------------------------------------

constexpr int kRunScriptSize = 16;

// The host time every run starts at, so that the RTC and timers draw the same each time.
QDateTime runHostTime()
{
    return QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0));
}

// One step of a run as the window would queue it: kind in bits 0-2 of the first byte.
QVector<vimbrel::EngineRequest> scriptedRequests(quint8 kind, quint8 a, quint8 b)
{
    using vimbrel::EngineRequest;
    const quint16 width = qMax<quint16>(vimbrel::engine.screenWidth, 1);
    const quint16 height = qMax<quint16>(vimbrel::engine.screenHeight, 1);
    switch (kind & 7) {
    case 0:
        return {EngineRequest::touchDown(a * width / 256, b * height / 256)};
    case 1:
        return {EngineRequest(EngineRequest::TouchUp)};
    case 2:
        return {EngineRequest(EngineRequest::DeviceTick, 0, a)};
    case 3:
        return {EngineRequest(EngineRequest::SecondTick)};
    case 4: {
        // A user variable: bits 4-7 the address's high byte over 0x100, bit 3 a long write.
        QByteArray bytes((kind & 8) ? 32 : 2, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(b + i);
        return {EngineRequest::variableWrite(quint16(0x100 * (kind >> 4) + a), bytes)};
    }
    case 5: {
        // A system variable, stored and then acted on, as the variable table does.
        const quint16 address = quint16(0x7001 + (a & 0x3F));
        return {EngineRequest::variableWrite(address, QByteArray(1, '\0') + char(b)),
                EngineRequest(EngineRequest::SystemVariableWrite, address)};
    }
    case 6:
        return {EngineRequest::key(a % 6 == 5 ? 0xFF : a % 6)};
    default:
        return {EngineRequest::variableWrite(0x7000, QByteArray(1, '\0') + char(b % 8)),
                EngineRequest(EngineRequest::PageSwitch, 0x7000)};
    }
}

// --- kind_lines ---------------------------------------------------------------------------

// A project folder for the previews: numbered pictures in Icon/ and one ASCII font in
// FontBin/, made once per process.
const QString &kindProjectFolder()
{
    static const QString folder = [] {
        const QString path = scratchFolder() + QStringLiteral("kinds/");
        QDir().mkpath(path + QStringLiteral("Icon"));
        QDir().mkpath(path + QStringLiteral("FontBin"));
        for (int id = 0; id < 21; ++id) {
            QImage picture(6 + id % 3, 8, QImage::Format_RGB32);
            picture.fill(qRgb(id * 12, 255 - id * 12, 40));
            picture.save(path + QStringLiteral("Icon/%1_pic.png").arg(id, 4, 10, QLatin1Char('0')), "PNG");
        }
        namespace fb = pelmora::fontbin;
        fb::Header header;
        header.tag[0] = 'A';
        header.tag[1] = 'S';
        header.width = 8;
        header.height = 16;
        header.startCode = 0x20;
        header.endCode = 0x7E;
        for (int i = 0; i < 95; ++i)
            header.asciiWidths[i] = quint8(3 + i % 6);
        QByteArray font = fb::serializeHeader(header);
        const qint64 size = fb::expectedFileSize(header);
        for (qint64 i = font.size(); i < size; ++i)
            font.append(char(i * 37));
        QFile file(path + QStringLiteral("FontBin/00_Font16.bin"));
        if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size())
            std::abort();
        return path;
    }();
    return folder;
}

// --- project_open -------------------------------------------------------------------------

// The folder an input's files are written to; emptied before every input.
QString projectFolder()
{
    return scratchFolder() + QStringLiteral("project/");
}

// A piece's name as a path inside the project folder, as the programs take a name read from
// a file (a backslash is a character of the name), of at most 64 characters and no ":".
bool safePieceName(const QString &name)
{
    return pelmora::isNameInsideFolder(name) && !name.contains(QLatin1Char(':')) && name.size() <= 64;
}

}  // namespace

// Vimbrel loading and running a flash image: 16 script bytes, then the image. Script byte
// 0: bit 0 seals the settings block again so that a changed block passes the check;
// bytes 1-15: five steps of three bytes (kind, a, b), each applied as the window queues it
// and followed by a frame. One engine serves every input: the element runtime and the
// engine state are put back to their start before each, as before the program loads an
// image, so every input runs the same way.
int emulatorRun(const std::uint8_t *data, std::size_t size)
{
    QByteArray script = bytesOf(data, qMin<std::size_t>(size, kRunScriptSize));
    script.append(QByteArray(kRunScriptSize - script.size(), '\0'));
    QByteArray image = size > kRunScriptSize ? bytesOf(data + kRunScriptSize, size - kRunScriptSize) : QByteArray();
    namespace block = pelmora::settingsblock;
    if ((quint8(script[0]) & 1) && image.size() >= block::kImageOffset + block::kSize) {
        QByteArray settings = image.mid(block::kImageOffset, block::kSize);
        pelmora::sealSettingsBlock(settings, pelmora::defaultProjectKey);
        image.replace(block::kImageOffset, block::kSize, settings);
    }

    vimbrel::elements::prepareForImage();
    vimbrel::installPageOps(nullptr);
    vimbrel::engine.flashImage = image;
    vimbrel::engine.imageCheckFailed = vimbrel::settingsBlockGenuine(image) ? 0 : 1;
    vimbrel::FrameOutput output;
    int frames = 0;
    output.frame = [&frames](const QImage &) { ++frames; };
    if (!vimbrel::engineStartUp(output, runHostTime()))
        return 0;
    vimbrel::runFrame(output);
    for (int step = 1; step + 2 < kRunScriptSize; step += 3) {
        QVector<vimbrel::EngineRequest> requests =
            scriptedRequests(quint8(script[step]), quint8(script[step + 1]), quint8(script[step + 2]));
        // A touch released within the same requests waits for the next frame, as it does
        // in the program.
        while (!requests.isEmpty()) {
            requests = requests.mid(vimbrel::applyRequests(requests));
            vimbrel::runFrame(output);
        }
    }
    return 0;
}

// Configuration lines of widgets, one per input line, as the designer handles them: the
// canvas restores the widget of a line (placement, the preview its redraw rule draws),
// the property table loads it into the work record and writes it again, and the flash
// build reads its fields, rewrites its overlap group and compiles its page and vice
// elements, upright and turned.
int kindLines(const std::uint8_t *data, std::size_t size)
{
    kestrune::projectDir = kindProjectFolder();
    const QImage scratch(40, 40, QImage::Format_ARGB32);
    std::vector<uchar> element(pelmora::flash::kElementScratchSize);
    static const kestrune::BuildFont font = [] {
        const kestrune::FontFileInfo info = kestrune::fontInfoById(0);
        return kestrune::BuildFont{info.width, info.height, info.encoding};
    }();
    for (const QString &line : textLines(bytesOf(data, size))) {
        const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
        if (!match.kind)
            continue;
        const kestrune::KindDescriptor &kind = *match.kind;
        kestrune::WidgetPlacement place;
        if (kind.readPlacement && !kind.readPlacement(line, &place))
            continue;
        kestrune::previewOfLine(kind, kind.redrawRule, line, scratch);
        if (kind.loadWorkRecord && kind.workRecordLine) {
            kind.loadWorkRecord(line);
            kestrune::previewOfWorkRecord(kind, kind.lookRule, scratch);
            kind.workRecordLine();
        }
        const kestrune::KindBuildOps *ops = kestrune::kindBuildOps(kind.prefix);
        if (!ops)
            continue;
        QString compiled = line;
        kestrune::WidgetFields fields;
        if (ops->readFields && ops->readFields(line, &fields) && ops->withOverlay)
            compiled = ops->withOverlay(line, fields.overlay);
        for (int rotation : {0, 1}) {
            pelmora::elements::ParameterArea area;
            kestrune::CompileContext context;
            context.area = &area;
            context.screenRotation = rotation;
            context.pagePictureWidth = context.vicePageWidth = rotation ? 480 : 800;
            context.pagePictureHeight = context.vicePageHeight = rotation ? 800 : 480;
            context.fontCount = 1;
            context.fonts[0] = font;
            if (ops->compilePage)
                ops->compilePage(element.data(), compiled, context);
            if (ops->compileVicePage)
                ops->compileVicePage(element.data(), compiled, context);
        }
    }
    return 0;
}

// A project folder opened as the designer opens it. The input holds the folder's files,
// each after a line "@@ <path in the folder>"; bytes before the first such line are left
// out. The project file is the first piece whose name ends in ".uiprj" (none: a project
// file that is missing). The steps follow the window's: the version check, the page list,
// the page files that do not read under the key, the recovery file, a page file made for
// every listed page that has none, the settings file, the first page's background, the
// rolling copies, then the first page read for the editor with its lines checked, its
// static texts refreshed and every widget restored on the canvas.
int projectOpen(const std::uint8_t *data, std::size_t size)
{
    const QString folder = projectFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QString uiprj = folder + QStringLiteral("missing.uiprj");
    bool uiprjFound = false;
    const QByteArray bytes = bytesOf(data, size);
    const QByteArray marker("@@ ");
    int at = bytes.startsWith(marker) ? 0 : bytes.indexOf("\n" + marker);
    if (at > 0)
        ++at;
    int pieces = 0;
    while (at >= 0 && pieces < 32) {
        const int nameEnd = bytes.indexOf('\n', at);
        if (nameEnd < 0)
            break;
        const QString name = QString::fromUtf8(bytes.mid(at + marker.size(), nameEnd - at - marker.size())).trimmed();
        int next = bytes.indexOf("\n" + marker, nameEnd);
        const QByteArray content = bytes.mid(nameEnd + 1, next < 0 ? -1 : next - nameEnd - 1);
        at = next < 0 ? -1 : next + 1;
        if (!safePieceName(name))
            continue;
        ++pieces;
        const QString path = folder + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        if (!uiprjFound && name.endsWith(QLatin1String(".uiprj"))) {
            uiprj = path;
            uiprjFound = true;
        }
    }

    kestrune::resetDesignerState();
    kestrune::resetResourceLists();
    kestrune::ProjectSession session;
    kestrune::StringListLog log;
    session.setLog(&log);
    session.programDirOverride = scratchFolder();
    if (!kestrune::checkUiprjVersion(session, uiprj))
        return 0;
    const kestrune::PageListRead list = kestrune::readPageList(session, uiprj);
    if (list.status != kestrune::PageListRead::Ok)
        return 0;
    const QString projectDir = kestrune::dirPartOfPath(uiprj);
    if (!kestrune::unreadablePageFiles(session, projectDir, list.lines).isEmpty())
        return 0;
    session.backupFilePath = projectDir + QStringLiteral("backup.txt");
    const bool restoring = QFileInfo::exists(session.backupFilePath);
    session.backupRestoreMode = restoring ? 1 : 0;
    if (!restoring)
        kestrune::clearRecoveryFile(session.backupFilePath);
    kestrune::resetSnapshotCounters(session);
    session.pageInfoList = list.lines;
    kestrune::projectFilePath = uiprj;
    kestrune::projectDir = projectDir;
    const int pages = session.pageInfoList.size();
    for (const QString &line : qAsConst(session.pageInfoList)) {
        kestrune::applyPageInfoLine(session.pageProperties, line);
        const QString cfg = kestrune::pageFileOfId(projectDir, session.pageProperties.pageId);
        if (!QFileInfo::exists(cfg))
            kestrune::writePageCfg(session, cfg, QStringList());
    }
    kestrune::fontBinFiles = kestrune::listFontBins(projectDir + QStringLiteral("FontBin/"));
    kestrune::ProjectSettings settings;
    settings.startPageCount = pages;
    kestrune::SettingsReaction reaction;
    reaction.chipTypeChanged = [](kestrune::ProjectSettings &, int) {};
    reaction.icTypeChange = [](int) {};
    kestrune::readProjectIni(session, settings, reaction);
    const kestrune::ProjectScreen screen = kestrune::projectScreenOf(settings);
    kestrune::designWidth = screen.designWidth;
    kestrune::designHeight = screen.designHeight;
    const int firstRow = restoring ? kestrune::loadLastPage(projectDir, pages) : 0;
    kestrune::applyPageInfoLine(session.pageProperties, session.pageInfoList.value(firstRow));
    kestrune::pageBackgroundImage(projectDir, session.pageProperties, kestrune::designWidth, kestrune::designHeight,
                                  log);
    kestrune::writeRollingBackups(session, projectDir, pages);
    QString pagePath = kestrune::pageFileOfRow(projectDir, firstRow);
    if (restoring) {
        const QString recorded = kestrune::backupLineOfPage(session.backupFilePath, firstRow);
        if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
            pagePath = recorded;
    }
    const kestrune::PageRead read = kestrune::readPageForEditor(session, pagePath);
    if (!read.replacesPage())
        return 0;
    QStringList lines = read.lines;
    kestrune::checkWidgetNames(lines, log);
    const QString constantTexts = projectDir + QStringLiteral("Constant_text.csv");
    const QImage scratch(40, 40, QImage::Format_ARGB32);
    for (QString &line : lines) {
        if (line.startsWith(QLatin1String("Page:"))) {
            kestrune::applyPageHeaderLine(session.pageProperties, line, log);
            continue;
        }
        line = kestrune::refreshStaticLabelLine(line, constantTexts);
        const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
        kestrune::WidgetPlacement place;
        if (match.kind && match.kind->readPlacement && match.kind->readPlacement(line, &place)) {
            kestrune::previewOfLine(*match.kind, match.kind->redrawRule, line, scratch);
            kestrune::restoredPicture(*match.kind, line, place, 1.0f, scratch);
        }
    }
    if (!restoring)
        kestrune::deleteCfbFiles(projectDir);
    return 0;
}

// Vimbrel's variable table reading the designer's lists: TouchWidget.csv, a NUL byte,
// then DisplayWidget.csv (no NUL: the input is the display list, the touch list a header).
int variableLists(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const int split = bytes.indexOf('\0');
    const QByteArray touch = split >= 0 ? bytes.left(split) : QByteArray("PageID,WidgetName,Name    ,WriteAddr,Length,\n");
    const QByteArray display = split >= 0 ? bytes.mid(split + 1) : bytes;
    const QString touchPath = scratchFile(QStringLiteral("TouchWidget.csv"), touch);
    const QString displayPath = scratchFile(QStringLiteral("DisplayWidget.csv"), display);
    vimbrel::listVariableRows(touchPath, displayPath);
    return 0;
}

}  // namespace pelmora::fuzz
