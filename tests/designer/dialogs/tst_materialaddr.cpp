// The material address dialog: its fields as set up, the reserved length commit through
// the fields' editing-finished slots, the table it shows and gives back, and the window
// loading it per project, emptying it for a new one and building with it.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/sharedwidgets.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kestrune;

namespace {

// Finds the line edit named lineEdit_<block>_<kind>; qFatal stops the whole run when none exists
// rather than handing back a null pointer.
QLineEdit *fieldOf(const QDialog &d, const QString &block, const char *kind)
{
    auto *e = d.findChild<QLineEdit *>("lineEdit_" + block + "_" + kind);
    if (!e)
        qFatal("no field %s %s", qPrintable(block), kind);
    return e;
}

// Types a reserved length and commits it with Enter, as the user does.
void commit(Dialogmaterialaddr &d, const QString &block, const QString &text)
{
    QLineEdit *e = fieldOf(d, block, "ReserveLength");
    e->setFocus();
    e->setText(text);
    // Return makes the line edit emit editingFinished, which the dialog's slot acts on; setText
    // alone commits nothing.
    QTest::keyClick(e, Qt::Key_Return);
}

// In the order of MaterialAddressTable::blocks, so kBlocks[b] names blocks[b]; Text is captioned
// "Static Text".
const QStringList kBlocks = {"Font", "MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"};

}  // namespace

class TestMaterialAddrDialog : public QObject
{
    Q_OBJECT
private slots:
    void fieldsAsSetUp_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("captionLabel");
        for (const auto &row : {std::pair<QString, QString>{"Font", "label"}, {"MultiLanguage", "label_2"},
                                {"WAV", "label_3"}, {"GIF", "label_4"}, {"Image", "label_5"}, {"Icon", "label_6"},
                                {"Text", "label_7"}})
            QTest::newRow(qPrintable(row.first))
                << row.first << (row.first == "Text" ? QString("Static Text") : row.first) << row.second;
    }
    // Before any table is shown, start and current size are empty and read-only, and the reserve
    // is an editable 1024 in k units.
    void fieldsAsSetUp()
    {
        QFETCH(QString, block);
        QFETCH(QString, caption);
        QFETCH(QString, captionLabel);
        Dialogmaterialaddr d;
        QCOMPARE(d.windowTitle(), QString("OTA Update Addr Setting"));
        QCOMPARE(d.findChild<QCheckBox *>("checkBox")->text(), QString("OTA Update Addr"));
        QVERIFY(!d.findChild<QCheckBox *>("checkBox")->isChecked());
        QCOMPARE(d.findChild<QLabel *>(captionLabel)->text(), caption);
        QVERIFY(fieldOf(d, block, "StartAddr")->isReadOnly());
        QVERIFY(fieldOf(d, block, "StartAddr")->text().isEmpty());
        QVERIFY(fieldOf(d, block, "CurrentSize")->isReadOnly());
        QVERIFY(fieldOf(d, block, "CurrentSize")->text().isEmpty());
        QVERIFY(qobject_cast<UnitQLineEdit *>(fieldOf(d, block, "CurrentSize")));
        auto *reserve = qobject_cast<UnitQLineEdit *>(fieldOf(d, block, "ReserveLength"));
        QVERIFY(reserve);
        QVERIFY(!reserve->isReadOnly());
        QCOMPARE(reserve->text(), QString("1024"));
        QCOMPARE(reserve->unitButton->text(), QString("k"));
        QCOMPARE(reserve->placeholderText(), QString::fromUtf8("输入后请按回车确认！"));
        QCOMPARE(d.windowModality(), Qt::ApplicationModal);
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
    }

    void enterCommitsAndMovesTheFollowingStarts()
    {
        Dialogmaterialaddr d;
        // Reserves round up to multiples of flashBlockKB: 1000 becomes 8 × 128 = 1024.
        d.flashBlockKB = 128;
        MaterialAddressTable t;
        t.blocks[0].startAddr = "262144";
        t.blocks[0].currentSize = "100000";
        t.blocks[1].currentSize = "2048";
        // Blocks from WAV on reserve nothing.
        for (int b = 2; b < kMaterialBlockCount; ++b)
            t.blocks[size_t(b)].reserveLength = "0";
        d.showTable(t);
        d.show();
        commit(d, "Font", "1000");
        QCOMPARE(fieldOf(d, "Font", "ReserveLength")->text(), QString("1024"));
        // Each start here is the previous start plus its 1024 KB reserve plus one 128 KB block:
        // 262144 + 1048576 + 131072 = 1441792, then 1441792 + 1048576 + 131072 = 2621440.
        QCOMPARE(fieldOf(d, "MultiLanguage", "StartAddr")->text(), QString("1441792"));
        QCOMPARE(fieldOf(d, "WAV", "StartAddr")->text(), QString("2621440"));
        // The committed block's own start does not move.
        QCOMPARE(fieldOf(d, "Font", "StartAddr")->text(), QString("262144"));
    }

    // A commit changes its own reserved length and the starts after it, nothing else.
    void commitChangesOnlyWhatFollows_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("Icon") << 5;
        QTest::newRow("Text") << 6;
        QTest::newRow("GIF") << 3;
    }
    void commitChangesOnlyWhatFollows()
    {
        QFETCH(int, index);
        Dialogmaterialaddr d;
        d.flashBlockKB = 128;
        MaterialAddressTable t;
        // Distinct numbers per block let each check tell which blocks changed.
        for (int b = 0; b < kMaterialBlockCount; ++b) {
            t.blocks[size_t(b)].startAddr = QString::number(5 + b);
            t.blocks[size_t(b)].currentSize = QString::number(700 + b);
            t.blocks[size_t(b)].endAddr = QString::number(900 + b);
        }
        d.showTable(t);
        d.show();
        // 1025 rounds up to 9 × 128 = 1152.
        commit(d, kBlocks[index], "1025");
        const MaterialAddressTable after = d.table();
        for (int b = 0; b < kMaterialBlockCount; ++b) {
            const QString block = kBlocks[b];
            QCOMPARE(fieldOf(d, block, "ReserveLength")->text(), QString(b == index ? "1152" : "1024"));
            QCOMPARE(fieldOf(d, block, "CurrentSize")->text(), QString::number(700 + b));
            QCOMPARE(after.blocks[size_t(b)].endAddr, QString::number(900 + b));
            // Blocks up to and including the committed one keep their starts, later ones get new
            // ones; Text is last, so its commit moves no start.
            if (b <= index)
                QCOMPARE(fieldOf(d, block, "StartAddr")->text(), QString::number(5 + b));
            else
                QVERIFY(fieldOf(d, block, "StartAddr")->text() != QString::number(5 + b));
        }
    }

    // With flashBlockKB not set, the typed length stays unrounded and no start is computed.
    void commitBeforeTheBlockSizeIsKnownChangesNothing()
    {
        Dialogmaterialaddr d;
        d.show();
        commit(d, "Font", "1000");
        QCOMPARE(fieldOf(d, "Font", "ReserveLength")->text(), QString("1000"));
        QVERIFY(fieldOf(d, "MultiLanguage", "StartAddr")->text().isEmpty());
    }

    // The table goes through the dialog whole: the values it does not show come back too.
    void tableRoundTrip()
    {
        Dialogmaterialaddr d;
        MaterialAddressTable t;
        t.fixedAddresses = true;
        t.blocks[2].count = "7";
        t.blocks[4].endAddr = "123";
        t.blocks[4].savedEndAddr = "120";
        t.blocks[4].savedReserveLength = "256";
        t.blocks[6].startAddr = "42";
        t.blocks[6].reserveLength = "384";
        d.showTable(t);
        QVERIFY(d.findChild<QCheckBox *>("checkBox")->isChecked());
        QCOMPARE(fieldOf(d, "Text", "StartAddr")->text(), QString("42"));
        const MaterialAddressTable back = d.table();
        // Comparing the saved file bytes covers every value, shown or not.
        QCOMPARE(materialAddrFileBytes(back), materialAddrFileBytes(t));
        QCOMPARE(back.blocks[4].savedEndAddr, QString("120"));
        QCOMPARE(back.blocks[4].savedReserveLength, QString("256"));
        d.findChild<QCheckBox *>("checkBox")->setChecked(false);
        QVERIFY(!d.table().fixedAddresses);
        // Showing an empty table clears the box and the counts and puts the reserve back to 1024.
        d.showTable(MaterialAddressTable());
        QVERIFY(!d.findChild<QCheckBox *>("checkBox")->isChecked());
        QCOMPARE(fieldOf(d, "Text", "ReserveLength")->text(), QString("1024"));
        QCOMPARE(d.table().blocks[2].count, QString());
    }

    // Each project opened shows its own table: what its file lacks is empty, never the
    // value of the project open before. A new project starts with the box off.
    void windowLoadsEachProjectsOwnTable()
    {
        resetDesignerState();
        resetResourceLists();
        QTemporaryDir programs;
        QTemporaryDir work;
        pelmora::test::ScriptedDialogs dialogs;
        const QStringList page = {"Page0000:RGBColor(0,0,0);"};
        const QString first = projecttest::makeProject(work.path() + "/first", {page});
        const QString second = projecttest::makeProject(work.path() + "/second", {page});
        // Addr_Info.txt holds key:value lines separated by CRLF; WAV_Num and GIF_Num land in
        // blocks[2].count and blocks[3].count.
        projecttest::writeBytes(work.path() + "/first/Addr_Info.txt",
                                "isChecked:true\r\nFont_StartAddr:131072\r\nWAV_Num:4\r\nGIF_Num:5");
        // This file lacks isChecked, Font_StartAddr and WAV_Num, so those must come back off or
        // empty rather than keep the first project's values.
        projecttest::writeBytes(work.path() + "/second/Addr_Info.txt", "GIF_Num:6\r\nFont_ReserveLength:256");
        {
            MainWindow w(nullptr, programs.path());
            Dialogmaterialaddr &d = *w.hostedDialogs().materialAddr;
            auto open = [&](const QString &uiprj) {
                // Once a page is open, opening another project first asks about saving, answered
                // No; the path then comes as a scripted text answer.
                if (w.projectSession().currentPageIndex >= 0)
                    dialogs.answerButton(QMessageBox::No);
                dialogs.answerText(uiprj);
                w.findChild<QAction *>("actionInput_uiprj")->trigger();
            };
            open(first);
            QVERIFY(d.findChild<QCheckBox *>("checkBox")->isChecked());
            QCOMPARE(fieldOf(d, "Font", "StartAddr")->text(), QString("131072"));
            QCOMPARE(d.table().blocks[2].count, QString("4"));
            open(second);
            QVERIFY(!d.findChild<QCheckBox *>("checkBox")->isChecked());
            QVERIFY(fieldOf(d, "Font", "StartAddr")->text().isEmpty());
            QCOMPARE(fieldOf(d, "Font", "ReserveLength")->text(), QString("256"));
            QCOMPARE(d.table().blocks[2].count, QString());
            QCOMPARE(d.table().blocks[3].count, QString("6"));

            // The box is turned on so the new project can be seen turning it off.
            d.findChild<QCheckBox *>("checkBox")->setChecked(true);
            const QString fresh = work.path() + "/fresh";
            QVERIFY(QDir().mkpath(fresh));
            dialogs.answerButton(QMessageBox::No);        // do not save the open project
            dialogs.answerText(fresh + "/demo.uiprj");  // the new project's path
            w.findChild<QAction *>("actionNew_project")->trigger();
            // Answers are queued in the order the window asks: saving the open project, the new
            // path, then a picture.
            dialogs.answerCancel();  // no picture: a blank project
            w.hostedDialogs().projectSetting->close();
            QCOMPARE(projectFilePath, fresh + "/demo.uiprj");
            // A new project starts with the box off, no counts and the default reserve.
            QVERIFY(!d.findChild<QCheckBox *>("checkBox")->isChecked());
            QCOMPARE(d.table().blocks[3].count, QString());
            QCOMPARE(fieldOf(d, "Font", "ReserveLength")->text(), QString("1024"));
        }
        deleteCanvasWidgets();
    }

    // The window's build takes the box and the reserves from the dialog and shows what it placed.
    void windowBuildUsesTheDialog()
    {
        resetDesignerState();
        resetResourceLists();
        QTemporaryDir programs;
        QTemporaryDir work;
        pelmora::test::ScriptedDialogs dialogs;
        const QString uiprj = projecttest::makeProject(work.path() + "/p", {{"Page0000:RGBColor(0,0,0);"}});
        {
            MainWindow w(nullptr, programs.path());
            Dialogmaterialaddr &d = *w.hostedDialogs().materialAddr;
            dialogs.answerText(uiprj);
            w.findChild<QAction *>("actionInput_uiprj")->trigger();
            // Opening sets the block size to 256 KB, the unit every start below is checked
            // against.
            QCOMPARE(d.flashBlockKB, 256);  // the settings put the pinyin table in
            d.findChild<QCheckBox *>("checkBox")->setChecked(true);
            w.findChild<QAction *>("actionMake_bin")->trigger();
            const QByteArray file = projecttest::bytesOf(work.path() + "/p/Addr_Info.txt");
            // Framed by CRLF on both sides, so the isChecked line is neither first nor last in the
            // file.
            QVERIFY(file.contains("\r\nisChecked:true\r\n"));
            for (const QString &block : kBlocks) {
                const qint64 start = fieldOf(d, block, "StartAddr")->text().toLongLong();
                QVERIFY(start > 0);
                // Every start is a positive multiple of 256 KB and appears in the file as
                // <Block>_StartAddr:<n> followed by CRLF.
                QCOMPARE(start % (256 * 1024), 0LL);
                QVERIFY(file.contains((block + "_StartAddr:" + QString::number(start) + "\r\n").toUtf8()));
            }
        }
        deleteCanvasWidgets();
    }
};

QTEST_MAIN(TestMaterialAddrDialog)
#include "tst_materialaddr.moc"
