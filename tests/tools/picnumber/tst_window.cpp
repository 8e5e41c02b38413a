#include "tests/support/childwidget.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"
#include "tools/picnumber/mainwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using pelmora::test::OpenWatch;
using pelmora::test::ScriptedDialogs;
using pelmora::test::writeFixture;

namespace {
QImage pngOf(QColor colour, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
}  // namespace

class TestPicNumberWindow : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir programDir;
    std::unique_ptr<QTemporaryDir> pictures;
    std::unique_ptr<cadrith::MainWindow> window;

    template <typename T>
    T *child(const char *name)
    {
        return pelmora::test::childNamed<T>(window.get(), name);
    }

    QString folder() const { return pictures->path() + "/"; }

    void chooseFolder(ScriptedDialogs &dialogs, const QString &file)
    {
        dialogs.answerText(file);
        QTest::mouseClick(child<QPushButton>("pushButton_Input"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        pictures.reset(new QTemporaryDir);
        pngOf(Qt::red, 7, 5).save(folder() + "10.png");
        pngOf(Qt::green, 3, 4).save(folder() + "2.png");
        pngOf(Qt::blue, 6, 6).save(folder() + "1_a.jpg", "PNG");
        window.reset(new cadrith::MainWindow(programDir.path()));
    }

    void cleanup() { window.reset(); }

    void startsWithItsDefaults()
    {
        QCOMPARE(window->windowTitle(), QString("Cadrith V2.00"));
        QVERIFY(child<QCheckBox>("checkBox_CheckName")->isChecked());
        QVERIFY(child<QCheckBox>("checkBox_Numbering")->isChecked());
        QCOMPARE(child<QLineEdit>("lineEdit_ID")->text(), QString("0"));
        QCOMPARE(window->previewCanvas().size(), QSize(100, 100));
        QVERIFY(window->windowState() & Qt::WindowMaximized);
    }

    void startNumberTakesDigitsOnly()
    {
        QLineEdit *edit = child<QLineEdit>("lineEdit_ID");
        edit->clear();
        QTest::keyClicks(edit, "1a2");
        QCOMPARE(edit->text(), QString("12"));
    }

    void workingDirectoryListsAndPreviews()
    {
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::OpenFile);
        QCOMPARE(dialogs.last().title, QString("Select picture"));
        QCOMPARE(dialogs.last().request.filter, QString("file(*.jpg *jpeg *bmp *.png)"));
        QListWidget *list = child<QListWidget>("listWidget_GifNames");
        QCOMPARE(listTexts(list), QStringList({"1_a.jpg", "2.png", "10.png"}));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(window->pictureFolder(), folder());
        QCOMPARE(child<QLabel>("label")->pixmap(Qt::ReturnByValue).size(), QSize(3, 4));
        QCOMPARE(child<QLabel>("label")->geometry(), QRect(2, 2, 3, 4));
        // Clicking another entry previews it.
        list->setCurrentRow(2);
        QCOMPARE(child<QLabel>("label")->pixmap(Qt::ReturnByValue).size(), QSize(7, 5));
    }

    void cancellingChangesNothing()
    {
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        dialogs.answerCancel();
        QTest::mouseClick(child<QPushButton>("pushButton_Input"), Qt::LeftButton);
        QCOMPARE(listTexts(child<QListWidget>("listWidget_GifNames")), QStringList({"1_a.jpg", "2.png", "10.png"}));
        QCOMPARE(window->pictureFolder(), folder());
    }

    void movesEntries_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("current");
        QTest::newRow("down") << 0 << "pushButton_DN" << QStringList({"2.png", "1_a.jpg", "10.png"}) << 1;
        QTest::newRow("up") << 2 << "pushButtonUP" << QStringList({"1_a.jpg", "10.png", "2.png"}) << 1;
        QTest::newRow("up on first") << 0 << "pushButtonUP" << QStringList({"1_a.jpg", "2.png", "10.png"}) << 0;
        QTest::newRow("down on last") << 2 << "pushButton_DN" << QStringList({"1_a.jpg", "2.png", "10.png"}) << 2;
    }

    void movesEntries()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(int, current);
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        QListWidget *list = child<QListWidget>("listWidget_GifNames");
        list->setCurrentRow(row);
        QTest::mouseClick(child<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(listTexts(list), order);
        QCOMPARE(list->currentRow(), current);
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), QStringList({"10.png", "1_a.jpg", "2.png"}));
    }

    void startNumbersInListOrder()
    {
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "10.png");
        child<QLineEdit>("lineEdit_ID")->setText("1");
        dialogs.clear();
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList({"OK"}));
        QCOMPARE(dialogs.last().title, QString("Message"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
                 QStringList({"0001_1_a.jpg", "0002_2.png", "0003_10.png"}));
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText(),
                 QString("executing...\n1_a.jpg -> 0001_1_a.jpg\n2.png -> 0002_2.png\n10.png -> 0003_10.png\n"
                         "New number files(3)\ncompleted"));
        QCOMPARE(child<QProgressBar>("progressBar")->value(), 100);
        QStringList relisted = listTexts(child<QListWidget>("listWidget_GifNames"));
        relisted.sort();
        QCOMPARE(relisted, QStringList({"0001_1_a.jpg", "0002_2.png", "0003_10.png"}));
        QVERIFY(child<QPushButton>("pushButton_All")->isEnabled());
    }

    void emptyStartNumberCountsAsZero()
    {
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "10.png");
        child<QLineEdit>("lineEdit_ID")->clear();
        child<QCheckBox>("checkBox_CheckName")->setChecked(false);
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
                 QStringList({"0000_1_a.jpg", "0001_2.png", "0002_10.png"}));
    }

    void failedRenamesAreLoggedAndNotCounted()
    {
        for (const char *name : {"10.png", "2.png", "1_a.jpg"})
            QFile::remove(folder() + name);
        pngOf(Qt::red, 2, 2).save(folder() + "a.png");
        pngOf(Qt::green, 2, 2).save(folder() + "0001_a.png");
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "a.png");
        QListWidget *list = child<QListWidget>("listWidget_GifNames");
        QCOMPARE(listTexts(list), QStringList({"0001_a.png", "a.png"}));
        QTest::mouseClick(child<QPushButton>("pushButtonUP"), Qt::LeftButton);
        QCOMPARE(listTexts(list), QStringList({"a.png", "0001_a.png"}));
        child<QLineEdit>("lineEdit_ID")->setText("1");
        dialogs.clear();
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        // a.png cannot take the name of the file that is there already.
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText(),
                 QString("executing...\na.png -> 0001_a.png failed\n0001_a.png -> 0002_0001_a.png\n"
                         "New number files(1)\ncompleted"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), QStringList({"0002_0001_a.png", "a.png"}));
        QCOMPARE(QImage(folder() + "0002_0001_a.png").pixel(0, 0), QColor(Qt::green).rgb());
        QCOMPARE(dialogs.texts(), QStringList({"OK"}));
    }

    void relistsInNaturalOrderAfterStart()
    {
        writeFixture(pictures->path(), "sub/deep.png", "x");
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        child<QCheckBox>("checkBox_Numbering")->setChecked(false);
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        // The run lists the sub-folder's pictures too; "Working directory" lists the folder alone again.
        QVERIFY(listTexts(child<QListWidget>("listWidget_GifNames")).contains("sub/deep.png"));
        chooseFolder(dialogs, folder() + "2.png");
        QCOMPARE(listTexts(child<QListWidget>("listWidget_GifNames")), QStringList({"1_a.jpg", "2.png", "10.png"}));
    }

    // A listed picture reached through a symbolic link made after the listing, at the
    // picture itself or at a sub-folder on its way below the chosen folder, to a picture of
    // the same name outside: choosing it shows nothing and logs the refusal, a run logs it,
    // does not count it and leaves the outside picture's name, and the outside picture is
    // never opened.
    void listedPictureReachedThroughALinkIsNotRead_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("linkAt");
        QTest::addColumn<int>("renamed");
        QTest::newRow("link at its sub-folder") << "sub/deep.png" << "sub" << 3;
        QTest::newRow("link at the picture of a sub-folder") << "sub/deep.png" << "sub/deep.png" << 3;
        QTest::newRow("link at the picture") << "10.png" << "10.png" << 2;
    }

    void listedPictureReachedThroughALinkIsNotRead()
    {
        QFETCH(QString, entry);
        QFETCH(QString, linkAt);
        QFETCH(int, renamed);
        QVERIFY(QDir().mkpath(folder() + "sub"));
        QVERIFY(pngOf(Qt::yellow, 4, 4).save(folder() + "sub/deep.png"));
        QTemporaryDir outside;
        const QString secret = outside.path() + "/" + QFileInfo(entry).fileName();
        QVERIFY(pngOf(Qt::black, 9, 9).save(secret));
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        // A run without renames lists the sub-folder's pictures too.
        child<QCheckBox>("checkBox_Numbering")->setChecked(false);
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        QListWidget *list = child<QListWidget>("listWidget_GifNames");
        const int row = listTexts(list).indexOf(entry);
        QVERIFY(row >= 0);
        QVERIFY(QFileInfo(folder() + linkAt).isDir() ? QDir(folder() + linkAt).removeRecursively()
                                                     : QFile::remove(folder() + linkAt));
        QVERIFY(QFile::link(linkAt == entry ? secret : outside.path(), folder() + linkAt));
        OpenWatch watch(secret);
        QVERIFY(watch.isValid());
        const QString refusal = "\"" + entry + "\" is reached through a symbolic link in "
                                + QFileInfo(pictures->path()).fileName() + "/";

        list->setCurrentRow(-1);
        list->setCurrentRow(row);
        QVERIFY(child<QLabel>("label")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText().split('\n').last(), refusal);

        child<QCheckBox>("checkBox_Numbering")->setChecked(true);
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        const QStringList log = child<QTextEdit>("textEdit")->toPlainText().split('\n');
        QVERIFY(log.contains(refusal));
        QVERIFY(log.contains(QString("New number files(%1)").arg(renamed)));
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList({QFileInfo(entry).fileName()}));
        QVERIFY(!watch.opened());
    }

    // A listed picture gone since the listing is missing: choosing it shows nothing and logs
    // the failed open, and no other name is read, such as its name with a picture suffix
    // appended, planted here as a link to a picture outside.
    void listedPictureGoneSinceTheListingTriesNoOtherName()
    {
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "2.png");
        QListWidget *list = child<QListWidget>("listWidget_GifNames");
        const int row = listTexts(list).indexOf("10.png");
        QVERIFY(row >= 0);
        QTemporaryDir outside;
        const QString secret = outside.path() + "/10.png.png";
        QVERIFY(pngOf(Qt::black, 9, 9).save(secret, "PNG"));
        QVERIFY(QFile::remove(folder() + "10.png"));
        QVERIFY(QFile::link(secret, folder() + "10.png.png"));
        OpenWatch watch(secret);
        QVERIFY(watch.isValid());

        list->setCurrentRow(row);
        QVERIFY(child<QLabel>("label")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText().split('\n').last(), "Opnr fail:" + folder() + "10.png");
        QVERIFY2(!watch.opened(), "a picture of another name was read");
    }

    void startRefuses_data()
    {
        QTest::addColumn<bool>("checkName");
        QTest::addColumn<bool>("numbering");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QString>("message");
        QTest::newRow("no action") << false << false << true << "Select one action at least!";
        QTest::newRow("empty list") << true << true << false << "The list is empty!";
    }

    void startRefuses()
    {
        QFETCH(bool, checkName);
        QFETCH(bool, numbering);
        QFETCH(bool, withList);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        if (withList)
            chooseFolder(dialogs, folder() + "2.png");
        child<QCheckBox>("checkBox_CheckName")->setChecked(checkName);
        child<QCheckBox>("checkBox_Numbering")->setChecked(numbering);
        const auto before = pelmora::test::snapshotFolder(folder());
        child<QTextEdit>("textEdit")->setPlainText("kept");
        dialogs.clear();
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList({message}));
        QCOMPARE(pelmora::test::snapshotFolder(folder()), before);
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText(), QString("kept"));
        if (withList) {
            // The preview follows a click again afterwards.
            child<QListWidget>("listWidget_GifNames")->setCurrentRow(2);
            QCOMPARE(child<QLabel>("label")->pixmap(Qt::ReturnByValue).size(), QSize(7, 5));
        }
    }

    void unreadablePictureIsLogged()
    {
        writeFixture(pictures->path(), "bad.bmp", "BM not really a picture");
        ScriptedDialogs dialogs;
        chooseFolder(dialogs, folder() + "bad.bmp");
        const QString path = folder() + "bad.bmp";
        QCOMPARE(child<QTextEdit>("textEdit")->toPlainText(),
                 QString("strLen:%1\nstrPos:%2\nOpnr fail:%3").arg(path.size()).arg(path.size() - 4).arg(path));
        QVERIFY(child<QLabel>("label")->pixmap(Qt::ReturnByValue).isNull());
    }

    // A file name of the folder is outside text: a name holding an <img> tag that names a
    // picture outside the folder (no "/" needed in a file name: a file URL with %2F, or the
    // character reference &#47;) is logged as written, for the picked picture whose preview
    // fails as for the lines of a run, and the outside picture is never opened, not even when
    // the log is drawn.
    void picturesNamedWithMarkupAreLoggedAsWritten_data()
    {
        QTest::addColumn<QString>("pattern");  // %1: the outside picture's path, each "/" spelt as %2
        QTest::addColumn<QString>("slash");
        QTest::newRow("file URL") << "<img src=file:%1>" << "%2F";
        QTest::newRow("character reference") << "<img src=\"%1\">" << "&#47;";
    }

    void picturesNamedWithMarkupAreLoggedAsWritten()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, slash);
        QTemporaryDir outside;
        const QString secret = outside.path() + "/secret.png";
        QVERIFY(pngOf(Qt::black, 40, 40).save(secret));
        const QString tag = pattern.arg(QString(secret).replace('/', slash));
        for (const char *name : {"10.png", "2.png", "1_a.jpg"})
            QVERIFY(QFile::remove(folder() + name));
        // Not a picture: its preview fails and logs its path, after the run too.
        const QString path = writeFixture(pictures->path(), tag + ".png", "not really a picture");
        OpenWatch watch(secret);
        QVERIFY(watch.isValid());
        const auto previewFailure = [](const QString &path) {
            return QString("strLen:%1\nstrPos:-1\nOpnr fail:%2").arg(path.size()).arg(path);
        };

        ScriptedDialogs dialogs;
        chooseFolder(dialogs, path);
        QTextEdit *log = child<QTextEdit>("textEdit");
        QCOMPARE(log->toPlainText(), previewFailure(path));
        log->grab();
        QTest::mouseClick(child<QPushButton>("pushButton_All"), Qt::LeftButton);
        QCOMPARE(log->toPlainText(), QString("executing...\n%1.png -> 0000_%1.png\nNew number files(1)\ncompleted\n")
                                             .arg(tag)
                                         + previewFailure(folder() + "0000_" + tag + ".png"));
        log->grab();
        QVERIFY2(!watch.opened(), "the picture a name's tag names was opened");
    }

    void writesFolderFileOnClose_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("nothing chosen") << false;
        QTest::newRow("folder chosen") << true;
    }

    void writesFolderFileOnClose()
    {
        QFETCH(bool, chosen);
        ScriptedDialogs dialogs;
        if (chosen)
            chooseFolder(dialogs, folder() + "2.png");
        window.reset();
        const QByteArray line = chosen ? folder().toLocal8Bit() : QByteArray();
        QCOMPARE(pelmora::test::readAll(programDir.path() + "/bmpfiledir.ini"), line + "\r\n" + line + "\r\n");
    }

    void unwritableFolderFileIsReported()
    {
        QTemporaryDir dir;
        writeFixture(dir.path(), "file", "x");
        ScriptedDialogs dialogs;
        window.reset(new cadrith::MainWindow(dir.path() + "/file"));
        window.reset();
        QCOMPARE(dialogs.texts(), QStringList({"Open " + dir.path() + "/file/bmpfiledir.ini fail"}));
    }
};

QTEST_MAIN(TestPicNumberWindow)
#include "tst_window.moc"
