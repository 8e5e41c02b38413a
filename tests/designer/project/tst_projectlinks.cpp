// The files of a project that the designer opens by a name it makes (page files,
// snapshots, rolling copies, the settings file, the recovery files, the constant and
// language tables, the material address and command lists) are never read through a
// symbolic link: a link there, to a file outside the project, reads as the missing file,
// the outside file is not opened, and where the reader has a log a line names the refusal.
#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "designer/common/paths.h"
#include "designer/project/commandlist.h"
#include "designer/project/constanttextfile.h"
#include "designer/project/languagerows.h"
#include "designer/project/languagetexts.h"
#include "designer/project/materialaddress.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageload.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/project/recoveryfile.h"
#include "shared/packedtext.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::writeFixture;

namespace {

const QByteArray pageText = "\xEF\xBB\xBFPage:Page0001,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;\r\n"
                            "label_1:0x1000,20,10,10,100,32;\r\n";

QString linesText(const QStringList &lines)
{
    return lines.join(QLatin1Char('|'));
}

// What the reader of the row makes of the project's file at relative: a text that tells
// every result of it apart. The session's log and the dialogs only watch.
QString readerResult(const QString &reader, const QString &project, const QString &relative,
                     ProjectSession &session)
{
    const QString path = project + relative;
    bool ok = false;
    if (reader == "page file") {
        const QStringList lines = readPageCfgLines(session, path, &ok);
        return linesText(lines) + QString::number(ok);
    }
    if (reader == "page for the editor") {
        const PageRead read = readPageForEditor(session, path);
        return QString::number(read.status) + linesText(read.lines);
    }
    if (reader == "last snapshot")
        return QString::number(lastCfbSnapshot(1));
    if (reader == "rolling copies") {
        writeRollingBackups(session, project, 2);
        return QDir(project + "Plugin").entryList({"*.bak*"}, QDir::Files | QDir::System).join('|') + '/'
               + readAll(project + "Plugin/Page0001.cfg.bak1");
    }
    if (reader == "unreadable page files")
        return unreadablePageFiles(session, project, {"Page0000:a;a;", "Page0001:b;b;"}).join('|');
    if (reader == "settings file") {
        projectFilePath = project + "demo.uiprj";
        ProjectSettings settings;
        const bool read = readProjectIni(session, settings);
        return QString::number(read) + settings.lineEdit_XSIZE + ';' + QString::number(checkUiprjVersion(session, projectFilePath));
    }
    if (reader == "recovery lines") {
        const QStringList lines = readRecoveryLines(path, &ok);
        return linesText(lines) + QString::number(ok) + ';' + backupLineOfPage(path, 1);
    }
    if (reader == "recovery line recorded") {
        const bool written = recordRecoveryPath(path, project + "Plugin/Page0002.cfb1");
        return QString::number(written) + ';' + readAll(path);
    }
    if (reader == "last page")
        return QString::number(loadLastPage(project, 9));
    if (reader == "constant texts")
        return linesText(readConstantTextRows(path, 1)) + ';' + findConstantText(path, 1).text + ';'
               + linesText(readCsvFirstColumn(path)) + ';' + QString::number(lastCsvRowNumber(path));
    if (reader == "constant text lines") {
        QStringList lines;
        ok = readConstantTextLines(path, &lines);
        return linesText(lines) + QString::number(ok);
    }
    if (reader == "language rows")
        return linesText(readCsvLines(path)) + ';' + findCsvRowByName("label_1", path);
    if (reader == "language names") {
        QStringList names;
        ok = readTableHeaderNames(path, &names);
        return linesText(names) + QString::number(ok);
    }
    if (reader == "material addresses") {
        MaterialAddressTable table;
        readMaterialAddrFile(table, project);
        return QString::number(table.fixedAddresses) + table.blocks[0].startAddr;
    }
    if (reader == "command list") {
        QByteArray area(0x10000, '\0');
        std::array<quint32, 32> directory{};
        QString errors;
        CommandListTarget target;
        target.parameterArea = &area;
        target.flashDirectory = &directory;
        target.buildErrorText = &errors;
        readCommandList(project, target, session.log());
        return QString::fromLatin1(area.mid(0xC000, 32).toHex()) + QString::number(directory[19]) + errors;
    }
    return QStringLiteral("no such reader");
}

}  // namespace

class TestProjectLinks : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetDesignerState(); }
    void cleanup() { resetDesignerState(); }

    // file: the project's file (from the project folder) the reader opens by its own name;
    // bytes: what the outside file holds, which the reader would take from a file there;
    // logged: the reader reports to the session's log.
    void linkReadsAsTheMissingFile_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("logged");
        QTest::newRow("page file") << "page file" << "Plugin/Page0001.cfg" << pageText << true;
        QTest::newRow("packed page file")
            << "page file" << "Plugin/Page0001.cfg" << pelmora::packText(pageText.mid(3), pelmora::defaultProjectKey)
            << true;
        QTest::newRow("page file for the editor") << "page for the editor" << "Plugin/Page0001.cfg" << pageText << true;
        QTest::newRow("snapshot") << "page file" << "Plugin/Page0001.cfb3" << pageText << true;
        QTest::newRow("snapshot counted") << "last snapshot" << "Plugin/Page0001.cfb3" << pageText << false;
        QTest::newRow("page file copied on open") << "rolling copies" << "Plugin/Page0001.cfg" << pageText << true;
        QTest::newRow("page file of another key on open")
            << "unreadable page files" << "Plugin/Page0001.cfg" << pelmora::packText("Page:x;\n", 0x0BADF00Du)
            << false;
        QTest::newRow("settings file") << "settings file" << "demo.ini" << QByteArray("XSIZE: 1024\r\n") << true;
        QTest::newRow("recovery file") << "recovery lines" << "backup.txt" << QByteArray("/p/Plugin/Page0001.cfb2\n")
                                       << false;
        QTest::newRow("recovery file rewritten")
            << "recovery line recorded" << "backup.txt" << QByteArray("/p/Plugin/Page0001.cfb2\n") << false;
        QTest::newRow("last page") << "last page" << "Plugin/LastPage.txt" << QByteArray("3") << false;
        QTest::newRow("constant texts") << "constant texts" << "Constant_text.csv"
                                        << QByteArray("1,*Hex:414243,0x000000,0\n") << false;
        QTest::newRow("constant texts for the editor")
            << "constant text lines" << "Constant_text.csv" << QByteArray("1,*Hex:414243,0x000000,0\n") << false;
        QTest::newRow("language file") << "language rows" << "MultiLanguage/Page0000.csv"
                                       << QByteArray("label_1,0x0100,10,,*Hex:41\n") << false;
        QTest::newRow("language names") << "language names" << "MultiLanguage/TableHeader.txt"
                                        << QByteArray("*Hex:4142,*Hex:4344\n") << false;
        QTest::newRow("material addresses") << "material addresses" << "Addr_Info.txt"
                                            << QByteArray("isChecked:true\r\nFont_StartAddr:0x1000\r\n") << false;
        QTest::newRow("command list")
            << "command list" << "command.list"
            << QByteArray("0xA5,0x01,0x03,0x0010,0x0002,0x0000,0x0064,0x03,0x00,0x0000,0x00;0;d\n") << true;
    }
    void linkReadsAsTheMissingFile()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, logged);
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir work;
        const QString project = work.path() + "/p/";
        // A project of two pages, laid anew for each turn; file is there when bytes are given.
        const auto layProject = [&](const QString &folder, const QByteArray *own) {
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder + "Plugin") && QDir().mkpath(folder + "MultiLanguage"));
            writeFixture(folder, "Plugin/Page0000.cfg", pageText);
            writeFixture(folder, "demo.uiprj", "Page0000:a;a;\r\nPage0001:b;b;\r\n");
            if (file != "demo.ini")
                writeFixture(folder, "demo.ini", "XSIZE: 480\r\n");
            if (own)
                writeFixture(folder, file, *own);
            projectDir = folder;
        };
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);

        layProject(project, nullptr);
        const QString missing = readerResult(reader, project, file, session);
        // The same bytes in the project's own file are read: the row can tell them apart.
        const QString own = work.path() + "/own/";
        layProject(own, &bytes);
        QVERIFY2(readerResult(reader, own, file, session) != missing, qPrintable(missing));

        layProject(project, nullptr);
        const QString outside = work.path() + "/outside.txt";
        writeFixture(work.path(), "outside.txt", bytes);
        QVERIFY(QFile::link(outside, project + file));
        QCOMPARE(readAll(project + file), bytes);  // the link leads to the outside file
        log.lines.clear();
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        QCOMPARE(readerResult(reader, project, file, session), missing);
        QVERIFY2(!watch.opened(), "the outside file was opened");
        QCOMPARE(readAll(outside), bytes);
        if (logged) {
            const QString name = QFileInfo(file).fileName();
            const QString folder = file.contains('/') ? file.section('/', 0, 0) : QStringLiteral("p");
            const QString refusal = "Not read: \"" + name + "\" is reached through a symbolic link in " + folder + "/";
            QVERIFY2(log.lines.contains(refusal), qPrintable(log.lines.join('\n')));
        }
    }

    // A link in a project's Plugin/ folder itself (the folder may live elsewhere) is no
    // link at the page file's name: the page file is read.
    void linkedPluginFolderIsRead()
    {
        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.path() + "/store"));
        QVERIFY(QDir().mkpath(work.path() + "/p"));
        writeFixture(work.path(), "store/Page0001.cfg", pageText);
        QVERIFY(QFile::link(work.path() + "/store", work.path() + "/p/Plugin"));
        ProjectSession session;
        bool ok = false;
        const QStringList lines = readPageCfgLines(session, work.path() + "/p/Plugin/Page0001.cfg", &ok);
        QVERIFY(ok);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(projectFileToRead(work.path() + "/p/Plugin/Page0001.cfg"), work.path() + "/p/Plugin/Page0001.cfg");
    }
};

QTEST_MAIN(TestProjectLinks)
#include "tst_projectlinks.moc"
