// The project check's report: misnamed and repeated resource files, widgets off the screen.
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectcheck.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

namespace {

const QString emptySections = QStringLiteral(
    "Incorrect file naming!\nFontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\nVideo Folder:\n"
    "WavBin Folder:\n\nFile name is repeated!\nFontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\n"
    "Video Folder:\nWavBin Folder:\n\n");

QString labelLine(int slot, int x, int y, int w, int h)
{
    LabelRecord label;
    label.objectName = QStringLiteral("label_%1").arg(slot);
    label.x = qint16(x);
    label.y = qint16(y);
    label.w = qint16(w);
    label.h = qint16(h);
    QString line;
    label_toCfgLine(line, label);
    return line;
}

}  // namespace

class TestProjectCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

    void touch(const QString &relative)
    {
        QDir().mkpath(QFileInfo(projectDir + relative).path());
        QFile file(projectDir + relative);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void init()
    {
        resetDesignerState();
        dir = new QTemporaryDir;
        projectDir = dir->path() + "/";
    }
    void cleanup() { delete dir; }

    void cleanFoldersGiveOnlyTitles()
    {
        StringListLog log;
        touch("Picture/0000_bg.png");
        touch("FontBin/05_Font24.bin");
        QCOMPARE(resourceFolderReport(projectDir, log), emptySections);
        QCOMPARE(resourceFolderReport(QString(), log), QString());
        QVERIFY(log.lines.isEmpty());
    }

    void namingFindings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("bad");
        QTest::newRow("number and underscore") << "Icon/0001_a.png" << false;
        QTest::newRow("number and dot") << "Icon/0001.png" << false;
        QTest::newRow("no separator") << "Icon/0001a.png" << true;
        QTest::newRow("letters before underscore") << "Icon/00x1_a.png" << true;
        QTest::newRow("second dot") << "Icon/0001.a.png" << true;
        QTest::newRow("two-digit font id") << "FontBin/5_Font.bin" << true;
        QTest::newRow("other pattern not looked at") << "Icon/readme.txt" << false;
    }
    void namingFindings()
    {
        QFETCH(QString, file);
        QFETCH(bool, bad);
        touch(file);
        StringListLog log;
        const QString report = resourceFolderReport(projectDir, log);
        const QString line = projectDir + QFileInfo(file).path() + "/\"" + QFileInfo(file).fileName() + "\"\n";
        QCOMPARE(report.contains(line), bad);
        QCOMPARE(log.lines.size(), bad ? 1 : 0);
        if (bad)
            QVERIFY(log.lines.first().endsWith(" Incorrect file naming!"));
    }

    void repeatedNumbers()
    {
        touch("Picture/0003_a.png");
        touch("Picture/0003_b.jpg");
        touch("Picture/0004_c.png");
        StringListLog log;
        const QString report = resourceFolderReport(projectDir, log);
        QVERIFY(report.contains("Picture Folder:\n" + projectDir + "Picture/\"0003_b.jpg\" File name is repeated!\n"));
        QCOMPARE(report.count("File name is repeated!"), 2);  // the title and the one file
    }

    void widgetsOffTheScreen()
    {
        ProjectSession session;
        QDir(projectDir).mkdir("Plugin");
        session.pageTableModel.appendRow({new QStandardItem("0000"), new QStandardItem("a")});
        QVERIFY(writePageCfg(session, pageCfgPath(projectDir, "0000"),
                             {"Page:x;", labelLine(1, 700, 400, 100, 80), labelLine(2, 701, 400, 100, 80),
                              labelLine(3, 0, 401, 10, 80), labelLine(4, 5, 5, 0, 0)}));
        // The label's own line reader, whatever the kind table offers today.
        const auto labelPlacement = [](const KindDescriptor &kind, const QString &line, WidgetPlacement *p) {
            if (QLatin1String(kind.prefix) != QLatin1String("label"))
                return false;
            LabelRecord record;
            label_fromCfgLine(record, line);
            *p = {record.objectName, record.slot, record.x, record.y, record.w, record.h, record.lockState, record.name};
            return true;
        };
        const QString report = widgetsOffScreenReport(session, projectDir, 800, 480, labelPlacement);
        QCOMPARE(report, QString("Out of page range!\nPage0,widget_Name:label_2, X:701 Y:400\n"
                                 "Page0,widget_Name:label_3, X:0 Y:401\nPage0,widget_Name:label_4, X:5 Y:5\n"));
    }

    void noPageWarns()
    {
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        QCOMPARE(widgetsOffScreenReport(session, projectDir, 800, 480), QString());
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("There aren't any page to bin!"));
    }

    void reportReplacesTheLastOne()
    {
        QVERIFY(writeProjectCheckReport(projectDir, "first\n"));
        QVERIFY(writeProjectCheckReport(projectDir, emptySections));
        QFile file(projectDir + "Project-error-information.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), emptySections.toUtf8());
    }
};

QTEST_MAIN(TestProjectCheck)
#include "tst_projectcheck.moc"
