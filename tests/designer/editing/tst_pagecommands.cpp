// The page and widget edits without windows: the widget table's rows, the entries of new,
// cleaned and cloned pages, the files a page id leaves behind, a line's lock state and
// the multi-language row a copied widget takes along.
#include "designer/common/designerstate.h"
#include "designer/editing/pagecommands.h"
#include "designer/editing/widgetedits.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/project/pageinfo.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/recordlines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using namespace projecttest;
using kestrune::test::cfgLine;

namespace {

// Builds a label line with label_toCfgLine, so tests compare against the writer's own output
// rather than a hand-written literal. The object name is label_<slot>, and the lock state defaults
// to 1.
QString labelLine(int slot, const QString &userName, int lockState = 1)
{
    LabelRecord r;
    r.slot = quint16(slot);
    r.objectName = QStringLiteral("label_%1").arg(slot);
    r.name = userName;
    r.lockState = quint16(lockState);
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Takes the record by value and returns the changed copy, so the caller's record stays unlocked
// for the input line.
template <typename Record>
Record locked(Record r, int state)
{
    r.lockState = quint16(state);
    return r;
}

// The line without its last count fields, as files written before those fields hold it.
QString withoutLastFields(const QString &line, int count)
{
    // Drops the ";" and then cuts at the last comma count times: "a:1,2,3;" with count 2 gives
    // "a:1,2", then "a:1", then "a:1;".
    QString out = line.left(line.size() - 1);  // the closing ";"
    for (int i = 0; i < count; ++i)
        out.truncate(out.lastIndexOf(QLatin1Char(',')));
    return out + QLatin1Char(';');
}

}  // namespace

class TestPageCommands : public QObject
{
    Q_OBJECT

private slots:
    // Table rows come from the cfg lines alone. The number line comes from its own writer, so this
    // checks that two kinds mix in one table.
    void widgetRowsFollowTheLines()
    {
        NumberRecord n;
        n.slot = 2;
        n.objectName = QStringLiteral("number_2");
        n.name = QStringLiteral("speed");
        QString number;
        number_toCfgLine(number, n);
        // Header first, then label 3, number 2, label 0, a line of no known kind, and a camera
        // line that has no name field.
        const QStringList lines{QStringLiteral("Page:Page0001,0x0000;RGBColor(0,0,0);main;"), labelLine(3, "title"),
                                number, labelLine(0, "x"), QStringLiteral("mystery_1:1,2;"),
                                QStringLiteral("camera_4:0x0000,1,2;")};
        const QVector<WidgetTableRow> rows = widgetTableRows(lines);
        QStringList names, userNames;
        for (const WidgetTableRow &row : rows) {
            names << row.objectName;
            userNames << row.userName;
        }
        // Line order, not kind order; no row for the header or a line of no kind; a line
        // without a name field shows its object name.
        QCOMPARE(names, (QStringList{"label_3", "number_2", "label_0", "camera_4"}));
        QCOMPARE(userNames, (QStringList{"title", "speed", "x", "camera_4"}));
    }

    void pageNamesAndEntries_data()
    {
        // pageRowName pads the id to four digits and leaves longer ids whole. The new entry
        // repeats "<id>_RGBColor(0,0,0)" in three fields.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("entry");
        QTest::newRow("5") << 5 << "Page0005"
                           << "Page0005:0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);";
        QTest::newRow("7") << 7 << "Page0007"
                           << "Page0007:0007_RGBColor(0,0,0);0007_RGBColor(0,0,0);0007_RGBColor(0,0,0);";
        QTest::newRow("five digits") << 10000 << "Page10000"
                                     << "Page10000:10000_RGBColor(0,0,0);10000_RGBColor(0,0,0);10000_RGBColor(0,0,0);";
    }
    void pageNamesAndEntries()
    {
        QFETCH(int, id);
        QFETCH(QString, row);
        QFETCH(QString, entry);
        QCOMPARE(pageRowName(id), row);
        QCOMPARE(newPageInfoLine(id), entry);
        // The list reader finds a black page whose name keeps its id.
        PageProperties page;
        // Reading the new entry back gives the id, a black colour, no picture, and the name
        // newPageName makes for that id.
        applyPageInfoLine(page, entry);
        QCOMPARE(page.pageId, id);
        QCOMPARE(page.pageColor, QString("RGBColor(0,0,0)"));
        QVERIFY(page.pageImage.isEmpty());
        QCOMPARE(page.name, newPageName(id));
    }

    void clonedEntryNamesThePictureOrTheColour_data()
    {
        // The first field is the picture when there is one, otherwise the colour, followed by the
        // name and the colour.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("entry");
        QTest::newRow("picture") << "bg.png" << "Page0005:bg.png;Main;RGBColor(1,2,3);";
        QTest::newRow("colour") << "" << "Page0005:RGBColor(1,2,3);Main;RGBColor(1,2,3);";
    }
    void clonedEntryNamesThePictureOrTheColour()
    {
        QFETCH(QString, picture);
        QFETCH(QString, entry);
        PageProperties source;
        source.pageImage = picture;
        source.pageColor = QStringLiteral("RGBColor(1,2,3)");
        source.name = QStringLiteral("Main");
        QCOMPARE(clonedPageInfoLine(5, source), entry);
    }

    void cleanedPageIsBlackWithoutLinks()
    {
        PageProperties page;
        page.pageId = 2;
        page.pageX = 4;
        page.pageImage = "bg.png";
        page.name = "Main";
        page.leftPage = page.rightPage = page.topPage = page.bottomPage = "Page0001";
        page.leftPage_returnValue = page.bottomPage_returnValue = 7;
        page.slideAreaTop = page.slideAreaBottom = 9;
        page.slideEffect = page.reportToHost = "Enable";
        // Picture, colour and name all become RGBColor(0,0,0). The four links are cleared, return
        // values and slide area are zeroed, and slide effect becomes Disable, while reportToHost,
        // pageId and pageX are kept.
        cleanPageProperties(page);
        for (const QString &text : {page.pageImage, page.pageColor, page.name})
            QCOMPARE(text, QString("RGBColor(0,0,0)"));
        for (const QString &link : {page.leftPage, page.rightPage, page.topPage, page.bottomPage})
            QVERIFY(link.isEmpty());
        QCOMPARE(page.leftPage_returnValue + page.bottomPage_returnValue, 0);
        QCOMPARE(page.slideAreaTop + page.slideAreaBottom, 0);
        QCOMPARE(page.slideEffect, QString("Disable"));
        QCOMPARE(page.reportToHost, QString("Enable"));
        QCOMPARE(page.pageId, 2);
        QCOMPARE(page.pageX, 4);
    }

    void removingAPageIdTakesItsFilesOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(QDir(folder).mkpath("Plugin"));
        // For id 5, removePageFiles deletes only Plugin files named Page0005 with .cfg,
        // .cfg.bak<n> or .cfb<n>. Page0050 and Page00051 share leading characters with Page0005
        // but are kept, so the match is on the whole page name.
        const QStringList gone{"Page0005.cfg", "Page0005.cfg.bak", "Page0005.cfg.bak1", "Page0005.cfb1",
                               "Page0005.cfb7", "Page0005.cfb50"};
        const QStringList kept{"Page0004.cfg", "Page0004.cfb1", "Page0050.cfg", "Page00051.cfg", "LastPage.txt"};
        for (const QString &name : gone + kept)
            writeBytes(folder + "Plugin/" + name, "x");
        removePageFiles(folder, 5);
        for (const QString &name : gone)
            QVERIFY2(!QFile::exists(folder + "Plugin/" + name), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(folder + "Plugin/" + name), qPrintable(name));
        // The language table lives in MultiLanguage/ beside Plugin, not inside it.
        QCOMPARE(languageTablePath(folder, 5), folder + "MultiLanguage/Page0005.csv");
    }

    // A lock over a multi-selection rebuilds each line by its kind's reader and writer:
    // lines that older files hold without their last fields gain the lock field instead of
    // losing the field that stood last.
    void lockRebuildsTheLineByItsKind_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");
        // Each expected line comes from the same writer with lockState set, so only the lock field
        // may differ.
        QTest::newRow("label, lock") << labelLine(3, "title") << 2 << labelLine(3, "title", 2);
        QTest::newRow("label, unlock") << labelLine(3, "title", 2) << 1 << labelLine(3, "title", 1);

        IconRecord icon;
        icon.slot = 1;
        icon.objectName = QStringLiteral("icon_1");
        icon.name = QStringLiteral("lamp");
        icon.overlap = QStringLiteral("Enable");
        // An icon line missing its last two fields comes back whole: the fields the reader did not
        // find take the record's values, and the lock field is written as 2.
        QTest::newRow("icon line ending after overlap")
            << withoutLastFields(cfgLine<IconRecord, icon_toCfgLine>(icon), 2) << 2
            << cfgLine<IconRecord, icon_toCfgLine>(locked(icon, 2));

        GifRecord gif;
        gif.slot = 2;
        gif.objectName = QStringLiteral("gif_2");
        gif.name = QStringLiteral("flame");
        gif.overlay = 0x0003;
        QTest::newRow("gif line of 35 fields")
            << withoutLastFields(cfgLine<GifRecord, gif_toCfgLine>(gif), 1) << 2
            << cfgLine<GifRecord, gif_toCfgLine>(locked(gif, 2));

        RtouchRecord rtouch;
        rtouch.slot = 0;
        rtouch.objectName = QStringLiteral("rtouch_0");
        rtouch.name = QStringLiteral("ring");
        rtouch.touch = 0;
        QTest::newRow("rtouch line before the overlay fields")
            << withoutLastFields(cfgLine<RtouchRecord, rtouch_toCfgLine>(rtouch), 2) << 2
            << cfgLine<RtouchRecord, rtouch_toCfgLine>(locked(rtouch, 2));

        // A QR code is squared to its size field x 50, as the single-widget lock does.
        QrcodeRecord qrcode;
        qrcode.slot = 4;
        qrcode.objectName = QStringLiteral("qrcode_4");
        qrcode.name = QStringLiteral("link");
        qrcode.x = 12;
        qrcode.y = 34;
        qrcode.w = 80;
        qrcode.h = 60;
        qrcode.size = 3;
        // Locking a QR code resizes it: w and h go from 80x60 to size 3 x 50 = 150 each, while x
        // and y stay 12 and 34.
        QrcodeRecord squared = locked(qrcode, 2);
        squared.w = squared.h = 150;
        QTest::newRow("qrcode") << cfgLine<QrcodeRecord, qrcode_toCfgLine>(qrcode) << 2
                                << cfgLine<QrcodeRecord, qrcode_toCfgLine>(squared);

        // A page header line and a line of no known kind are returned unchanged, since no kind's
        // reader applies.
        const QString header = QStringLiteral("Page:,0x0000,,0x0000,,0x0000,,0x0000,bg.png;;P;Disable;0;0;Disable;");
        QTest::newRow("page header line") << header << 2 << header;
        QTest::newRow("no kind") << "thing_1:0x0010,1,2,1;" << 2 << "thing_1:0x0010,1,2,1;";
    }
    void lockRebuildsTheLineByItsKind()
    {
        QFETCH(QString, line);
        QFETCH(int, state);
        QFETCH(QString, expected);
        QCOMPARE(lineWithLockState(line, state), expected);
    }

    void lockStateOfARealLineReadsBack()
    {
        // Checks the real round trip: the rebuilt line reads back with lock state 2 and matches
        // the writer's locked line.
        const QString locked = lineWithLockState(labelLine(3, "title"), 2);
        LabelRecord r;
        label_fromCfgLine(r, locked);
        QCOMPARE(int(r.lockState), 2);
        QCOMPARE(locked, labelLine(3, "title", 2));
    }

    void copiedWidgetsCarryTheirLanguageRow_data()
    {
        // Tests that the destination row is renamed to label_9 with its second and third fields
        // emptied. It is appended if absent, and it replaces an existing label_9 row but not
        // label_90, since names match whole. A source with only label_40 carries nothing, and with
        // the option off any label_9 row is dropped.
        QTest::addColumn<bool>("multiLanguage");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray row4 = "label_4,0x0010,20,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\n";
        QTest::newRow("appended") << true << row4 << QByteArray("label_1,0x0000,2,A\n")
                                  << QByteArray("label_1,0x0000,2,A\nlabel_9,,,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\n");
        QTest::newRow("replaces an old row") << true << row4
                                             << QByteArray("label_9,0x0001,1,Old\nlabel_90,0x0002,1,B\n")
                                             << QByteArray("label_9,,,Hello,\xE4\xBD\xA0\xE5\xA5\xBD\nlabel_90,0x0002,1,B\n");
        QTest::newRow("no source row") << true << QByteArray("label_40,0x0010,20,X\n")
                                       << QByteArray("label_1,0x0000,2,A\n") << QByteArray("label_1,0x0000,2,A\n");
        QTest::newRow("option off drops a stale row") << false << row4
                                                      << QByteArray("label_9,0x0001,1,Old\nlabel_90,0x0002,1,B\n")
                                                      << QByteArray("label_90,0x0002,1,B\n");
    }
    void copiedWidgetsCarryTheirLanguageRow()
    {
        QFETCH(bool, multiLanguage);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString from = dir.filePath("Page0000.csv"), to = dir.filePath("Page0001.csv");
        writeBytes(from, source);
        writeBytes(to, destination);
        carryLanguageRow(multiLanguage, from, "label_4", to, "label_9");
        QCOMPARE(bytesOf(to), expected);
        // The source table is never written.
        QCOMPARE(bytesOf(from), source);
    }
};

QTEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
