// The property tables whose every cell goes through the one separator guard: a cell holding
// "," or ";" (a name, a picture, a number, an address, a colour) keeps its old text with one
// warning, and the other cells of the same apply are taken as if it had not been touched,
// so no later field of the line moves.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kinds.h"

#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kestrune;

// Drives each widget kind's create, table-build and table-apply hooks on a shared label canvas,
// and compares the kind's record line from an untouched apply with one where a single cell holds a
// separator.
class TestSeparatorCells : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Write address handed to createWidget; applied() sets it back to 0x0010 before every widget,
    // so the clean and refused runs start from the same address and their before lines can match.
    quint16 m_next = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the dialogs raised during a test row; the count and the last entry's title and text
    // are checked.
    pelmora::test::ScriptedDialogs m_dialogs;

    struct Applied {
        QString before;  // the new widget's line
        QString after;   // its line after the table was applied
    };

    // A new widget of the kind at (100, 50), 80 x 40, whose table is applied on an
    // 800 x 480 page with its Y cell set to 60 and, for row >= 0, that row's cell to text.
    Applied applied(const KindDescriptor &kind, int row, const QString &text)
    {
        // Global designer state and earlier canvas widgets are cleared first, so the second call
        // in a row starts exactly like the first.
        resetDesignerState();
        deleteCanvasWidgets();
        projectDir = m_dir->path() + QLatin1Char('/');
        m_next = 0x0010;
        NewWidgetRequest request;
        request.canvas = &m_canvas;
        request.rect = QRect(100, 50, 80, 40);
        request.nextWriteAddress = &m_next;
        // Any result other than 1 gives an empty Applied; the clean run then fails its isEmpty
        // check, and the refused run fails to match the clean lines.
        if (kind.createWidget(request) != 1)
            return {};
        // The before line is taken right after creation, before any table exists.
        Applied result{kind.workRecordLine(), QString()};
        QStandardItemModel model;
        kind.paramTable(&model, 0);
        // Y is looked up by its label rather than by a row number, and must match exactly one
        // item.
        const QList<QStandardItem *> y = model.findItems(QStringLiteral("Y"));
        if (y.size() != 1)
            return {};
        // Y goes from 50 to 60, so a clean apply always changes the line; the test uses this to
        // prove the table was taken at all.
        model.setData(model.index(y.first()->row(), 1), QStringLiteral("60"));
        // A row of -1 leaves every cell except Y at the value paramTable gave it.
        if (row >= 0)
            model.setData(model.index(row, 1), text);
        QStringList lines;
        // Only the widget's record line is compared afterwards; the lines list filled here is not
        // inspected.
        kind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        result.after = kind.workRecordLine();
        return result;
    }

private slots:
    // QtTest calls init before every data row, so each row gets a fresh project folder with the
    // Icon, Gif and Picture subfolders, and a dialog log starting at zero.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        for (const char *folder : {"Icon", "Gif", "Picture"})
            QVERIFY(QDir(m_dir->path()).mkpath(QLatin1String(folder)));
        m_dialogs.clear();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void refusedCellKeepsItsText_data();
    void refusedCellKeepsItsText();
};

// Each case names a kind prefix, a row of its table and a text holding "," or ";"; the last field
// only labels the row.
void TestSeparatorCells::refusedCellKeepsItsText_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const struct {
        const char *prefix;
        int row;
        const char *text;
        const char *what;
    } cases[] = {
        {"varAdj", 0, "a,Enable", "name"},
        {"varAdj", 0, "a;b", "name"},
        {"varAdj", 13, "0012_a,b.png", "picture"},
        {"varAdj", 9, "char;", "data type"},
        {"varAdj", 15, "Enable,Enable", "reportToHost"},
        {"varAdj", 1, "5,6", "X"},
        {"varAdj", 5, "0x0020;", "writeAddr"},
        {"varAdj", 8, "1,5", "maxValue"},
        {"varAdj", 17, "0x0001,0x2", "trigger value"},
        {"slider", 0, "a,Enable", "name"},
        {"slider", 15, "0001_a;b.png", "bar picture"},
        {"slider", 17, "0003,x.png", "background"},
        {"slider", 18, "R_to_L,x", "direction"},
        {"slider", 1, "0x0001,0x2", "writeAddr"},
        {"slider", 8, "50;", "touch W"},
        {"slider", 12, "1,2", "default value"},
        {"autoVar", 0, "a,b", "name"},
        {"autoVar", 0, "a;b", "name"},
        {"autoVar", 16, "1,5", "maxValue"},
        {"autoVar", 2, "3,4", "X"},
        {"autoVar", 11, "2;", "step"},
        {"autoVar", 19, "0x0001,0x2", "write pair"},
        {"curve", 0, "a,b", "name"},
        {"curve", 12, "L-R;", "direction"},
        {"curve", 14, "1,2", "minData"},
        {"curve", 2, "3,4", "X"},
        {"curve", 8, "0x123456;", "colour"},
        {"curve", 11, "2,3", "line width"},
        {"camera", 0, "a,b", "name"},
        {"camera", 0, "a;b", "name"},
        {"camera", 15, "OFF;2", "default state"},
        {"camera", 3, "1,2", "X"},
        {"video", 0, "a,b", "name"},
        {"video", 0, "a;b", "name"},
        {"video", 6, "0001_a,b.mp4", "videoID"},
        {"video", 6, "0001_a;b.mp4", "videoID"},
        {"video", 8, "Close;", "mode"},
        {"video", 9, "0x10,0x20", "write address"},
        {"wav", 0, "a,b", "name"},
        {"wav", 0, "a;b", "name"},
        {"wav", 5, "0003_a,b.bin", "wavID"},
        {"wav", 5, "0003_a;b.bin", "wavID"},
        {"wav", 6, "Enable;2", "repeat"},
        {"gif", 0, "a,b", "name"},
        {"gif", 0, "a;b", "name"},
        {"gif", 12, "0001_a,b.gif", "gifName"},
        {"gif", 12, "0001_a;b.gif", "gifName"},
        {"gif", 13, "RGB565,", "dataFormat"},
        {"gif", 14, "Stop;", "defaultStatus"},
        {"gif", 2, "0x0020;", "WriteAddr"},
        {"gif", 3, "5,6", "X"},
        {"gif", 8, "1,2", "startCode"},
        {"gif", 11, "3;", "interval"},
        {"gif", 15, "Enable;", "effects"},
        {"gif", 16, "0x0001,0x2", "first write address"},
        {"gif", 31, "0x0001;", "last write value"},
        {"Clock", 0, "a,b", "name"},
        {"Clock", 0, "a;b", "name"},
        {"Clock", 18, "0001_a,b.png", "background"},
        {"Clock", 19, "0002;c.png", "centre icon"},
        {"Clock", 1, "0x0020;", "parameterAddr"},
        {"Clock", 2, "5,6", "X"},
        {"Clock", 9, "0xFF0000,1", "hour hand colour"},
        {"Clock", 16, "2;", "second hand W"},
        {"needle", 0, "a,b", "name"},
        {"needle", 7, "0001_a,b.png", "background"},
        {"needle", 22, "0003;x.png", "needle picture"},
        {"needle", 3, "5,6", "X"},
        {"needle", 10, "0,90", "startAngle"},
        {"needle", 13, "45;", "defaultValue"},
        {"needle", 19, "0x123456,", "needle_C1"},
        {"needle", 24, "0x0010;0x2", "numberAddr"},
        {"needle", 34, "1,2", "decimalDigit"},
    };
    // A row is named from prefix, label and text, for example "slider touch W 50;".
    for (const auto &c : cases)
        QTest::addRow("%s %s %s", c.prefix, c.what, c.text) << QString::fromLatin1(c.prefix) << c.row
                                                          << QString::fromLatin1(c.text);
}

// A clean apply is run first as the baseline, then the same widget again with one refused cell;
// both lines must match the baseline exactly.
void TestSeparatorCells::refusedCellKeepsItsText()
{
    QFETCH(QString, prefix);
    QFETCH(int, row);
    QFETCH(QString, text);
    const KindDescriptor *kind = kindByPrefix(prefix);
    QVERIFY(kind && kind->createWidget && kind->paramTable && kind->applyTable);

    const Applied clean = applied(*kind, -1, QString());
    QVERIFY(!clean.after.isEmpty());
    QVERIFY2(clean.after != clean.before, "the Y cell is taken");
    // The clean apply must raise no dialog, so the one dialog counted later comes from the refused
    // cell.
    QCOMPARE(m_dialogs.count(), 0);

    // The log is not cleared between the two calls, so a count of 1 below means the refused apply
    // raised exactly one dialog.
    const Applied refused = applied(*kind, row, text);
    QCOMPARE(refused.before, clean.before);
    // Equal after lines mean the Y change was still taken and no other field moved, even though
    // one cell was refused.
    QCOMPARE(refused.after, clean.after);
    QCOMPARE(m_dialogs.count(), 1);
    QCOMPARE(m_dialogs.last().title, QStringLiteral("Warning"));
    // The warning text must contain the two separators, each in double quotes and joined by "or".
    QVERIFY(m_dialogs.last().shown.contains(QLatin1String("\",\" or \";\"")));
}

QTEST_MAIN(TestSeparatorCells)
#include "tst_separatorcells.moc"
