// The resource and format pickers: the menus they build from the project folder and the
// settings, and the answers a pick gives, through the scripted dialog seam.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/window/pickers.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::dialogs::Kind;
using pelmora::test::ScriptedDialogs;

namespace {

// QVERIFY records a failure and returns from this helper only, so the calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// One temporary folder serves all tests. init gives each test a fresh randomly named sub-folder as
// its project, so files written by earlier tests are never offered.
class TestPickers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash; tests append relative paths such as "FontBin/" directly.
    QString m_project;

private slots:
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        m_project = m_dir.filePath(QString::number(QRandomGenerator::global()->generate())) + "/";
        QDir().mkpath(m_project);
    }

    void fontMenuOffersFontFilesWithAnId()
    {
        // Seven files, of which only two are offered. The sort makes the check independent of the
        // order the folder is listed in.
        for (const char *name : {"01_Font16.bin", "02_Font24.bin", "03_Arial.bin", "Font_noid.bin", "1_Font.bin",
                                 "05_Font.txt", "sub/06_Font.bin"})
            writeFile(m_project + "FontBin/" + name, "x");
        const PickerMenu menu = fontMenu(m_project);
        QVERIFY(!menu.placeholders);
        QCOMPARE(menu.fixedHeight, 0);
        QStringList items = menu.items;
        items.sort();
        QCOMPARE(items, QStringList({"01_Font16.bin", "02_Font24.bin"}));

        // chooseFont shows exactly one menu, with the same items fontMenu built, and returns the
        // picked text.
        ScriptedDialogs dialogs;
        dialogs.answerText("02_Font24.bin");
        QCOMPARE(chooseFont(nullptr, m_project), QString("02_Font24.bin"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, Kind::Menu);
        QCOMPARE(dialogs.last().request.items, menu.items);
    }

    void placeholdersAnswerNothing_data()
    {
        QTest::addColumn<bool>("fonts");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("no font folder, first") << true << "NoFont1" << QStringList{"NoFont1", "NoFont2"};
        QTest::newRow("no font folder, second") << true << "NoFont2" << QStringList{"NoFont1", "NoFont2"};
        QTest::newRow("no constant file") << false << "NoConstant_Num2"
                                          << QStringList{"NoConstant_Num1", "NoConstant_Num2"};
    }

    void placeholdersAnswerNothing()
    {
        QFETCH(bool, fonts);
        QFETCH(QString, picked);
        QFETCH(QStringList, items);
        // An empty FontBin makes the font menu offer placeholders. No Constant_text.csv exists, so
        // the constant menu offers its own placeholders.
        QDir().mkpath(m_project + "FontBin");  // empty folder
        ScriptedDialogs dialogs;
        dialogs.answerText(picked);
        const QString answer = fonts ? chooseFont(nullptr, m_project) : chooseConstantText(nullptr, m_project);
        // Picking a placeholder returns an empty string, and the menu is an ordinary one with
        // height 0.
        QCOMPARE(answer, QString());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().request.items, items);
        QCOMPARE(dialogs.last().request.menuHeight, 0);  // an ordinary menu
    }

    void constantTextMenuScrollsAt800Pixels_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("short file") << 2;
        QTest::newRow("many lines") << 300;
    }

    void constantTextMenuScrollsAt800Pixels()
    {
        QFETCH(int, lines);
        QByteArray csv;
        QStringList expected;
        // The first field of each line becomes a menu item, in file order. The fixed height is 800
        // for 2 lines and for 300 alike.
        for (int i = 1; i <= lines; ++i) {
            csv += QByteArray::number(i) + ",*Hex:41,0x000000,1\r\n";
            expected << QString::number(i);
        }
        writeFile(m_project + "Constant_text.csv", csv);
        const PickerMenu menu = constantTextMenu(m_project);
        QCOMPARE(menu.items, expected);
        QCOMPARE(menu.fixedHeight, 800);

        // The style lives only as long as the call: look at it while the menu is asked for.
        int height = -1;
        int scrollable = -1;
        const auto previous = pelmora::dialogs::setHandler([&](QWidget *, const pelmora::dialogs::Request &request) {
            height = request.menuHeight;
            if (request.menuStyle)
                scrollable = request.menuStyle->styleHint(QStyle::SH_Menu_Scrollable);
            pelmora::dialogs::Answer answer;
            answer.accepted = true;
            answer.text = request.items.last();
            return answer;
        });
        const QString answer = chooseConstantText(nullptr, m_project);
        // The handler is restored before any QCOMPARE, since a failing compare returns early and
        // would leave it installed.
        pelmora::dialogs::setHandler(previous);
        QCOMPARE(answer, expected.last());
        QCOMPARE(height, 800);
        QCOMPARE(scrollable, 1);  // a style of the picker's own, under which the menu scrolls
    }

    void emptyFirstFieldAnswersNothing()
    {
        // The second line's first field is empty, giving an item "". Picking it returns an empty
        // string, as nothing picked does.
        writeFile(m_project + "Constant_text.csv", "7,*Hex:41\r\n,*Hex:42\r\n");
        QCOMPARE(constantTextMenu(m_project).items, QStringList({"7", ""}));
        ScriptedDialogs dialogs;
        dialogs.answerText("");
        QCOMPARE(chooseConstantText(nullptr, m_project), QString());
    }

    void imageFormats_data()
    {
        QTest::addColumn<int>("rgbInterface");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QStringList>("items");
        // Interface 0 starts the list with RGB565 and interface 1 with RGB888. Chip 3 adds only
        // these two formats, while chips 0 and 5 add longer lists; chip 5's list holds a
        // single-space entry.
        const QStringList rv305 = {"softpng", "aRGB4444"};
        QTest::newRow("RGB565, RV305") << 0 << 3 << QStringList({"RGB565"}) + rv305;
        QTest::newRow("RGB888, RV305") << 1 << 3 << QStringList({"RGB888"}) + rv305;
        QTest::newRow("RGB565, RV201")
            << 0 << 0
            << QStringList({"RGB565", "softpng", "aRGB4444", "RGB565_zip", "softpng_zip", "aRGB4444_zip", "aRGB8565"});
        QTest::newRow("RGB888, RV410")
            << 1 << 5
            << QStringList({"RGB888", "softpng", "aRGB4444", "RGB565_zip", "softpng_zip", " ", "aRGB8888", "aRGB8565"});
    }

    void imageFormats()
    {
        QFETCH(int, rgbInterface);
        QFETCH(int, chip);
        QFETCH(QStringList, items);
        QCOMPARE(imageFormatMenu(rgbInterface, chip).items, items);
    }

    void blankFormatIsAnAnswer()
    {
        ScriptedDialogs dialogs;
        dialogs.answerText(" ");
        // A single-space answer is returned as it is, not taken for an empty one.
        QCOMPARE(chooseImageFormat(nullptr, 1, 0), QString(" "));
    }

    void pickMatchesCaseSensitively_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("answer");
        QTest::newRow("exact") << "softpng" << "softpng";
        QTest::newRow("other case") << "SOFTPNG" << "";
        QTest::newRow("dismissed") << "" << "";
    }

    // Any text that matches no item exactly, case included, returns empty, as a cancelled menu
    // does.
    void pickMatchesCaseSensitively()
    {
        QFETCH(QString, picked);
        QFETCH(QString, answer);
        ScriptedDialogs dialogs;
        if (picked.isEmpty())
            dialogs.answerCancel();
        else
            dialogs.answerText(picked);
        QCOMPARE(chooseImageFormat(nullptr, 0, 3), answer);
    }

    void emptyListShowsNoMenu()
    {
        ScriptedDialogs dialogs;
        // An empty menu returns an empty string without any dialog being shown.
        QCOMPARE(pickFromMenu(nullptr, PickerMenu()), QString());
        QCOMPARE(dialogs.count(), 0);
    }
};

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
