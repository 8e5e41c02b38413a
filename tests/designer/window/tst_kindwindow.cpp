// Every widget kind that can be added, through the real window offscreen and a project on
// disk: added by its Add action, edited in the parameter table, locked, copied and
// pasted, saved, restored when the project is opened again, and built into the image.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/adjuststate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/kinds/video/video.h"
#include "designer/project/pagefiles.h"
#include "designer/window/addactions.h"
#include "designer/window/mainwindow.h"
#include "designer/window/widgetcopy.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "tests/designer/common/widgetlistdrag.h"
#include "tests/designer/window/canvastestsupport.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/designer/window/windowinput.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"
#include "tests/support/positionpicture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kestrune;
using namespace projecttest;
using pelmora::test::ScriptedDialogs;

namespace {

QString lineOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        if (line.startsWith(name + ':'))
            return line;
    }
    return QString();
}

WidgetPlacement placeOf(const QString &line)
{
    WidgetPlacement p;
    kindOf(line, kindTestOrder()).kind->readPlacement(line, &p);
    return p;
}

// The display element codes of a page of a built image, in list order.
QList<int> displayCodes(const QString &imagePath, int page)
{
    QFile file(imagePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const pelmora::flash::FlashImageReader reader(file.readAll());
    const QByteArray list = reader.displayList(page);
    QList<int> codes;
    pelmora::elements::DisplayView view;
    for (int at = 0; at < list.size() && pelmora::elements::readDisplayElement(list, at, &view); at += view.size)
        codes << view.code;
    return codes;
}

const char *const pageHeader = "Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;"
                               "Disable;0;0;Disable;";

int rowOf(const QAbstractItemModel *table, const QString &key)
{
    const QModelIndexList found = table->match(table->index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
}

// A widget line whose corner is given as X and Y text (16-bit fields: 65436 reads as
// -100), written as its kind writes it otherwise.
template <typename Record>
QString lineAt(const char *prefix, void (*toCfgLine)(QString &, const Record &), const QString &x, const QString &y,
               int w, int h, const std::function<void(Record &)> &edit = {})
{
    QString line = test::widgetLine<Record>(prefix, toCfgLine, 0, 1111, 2222, w, h, 1, edit);
    return line.replace(",1111,2222,", QString(",%1,%2,").arg(x, y));
}

}  // namespace

class TestKindWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir *programDir = nullptr;
    QTemporaryDir *work = nullptr;
    ScriptedDialogs *dialogs = nullptr;

    std::unique_ptr<MainWindow> open(const QString &uiprj)
    {
        auto w = std::make_unique<MainWindow>(nullptr, programDir->path());
        dialogs->answerText(uiprj);
        w->findChild<QAction *>("actionInput_uiprj")->trigger();
        return w;
    }
    static void mouse(QLabel *canvas, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }

private slots:
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        resetCanvasSlots();
        resetWidgetClipboard();
        programDir = new QTemporaryDir;
        work = new QTemporaryDir;
        dialogs = new ScriptedDialogs;
    }
    void cleanup()
    {
        deleteCanvasWidgets();
        delete dialogs;
        delete programDir;
        delete work;
    }

    // One row per kind, by the Add action that creates its ordinary widget.
    static void addActionRowsOfKinds()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        for (const AddActionRow &row : addActionRows()) {
            for (const KindDescriptor *kind : kindTable()) {
                if (kind->createWidget && kind->createRule.addName && qstrcmp(kind->createRule.addName, row.addName) == 0)
                    QTest::newRow(kind->prefix) << QString(row.action) << QString(kind->prefix);
            }
        }
    }
    // Adds a widget by its action at a drawn rectangle.
    static void addByAction(MainWindow &w, const QString &action)
    {
        QLabel *canvas = w.findChild<QLabel *>("label_Show");
        w.findChild<QAction *>(action)->trigger();
        mouse(canvas, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton);
        mouse(canvas, QEvent::MouseMove, QPoint(140, 100), Qt::LeftButton);
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(140, 100), Qt::NoButton);
    }

    void kindLivesThroughTheWindow_data() { addActionRowsOfKinds(); }
    void kindLivesThroughTheWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        const QString folder = work->path() + "/demo";
        const QString header = "Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;"
                               "Disable;0;0;Disable;";
        const QString uiprj = makeProject(folder, {{header}});
        auto w = open(uiprj);
        QCOMPARE(w->projectSession().currentPageIndex, 0);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));

        // Added by its action at a drawn rectangle.
        addByAction(*w, action);
        const QString name = prefix + "_0";
        QVERIFY2(!lineOf(w->projectSession().pageLines, name).isEmpty(), qPrintable(name));
        w->resetEditState();

        // Edited: a new X in the parameter table reaches the line.
        QStandardItemModel *table = w->parameterModel();
        const int xRow = rowOf(table, "X");
        QVERIFY(xRow >= 0);
        table->setData(table->index(xRow, 1), "60");
        w->applyParaTable();
        QCOMPARE(placeOf(lineOf(w->projectSession().pageLines, name)).x, 60);

        // Locked and unlocked.
        w->findChild<QAction *>("actionLock")->trigger();
        QCOMPARE(placeOf(lineOf(w->projectSession().pageLines, name)).lockState, 2);
        w->findChild<QAction *>("actionUnlock")->trigger();
        QCOMPARE(placeOf(lineOf(w->projectSession().pageLines, name)).lockState, 1);

        // Copied and pasted as the next number.
        const KindDescriptor &kind = *kindByPrefix(prefix);
        setSelectedFlag(kind, 0, 1);
        w->canvas().selectionValid = 1;
        w->canvas().selectionBox = QRect(0, 0, 10, 10);
        w->findChild<QAction *>("actionWidget_Copy")->trigger();
        dialogs->clear();
        w->findChild<QAction *>("actionWidget_Paste")->trigger();
        const QString copy = prefix + "_1";
        const bool second = kind.capacity > 1;  // a kind of one widget a page refuses the copy
        QCOMPARE(!lineOf(w->projectSession().pageLines, copy).isEmpty(), second);
        QCOMPARE(canvasWidgetAt(kind, 1) != nullptr, second);
        if (!second)
            QVERIFY(dialogs->count() == 1 && dialogs->last().text.contains(kind.fullMessage));

        // Saved, and restored by opening the project again.
        const QStringList lines = w->projectSession().pageLines;
        w->findChild<QAction *>("actionSave_All")->trigger();
        w.reset();
        deleteCanvasWidgets();
        QFile::remove(folder + "/backup.txt");
        auto again = open(uiprj);
        QCOMPARE(again->projectSession().pageLines, lines);
        QVERIFY(canvasWidgetAt(kind, 0) != nullptr);
        QCOMPARE(canvasWidgetAt(kind, 1) != nullptr, second);
        if (kind.hasIconLabels)
            QVERIFY(canvasSlotsOf(kind).iconLabels.value(0) != nullptr);

        // Built into the image.
        again->makeFlashBin();
        QVERIFY(QFileInfo(folder + "/Pelmora_Flash.bin").size() > 0);
    }

    // A widget restored from its line, by opening the project again, shows what it showed
    // when it was added: the same text, and a picture when it had one.
    void restoredWidgetShowsWhatAnAddedOneShows_data() { addActionRowsOfKinds(); }
    void restoredWidgetShowsWhatAnAddedOneShows()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        const QString folder = work->path() + "/demo";
        const QString uiprj = makeProject(folder, {{pageHeader}});
        auto w = open(uiprj);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        addByAction(*w, action);
        const KindDescriptor &kind = *kindByPrefix(prefix);
        QLabel *added = canvasWidgetAt(kind, 0);
        QVERIFY(added);
        const QString text = added->text();
        const bool picture = !added->pixmap(Qt::ReturnByValue).isNull();
        QVERIFY2(picture || !text.isEmpty(), "an added widget shows a text or a picture");

        w->findChild<QAction *>("actionSave_All")->trigger();
        w.reset();
        deleteCanvasWidgets();
        QFile::remove(folder + "/backup.txt");
        auto again = open(uiprj);
        QLabel *restored = canvasWidgetAt(kind, 0);
        QVERIFY(restored);
        // The one kind restored otherwise than it is added: a curve is added as a box with its
        // name and restored as its picture, the reference line drawn, without the text.
        const bool curve = prefix == QLatin1String("curve");
        if (curve)
            QVERIFY(!picture);
        const bool restoredPicture = curve || picture;
        QCOMPARE(!restored->pixmap(Qt::ReturnByValue).isNull(), restoredPicture);
        // The clock's sample text is the time of drawing: compared by its shape, digits aside.
        const auto shape = [&](QString t) {
            return prefix == QLatin1String("RTC") ? t.replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("#")) : t;
        };
        if (restoredPicture == picture)
            QCOMPARE(shape(restored->text()), shape(text));
        else
            QCOMPARE(restored->text(), QString());
    }

    // A widget restored from a line larger than the page, without pictures: its rows that
    // place something over the page under the widget hand the adjustment dialog only the
    // part of the rectangle that lies on the page, and the line, saved again, keeps its
    // values. A rectangle on the page is handed whole.
    void adjustmentOverPageUnderWidget_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("row");
        using test::widgetLine;
        const auto rProgress = [](int w, int h) {
            return widgetLine<RProgressRecord>("rProgress", rProgress_toCfgLine, 0, 100, 50, w, h);
        };
        const auto rtouch = [](int w, int h) {
            return widgetLine<RtouchRecord>("rtouch", rtouch_toCfgLine, 0, 100, 50, w, h);
        };
        const auto needle = [](int w, int h) {
            return widgetLine<NeedleRecord>("needle", needle_toCfgLine, 0, 100, 50, w, h);
        };
        QTest::newRow("rProgress outsize, promptNum_X") << rProgress(5000, 4000) << 14;
        QTest::newRow("rProgress outsize, promptNum_Y") << rProgress(5000, 4000) << 15;
        QTest::newRow("rProgress wider than the page") << rProgress(5000, 100) << 14;
        QTest::newRow("rProgress on the page") << rProgress(300, 200) << 14;
        QTest::newRow("rtouch outsize, promptNum_x") << rtouch(5000, 4000) << 16;
        QTest::newRow("rtouch taller than the page") << rtouch(100, 4000) << 17;
        QTest::newRow("needle outsize, pivot_X") << needle(5000, 4000) << 8;
        QTest::newRow("needle outsize, promptNum_X") << needle(5000, 4000) << 27;
    }
    void adjustmentOverPageUnderWidget()
    {
        QFETCH(QString, line);
        QFETCH(int, row);
        const QString folder = work->path() + "/demo";
        const QString uiprj = makeProject(folder, {{pageHeader, line}});
        auto w = open(uiprj);
        QCOMPARE(w->projectSession().pageLines, (QStringList{pageHeader, line}));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->canvas().zoomFactor, 1.0f);

        // Selected by a click on it, then the row double-clicked.
        const QString name = line.section(':', 0, 0);
        QLabel *canvas = w->findChild<QLabel *>("label_Show");
        mouse(canvas, QEvent::MouseButtonPress, QPoint(120, 70), Qt::LeftButton);
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(120, 70), Qt::NoButton);
        QVERIFY(w->canvas().currentWidget);
        QCOMPARE(w->canvas().currentWidget->objectName(), name);
        adjustBackdrop = QImage();
        test::doubleClickRow(*w, row);
        Dialog *dialog = w->hostedDialogs().adjust;
        QVERIFY(dialog->isVisible());

        const QRect design = test::geometryOf({line}, name);
        const QRect part = design & QRect(QPoint(0, 0), shownPageSize());
        QVERIFY(!part.isEmpty());
        QCOMPARE(adjustBackdrop.size(), part.size());
        QCOMPARE(adjustBackdrop.pixelColor(part.width() - 1, part.height() - 1), QColor(0, 0, 0));
        QCOMPARE(dialog->backdropLabel()->size(), part.size());

        // Dismissed and saved: the line is as it was read.
        dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
        w->findChild<QAction *>("actionSave_All")->trigger();
        ProjectSession reader;
        reader.projectStamp = w->projectSession().projectStamp;
        bool ok = false;
        const QString saved = lineOf(readPageCfgLines(reader, folder + "/Plugin/Page0000.cfg", &ok), name);
        QVERIFY(ok);
        QCOMPARE(test::geometryOf({saved}, name), design);
        QCOMPARE(saved, line);
    }

    // The widget-relative point probe of a widget on the page shows the page's pixel at the
    // widget's corner plus probe, in the adjustment dialog's backdrop as on the canvas,
    // wherever the corner lies: on the page, left of or above it (X or Y of 32768 and above
    // read as negative). The backdrop reaches from the corner to the part of the widget on
    // the page, at most a page from the corner, transparent where the page is not.
    void adjustmentBackdropKeepsThePagesPlace_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("probe");  // (-1, -1): no point of the page within a page of the corner
        const auto rProgress = [](const QString &x, const QString &y, int w, int h) {
            return lineAt<RProgressRecord>("rProgress", rProgress_toCfgLine, x, y, w, h);
        };
        QTest::newRow("rProgress on the page") << rProgress("100", "50", 300, 200) << 14 << QPoint(120, 70)
                                               << QPoint(150, 100);
        QTest::newRow("rProgress at -100, -50") << rProgress("65436", "65486", 300, 200) << 14 << QPoint(20, 20)
                                                << QPoint(150, 100);
        QTest::newRow("rProgress at -100, 40") << rProgress("65436", "40", 300, 200) << 15 << QPoint(20, 60)
                                               << QPoint(101, 0);
        QTest::newRow("rProgress at 100, -50") << rProgress("100", "65486", 300, 200) << 14 << QPoint(120, 20)
                                               << QPoint(0, 50);
        QTest::newRow("rProgress at -536, wider than the page") << rProgress("65000", "40", 1000, 200) << 14
                                                                << QPoint(100, 100) << QPoint(546, 10);
        QTest::newRow("rProgress at -20000, its page part beyond a page from the corner")
            << rProgress("45536", "40", 20300, 200) << 14 << QPoint(100, 100) << QPoint(-1, -1);
        QTest::newRow("rtouch at -100, -50")
            << lineAt<RtouchRecord>("rtouch", rtouch_toCfgLine, "65436", "65486", 300, 200) << 16 << QPoint(20, 20)
            << QPoint(150, 100);
        const QString needle = lineAt<NeedleRecord>("needle", needle_toCfgLine, "65436", "65486", 300, 200);
        QTest::newRow("needle at -100, -50, pivot") << needle << 8 << QPoint(20, 20) << QPoint(150, 100);
        QTest::newRow("needle at -100, -50, digits") << needle << 27 << QPoint(20, 20) << QPoint(299, 199);
    }
    void adjustmentBackdropKeepsThePagesPlace()
    {
        QFETCH(QString, line);
        QFETCH(int, row);
        QFETCH(QPoint, click);
        QFETCH(QPoint, probe);
        const QString folder = work->path() + "/demo";
        const QString uiprj = makeProject(folder, {{pageHeader, line}});
        const QImage page = test::positionPicture(QSize(800, 480));
        QVERIFY(QDir().mkpath(folder + "/Picture"));
        QVERIFY(page.save(folder + "/Picture/0000_bg.png"));
        ProjectSession listWriter;
        QVERIFY(writePageCfg(listWriter, uiprj, {"Page0000:0000_bg.png;bg;"}));
        auto w = open(uiprj);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->pageSize(), QSize(800, 480));

        const QString name = line.section(':', 0, 0);
        QLabel *canvas = w->findChild<QLabel *>("label_Show");
        mouse(canvas, QEvent::MouseButtonPress, click, Qt::LeftButton);
        mouse(canvas, QEvent::MouseButtonRelease, click, Qt::NoButton);
        QVERIFY(w->canvas().currentWidget);
        QCOMPARE(w->canvas().currentWidget->objectName(), name);
        test::doubleClickRow(*w, row);
        Dialog *dialog = w->hostedDialogs().adjust;
        QVERIFY(dialog->isVisible());
        const QImage shown = dialog->backdropLabel()->pixmap(Qt::ReturnByValue).toImage();

        const QRect design = test::geometryOf({line}, name);
        QVERIFY(design.x() < 800 && design.y() < 480);
        const QRect part = design & page.rect();
        const QPoint offset = part.topLeft() - design.topLeft();
        if (probe.x() >= 0) {
            QVERIFY(part.contains(design.topLeft() + probe));
            QCOMPARE(shown.pixel(probe), page.pixel(design.topLeft() + probe));
            QCOMPARE(shown.pixel(offset), page.pixel(part.topLeft()));
        }
        QCOMPARE(shown.size(), QSize(qMin(offset.x() + part.width(), 800), qMin(offset.y() + part.height(), 480)));
        // Left of and above the page's part, nothing of the page.
        if (offset.x() > 0)
            QCOMPARE(qAlpha(shown.pixel(qMin(offset.x(), shown.width()) - 1, shown.height() - 1)), 0);
        if (offset.y() > 0)
            QCOMPARE(qAlpha(shown.pixel(shown.width() - 1, qMin(offset.y(), shown.height()) - 1)), 0);
        dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
    }

    // A restored widget's picture keeps its place from the widget's corner, where its label
    // stands: the picture's pixel at a widget-relative point on the page is the widget's own
    // pixel there, wherever the corner lies; left of or above the page it is transparent.
    void restoredPictureKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QPoint>("probe");
        QTest::newRow("on the page") << "100" << "50" << QPoint(150, 100);
        QTest::newRow("at -100, -50") << "65436" << "65486" << QPoint(150, 100);
        QTest::newRow("at -200, 40") << "65336" << "40" << QPoint(250, 10);
        QTest::newRow("at 700, -50: past the right edge too") << "700" << "65486" << QPoint(50, 60);
    }
    void restoredPictureKeepsItsPlace()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QPoint, probe);
        const QString folder = work->path() + "/demo";
        const QString line = lineAt<RProgressRecord>("rProgress", rProgress_toCfgLine, x, y, 300, 200,
                                                     [](RProgressRecord &r) { r.background = "0001_bg.png"; });
        const QString uiprj = makeProject(folder, {{pageHeader, line}});
        const QImage face = test::positionPicture(QSize(300, 200));
        QVERIFY(QDir().mkpath(folder + "/Icon"));
        QVERIFY(face.save(folder + "/Icon/0001_bg.png"));
        auto w = open(uiprj);
        QLabel *label = canvasWidgetAt(*kindByPrefix("rProgress"), 0);
        QVERIFY(label);
        const QRect design = test::geometryOf({line}, "rProgress_0");
        QCOMPARE(label->pos(), design.topLeft());
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        const QRect part = design & QRect(0, 0, 800, 480);
        const QPoint offset = part.topLeft() - design.topLeft();
        QVERIFY(part.contains(design.topLeft() + probe));
        QCOMPARE(shown.pixel(probe), face.pixel(probe));
        QCOMPARE(shown.pixel(offset), face.pixel(offset));
        QCOMPARE(shown.size(), QSize(offset.x() + part.width(), offset.y() + part.height()));
        QCOMPARE(label->size(), shown.size());  // the label takes its picture's size, not W x H
        if (offset.x() > 0)
            QCOMPARE(qAlpha(shown.pixel(offset.x() - 1, shown.height() - 1)), 0);
        if (offset.y() > 0)
            QCOMPARE(qAlpha(shown.pixel(shown.width() - 1, offset.y() - 1)), 0);
    }

    // Dragging a row of the widget list puts the page's lines in the list's order: the
    // page file saved and the image built show the dragged widget first. Lines the list
    // does not show (no known kind, written by hand) stay where they were.
    void widgetListDragReordersThePage_data()
    {
        QTest::addColumn<QStringList>("between");
        QTest::newRow("widgets only") << QStringList();
        QTest::newRow("lines of no kind between") << QStringList{"PageNote:written by hand;", "Page memo"};
    }
    void widgetListDragReordersThePage()
    {
        QFETCH(QStringList, between);
        const QString folder = work->path() + "/demo";
        QStringList lines = pageOf("10");
        lines << between << test::widgetLine<NumberRecord>("number", number_toCfgLine, 1, 10, 40, 60, 20);
        const QString uiprj = makeProject(folder, {lines});
        auto w = open(uiprj);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList opened = w->projectSession().pageLines;
        QCOMPARE(opened, lines);
        w->makeFlashBin();
        const QList<int> before = displayCodes(folder + "/Pelmora_Flash.bin", 0);
        QCOMPARE(before.size(), 2);

        auto *list = w->findChild<TableView *>("tableView_Wdg");
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->index(2, 0).data().toString(), QString("number_1"));
        list->dragRunner = widgetlisttest::scriptedDrag(
            list->viewport(), {widgetlisttest::pointUnder(*list, 1), widgetlisttest::pointUnder(*list, 0)}, true);
        widgetlisttest::pressAndDrag(*list, 2);
        QCOMPARE(list->model()->index(1, 0).data().toString(), QString("number_1"));
        const QStringList reordered = QStringList{opened.first(), opened.last()} + between + QStringList{opened[1]};
        QCOMPARE(w->projectSession().pageLines, reordered);
        QCOMPARE(w->projectSession().pageModified, 1);

        w->findChild<QAction *>("actionSave_All")->trigger();
        ProjectSession reader;
        reader.projectStamp = w->projectSession().projectStamp;
        bool ok = false;
        QCOMPARE(readPageCfgLines(reader, folder + "/Plugin/Page0000.cfg", &ok), reordered);
        w->makeFlashBin();
        QCOMPARE(displayCodes(folder + "/Pelmora_Flash.bin", 0), (QList<int>{before[1], before[0]}));
    }

    // A cross-page menu restored from its line shows its icon beside it at once, wherever
    // the line comes from: opening the project, coming back to the page, a zoom, a paste.
    void restoredMenuShowsItsIcon_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QPoint>("at");  // design pixels: menu (100, 50) 200 x 80, Interval_H 10, Interval_V 4
        QTest::newRow("open, right") << "open" << "Vertical" << QPoint(310, 54);
        QTest::newRow("open, below") << "open" << "Horizontal-Loop" << QPoint(104, 140);
        QTest::newRow("page switch") << "page switch" << "Vertical" << QPoint(310, 54);
        QTest::newRow("zoom") << "zoom" << "Horizontal" << QPoint(104, 140);
        QTest::newRow("paste") << "paste" << "Vertical" << QPoint(310, 54);
    }
    void restoredMenuShowsItsIcon()
    {
        QFETCH(QString, route);
        QFETCH(QString, direction);
        QFETCH(QPoint, at);
        const QString folder = work->path() + "/demo";
        SlidemenuProRecord menu;
        menu.slot = 0;
        menu.objectName = menu.name = QStringLiteral("slidemenuPro_0");
        menu.x = 100;
        menu.y = 50;
        menu.w = 200;
        menu.h = 80;
        menu.direction = direction;
        menu.sIcon = QStringLiteral("0001_s.png");
        menu.intervalH = 10;
        menu.intervalV = 4;
        QString line;
        slidemenuPro_toCfgLine(line, menu);
        const QString uiprj = makeProject(folder, {{pageHeader, line}, {pageHeader}});
        QImage icon(30, 20, QImage::Format_RGB32);
        icon.fill(Qt::red);
        QVERIFY(QDir().mkpath(folder + "/Icon"));
        QVERIFY(icon.save(folder + "/Icon/0001_s.png"));

        auto w = open(uiprj);
        const KindDescriptor &kind = *kindByPrefix("slidemenuPro");
        if (route == "page switch") {
            w->showPage(1);
            QVERIFY(!canvasWidgetAt(kind, 0));
            w->showPage(0);
        } else if (route == "zoom") {
            w->findChild<QAction *>("actionZoomin")->trigger();
            QVERIFY(w->canvas().zoomFactor > 1.0f);
        } else if (route == "paste") {
            setSelectedFlag(kind, 0, 1);
            w->canvas().selectionValid = 1;
            w->canvas().selectionBox = QRect(0, 0, 10, 10);
            w->findChild<QAction *>("actionWidget_Copy")->trigger();
            w->showPage(1);
            w->findChild<QAction *>("actionWidget_Paste")->trigger();
            QVERIFY(!lineOf(w->projectSession().pageLines, "slidemenuPro_0").isEmpty());
        }
        const double zoom = double(w->canvas().zoomFactor);
        QVERIFY(canvasWidgetAt(kind, 0));
        QLabel *shown = canvasSlotsOf(kind).iconLabels.value(0);
        QVERIFY(shown);
        QVERIFY(!shown->isHidden());
        QCOMPARE(shown->geometry(),
                 QRect(int(at.x() * zoom), int(at.y() * zoom), int(30 * zoom), int(20 * zoom)));
        QCOMPARE(shown->pixmap(Qt::ReturnByValue).size(), QSize(int(30 * zoom), int(20 * zoom)));
        QCOMPARE(canvasSlotsOf(kind).sideIcon.side, direction.startsWith("Horizontal") ? 2 : 1);
        QCOMPARE(canvasSlotsOf(kind).sideIcon.gap, 10);
    }

    // A line whose widget is far larger than the page opens at the cost of the page: its
    // picture covers no more than the part of the page it lies on.
    void outsizeWidgetCostsNoMoreThanThePage()
    {
        const QString folder = work->path() + "/demo";
        QStringList lines = pageOf("4");
        lines[1].replace(",4,10,100,32,", ",4,4,32767,16383,");
        QVERIFY(lines[1].contains(",4,4,32767,16383,"));
        const QString uiprj = makeProject(folder, {lines});
        auto w = open(uiprj);
        QLabel *label = canvasWidgetAt(*kindByPrefix("label"), 1);
        QVERIFY(label);
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        QVERIFY(!shown.isNull());
        const QSize page = w->pageSize();
        QVERIFY2(shown.width() <= page.width() - 4 && shown.height() <= page.height() - 4,
                 qPrintable(QString("%1 x %2").arg(shown.width()).arg(shown.height())));
    }

    // A page whose video names its file comes up with the video's placeholder, at the
    // widget's size; one without a file as a box with its name.
    void openedVideoShowsItsPlaceholder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("file chosen") << "0002_clip.mp4";
        QTest::newRow("no file") << "";
    }
    void openedVideoShowsItsPlaceholder()
    {
        QFETCH(QString, file);
        const QString folder = work->path() + "/demo";
        VideoRecord video;
        video.objectName = QStringLiteral("video_0");
        video.name = QStringLiteral("Clip");
        video.x = 30;
        video.y = 40;
        video.w = 200;
        video.h = 120;
        video.videoID = file;
        QString line;
        video_toCfgLine(line, video);
        const QString uiprj = makeProject(folder, {{pageHeader, line}});
        auto w = open(uiprj);
        QLabel *label = canvasWidgetAt(*kindByPrefix("video"), 0);
        QVERIFY(label);
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        if (file.isEmpty()) {
            QVERIFY(shown.isNull());
            QCOMPARE(label->text(), QString("Clip"));
        } else {
            QCOMPARE(shown.size(), QSize(200, 120));
            QCOMPARE(label->geometry(), QRect(30, 40, 200, 120));
        }
    }
};

QTEST_MAIN(TestKindWindow)
#include "tst_kindwindow.moc"
