// The designer-wide values start, and come back after a reset, in their start-up state.
#include "designer/common/designerstate.h"

#include <QtTest>

using namespace kestrune;

class TestDesignerState : public QObject
{
    Q_OBJECT
private slots:
    void resetRestoresStartValues()
    {
        projectDir = "/somewhere/project/";
        projectFilePath = "/somewhere/project/p.uiprj";
        compileDateTime = QDateTime::currentDateTime();
        flashBlockSizeKB = 256;
        panelWidth = panelHeight = designWidth = designHeight = 480;
        screenRotation = 3;
        rotatedPageWidth = rotatedPageHeight = rotatedViceWidth = rotatedViceHeight = 100;
        languageIndex = 1;
        languageCount = 4;

        resetDesignerState();

        QCOMPARE(projectDir, QDir::currentPath() + "/");
        QVERIFY(projectDir.endsWith('/'));
        QVERIFY(projectFilePath.isEmpty());
        QVERIFY(!compileDateTime.isValid());
        QCOMPARE(flashBlockSizeKB, 0);
        QCOMPARE(panelWidth, 0);
        QCOMPARE(panelHeight, 0);
        QCOMPARE(designWidth, 0);
        QCOMPARE(designHeight, 0);
        QCOMPARE(int(screenRotation), 0);
        QCOMPARE(rotatedPageWidth, 0);
        QCOMPARE(rotatedPageHeight, 0);
        QCOMPARE(rotatedViceWidth, 0);
        QCOMPARE(rotatedViceHeight, 0);
        QCOMPARE(languageIndex, 0);
        QCOMPARE(languageCount, 1);
    }
};

QTEST_GUILESS_MAIN(TestDesignerState)
#include "tst_designerstate.moc"
