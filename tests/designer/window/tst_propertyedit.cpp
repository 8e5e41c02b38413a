// The property editor through the real window, offscreen: the double click with the
// page's own rows, the end of an in-place edit for the page and for a widget, the apply
// of a widget's table (its line, canvas label, modified flag and snapshot) and the
// adjustment dialog's answer. Menus, files and colours are scripted through the seam.
#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/project/pageproperties.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/kinds/video/video.h"
#include "designer/window/mainwindow.h"
#include "designer/window/propertyapply.h"
#include "designer/window/roweditors.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/hosteddialogs.h"
#include "tests/support/openwatch.h"
#include "tests/support/recordlines.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kestrune;
using kestrune::test::widgetLine;
using pelmora::dialogs::Kind;

namespace {

// Builds one label's config line from a record at the given slot and x, with y 10, size 80 x 24
// and default text "A". The object name and the name are both "label_<slot>", so labelLine(1, 10)
// puts label_1 at (10, 10, 80, 24). That is the rectangle placeOf reads back, and the text "A" is
// what the defaultText row shows.
QString labelLine(int slot, int x)
{
    LabelRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("label_%1").arg(slot);
    r.x = qint16(x);
    r.y = 10;
    r.w = 80;
    r.h = 24;
    r.defaultText = QStringLiteral("A");
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Builds a qrcode line at (200, 20) with the record's default size, named "qrcode_<slot>" as both
// object name and name.
QString qrcodeLine(int slot)
{
    QrcodeRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("qrcode_%1").arg(slot);
    r.x = 200;
    r.y = 20;
    QString line;
    qrcode_toCfgLine(line, r);
    return line;
}

// An opaque 30 x 20 picture in the project's Icon folder.
void writeIcon(const QString &name)
{
    QImage icon(30, 20, QImage::Format_ARGB32);
    icon.fill(QColor(10, 20, 30));
    // QVERIFY returns only from this helper, so a failed save is recorded but the caller goes on.
    // projectDir is set by the Fixture constructor, so call this after a Fixture exists.
    QVERIFY(icon.save(projectDir + "Icon/" + name));
}

// Each test builds its own Fixture. It resets global state, creates the program and project
// folders in a temporary directory and owns the window and the scripted dialogs. Members are
// destroyed in reverse order: the dialogs first, then the window, and the temporary directory
// last.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    pelmora::test::ScriptedDialogs dialogs;

    Fixture()
    {
        // Resets the shared designer, canvas-slot and property-edit state before anything is
        // built, so no test sees widgets or flags from an earlier one.
        resetDesignerState();
        resetCanvasSlots();
        resetPropertyEditState();
        QDir(dir.path()).mkpath("prog");
        // The language index is written into editorConfig.ini before the window is constructed on
        // that same prog folder.
        QSettings(dir.filePath("prog/editorConfig.ini"), QSettings::IniFormat).setValue("/set/LanguageIndex", 0);
        window = std::make_unique<MainWindow>(nullptr, dir.filePath("prog"));
        // Picture/, Icon/ and Plugin/ are the project folders the tests read from and write into.
        // Plugin/ receives the snapshot files.
        for (const char *folder : {"prj/Picture", "prj/Icon", "prj/Plugin"})
            QDir(dir.path()).mkpath(folder);
        projectDir = dir.filePath("prj") + "/";
        // A 320 x 240 design is the size shown when no page picture is read. It is also the width
        // a video widget is stopped at.
        designWidth = 320;
        designHeight = 240;
    }

    // One open page (row 0 of three pages with ids 0, 1 and 5) holding the widget lines.
    void openPage(const QStringList &widgetLines)
    {
        // The three pageInfoList entries give the page ids 0, 1 and 5 that the link row offers as
        // "Page0000", "Page0001" and "Page0005". The name sits between semicolons, here ";Main;".
        ProjectSession &s = window->projectSession();
        s.pageInfoList = QStringList{"Page0000:RGBColor(0,0,255);Main;RGBColor(0,0,255);",
                                     "Page0001:RGBColor(0,0,0);B;RGBColor(0,0,0);",
                                     "Page0005:RGBColor(0,0,0);C;RGBColor(0,0,0);"};
        // Clearing the rows first keeps a second call from appending three more. Column 1 of each
        // row holds "name", which a refused rename leaves in place.
        s.pageTableModel.removeRows(0, s.pageTableModel.rowCount());
        for (const char *id : {"0000", "0001", "0005"})
            s.pageTableModel.appendRow({new QStandardItem(id), new QStandardItem("name")});
        s.currentPageIndex = 0;
        s.pageProperties = PageProperties();
        s.pageProperties.name = "Main";
        s.pageProperties.pageColor = "RGBColor(0,0,255)";
        // The header line comes first and is built from the same properties. Tests compare
        // pageLines.first() against pageHeaderLine after each page edit.
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        window->reloadPageView();
        window->show();
        // Dialog records and the log are emptied after the page is loaded. Counts and log lines
        // then reflect only what the test itself triggers.
        dialogs.clear();
        window->textEdit()->clear();
    }

    // A page of one label at (10, 10), the label selected.
    void openLabelPage()
    {
        openPage({labelLine(1, 10)});
        select("label", 1);
    }

    // The property table and the canvas label are found by their object names; tests fail through
    // a null pointer if either name changes.
    QTableView *table() const { return window->findChild<QTableView *>("tableView_Para"); }
    QLabel *canvas() const { return window->findChild<QLabel *>("label_Show"); }
    // Column 1 of the parameter model holds each row's value and column 0 its key.
    QString cell(int row) const { return window->parameterModel()->index(row, 1).data().toString(); }
    // Splits the log on newlines and drops empty pieces, so a trailing newline adds no line.
    QStringList logLines() const { return window->textEdit()->toPlainText().split('\n', Qt::SkipEmptyParts); }
    // Counter 0 belongs to the open page, since openPage sets currentPageIndex to 0.
    int snapshotCounter() const { return window->projectSession().snapshotCounters[0]; }

    // Searches column 0 for the key and returns the first matching row, or -1 when no row has that
    // key.
    int rowOf(const QString &key) const
    {
        for (int row = 0; row < window->parameterModel()->rowCount(); ++row) {
            if (window->parameterModel()->index(row, 0).data().toString() == key)
                return row;
        }
        return -1;
    }

    // Makes the kind's widget at that slot the current one, then fills the parameter table from it
    // by object name. Rows such as X or fontColor exist only after this call.
    void select(const char *prefix, int slot)
    {
        window->canvas().currentWidget = canvasWidgetAt(*kindByPrefix(prefix), slot);
        window->showWidgetParams(window->canvas().currentWidget->objectName());
    }

    // The current index is set before the slot runs because the slot and clickedParameterRow read
    // the table's current row. A row past the end gives an invalid index, and the table then has
    // no current row. The slot is called by name, so renaming it breaks this helper without a
    // compile error.
    void doubleClick(int row)
    {
        const QModelIndex index = window->parameterModel()->index(row, 1);
        table()->setCurrentIndex(index);
        QMetaObject::invokeMethod(window.get(), "on_tableView_Para_doubleClicked", Q_ARG(QModelIndex, index));
    }

    // Types the text into the row's cell editor and ends it with the key.
    void typeInPlace(int row, const QString &text, int key = Qt::Key_Return)
    {
        // table()->edit opens the delegate's line editor inside the viewport, where it is looked
        // up.
        const QModelIndex index = window->parameterModel()->index(row, 1);
        table()->setCurrentIndex(index);
        table()->edit(index);
        auto *editor = table()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Only Return gets the new text. Escape closes the editor and leaves the cell's text as it
        // was.
        if (key == Qt::Key_Return)
            editor->setText(text);
        QTest::keyClick(editor, Qt::Key(key));
        // The delegate ends the editor by a queued call.
        QTRY_VERIFY(!table()->viewport()->findChild<QLineEdit *>() || !table()->viewport()->findChild<QLineEdit *>()->isVisible());
        // Flushes whatever the editor's end queued after it was hidden, so the apply has run
        // before the test checks.
        QCoreApplication::processEvents();
    }

    // Always reads through the label kind's readPlacement, so it is used only on label lines.
    QRect placeOf(const QString &name) const
    {
        WidgetPlacement place;
        kindByPrefix("label")->readPlacement(lineOfWidget(name), &place);
        return QRect(place.x, place.y, place.w, place.h);
    }

    QString lineOfWidget(const QString &name) const
    {
        for (const QString &line : window->projectSession().pageLines) {
            // Matching on "name:" keeps label_1 from matching label_10. An absent widget gives an
            // empty string.
            if (line.startsWith(name + ':'))
                return line;
        }
        return QString();
    }
};

}  // namespace

// Every slot builds a fresh Fixture, and each *_data slot feeds its test one named row at a time
// through QFETCH.
class TestPropertyEdit : public QObject
{
    Q_OBJECT

private slots:
    // With no page open (index -1), a double click on row 7 must leave no log line, open no dialog
    // and take no snapshot.
    void doubleClickWithoutOpenPageDoesNothing()
    {
        Fixture f;
        f.openPage({});
        f.window->projectSession().currentPageIndex = -1;
        f.doubleClick(7);
        QVERIFY(f.logLines().isEmpty());
        QCOMPARE(f.dialogs.count(), 0);
        QCOMPARE(f.snapshotCounter(), 0);
    }

    // Rows 3, 8 and 16 of the page table are named by the row tags. A double click on them opens
    // no editor.
    void pageRowsWithoutEditor_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("W") << 3;
        QTest::newRow("leftPage_returnValue") << 8;
        QTest::newRow("slideArea T-Y") << 16;
    }

    // The first three log lines trace the double click through the canvas label. The page is still
    // marked modified although no dialog opened.
    void pageRowsWithoutEditor()
    {
        QFETCH(int, row);
        Fixture f;
        f.openPage({});
        f.doubleClick(row);
        QCOMPARE(f.logLines().mid(0, 3), (QStringList{"double row=" + QString::number(row), "child_Name: label_Show",
                                                      "label_Show row=" + QString::number(row)}));
        QCOMPARE(f.dialogs.count(), 0);
        QCOMPARE(f.window->projectSession().pageModified, 1);
    }

    void pageLinkRow_data()
    {
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<QString>("bottomPage");
        QTest::newRow("dismissed") << true << QString();
        QTest::newRow("page with id 5") << false << "Page0005";
    }

    // Row 13 is the page's bottomPage link. The offered items are the page names in pageInfoList
    // order. Cancelling leaves bottomPage empty and the header line untouched; answering
    // "Page0005" stores it and rebuilds the header.
    void pageLinkRow()
    {
        QFETCH(bool, dismissed);
        QFETCH(QString, bottomPage);
        Fixture f;
        f.openPage({});
        const QString headerBefore = f.window->projectSession().pageLines.first();
        if (dismissed)
            f.dialogs.answerCancel();
        else
            f.dialogs.answerText("Page0005");
        f.doubleClick(13);
        QCOMPARE(f.dialogs.last().request.items, (QStringList{"Page0000", "Page0001", "Page0005"}));
        QCOMPARE(f.window->projectSession().pageProperties.bottomPage, bottomPage);
        QCOMPARE(f.cell(13), bottomPage);
        if (dismissed)
            QCOMPARE(f.window->projectSession().pageLines.first(), headerBefore);
        else
            QCOMPARE(f.window->projectSession().pageLines.first(), pageHeaderLine(f.window->projectSession().pageProperties));
        QVERIFY(f.window->projectSession().pageLines.first().contains(bottomPage));
    }

    // Row 6 is the page colour. The dialog starts from the page's blue, not from the cell. Picking
    // (255, 0, 16) writes "RGBColor(255,0,16)" to the cell and the property, repaints the canvas
    // and rebuilds the header. An invalid colour is the scripted cancel and keeps the last colour.
    void pageColourRow()
    {
        Fixture f;
        f.openPage({});
        f.dialogs.answerColor(QColor(255, 0, 16));
        f.doubleClick(6);
        QCOMPARE(f.dialogs.last().kind, Kind::Color);
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Select Page Color"));
        QCOMPARE(f.dialogs.last().request.color, QColor(0, 0, 255));  // from the page, not the cell
        QCOMPARE(f.cell(6), QStringLiteral("RGBColor(255,0,16)"));
        QCOMPARE(f.window->projectSession().pageProperties.pageColor, QStringLiteral("RGBColor(255,0,16)"));
        QCOMPARE(f.canvas()->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(255, 0, 16));
        QCOMPARE(f.window->projectSession().pageLines.first(), pageHeaderLine(f.window->projectSession().pageProperties));

        f.dialogs.answerColor(QColor());  // cancelled
        f.doubleClick(6);
        QCOMPARE(f.window->projectSession().pageProperties.pageColor, QStringLiteral("RGBColor(255,0,16)"));
    }

    // The page picture row takes the picked file's name; a picture that cannot be read (also
    // the empty name a name without a picture id leaves, and a name reached through a link)
    // logs "Open fail:" with its path, opens nothing and shows opaque black of the design
    // size, not the page's colour (blue). picked: the file picked in Picture/; file: what
    // lies there ("png", "junk", "link" to a picture outside, "" nothing).
    void pagePictureRow_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");  // lines the log shows after "label_Show row=5"
        QTest::addColumn<QSize>("size");
        // A link to the outside picture planted in Picture/ where a reader handed a missing
        // path would look next: the path + ".png". The empty name leaves the folder's path,
        // "Picture/", which no reader is handed: one that were would look for "Picture/.png".
        // Where no picture is read, nothing opens Picture/ or a file in it (the folder watch).
        QTest::addColumn<QString>("neighbour");
        // "%1" is replaced by projectDir when the lines are matched. The bare form is the path an
        // empty picture name yields.
        const QString openFail = QStringLiteral("Open fail:%1Picture/");
        QTest::newRow("no picture id")
            << "abc.png" << "png" << QStringList{"abc.png index error!", openFail} << QSize(320, 240) << ".png";
        QTest::newRow("not a picture")
            << "0001_junk.png" << "junk" << QStringList{openFail + "0001_junk.png"} << QSize(320, 240) << "";
        QTest::newRow("missing") << "0001_gone.png" << "" << QStringList{openFail + "0001_gone.png"} << QSize(320, 240)
                                 << "0001_gone.png.png";
        QTest::newRow("a link to a picture outside")
            << "0001_link.png" << "link"
            << QStringList{"Page picture \"0001_link.png\" is reached through a symbolic link in Picture/",
                           openFail + "0001_link.png"}
            << QSize(320, 240) << "";
        QTest::newRow("a picture") << "0001_red.png" << "png" << QStringList() << QSize(64, 48) << "";
    }

    void pagePictureRow()
    {
        QFETCH(QString, picked);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QSize, size);
        QFETCH(QString, neighbour);
        Fixture f;
        f.openPage({});
        // A 64 x 48 red picture, saved outside the project for the links and saved into Picture/
        // for the "png" rows. A read picture sets the page to this size.
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString outside = f.dir.filePath("outside.png");
        QVERIFY(red.save(outside));
        if (file == "png")
            QVERIFY(red.save(projectDir + "Picture/" + picked));
        else if (file == "junk") {
            QFile junk(projectDir + "Picture/" + picked);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            QVERIFY(junk.write("no picture") > 0);
        }
        else if (file == "link")
            QVERIFY(QFile::link(outside, projectDir + "Picture/" + picked));
        if (!neighbour.isEmpty())
            QVERIFY(QFile::link(outside, projectDir + "Picture/" + neighbour));
        // The two watches record whether the outside picture, or Picture/ and anything in it, is
        // opened during the double click.
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        const pelmora::test::OpenWatch folderWatch(projectDir + "Picture");
        QVERIFY(folderWatch.isValid());
        f.dialogs.answerText(projectDir + "Picture/" + picked);
        f.doubleClick(5);
        QCOMPARE(f.dialogs.last().kind, Kind::OpenFile);
        // The dialog is asked to start in Picture/, written without a trailing slash.
        QCOMPARE(f.dialogs.last().request.directory, projectDir + "Picture");
        QStringList log = f.logLines();
        QCOMPARE(log.mid(0, 3), (QStringList{"double row=5", "child_Name: label_Show", "label_Show row=5"}));
        log = log.mid(3);
        // The lines in this order (the page list's trace lies between them), and no other
        // "Open fail:".
        int at = 0;
        for (QString &line : lines) {
            line.replace("%1", projectDir);
            at = log.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line + "\nnot in order in:\n" + log.join('\n')));
            ++at;
        }
        // Only the expected "Open fail:" lines may appear; none more.
        QCOMPARE(log.filter("Open fail:").size(), lines.filter("Open fail:").size());
        QVERIFY2(!watch.opened(), "the outside picture was opened");
        // Only the junk file and the readable picture are actually read. Every other row must
        // leave Picture/ unopened.
        const bool readsAFile = file == "junk" || lines.isEmpty();
        if (!readsAFile)
            QVERIFY2(!folderWatch.opened(), "Picture/ or a file in it was opened");
        // Only a name without an id empties the cell and pageImage. An unreadable picked name
        // still stays in both.
        const QString cell = lines.value(0).endsWith("index error!") ? QString() : picked;
        QCOMPARE(f.cell(5), cell);
        QCOMPARE(f.window->projectSession().pageProperties.pageImage, cell);
        QCOMPARE(f.window->pageSize(), size);
        // Pixel (3, 3) shows red where the picture was read and black otherwise, never the page's
        // blue.
        QCOMPARE(f.canvas()->pixmap(Qt::ReturnByValue).toImage().pixelColor(3, 3),
                 QColor(lines.isEmpty() ? Qt::red : Qt::black));
    }

    // A picked file whose name contains a comma is refused. Two dialogs are recorded, the file
    // dialog and a warning naming "," or ";". The cell, pageImage and page info entry stay without
    // the name.
    void pagePictureNameWithSeparatorIsRefused()
    {
        Fixture f;
        f.openPage({});
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(projectDir + "Picture/0001,a.png"));
        f.dialogs.answerText(projectDir + "Picture/0001,a.png");
        f.doubleClick(5);
        QCOMPARE(f.dialogs.count(), 2);
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Warning"));
        QVERIFY(f.dialogs.last().shown.contains("\",\" or \";\""));
        QCOMPARE(f.cell(5), QString());
        QCOMPARE(f.window->projectSession().pageProperties.pageImage, QString());
        QVERIFY(!f.window->projectSession().pageInfoList.first().contains("0001,a.png"));
    }

    void pageRenamedInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("messages");
        QTest::newRow("plain name") << "Settings" << "Settings" << 0;
        QTest::newRow("comma refused") << "Set,tings" << "Main" << 1;
        QTest::newRow("semicolon refused") << "Set;tings" << "Main" << 1;
    }

    // Row 0 is the page name, edited in place. A comma or semicolon is refused with one message
    // and the name stays "Main". The page table keeps its seeded "name" then, while a plain name
    // reaches the table, the info entry between semicolons and the header. The page is marked
    // modified in every row.
    void pageRenamedInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(int, messages);
        Fixture f;
        f.openPage({});
        f.typeInPlace(0, typed);
        QVERIFY(f.logLines().contains("End_Edit:label_Show"));
        QCOMPARE(f.window->projectSession().pageModified, 1);
        QCOMPARE(f.window->projectSession().pageProperties.name, name);
        QCOMPARE(f.cell(0), name);
        QCOMPARE(f.window->projectSession().pageTableModel.index(0, 1).data().toString(), messages ? "name" : name);
        QVERIFY(f.window->projectSession().pageInfoList.first().contains(";" + name + ";"));
        QCOMPARE(f.dialogs.count(), messages);
        QCOMPARE(f.window->projectSession().pageLines.first(), pageHeaderLine(f.window->projectSession().pageProperties));
    }

    // Typing 40 into the X row ends the edit for label_1 and applies the table. The line's
    // rectangle becomes (40, 10, 80, 24), the widget moves, the page is marked modified and the
    // first snapshot is written as Page0000.cfb1 in Plugin/.
    void widgetEditedInPlaceIsApplied()
    {
        Fixture f;
        f.openLabelPage();
        const int xRow = f.rowOf("X");
        QVERIFY(xRow > 0);
        QCOMPARE(f.window->projectSession().pageModified, 0);

        f.typeInPlace(xRow, "40");
        QVERIFY(f.logLines().contains("End_Edit:label_1"));
        QCOMPARE(f.placeOf("label_1"), QRect(40, 10, 80, 24));
        const QString applied = f.lineOfWidget("label_1");
        QCOMPARE(f.window->canvas().currentWidget->x(), 40);
        QCOMPARE(f.cell(xRow), QStringLiteral("40"));
        QCOMPARE(f.window->projectSession().pageModified, 1);
        QCOMPARE(f.snapshotCounter(), 1);
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0000.cfb1"));

        // Escape without a change applies again and takes no second snapshot.
        f.typeInPlace(xRow, QString(), Qt::Key_Escape);
        QCOMPARE(f.lineOfWidget("label_1"), applied);
        QCOMPARE(f.snapshotCounter(), 1);
    }

    // applyParaTable with no current widget only takes a snapshot and leaves the lines alone. With
    // a widget whose name matches no kind, nothing happens at all. The frame is declared after f,
    // so it is destroyed first and leaves the canvas before the window does.
    void applyWithoutKind()
    {
        Fixture f;
        f.openPage({labelLine(1, 10)});
        const QStringList lines = f.window->projectSession().pageLines;
        // Nothing selected: only the snapshot.
        f.window->canvas().currentWidget = nullptr;
        f.window->applyParaTable();
        QCOMPARE(f.snapshotCounter(), 1);
        QCOMPARE(f.window->projectSession().pageLines, lines);
        // The selection frame is no kind: nothing at all.
        QLabel frame(f.canvas());
        frame.setObjectName("select_frame");
        f.window->canvas().currentWidget = &frame;
        f.window->applyParaTable();
        QCOMPARE(f.snapshotCounter(), 1);
        QCOMPARE(f.window->projectSession().pageModified, 0);
    }

    // A snapshot is saved first to get a baseline counter. Double clicks on every qrcode row and
    // one past the end must open no dialog and take no further snapshot.
    void qrcodeRowsOpenNothing()
    {
        Fixture f;
        f.openPage({qrcodeLine(1)});
        f.select("qrcode", 1);
        saveCfbSnapshot(f.window->projectSession(), 0);
        const int counter = f.snapshotCounter();
        for (int row = 0; row < f.window->parameterModel()->rowCount() + 1; ++row)
            f.doubleClick(row);
        QCOMPARE(f.dialogs.count(), 0);
        QCOMPARE(f.snapshotCounter(), counter);
        // Below the last row the table has no current row.
        QCOMPARE(f.window->clickedParameterRow(), -1);
    }

    // The steps a row editor writes its answer with, on a label's rows.
    void rowEditAnswers()
    {
        Fixture f;
        f.openLabelPage();
        const int xRow = f.rowOf("X");
        RowEdit edit(*f.window, xRow);
        QCOMPARE(edit.objectName(), QStringLiteral("label_1"));
        QCOMPARE(edit.cellText(), QStringLiteral("10"));

        // Nothing chosen: nothing written, nothing applied.
        QVERIFY(!edit.writeAnswer(QString()));
        QCOMPARE(f.snapshotCounter(), 0);
        QCOMPARE(f.window->projectSession().pageModified, 0);

        QVERIFY(edit.writeAnswer("50"));
        QCOMPARE(f.placeOf("label_1").x(), 50);
        QCOMPARE(f.window->projectSession().pageModified, 1);
        QCOMPARE(f.snapshotCounter(), 1);
        QVERIFY(!edit.writeAnswerAt(f.window->parameterModel()->rowCount(), "1"));  // no such row

        // The option menu goes through the seam.
        f.dialogs.answerText("Middle");
        // The scripted answer "Middle" is returned as chosen. The menu offers the alignment
        // options in order.
        QCOMPARE(edit.choose(pelmora::OptionList::Alignment, 3), QStringLiteral("Middle"));
        QCOMPARE(f.dialogs.last().request.items, (QStringList{"Left", "Middle", "Right"}));
    }

    // Unlike the page colour, a row colour dialog starts from the cell, here "0x102030". A cancel
    // returns false and takes no snapshot. Picking (255, 0, 16) writes it as hex bytes,
    // "0xFF0010", into the cell and the label's line.
    void rowEditColour()
    {
        Fixture f;
        f.openLabelPage();
        const int row = f.rowOf("fontColor");
        QVERIFY(row > 0);
        f.window->parameterModel()->setItem(row, 1, new QStandardItem("0x102030"));
        RowEdit edit(*f.window, row);
        f.dialogs.answerColor(QColor());
        QVERIFY(!edit.colourRow("Select Label Color"));
        QCOMPARE(f.dialogs.last().request.color, QColor(0x10, 0x20, 0x30));  // from the cell
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Select Label Color"));
        QCOMPARE(f.snapshotCounter(), 0);

        f.dialogs.answerColor(QColor(255, 0, 16));
        QVERIFY(edit.colourRow("Select Label Color"));
        QCOMPARE(f.cell(row), QStringLiteral("0xFF0010"));
        QVERIFY(f.lineOfWidget("label_1").contains("0xFF0010"));
    }

    void rowEditFiles_data()
    {
        QTest::addColumn<QString>("picked");     // empty: cancelled
        QTest::addColumn<bool>("firstOfPair");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("cell");       // the clicked row afterwards
        QTest::addColumn<QString>("message");    // part of the one message shown, empty for none
        QTest::addColumn<QString>("logLine");
        // The label's defaultText row starts as "A", so every refused or cancelled pick leaves "A"
        // in the cell.
        QTest::newRow("cancelled") << "" << true << "" << "A" << "" << "";
        QTest::newRow("without partner") << "0003_a.png" << true << "" << "0003_a.png" << "" << "";
        // The ids lead the names. As the first of a pair, 3 below the partner's 7 is kept, while 9
        // is refused with the message. As the last, 9 above 7 is kept, while an equal 7 is
        // refused.
        QTest::newRow("first below its partner") << "0003_a.png" << true << "0007_b.png" << "0003_a.png" << "" << "";
        QTest::newRow("first above its partner")
            << "0009_a.png" << true << "0007_b.png" << "A" << "The lastIcon ID must be larger than the firstIcon ID." << "";
        QTest::newRow("equal ids are out of order")
            << "0007_a.png" << false << "0007_b.png" << "A" << "The lastIcon ID must be larger than the firstIcon ID." << "";
        QTest::newRow("last above its partner") << "0009_a.png" << false << "0007_b.png" << "0009_a.png" << "" << "";
        QTest::newRow("name without id clears the cell") << "abc.png" << true << "" << "" << "" << "abc.png index error!";
        QTest::newRow("name with a separator is refused") << "0003_a;b.png" << true << "" << "A" << "\";\"" << "";
    }

    // The defaultText row stands in as the icon row. The first recorded dialog is the file dialog,
    // which starts in Icon/. A refusal adds exactly one more dialog, the message.
    void rowEditFiles()
    {
        QFETCH(QString, picked);
        QFETCH(bool, firstOfPair);
        QFETCH(QString, partner);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        QFETCH(QString, logLine);
        Fixture f;
        f.openLabelPage();
        const int row = f.rowOf("defaultText");
        RowEdit edit(*f.window, row);
        if (picked.isEmpty())
            f.dialogs.answerCancel();
        else
            f.dialogs.answerText(projectDir + "Icon/" + picked);
        edit.iconPairRow(firstOfPair, partner);
        QCOMPARE(f.dialogs.records().first().request.directory, projectDir + "Icon");
        QCOMPARE(f.cell(row), cell);
        QCOMPARE(f.dialogs.count(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QVERIFY2(f.dialogs.last().shown.contains(message), qPrintable(f.dialogs.last().text));
        if (!logLine.isEmpty())
            QVERIFY(f.logLines().contains(logLine));
    }

    // adjustDialogMode is preset to 3. Opening without a mode keeps 3, and opening with mode 2 and
    // a backdrop sets both. The adjustment dialog is application modal and visible, and is hidden
    // again before the list dialog opens.
    void rowEditOpensTheDialogs()
    {
        Fixture f;
        f.openLabelPage();
        const int row = f.rowOf("defaultText");
        RowEdit edit(*f.window, row);

        adjustDialogMode = 3;
        edit.openAdjustment("label_1:touch");  // no mode: the mode stays
        QCOMPARE(adjustDialogMode, 3);
        QCOMPARE(f.window->hostedDialogs().adjust->requestText(), QStringLiteral("label_1:touch"));
        QCOMPARE(f.window->hostedDialogs().adjust->windowModality(), Qt::ApplicationModal);
        QVERIFY(f.window->hostedDialogs().adjust->isVisible());
        QImage backdrop(4, 4, QImage::Format_ARGB32);
        backdrop.fill(Qt::green);
        edit.openAdjustment("label_1:x", 2, &backdrop);
        QCOMPARE(adjustDialogMode, 2);
        QCOMPARE(adjustBackdrop, backdrop);
        f.window->hostedDialogs().adjust->hide();

        // The list dialog receives its request text and the page count. No dialog answer is given,
        // so no snapshot is taken.
        edit.openParameterList(row - 3);
        QCOMPARE(f.window->hostedDialogs().list->lastReceived, QStringLiteral("label_1-3:A"));
        QCOMPARE(listPageCount, 3);
        f.window->hostedDialogs().list->hide();
        QCOMPARE(f.snapshotCounter(), 0);  // nothing is written until the dialogs answer
    }

    void adjustmentAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << QString() << "slider_2" << QString();
        QTest::newRow("another slider") << "slider_1:touch" << "slider_2" << "slider_1 is inactive,but slider_2";
        QTest::newRow("another popbox") << "popbox_3:popbox_3,1;" << "popbox_1" << "popbox_3 is inactive,but popbox_1";
        QTest::newRow("another rProgress, dropped quietly") << "rProgress_1:x" << "rProgress_2" << QString();
        QTest::newRow("another needle, dropped quietly") << "needle_1:x" << "needle_2" << QString();
    }

    // The answer is delivered through Update_from_Dialog while a bare label named as the current
    // widget is selected and the edit lock is set. The lock is cleared in every row. A mismatched
    // slider or popbox shows one "Message", such as "slider_1 is inactive,but slider_2". A
    // mismatched rProgress or needle is dropped without a message. The lines and snapshots never
    // change.
    void adjustmentAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, current);
        QFETCH(QString, message);
        Fixture f;
        f.openPage({});
        QLabel widget(f.canvas());
        widget.setObjectName(current);
        f.window->canvas().currentWidget = &widget;
        f.window->setEditLockedFlag(true);
        const QStringList lines = f.window->projectSession().pageLines;
        QMetaObject::invokeMethod(f.window.get(), "Update_from_Dialog", Q_ARG(QString, answer));
        QVERIFY(!f.window->isEditLocked());
        QCOMPARE(f.dialogs.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(f.dialogs.last().title, QStringLiteral("Message"));
            QVERIFY2(f.dialogs.last().text.contains(message), qPrintable(f.dialogs.last().text));
        }
        QCOMPARE(f.window->projectSession().pageLines, lines);
        QCOMPARE(f.snapshotCounter(), 0);
    }

    // After an apply the picture of a locked label carries the locked frame; every other
    // kind's picture the selection frame.
    void appliedFrame_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("label") << widgetLine<LabelRecord>("label", label_toCfgLine, 1, 20, 20, 60, 30, 2,
                                                          [](LabelRecord &r) { r.defaultText = "A"; })
                               << QColor(0, 180, 0);
        // The expected colours are the locked frame (0, 180, 0) for the label and the selection
        // frame (255, 180, 0) for the number.
        QTest::newRow("number") << widgetLine<NumberRecord>("number", number_toCfgLine, 1, 20, 20, 60, 30, 2)
                                << QColor(255, 180, 0);
    }
    void appliedFrame()
    {
        QFETCH(QString, line);
        QFETCH(QColor, frame);
        Fixture f;
        f.openPage({line});
        // The object name is the text before the first colon, and the kind's prefix is the text
        // before its first underscore, so "label_1" selects kind "label" at slot 1.
        const QString name = line.section(':', 0, 0);
        f.select(qPrintable(name.section('_', 0, 0)), 1);
        f.window->applyParaTable();
        auto *label = qobject_cast<QLabel *>(f.window->canvas().currentWidget.data());
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!shown.isNull());
        // Pixel (1, 1) lies on the frame drawn around the applied picture.
        QCOMPARE(shown.pixelColor(1, 1), frame);
    }

    // A key whose unpressed picture is emptied shows no picture but a text: its name, or
    // its object name, as its kind has it.
    void emptiedPictureShowsText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("button") << widgetLine<ButtonRecord>("button", button_toCfgLine, 1, 20, 20, 60, 30, 1,
                                                            [](ButtonRecord &r) {
            r.name = "Go";
            r.unpressedIcon = "0001_a.png";
        }) << "button_1";
        QTest::newRow("popbox") << widgetLine<PopboxRecord>("popbox", popbox_toCfgLine, 1, 20, 20, 60, 30, 1,
                                                            [](PopboxRecord &r) {
            r.name = "Pop";
            r.unpressedIcon = "0001_a.png";
        }) << "popbox_1";
        QTest::newRow("varAdj") << widgetLine<VarAdjRecord>("varAdj", varAdj_toCfgLine, 1, 20, 20, 60, 30, 1,
                                                            [](VarAdjRecord &r) {
            r.name = "Up";
            r.unpressedIcon = "0001_a.png";
        }) << "Up";
        QTest::newRow("batVar") << widgetLine<BatVarRecord>("batVar", batVar_toCfgLine, 1, 20, 20, 60, 30, 1,
                                                            [](BatVarRecord &r) {
            r.name = "All";
            r.unpressedIcon = "0001_a.png";
        }) << "All";
    }
    void emptiedPictureShowsText()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        Fixture f;
        // The icon must exist before the page loads, so the first apply draws a picture.
        writeIcon("0001_a.png");
        f.openPage({line});
        const QString name = line.section(':', 0, 0);
        f.select(qPrintable(name.section('_', 0, 0)), 1);
        auto *label = qobject_cast<QLabel *>(f.window->canvas().currentWidget.data());
        f.window->applyParaTable();
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());

        const int row = f.rowOf("unpressedIcon");
        QVERIFY(row > 0);
        // Emptying the unpressedIcon cell and applying again removes the picture. The label then
        // shows text instead: the object name for button and popbox, the name for varAdj and
        // batVar.
        f.window->parameterModel()->setData(f.window->parameterModel()->index(row, 1), QString());
        f.window->applyParaTable();
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label->text(), text);
    }

    // Applying a gif's table logs the animation's name, also an empty one.
    void gifApplyLogsItsName()
    {
        Fixture f;
        f.openPage({widgetLine<GifRecord>("gif", gif_toCfgLine, 1, 20, 20, 60, 30)});
        f.select("gif", 1);
        // The log is cleared after selecting, so only the apply's lines remain. An empty name
        // still logs "gifImage: ".
        f.window->textEdit()->clear();
        f.window->applyParaTable();
        QVERIFY(f.logLines().contains("gifImage: "));
    }

    // Choosing a video draws its placeholder: the widget shows it at its size, the table's W
    // and H rows and the line carry that size, and a resize by the mouse keeps it.
    void videoShowsItsPlaceholder()
    {
        Fixture f;
        f.openPage({widgetLine<VideoRecord>("video", video_toCfgLine, 0, 20, 20, 60, 30, 1, [](VideoRecord &r) {
            r.w = 200;
            r.h = 100;
        })});
        f.select("video", 0);
        auto *label = qobject_cast<QLabel *>(f.window->canvas().currentWidget.data());
        // Wider than the page: the placeholder and the widget stop at the page's edge.
        f.window->parameterModel()->setData(f.window->parameterModel()->index(f.rowOf("W"), 1), "900");
        f.window->parameterModel()->setData(f.window->parameterModel()->index(f.rowOf("videoID"), 1), "0003_a.mp4");
        f.window->applyParaTable();
        QCOMPARE(f.cell(f.rowOf("W")), QStringLiteral("320"));
        QCOMPARE(f.cell(f.rowOf("H")), QStringLiteral("100"));
        WidgetPlacement place;
        kindByPrefix("video")->readPlacement(f.lineOfWidget("video_0"), &place);
        QCOMPARE(QRect(place.x, place.y, place.w, place.h), QRect(0, 20, 320, 100));
        QCOMPARE(label->size(), QSize(320, 100));
        // The caption is drawn in magenta on a transparent picture.
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        bool magenta = false;
        // Both loops stop at the first magenta pixel found.
        for (int y = 0; y < shown.height() && !magenta; ++y) {
            for (int x = 0; x < shown.width() && !magenta; ++x)
                magenta = shown.pixelColor(x, y) == QColor(255, 0, 255);
        }
        QVERIFY(magenta);

        // A resize by the mouse: the widget keeps the placeholder's size.
        label->resize(40, 40);
        f.window->refreshResizedWidget("video_0");
        kindByPrefix("video")->readPlacement(kindByPrefix("video")->workRecordLine(), &place);
        QCOMPARE(QSize(place.w, place.h), QSize(320, 100));
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPropertyEdit)
#include "tst_propertyedit.moc"
