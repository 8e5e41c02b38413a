/*
 * Tests the main window as a whole: the slots its form connects by name, the form's counts and
 * sizes, and how settings, language, auto-save, tool bar text, Add actions, layout modes and
 * masked dialogs behave. ProgramFolder gives each window its own temporary program folder, whose
 * editorConfig.ini a test can fill before the window is built and read back after it. Several
 * tests build the window inside a block so that destroying it first lets them check what it left
 * in the folder. Actions are driven by object name through action(). init resets the shared
 * designer state before every test, because values such as languageIndex outlive one window.
 */
#include "designer/common/designerstate.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/window/addactions.h"
#include "designer/window/mainwindow.h"
#include "designer/kinds/kinds.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QPushButton>
#include <QMessageBox>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace kestrune;

namespace {

// Twenty editing actions that toolBarTextModes expects to be visible in icon-only mode and hidden
// in text-under-icon mode.
const QStringList editingActionNames = {
    "actionLeft_Align",  "actionRight_Align",     "actionTop_Align", "actionBottom_Align",   "actionWidth_Align",
    "actionHeight_Align", "actionShape_Align",    "actionLevel_layout", "actionVertical_layout", "actionZoomin",
    "actionZoomout",     "actionOriginal",        "actionWidget_Clone", "actionWidget_Copy",  "actionWidget_Paste",
    "actionDelete",      "actionLastPageDesign",  "actionLoad_next_cfb", "actionLock",        "actionUnlock"};

// A program folder of its own for each window: editorConfig.ini, the translations and
// currentbin_path.ini live there.
struct ProgramFolder {
    // QTemporaryDir removes the folder with everything in it when the ProgramFolder is destroyed,
    // so each test starts from an empty program folder.
    QTemporaryDir dir;

    void copyTranslations()
    {
        // PELMORA_BIN_DIR, when set, names the folder holding the built .qm files; a failed copy
        // is reported under the file's name.
        QString bin = qEnvironmentVariable("PELMORA_BIN_DIR");
        if (bin.isEmpty())  // started by hand: the programs stand beside the tests' folder
            bin = QCoreApplication::applicationDirPath() + "/../bin";
        for (const char *name : {"Translate_CN.qm", "Translate_EN.qm"})
            QVERIFY2(QFile::copy(bin + "/" + name, dir.filePath(name)), name);
    }
    void writeConfig(const QMap<QString, QVariant> &values)
    {
        // The keys are written before the window is built so that the window reads them at start;
        // the QSettings object writes them out when it goes out of scope.
        QSettings settings(dir.filePath("editorConfig.ini"), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QVariant stored(const QString &key) const
    {
        // A fresh QSettings on each call, so it sees whatever the window wrote up to that moment.
        QSettings settings(dir.filePath("editorConfig.ini"), QSettings::IniFormat);
        return settings.value(key);
    }
    // The folder's path is the window's second constructor argument and the window has no parent;
    // the unique_ptr destroys it at the end of the caller's scope.
    std::unique_ptr<MainWindow> window() { return std::make_unique<MainWindow>(nullptr, dir.path()); }
};

QAction *action(MainWindow &window, const QString &name)
{
    // Searches every descendant by object name; gives null when no action has that name.
    return window.findChild<QAction *>(name);
}

QString headers(const QAbstractItemModel *model)
{
    // Joins the horizontal headers of columns 0 and 1 with "|", e.g. "Page|Name".
    return model->headerData(0, Qt::Horizontal).toString() + "|" + model->headerData(1, Qt::Horizontal).toString();
}

// Maps object names to shown text: named actions, tool buttons whose names start with toolButton_,
// and every menu's title; QMap::insert keeps only the last text for a repeated name.
QMap<QString, QString> captions(MainWindow &window)
{
    QMap<QString, QString> texts;
    for (QAction *a : window.findChildren<QAction *>()) {
        if (!a->objectName().isEmpty())
            texts.insert(a->objectName(), a->text());
    }
    for (QToolButton *b : window.findChildren<QToolButton *>()) {
        if (b->objectName().startsWith("toolButton_"))
            texts.insert(b->objectName(), b->text());
    }
    for (QMenu *m : window.findChildren<QMenu *>())
        texts.insert(m->objectName(), m->title());
    return texts;
}

}  // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so a value such as languageIndex set by one test does not
    // carry into the next.
    void init() { resetDesignerState(); }

    void everyNamedSlotFindsItsObjectAndSignal()
    {
        ProgramFolder folder;
        auto window = folder.window();
        // The loop starts at methodOffset, so it visits only methods declared by MainWindow itself
        // and none inherited from QMainWindow.
        const QMetaObject *meta = window->metaObject();
        const QObjectList objects = [&] {
            QObjectList list;
            // findChildren is recursive, so objects inside menus, tool bars and frames are
            // included.
            for (QObject *o : window->findChildren<QObject *>())
                list << o;
            return list;
        }();
        int named = 0;
        QStringList unmatched;
        // A slot named on_<object>_<signal> counts as matched when some named descendant's name
        // plus "_" is a prefix of the signature and the rest is one of that object's signals;
        // on_actionOpen_triggered() needs an object actionOpen with a signal triggered().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod slot = meta->method(i);
            const QByteArray signature = slot.methodSignature();
            if (!signature.startsWith("on_"))
                continue;
            ++named;
            bool found = false;
            for (QObject *object : objects) {
                const QByteArray prefix = "on_" + object->objectName().toLatin1() + "_";
                // One name can be a prefix of another, so the loop keeps trying objects until one
                // of them supplies the signal, not stopping at the first prefix hit.
                if (object->objectName().isEmpty() || !signature.startsWith(prefix))
                    continue;
                const QByteArray signal = signature.mid(prefix.size());
                const int index = object->metaObject()->indexOfSignal(signal);
                if (index >= 0) {
                    found = true;
                    break;
                }
            }
            if (!found)
                unmatched << QString::fromLatin1(signature);
        }
        QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(", ")));
        // named > 0 keeps the check from passing when no slot carries the on_ prefix at all.
        QVERIFY(named > 0);
        // Every Add action is a form action whose kind name one kind's create rule names, and
        // every create rule's name has its action.
        for (const AddActionRow &row : addActionRows()) {
            QVERIFY2(action(*window, row.action), row.action);
            // Each kind adds 0, 1 or 2 (its addName and its modeOneAddName as booleans), summed
            // over all kinds; exactly one match is required, so a name shared by two kinds fails
            // as surely as a missing one.
            int namedBy = 0;
            for (const KindDescriptor *kind : kindTable()) {
                const CreateRule &c = kind->createRule;
                namedBy += (c.addName && qstrcmp(c.addName, row.addName) == 0)
                    + (c.modeOneAddName && qstrcmp(c.modeOneAddName, row.addName) == 0);
            }
            QVERIFY2(namedBy == 1, row.action);
        }
        // The reverse direction: every non-null create-rule name of every kind must appear in
        // addActionRows.
        for (const KindDescriptor *kind : kindTable()) {
            for (const char *addName : {kind->createRule.addName, kind->createRule.modeOneAddName}) {
                if (addName)
                    QVERIFY2(std::any_of(addActionRows().begin(), addActionRows().end(),
                                         [addName](const AddActionRow &row) { return qstrcmp(row.addName, addName) == 0; }),
                             addName);
            }
        }
        // Every Add action and every companion program has its slot (the form connects them by name).
        for (const AddActionRow &row : addActionRows())
            QVERIFY2(meta->indexOfSlot(QByteArray("on_") + row.action + "_triggered()") >= 0, row.action);
        for (const char *name : {"actionUartDebug", "actionFont_tool", "actionImageNumber", "actionSondrel",
                                 "actionEmulator", "actionChinese", "actionEnglish"})
            QVERIFY2(meta->indexOfSlot(QByteArray("on_") + name + "_triggered()") >= 0, name);
        // The misspelled names are the ones the slots connect to.
        for (const char *name : {"actionSave_current_pgae", "AddClcok", "AddSlideMemu", "AddEN_KeyBooard"})
            QVERIFY2(action(*window, name), name);
    }

    void formCountsAndSizes()
    {
        ProgramFolder folder;
        auto window = folder.window();
        // The window is shown at a fixed size and exposed before measuring, so the panel widths
        // below come from a real layout.
        window->resize(1330, 856);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QList<QAction *> formActions;
        // Only actions owned directly by the window are counted, not any that menus or other
        // widgets own.
        for (QAction *a : window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!a->objectName().isEmpty())
                formActions << a;
        }
        QCOMPARE(formActions.size(), 82);

        auto *toolBar = window->findChild<QToolBar *>("toolBar");
        QVERIFY(toolBar);
        int onToolBar = 0;
        int separators = 0;
        for (QAction *a : toolBar->actions()) {
            if (a->isSeparator())
                ++separators;
            else
                ++onToolBar;
        }
        // 51 actions and 4 separators on the tool bar.
        QCOMPARE(onToolBar, 51);
        QCOMPARE(separators, 4);

        int withIcon = 0;
        for (QAction *a : formActions) {
            const bool placedOnToolBar = toolBar->actions().contains(a);
            // An icon counts only when it is non-null and has at least one available size, i.e.
            // its image actually loaded.
            const bool hasIcon = !a->icon().isNull() && !a->icon().availableSizes().isEmpty();
            if (hasIcon)
                ++withIcon;
            // An action has an icon exactly when it sits on the tool bar, except actionAddCamera
            // and actionAddVideo; so 51 tool bar actions plus those two give the 53 checked below.
            QVERIFY2(hasIcon == (placedOnToolBar || a->objectName() == "actionAddCamera"
                                 || a->objectName() == "actionAddVideo"),
                     qPrintable(a->objectName()));
        }
        QCOMPARE(withIcon, 53);
        for (const char *name : {"actionAddCamera", "actionAddVideo"}) {
            QAction *a = action(*window, name);
            QVERIFY(a);
            // Those two have icons but appear on no widget, neither tool bar nor menu.
            QVERIFY2(a->associatedWidgets().isEmpty(), name);
        }

        QCOMPARE(window->findChild<QFrame *>("frame_46")->findChildren<QToolButton *>().size(), 20);
        QCOMPARE(window->findChild<QWidget *>("widget_page")->width(), 220);
        QCOMPARE(window->findChild<QWidget *>("widget_para")->width(), 270);
        QCOMPARE(window->findChild<QTextEdit *>("textEdit")->maximumHeight(), 250);

        QStringList menuTitles;
        // Each menu bar entry is expected to carry a menu, whose object name is compared.
        for (QAction *a : window->menuBar()->actions())
            menuTitles << a->menu()->objectName();
        QCOMPARE(menuTitles, QStringList({"menuFile", "menuTool", "menuHelp"}));
        QCOMPARE(action(*window, "actionWriteAddr")->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(action(*window, "actionOriginal")->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(action(*window, "actionExit")->shortcut(), QKeySequence());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrune V3.20A"));
        QCOMPARE(window->findChild<QScrollArea *>("scrollArea")->widget(), window->findChild<QWidget *>("label_Show"));
    }

    void firstStartWithoutSettings()
    {
        // No editorConfig.ini exists before the window is built, so everything below shows the
        // built-in defaults.
        ProgramFolder folder;
        folder.copyTranslations();
        {
            auto window = folder.window();
            QCOMPARE(languageIndex, 0);
            QCOMPARE(headers(&window->projectSession().pageTableModel), QStringLiteral("Page|Name"));
            QCOMPARE(headers(window->widgetModel()), QStringLiteral("Widget|Name"));
            QCOMPARE(headers(window->parameterModel()), QStringLiteral("Parameter|Data"));
            QCOMPARE(window->readyStatus()->text(), QStringLiteral("  Ready :"));
            QCOMPARE(window->resolutionStatus()->text(), QStringLiteral("Resolution: 800*480     "));
            QCOMPARE(window->zoomStatus()->text(), QStringLiteral("UI Page: 100%  "));
            QVERIFY(action(*window, "actionEnglish")->isChecked());
            QVERIFY(!action(*window, "actionChinese")->isChecked());
            QVERIFY(action(*window, "actionOpen")->isChecked());
            QVERIFY(action(*window, "actionAutoSaveClose")->isChecked());
            QCOMPARE(window->autoSaveSwitch(), 0);
            QCOMPARE(window->projectSession().currentPageIndex, -1);
        }
        // Read after the block has destroyed the window: by then it has written every setting,
        // with an empty LastLoadPath.
        QCOMPARE(folder.stored("/set/LanguageIndex").toInt(), 0);
        QCOMPARE(folder.stored("/set/ToolBarTextIndex").toInt(), 0);
        QCOMPARE(folder.stored("/set/Auto_Save_index").toInt(), 0);
        QCOMPARE(folder.stored("/set/Header_file_index").toInt(), 0);
        QCOMPARE(folder.stored("/set/LastLoadPath").toString(), QString());
    }

    // The stored value and what the file holds after the window closes: language 5 is shown as
    // Chinese and written back as 1, tool bar 7 as icons only and written as 1, while auto-save 2
    // and header style 3 are written back unchanged.
    void storedSettingsComeBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("storedAtEnd");
        QTest::newRow("language 5 is Chinese") << "/set/LanguageIndex" << 5 << 1;
        QTest::newRow("tool bar 7 is icons only") << "/set/ToolBarTextIndex" << 7 << 1;
        QTest::newRow("auto-save 2 is neither") << "/set/Auto_Save_index" << 2 << 2;
        QTest::newRow("auto-save on") << "/set/Auto_Save_index" << 1 << 1;
        QTest::newRow("header style kept") << "/set/Header_file_index" << 3 << 3;
    }

    void storedSettingsComeBack()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, storedAtEnd);
        ProgramFolder folder;
        folder.copyTranslations();
        // LastLoadPath is stored alongside to show that closing the window leaves it as it was.
        folder.writeConfig({{key, stored}, {"/set/LastLoadPath", "/home/user/prj"}});
        {
            auto window = folder.window();
            if (key == "/set/LanguageIndex") {
                QVERIFY(action(*window, "actionChinese")->isChecked());
                QCOMPARE(headers(window->widgetModel()), QStringLiteral("控件|名称"));
                QCOMPARE(window->zoomStatus()->text(), QStringLiteral("设计界面: 100%  "));
            } else if (key == "/set/ToolBarTextIndex") {
                QVERIFY(action(*window, "actionClose")->isChecked());
                QVERIFY(window->findChild<QWidget *>("frame_4")->isHidden());
            } else if (key == "/set/Auto_Save_index") {
                // With 1 only actionAutoSaveOpen is checked; with 2 neither auto-save action is.
                QCOMPARE(action(*window, "actionAutoSaveOpen")->isChecked(), stored == 1);
                QVERIFY(!action(*window, "actionAutoSaveClose")->isChecked());
            }
        }
        QCOMPARE(folder.stored(key).toInt(), storedAtEnd);
        QCOMPARE(folder.stored("/set/LastLoadPath").toString(), QStringLiteral("/home/user/prj"));
    }

    void languageSwitchChangesEveryCaption()
    {
        ProgramFolder folder;
        folder.copyTranslations();
        auto window = folder.window();
        const QMap<QString, QString> english = captions(*window);
        QCOMPARE(english.value("AddClcok"), QStringLiteral("Clock"));
        QCOMPARE(action(*window, "AddClcok")->toolTip(), QStringLiteral("模拟时钟\nAnalog Clock"));

        // The canvas keeps the page picture it shows.
        auto *canvas = window->findChild<QLabel *>("label_Show");
        // A plain blue picture set directly on the canvas, so the size check after the switch
        // shows the picture was neither dropped nor redrawn to another size.
        QPixmap page(80, 48);
        page.fill(Qt::blue);
        canvas->setPixmap(page);

        // Cleared so that endsWith below looks at the line the switch writes.
        window->textEdit()->clear();
        action(*window, "actionChinese")->trigger();
        QCOMPARE(languageIndex, 1);
        QCOMPARE(canvas->pixmap(Qt::ReturnByValue).size(), QSize(80, 48));
        QVERIFY(window->textEdit()->toPlainText().endsWith(QStringLiteral("中文")));
        const QMap<QString, QString> chinese = captions(*window);
        // The switch neither adds nor removes captions, and every caption except the two language
        // actions must change.
        QCOMPARE(chinese.keys(), english.keys());
        QStringList unchanged;
        for (auto it = english.begin(); it != english.end(); ++it) {
            if (it.key() == "actionChinese" || it.key() == "actionEnglish")
                continue;  // the languages keep their own names
            if (chinese.value(it.key()) == it.value())
                unchanged << it.key();
        }
        QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(", ")));
        QCOMPARE(headers(window->parameterModel()), QStringLiteral("参数|数据"));
        // The About box keeps its title; its button follows the language.
        QCOMPARE(window->hostedDialogs().about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(window->hostedDialogs().about->findChild<QPushButton *>("pushButton_Close")->text(),
                 QStringLiteral("关闭"));
        QVERIFY(action(*window, "actionChinese")->isChecked());
        QVERIFY(!action(*window, "actionEnglish")->isChecked());
        // Qt's own catalogue names the message boxes' standard buttons.
        const auto yesButtonText = [] {
            QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            return box.button(QMessageBox::Yes)->text();
        };
        QCOMPARE(yesButtonText(), QStringLiteral("是(&Y)"));

        action(*window, "actionEnglish")->trigger();
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
        // Switching back restores every caption exactly as first read.
        QCOMPARE(captions(*window), english);
        QCOMPARE(headers(window->parameterModel()), QStringLiteral("Parameter|Data"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrune V3.20A"));
    }

    void missingTranslationIsLogged()
    {
        ProgramFolder folder;  // no .qm files
        auto window = folder.window();
        // With no .qm file at start the log already holds the lost-file line for the English
        // catalogue.
        QVERIFY(window->textEdit()->toPlainText().contains(QStringLiteral("Translate_EN.qm is lost！")));
        const QMap<QString, QString> before = captions(*window);
        action(*window, "actionChinese")->trigger();
        QVERIFY(window->textEdit()->toPlainText().endsWith(QStringLiteral("Translate_CN.qm is lost！")));
        // The captions stay as they were, yet languageIndex, the table headers and the status text
        // still switch to Chinese, so those texts do not depend on a .qm file.
        QCOMPARE(captions(*window), before);
        QCOMPARE(languageIndex, 1);
        QCOMPARE(headers(window->widgetModel()), QStringLiteral("控件|名称"));
        QCOMPARE(window->readyStatus()->text(), QStringLiteral("  就绪 :"));
    }

    void autoSaveOnStartsAStoppedTimer()
    {
        ProgramFolder folder;
        auto window = folder.window();
        // The clock is already active when the window is built, although firstStartWithoutSettings
        // shows autoSaveSwitch at 0.
        QVERIFY(window->autoSaveClock()->isActive());
        QCOMPARE(window->autoSaveClock()->interval(), 5000);
        action(*window, "actionAutoSaveClose")->trigger();
        window->autoSaveClock()->stop();  // as a build made with auto-save off leaves it
        // Turning auto-save on must start the stopped clock again at 5000 ms.
        action(*window, "actionAutoSaveOpen")->trigger();
        QCOMPARE(window->autoSaveSwitch(), 1);
        QVERIFY(window->autoSaveClock()->isActive());
        QCOMPARE(window->autoSaveClock()->interval(), 5000);
        QVERIFY(action(*window, "actionAutoSaveOpen")->isChecked());
        QVERIFY(!action(*window, "actionAutoSaveClose")->isChecked());
    }

    void toolBarTextModes()
    {
        ProgramFolder folder;
        auto window = folder.window();
        auto *toolBar = window->findChild<QToolBar *>("toolBar");
        // actionClose selects icons only (switch 1) and hides frame_4; actionOpen below brings
        // back text under icons (switch 0) and shows frame_4.
        action(*window, "actionClose")->trigger();
        QCOMPARE(window->toolBarTextSwitch(), 1);
        QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(window->findChild<QWidget *>("frame_4")->isHidden());
        for (const QString &name : editingActionNames)
            QVERIFY2(action(*window, name)->isVisible(), qPrintable(name));
        action(*window, "actionOpen")->trigger();
        QCOMPARE(window->toolBarTextSwitch(), 0);
        QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!window->findChild<QWidget *>("frame_4")->isHidden());
        for (const QString &name : editingActionNames)
            QVERIFY2(!action(*window, name)->isVisible(), qPrintable(name));
    }

    void addActionsArmTheirKind_data()
    {
        QTest::addColumn<QString>("actionName");
        // One data row per Add action, named after the action.
        for (const AddActionRow &row : addActionRows())
            QTest::newRow(row.action) << QString::fromLatin1(row.action);
    }

    void addActionsArmTheirKind()
    {
        QFETCH(QString, actionName);
        ProgramFolder folder;
        auto window = folder.window();
        const AddActionRow *row = addActionRow(actionName.toLatin1().constData());
        QVERIFY(row);

        // currentPageIndex is still -1 at this point, so the trigger leaves addMode, the pending
        // kind and the cursor state at zero.
        action(*window, actionName)->trigger();  // no page open: nothing
        QCOMPARE(window->canvas().addMode, 0);
        QCOMPARE(window->canvas().pendingKindName, QString());
        QCOMPARE(window->canvas().cursorState, 0);

        // An index of 0 and one page info entry stand for an open page.
        window->projectSession().currentPageIndex = 0;
        window->projectSession().pageInfoList << "Page0001";
        // Level layout is armed first (mode 8, cursor state 4) so the loop can see the Add action
        // clear it to 0.
        window->findChild<QAction *>("actionLevel_layout")->trigger();
        QCOMPARE(window->canvas().layoutMode, 8);
        QCOMPARE(window->canvas().cursorState, 4);
        // Triggering twice checks that arming again while already armed gives the same state.
        for (int round = 0; round < 2; ++round) {
            action(*window, actionName)->trigger();
            QCOMPARE(window->selectionFrame()->objectName(), QString::fromLatin1(row->frameName));
            QCOMPARE(window->selectionFrame()->text(), QString::fromLatin1(row->frameText));
            QCOMPARE(window->canvas().pendingKindName, QString::fromLatin1(row->addName));
            QCOMPARE(window->canvas().addMode, 1);
            QCOMPARE(window->canvas().addDragging, 0);
            QCOMPARE(window->canvas().layoutMode, 0);
            QCOMPARE(window->canvas().cursorState, 3);
            QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
            QCOMPARE(window->readyStatus()->text(), QString::fromLatin1(row->status));
            // Arming resets the current widget to the canvas label itself.
            QCOMPARE(window->canvas().currentWidget.data(), window->findChild<QWidget *>("label_Show"));
        }
    }

    void layoutModeNeedsAPage()
    {
        ProgramFolder folder;
        auto window = folder.window();
        // With currentPageIndex still -1 the click changes neither the layout mode nor the cursor.
        window->findChild<QToolButton *>("toolButton_Vertical_Equidistance")->click();
        QCOMPARE(window->canvas().layoutMode, 0);
        QCOMPARE(window->canvas().cursorState, 0);
        // Unlike the Add actions, the layout button needs only the page index, with no page info
        // entry.
        window->projectSession().currentPageIndex = 0;
        window->findChild<QToolButton *>("toolButton_Vertical_Equidistance")->click();
        QCOMPARE(window->canvas().layoutMode, 9);
        QCOMPARE(window->canvas().layoutModeActive, 1);
        QCOMPARE(window->canvas().cursorState, 4);
        QCOMPARE(window->cursor().shape(), Qt::PointingHandCursor);
    }

    void maskedDialogs()
    {
        ProgramFolder folder;
        auto window = folder.window();
        // Shown and its events processed so the window's size is final before the mask's geometry
        // is compared to it.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        window->Background_mask_Close();  // no mask: nothing
        QVERIFY(!window->maskWidget());

        // The dialog opens showing the window's current address, 0x0120 here.
        window->setWriteAddress(0x0120);
        const QSize size = window->size();
        action(*window, "actionWriteAddr")->trigger();
        QCOMPARE(window->hostedDialogs().wdgVar->writeAddress(), 0x0120);
        QVERIFY(window->maskWidget());
        QCOMPARE(window->maskWidget()->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(window->hostedDialogs().wdgVar->windowModality(), Qt::ApplicationModal);
        // The QPointer turns null once the mask object is deleted; QTRY_VERIFY processes events
        // while waiting for that.
        QPointer<QWidget> mask = window->maskWidget();
        window->hostedDialogs().wdgVar->close();
        QVERIFY(!window->maskWidget());
        QTRY_VERIFY(!mask);
        QCOMPARE(window->writeAddress(), 0x0120);  // a close from the window manager stores nothing

        // OK stores the typed address: the next new widget takes it.
        action(*window, "actionWriteAddr")->trigger();
        // The typed "0x1 2" becomes 0x0012: the space is ignored and the rest read as hex 0x12.
        window->hostedDialogs().wdgVar->findChild<QLineEdit *>("lineEdit")->setText("0x1 2");
        QTest::mouseClick(window->hostedDialogs().wdgVar->findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
        QCOMPARE(window->writeAddress(), 0x0012);
        QVERIFY(!window->maskWidget());

        action(*window, "actionAbout")->trigger();
        QVERIFY(window->hostedDialogs().about->isVisible());
        QVERIFY(window->maskWidget());
        window->hostedDialogs().about->close();
        QVERIFY(!window->maskWidget());
    }

    void crossPageMenuFollowsTheChip_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("visible");
        QTest::newRow("RV110B+PSRAM(RGB)") << 10 << true;
        QTest::newRow("RV110B(QSPI)") << 9 << false;
        QTest::newRow("RV201") << 0 << false;
    }

    void crossPageMenuFollowsTheChip()
    {
        QFETCH(int, chip);
        QFETCH(bool, visible);
        ProgramFolder folder;
        auto window = folder.window();
        // The project settings dialog's ICType_change signal reaches the window; of these rows
        // only chip 10 shows the cross-page menu.
        emit window->hostedDialogs().projectSetting->ICType_change(chip);
        QCOMPARE(action(*window, "actionCrossPageMenu")->isVisible(), visible);
    }

    void missingManualSaysSo()
    {
        pelmora::test::ScriptedDialogs dialogs;
        ProgramFolder folder;
        auto window = folder.window();
        action(*window, "actionDirections_for_use")->trigger();
        QCOMPARE(dialogs.count(), 1);
        // No manual exists in the temporary folder, so one message appears and it names the full
        // path the window looked for.
        QVERIFY(dialogs.last().text.contains(folder.dir.filePath("Kestrune_CH_V3.20.pdf")));
    }

    void constantTextEditorColumns()
    {
        pelmora::test::ScriptedDialogs dialogs;  // the project has no Constant_text.csv: a warning
        ProgramFolder folder;
        auto window = folder.window();
        // The language count is typed into the project settings dialog, which the Constant_Label
        // action reads when it opens the editor.
        window->hostedDialogs().projectSetting->findChild<QLineEdit *>("lineEdit_LangueNum")->setText("3");
        action(*window, "actionConstant_Label")->trigger();
        // Three languages show 10 columns.
        QCOMPARE(window->hostedDialogs().constantText->shownColumns, 10);
        // A count that is no number, or below 1, shows the first language.
        window->hostedDialogs().projectSetting->findChild<QLineEdit *>("lineEdit_LangueNum")->setText("three");
        action(*window, "actionConstant_Label")->trigger();
        // The single-language fallback shows 4 columns.
        QCOMPARE(window->hostedDialogs().constantText->shownColumns, 4);
        window->hostedDialogs().constantText->close();
    }

    void quitRemovesTheImageHandOver()
    {
        ProgramFolder folder;
        // The hand-over file is written before the window is built, so the window starts with it
        // present.
        QFile handOver(folder.dir.filePath("currentbin_path.ini"));
        QVERIFY(handOver.open(QIODevice::WriteOnly));
        handOver.write("/tmp/prj/Pelmora_Flash.bin\n");
        handOver.close();
        {
            auto window = folder.window();
            action(*window, "actionChinese")->trigger();
        }
        // After the window is destroyed the hand-over file is gone, while editorConfig.ini remains
        // and holds the language chosen before closing.
        QVERIFY(!QFile::exists(folder.dir.filePath("currentbin_path.ini")));
        QVERIFY(QFile::exists(folder.dir.filePath("editorConfig.ini")));
        QCOMPARE(folder.stored("/set/LanguageIndex").toInt(), 1);
    }
};

// Creates the application and runs each private slot; every _data slot feeds rows to the test of
// the same name.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
