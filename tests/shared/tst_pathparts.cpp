#include "shared/pathparts.h"

#include <QtTest>

class TestPathParts : public QObject
{
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("file in folder") << "C:/fonts/a.bin" << "C:/fonts/" << "a.bin";
        QTest::newRow("folder only") << "/tmp/x/" << "/tmp/x/" << "";
        QTest::newRow("no slash") << "a.bin" << "" << "a.bin";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("root file") << "/a.wav" << "/" << "a.wav";
        QTest::newRow("folder of 1024") << QString(1023, 'a') + "/b" << QString(1023, 'a') + "/" << "b";
        QTest::newRow("folder of 1025") << QString(1024, 'a') + "/b" << "" << "b";
        QTest::newRow("name of 1025 kept") << "d/" + QString(1025, 'n') << "d/" << QString(1025, 'n');
    }

    void split()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(pelmora::pathDirectory(path), folder);
        QCOMPARE(pelmora::pathFileName(path), name);
    }

    // A name read from a file joined to a folder: only a bare name stays in that folder.
    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "0001_needle.png" << true;
        QTest::newRow("dots inside") << "a..b.png" << true;
        QTest::newRow("leading dot") << ".hidden" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("folder part") << "d/0001.png" << false;
        QTest::newRow("climbs out") << "d/../../../victim/photo.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("trailing slash") << "name/" << false;
        QTest::newRow("backslash") << "d\\..\\x.png" << false;
        QTest::newRow("zero character") << QString("a") + QChar(0) + QString("b") << false;
    }

    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(pelmora::isPlainFileName(name), plain);
    }
};

QTEST_APPLESS_MAIN(TestPathParts)
#include "tst_pathparts.moc"
