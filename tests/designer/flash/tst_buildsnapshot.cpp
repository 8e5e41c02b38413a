// The build and the designer's state: a build takes what it needs of the designer when it
// is set up (project folder, page table, page list, page files) and writes no
// designer-wide value, so the window may change its state, and save pages, while a build
// runs on another thread without changing the image.
#include "tests/designer/flash/buildfixture.h"

#include "designer/flash/crosspagefiles.h"
#include "designer/flash/pagepart.h"
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace kestrune;
using namespace buildtest;

namespace {

const QStringList kPageIds{QStringLiteral("0000"), QStringLiteral("0001")};

QString slideMenuLine(const QString &pageGoto)
{
    return QStringLiteral("slidemenuPro_0:0x0000,0,0,100,50,0,menu,") + pageGoto
         + QStringLiteral(",Left,0,0,0,0,0,0,0,0,0,1;");
}

// Two pages of labels and numbers; a stale overlap group on page 0 makes the build rewrite
// that page file, and page 0 shows page 1 through a cross-page menu.
void writeProject(Project &p)
{
    p.writePage(kPageIds[0], {pageHeaderLine(kPageIds[0]), slideMenuLine(QStringLiteral("1")),
                              labelLine({1, 10, 10, 100, 20, 0x100, 10, 0, QStringLiteral("Hello"), 0x0007, 1}),
                              numberLine(1, 10, 40, 0x200),
                              labelLine({2, 10, 70, 100, 20, 0x110, 8, 0, QStringLiteral("World")})});
    p.writePage(kPageIds[1], {pageHeaderLine(kPageIds[1]),
                              labelLine({3, 200, 10, 100, 20, 0x130, 4, 0, QStringLiteral("P1"), 0xFFFF, 1}),
                              numberLine(2, 200, 40, 0x210, 0xFFFF, 0x00FF00)});
    p.writeFont(0, asciiFont());
}

// Every designer-wide value as text, to see that a build leaves them as they were.
QStringList designerValues()
{
    return {projectDir, projectFilePath, compileDateTime.toString(Qt::ISODate),
            QStringLiteral("block %1").arg(flashBlockSizeKB),
            QStringLiteral("panel %1x%2").arg(panelWidth).arg(panelHeight),
            QStringLiteral("design %1x%2").arg(designWidth).arg(designHeight),
            QStringLiteral("rotation %1").arg(screenRotation),
            QStringLiteral("canvas %1x%2").arg(canvasPageWidth).arg(canvasPageHeight),
            QStringLiteral("languages %1 of %2").arg(languageIndex).arg(languageCount)};
}

// Sets every designer-wide value, and the session's page table, page list, stamp and
// programs' folder, to the round's values: none is what the build was set up with.
void changeDesigner(int round, const QString &otherFolder, Project &p)
{
    projectDir = otherFolder + QLatin1Char('/');
    projectFilePath = otherFolder + QStringLiteral("/Other%1.uiprj").arg(round % 3);
    compileDateTime = QDateTime(QDate(2030 + round % 5, 1 + round % 12, 1), QTime(round % 24, 0));
    flashBlockSizeKB = round % 2 ? 64 : 512;
    panelWidth = 320 + round % 7;
    panelHeight = 240 + round % 5;
    designWidth = 1024 - round % 3;
    designHeight = 600 - round % 3;
    screenRotation = quint8(1 + round % 3);
    canvasPageWidth = 55 + round % 6;
    canvasPageHeight = 66 + round % 6;
    languageIndex = 1;
    languageCount = 2 + round % 30;
    p.session.projectStamp = round % 2 ? 0x0BADF00Du : 0x12345678u;
    p.session.programDirOverride = otherFolder;
    p.session.pageInfoList.clear();
    for (int page = 0; page <= round % 3; ++page)
        p.session.pageInfoList << QStringLiteral("Page%1:other.png;P;RGBColor(0,0,0);").arg(7 + page, 4, 10, QLatin1Char('0'));
    p.session.fillPageTable();
}

// A folder the changed designer points to: other pages and a font of another size.
void writeOtherProject(const QString &folder)
{
    for (const char *sub : {"Plugin", "FontBin"})
        QVERIFY(QDir(folder).mkpath(QLatin1String(sub)));
    QFile font(folder + QStringLiteral("/FontBin/00_Font24.bin"));
    QVERIFY(font.open(QIODevice::WriteOnly));
    font.write(QByteArray("AS\x18\x18\x20\x00\x7E\x00\x01", 9) + QByteArray(64, '\x55'));
    for (const QString &id : kPageIds) {
        QFile page(folder + QStringLiteral("/Plugin/Page") + id + QStringLiteral(".cfg"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write((pageHeaderLine(id) + QStringLiteral("\r\n")
                    + labelLine({9, 1, 1, 50, 20, 0x300, 4, 0, QStringLiteral("other")})).toUtf8());
    }
}

int fakeSwipe(uchar *out, const QString &, CompileContext &)
{
    const uchar bytes[] = {0xAB, 0xCD, 0xEF};
    std::copy(std::begin(bytes), std::end(bytes), out);
    return 3;
}

}  // namespace

class TestBuildSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void buildIgnoresDesignerChanges_data();
    void buildIgnoresDesignerChanges();
    void buildWritesNoDesignerValue_data();
    void buildWritesNoDesignerValue();
    void pageSwipeCompilerBelongsToItsBuild();
};

void TestBuildSnapshot::buildIgnoresDesignerChanges_data()
{
    QTest::addColumn<quint32>("stamp");
    QTest::addColumn<int>("chipType");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<int>("rotation");
    QTest::newRow("plain pages") << pelmora::defaultProjectKey << 3 << "1" << 0;
    QTest::newRow("packed pages") << 0x2468ACE1u << 3 << "1" << 0;
    QTest::newRow("three languages, turned") << pelmora::defaultProjectKey << 3 << "3" << 1;
    QTest::newRow("cross-page menus") << pelmora::defaultProjectKey << kCrossPageChipType << "2" << 2;
}

void TestBuildSnapshot::buildIgnoresDesignerChanges()
{
    QFETCH(quint32, stamp);
    QFETCH(int, chipType);
    QFETCH(QString, languages);
    QFETCH(int, rotation);
    QTemporaryDir other;
    writeOtherProject(other.path());
    Project p;
    p.session.projectStamp = stamp;
    p.setPages(kPageIds);
    writeProject(p);
    BuildOptions options = p.options();
    options.chipType = chipType;
    options.languageCountText = languages;
    options.rotation = rotation;

    const BuildResult quiet = p.build(options);
    QVERIFY2(quiet.ok, qPrintable(quiet.failures.join('\n')));
    const QByteArray quietImage = p.image();
    QVERIFY(!quietImage.isEmpty());
    QFile::remove(p.handOverFile());

    // The same project again, set up on this thread and built on another one while this
    // thread keeps changing the designer and saving other page files.
    writeProject(p);
    p.messages.clear();
    BuildState state(p.session, options, p.pane);
    state.showMessage = [&p](const QString &title, const QString &text) { p.messages << title + '|' + text; };
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    BuildResult busy;
    std::thread builder([&] {
        while (!started.load())
            std::this_thread::yield();
        busy = makeFlashBin(state);
        finished.store(true);
    });
    for (const QString &id : kPageIds)
        QVERIFY(writePageCfg(stamp, p.pane, pageCfgPath(p.dir.path() + '/', id),
                             {pageHeaderLine(id), numberLine(5, 1, 1, 0x400)}));
    int round = 0;
    do {
        changeDesigner(round++, other.path(), p);
        started.store(true);
    } while (!finished.load());
    builder.join();

    QVERIFY2(busy.ok, qPrintable(busy.failures.join('\n')));
    QCOMPARE(p.messages, QStringList{"Note|Pelmora_Flash.bin is ready!"});
    QCOMPARE(p.image().size(), quietImage.size());
    QVERIFY(p.image() == quietImage);
    QVERIFY(QFile::exists(p.handOverFile()));
    QVERIFY(!QFile::exists(other.path() + QStringLiteral("/currentbin_path.ini")));
}

void TestBuildSnapshot::buildWritesNoDesignerValue_data()
{
    QTest::addColumn<bool>("pinyinTable");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<int>("blockSizeKB");
    QTest::newRow("no pinyin table, one language") << false << "1" << 128;
    QTest::newRow("pinyin table, three languages") << true << "3" << 256;
}

void TestBuildSnapshot::buildWritesNoDesignerValue()
{
    QFETCH(bool, pinyinTable);
    QFETCH(QString, languages);
    QFETCH(int, blockSizeKB);
    Project p;
    p.setPages(kPageIds);
    writeProject(p);
    QFile constants(p.path(QStringLiteral("Constant_text.csv")));
    QVERIFY(constants.open(QIODevice::WriteOnly));
    constants.write("1,41,0xFFFFFF,0\r\n");
    constants.close();
    BuildOptions options = p.options();
    options.pinyinTable = pinyinTable;
    options.languageCountText = languages;
    options.rotation = 1;
    options.panelWidth = 640;
    options.panelHeight = 360;
    // Values the build's settings would give none of.
    flashBlockSizeKB = 64;
    languageCount = 5;
    screenRotation = 2;
    panelWidth = 11;
    panelHeight = 12;
    designWidth = 13;
    designHeight = 14;
    compileDateTime = QDateTime(QDate(2031, 5, 6), QTime(7, 8));
    const QStringList before = designerValues();

    const BuildResult result = p.build(options);
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QCOMPARE(designerValues(), before);
    QCOMPARE(result.flashBlockSizeKB, blockSizeKB);
}

void TestBuildSnapshot::pageSwipeCompilerBelongsToItsBuild()
{
    Project p;
    p.setPages({kPageIds[0]});
    p.writePage(kPageIds[0], {pageHeaderLine(kPageIds[0]), QStringLiteral("Page:swipe;"),
                              numberLine(1, 10, 40, 0x200)});
    p.writeFont(0, asciiFont());
    BuildOptions withSwipe = p.options();
    withSwipe.pageSwipeCompiler = fakeSwipe;
    BuildState swiping(p.session, withSwipe, p.pane);
    BuildState plain(p.session, p.options(), p.pane);
    const QString blob = p.path(QStringLiteral("Plugin/Page0000.bin"));
    for (BuildState *state : {&swiping, &plain}) {
        PartOutput out;
        QVERIFY(buildPageParaAll(*state, 0x1000, &out));
        QVERIFY(out.present);
        const QByteArray bytes = fileBytes(blob);
        QVERIFY(!bytes.isEmpty());
        // The touch list follows the display list: the swipe record ends the page's blob.
        QCOMPARE(bytes.endsWith("\xAB\xCD\xEF"), state == &swiping);
    }
}

QTEST_MAIN(TestBuildSnapshot)
#include "tst_buildsnapshot.moc"
