// After resetDesignerState() the designer's units behave as at start-up, whatever an
// earlier project left behind: each case changes one value, shows that the change is
// seen by a unit that reads it, resets, and shows the unit back at its start-up answer.
#include "designer/common/blocksize.h"
#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "designer/common/pictureconvert.h"
#include "designer/kinds/kindsupport.h"
#include "designer/project/projectsettings.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace kestrune;

namespace {
using Step = std::function<void()>;
using Probe = std::function<QString()>;

// Formats an unsigned value so every probe can return a QString.
QString number(quint64 value) { return QString::number(value); }
}  // namespace

// Registers the callback types so they can be test-data columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Probe)

class TestDesignerState : public QObject
{
    Q_OBJECT
private:
    // One temporary folder is shared by all rows and lives as long as the test object.
    QTemporaryDir dir;

private slots:
    void init() { resetDesignerState(); }
    // Resets again after each test, so no changed value reaches a later test.
    void cleanup() { resetDesignerState(); }

    void resetUndoesWhatAProjectLeft_data()
    {
        QTest::addColumn<Step>("change");
        QTest::addColumn<Probe>("probe");
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + "/";
        // At 256 KB, roundUpToBlock(1) gives 262144, which differs from the start-up answer.
        QTest::newRow("flash block size") << Step([] { flashBlockSizeKB = 256; })
                                          << Probe([] { return number(quint64(roundUpToBlock(1))); });
        QTest::newRow("design size") << Step([] { designWidth = designHeight = 480; }) << Probe([] {
            const QSize shown = shownPageSize();
            return QString("%1x%2").arg(shown.width()).arg(shown.height());
        });
        // Rotation 3 is expected to turn the 2×1 image into 1×2, while the start-up setting gives
        // a different shape.
        QTest::newRow("screen rotation") << Step([] { screenRotation = 3; }) << Probe([] {
            const QImage turned = turnedByScreenRotation(QImage(2, 1, QImage::Format_ARGB32));
            return QString("%1x%2").arg(turned.width()).arg(turned.height());
        });
        // The probe writes one constant-text row and counts the returned entries, a count that
        // depends on languageCount.
        QTest::newRow("language count") << Step([] { languageCount = 4; }) << Probe([folder] {
            QFile file(folder + "Constant_text.csv");
            if (!file.open(QIODevice::WriteOnly) || file.write("1,0x000000,0,a\n") < 0)
                return QString("no fixture");
            file.close();
            return number(quint64(readConstantTextRows(file.fileName()).size()));
        });
        QTest::newRow("project file") << Step([folder] { projectFilePath = folder + "p.uiprj"; })
                                      << Probe([] { return QString::number(writeProjectIni(ProjectSettings())); });
        // A fixed stamp makes the probe look for its exact formatted text in the project bytes.
        QTest::newRow("build time stamp")
            << Step([] { compileDateTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)); }) << Probe([] {
                   QDateTime stamp = compileDateTime;
                   return QString::number(
                       projectIniBytes(ProjectSettings(), stamp).contains("compileDateTime:2001-02-03 04:05:06"));
               });
    }
    void resetUndoesWhatAProjectLeft()
    {
        QFETCH(Step, change);
        QFETCH(Probe, probe);
        // init has already reset the state, so this first answer is the start-up one.
        const QString atStart = probe();
        change();
        // If the change were not visible, matching the start-up answer after the reset would prove
        // nothing.
        QVERIFY2(probe() != atStart, "the changed value is not seen");
        resetDesignerState();
        QCOMPARE(probe(), atStart);
    }

    void projectFolderStartsAsTheWorkingFolder()
    {
        projectDir = "/somewhere/project/";
        resetDesignerState();
        // After a reset, the project folder is the current working folder with a trailing slash.
        QCOMPARE(projectDir, QDir::currentPath() + "/");
    }
};

QTEST_MAIN(TestDesignerState)
#include "tst_designerstate.moc"
