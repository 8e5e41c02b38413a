// The designer's dialogs in Chinese: with the built Translate_CN.qm installed as the language
// switch installs it, each dialog shows no caption in English where Translate_CN.ts gives a
// Chinese one, and the questions of the project settings and the Modbus table ask in Chinese.
#include "designer/common/designerstate.h"
#include "designer/dialogs/cataloguetranslator.h"
#include "designer/dialogs/hosteddialogs.h"
#include "tests/designer/translations/tsfile.h"
#include "tests/support/fifo.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace kestrune;
using pelmora::test::TsMessage;

namespace {

QVector<TsMessage> chineseCatalogue;

QString chinese(const char *context, const char *source)
{
    return pelmora::test::tsTranslation(chineseCatalogue, QLatin1String(context), QLatin1String(source));
}

// Installs the built Chinese catalogue and Qt's for its lifetime, as the language switch does.
class Chinese
{
public:
    Chinese() { m_loaded = m_catalogues.switchTo(1, qEnvironmentVariable("PELMORA_BIN_DIR")); }
    bool loaded() const { return m_loaded.designerLoaded && m_loaded.qtLoaded; }
    // Back to English, as the language switch does.
    void toEnglish() { m_catalogues.switchTo(0, qEnvironmentVariable("PELMORA_BIN_DIR")); }

private:
    LanguageCatalogues m_catalogues;
    LanguageCatalogues::Result m_loaded;
};

// The captions of a question's buttons as the real message box shows them.
QMap<QMessageBox::StandardButton, QString> shownButtons(const pelmora::dialogs::Request &request)
{
    QMessageBox box(QMessageBox::Question, request.title, request.text, request.buttons);
    QMap<QMessageBox::StandardButton, QString> captions;
    for (QAbstractButton *button : box.buttons()) {
        const QMessageBox::StandardButton which = box.standardButton(button);
        captions.insert(which, request.buttonCaptions.value(which, button->text()));
    }
    return captions;
}

// Every caption the dialog holds: its title, the texts of its labels, buttons and group
// boxes, and the texts of its tables' cells and shown header items.
QStringList captionsOf(const QWidget &dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        texts << box->title();
    for (const QTableWidget *table : dialog.findChildren<QTableWidget *>()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *header = table->horizontalHeaderItem(c);
            if (header && !table->horizontalHeader()->isHidden())
                texts << header->text();
            for (int r = 0; r < table->rowCount(); ++r) {
                if (const QTableWidgetItem *item = table->item(r, c))
                    texts << item->text();
            }
        }
    }
    texts.removeAll(QString());
    return texts;
}

// The captions still in English although the catalogue gives them Chinese in one of the contexts.
QStringList englishCaptions(const QStringList &captions, const QStringList &contexts)
{
    QStringList english;
    for (const QString &text : captions) {
        for (const TsMessage &m : chineseCatalogue) {
            if (contexts.contains(m.context) && m.source == text && m.translation != text)
                english << m.context + QStringLiteral(" | ") + text;
        }
    }
    english.removeDuplicates();
    return english;
}

// What the tests keep alive while a dialog is shown.
struct Project {
    QTemporaryDir dir;
    QStringList lines;
    int nextWriteAddress = 0;
    int pasteAutoAddress = 0;
    Project()
    {
        resetDesignerState();
        projectDir = dir.path() + QStringLiteral("/");
        projectFilePath = dir.filePath(QStringLiteral("demo.uiprj"));  // an open project
        QDir(dir.path()).mkpath(QStringLiteral("MultiLanguage"));
    }
};

// Makes the named dialog, switches it to Chinese as the designer window's language action
// does (the Modbus table is reset, as opening a project does) and shows it.
std::unique_ptr<QDialog> openInChinese(const QString &name, Project &project)
{
    std::unique_ptr<QDialog> dialog;
    if (name == QLatin1String("DialogProjectSetting")) {
        auto d = std::make_unique<DialogProjectSetting>();
        d->setChineseTexts();
        dialog = std::move(d);
    } else if (name == QLatin1String("DialogModbus")) {
        auto d = std::make_unique<DialogModbus>();
        d->resetTable();
        dialog = std::move(d);
    } else if (name == QLatin1String("Dialogmaterialaddr")) {
        dialog = std::make_unique<Dialogmaterialaddr>();
    } else {
        std::unique_ptr<HostedDialog> d;
        if (name == QLatin1String("LanguageTextEditor")) {
            auto editor = std::make_unique<LanguageTextEditor>();
            editor->currentPage = [] { return 0; };
            editor->pageLines = [&project] { return &project.lines; };
            d = std::move(editor);
        } else if (name == QLatin1String("Constanttextedit")) {
            auto editor = std::make_unique<Constanttextedit>();
            editor->pageIsOpen = [] { return true; };
            d = std::move(editor);
        } else if (name == QLatin1String("DialogWdgVar")) {
            d = std::make_unique<DialogWdgVar>(project.nextWriteAddress, project.pasteAutoAddress);
        } else if (name == QLatin1String("DialogTime")) {
            d = std::make_unique<DialogTime>([] { return false; }, [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8)); });
        } else if (name == QLatin1String("DialogAbout")) {
            d = std::make_unique<DialogAbout>();
        } else if (name == QLatin1String("DialogList")) {
            d = std::make_unique<DialogList>();
        } else if (name == QLatin1String("Dialog")) {
            d = std::make_unique<Dialog>();
        }
        if (!d)
            return nullptr;
        d->switchToChinese();
        if (auto *editor = qobject_cast<LanguageTextEditor *>(d.get())) {
            languageCount = 2;
            editor->Update_from_MainWindow(QString());
        }
        dialog = std::move(d);
    }
    dialog->show();
    return dialog;
}

}  // namespace

class TestChineseDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        const QString ts = qEnvironmentVariable("PELMORA_SOURCE_DIR") + QStringLiteral("/translations/Translate_CN.ts");
        QVERIFY2(pelmora::test::readTsFile(ts, &chineseCatalogue, &error), qPrintable(error));
        QVERIFY(Chinese().loaded());
    }

    // A catalogue is read from the file of its own name beside the programs and from no
    // other: not from that name + ".qm", which Qt's loader tries first, nor, when it is
    // missing, from the name cut short at "_". decoy: a copy of the Chinese catalogue there.
    void catalogueIsReadFromItsOwnNameOnly_data()
    {
        QTest::addColumn<bool>("present");  // Translate_EN.qm is there
        QTest::addColumn<QString>("decoy");
        QTest::newRow("there, a decoy at its name + .qm") << true << "Translate_EN.qm.qm";
        QTest::newRow("missing, a decoy at its name + .qm") << false << "Translate_EN.qm.qm";
        QTest::newRow("missing, a decoy at its name cut at _") << false << "Translate.qm";
    }

    void catalogueIsReadFromItsOwnNameOnly()
    {
        QFETCH(bool, present);
        QFETCH(QString, decoy);
        const QString built = qEnvironmentVariable("PELMORA_BIN_DIR");
        QTemporaryDir programDir;
        if (present)
            QVERIFY(QFile::copy(built + "/Translate_EN.qm", programDir.filePath("Translate_EN.qm")));
        QVERIFY(QFile::copy(built + "/Translate_CN.qm", programDir.filePath(decoy)));
        const pelmora::test::OpenWatch watch(programDir.filePath(decoy));
        QVERIFY(watch.isValid());
        LanguageCatalogues catalogues;
        QCOMPARE(catalogues.switchTo(0, programDir.path()).designerLoaded, present);
        QVERIFY2(!watch.opened(), "a catalogue of another name was read");
    }

    // A FIFO at the catalogue's name (no writer comes) reads as a missing catalogue, at once.
    void catalogueAtAFifoReadsAsMissing()
    {
        QTemporaryDir programDir;
        const QString fifo = programDir.filePath("Translate_EN.qm");
        QVERIFY(pelmora::test::makeFifo(fifo));
        LanguageCatalogues catalogues;
        LanguageCatalogues::Result result;
        result.designerLoaded = true;
        QVERIFY2(pelmora::test::returnsAtOnce(fifo, [&] { result = catalogues.switchTo(0, programDir.path()); }),
                 "the catalogue's read waited for a writer");
        QVERIFY(!result.designerLoaded);
    }

    void captionsAreChinese_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("contexts");
        QTest::addColumn<QStringList>("shown");  // some captions the dialog must show
        QTest::newRow("project settings") << "DialogProjectSetting" << QStringList{"DialogProjectSetting"}
                                          << QStringList{"工程设置", "基础设置", "背光", "信号极性", "供应商信息"};
        QTest::newRow("Modbus") << "DialogModbus" << QStringList{"DialogModbus"}
                                << QStringList{"Modbus指令表", "控制器", "序号", "功能码", "响应时间(ms)", "描述"};
        QTest::newRow("material address") << "Dialogmaterialaddr" << QStringList{"Dialogmaterialaddr"}
                                          << QStringList{"OTA升级地址设置", "起始地址", "预留大小", "字库"};
        QTest::newRow("multi-language editor") << "LanguageTextEditor" << QStringList{"LanguageTextEditor"}
                                               << QStringList{"确定", "取消", "名称", "变量地址", "默认语言", "语言1"};
        QTest::newRow("static text") << "Constanttextedit" << QStringList{"Constanttextedit"}
                                     << QStringList{"静态文本设置", "常量编号", "文本", "颜色", "字库", "确定"};
        QTest::newRow("write address") << "DialogWdgVar" << QStringList{"DialogWdgVar"}
                                       << QStringList{"变量地址自动分配地址", "自动分配起始地址:", "确定"};
        QTest::newRow("timestamp") << "DialogTime" << QStringList{"DialogTime"} << QStringList{"编译时间设定"};
        QTest::newRow("About") << "DialogAbout" << QStringList{"DialogAbout"} << QStringList{"About", "关闭"};
        QTest::newRow("widget list") << "DialogList" << QStringList{"DialogList"}
                                     << QStringList{"新建", "清除", "确定", "取消"};
        QTest::newRow("adjustment") << "Dialog" << QStringList{"AdjustDialogForm", "Dialog"}
                                    << QStringList{"宽: ", "高: ", "中心X: ", "确定"};
    }
    void captionsAreChinese()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, contexts);
        QFETCH(QStringList, shown);
        Project project;
        pelmora::test::ScriptedDialogs dialogs;
        Chinese chineseCatalogueInstalled;
        const std::unique_ptr<QDialog> d = openInChinese(dialog, project);
        QVERIFY(d);
        const QStringList captions = captionsOf(*d);
        const QStringList english = englishCaptions(captions, contexts);
        QVERIFY2(english.isEmpty(), qPrintable("\n" + english.join("\n")));
        for (const QString &text : shown)
            QVERIFY2(captions.contains(text), qPrintable(text + " not among " + captions.join(" / ")));
        if (dialog == QLatin1String("LanguageTextEditor"))
            QCOMPARE(d->windowTitle(), chinese("LanguageTextEditor", "LanguageTextEditor Page") + "0000");
        QCOMPARE(dialogs.count(), 0);
    }

    // The Modbus table's header labels take the language in force when the table is reset.
    void modbusHeadersFollowTheReset()
    {
        Project project;
        DialogModbus dialog;
        QCOMPARE(dialog.table()->horizontalHeaderItem(0)->text(), QString("Item"));
        Chinese chineseCatalogueInstalled;
        QCOMPARE(dialog.table()->horizontalHeaderItem(0)->text(), QString("Item"));
        dialog.resetTable();
        QCOMPARE(dialog.table()->horizontalHeaderItem(0)->text(), chinese("DialogModbus", "Item"));
        QCOMPARE(dialog.table()->horizontalHeaderItem(12)->text(), chinese("DialogModbus", "Description"));
    }

    // The resolution question of the project settings and the close question of the Modbus table.
    void questionsAreChinese()
    {
        Project project;
        pelmora::test::ScriptedDialogs dialogs;
        Chinese chineseCatalogueInstalled;

        DialogProjectSetting settings;
        int open = 0;
        int pending = 0;
        settings.newProjectDialogOpen = &open;
        settings.newProjectPending = &pending;
        settings.setChineseTexts();
        settings.rememberResolution();
        settings.findChild<QLineEdit *>("lineEdit_XSIZE")->setText("1024");
        dialogs.answerButton(QMessageBox::No);
        settings.show();
        settings.close();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QString("提示"));
        QCOMPARE(dialogs.last().title, chinese("DialogProjectSetting", "Message"));
        const QString question = chinese("DialogProjectSetting", "Modifying the resolution may cause the page "
                                                                 "to be distorted, are you sure to modify it?");
        QVERIFY(!question.startsWith("Modifying"));
        QCOMPARE(dialogs.last().text, "<font color='blue'>" + question + "</font>");
        QCOMPARE(dialogs.last().request.textFormat, Qt::RichText);
        QCOMPARE(dialogs.last().shown, question);
        const auto captions = dialogs.last().request.buttonCaptions;
        QCOMPARE(captions.value(QMessageBox::Yes), QString("是"));
        QCOMPARE(captions.value(QMessageBox::No), QString("否"));
        QCOMPARE(captions.value(QMessageBox::Cancel), QString("取消"));

        dialogs.clear();
        DialogModbus modbus;
        modbus.resetTable();
        modbus.show();
        modbus.table()->item(0, 12)->setText("note");
        modbus.close();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QString("退出"));
        QCOMPARE(dialogs.last().text, chinese("DialogModbus", "Do you need to save command.list?"));
        QVERIFY(!dialogs.last().text.isEmpty());
    }

    // The save questions of the Modbus table and the two text editors show Qt's standard
    // buttons, which Qt's own catalogue names; back in English they read as Qt's again.
    void questionButtonsAreChinese_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("question");
        QTest::newRow("Modbus") << "DialogModbus" << "DialogModbus" << "Do you need to save command.list?";
        QTest::newRow("multi-language editor") << "LanguageTextEditor" << "LanguageTextEditor"
                                               << "Do you need to save to the project?";
        QTest::newRow("static text") << "Constanttextedit" << "Constanttextedit" << "Do you need to save ?";
    }
    void questionButtonsAreChinese()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, context);
        QFETCH(QString, question);
        Project project;
        pelmora::test::ScriptedDialogs dialogs;
        Chinese chineseCatalogueInstalled;
        QVERIFY(chineseCatalogueInstalled.loaded());
        // Asks the dialog's question: an edit, then the window's close.
        const auto ask = [&]() -> bool {
            const std::unique_ptr<QDialog> d = openInChinese(dialog, project);
            if (!d)
                return false;
            if (auto *modbus = qobject_cast<DialogModbus *>(d.get()))
                modbus->table()->item(0, 12)->setText("note");
            else if (auto *languages = qobject_cast<LanguageTextEditor *>(d.get()))
                languages->table()->item(0, 3)->setText("renamed");
            else if (auto *constants = qobject_cast<Constanttextedit *>(d.get()))
                constants->table()->item(2, 1)->setText("b");
            dialogs.answerButton(QMessageBox::No);
            d->close();
            return dialogs.count() == 1;
        };

        QVERIFY(ask());
        QCOMPARE(dialogs.last().text, chinese(qPrintable(context), qPrintable(question)));
        QCOMPARE(dialogs.last().request.buttons, QMessageBox::Yes | QMessageBox::No);
        const auto chineseButtons = shownButtons(dialogs.last().request);
        QCOMPARE(chineseButtons.value(QMessageBox::Yes), QStringLiteral("是(&Y)"));
        QCOMPARE(chineseButtons.value(QMessageBox::No), QStringLiteral("否(&N)"));

        chineseCatalogueInstalled.toEnglish();
        dialogs.clear();
        QVERIFY(ask());
        const auto englishButtons = shownButtons(dialogs.last().request);
        QCOMPARE(englishButtons.value(QMessageBox::Yes), QStringLiteral("&Yes"));
        QCOMPARE(englishButtons.value(QMessageBox::No), QStringLiteral("&No"));
    }
};

QTEST_MAIN(TestChineseDialogs)
#include "tst_chinesedialogs.moc"
