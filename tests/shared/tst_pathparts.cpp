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
};

QTEST_APPLESS_MAIN(TestPathParts)
#include "tst_pathparts.moc"
