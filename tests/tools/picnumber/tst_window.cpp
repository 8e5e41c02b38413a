#include "tests/support/childwidget.h"
#include "tests/support/fstree.h"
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
