// The canvas through the real window, offscreen: zoom keys and the page view, creating a
// widget at a click for every kind that can be created, its parameters, the rubber band
// and dragging the selection at every zoom.
#include "designer/common/designerstate.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/window/addactions.h"
#include "designer/window/mainwindow.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

#include <cmath>
#include <memory>

using namespace kestrune;
using kestrune::test::floatOfBits;
using kestrune::test::widgetLine;

namespace {

// Builds one label config line through the shared widgetLine helper with label_toCfgLine.
// lockState defaults to 1, and the band test passes 2 for label_1, the widget it expects to stay
// put when the selection is dragged.
QString labelLine(int slot, int x, int y, int w, int h, int lockState = 1)
{
    return widgetLine<LabelRecord>("label", label_toCfgLine, slot, x, y, w, h, lockState);
}

// Builds a number config line the same way, with no lock state argument.
QString numberLine(int slot, int x, int y, int w, int h)
{
    return widgetLine<NumberRecord>("number", number_toCfgLine, slot, x, y, w, h);
}

// Takes the first line that begins with the name followed by a colon, so "label_1" never matches a
// "label_10:" line. It reads that line's placement with the kind kindOf picks over kindTestOrder.
QPoint placeOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        if (!line.startsWith(name + ':'))
            continue;
        WidgetPlacement p;
        kindOf(line, kindTestOrder()).kind->readPlacement(line, &p);
        return QPoint(p.x, p.y);
    }
    // No line with that name gives (-1000, -1000), a point no expectation in these tests uses, so
    // a missing widget fails the comparison instead of passing.
    return QPoint(-1000, -1000);
}

// A program folder and a project folder with one open page.
struct Fixture {
    // Members are destroyed in reverse order, so the window goes before the temporary folders it
    // works in are removed.
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    // Clears the global designer and canvas-slot state first so no widget or selection carries
    // over from an earlier test. It then writes the editor settings and creates the window on the
    // prog folder. Last it makes the project subfolders and sets the projectDir and design size
    // globals that openPage and the tests read.
    explicit Fixture(int toolBarTextIndex = 0)
    {
        resetDesignerState();
        resetCanvasSlots();
        QDir(dir.path()).mkpath("prog");
        {
            // The inner scope destroys the QSettings object, which writes the ini file, before the
            // window is constructed.
            QSettings settings(dir.filePath("prog/editorConfig.ini"), QSettings::IniFormat);
            settings.setValue("/set/LanguageIndex", 0);
            settings.setValue("/set/ToolBarTextIndex", toolBarTextIndex);
        }
        window = std::make_unique<MainWindow>(nullptr, dir.filePath("prog"));
        for (const char *folder : {"prj/Picture", "prj/Icon", "prj/MultiLanguage", "prj/Plugin"})
            QDir(dir.path()).mkpath(folder);
        // Keeps its trailing slash, because the tests append paths such as "Picture/big.png"
        // directly.
        projectDir = dir.filePath("prj") + "/";
        // With no page picture the page is 800 x 480. The zoom and page-view tests derive their
        // canvas sizes from this.
        designWidth = 800;
        designHeight = 480;
    }

    // Replaces the session with a single page, Page0001.cfg, made of a header line built from
    // fresh PageProperties (id 1, the given picture, a blue colour) followed by the widget lines.
    // snapshot becomes the page's snapshot counter, which selects the design file the reload logs.
    // reloadPageView then builds the canvas from these lines.
    void openPage(const QStringList &widgetLines, const QString &picture = QString(), int snapshot = 0)
    {
        ProjectSession &s = window->projectSession();
        s.pageInfoList = QStringList{QStringLiteral("Page0001.cfg,,RGBColor(0,0,255),main")};
        s.currentPageIndex = 0;
        s.snapshotCounters[0] = quint8(snapshot);
        s.pageProperties = PageProperties();
        s.pageProperties.pageId = 1;
        s.pageProperties.pageImage = picture;
        s.pageProperties.pageColor = "RGBColor(0,0,255)";
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        window->reloadPageView();
    }

    // Key clicks need the window active, so show waits for that. A failed QVERIFY here returns
    // only from this helper, not from the calling test.
    void show()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The canvas is the window's QLabel named label_Show. log is the plain text of the window's
    // message pane, which the tests count and search.
    QLabel *canvas() const { return window->findChild<QLabel *>("label_Show"); }
    QString log() const { return window->textEdit()->toPlainText(); }

    // Mouse events as the canvas passes them on, at canvas positions.
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QLabel *c = canvas();
        QMouseEvent event(type, at, c->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(c, &event);
    }
    // Presses at from, moves through each via point and then to, and releases at to. The band test
    // passes two via points to drag the frame in three moves.
    void drag(const QPoint &from, const QVector<QPoint> &via, const QPoint &to)
    {
        mouse(QEvent::MouseButtonPress, from);
        for (const QPoint &p : via)
            mouse(QEvent::MouseMove, p);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // '+' zooms in, '-' zooms out and any other character, such as '1', returns to the original
    // size. The actions are triggered directly, so no active window is needed.
    void zoomSteps(const QString &steps)
    {
        for (QChar step : steps) {
            const char *name = step == '+' ? "actionZoomin" : step == '-' ? "actionZoomout" : "actionOriginal";
            window->findChild<QAction *>(name)->trigger();
        }
    }
};

}  // namespace

class TestCanvasWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs the key test under both tool bar text settings, 0 and 1.
    void zoomKeysWalkTheSteps_data()
    {
        QTest::addColumn<int>("toolBarTextIndex");
        QTest::newRow("tool buttons") << 0;
        QTest::newRow("tool bar actions") << 1;
    }
    void zoomKeysWalkTheSteps()
    {
        QFETCH(int, toolBarTextIndex);
        Fixture f(toolBarTextIndex);
        f.openPage({});
        f.show();
        // A tool button's shortcut clicks it a moment later: wait for each step.
        auto key = [&](Qt::Key k, const QString &expected) {
            const float before = f.window->canvas().zoomFactor;
            int reloads = f.log().count(".cfg");
            QTest::keyClick(f.window.get(), k, Qt::ControlModifier);
            QTRY_COMPARE(f.log().count(".cfg"), reloads + 1);  // every key reloads the page
            QCOMPARE(f.window->zoomStatus()->text(), expected);
            Q_UNUSED(before);
        };
        for (int n = 120; n <= 300; n += 20)
            key(Qt::Key_I, QStringLiteral("UI Page: %1%  ").arg(n));
        key(Qt::Key_I, "UI Page: 300%  ");
        // Compared bit for bit, so the test pins the exact float the repeated steps leave.
        QCOMPARE(f.window->canvas().zoomFactor, floatOfBits(0x40400002u));

        // Ten Ctrl+U presses return to 100 %, where the factor is exactly 1.0f again. Then come
        // 80, 60 and 40, and two more presses that stay at 40.
        for (int n = 280; n >= 100; n -= 20)
            key(Qt::Key_U, QStringLiteral("UI Page: %1%  ").arg(n));
        QCOMPARE(f.window->canvas().zoomFactor, 1.0f);
        for (int n : {80, 60, 40, 40, 40})
            key(Qt::Key_U, QStringLiteral("UI Page: %1%  ").arg(n));
        // 800 x 0.4 = 320 and 480 x 0.4 = 192.
        QCOMPARE(f.window->canvas().zoomFactor, floatOfBits(0x3eccccceu));
        // The canvas follows: 800 x 480 at 40 %.
        QCOMPARE(f.canvas()->pixmap(Qt::ReturnByValue).size(), QSize(320, 192));
    }

    void hundredPerCentAndChineseTexts()
    {
        Fixture f;
        f.openPage({});
        f.zoomSteps("++");
        QCOMPARE(f.window->zoomStatus()->text(), QStringLiteral("UI Page: 140%  "));
        // languageIndex is a global. "+-" goes to 160 % and back to 140 %, so only the language of
        // the status text changes.
        languageIndex = 1;
        f.zoomSteps("+-");
        QCOMPARE(f.window->zoomStatus()->text(), QString::fromUtf8("设计界面: 140%  "));
        f.zoomSteps("1");
        QCOMPARE(f.window->zoomStatus()->text(), QString::fromUtf8("设计界面: 100%  "));
        QCOMPARE(f.window->canvas().zoomFactor, 1.0f);
        // The global is put back so the rest of the test reads the first language. The 100 % tool
        // button then does from 40 % what the '1' step did.
        languageIndex = 0;
        f.zoomSteps("---");
        f.window->findChild<QAbstractButton *>("toolButton_100")->click();
        QCOMPARE(f.window->zoomStatus()->text(), QStringLiteral("UI Page: 100%  "));
        QCOMPARE(f.window->canvas().zoomFactor, 1.0f);
    }

    void pageViewComesFromThePicture_data()
    {
        QTest::addColumn<QString>("picture");   // empty: a blue colour page
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<QColor>("colour");
        // Canvas sizes are the page size times the zoom, truncated: 1024 x 0.6 = 614.4 gives 614
        // and 600 x 0.6 = 360. At 120 %, 1228.8 gives 1228 and 720. An unreadable picture leaves
        // the 800 x 480 page size and a black canvas.
        QTest::newRow("1024x600 at 60 %") << "big.png" << "--" << QSize(1024, 600) << QSize(614, 360) << QColor(Qt::red);
        QTest::newRow("1024x600 at 120 %") << "big.png" << "+" << QSize(1024, 600) << QSize(1228, 720)
                                          << QColor(Qt::red);
        QTest::newRow("blue page at 100 %") << "" << "" << QSize(800, 480) << QSize(800, 480) << QColor(Qt::blue);
        QTest::newRow("unreadable picture is black") << "gone.png" << "" << QSize(800, 480) << QSize(800, 480)
                                                     << QColor(Qt::black);
    }
    void pageViewComesFromThePicture()
    {
        QFETCH(QString, picture);
        QFETCH(QString, steps);
        QFETCH(QSize, pageSize);
        QFETCH(QSize, canvasSize);
        QFETCH(QColor, colour);
        Fixture f;
        // The red picture is written for every row, so only the picture name the page gives
        // decides what is shown.
        QImage big(1024, 600, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(projectDir + "Picture/big.png"));
        f.openPage({}, picture);
        f.zoomSteps(steps);
        // The page size comes from the picture when it can be read, otherwise from the 800 x 480
        // design size.
        QCOMPARE(QSize(f.window->projectSession().pageProperties.pageWidth, f.window->projectSession().pageProperties.pageHeight),
                 pageSize);
        QCOMPARE(f.canvas()->pixmap(Qt::ReturnByValue).size(), canvasSize);
        QCOMPARE(f.canvas()->size(), canvasSize);
        QCOMPARE(QColor(f.canvas()->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5)), colour);
        // The open failure is logged with the full path, and only in the row whose picture is
        // missing.
        QCOMPARE(f.log().contains("Open fail:" + projectDir + "Picture/gone.png"), picture == "gone.png");
        // After a reload nothing is selected, and the current widget is the canvas itself.
        QCOMPARE(f.window->canvas().currentWidget.data(), static_cast<QWidget *>(f.canvas()));
    }

    void reloadLogsTheCurrentDesignFile()
    {
        Fixture f;
        // A snapshot counter of 7 makes the reload log the Plugin/Page0001.cfb7 file. A counter of
        // 0 logs Page0001.cfg.
        f.openPage({}, QString(), 7);
        QVERIFY(f.log().endsWith(projectDir + "Plugin/Page0001.cfb7"));
        f.openPage({}, QString(), 0);
        QVERIFY(f.log().endsWith(projectDir + "Plugin/Page0001.cfg"));
    }

    void zoomWithoutAPageChangesTheFactorOnly()
    {
        Fixture f;
        // With no page opened, zooming still updates the factor and status text, but the canvas
        // gets no pixmap.
        f.zoomSteps("+");
        QCOMPARE(f.window->zoomStatus()->text(), QStringLiteral("UI Page: 120%  "));
        QVERIFY(f.canvas()->pixmap(Qt::ReturnByValue).isNull());
    }

    // Adds one row for each Add action row and kind whose addName or modeOneAddName equals the
    // row's addName and that has a createWidget function. Either name may be null. Each row is
    // named after its action.
    void widgetIsCreatedAtTheClick_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        int kinds = 0;
        QStringList prefixes;
        for (const AddActionRow &row : addActionRows()) {
            for (const KindDescriptor *kind : kindTable()) {
                const CreateRule &c = kind->createRule;
                const bool named = (c.addName && qstrcmp(c.addName, row.addName) == 0)
                    || (c.modeOneAddName && qstrcmp(c.modeOneAddName, row.addName) == 0);
                if (named && kind->createWidget) {
                    QTest::newRow(row.action) << QString(row.action) << QString(kind->prefix);
                    prefixes << QString(kind->prefix);
                    ++kinds;
                }
            }
        }
        QVERIFY(kinds >= 3);  // Label, Statictext and Number at least
        // Every text, number, time and picture kind is created through its Add action.
        for (const char *prefix : {"label", "number", "textroll", "pngNumber", "RTC", "uitimer", "qrcode", "icon",
                                   "bitIcon"})
            QVERIFY2(prefixes.contains(QLatin1String(prefix)), prefix);
    }
    void widgetIsCreatedAtTheClick()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        Fixture f;
        f.openPage({});
        f.show();
        f.zoomSteps("+");  // 120 %
        f.window->findChild<QAction *>(action)->trigger();
        // Triggering the Add action arms add mode 1. Only the drag that follows creates the
        // widget, as exactly one new page line.
        QCOMPARE(f.window->canvas().addMode, 1);
        const int before = f.window->projectSession().pageLines.size();
        f.drag(QPoint(24, 36), {QPoint(60, 50)}, QPoint(144, 96));
        QCOMPARE(f.window->projectSession().pageLines.size(), before + 1);
        const QString line = f.window->projectSession().pageLines.last();
        QVERIFY2(line.startsWith(prefix + "_0:"), qPrintable(line));
        WidgetPlacement p;
        kindByPrefix(prefix)->readPlacement(line, &p);
        // 24 / 1.2 = 19.99..., 36 / 1.2 = 29.99..., 120 / 1.2 = 99.99..., 60 / 1.2 = 49.99...
        QCOMPARE(QPoint(p.x, p.y), QPoint(19, 29));
        // The new widget becomes current and takes the selected style sheet.
        QVERIFY(f.window->canvas().currentWidget);
        QCOMPARE(f.window->canvas().currentWidget->objectName(), prefix + "_0");
        QCOMPARE(f.window->canvas().currentWidget->styleSheet(), f.window->selectedStyleSheet());
        // Its parameters are in the parameter table.
        QVERIFY(f.window->parameterModel()->rowCount() > 5);
        const QAbstractItemModel *table = f.window->parameterModel();
        // The X and Y rows are found by their display text in column 0. Their values in column 1
        // must show the same truncated design position as the page line.
        const QModelIndexList xRow = table->match(table->index(0, 0), Qt::DisplayRole, "X", 1, Qt::MatchExactly);
        const QModelIndexList yRow = table->match(table->index(0, 0), Qt::DisplayRole, "Y", 1, Qt::MatchExactly);
        QVERIFY(!xRow.isEmpty() && !yRow.isEmpty());
        QCOMPARE(table->index(xRow.first().row(), 1).data().toString(), QStringLiteral("19"));
        QCOMPARE(table->index(yRow.first().row(), 1).data().toString(), QStringLiteral("29"));
        // The kind took as many variable words as its Add rule says (none for a static text).
        QCOMPARE(f.window->writeAddress(), action == "AddLabel_2" ? 0 : kindByPrefix(prefix)->createRule.writeWords);
        QCOMPARE(f.window->canvas().addMode, 1);  // the kind stays armed
        // The message pane logs the new page line after "list:".
        QVERIFY(f.log().contains("list:" + line));

        // A second one: the first goes back to the normal look; both count as selected. A kind
        // of one widget a page creates no second.
        const int lines = f.window->projectSession().pageLines.size();
        // The second drag starts below the first widget, so it lands on empty canvas.
        f.drag(QPoint(24, 150), {}, QPoint(100, 200));
        if (kindByPrefix(prefix)->capacity == 1) {
            QCOMPARE(f.window->projectSession().pageLines.size(), lines);
            return;
        }
        QVERIFY(f.window->projectSession().pageLines.last().startsWith(prefix + "_1:"));
        // A new widget sends the previous one back to the normal style sheet while keeping it
        // counted, so two are selected.
        QCOMPARE(f.window->findChild<QLabel *>(prefix + "_0")->styleSheet(), f.window->normalStyleSheet());
        QCOMPARE(f.window->canvas().selectedCount, 2);
    }

    void addRectangleChecks()
    {
        // Records the dialogs the window raises, so the test can count them and read their titles.
        pelmora::test::ScriptedDialogs dialogs;
        Fixture f;
        f.openPage({});
        f.show();
        f.window->findChild<QAction *>("AddLabel")->trigger();
        const int lines = f.window->projectSession().pageLines.size();
        // Drawn up and left: nothing.
        f.drag(QPoint(100, 100), {}, QPoint(50, 50));
        QCOMPARE(f.window->projectSession().pageLines.size(), lines);
        // A 5 x 40 rectangle becomes 20 x 40.
        f.drag(QPoint(100, 100), {}, QPoint(105, 140));
        QCOMPARE(f.window->projectSession().pageLines.size(), lines + 1);
        WidgetPlacement p;
        kindByPrefix("label")->readPlacement(f.window->projectSession().pageLines.last(), &p);
        // The 5-pixel width is raised to 20, and the 40-pixel height is kept as drawn.
        QCOMPARE(QSize(p.w, p.h), QSize(20, 40));
        // Beyond the canvas: the warning, no widget.
        f.drag(QPoint(100, 100), {}, QPoint(800, 200));
        QCOMPARE(f.window->projectSession().pageLines.size(), lines + 1);
        // Only the off-canvas drag raised a dialog. The backward drag and the narrow drag raised
        // none.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
    }

    void newLabelDropsItsStaleLanguageRow()
    {
        Fixture f;
        const QString table = projectDir + "MultiLanguage/Page0001.csv";
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The page's language table has a row for label_0 and one for label_10. Creating label_0
        // must delete exactly its own row and leave the other byte for byte.
        file.write("label_0,0x0000,20,*Hex:41\nlabel_10,0x0014,20,*Hex:42\n");
        file.close();
        f.openPage({});
        f.show();
        f.window->findChild<QAction *>("AddLabel")->trigger();
        f.drag(QPoint(20, 20), {}, QPoint(120, 60));
        QVERIFY(f.window->projectSession().pageLines.last().startsWith("label_0:"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("label_10,0x0014,20,*Hex:42\n"));
    }

    void parametersOfAListedSlotBeyondTheTable()
    {
        Fixture f;
        f.openPage({labelLine(1, 10, 10, 40, 20), labelLine(10, 60, 10, 40, 20), labelLine(600, 0, 0, 10, 10)});
        // The count is set to zero by hand, so the checks below see only what showWidgetParams
        // adds.
        f.window->canvas().selectedCount = 0;
        // label_600 is listed on the page but lies outside the label kind's capacity. Showing it
        // must change no count and set no flag in any slot.
        f.window->showWidgetParams("label_600");
        QCOMPARE(f.window->canvas().selectedCount, 0);
        for (int slot = 0; slot < kindByPrefix("label")->capacity; ++slot)
            QCOMPARE(int(selectedFlag(*kindByPrefix("label"), slot)), 0);
        // label_1 finds its own line, not label_10's.
        f.window->showWidgetParams("label_1");
        QCOMPARE(f.window->canvas().selectedCount, 1);
        QCOMPARE(int(selectedFlag(*kindByPrefix("label"), 1)), 1);
        QCOMPARE(int(selectedFlag(*kindByPrefix("label"), 10)), 0);
        // Passing the canvas's own name selects nothing more.
        f.window->showWidgetParams("label_Show");
        QCOMPARE(f.window->canvas().selectedCount, 1);
    }

    void bandSelectsAndDragMovesWholeDesignPixels_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("bottomRightFirst");
        // Every one of the 14 zoom factors, the band drawn both ways.
        for (int step = -3; step <= 10; ++step) {
            // Step -3 gives "---" (40 %) and step 10 gives ten '+' (300 %), 20 points a step.
            const QString steps = step < 0 ? QString(-step, '-') : QString(step, '+');
            const int percent = 100 + 20 * step;
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << steps << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 % drawn backwards").arg(percent))) << steps << true;
        }
    }
    void bandSelectsAndDragMovesWholeDesignPixels()
    {
        QFETCH(QString, steps);
        QFETCH(bool, bottomRightFirst);
        Fixture f;
        // Widgets large enough to be drawn at their own size at 40 %, and band corners that
        // fall on the empty canvas at every zoom.
        const QStringList widgets = {labelLine(0, 4, 4, 30, 25), labelLine(1, 40, 4, 30, 25, 2),
                                     numberLine(0, 4, 32, 30, 25), numberLine(1, 80, 70, 20, 20)};
        f.openPage(widgets);
        f.show();
        f.zoomSteps(steps);
        const float zoom = f.window->canvas().zoomFactor;
        const QPoint a(0, 0);
        // b is the design point (75, 62) scaled to canvas pixels. It lies past the far edges of
        // the first three widgets, at x 70 and y 57, and short of number_1 at (80, 70).
        const QPoint b(int(75 * double(zoom)), int(62 * double(zoom)));
        // Drawing from the bottom-right corner must select the same widgets as drawing from the
        // top-left.
        if (bottomRightFirst)
            f.drag(b, {b - QPoint(3, 3)}, a);
        else
            f.drag(a, {a + QPoint(3, 3)}, b);

        // Exactly the three inside; the locked one too.
        const KindDescriptor &label = *kindByPrefix("label");
        const KindDescriptor &number = *kindByPrefix("number");
        QCOMPARE(f.window->canvas().selectedCount, 3);
        QCOMPARE(int(selectedFlag(label, 0)), 1);
        QCOMPARE(int(selectedFlag(label, 1)), 1);
        QCOMPARE(int(selectedFlag(number, 0)), 1);
        QCOMPARE(int(selectedFlag(number, 1)), 0);
        // The box is the union in design pixels: from (4, 4) to label_1's right edge 40 + 30 = 70
        // and number_0's bottom 32 + 25 = 57, so 66 x 53.
        QCOMPARE(f.window->canvas().selectionBox, QRect(4, 4, 66, 53));
        // With several widgets selected, the selection frame becomes the current widget, and the
        // parameter table's first row reads "Select area".
        QCOMPARE(f.window->canvas().currentWidget.data(), static_cast<QWidget *>(f.window->selectionFrame()));
        QVERIFY(f.window->selectionFrame()->isVisible());
        QCOMPARE(f.window->parameterModel()->index(0, 1).data().toString(), QStringLiteral("Select area"));
        QCOMPARE(f.window->findChild<QLabel *>("label_0")->styleSheet(), f.window->selectedStyleSheet());

        // Drag the frame by (13, 7) canvas pixels in three moves.
        const QStringList before = f.window->projectSession().pageLines;
        const QPoint grip = f.window->selectionFrame()->geometry().center();
        f.drag(grip, {grip + QPoint(5, 2), grip + QPoint(9, 6)}, grip + QPoint(13, 7));
        // The expectation turns the canvas move into whole design pixels by rounding to nearest.
        // At 100 %, where the factor is exactly 1, it stays (13, 7).
        const QPoint moved(int(std::lround(13 / double(zoom))), int(std::lround(7 / double(zoom))));
        QCOMPARE(placeOf(f.window->projectSession().pageLines, "label_0"), QPoint(4, 4) + moved);
        QCOMPARE(placeOf(f.window->projectSession().pageLines, "number_0"), QPoint(4, 32) + moved);
        QCOMPARE(placeOf(f.window->projectSession().pageLines, "label_1"), QPoint(40, 4));   // locked
        QCOMPARE(placeOf(f.window->projectSession().pageLines, "number_1"), QPoint(80, 70)); // not selected
        const QPoint at = QPoint(4, 4) + moved;
        // The moved widget is redrawn at its new design position times the zoom, truncated.
        QCOMPARE(f.window->findChild<QLabel *>("label_0")->pos(),
                 QPoint(int(at.x() * double(zoom)), int(at.y() * double(zoom))));
        // A move rewrites lines in place and never adds or drops one.
        QCOMPARE(f.window->projectSession().pageLines.size(), before.size());

        // And back to where it started: every line as it was.
        const QPoint grip2 = f.window->selectionFrame()->geometry().center();
        // lround rounds halves away from zero on both sides, so the reverse move is the same
        // number of design pixels. Every line must return to its first text.
        f.drag(grip2, {grip2 - QPoint(6, 1)}, grip2 - QPoint(13, 7));
        QCOMPARE(f.window->projectSession().pageLines, before);
    }

    void clickOnTheEmptyCanvasSelectsNothing()
    {
        Fixture f;
        f.openPage({labelLine(0, 4, 4, 16, 10)});
        f.show();
        // A press and release at one point with no move is a click on empty canvas.
        f.drag(QPoint(100, 100), {}, QPoint(100, 100));
        QCOMPARE(f.window->canvas().selectedCount, 0);
        QVERIFY(!f.window->selectionFrame()->isVisible());
        // A band catching one widget makes it current without a frame.
        f.drag(QPoint(1, 1), {QPoint(10, 10)}, QPoint(30, 30));
        // The band selects one widget. Showing its parameters counts it again, so the count is 2.
        QCOMPARE(f.window->canvas().selectedCount, 2);  // the band's one, and its parameters shown
        QVERIFY(f.window->canvas().currentWidget);
        QCOMPARE(f.window->canvas().currentWidget->objectName(), QStringLiteral("label_0"));
        QVERIFY(!f.window->selectionFrame()->isVisible());
        // The selection stays valid even though no frame is shown.
        QCOMPARE(f.window->canvas().selectionValid, 1);
    }

    void zoomEndsTheSelection()
    {
        Fixture f;
        f.openPage({labelLine(0, 4, 4, 16, 10), labelLine(1, 24, 4, 16, 10)});
        f.show();
        // At 100 % the band from (1, 1) to (60, 30) encloses both labels, whose right edges are at
        // 20 and 40.
        f.drag(QPoint(1, 1), {QPoint(10, 10)}, QPoint(60, 30));
        QCOMPARE(f.window->canvas().selectedCount, 2);
        f.zoomSteps("+");
        QCOMPARE(f.window->canvas().selectedCount, 0);
        QCOMPARE(int(selectedFlag(*kindByPrefix("label"), 0)), 0);
        QVERIFY(!f.window->selectionFrame()->isVisible());
        QCOMPARE(f.window->canvas().currentWidget.data(), static_cast<QWidget *>(f.canvas()));
        // The widgets are drawn again at the new zoom from their design values.
        QCOMPARE(f.window->findChild<QLabel *>("label_1")->pos(), QPoint(28, 4));
    }
};

QTEST_MAIN(TestCanvasWindow)
#include "tst_canvaswindow.moc"
