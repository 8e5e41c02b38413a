// The double-click editors of the data and media kinds (autoVar, curve, camera, video, wav)
// through the real window, offscreen, with the dialogs scripted: the rows they switch on
// stand where each kind's table puts them, each editor writes its answer and applies it,
// the curve's channel becomes its number, the curve colour starts from the work record, the
// sound file's filter follows the last build's controller model, and rows without an editor
// open nothing.
#include "tests/designer/window/texteditorsfixture.h"

#include "designer/common/colors.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"
#include "designer/project/projectsettings.h"
#include "designer/window/roweditors_media.h"

#include <QStandardItemModel>

using namespace kestrune;
using namespace texteditorstest;
using pelmora::dialogs::Kind;

namespace {

// Maps an add name to its kind descriptor by exact match. Any name other than the four listed
// falls through to the wav descriptor, so "Wav" and an unknown name both get wavKind. The tests
// use it both to build a kind's table directly and to check the prefix of the name the window
// gives a new widget.
const KindDescriptor *kindNamed(const QString &addName)
{
    if (addName == "AutoVar")
        return &autoVarKind;
    if (addName == "Curve")
        return &curveKind;
    if (addName == "Camera")
        return &cameraKind;
    if (addName == "Video")
        return &videoKind;
    return &wavKind;
}

}  // namespace

class TestRowEditorsMedia : public QObject
{
    Q_OBJECT

private slots:
    // The build model index is reset before and after every test so each starts as before any
    // build. mediaFilePicks sets it by hand, and aBuildTakesTheControllerModel expects it to be 0
    // until the build runs.
    void init() { resetBuildModelIndex(); }
    void cleanup() { resetBuildModelIndex(); }

    // Each row pairs table rows with the key expected in column 0 there. These are the rows that
    // rowAnswerIsWrittenAndApplied and mediaFilePicks double-click, so a key that moves makes
    // those tests edit the wrong row.
    void editedRowsStandWhereTheTablePutsThem_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<QVector<int>>("rows");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("autoVar") << "AutoVar" << QVector<int>{14, 17, 18}
                                 << QStringList{"dataType", "gradation", "reportToHost"};
        QTest::newRow("curve") << "Curve" << QVector<int>{8, 9, 12} << QStringList{"lineColor", "channel", "direction"};
        QTest::newRow("camera") << "Camera" << QVector<int>{15} << QStringList{"defaultState"};
        QTest::newRow("video") << "Video" << QVector<int>{6, 8} << QStringList{"videoID", "mode"};
        QTest::newRow("wav") << "Wav" << QVector<int>{5, 6} << QStringList{"wavID", "repeat"};
    }

    void editedRowsStandWhereTheTablePutsThem()
    {
        QFETCH(QString, addName);
        QFETCH(QVector<int>, rows);
        QFETCH(QStringList, keys);
        QStandardItemModel model;
        // The table is filled straight from the descriptor, without a window, so only the kind's
        // own table layout is checked here.
        kindNamed(addName)->paramTable(&model, 0);
        // The key cell is trimmed and its single quotes removed before comparing, so a cell
        // reading " 'dataType'" still matches "dataType".
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(model.index(rows[i], 0).data().toString().trimmed().remove(QLatin1Char('\'')), keys[i]);
    }

    void rowAnswerIsWrittenAndApplied_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("cell");
        QTest::newRow("autoVar dataType") << "AutoVar" << 14 << "uint" << "uint";
        QTest::newRow("autoVar gradation") << "AutoVar" << 17 << "-" << "-";
        QTest::newRow("autoVar reportToHost") << "AutoVar" << 18 << "Enable" << "Enable";
        QTest::newRow("curve channel 10") << "Curve" << 9 << "Channel10" << "10";
        QTest::newRow("curve channel 3") << "Curve" << 9 << "Channel3" << "3";
        QTest::newRow("curve direction") << "Curve" << 12 << "L-R" << "L-R";
        QTest::newRow("camera defaultState") << "Camera" << 15 << "OFF" << "OFF";
        QTest::newRow("video mode") << "Video" << 8 << "RepeatPlay" << "RepeatPlay";
        QTest::newRow("wav repeat") << "Wav" << 6 << "Enable" << "Enable";
    }

    void rowAnswerIsWrittenAndApplied()
    {
        QFETCH(QString, addName);
        QFETCH(int, row);
        QFETCH(QString, picked);
        QFETCH(QString, cell);
        // A fresh window for each data row keeps scripted answers and work records from leaking
        // between rows.
        Window w;
        const QString name = w.add(qPrintable(addName));
        QVERIFY(name.startsWith(QLatin1String(kindNamed(addName)->prefix)));
        QVERIFY(!name.isEmpty());
        const QString lineBefore = w.line(name);

        // The queued cancel is used by the next dialog. The double-click must open exactly one
        // Menu dialog, and the widget's line must stay as it was.
        w.dialogs.answerCancel();  // a dismissed menu changes nothing
        w.doubleClick(row);
        QCOMPARE(w.dialogs.count(), 1);
        QCOMPARE(w.dialogs.last().kind, Kind::Menu);
        QCOMPARE(w.line(name), lineBefore);

        // The second answer picks a menu entry, which must be among the offered items. The cell
        // then holds the stored form. For the curve channel, "Channel10" is stored as "10" and
        // "Channel3" as "3"; other rows store the text as picked.
        w.dialogs.answerText(picked);
        w.doubleClick(row);
        QCOMPARE(w.dialogs.last().kind, Kind::Menu);
        QVERIFY(w.dialogs.last().request.items.contains(picked));
        QCOMPARE(w.cell(row), cell);
        QVERIFY(w.line(name) != lineBefore);
        // No answer is left queued, so the second double-click used exactly the one it was given.
        QVERIFY(!w.dialogs.pendingAnswers());
    }

    void curveColourStartsFromTheWorkRecord()
    {
        Window w;
        const QString name = w.add("Curve");
        const quint32 held = curve_workRecord.lineColor;
        // The cell shows something else than the record holds: the dialog starts from the record.
        w.window->parameterModel()->setItem(8, 1, new QStandardItem("0x123456"));
        w.dialogs.answerColor(QColor("#FF8000"));
        w.doubleClick(8);
        QCOMPARE(w.dialogs.last().kind, Kind::Color);
        QCOMPARE(w.dialogs.last().title, QString("Select Color"));
        QCOMPARE(w.dialogs.last().request.color, rgb888ToColor(held));
        // The picked #FF8000 is written to the cell as "0xFF8000" and into the record as the
        // number 0xFF8000.
        QCOMPARE(w.cell(8), QString("0xFF8000"));
        QCOMPARE(curve_workRecord.lineColor, quint32(0xFF8000));

        const QString lineBefore = w.line(name);
        // A cancelled colour dialog keeps both the line and the cell from the earlier pick.
        w.dialogs.answerCancel();
        w.doubleClick(8);
        QCOMPARE(w.line(name), lineBefore);
        QCOMPARE(w.cell(8), QString("0xFF8000"));
    }

    // The model column is the build model index in force when the file is picked. Wav offers
    // "file(*.bin)" for models 0 and 3 and "file(*mp3)" for model 5, while video keeps one filter.
    // A file name without the leading number, such as "beep.bin", leaves the cell empty.
    void mediaFilePicks_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("cell");
        QTest::newRow("wav before any build") << "Wav" << 5 << 0 << "WavBin" << "file(*.bin)" << "0007_beep.bin"
                                              << "0007_beep.bin";
        QTest::newRow("wav model 3") << "Wav" << 5 << 3 << "WavBin" << "file(*.bin)" << "0007_beep.bin"
                                     << "0007_beep.bin";
        QTest::newRow("wav model 5") << "Wav" << 5 << 5 << "WavBin" << "file(*mp3)" << "0012_song.mp3"
                                     << "0012_song.mp3";
        QTest::newRow("wav without id") << "Wav" << 5 << 0 << "WavBin" << "file(*.bin)" << "beep.bin" << "";
        QTest::newRow("video") << "Video" << 6 << 5 << "Video" << "file(*.mp4 *.avi)" << "0003_clip.mp4"
                               << "0003_clip.mp4";
        QTest::newRow("video without id") << "Video" << 6 << 0 << "Video" << "file(*.mp4 *.avi)" << "clip.mp4"
                                          << "";
    }

    void mediaFilePicks()
    {
        QFETCH(QString, addName);
        QFETCH(int, row);
        QFETCH(int, model);
        QFETCH(QString, folder);
        QFETCH(QString, filter);
        QFETCH(QString, file);
        QFETCH(QString, cell);
        Window w;
        const QString name = w.add(qPrintable(addName));
        QVERIFY(name.startsWith(QLatin1String(kindNamed(addName)->prefix)));
        // The index is set after the widget is added and before the double-click, in place of a
        // build having run with that model.
        buildModelIndex = model;
        // The answered path lies inside projectDir plus the folder, the same directory the dialog
        // is expected to open.
        w.dialogs.answerText(projectDir + folder + "/" + file);
        w.doubleClick(row);
        QCOMPARE(w.dialogs.last().kind, Kind::OpenFile);
        QCOMPARE(w.dialogs.last().request.filter, filter);
        QCOMPARE(w.dialogs.last().request.directory, projectDir + folder);
        QCOMPARE(w.cell(row), cell);
        const QString log = w.window->textEdit()->toPlainText();
        QCOMPARE(log.contains(file + " index error!"), cell.isEmpty());
        // The work record's ID field holds the same text as the cell, so a refused file leaves the
        // record's ID empty too.
        if (addName == "Wav")
            QCOMPARE(wav_workRecord.wavID, cell);
        else
            QCOMPARE(video_workRecord.videoID, cell);
    }

    // Each listed row has no double-click editor. wav row 1 is the X row, per the row names.
    void rowsWithoutAnEditorOpenNothing_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("row");
        QTest::newRow("autoVar address") << "AutoVar" << 1;
        QTest::newRow("autoVar write pair") << "AutoVar" << 19;
        QTest::newRow("curve maxData") << "Curve" << 13;
        QTest::newRow("camera direction") << "Camera" << 7;
        QTest::newRow("video progress") << "Video" << 7;
        QTest::newRow("wav X") << "Wav" << 1;
    }

    void rowsWithoutAnEditorOpenNothing()
    {
        QFETCH(QString, addName);
        QFETCH(int, row);
        Window w;
        const QString name = w.add(qPrintable(addName));
        QVERIFY(name.startsWith(QLatin1String(kindNamed(addName)->prefix)));
        const QString lineBefore = w.line(name);
        w.doubleClick(row);
        // No dialog is opened at all, and the line is unchanged, so nothing was written behind the
        // scenes.
        QCOMPARE(w.dialogs.count(), 0);
        QCOMPARE(w.line(name), lineBefore);
    }

    void aBuildTakesTheControllerModel()
    {
        Window w;
        w.add("Wav");
        ProjectSettings settings;
        // The project's ini is read into settings to learn which controller model a build should
        // copy.
        readProjectIni(w.window->projectSession(), settings);
        QVERIFY(settings.comboBox_ICType != 0);  // else the build could not be told from the start
        QCOMPARE(buildModelIndex, 0);
        // Only a build moves the index off 0, to the ini's comboBox_ICType.
        w.build();
        QCOMPARE(buildModelIndex, settings.comboBox_ICType);
    }
};

QTEST_MAIN(TestRowEditorsMedia)
#include "tst_roweditors_media.moc"
