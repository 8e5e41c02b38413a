// The project check's report: misnamed and repeated resource files, widgets off the screen.
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectcheck.h"
#include "designer/project/widgetwalk.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"
#include "tests/support/recordlines.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

namespace {

// The whole report when nothing is found: two sections, each a title line, then one header per
// folder in the fixed order FontBin, Gif, Icon, Picture, Video, WavBin, then a blank line.
// Findings go under their folder's header, so matching this string means there were none.
const QString emptySections = QStringLiteral(
    "Incorrect file naming!\nFontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\nVideo Folder:\n"
    "WavBin Folder:\n\nFile name is repeated!\nFontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\n"
    "Video Folder:\nWavBin Folder:\n\n");

// Builds the line through the label kind's own writer, so the check reads back the same text a
// saved label has; the coordinates are narrowed to qint16 as the record holds them.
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

// A widget of the kind at x, 10 with the size 100 x 40.
template <typename Record, auto ToCfgLine>
QString placedLine(const QString &objectName, int x)
{
    Record r;
    r.objectName = objectName;
    r.x = qint16(x);
    // With y 10 and h 40 the widget ends at 50, inside a 480-high screen, so only x decides; a
    // finding reads "X:750 Y:10".
    r.y = 10;
    r.w = 100;
    r.h = 40;
    return kestrune::test::cfgLine<Record, ToCfgLine>(r);
}

}  // namespace

// Each test works in a new temporary folder; projectDir, the shared folder the code under test
// reads, points into it with a trailing slash so relative names can be appended.
class TestProjectCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

    // Makes an empty file at a path under projectDir; the tests here need only its name, not its
    // contents.
    void touch(const QString &relative)
    {
        // QFile does not make folders, so the parent path is made first, e.g. Icon/sub for
        // Icon/sub/0009_x.png.
        QDir().mkpath(QFileInfo(projectDir + relative).path());
        QFile file(projectDir + relative);
        // A failed check here is recorded but returns only from touch; the calling test runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    // The shared state is reset first so nothing a previous test set reaches this one.
    void init()
    {
        resetDesignerState();
        dir = new QTemporaryDir;
        projectDir = dir->path() + "/";
    }
    void cleanup() { delete dir; }

    // Well-named files in two folders add nothing but the titles; an empty project folder gives an
    // empty report, not even titles, and neither call logs a line.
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
        QTest::newRow("two-digit font") << "FontBin/01_Song.bin" << false;
        QTest::newRow("two-digit font and dot") << "FontBin/02.bin" << false;
        QTest::newRow("no separator") << "Icon/0001a.png" << true;
        QTest::newRow("letters before underscore") << "Icon/00x1_a.png" << true;
        QTest::newRow("second dot") << "Icon/0001.a.png" << true;
        // In FontBin the id is two digits, so a single digit is a finding.
        QTest::newRow("two-digit font id") << "FontBin/5_Font.bin" << true;
        // The build numbers a file by its leading digits: letters or a sign are no id.
        QTest::newRow("letters before dot") << "Picture/abcd.png" << true;
        QTest::newRow("letters before underscore in sounds") << "WavBin/abcd.bin" << true;
        QTest::newRow("sign before digits") << "WavBin/+001_x.bin" << true;
        QTest::newRow("digits and letters before dot") << "Gif/12ab.gif" << true;
        // Outside FontBin the id is four digits: three here, and two in the next row, are
        // findings.
        QTest::newRow("short id") << "Gif/001.gif" << true;
        QTest::newRow("short name") << "WavBin/01.bin" << true;
        // A name of another extension in Icon is passed over, neither reported nor logged.
        QTest::newRow("other pattern not looked at") << "Icon/readme.txt" << false;
    }
    // A finding shows in the report as the file's full path in quotes on a line of its own, and as
    // one red log line naming the folder and the bare file name; a good name leaves neither.
    void namingFindings()
    {
        QFETCH(QString, file);
        QFETCH(bool, bad);
        touch(file);
        StringListLog log;
        const QString report = resourceFolderReport(projectDir, log);
        const QString line = "\"" + projectDir + file + "\"\n";
        QCOMPARE(report.contains(line), bad);
        QCOMPARE(log.lines.size(), bad ? 1 : 0);
        if (bad) {
            // For "Icon/0001a.png" the folder is "Icon", giving the log line Icon Folder:
            // "0001a.png" Incorrect file naming!.
            const QString folder = QFileInfo(file).path();
            QCOMPARE(log.lines.first(), folder + " Folder: \"" + QFileInfo(file).fileName() + "\" Incorrect file naming!");
            QCOMPARE(log.colors.first(), QColor(Qt::red));
        }
    }

    // Two Picture files share the id 0003 across extensions: the report lists 0003_b.jpg under the
    // repeat section, 0003_a.png is not listed, and the log names the id once.
    void repeatedNumbers()
    {
        touch("Picture/0003_a.png");
        touch("Picture/0003_b.jpg");
        touch("Picture/0004_c.png");
        StringListLog log;
        const QString report = resourceFolderReport(projectDir, log);
        QVERIFY(report.contains("Picture Folder:\n\"" + projectDir + "Picture/0003_b.jpg\" File name is repeated!\n"));
        QCOMPARE(report.count("File name is repeated!"), 2);  // the title and the one file
        QCOMPARE(log.lines, QStringList{"Picture Folder: ID \"0003\" File name is repeated!"});
    }

    // The two 0009 files in Icon/sub give no log line, and 0002.png, ended by a dot, is an id of
    // its own, so only 0001 is named.
    void iconIdRepeatedOnce()
    {
        touch("Icon/0001_a.png");
        touch("Icon/0001_b.png");
        touch("Icon/0002.png");
        touch("Icon/sub/0009_x.png");
        touch("Icon/sub/0009_y.png");
        StringListLog log;
        const QString report = resourceFolderReport(projectDir, log);
        QCOMPARE(log.lines, QStringList{"Icon Folder: ID \"0001\" File name is repeated!"});
        // The first file of id 0001 is not named anywhere in the report; only the later one is.
        QCOMPARE(report.count("0001_a.png"), 0);
        QCOMPARE(report.count("\"" + projectDir + "Icon/0001_b.png\" File name is repeated!\n"), 1);
    }

    // On an 800 x 480 screen label_1 ends at 700 + 100 = 800 and stays, label_2 ends at 801 and
    // label_3 at 401 + 80 = 481, so both are out; label_4 has zero size and is reported even at 5,
    // 5.
    void widgetsOffTheScreen()
    {
        ProjectSession session;
        QDir(projectDir).mkdir("Plugin");
        // The check reaches the page through this row; it appears in the report as Page0.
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
        // The reader is handed in here; kindsPastTheRightEdge calls without it.
        const QString report = widgetsOffScreenReport(session, projectDir, 800, 480, labelPlacement);
        // The title comes first, then one line per widget out of range in the order of the page
        // file.
        QCOMPARE(report, QString("Out of page range!\nPage0,widget_Name:label_2, X:701 Y:400\n"
                                 "Page0,widget_Name:label_3, X:0 Y:401\nPage0,widget_Name:label_4, X:5 Y:5\n"));
    }

    // The walk over every page reads packed pages quietly; a page that cannot be read leaves
    // the reader's message in the log.
    void widgetWalkTracesOnlyUnreadablePages()
    {
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);
        session.projectStamp = 0x12345678;  // packed page files
        QDir(projectDir).mkdir("Plugin");
        session.pageTableModel.appendRow({new QStandardItem("0000"), new QStandardItem("a")});
        session.pageTableModel.appendRow({new QStandardItem("0001"), new QStandardItem("b")});
        QVERIFY(writePageCfg(session, pageCfgPath(projectDir, "0000"), {"Page:x;", labelLine(1, 0, 0, 10, 10)}));
        // Lines logged while writing the page are dropped so only the walk's own remain.
        log.lines.clear();
        // Only widget lines come back, tagged with their page's id: the header "Page:x;" is not
        // among them.
        const QList<PageWidgetLine> lines = projectWidgetLines(session, projectDir);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().id4, QString("0000"));
        QVERIFY(lines.first().line.startsWith("label_1:"));
        // Page 0001 has no file: its message is all the log holds.
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().contains(pageCfgPath(projectDir, "0001")), qPrintable(log.lines.first()));
    }

    // x 750 plus width 100 reaches 850, past 800; at x 700 the widget ends at 800 and is inside.
    // The RTC, wav and label lines are reported; the video line at 750 is not.
    void kindsPastTheRightEdge_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("reported");
        QTest::newRow("RTC") << placedLine<RTCRecord, RTC_toCfgLine>("RTC_0", 750) << true;
        QTest::newRow("RTC inside") << placedLine<RTCRecord, RTC_toCfgLine>("RTC_0", 700) << false;
        QTest::newRow("wav") << placedLine<WavRecord, wav_toCfgLine>("wav_0", 750) << true;
        QTest::newRow("video") << placedLine<VideoRecord, video_toCfgLine>("video_0", 750) << false;
        QTest::newRow("label") << placedLine<LabelRecord, label_toCfgLine>("label_0", 750) << true;
    }
    void kindsPastTheRightEdge()
    {
        QFETCH(QString, line);
        QFETCH(bool, reported);
        ProjectSession session;
        QDir(projectDir).mkdir("Plugin");
        session.pageTableModel.appendRow({new QStandardItem("0000"), new QStandardItem("a")});
        QVERIFY(writePageCfg(session, pageCfgPath(projectDir, "0000"), {"Page:x;", line}));
        // The object name is the text before the first colon, e.g. "RTC_0", and names the widget
        // in the finding.
        const QString name = line.section(':', 0, 0);
        const QString found = "Page0,widget_Name:" + name + ", X:750 Y:10\n";
        QCOMPARE(widgetsOffScreenReport(session, projectDir, 800, 480),
                 "Out of page range!\n" + (reported ? found : QString()));
    }

    // With no page row the check gives an empty string and raises one dialog, which dialogs
    // records.
    void noPageWarns()
    {
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        QCOMPARE(widgetsOffScreenReport(session, projectDir, 800, 480), QString());
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("There aren't any page to bin!"));
    }

    // The report file in the project folder holds only the last text written, compared byte for
    // byte as UTF-8.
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
