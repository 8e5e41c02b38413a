// The current label and the constant-text editor, through the real window offscreen: a
// clicked text is previewed without being stored; the editor's close stores the label's
// constant again only when the editor wrote Constant_text.csv, as an edit of the page.
#include "tests/designer/window/texteditorsfixture.h"

#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/label/label.h"

#include <QFile>

using namespace kestrune;
using namespace texteditorstest;

namespace {

void writeConstantTexts(const QByteArray &csv)
{
    QFile file(projectDir + QStringLiteral("Constant_text.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
}

LabelRecord labelOf(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    return r;
}

const QByteArray constants = "3,*Hex:414243,0x00FF00,1\r\n4,*Hex:44,0x0000FF,1\r\n";

// A static text showing constant `number`, made current.
QString addStaticText(Window &w, const QString &number = "3")
{
    const QString name = w.add("Statictext");
    w.dialogs.answerText(number);
    w.doubleClick(19);
    return name;
}

void preview(Window &w, const QString &text, int colour, int number)
{
    emit w.window->hostedDialogs().constantText->Preview_to_MainWindow(text, colour, 1, number);
}

void close(Window &w)
{
    emit w.window->hostedDialogs().constantText->Update_to_MainWindow(QString());
}

}  // namespace

class TestConstantText : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsWithoutStoring()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        QCOMPARE(w.cell(16), QString("ABC"));
        const QStringList lines = w.window->projectSession().pageLines;
        const int counter = w.window->projectSession().snapshotCounters.at(0);
        const QImage stored = w.canvasPicture(name);

        preview(w, "Hello", 0xFF0000, 3);
        QCOMPARE(w.cell(16), QString("Hello"));
        QCOMPARE(w.cell(15), QString("0xFF0000"));
        QVERIFY(w.canvasPicture(name) != stored);
        QCOMPARE(w.window->projectSession().pageLines, lines);
        QCOMPARE(label_workRecord.defaultText, QString("ABC"));
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter);

        // Another constant's text only refreshes the table from the stored line.
        preview(w, "Other", 0x0000FF, 4);
        QCOMPARE(w.cell(16), QString("ABC"));
        QCOMPARE(w.window->projectSession().pageLines, lines);
    }

    void cancelChangesNothing()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        const QImage stored = w.canvasPicture(name);
        w.window->showConstantTextEditor();
        preview(w, "Hello", 0xFF0000, 3);
        // The stored line no longer matches the file, yet Cancel (the file unwritten) keeps it.
        w.window->projectSession().pageLines.last().replace("*Hex:414243", "*Hex:5A5A");
        const QStringList lines = w.window->projectSession().pageLines;
        w.window->projectSession().pageModified = 0;
        const int counter = w.window->projectSession().snapshotCounters.at(0);

        close(w);
        w.window->hostedDialogs().constantText->hide();
        QCOMPARE(w.window->projectSession().pageLines, lines);
        QCOMPARE(w.window->projectSession().pageModified, 0);
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter);
        QCOMPARE(w.cell(16), QString("ZZ"));  // the preview is gone: the label as stored
        QVERIFY(w.canvasPicture(name) != stored);
    }

    void writtenFileIsStoredAsAnEdit()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        w.window->showConstantTextEditor();
        writeConstantTexts("3,*Hex:58595A,0x112233,1\r\n");
        w.window->projectSession().pageModified = 0;
        const int counter = w.window->projectSession().snapshotCounters.at(0);

        close(w);
        w.window->hostedDialogs().constantText->hide();
        const LabelRecord r = labelOf(w.line(name));
        QCOMPARE(r.defaultText, QString("XYZ"));
        QCOMPARE(r.fontColor, quint32(0x112233));
        QCOMPARE(r.Constant_Num, quint16(3));
        QCOMPARE(w.cell(16), QString("XYZ"));
        QCOMPARE(w.window->projectSession().pageModified, 1);
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter + 1);
    }

    void keptInsideThePage_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shownX");
        QTest::addColumn<int>("shownWidth");
        QTest::newRow("moved back") << 700 << 200 << 600 << 200;
        QTest::newRow("narrowed") << 10 << 900 << 0 << 800;
    }

    void keptInsideThePage()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(int, shownX);
        QFETCH(int, shownWidth);
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        LabelRecord r = labelOf(w.line(name));
        r.x = qint16(x);
        r.w = qint16(width);
        QString line;
        label_toCfgLine(line, r);
        w.window->projectSession().pageLines.last() = line;

        preview(w, "Hello", 0xFF0000, 3);
        QCOMPARE(w.cell(4), QString::number(shownX));
        QCOMPARE(w.cell(6), QString::number(shownWidth));
        QCOMPARE(labelOf(w.line(name)).x, qint16(x));  // a preview stores nothing

        w.window->showConstantTextEditor();
        writeConstantTexts("3,*Hex:51,0x000000,1\r\n");
        close(w);
        w.window->hostedDialogs().constantText->hide();
        QCOMPARE(labelOf(w.line(name)).x, qint16(shownX));
        QCOMPARE(labelOf(w.line(name)).w, qint16(shownWidth));
    }

    void onlyTheCurrentStaticTextIsStored()
    {
        Window w;
        writeConstantTexts(constants);
        const QString first = addStaticText(w);
        const QString second = addStaticText(w);
        const QString firstLine = w.line(first);
        w.window->showConstantTextEditor();
        writeConstantTexts("3,*Hex:51,0x000000,1\r\n");
        close(w);
        QCOMPARE(w.line(first), firstLine);
        QCOMPARE(labelOf(w.line(second)).defaultText, QString("Q"));

        // A variable text is only redrawn.
        const QString variable = w.add("Label");
        const QString variableLine = w.line(variable);
        w.window->projectSession().pageModified = 0;
        writeConstantTexts(constants);
        close(w);
        QCOMPARE(w.line(variable), variableLine);
        QCOMPARE(w.window->projectSession().pageModified, 0);
    }

    void nothingCurrentDoesNothing()
    {
        Window w;
        writeConstantTexts(constants);
        addStaticText(w);
        const QStringList lines = w.window->projectSession().pageLines;
        w.window->canvas().currentWidget = nullptr;
        preview(w, "Hello", 0xFF0000, 3);
        close(w);
        QCOMPARE(w.window->projectSession().pageLines, lines);
    }
};

QTEST_MAIN(TestConstantText)
#include "tst_constanttext.moc"
