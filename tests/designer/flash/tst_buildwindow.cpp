/*
 * Drives the designer's main window through its make-binary action and checks what the action
 * leaves behind. The first test loads a font, one page and a label plus a number into the window's
 * ProjectSession, fires the Ctrl+B action and reads the written image back with FlashImageReader,
 * then checks the log and the info file. The second fires the same action with no page loaded and
 * checks that no build starts, no dialog text is collected and no image appears.
 */
#include "tests/designer/flash/buildfixture.h"

#include "designer/common/designerstate.h"
#include "designer/window/mainwindow.h"
#include "shared/flashimage.h"
#include "tests/support/flashimagereader.h"

#include <QAction>
#include <QFile>
#include <QTextEdit>
#include <QtTest>

using namespace kestrune;
using namespace buildtest;

class TestBuildWindow : public QObject {
    Q_OBJECT
private slots:
    void ctrlBBuildsTheOpenProject();
    void noOpenPageBuildsNothing();
};

void TestBuildWindow::ctrlBBuildsTheOpenProject()
{
    Project p;
    pelmora::test::ScriptedDialogs dialogs;
    p.writeFont(0, asciiFont());
    MainWindow window(nullptr, p.programs.path());
    projectDir = p.dir.path() + QLatin1Char('/');  // the window starts in its working folder
    projectFilePath = p.dir.path() + QStringLiteral("/Demo.uiprj");
    ProjectSession &s = window.projectSession();
    s.programDirOverride = p.programs.path();
    s.pageInfoList = QStringList{QStringLiteral("Page0000:bg.png;A;RGBColor(0,0,0);")};
    s.fillPageTable();
    s.currentPageIndex = 0;
    s.pageLines = QStringList{pageHeaderLine(QStringLiteral("0000")),
                              labelLine({1, 5, 5, 80, 20, 0x30, 6, 0, QStringLiteral("Window")}),
                              numberLine(1, 5, 40, 0x40)};
    // Found by object name; the QVERIFY stops the test before a null action would be used on the
    // next lines.
    QAction *make = window.findChild<QAction *>(QStringLiteral("actionMake_bin"));
    QVERIFY(make);
    QCOMPARE(make->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    make->trigger();
    QVERIFY2(dialogs.texts().contains(QStringLiteral("Pelmora_Flash.bin is ready!")), qPrintable(dialogs.texts().join('|')));
    const QByteArray image = [&] {
        QFile f(p.path(QStringLiteral("Pelmora_Flash.bin")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    pelmora::flash::FlashImageReader r(image);
    QVERIFY(r.checkFieldsValid());
    QCOMPARE(r.pageEntryCount(), 1);
    QCOMPARE(r.displayList(0).size(), 34 + 23);  // the label and the number without unit
    QCOMPARE(r.fontData(0), asciiFont());
    QVERIFY(window.textEdit()->toPlainText().contains(QStringLiteral("Make Pelmora_Flash.bin")));
    QVERIFY(QFile::exists(p.path(QStringLiteral("Make_info.txt"))));
}

void TestBuildWindow::noOpenPageBuildsNothing()
{
    Project p;
    pelmora::test::ScriptedDialogs dialogs;
    MainWindow window(nullptr, p.programs.path());
    window.findChild<QAction *>(QStringLiteral("actionMake_bin"))->trigger();
    // The log ends with the action's request line and lacks the start line, so the action returned
    // before any build step and wrote nothing.
    QVERIFY(window.textEdit()->toPlainText().endsWith(QStringLiteral("make bin")));
    QVERIFY(!window.textEdit()->toPlainText().contains(QStringLiteral("Start to make bin...")));
    QCOMPARE(dialogs.count(), 0);
    QVERIFY(!QFile::exists(p.path(QStringLiteral("Pelmora_Flash.bin"))));
}

QTEST_MAIN(TestBuildWindow)
#include "tst_buildwindow.moc"
