// Every widget kind that can be added, through the real window offscreen and a project on
// disk: added by its Add action, edited in the parameter table, locked, copied and
// pasted, saved, restored when the project is opened again, and built into the image.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/project/pagefiles.h"
#include "designer/window/addactions.h"
#include "designer/window/mainwindow.h"
#include "designer/window/widgetcopy.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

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

int rowOf(const QAbstractItemModel *table, const QString &key)
{
    const QModelIndexList found = table->match(table->index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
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

    void kindLivesThroughTheWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        for (const AddActionRow &row : addActionRows()) {
            for (const KindDescriptor *kind : kindTable()) {
                // One row per kind, by the Add action that creates its ordinary widget.
                if (kind->createWidget && kind->createRule.addName && qstrcmp(kind->createRule.addName, row.addName) == 0)
                    QTest::newRow(kind->prefix) << QString(row.action) << QString(kind->prefix);
            }
        }
    }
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
        QLabel *canvas = w->findChild<QLabel *>("label_Show");

        // Added by its action at a drawn rectangle.
        w->findChild<QAction *>(action)->trigger();
        mouse(canvas, QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton);
        mouse(canvas, QEvent::MouseMove, QPoint(140, 100), Qt::LeftButton);
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(140, 100), Qt::NoButton);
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
};

QTEST_MAIN(TestKindWindow)
#include "tst_kindwindow.moc"
