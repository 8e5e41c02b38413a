// The dialog seam: convenience functions build the right request, a scripted handler
// records it and its answer comes back; without answers the defaults hold.
#include "shared/dialogs.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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
    // Each entry between ;; separators gets upper-case copies of its own patterns, appended inside
    // its parentheses in the same order and spelled as written. An entry whose patterns are
    // already upper case, or have no letters like "*", gains nothing. Text with no parentheses
    // passes through unchanged.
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

    // The queued No answers the question. The information and warning boxes that follow have
    // nothing queued and return Ok. Records keep call order, so index 0 is the question and index
    // 2 the warning.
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

    // With nothing queued, a question returns its default button. That is Yes when no buttons are
    // passed, and the given default (No here) otherwise.
    void questionDefaultsToItsDefaultButton()
    {
        test::ScriptedDialogs script;
        QCOMPARE(dialogs::question(nullptr, "t", "q"), QMessageBox::Yes);
        QCOMPARE(dialogs::question(nullptr, "t", "q", QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::No);
    }

    // Queued answers are used one per dialog, in order. The save dialog takes "/tmp/a.bin", the
    // first open takes the cancel and returns an empty string, and the second open takes
    // "/x/1.png". The start path is recorded as the request's directory exactly as passed, file
    // name included.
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

    // Queued text and int answers set ok to true. getInt with nothing queued returns its initial
    // value 7 and sets ok to false. getItem records the offered items in the request.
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

    // Nested scripts stack. While the inner one lives it records the box. After it is destroyed,
    // the next box reaches the outer one again.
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
        // A queued font comes back as chosen and sets ok to true.
        QCOMPARE(dialogs::font(nullptr, "Select a font", initial, &ok), chosen);
        QVERIFY(ok);
        // Unanswered: the dialog counts as cancelled and the initial font comes back.
        QCOMPARE(dialogs::font(nullptr, "Select a font", initial, &ok), initial);
        QVERIFY(!ok);
        QCOMPARE(script.count(), 2);
        QCOMPARE(script.last().kind, Kind::Font);
        QCOMPARE(script.last().title, QString("Select a font"));
        // The request records the initial font passed in, not the font that was answered.
        QCOMPARE(script.last().request.font, initial);
    }

    // Text that looks like HTML (a name read from a file, say) is shown as written by the real
    // boxes and input dialogs: plain text unless a caller made it as markup.
    void realDialogsShowTextAsWritten_data()
    {
        // Rows are named by the kind's number through addRow's printf-style format.
        QTest::addColumn<int>("kind");
        for (Kind kind : {Kind::Information, Kind::Warning, Kind::Question, Kind::InputText, Kind::InputInt,
                          Kind::InputItem})
            QTest::addRow("%d", int(kind)) << int(kind);
    }
    // The text embeds an img tag naming a real PNG outside the dialog, and OpenWatch reports
    // whether that file gets opened. The zero-delay timer fires inside the modal dialog's event
    // loop, collects the labels shown as plain text and closes the dialog so the call below
    // returns. Passing needs the full text in a plain-text label and the picture never opened.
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
        // The default branch covers InputItem, the only kind left among the data rows.
        default: dialogs::getItem(nullptr, "Item", text, {"a", "b"}); break;
        }
        QVERIFY2(plainLabels.contains(text), qPrintable(plainLabels.join('|')));
        QVERIFY2(!watch.opened(), "the picture the text names was opened");
    }

    // Text carried into rich text shows as written, its line breaks kept.
    void richTextShowsTextAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::newRow("plain") << "Save the file failed" << "Save the file failed";
        QTest::newRow("tags") << "a <b>" << "a &lt;b&gt;";
        QTest::newRow("ampersand and quotes") << "x & \"y\"" << "x &amp; &quot;y&quot;";
        QTest::newRow("line breaks") << "one:\n/p/a.bin\n<b>.bin" << "one:<br>/p/a.bin<br>&lt;b&gt;.bin";
        QTest::newRow("empty") << "" << "";
    }
    // richTextOf escapes <, >, & and the double quote, and turns each newline into <br>, so "a
    // <b>" becomes "a &lt;b&gt;". blueMessageRequest wraps that markup in a blue font tag with
    // four trailing spaces, an 18px font style and no icon. The label's HTML is then parsed back,
    // and after trimming those spaces it must give the original text.
    void richTextShowsTextAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(dialogs::richTextOf(text), markup);
        // The blue message keeps its markup and shows the text it carries as written.
        const dialogs::Request request = dialogs::blueMessageRequest(Kind::Information, "Message", text);
        QCOMPARE(request.text, "<font color='blue'>" + markup + "    </font>");
        QCOMPARE(request.styleSheet, QString("font: 18px"));
        QVERIFY(!request.withIcon);
        const auto box = dialogs::messageBoxFor(nullptr, request);
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::RichText);
        QTextDocument document;
        document.setHtml(label->text());
        QCOMPARE(document.toPlainText().trimmed(), text);
        // shownText yields the same visible text from the request alone, without building a box.
        QCOMPARE(test::ScriptedDialogs::shownText(request).trimmed(), text);
        // Empty text has no fragment to read a colour from, so the colour check is skipped.
        if (!text.isEmpty())
            QCOMPARE(document.firstBlock().begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
    }

    // A message box asked for as plain text shows markup as written: the programs' own
    // markup there is a box made wrong, which the scripted dialogs hold against the test.
    void plainBoxesHoldNoMarkupOfTheirOwn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("wrong");
        const int plain = Qt::PlainText;
        const int rich = Qt::RichText;
        const int question = int(Kind::Question);
        QTest::newRow("font tag, plain") << question << "<font color='blue'>Sure?</font>" << plain << true;
        QTest::newRow("closing font tag, plain") << question << "Sure?</FONT>" << plain << true;
        QTest::newRow("line break, plain") << int(Kind::Warning) << "a<br>b" << plain << true;
        QTest::newRow("closed line break, plain") << int(Kind::Information) << "a<br/>b" << plain << true;
        QTest::newRow("font tag, rich") << question << "<font color='blue'>Sure?</font>" << rich << false;
        QTest::newRow("line break, rich") << question << "a<br>b" << rich << false;
        QTest::newRow("a name with a picture tag, plain")
            << int(Kind::Warning) << "Open fail: <img src=\"/p.png\">" << plain << false;
        QTest::newRow("a fonts folder, plain") << int(Kind::Warning) << "FontBin/<fonts>/a.bin" << plain << false;
        QTest::newRow("input dialog label") << int(Kind::InputText) << "<font color='blue'>Name</font>" << plain
                                            << false;
    }
    // plainTextWithMarkup flags a message box asked for as plain text whose text holds a font tag,
    // opening or closing and in any letter case, or a br tag with or without the slash. The same
    // text in rich format is not flagged. Neither is an img tag or an angle-bracketed folder name
    // in plain text, nor any input dialog label.
    void plainBoxesHoldNoMarkupOfTheirOwn()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(bool, wrong);
        dialogs::Request request;
        request.kind = Kind(kind);
        request.text = text;
        request.textFormat = Qt::TextFormat(format);
        QCOMPARE(test::ScriptedDialogs::plainTextWithMarkup(request), wrong);
    }

    // Qt's file dialogs ask and warn in boxes of their own. A file named like markup is
    // named there as written and nothing its tags name is opened; the questions keep Qt's
    // wording, buttons and default (No), and No keeps the file.
    void fileDialogBoxesNameTheFileAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        const int save = int(Kind::SaveFile);
        const int no = QMessageBox::No;
        QTest::newRow("save over, a file URL") << save << "<img src=file:URL>.bin" << true << no;
        QTest::newRow("save over, character references") << save << "<img src=ENTITIES>.bin" << true << no;
        QTest::newRow("save over, a plain name") << save << "fonts.bin" << true << no;
        QTest::newRow("save over, replaced") << save << "<img src=file:URL>.bin" << true << int(QMessageBox::Yes);
        QTest::newRow("save, a new name") << save << "<img src=file:URL>.bin" << false << 0;
        QTest::newRow("open, a typed name not there")
            << int(Kind::OpenFile) << "<img src=file:URL>.txt" << false << int(QMessageBox::Ok);
    }
    // Placeholders in the name become the outside picture's path. In a file URL its slashes are
    // percent-encoded, and in character references they become &#47;. Either way the name stays a
    // single file name inside dir, yet it would name the picture if read as markup. An existing
    // file first gets the content "keep", so that whether it was replaced can be checked at the
    // end.
    void fileDialogBoxesNameTheFileAsWritten()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QTemporaryDir dir;
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.path() + "/private.png";
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(outside, "PNG"));
        // For example, "/tmp/o/private.png" becomes "%2Ftmp%2Fo%2Fprivate.png" here.
        name.replace("URL", QString(outside).replace("/", "%2F"));
        name.replace("ENTITIES", QString(outside).replace("/", "&#47;"));
        const QString path = dir.path() + "/" + name;
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("keep"), qint64(4));
        }
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());

        QString shown;
        int shownFormat = -1;
        bool defaultIsNo = false;
        bool dialogStayed = false;
        // Runs on a nested timer while Qt's own box is modal. It records the box's label text, its
        // format and whether No is the default, then clicks the row's answer button.
        auto answerTheBox = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto *label = box->findChild<QLabel *>("qt_msgbox_label");
            QVERIFY(label);
            label->sizeHint();  // laid out, as it is shown
            shown = label->text();
            shownFormat = label->textFormat();
            defaultIsNo = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
            QAbstractButton *button = box->button(QMessageBox::StandardButton(answer));
            QVERIFY(button);
            button->click();
        };
        // The outer timer types the name and calls the dialog's accept slot directly. accept opens
        // any box in a modal loop of its own, so the timer queued just before is what answers it.
        // If the dialog is still visible once accept returns, it refused the name, and reject
        // closes it so showReal can return.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(name);
            // Answer 0 belongs to the new-name row, which expects no box, so no answering timer is
            // queued.
            if (answer)
                QTimer::singleShot(0, answerTheBox);
            QVERIFY(QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection));  // Save or Open
            dialogStayed = dialog->isVisible();
            if (dialogStayed)
                dialog->reject();
        });
        // The request is built by a lambda that is called at once. showReal then shows the actual
        // QFileDialog that the timer above expects.
        const dialogs::Answer got = dialogs::showReal(nullptr, [&] {
            dialogs::Request request;
            request.kind = Kind(kind);
            request.title = "Save bin files";
            request.directory = dir.path();
            request.filter = "bin(*.bin)";
            return request;
        }());

        QVERIFY2(!watch.opened(), "the picture a file name names was opened");
        // For a missing file, Qt shows its not-found message as plain text and keeps the dialog
        // open. The reject above then ends it unaccepted.
        if (Kind(kind) == Kind::OpenFile) {
            QCOMPARE(shown, name + "\nFile not found.\nPlease verify the correct file name was given.");
            QCOMPARE(shownFormat, int(Qt::PlainText));
            QVERIFY(dialogStayed);
            QVERIFY(!got.accepted);
            return;
        }
        if (!exists) {
            QCOMPARE(shown, QString());  // nothing to ask
            QVERIFY(got.accepted);
            QCOMPARE(got.text, path);
            return;
        }
        QCOMPARE(shown, name + " already exists.\nDo you want to replace it?");
        // Either the box showed plain text, or the name would not be taken as rich text anyway, as
        // in the plain-name row.
        QVERIFY(shownFormat == Qt::PlainText || !Qt::mightBeRichText(name));
        QVERIFY(defaultIsNo);
        // No leaves the dialog open until the reject above. Yes accepts it with the full path.
        // Either way the file still holds "keep", since the dialog itself writes nothing.
        QCOMPARE(dialogStayed, answer == QMessageBox::No);
        QCOMPARE(got.accepted, answer == QMessageBox::Yes);
        QCOMPARE(got.text, answer == QMessageBox::Yes ? path : QString());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
    }

    // The request's caption for Yes replaces the standard text, its style sheet is set on the box,
    // and withIcon false gives NoIcon.
    void realMessageBoxCarriesCaptionsAndStyle()
    {
        // Close the real box from a timer so the modal loop returns.
        dialogs::Request request;
        request.kind = Kind::Question;
        request.title = "Title";
        request.text = "<font color='blue'>Text    </font>";
        request.textFormat = Qt::RichText;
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
        // The button clicked from the timer comes back as the answer's button.
        QCOMPARE(dialogs::showReal(nullptr, request).button, QMessageBox::No);
        QCOMPARE(seenCaption, QString("Yes!"));
        QCOMPARE(seenStyle, QString("font: 18px"));
    }
};

// QTEST_MAIN provides the full application object that the widget-building tests here need.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
