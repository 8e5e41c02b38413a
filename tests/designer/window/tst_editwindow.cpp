// The widget editing commands through the real window, offscreen: delete, paste, clone,
// lock and unlock, and arming the alignment and spacing commands, each with the page lines,
// canvas labels, messages, multi-language rows and snapshots it leaves.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/project/pageproperties.h"
#include "designer/window/mainwindow.h"
#include "designer/window/widgetcopy.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

#include <memory>

using namespace kestrune;
using namespace projecttest;
using kestrune::test::floatOfBits;
using kestrune::test::widgetLine;
using pelmora::test::ScriptedDialogs;

namespace {

// Every label built here is 50 x 20. The tests use lock state 2 for a locked widget and 1 for an
// unlocked one, as the lock test checks.
QString labelLine(int slot, int x, int y, int lockState = 1)
{
    return widgetLine<LabelRecord>("label", label_toCfgLine, slot, x, y, 50, 20, lockState);
}

// The write address is always 0x20 and the height 20. Only the data type, the lock state and the
// width vary.
QString numberLine(int slot, int x, int y, const QString &dataType = "short", int lockState = 1, int w = 40)
{
    NumberRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("number_%1").arg(slot);
    r.x = qint16(x);
    r.y = qint16(y);
    r.w = qint16(w);
    r.h = 20;
    r.writeAddr = 0x20;
    r.dataType = dataType;
    r.lockState = quint16(lockState);
    QString line;
    number_toCfgLine(line, r);
    return line;
}

// Matches on the name followed by ':' so that "label_1" does not match "label_10". Returns an
// empty string when no line matches.
QString lineOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        if (line.startsWith(name + ':'))
            return line;
    }
    return QString();
}

// A label whose texts come from the page's multi-language table.
QString multiLanguageLabel(int slot)
{
    // A 10 x 10 label at the default position whose texts come from the page's language table,
    // keyed by its object name.
    LabelRecord r;
    r.objectName = QStringLiteral("label_%1").arg(slot);
    r.multiLanguage = 1;
    r.w = r.h = 10;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// A message box's text without the house style's markup.
QString plain(QString text)
{
    // Strips every tag and the surrounding space, so "<b>Hi</b> " becomes "Hi".
    text.remove(QRegularExpression("<[^>]*>"));
    return text.trimmed();
}

const KindDescriptor &kind(const char *prefix)
{
    return *kindByPrefix(prefix);
}

}  // namespace

class TestEditWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;
    // Created afresh in init() so that each test starts with an empty record of message boxes.
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<MainWindow> w;

    // Opens page `page` of 800 x 480 with the widget lines.
    void openPage(const QStringList &widgetLines, int page = 0)
    {
        // Two page entries exist, so a test can reopen the same lines as page 1 and paste across
        // pages.
        ProjectSession &s = w->projectSession();
        s.pageInfoList = QStringList{"Page0000:RGBColor(0,0,0);A;RGBColor(0,0,0);",
                                     "Page0001:RGBColor(0,0,0);B;RGBColor(0,0,0);"};
        s.currentPageIndex = page;
        s.pageProperties = PageProperties();
        s.pageProperties.pageId = page;
        s.pageProperties.pageColor = "RGBColor(0,0,0)";
        // The page header comes first, so widget lines start at index 1.
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        w->reloadPageView();
        w->setSkipNextSnapshot(true);
        w->fillWidgetTable(s.pageLines);
    }
    // Returns a reference, so the tests' edits change the window's own page lines.
    QStringList &lines() { return w->projectSession().pageLines; }
    // Finds the action by object name and triggers it, as the menu or a shortcut would.
    void trigger(const char *name) { w->findChild<QAction *>(name)->trigger(); }
    QString log() const { return w->textEdit()->toPlainText(); }
    // Sets only the selected flag. The window's selectedCount is not touched, so tests that need
    // it set it themselves.
    void select(const char *prefix, int slot) { setSelectedFlag(kind(prefix), slot, 1); }
    // Makes the widget current as a click on its row of the widget table does.
    void makeCurrent(const QString &name)
    {
        // Loads the kind's work record from the widget's current line and points the canvas at its
        // label. No table click happens, so the selected flags stay as they were.
        const KindDescriptor *k = kindOf(name, kindTestOrder()).kind;
        k->loadWorkRecord(lineOf(lines(), name));
        w->canvas().currentWidget = canvasWidgetAt(*k, slotNumberOf(name));
    }
    // The copy action reads the selection's validity and box, so both are set before it is
    // triggered.
    void copySelection(const QRect &area)
    {
        w->canvas().selectionValid = 1;
        w->canvas().selectionBox = area;
        trigger("actionWidget_Copy");
    }
    // The page number is zero-padded to four digits, so page 1 gives "MultiLanguage/Page0001.csv".
    QString table(int page) const { return projectDir + QString("MultiLanguage/Page%1.csv").arg(page, 4, 10, QChar('0')); }

private slots:
    void init()
    {
        // The designer state, the canvas slots and the clipboard are global and outlive the
        // window, so each test resets them before building a new window.
        resetDesignerState();
        resetCanvasSlots();
        resetWidgetClipboard();
        dir = new QTemporaryDir;
        dialogs = new ScriptedDialogs;
        QDir(dir->path()).mkpath("prog");
        // The settings file is written before the window is built, which reads its configuration
        // from this folder.
        QSettings(dir->filePath("prog/editorConfig.ini"), QSettings::IniFormat).setValue("/set/LanguageIndex", 0);
        w = std::make_unique<MainWindow>(nullptr, dir->filePath("prog"));
        for (const char *folder : {"prj/Picture", "prj/Icon", "prj/MultiLanguage", "prj/Plugin"})
            QDir(dir->path()).mkpath(folder);
        // The project paths and the 800 x 480 design size are globals, set after the window
        // exists.
        projectDir = dir->filePath("prj") + "/";
        designWidth = 800;
        designHeight = 480;
    }
    void cleanup()
    {
        // The window goes first, then the canvas widgets, and the temporary folder last.
        w.reset();
        deleteCanvasWidgets();
        delete dialogs;
        delete dir;
    }

    // ---- Delete ------------------------------------------------------------------------

    void deleteTakesTheSelectedWidgetsOnly()
    {
        // label_600 is beyond the label table. The labels take slots 3 and 31, and the numbers
        // take slots 0 and 1.
        openPage({labelLine(3, 10, 10, 2), labelLine(31, 100, 10), numberLine(0, 10, 100), numberLine(1, 100, 100),
                  labelLine(600, 5, 5)});
        select("label", 3);
        select("number", 1);
        // select() only flags widgets, so the count of two is set by hand.
        w->canvas().selectedCount = 2;
        w->selectionFrame()->show();
        const int counter = w->projectSession().snapshotCounters[0];
        trigger("actionDelete");
        QStringList names;
        // mid(1) skips the page header.
        for (const QString &line : lines().mid(1))
            names << line.section(':', 0, 0);
        // A locked widget goes too; label_31 stays; a slot beyond the table is left alone.
        QCOMPARE(names, (QStringList{"label_31", "number_0", "label_600"}));
        QVERIFY(canvasWidgetAt(kind("label"), 3) == nullptr);
        QVERIFY(canvasWidgetAt(kind("number"), 1) == nullptr);
        QVERIFY(canvasWidgetAt(kind("label"), 31) != nullptr);
        QCOMPARE(selectedFlag(kind("label"), 3), quint8(0));
        // The freed number slot 1 is now the lowest free one.
        QCOMPARE(freeSlot(kind("number")), 1);
        QCOMPARE(w->canvas().selectedCount, 0);
        QVERIFY(!w->selectionFrame()->isVisible());
        // After the delete the page canvas, label_Show, becomes the current widget.
        QCOMPARE(w->canvas().currentWidget.data(), w->findChild<QLabel *>("label_Show"));
        // Four rows remain: the page row and the three widgets that are left.
        QCOMPARE(w->widgetModel()->rowCount(), 4);
        QCOMPARE(int(w->projectSession().snapshotCounters[0]), counter + 1);

        // Nothing selected: the page becomes current, no line goes.
        trigger("actionDelete");
        QCOMPARE(lines().size(), 4);
        // The parameter table is filled again, now with the page's values.
        QCOMPARE(w->parameterModel()->index(0, 0).data().toString().isEmpty(), false);
        // No page lines at all: nothing happens.
        lines().clear();
        w->parameterModel()->clear();
        trigger("actionDelete");
        QCOMPARE(w->parameterModel()->rowCount(), 0);
    }

    // ---- Paste -------------------------------------------------------------------------

    void pasteTakesTheLowestFreeNumbersAndUnlocks()
    {
        // Labels 0 and 2 exist and label_3 is locked, so the lowest free label number is 1.
        openPage({labelLine(0, 10, 10), labelLine(2, 10, 40), labelLine(3, 300, 40, 2), numberLine(0, 10, 100)});
        select("label", 3);
        copySelection(QRect(300, 40, 50, 20));
        QCOMPARE(widgetClipboard().size(), 1);
        trigger("actionWidget_Paste");
        const QString pasted = lineOf(lines(), "label_1");
        QVERIFY(!pasted.isEmpty());
        QCOMPARE(lines().last(), pasted);
        LabelRecord r;
        label_fromCfgLine(r, pasted);
        // The paste is unlocked although its source, label_3, is locked.
        QCOMPARE(int(r.lockState), 1);
        QCOMPARE(QPoint(r.x, r.y), QPoint(300, 40));
        QCOMPARE(selectedFlag(kind("label"), 1), quint8(1));
        QCOMPARE(w->canvas().selectedCount, 1);
        QVERIFY(canvasWidgetAt(kind("label"), 1) != nullptr);
        // Once more: the next free number, the copy untouched.
        trigger("actionWidget_Paste");
        QVERIFY(!lineOf(lines(), "label_4").isEmpty());
        QCOMPARE(lineOf(lines(), "label_3"), labelLine(3, 300, 40, 2));
    }

    void pasteGivesFreshAddressesWhenAsked_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("next");
        LabelRecord label;
        label.objectName = "label_0";
        label.parameterAddr = 0x50;
        label.wordLength = 20;
        label.w = label.h = 10;
        QString labelWithBlock;
        label_toCfgLine(labelWithBlock, label);
        UitimerRecord timer;
        timer.objectName = "uitimer_0";
        timer.w = timer.h = 10;
        QString timerLine;
        uitimer_toCfgLine(timerLine, timer);
        // The next address expected after the paste, starting from 0x100. The timer takes three
        // consecutive addresses, 0x100 to 0x102, then 0x103. An int number advances the address by
        // two and a longlong number by four.
        QTest::newRow("label") << labelWithBlock << "label_1" << 0x121;
        QTest::newRow("uitimer") << timerLine << "uitimer_1" << 0x103;
        QTest::newRow("number int") << numberLine(0, 0, 0, "int") << "number_1" << 0x102;
        QTest::newRow("number longlong") << numberLine(0, 0, 0, "longlong") << "number_1" << 0x104;
    }
    void pasteGivesFreshAddressesWhenAsked()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(int, next);
        openPage({line});
        // The kind prefix is the text before the first '_', so "uitimer_0:…" gives "uitimer".
        select(line.section('_', 0, 0).toLatin1().constData(), 0);
        copySelection(QRect(0, 0, 10, 10));
        // The paste draws fresh addresses from here only while the mode below is on.
        w->setWriteAddress(0x100);
        w->setPasteFreshAddresses(true);
        trigger("actionWidget_Paste");
        QCOMPARE(w->writeAddress(), next);
        const QString pasted = lineOf(lines(), name);
        if (name.startsWith("label")) {
            LabelRecord r;
            label_fromCfgLine(r, pasted);
            QCOMPARE(int(r.parameterAddr), 0x100);
            QCOMPARE(int(r.writeAddr), 0x10D);
        } else if (name.startsWith("uitimer")) {
            UitimerRecord r;
            uitimer_fromCfgLine(r, pasted);
            QCOMPARE(QList<int>({r.countAddr, r.presetAddr, r.controlAddr}), QList<int>({0x100, 0x101, 0x102}));
        } else {
            NumberRecord r;
            number_fromCfgLine(r, pasted);
            QCOMPARE(int(r.writeAddr), 0x100);
        }
        // Without the mode the copy keeps its addresses and the next address stays.
        w->setPasteFreshAddresses(false);
        // The second paste runs without the mode, so writeAddress still equals next.
        trigger("actionWidget_Paste");
        QCOMPARE(w->writeAddress(), next);
    }

    void pastedLabelsTakeTheirLanguageRowAlsoOnAnotherPage()
    {
        // The language table holds a row for label_4 with its address, its length and two texts.
        writeBytes(table(0), "label_4,0x0010,20,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\n");
        QStringList page{multiLanguageLabel(4)};
        // Slots 0 to 8 are taken, so the paste of label_4 becomes label_9.
        for (int slot = 0; slot < 9; ++slot) {
            if (slot != 4)
                page << labelLine(slot, 0, 0);
        }
        openPage(page);
        select("label", 4);
        copySelection(QRect(0, 0, 10, 10));
        trigger("actionWidget_Paste");
        // The new row copies the texts and leaves the address and length columns empty.
        QVERIFY(bytesOf(table(0)).endsWith("label_9,,,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\n"));
        // The copy's page stays the source of the rows for a paste on another page.
        QCOMPARE(w->copiedFromPage(), 0);
        // Page 1 is opened with the same lines, so label_9 is again the lowest free number. Its
        // row still comes from page 0's table because copiedFromPage stays 0.
        openPage(page, 1);
        trigger("actionWidget_Paste");
        QCOMPARE(bytesOf(table(1)), QByteArray("label_9,,,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\n"));
    }

    void pasteRefusesACopyAreaBeyondThePage()
    {
        openPage({labelLine(0, 700, 400)});
        select("label", 0);
        // 700 + 100 = 800 and 400 + 80 = 480, so the copy area ends exactly at the page's edge and
        // is accepted.
        copySelection(QRect(700, 400, 100, 80));  // ends exactly at the page's edge
        trigger("actionWidget_Paste");
        QVERIFY(!lineOf(lines(), "label_1").isEmpty());
        select("label", 0);
        // One pixel wider ends at 801, so the paste is refused with a message and no label_2
        // appears.
        copySelection(QRect(700, 400, 101, 80));
        dialogs->clear();
        trigger("actionWidget_Paste");
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(plain(dialogs->last().text), QString("Widget is outside of the editing area"));
        QCOMPARE(dialogs->last().title, QString("Message"));
        QVERIFY(lineOf(lines(), "label_2").isEmpty());
    }

    void pasteOfSeveralFramesTheCopyArea()
    {
        openPage({labelLine(0, 10, 10), labelLine(1, 60, 40)});
        w->canvas().zoomFactor = floatOfBits(0x3fc00000u);  // 1.5
        select("label", 0);
        select("label", 1);
        copySelection(QRect(10, 10, 101, 51));
        trigger("actionWidget_Paste");
        QCOMPARE(w->canvas().selectedCount, 2);
        // The frame is the copy area at 1.5 with fractions dropped: 10 becomes 15, 101 × 1.5 =
        // 151.5 becomes 151, and 51 × 1.5 = 76.5 becomes 76.
        QCOMPARE(w->selectionFrame()->geometry(), QRect(15, 15, 151, 76));
        QCOMPARE(w->canvas().currentWidget.data(), static_cast<QWidget *>(w->selectionFrame()));
        QCOMPARE(w->parameterModel()->index(0, 1).data().toString(), QString("Select area"));
    }

    // ---- Clone -------------------------------------------------------------------------

    void cloneStandsTenPixelsAwayWithinThePage_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("copyX");
        // All widgets here are 50 wide on an 800-wide page, and the clone goes 10 pixels right and
        // down. At 745 the source ends at 795, so the copy at 755 may reach 805. At 780 the source
        // already passes the edge, so the copy is placed at 750, the page width minus its own
        // width.
        QTest::newRow("room") << 100 << 110;
        QTest::newRow("reaching past the edge by 5") << 745 << 755;  // all 50 wide
        QTest::newRow("ending at the edge") << 750 << 760;
        QTest::newRow("beyond the edge") << 780 << 750;
    }
    void cloneStandsTenPixelsAwayWithinThePage()
    {
        QFETCH(int, x);
        QFETCH(int, copyX);
        // number_0 is locked and number_2 exists, so the clone takes slot 1.
        openPage({numberLine(0, x, 100, "short", 2, 50), numberLine(2, 10, 10)});
        makeCurrent("number_0");
        const int address = w->writeAddress();
        trigger("actionWidget_Clone");
        const QString copy = lineOf(lines(), "number_1");
        QCOMPARE(lines().last(), copy);
        NumberRecord r;
        number_fromCfgLine(r, copy);
        QCOMPARE(QPoint(r.x, r.y), QPoint(copyX, 110));
        QCOMPARE(int(r.lockState), 1);
        // The clone keeps the source's write address, and the window's next address is left
        // unchanged.
        QCOMPARE(int(r.writeAddr), 0x20);
        QCOMPARE(w->writeAddress(), address);
        QCOMPARE(lineOf(lines(), "number_0"), numberLine(0, x, 100, "short", 2, 50));
        // The clone becomes current and flagged, while the source's line stays locked.
        QCOMPARE(w->canvas().currentWidget.data(), static_cast<QWidget *>(canvasWidgetAt(kind("number"), 1)));
        QCOMPARE(selectedFlag(kind("number"), 1), quint8(1));
        QCOMPARE(w->parameterModel()->index(0, 1).data().toString(), QString("number_0"));  // its user name
    }

    void cloneRefusals_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing current") << "" << "";
        // "label_Show" matches none of the branches below, so the current widget stays as openPage
        // left it.
        QTest::newRow("the page") << "label_Show" << "Please select one reference widget";
        QTest::newRow("a multi-selection")
            << "select_frame" << "Only one reference widget is allowed.Please select one reference widget first";
        QTest::newRow("a full kind") << "qrcode_0" << "New QRCode id is over the maximum";
    }
    void cloneRefusals()
    {
        QFETCH(QString, current);
        QFETCH(QString, text);
        QStringList page;
        // Every qrcode slot up to the kind's capacity is filled, so a clone has no free number.
        for (int slot = 0; slot < kind("qrcode").capacity; ++slot)
            page << widgetLine<QrcodeRecord>("qrcode", qrcode_toCfgLine, slot, 10, 10, 50, 50);
        openPage(page);
        if (current == "qrcode_0")
            makeCurrent(current);
        else if (current == "select_frame")
            w->canvas().currentWidget = w->selectionFrame();
        else if (current.isEmpty())
            w->canvas().currentWidget = nullptr;
        const QStringList before = lines();
        dialogs->clear();
        trigger("actionWidget_Clone");
        // Each refusal shows exactly one warning and leaves the lines unchanged. The row with
        // nothing current expects empty text.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().title, QString("Warning"));
        QCOMPARE(plain(dialogs->last().text), text);
        QCOMPARE(lines(), before);
    }

    void cloneCopiesTheLanguageRow()
    {
        writeBytes(table(0), "label_0,0x0010,20,Hello,World\r\n");
        openPage({multiLanguageLabel(0)});
        makeCurrent("label_0");
        trigger("actionWidget_Clone");
        // The source row is written back with LF in place of CRLF, and the clone's row follows
        // with empty address and length.
        QCOMPARE(bytesOf(table(0)), QByteArray("label_0,0x0010,20,Hello,World\nlabel_1,,,Hello,World\n"));
    }

    // ---- Lock --------------------------------------------------------------------------

    void lockingTheCurrentWidgetReadsItsLineAfresh()
    {
        openPage({numberLine(3, 10, 10), numberLine(4, 100, 10)});
        makeCurrent("number_3");
        // The line moved on since the widget became current (a layout command).
        lines()[1] = numberLine(3, 60, 70);
        const int counter = w->projectSession().snapshotCounters[0];
        trigger("actionLock");
        NumberRecord r;
        number_fromCfgLine(r, lineOf(lines(), "number_3"));
        QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(60, 70, 40, 20));
        QCOMPARE(int(r.lockState), 2);
        // The lock state is the last field of a line, so a locked line ends in ",2;".
        QVERIFY(lineOf(lines(), "number_3").endsWith(",2;"));
        QVERIFY(log().contains("Cancel: number_3, Wdg index=3,2"));
        // A lock stores one snapshot.
        QCOMPARE(int(w->projectSession().snapshotCounters[0]), counter + 1);
        trigger("actionUnlock");
        number_fromCfgLine(r, lineOf(lines(), "number_3"));
        QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(60, 70, 40, 20));
        QCOMPARE(int(r.lockState), 1);
        // The page itself: nothing, not even a snapshot.
        w->canvas().currentWidget = w->findChild<QLabel *>("label_Show");
        const QStringList before = lines();
        const int counterBefore = w->projectSession().snapshotCounters[0];
        trigger("actionLock");
        QCOMPARE(lines(), before);
        QCOMPARE(int(w->projectSession().snapshotCounters[0]), counterBefore);
    }

    void lockingAQrCodeSquaresItBySize()
    {
        QrcodeRecord r;
        r.objectName = "qrcode_0";
        r.size = 3;
        r.content = "hello";
        r.x = r.y = 10;
        r.w = 40;
        r.h = 60;
        QString line;
        qrcode_toCfgLine(line, r);
        openPage({line});
        makeCurrent("qrcode_0");
        trigger("actionLock");
        QrcodeRecord locked;
        qrcode_fromCfgLine(locked, lineOf(lines(), "qrcode_0"));
        // The rectangle 40 x 60 becomes a square of 150 for size 3, matching the focus test, where
        // size 3 gives 150 at 100 %.
        QCOMPARE(QRect(locked.x, locked.y, locked.w, locked.h), QRect(10, 10, 150, 150));
        QCOMPARE(int(locked.lockState), 2);
    }

    void lockingASelectionLocksTheSelectedOnly()
    {
        openPage({labelLine(0, 10, 10), labelLine(1, 100, 10), numberLine(0, 10, 100), numberLine(1, 100, 100, "short", 2),
                  labelLine(2, 200, 10)});
        select("label", 0);
        select("number", 0);
        select("label", 2);
        w->canvas().currentWidget = w->selectionFrame();
        // The frame is given the name that a row click gives it, as the focus tests check.
        w->selectionFrame()->setObjectName("select_frame");
        trigger("actionLock");
        QCOMPARE(lineOf(lines(), "label_0"), labelLine(0, 10, 10, 2));
        QCOMPARE(lineOf(lines(), "label_2"), labelLine(2, 200, 10, 2));
        QCOMPARE(lineOf(lines(), "number_0"), numberLine(0, 10, 100, "short", 2));
        // label_1 is not selected and stays unlocked, and number_1 was already locked.
        QCOMPARE(lineOf(lines(), "label_1"), labelLine(1, 100, 10));
        QCOMPARE(lineOf(lines(), "number_1"), numberLine(1, 100, 100, "short", 2));
    }

    // ---- Alignment and spacing ---------------------------------------------------------

    void alignmentNeedsAReferenceWidget()
    {
        openPage({labelLine(0, 40, 50)});
        w->canvas().currentWidget = w->findChild<QLabel *>("label_Show");
        trigger("actionLeft_Align");
        // With the page current, the command is refused and nothing is armed.
        QCOMPARE(plain(dialogs->last().text), QString("Please choose one reference widget first!"));
        QCOMPARE(w->canvas().layoutModeActive, 0);
        makeCurrent("label_0");
        trigger("actionRight_Align");
        QCOMPARE(w->canvas().layoutModeActive, 1);
        // Right alignment arms mode 2, with the reference rectangle taken from the current label's
        // line.
        QCOMPARE(w->canvas().layoutMode, 2);
        QCOMPARE(w->canvas().referenceRect, QRect(40, 50, 50, 20));
        // A refused command leaves the armed one as it was.
        w->canvas().currentWidget = w->selectionFrame();
        // The frame as current is refused, so the mode and the reference set above stay.
        w->findChild<QAbstractButton *>("toolButton_Shape_Consistent")->click();
        QCOMPARE(w->canvas().layoutMode, 2);
        QCOMPARE(w->canvas().referenceRect, QRect(40, 50, 50, 20));
    }

    void spacingRunsOnTheReleaseAndRefreshesTheCurrentRecord()
    {
        // All four labels are 50 wide, with left edges at 20, 35, 60 and 81. Spread evenly, they
        // give 20, 40.33, 60.67 and 81, so label_3 moves from 35 to 40.
        openPage({labelLine(0, 60, 50), labelLine(1, 20, 50), labelLine(2, 81, 50), labelLine(3, 35, 50)});
        w->show();
        makeCurrent("label_3");
        trigger("actionLevel_layout");
        QLabel *canvas = w->findChild<QLabel *>("label_Show");
        // Real mouse events drag from (5, 5) to (200, 100), across the row of labels, and the
        // spacing is applied on the release.
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(canvas, QPoint(200, 100));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QCOMPARE(lineOf(lines(), "label_3"), labelLine(3, 40, 50));
        // At the default zoom the canvas label moves with its line.
        QCOMPARE(canvasWidgetAt(kind("label"), 3)->x(), 40);
        // Clone copies the moved widget, not its place when it became current.
        trigger("actionWidget_Clone");
        LabelRecord r;
        label_fromCfgLine(r, lineOf(lines(), "label_4"));
        // The clone takes the moved place, 40 + 10 = 50, so the release refreshed the label work
        // record too.
        QCOMPARE(int(r.x), 50);
    }
};

QTEST_MAIN(TestEditWindow)
#include "tst_editwindow.moc"
