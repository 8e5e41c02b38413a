// Log lines and tooltips that carry text from outside show it as written: a line that looks
// like HTML is never rendered, so the pictures its tags and CSS backgrounds name are never
// opened.
#include "shared/widgets/plaintext.h"
#include "tests/support/openwatch.h"

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using pelmora::appendPlainLine;
using pelmora::plainToolTip;

class TestPlainText : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString outside;  // a picture the lines name

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        outside = dir.path() + "/private.png";
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(outside, "PNG"));
    }

    void markupIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("img tag") << "Page picture \"../<img src=\"OUT\">\" is no name inside Picture/";
        QTest::addRow("table background") << "<table background=\"OUT\"><tr><td>x</td></tr></table>";
        QTest::addRow("CSS background") << "<p style=\"background-image:url(OUT)\">x</p>";
        QTest::addRow("slashes as entities") << "<img src=ENTITIES>";
        QTest::addRow("file URL without a slash") << "<img src=URL>";
        QTest::addRow("entities in plain text") << "a &lt;b&gt; &amp; c";
    }
    void markupIsShownAsWritten()
    {
        QFETCH(QString, line);
        line.replace("OUT", outside);
        line.replace("ENTITIES", QString(outside).replace("/", "&#47;"));
        line.replace("URL", "file:" + QString(outside).replace("/", "%2F"));
        QTextEdit edit;
        edit.resize(400, 200);
        edit.show();
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        appendPlainLine(&edit, QStringLiteral("first"));
        appendPlainLine(&edit, line);
        edit.document()->size();  // laid out, as when it is painted
        QCoreApplication::processEvents();
        QCOMPARE(edit.toPlainText(), "first\n" + line);
        QCOMPARE(edit.document()->blockCount(), 2);
        QVERIFY2(!watch.opened(), "the picture the line names was opened");
    }

    // A line without markup gets exactly what QTextEdit::append gives it: the same paragraph,
    // in the colour set before it.
    void plainLinesAreAppendedAsBefore()
    {
        QTextEdit ours, qts;
        for (QTextEdit *edit : {&ours, &qts}) {
            edit->setTextColor(Qt::red);
            const auto append = [&](const QString &line) {
                if (edit == &ours)
                    appendPlainLine(edit, line);
                else
                    edit->append(line);
            };
            append(QStringLiteral("Loading..."));
            edit->setTextColor(Qt::black);
            append(QStringLiteral("Open fail:/tmp/p/Picture/0001.png"));
            append(QStringLiteral("two\nlines"));
            append(QString());
        }
        QCOMPARE(ours.toHtml(), qts.toHtml());
        QCOMPARE(ours.document()->blockCount(), 5);
        QCOMPARE(ours.document()->firstBlock().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(ours.document()->findBlockByNumber(1).begin().fragment().charFormat().foreground().color(),
                 QColor(Qt::black));
    }

    // A pane that showed its end follows the new lines; one scrolled back stays where it was.
    void followsTheEndOnlyFromTheEnd()
    {
        QTextEdit edit;
        edit.setReadOnly(true);
        edit.resize(200, 80);
        edit.show();
        for (int i = 0; i < 50; ++i)
            appendPlainLine(&edit, QString::number(i));
        QScrollBar *bar = edit.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(0);
        appendPlainLine(&edit, QStringLiteral("more"));
        QCOMPARE(bar->value(), 0);
    }

    void toolTipsShowTextAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unchanged");
        QTest::addRow("plain") << "COM3 at 115200" << true;
        QTest::addRow("empty") << "" << true;
        QTest::addRow("img tag") << "<img src=\"OUT\">" << false;
        QTest::addRow("tags and spaces kept") << "<b>a</b>   b\nc" << false;
    }
    void toolTipsShowTextAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        text.replace("OUT", outside);
        const QString tip = plainToolTip(text);
        if (unchanged) {
            QCOMPARE(tip, text);
            QVERIFY(!Qt::mightBeRichText(tip));
            return;
        }
        // Shown as rich text (as QToolTip takes it), it reads as the text itself.
        QVERIFY(Qt::mightBeRichText(tip));
        pelmora::test::OpenWatch watch(outside);
        QTextDocument document;
        document.setHtml(tip);
        document.size();
        QCOMPARE(document.toPlainText(), text);
        QVERIFY2(!watch.opened(), "the picture the tooltip names was opened");
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
