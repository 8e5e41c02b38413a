// The dialog seam: convenience functions build the right request, a scripted handler
// records it and its answer comes back; without answers the defaults hold.
#include "shared/dialogs.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace pelmora;
using pelmora::dialogs::Kind;

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void filterOffersUpperCaseNames_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pictures") << "file(*.jpg *jpeg *bmp *.png)"
                                  << "file(*.jpg *jpeg *bmp *.png *.JPG *JPEG *BMP *.PNG)";
        QTest::newRow("one pattern") << "file(*mp3)" << "file(*mp3 *MP3)";
        QTest::newRow("each entry apart") << "Bin (*.bin);;Upper (*.BIN)" << "Bin (*.bin *.BIN);;Upper (*.BIN)";
        QTest::newRow("nothing to add") << "All (*)" << "All (*)";
        QTest::newRow("no patterns") << "plain text" << "plain text";
        QTest::newRow("empty") << "" << "";
    }
    void filterOffersUpperCaseNames()
    {
        QFETCH(QString, filter);
        QFETCH(QString, shown);
        QCOMPARE(pelmora::dialogs::filterWithUpperCase(filter), shown);
    }

    void messageBoxesAreRecorded()
    {
        test::ScriptedDialogs script;
        script.answerButton(QMessageBox::No);
        QCOMPARE(dialogs::question(nullptr, "Ask", "Delete it?"), QMessageBox::No);
        QCOMPARE(dialogs::information(nullptr, "Message", "Done"), QMessageBox::Ok);
        QCOMPARE(dialogs::warning(nullptr, "Message", "Careful"), QMessageBox::Ok);
        QCOMPARE(script.count(), 3);
        QCOMPARE(script.records()[0].kind, Kind::Question);
        QCOMPARE(script.records()[0].title, QString("Ask"));
        QCOMPARE(script.records()[0].text, QString("Delete it?"));
        QCOMPARE(script.records()[2].kind, Kind::Warning);
        QCOMPARE(script.texts(), QStringList({"Delete it?", "Done", "Careful"}));
    }

    void questionDefaultsToItsDefaultButton()
    {
        test::ScriptedDialogs script;
        QCOMPARE(dialogs::question(nullptr, "t", "q"), QMessageBox::Yes);
        QCOMPARE(dialogs::question(nullptr, "t", "q", QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
    }

    void fileDialogs()
    {
        test::ScriptedDialogs script;
        script.answerText("/tmp/a.bin");
        script.answerCancel();
        script.answerText("/x/1.png");
        QCOMPARE(dialogs::saveFileName(nullptr, "Save bin files", "/start/_Font_.bin", "file(*.bin)"),
                 QString("/tmp/a.bin"));
        QCOMPARE(script.last().kind, Kind::SaveFile);
        QCOMPARE(script.last().request.directory, QString("/start/_Font_.bin"));
        QCOMPARE(script.last().request.filter, QString("file(*.bin)"));
        QCOMPARE(dialogs::openFileName(nullptr, "Open"), QString());
        QCOMPARE(dialogs::openFileName(nullptr, "Select a picture", "/x", "file(*.png)"), QString("/x/1.png"));
        QCOMPARE(script.last().kind, Kind::OpenFile);
        QCOMPARE(script.last().title, QString("Select a picture"));
        QCOMPARE(script.last().request.directory, QString("/x"));
        // Nothing queued: a file dialog is cancelled.
        QCOMPARE(dialogs::openFileName(nullptr, "Open"), QString());
    }

    void inputDialogs()
    {
        test::ScriptedDialogs script;
        bool ok = false;
        script.answerText("Main");
        QCOMPARE(dialogs::getText(nullptr, "Name", "Page name:", "old", &ok), QString("Main"));
        QVERIFY(ok);
        QCOMPARE(script.last().request.textValue, QString("old"));
        script.answerInt(42);
        QCOMPARE(dialogs::getInt(nullptr, "N", "Count", 1, 0, 100, 1, &ok), 42);
        QVERIFY(ok);
        QCOMPARE(dialogs::getInt(nullptr, "N", "Count", 7, 0, 100, 1, &ok), 7);
        QVERIFY(!ok);
        script.answerText("b");
        QCOMPARE(dialogs::getItem(nullptr, "Pick", "Item", {"a", "b"}, 0, false, &ok), QString("b"));
        QCOMPARE(script.last().request.items, QStringList({"a", "b"}));
    }

    void handlerIsRestored()
    {
        {
            test::ScriptedDialogs outer;
            {
                test::ScriptedDialogs inner;
                dialogs::information(nullptr, "t", "inner");
                QCOMPARE(inner.count(), 1);
            }
            dialogs::information(nullptr, "t", "outer");
            QCOMPARE(outer.count(), 1);
            QCOMPARE(outer.last().text, QString("outer"));
        }
        // The real handler is back: setHandler returns an empty previous handler.
        const dialogs::Handler previous = dialogs::setHandler({});
        QVERIFY(!previous);
    }

    void fontDialogGivesChosenOrInitialFont()
    {
        test::ScriptedDialogs script;
        const QFont initial(QStringLiteral("DejaVu Sans"), 20);
        QFont chosen(QStringLiteral("DejaVu Serif"), 12);
        script.answerFont(chosen);
        bool ok = false;
        QCOMPARE(dialogs::font(nullptr, "Select a font", initial, &ok), chosen);
        QVERIFY(ok);
        // Unanswered: the dialog counts as cancelled and the initial font comes back.
        QCOMPARE(dialogs::font(nullptr, "Select a font", initial, &ok), initial);
        QVERIFY(!ok);
        QCOMPARE(script.count(), 2);
        QCOMPARE(script.last().kind, Kind::Font);
        QCOMPARE(script.last().title, QString("Select a font"));
        QCOMPARE(script.last().request.font, initial);
    }

    // Text that looks like HTML (a name read from a file, say) is shown as written by the real
    // boxes and input dialogs: plain text unless a caller made it as markup.
    void realDialogsShowTextAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        for (Kind kind : {Kind::Information, Kind::Warning, Kind::Question, Kind::InputText, Kind::InputInt,
                          Kind::InputItem})
            QTest::addRow("%d", int(kind)) << int(kind);
    }
    void realDialogsShowTextAsWritten()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString outside = dir.path() + "/private.png";
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(outside, "PNG"));
        const QString text = "Not read: \"<img src=\"" + outside + "\">\"";
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        QStringList plainLabels;
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                label->sizeHint();  // laid out, as when it shows
                if (label->textFormat() == Qt::PlainText)
                    plainLabels << label->text();
            }
            dialog->close();
        });
        switch (Kind(kind)) {
        case Kind::Information: dialogs::information(nullptr, "Message", text); break;
        case Kind::Warning: dialogs::warning(nullptr, "Warning", text); break;
        case Kind::Question: dialogs::question(nullptr, "Message", text); break;
        case Kind::InputText: dialogs::getText(nullptr, "Name", text); break;
        case Kind::InputInt: dialogs::getInt(nullptr, "Number", text); break;
        default: dialogs::getItem(nullptr, "Item", text, {"a", "b"}); break;
        }
        QVERIFY2(plainLabels.contains(text), qPrintable(plainLabels.join('|')));
        QVERIFY2(!watch.opened(), "the picture the text names was opened");
    }

    // The blue message keeps its markup and shows the text it carries as written.
    void blueMessageShowsItsTextAsWritten()
    {
        const dialogs::Request request = dialogs::blueMessageRequest(Kind::Information, "Message", "a <b>");
        QCOMPARE(request.text, QString("<font color='blue'>a &lt;b&gt;    </font>"));
        QCOMPARE(request.styleSheet, QString("font: 18px"));
        QVERIFY(!request.withIcon);
        const auto box = dialogs::messageBoxFor(nullptr, request);
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::RichText);
        QTextDocument document;
        document.setHtml(label->text());
        QCOMPARE(document.toPlainText().trimmed(), QString("a <b>"));
        QCOMPARE(document.firstBlock().begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
    }

    void realMessageBoxCarriesCaptionsAndStyle()
    {
        // Close the real box from a timer so the modal loop returns.
        dialogs::Request request;
        request.kind = Kind::Question;
        request.title = "Title";
        request.text = "<font color='blue'>Text    </font>";
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.buttonCaptions[QMessageBox::Yes] = "Yes!";
        request.styleSheet = "font: 18px";
        request.withIcon = false;
        QString seenCaption, seenStyle;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenCaption = box->button(QMessageBox::Yes)->text();
            seenStyle = box->styleSheet();
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(dialogs::showReal(nullptr, request).button, QMessageBox::No);
        QCOMPARE(seenCaption, QString("Yes!"));
        QCOMPARE(seenStyle, QString("font: 18px"));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
