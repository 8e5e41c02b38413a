// The option lists and their menus: the one table of word lists that the option codes
// read too, the menus shown through the dialog seam, the channel menu's position answer
// and the page menu built from the page table.
#include "designer/window/optionmenus.h"
#include "shared/optionlists.h"
#include "shared/options.h"
#include "tests/support/scripteddialogs.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::OptionList;

class TestOptionMenus : public QObject
{
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void codesReadTheLists_data();
    void codesReadTheLists();
    void menuOffersTheListAndAnswersThePick_data();
    void menuOffersTheListAndAnswersThePick();
    void dismissedMenuAnswersNothing();
    void answerOutsideTheOfferedItemsIsNoPick();
    void channelAnswersItsPosition();
    void pageMenu();
};

void TestOptionMenus::lists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    auto row = [](const char *name, OptionList list, int count, const char *first, const char *last) {
        QTest::newRow(name) << int(list) << count << QString::fromLatin1(first) << QString::fromLatin1(last);
    };
    row("alignment", OptionList::Alignment, 9, "Left", "B-Right");
    row("bit data type", OptionList::BitDataType, 20, "char", "bit15");
    row("data type", OptionList::DataType, 9, "char", "uchar_H8");
    row("int type", OptionList::IntType, 6, "char", "uint");
    row("on off", OptionList::OnOff, 2, "ON", "OFF");
    row("sign", OptionList::Sign, 2, "+", "-");
    row("loop stop", OptionList::LoopStop, 2, "Loop", "Stop");
    row("once repeat", OptionList::OnceRepeat, 2, "Once", "Repeat");
    row("direction", OptionList::Direction, 4, "L_to_R", "D_to_U");
    row("menu style", OptionList::MenuStyle, 4, "Vertical", "Horizontal-Loop");
    row("num source", OptionList::NumSource, 3, "Null", "IconNum");
    row("bit", OptionList::Bit, 16, "bit0", "bit15");
    row("channel", OptionList::Channel, 12, "Channel0", "Channel11");
    row("enable", OptionList::Enable, 2, "Enable", "Disable");
    row("curve mode", OptionList::CurveMode, 5, "2Ddrawing", "Icon");
    row("time format", OptionList::TimeFormat, 5, "NULL", "SS");
    row("timer command", OptionList::TimerCommand, 4, "0:Pause the timer", "3:Show timer at pause state");
    row("date format", OptionList::DateFormat, 12, "YY/MM/DD HH:MM:SS", "MM/DD/");
    row("key colour", OptionList::KeyColor, 2, "Black", "White");
    row("new modify", OptionList::NewModify, 2, "New", "Modify");
    row("echo mode", OptionList::EchoMode, 2, "Normal", "Star");
    row("bool", OptionList::Bool, 2, "true", "false");
    row("roll direction", OptionList::RollDirection, 2, "R-L", "L-R");
    row("left right", OptionList::LeftRight, 2, "Left", "Right");
    row("play mode", OptionList::PlayMode, 5, "Continue", "RepeatPlay");
    row("gif mode", OptionList::GifMode, 4, "Run", "RunOnce");
}

void TestOptionMenus::lists()
{
    QFETCH(int, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList &items = pelmora::optionItems(OptionList(list));
    QCOMPARE(items.size(), count);
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
    QCOMPARE(QStringList(items).removeDuplicates(), 0);
}

void TestOptionMenus::codesReadTheLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("code");
    auto code = [](OptionList list, int item) {
        const QString text = pelmora::optionItems(list).at(item);
        switch (list) {
        case OptionList::Direction: return pelmora::directionCode(text);
        case OptionList::NumSource: return pelmora::numSourceCode(text);
        case OptionList::DateFormat: return pelmora::dateFormatCode(text);
        case OptionList::TimeFormat: return pelmora::timeFormatCode(text);
        case OptionList::GifMode: return pelmora::gifModeCode(text);
        case OptionList::PlayMode: return pelmora::playModeCode(text);
        case OptionList::Alignment: return pelmora::alignmentIndexOf(text);
        default: return -1;
        }
    };
    for (OptionList list : {OptionList::Direction, OptionList::NumSource, OptionList::DateFormat,
                            OptionList::TimeFormat, OptionList::GifMode, OptionList::PlayMode, OptionList::Alignment}) {
        const QStringList &items = pelmora::optionItems(list);
        for (int i = 0; i < items.size(); ++i)
            QTest::addRow("%s", qPrintable(items.at(i) + QStringLiteral(" of list ") + QString::number(int(list))))
                << int(list) << i << code(list, i);
    }
}

void TestOptionMenus::codesReadTheLists()
{
    // The code of every offered word is its place in the menu.
    QFETCH(int, item);
    QFETCH(int, code);
    QCOMPARE(code, item);
}

void TestOptionMenus::menuOffersTheListAndAnswersThePick_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("pick");
    QTest::newRow("alignment of three") << int(OptionList::Alignment) << 3
                                        << QStringList{"Left", "Middle", "Right"} << "Right";
    QTest::newRow("alignment of nine") << int(OptionList::Alignment) << 9 << pelmora::AlignmentNames << "B-Middle";
    QTest::newRow("timer command keeps its digit and colon")
        << int(OptionList::TimerCommand) << -1 << pelmora::optionItems(OptionList::TimerCommand)
        << "3:Show timer at pause state";
    QTest::newRow("roll direction keeps its hyphen") << int(OptionList::RollDirection) << -1
                                                     << QStringList{"R-L", "L-R"} << "R-L";
    QTest::newRow("date format keeps its trailing slash") << int(OptionList::DateFormat) << -1
                                                          << pelmora::optionItems(OptionList::DateFormat) << "YY/MM/DD/";
    QTest::newRow("time format keeps its capitals") << int(OptionList::TimeFormat) << -1
                                                    << pelmora::optionItems(OptionList::TimeFormat) << "NULL";
}

void TestOptionMenus::menuOffersTheListAndAnswersThePick()
{
    QFETCH(int, list);
    QFETCH(int, count);
    QFETCH(QStringList, offered);
    QFETCH(QString, pick);
    pelmora::test::ScriptedDialogs dialogs;
    dialogs.answerText(pick);
    QCOMPARE(chooseOption(nullptr, OptionList(list), count), pick);
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::Menu);
    QCOMPARE(dialogs.last().request.items, offered);
}

void TestOptionMenus::dismissedMenuAnswersNothing()
{
    pelmora::test::ScriptedDialogs dialogs;
    dialogs.answerCancel();
    QVERIFY(chooseOption(nullptr, OptionList::Enable).isEmpty());
    dialogs.answerCancel();
    QCOMPARE(chooseChannel(nullptr), -1);
    QCOMPARE(dialogs.count(), 2);
}

void TestOptionMenus::answerOutsideTheOfferedItemsIsNoPick()
{
    // The alignment menu of three never answers an item it did not offer.
    pelmora::test::ScriptedDialogs dialogs;
    dialogs.answerText("B-Right");
    QVERIFY(chooseOption(nullptr, OptionList::Alignment, 3).isEmpty());
}

void TestOptionMenus::channelAnswersItsPosition()
{
    pelmora::test::ScriptedDialogs dialogs;
    dialogs.answerText("Channel10");
    QCOMPARE(chooseChannel(nullptr), 10);
    dialogs.answerText("Channel0");
    QCOMPARE(chooseChannel(nullptr), 0);
}

void TestOptionMenus::pageMenu()
{
    pelmora::test::ScriptedDialogs dialogs;
    QStandardItemModel pages(0, 2);
    QVERIFY(choosePage(nullptr, pages).isEmpty());
    QCOMPARE(dialogs.count(), 0);  // no page: no menu at all

    for (const char *id : {"0000", "0001", "0005"})
        pages.appendRow({new QStandardItem(id), new QStandardItem("name")});
    dialogs.answerText("Page0005");
    QCOMPARE(choosePage(nullptr, pages), QStringLiteral("Page0005"));
    QCOMPARE(dialogs.last().request.items, (QStringList{"Page0000", "Page0001", "Page0005"}));
    dialogs.answerCancel();
    QVERIFY(choosePage(nullptr, pages).isEmpty());
}

QTEST_MAIN(TestOptionMenus)
#include "tst_optionmenus.moc"
