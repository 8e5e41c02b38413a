/*
 * Sets up a build-test project in a temporary folder, with a separate temporary programs folder
 * that receives the hand-over file. labelLine and numberLine render widget lines through the
 * kinds' own toCfgLine functions, writePage saves them as page files through the session, and
 * writeFont places font bins under FontBin. build wraps the session and options in a BuildState
 * whose showMessage appends "title|text" to messages, runs makeFlashBin, and image reads the
 * Pelmora_Flash.bin it leaves. The tests call setPages before writing pages and building.
 */
#include "tests/designer/flash/buildfixture.h"

#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "tools/fontmaker/fontmaking.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace kestrune;
using namespace glyvar;

namespace buildtest {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so callers check isEmpty rather than an
    // error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString labelLine(const LabelFields &s)
{
    LabelRecord r;
    r.slot = quint16(s.slot);
    r.objectName = QStringLiteral("label_") + QString::number(s.slot);
    r.name = r.objectName;
    r.x = qint16(s.x);
    r.y = qint16(s.y);
    r.w = qint16(s.w);
    r.h = qint16(s.h);
    r.writeAddr = quint16(s.writeAddr);
    r.wordLength = quint16(s.wordLength);
    r.fontID = quint8(s.fontId);
    r.defaultText = s.text;
    r.overlay = s.overlay;
    r.multiLanguage = quint8(s.multiLanguage);
    r.fontColor = s.colour;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

QString numberLine(int slot, int x, int y, int writeAddr, quint16 overlay, quint32 colour)
{
    NumberRecord r;
    r.slot = quint16(slot);
    r.objectName = QStringLiteral("number_") + QString::number(slot);
    r.name = r.objectName;
    r.x = qint16(x);
    r.y = qint16(y);
    r.w = 64;
    r.h = 16;
    r.writeAddr = quint16(writeAddr);
    // The default number is slot × 11, so slot 2 shows "22" and each number differs by slot.
    r.defaultNumber = QString::number(slot * 11);
    r.overlay = overlay;
    r.fontColor = colour;
    QString line;
    number_toCfgLine(line, r);
    return line;
}

QString pageHeaderLine(const QString &id4)
{
    return QStringLiteral("Page") + id4 + QStringLiteral(":bg.png;Page;RGBColor(0,0,0);");
}

QByteArray asciiFont()
{
    // The static lambda makes the font on the first call only; later calls return the same bytes.
    static const QByteArray bytes = [] {
        FontRequest request;
        request.font = QFont(QStringLiteral("DejaVu Sans"));
        request.font.setPixelSize(12);
        request.settings.width = 16;
        request.settings.height = 16;
        return makeAsciiFont(request);
    }();
    return bytes;
}

Project::Project()
{
    // Clears the designer-wide values first, so values left by an earlier test do not reach this
    // project.
    resetDesignerState();
    projectDir = dir.path() + QLatin1Char('/');
    projectFilePath = dir.path() + QStringLiteral("/Demo.uiprj");
    session.setLog(&pane);
    // Points the session's programs folder at the second temporary folder, which is where
    // handOverFile looks.
    session.programDirOverride = programs.path();
    for (const char *folder : {"Plugin", "FontBin", "MultiLanguage"})
        QDir(dir.path()).mkpath(QLatin1String(folder));
}

void Project::setPages(const QStringList &id4s)
{
    session.pageInfoList.clear();
    for (const QString &id : id4s)
        session.pageInfoList << QStringLiteral("Page") + id + QStringLiteral(":bg.png;P;RGBColor(0,0,0);");
    session.fillPageTable();
    // With no pages, no page is current (-1).
    session.currentPageIndex = id4s.isEmpty() ? -1 : 0;
}

void Project::writePage(const QString &id4, const QStringList &lines)
{
    QVERIFY(writePageCfg(session, pageCfgPath(projectDir, id4), lines));
}

void Project::writeFont(int id, const QByteArray &bytes)
{
    // The id is padded to two digits, so id 3 writes "FontBin/03_Font16.bin".
    QFile f(path(QStringLiteral("FontBin/%1_Font16.bin").arg(id, 2, 10, QLatin1Char('0'))));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

BuildOptions Project::options() const
{
    BuildOptions o;
    o.chipType = 3;
    o.pinyinTable = false;
    // A fixed build time keeps two builds of the same project byte-identical, which the snapshot
    // test compares.
    o.fixedTime = true;
    o.fixedDateTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    o.languageCountText = QStringLiteral("1");
    o.replacedParts = replacedParts;
    return o;
}

BuildResult Project::build(const BuildOptions &options)
{
    BuildState state(session, options, pane);
    state.showMessage = [this](const QString &title, const QString &text) { messages << title + QLatin1Char('|') + text; };
    return makeFlashBin(state);
}

QByteArray Project::image() const
{
    QFile f(dir.path() + QStringLiteral("/Pelmora_Flash.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Project::handOverFile() const
{
    return programs.path() + QStringLiteral("/currentbin_path.ini");
}

}  // namespace buildtest
