// Widget focus, alignment, the widget and page table clicks and the widget copy through
// the real window, offscreen.
#include "designer/common/designerstate.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/window/alignment.h"
#include "designer/window/mainwindow.h"
#include "designer/window/widgetcopy.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

#include <memory>

using namespace kestrune;
using kestrune::test::floatOfBits;

namespace {

// Each label carries the text "Ab", so it draws a text preview whose size the focus tests compare.
QString labelLine(int slot, int x, int y, int w, int h, int lockState = 1)
{
    LabelRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("label_%1").arg(slot);
    r.x = qint16(x), r.y = qint16(y), r.w = qint16(w), r.h = qint16(h);
    r.lockState = quint16(lockState);
    r.defaultText = "Ab";
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// The code sits at (200, 100), 40 x 70, a rectangle that is not square, so the squaring on focus
// can be seen.
QString qrcodeLine(int slot, int size, int lockState = 1, const QString &content = "https://www.example.com")
{
    QrcodeRecord r;
    r.content = content;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("qrcode_%1").arg(slot);
    r.x = 200, r.y = 100, r.w = 40, r.h = 70;
    r.size = quint8(size);
    r.lockState = quint16(lockState);
    QString line;
    qrcode_toCfgLine(line, r);
    return line;
}

// The window with one open 800 x 480 page whose widgets are the given lines.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;

    // The global state is reset before the window is built, and the page is filled through the
    // same calls a page open makes.
    explicit Window(const QStringList &widgetLines)
    {
        resetDesignerState();
        resetCanvasSlots();
        resetWidgetClipboard();
        QDir(dir.path()).mkpath("prog");
        QSettings(dir.filePath("prog/editorConfig.ini"), QSettings::IniFormat).setValue("/set/LanguageIndex", 0);
        w = std::make_unique<MainWindow>(nullptr, dir.filePath("prog"));
        for (const char *folder : {"prj/Picture", "prj/Icon", "prj/Plugin"})
            QDir(dir.path()).mkpath(folder);
        projectDir = dir.filePath("prj") + "/";
        designWidth = 800;
        designHeight = 480;
        ProjectSession &s = w->projectSession();
        s.pageInfoList = QStringList{QStringLiteral("Page0001.cfg,,RGBColor(0,0,0),main")};
        s.currentPageIndex = 0;
        s.pageProperties = PageProperties();
        s.pageProperties.pageId = 1;
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        w->reloadPageView();
        w->setSkipNextSnapshot(true);
        w->fillWidgetTable(s.pageLines);
    }

    // Canvas widgets are QLabels named after their lines, and the page canvas is "label_Show".
    QLabel *widget(const QString &name) const { return w->findChild<QLabel *>(name); }
    QString log() const { return w->textEdit()->toPlainText(); }
    // Looks for the row whose first column equals the key exactly and returns its second column.
    // Returns an empty string if no row matches.
    QString paraValue(const QString &key) const
    {
        const QAbstractItemModel *m = w->parameterModel();
        const QModelIndexList hit = m->match(m->index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly);
        return hit.isEmpty() ? QString() : m->index(hit.first().row(), 1).data().toString();
    }
    void clickWidgetRow(const QString &name)
    {
        // The click is a real mouse click on the centre of the row's cell. scrollTo puts that cell
        // inside the viewport first.
        QTableView *view = w->findChild<QTableView *>("tableView_Wdg");
        const QModelIndexList hit =
            w->widgetModel()->match(w->widgetModel()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        // A failure returns from this helper only, so the test goes on and fails at its later
        // checks.
        QVERIFY2(!hit.isEmpty(), qPrintable(name));
        view->scrollTo(hit.first());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(hit.first()).center());
    }
    QRect rectOf(const QString &name) const
    {
        for (const QString &line : w->projectSession().pageLines) {
            WidgetPlacement p;
            // Reads the rectangle through the kind's own placement parser. An empty QRect means no
            // line matched or the line could not be read.
            if (line.startsWith(name + ':') && kindOf(line, kindTestOrder()).kind->readPlacement(line, &p))
                return QRect(p.x, p.y, p.w, p.h);
        }
        return QRect();
    }
};

}  // namespace

class TestFocusWindow : public QObject
{
    Q_OBJECT

private slots:
    // ---- Focus -------------------------------------------------------------------------

    void lockedLabelIsFocusedWithAGreenFrame()
    {
        Window f({labelLine(0, 10, 10, 60, 30), labelLine(1, 100, 10, 60, 30, 2)});
        f.w->canvas().currentWidget = f.widget("label_0");
        f.w->setCurrentWidgetSelected(true);
        // label_1 is locked and flagged by hand, with the count set to 1 to match.
        setSelectedFlag(labelKind, 1, 1);
        f.w->canvas().selectedCount = 1;
        f.w->focusSelectedWidget();
        QLabel *focused = f.widget("label_1");
        QCOMPARE(f.w->canvas().currentWidget.data(), static_cast<QWidget *>(focused));
        QCOMPARE(focused->styleSheet(), f.w->selectedStyleSheet());  // a text kind never takes the locked style
        // The pixel at (1, 1) is green: this is how the focused locked label shows its lock.
        QCOMPARE(QColor(focused->pixmap(Qt::ReturnByValue).toImage().pixel(1, 1)), QColor(0, 180, 0));
        QCOMPARE(focused->size(), focused->pixmap(Qt::ReturnByValue).size());
        QCOMPARE(focused->pos(), QPoint(100, 10));
        // The old current widget has its plain look back.
        QCOMPARE(f.widget("label_0")->styleSheet(), f.w->normalStyleSheet());
        QCOMPARE(f.paraValue("name"), QString("label_1"));
        QCOMPARE(label_workRecord.objectName, QString("label_1"));
        // The count rises from 1 to 2 after the focus.
        QCOMPARE(f.w->canvas().selectedCount, 2);
        // The focus writes no "Cancel:" entry, the form the lock command logs.
        QVERIFY(!f.log().contains("Cancel:"));
    }

    void firstFlaggedLineIsFocused()
    {
        Window f({labelLine(0, 10, 10, 60, 30), labelLine(1, 100, 10, 60, 30), labelLine(2, 200, 10, 60, 30)});
        // label_2 is flagged before label_1, yet label_1 is focused: the order of the page lines
        // decides, not the order of flagging.
        setSelectedFlag(labelKind, 2, 1);
        setSelectedFlag(labelKind, 1, 1);
        f.w->focusSelectedWidget();
        QCOMPARE(f.w->canvas().currentWidget->objectName(), QString("label_1"));
        QCOMPARE(f.widget("label_2")->styleSheet(), f.w->normalStyleSheet());
    }

    void nothingFlaggedLeavesNoCurrentWidget()
    {
        Window f({labelLine(0, 10, 10, 60, 30)});
        // The parameter table is read before the call, so it can be shown unchanged when nothing
        // is flagged.
        const int rows = f.w->parameterModel()->rowCount();
        const QString first = f.w->parameterModel()->index(0, 1).data().toString();
        f.w->focusSelectedWidget();
        QVERIFY(!f.w->canvas().currentWidget);
        QCOMPARE(f.w->parameterModel()->rowCount(), rows);
        QCOMPARE(f.w->parameterModel()->index(0, 1).data().toString(), first);
    }

    void qrcodeTakesItsSquareAtTheZoom_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("zoomBits");
        QTest::addColumn<int>("side");
        // The rows give a side of 50 pixels per size step at the zoom, with fractions dropped: 3 ×
        // 50 = 150, and 2 × 50 × 1.39999997 = 139.99… becomes 139.
        QTest::newRow("size 3 at 100 %") << 3 << 0x3f800000u << 150;
        // The float nearest 1.4 is 1.39999997: 100 pixels become 139, truncated.
        QTest::newRow("size 2 at 1.39999997") << 2 << 0x3fb33333u << 139;
    }
    void qrcodeTakesItsSquareAtTheZoom()
    {
        QFETCH(int, size);
        QFETCH(quint32, zoomBits);
        QFETCH(int, side);
        Window f({qrcodeLine(0, size)});
        f.w->canvas().zoomFactor = floatOfBits(zoomBits);
        setSelectedFlag(qrcodeKind, 0, 1);
        f.w->focusSelectedWidget();
        QCOMPARE(f.widget("qrcode_0")->size(), QSize(side, side));
        QCOMPARE(f.w->canvas().currentWidget->objectName(), QString("qrcode_0"));
    }

    void pictureKindWithoutItsPicturesKeepsItsLook()
    {
        RTCRecord r;
        r.objectName = r.name = "RTC_0";
        r.x = 20, r.y = 30, r.w = 80, r.h = 40;
        // No such picture file exists in the project folders, so the widget has no picture to take
        // its size from.
        r.firstIcon = "10.png";
        r.lockState = 2;
        QString line;
        RTC_toCfgLine(line, r);
        Window f({line});
        QLabel *label = f.widget("RTC_0");
        const QSize before = label->size();
        setSelectedFlag(RTCKind, 0, 1);
        f.w->focusSelectedWidget();
        QCOMPARE(label->size(), before);
        // Unlike a text kind, this locked widget takes the locked style.
        QCOMPARE(label->styleSheet(), f.w->lockedStyleSheet());
        QCOMPARE(f.paraValue("name"), QString("RTC_0"));
    }

    void rubberBandAroundOneWidgetFocusesIt()
    {
        Window f({labelLine(0, 10, 10, 60, 30), labelLine(1, 300, 200, 60, 30)});
        f.w->show();
        QLabel *canvas = f.widget("label_Show");
        // Events are sent straight to the canvas with an explicit button state, so the release
        // carries no pressed button.
        auto mouse = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        };
        // The band from (290, 190) to (400, 260) encloses only label_1, which spans (300, 200) to
        // (360, 230).
        mouse(QEvent::MouseButtonPress, QPoint(290, 190), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(400, 260), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(400, 260), Qt::NoButton);
        QCOMPARE(f.w->canvas().currentWidget.data(), static_cast<QWidget *>(f.widget("label_1")));
        QCOMPARE(f.w->canvas().selectionValid, 1);
        // A single enclosed widget becomes current on its own, so the selection frame stays
        // hidden.
        QVERIFY(!f.w->selectionFrame()->isVisible());
    }

    // ---- Alignment -----------------------------------------------------------------------

    void alignMovesTheLinesAndTheLabels()
    {
        // The widgets with X in 11..39 and Y in 21..59 of the rectangle (10, 20)-(40, 60)
        // take the reference's left edge; the locked one stays.
        Window f({labelLine(0, 11, 21, 50, 30), labelLine(1, 39, 59, 50, 30), labelLine(2, 10, 30, 50, 30),
                  labelLine(3, 20, 60, 50, 30), labelLine(4, 20, 30, 50, 30, 2)});
        // The mode and the reference are set directly rather than armed by a command, and the
        // reference's left edge is 300.
        f.w->canvas().layoutMode = AlignLeft;
        f.w->canvas().referenceRect = QRect(300, 400, 80, 20);
        f.w->canvas().dragRect = QRect(10, 20, 30, 40);
        f.w->alignWidgetsInRect();
        // Edges are excluded: label_2 at x 10 and label_3 at y 60 lie on the rectangle's border
        // and stay put.
        QCOMPARE(f.rectOf("label_0"), QRect(300, 21, 50, 30));
        QCOMPARE(f.rectOf("label_1"), QRect(300, 59, 50, 30));
        QCOMPARE(f.widget("label_0")->pos(), QPoint(300, 21));
        QCOMPARE(f.widget("label_1")->pos(), QPoint(300, 59));
        // Each widget that stays has its canvas label still at its line's x.
        for (const char *still : {"label_2", "label_3", "label_4"})
            QCOMPARE(f.widget(still)->pos().x(), f.rectOf(still).x());
        QCOMPARE(f.rectOf("label_4"), QRect(20, 30, 50, 30));
        // The command stays armed and nothing else changes.
        QCOMPARE(f.w->canvas().layoutMode, int(AlignLeft));
        QCOMPARE(f.w->canvas().referenceRect, QRect(300, 400, 80, 20));
    }

    void shapeAlignAtAZoomRedrawsATextPreview_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("label") << labelLine(0, 100, 100, 50, 30) << "label_0";
        NumberRecord r;
        r.slot = 0;
        r.objectName = r.name = "number_0";
        r.x = 100, r.y = 100, r.w = 50, r.h = 30;
        QString line;
        number_toCfgLine(line, r);
        QTest::newRow("number") << line << "number_0";
    }
    void shapeAlignAtAZoomRedrawsATextPreview()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        Window f({line});
        const QPixmap before = f.widget(name)->pixmap(Qt::ReturnByValue);
        f.w->findChild<QAction *>("actionZoomin")->trigger();  // 120 %
        f.w->canvas().layoutMode = AlignShape;
        f.w->canvas().referenceRect = QRect(0, 0, 200, 60);
        f.w->canvas().dragRect = QRect(100, 100, 200, 200);  // design 83..333
        f.w->alignWidgetsInRect();
        // Shape alignment takes the reference's size, 200 x 60, and keeps the widget's place.
        QCOMPARE(f.rectOf(name), QRect(100, 100, 200, 60));
        QLabel *label = f.widget(name);
        // The canvas position is the design position at 120 %: 100 × 1.2 = 120.
        QCOMPARE(label->pos(), QPoint(120, 120));
        // The label takes the size of its new preview, 200 design pixels wide at 120 %.
        QCOMPARE(label->size(), label->pixmap(Qt::ReturnByValue).size());
        QVERIFY(label->pixmap(Qt::ReturnByValue).cacheKey() != before.cacheKey());
        // 200 design pixels at 120 % are 240 canvas pixels wide.
        QCOMPARE(label->width(), 240);
    }

    // ---- Table clicks ----------------------------------------------------------------------

    void widgetRowMakesItsWidgetCurrent()
    {
        Window f({labelLine(0, 10, 10, 60, 30), labelLine(3, 100, 50, 60, 30)});
        f.w->show();
        f.w->canvas().currentWidget = f.widget("label_0");
        f.w->setCurrentWidgetSelected(true);
        f.clickWidgetRow("label_3");
        QLabel *label = f.widget("label_3");
        QCOMPARE(f.w->canvas().currentWidget.data(), static_cast<QWidget *>(label));
        QCOMPARE(label->styleSheet(), f.w->selectedStyleSheet());
        QCOMPARE(f.widget("label_0")->styleSheet(), f.w->normalStyleSheet());
        // The click logs the widget name and fills the parameter table with it.
        QVERIFY(f.log().contains("wdg_Name: label_3"));
        QCOMPARE(f.paraValue("name"), QString("label_3"));
        QCOMPARE(selectedFlag(labelKind, 3), quint8(1));
        QCOMPARE(f.w->canvas().selectedCount, 1);
        QCOMPARE(f.w->canvas().selectionValid, 1);
        // The frame takes the label's geometry but stays hidden for one widget, with the name the
        // lock command checks.
        QCOMPARE(f.w->selectionFrame()->geometry(), label->geometry());
        QCOMPARE(f.w->selectionFrame()->objectName(), QString("select_frame"));
        QVERIFY(!f.w->selectionFrame()->isVisible());
    }

    void selectionBoxIsTheCanvasGeometryOverTheZoom()
    {
        // A code without content draws no picture, so its label keeps the geometry given here.
        Window f({qrcodeLine(0, 2, 1, QString())});
        f.w->show();
        f.w->canvas().zoomFactor = floatOfBits(0x3f99999au);  // 1.2
        // The label is moved after the page was drawn, so the selection box must come from this
        // geometry.
        f.widget("qrcode_0")->setGeometry(121, 61, 100, 37);
        f.clickWidgetRow("qrcode_0");
        QCOMPARE(f.widget("qrcode_0")->geometry(), QRect(121, 61, 100, 37));
        // Each value is divided by 1.2 with fractions dropped: 121 gives 100, 61 gives 50, 100
        // gives 83, and 37 gives 30.
        QCOMPARE(f.w->canvas().selectionBox, QRect(100, 50, 83, 30));
    }

    void pageRowShowsThePageAndCopyIsRefused()
    {
        Window f({labelLine(0, 10, 10, 60, 30)});
        f.w->show();
        f.clickWidgetRow("label_0");
        // The page row makes the canvas current and clears the widget's flag and the selection, so
        // a copy then finds nothing to take.
        f.clickWidgetRow("Page");
        QCOMPARE(f.w->canvas().currentWidget.data(), static_cast<QWidget *>(f.widget("label_Show")));
        QCOMPARE(f.widget("label_0")->styleSheet(), f.w->normalStyleSheet());
        QCOMPARE(f.w->canvas().selectionValid, 0);
        QCOMPARE(selectedFlag(labelKind, 0), quint8(0));
        pelmora::test::ScriptedDialogs dialogs;
        f.w->findChild<QAction *>("actionWidget_Copy")->trigger();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QString("Message"));
        QVERIFY(dialogs.last().text.contains("Please select the widgets"));
    }

    void rowBeyondItsKindsTableFlagsNothing()
    {
        Window f({labelLine(0, 10, 10, 60, 30), labelLine(600, 10, 100, 60, 30)});
        f.w->show();
        // label_600 has no slot in the label table, so the click flags nothing and leaves nothing
        // current. The parameter table still shows its line.
        f.clickWidgetRow("label_600");
        QVERIFY(!f.w->canvas().currentWidget);
        QCOMPARE(f.w->canvas().selectedCount, 0);
        QCOMPARE(f.w->canvas().selectionValid, 0);
        QCOMPARE(f.paraValue("name"), QString("label_600"));
        for (int slot = 0; slot < labelKind.capacity; ++slot)
            QCOMPARE(selectedFlag(labelKind, slot), quint8(0));
    }

    void pageDoubleClickDisarmsAnAdd()
    {
        Window f({});
        f.w->show();
        // The add action arms add mode, and a double click on the page table, even one with an
        // invalid index, disarms it without changing the page.
        f.w->findChild<QAction *>("AddLabel")->trigger();
        QCOMPARE(f.w->canvas().addMode, 1);
        QTableView *pages = f.w->findChild<QTableView *>("tableView_Page");
        // The view's signal is raised by name with an empty index.
        QMetaObject::invokeMethod(pages, "doubleClicked", Q_ARG(QModelIndex, QModelIndex()));
        QCOMPARE(f.w->canvas().addMode, 0);
        QCOMPARE(f.w->projectSession().currentPageIndex, 0);
    }

    // ---- Copy ------------------------------------------------------------------------------

    void copyTakesTheSelectionOnceAndKeepsTheClipboard_data()
    {
        QTest::addColumn<bool>("toolButton");
        QTest::newRow("action") << false;
        QTest::newRow("tool button") << true;
    }
    void copyTakesTheSelectionOnceAndKeepsTheClipboard()
    {
        QFETCH(bool, toolButton);
        // Labels 0, 2 and 3 lie within (0, 0, 200, 100), and label_1 at (300, 300) does not.
        Window f({labelLine(0, 10, 10, 30, 20), labelLine(1, 300, 300, 30, 20), labelLine(2, 50, 40, 30, 20),
                  labelLine(3, 80, 10, 30, 20)});
        f.w->canvas().dragRect = QRect(0, 0, 200, 100);
        f.w->selectWidgetsInRect();
        f.w->redrawPageWidgets();
        // selectWidgetsInRect flags the widgets, but the validity and the shown frame that a copy
        // needs are set by hand.
        f.w->canvas().selectionValid = 1;
        f.w->selectionFrame()->show();
        QCOMPARE(f.w->canvas().selectedCount, 3);
        auto copy = [&] {
            if (toolButton)
                f.w->findChild<QAbstractButton *>("toolButton_Widget_Copy")->click();
            else
                f.w->findChild<QAction *>("actionWidget_Copy")->trigger();
        };
        pelmora::test::ScriptedDialogs dialogs;
        copy();
        const QStringList &lines = f.w->projectSession().pageLines;
        const QStringList copied{lines.at(1), lines.at(3), lines.at(4)};
        QCOMPARE(widgetClipboard(), copied);
        QCOMPARE(f.w->copiedFromPage(), 0);
        QCOMPARE(f.w->canvas().copyArea, f.w->canvas().selectionBox);
        // The union of the three rectangles: x from 10 to 80 + 30 = 110 and y from 10 to 40 + 20 =
        // 60, giving (10, 10, 100, 50).
        QCOMPARE(f.w->canvas().copyArea, QRect(10, 10, 100, 50));
        // The copy clears the selection look, so a second copy finds nothing selected.
        for (const char *name : {"label_0", "label_2", "label_3"})
            QCOMPARE(f.widget(name)->styleSheet(), f.w->normalStyleSheet());
        QVERIFY(!f.w->selectionFrame()->isVisible());
        QCOMPARE(dialogs.count(), 0);
        // A second copy finds nothing selected: it says so and keeps the clipboard.
        copy();
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("Please select the widgets"));
        QCOMPARE(widgetClipboard(), copied);
    }

    void copyWithoutAPageSaysNothing()
    {
        Window f({labelLine(0, 10, 10, 30, 20)});
        // With no page open, the copy returns without a message.
        f.w->projectSession().currentPageIndex = -1;
        pelmora::test::ScriptedDialogs dialogs;
        f.w->findChild<QAction *>("actionWidget_Copy")->trigger();
        QCOMPARE(dialogs.count(), 0);
    }
};

QTEST_MAIN(TestFocusWindow)
#include "tst_focuswindow.moc"
