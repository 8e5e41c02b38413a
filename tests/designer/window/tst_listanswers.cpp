// The answers of the list dialog (an encoder's item) and of the language text editor,
// through the real window offscreen.
#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/dialoganswers.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/canvasmousefixture.h"
#include "tests/designer/window/canvastestsupport.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kestrune;

namespace {

// The label kind's config line from the shared widgetLine helper; slot 2 gives the widget the
// canvas later finds as label_2.
QString labelLine(int slot, int x, int y, int w, int h)
{
    return kestrune::test::widgetLine<LabelRecord>("label", label_toCfgLine, slot, x, y, w, h);
}

struct Window : test::Window {
    // 800 by 480 is the page size whose right and bottom edges languageAnswerRedrawsTextWidgets
    // checks.
    Window() : test::Window(800, 480) {}

    void openPage(const QStringList &widgetLines)
    {
        // The session is replaced by a single page at index 0 with id 1, its colour matching the
        // pageInfoList entry; the header line comes first and the widget lines follow, and
        // reloadPageView redraws the canvas from these lines.
        ProjectSession &s = window->projectSession();
        s.pageInfoList = QStringList{QStringLiteral("Page0001.cfg,,RGBColor(0,0,255),main")};
        s.currentPageIndex = 0;
        s.pageProperties = PageProperties();
        s.pageProperties.pageId = 1;
        s.pageProperties.pageColor = "RGBColor(0,0,255)";
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        window->reloadPageView();
    }

    QLabel *canvasLabel(const QString &name) const { return window->findChild<QLabel *>(name); }

    // A canvas widget that stands for an encoder whose item rows are in the table.
    void showEncoderItems(const QString &name)
    {
        // Parented to the canvas label label_Show, so the window owns it; as currentWidget it is
        // the widget whose name the list answer must carry.
        auto *encoder = new QLabel(window->findChild<QLabel *>("label_Show"));
        encoder->setObjectName(name);
        window->canvas().currentWidget = encoder;
        QStandardItemModel *model = window->parameterModel();
        // Rows 6 to 21 hold item0 to item15 in column 1, so item n sits on row n + 6: item3 is on
        // row 9, the row the item tests read.
        model->setRowCount(22);
        for (int row = 6; row < 22; ++row)
            model->setItem(row, 1, new QStandardItem(QStringLiteral("item%1").arg(row - 6)));
    }

    // The page, widget and parameter tables, the tool bar and the menu bar.
    QList<QWidget *> lockable() const
    {
        // findChild can give null for a renamed widget; tablesEnabled then reports false instead
        // of passing.
        QList<QWidget *> widgets;
        for (const char *name : {"tableView_Page", "tableView_Wdg", "tableView_Para", "toolBar", "menubar"})
            widgets << window->findChild<QWidget *>(name);
        return widgets;
    }
    void lockTables()
    {
        // Disabled up front so a test can see the answer handler enable them again.
        for (QWidget *w : lockable())
            w->setEnabled(false);
    }
    bool tablesEnabled() const
    {
        for (QWidget *w : lockable())
            if (!w || !w->isEnabled())
                return false;
        return true;
    }
};

}  // namespace

class TestListAnswers : public QObject {
    Q_OBJECT
private slots:
    void answerIsRead_data()
    {
        // Each row gives the answer text, the key, the model row and the value; the row is the
        // item number plus 6, so "encoder_0-3" gives 9 and "encoder_12-15" gives 21.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("item 3") << "encoder_0-3:Up,1,0x0010" << "encoder_0" << 9 << "Up,1,0x0010";
        QTest::newRow("last item") << "encoder_12-15:NULL" << "encoder_12" << 21 << "NULL";
        // Without an item number, encoder_2 gives row 8, the same as an item 2 would.
        QTest::newRow("no item number") << "encoder_2:x" << "encoder_2" << 8 << "x";
        // Only the first colon splits key from value, so "a:b" stays whole.
        QTest::newRow("colon in the value") << "encoder_0-1:a:b" << "encoder_0" << 7 << "a:b";
        QTest::newRow("no colon") << "encoder_0-1" << "" << -1 << "";
        QTest::newRow("empty") << "" << "" << -1 << "";
    }
    void answerIsRead()
    {
        QFETCH(QString, answer);
        QFETCH(QString, key);
        QFETCH(int, row);
        QFETCH(QString, value);
        const DialogListAnswer a = parseDialogListAnswer(answer);
        QCOMPARE(a.key, key);
        // Row and value are compared only for a non-empty key, so the -1 and empty strings of the
        // rejected rows are never asserted.
        if (!key.isEmpty()) {
            QCOMPARE(a.row, row);
            QCOMPARE(a.value, value);
        }
    }

    void lastWidgetLineWins()
    {
        const QStringList lines{"Page:x;", "label_1:a;", "label_10:b;", "label_1:c;"};
        // "label_10:b;" does not count for label_1, so a name must match whole; among two label_1
        // lines the later, index 3, wins, and an absent name gives -1.
        QCOMPARE(lastWidgetLine(lines, "label_1"), 3);
        QCOMPARE(lastWidgetLine(lines, "label_10"), 2);
        QCOMPARE(lastWidgetLine(lines, "label_2"), -1);
    }

    void itemAnswerOfTheCurrentEncoder()
    {
        Window w;
        w.openPage({});
        w.showEncoderItems("encoder_0");
        w.lockTables();
        // encoder_0-3 names item 3 of the current encoder, so NULL lands on row 9 while row 8
        // keeps item2.
        emit w.window->hostedDialogs().list->List_Update_to_MainWindow("encoder_0-3:NULL");
        QCOMPARE(w.window->parameterModel()->index(9, 1).data().toString(), QStringLiteral("NULL"));
        QCOMPARE(w.window->parameterModel()->index(8, 1).data().toString(), QStringLiteral("item2"));
        QVERIFY(w.tablesEnabled());
    }

    // Answers that store nothing: the tables are enabled again all the same.
    void answerThatIsNotTaken_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        // An answer for encoder_0 while encoder_1 is current raises one message titled "Message";
        // an answer with no colon raises none.
        QTest::newRow("another widget") << "encoder_0-3:Down,2" << "encoder_0 is inactive,but encoder_1";
        QTest::newRow("no colon") << "encoder_1-3" << "";
    }
    void answerThatIsNotTaken()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        pelmora::test::ScriptedDialogs dialogs;
        Window w;
        w.openPage({});
        w.showEncoderItems("encoder_1");
        w.lockTables();
        emit w.window->hostedDialogs().list->List_Update_to_MainWindow(answer);
        QCOMPARE(dialogs.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
            QVERIFY2(dialogs.last().text.contains(message), qPrintable(dialogs.last().text));
        }
        // Row 9 still holding item3 shows that nothing was stored.
        QCOMPARE(w.window->parameterModel()->index(9, 1).data().toString(), QStringLiteral("item3"));
        QVERIFY(w.tablesEnabled());
    }

    void languageAnswerRedrawsTextWidgets()
    {
        Window w;
        // X 780 plus W 60 makes 840, so the label is drawn at 800 - 60 = 740.
        const QString beyond = labelLine(0, 780, 10, 60, 20);    // X + W passes the 800-pixel page
        const QString other = labelLine(1, 10, 100, 40, 20);
        // The text roll's Y 470 plus H 20 makes 490, so it is drawn at 480 - 20 = 460.
        const QString roll = kestrune::test::widgetLine<TextrollRecord>("textroll", textroll_toCfgLine, 0, 10, 470, 40, 20);
        w.openPage({beyond, other, labelLine(2, 10, 200, 40, 20), labelLine(2, 300, 300, 40, 20), roll});
        const QStringList before = w.window->projectSession().pageLines;
        QLabel *current = w.canvasLabel("label_0");
        QVERIFY(current);
        w.window->canvas().currentWidget = current;
        // An empty answer is enough to make the window redraw every text widget.
        emit w.window->hostedDialogs().languageText->Update_to_MainWindow(QString());
        // Moved left to end at the page's edge; the line keeps its X.
        QCOMPARE(current->pos(), QPoint(740, 10));
        QCOMPARE(w.canvasLabel("textroll_0")->pos(), QPoint(10, 460));  // Y + H passed the 480-pixel page
        QCOMPARE(w.window->projectSession().pageLines, before);
        // The later of two lines with one name is the one drawn.
        QCOMPARE(w.canvasLabel("label_2")->pos(), QPoint(300, 300));
        // The current widget is drawn with its frame, the others without.
        LabelRecord r;
        // r is filled from a config line and drawn; frame flag 0 is expected for the other label
        // and 1 for the current one.
        label_fromCfgLine(r, other);
        QCOMPARE(w.canvasLabel("label_1")->pixmap(Qt::ReturnByValue).toImage(),
                 QPixmap::fromImage(imageWithFrame(label_drawPreview(r), 0)).toImage());
        label_fromCfgLine(r, beyond);
        QCOMPARE(current->pixmap(Qt::ReturnByValue).toImage(), QPixmap::fromImage(imageWithFrame(label_drawPreview(r), 1)).toImage());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListAnswers)
#include "tst_listanswers.moc"
