// Every input of the fuzz corpus (the seeds and every input that once crashed a reader)
// put through the same entry the fuzz program of its target calls. A crash, a sanitizer
// report (SANITIZE builds) or a hang here is a reader that fails on that input again.
#include "fuzz/entries.h"

#include "designer/flash/elementcompilers.h"
#include "designer/kinds/kinds.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/window/imagefile.h"
#include "shared/flashimage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using pelmora::fuzz::Entry;
using pelmora::fuzz::Target;

namespace {

QString corpusFolder()
{
    return qEnvironmentVariable("PELMORA_SOURCE_DIR") + QStringLiteral("/fuzz/corpus");
}

// A data row for every seed of the target, with its bytes.
void seedRows(const char *target)
{
    QTest::addColumn<QByteArray>("input");
    const QDir folder(corpusFolder() + QLatin1Char('/') + QLatin1String(target));
    for (const QString &name : folder.entryList({QStringLiteral("seed_*")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

}  // namespace

class TestFuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir(corpusFolder()).exists(), qPrintable(corpusFolder()));
        pelmora::fuzz::prepare();
    }

    // Each target has seeds, and each corpus folder belongs to a target (a folder with a
    // misspelt name would never be replayed).
    void corpusFolders()
    {
        QStringList names;
        for (const Target &target : pelmora::fuzz::targets()) {
            names.append(QString::fromLatin1(target.name));
            const QDir folder(corpusFolder() + QLatin1Char('/') + QLatin1String(target.name));
            QVERIFY2(!folder.entryList({QStringLiteral("seed_*")}, QDir::Files).isEmpty(), target.name);
        }
        for (const QString &folder : QDir(corpusFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(names.contains(folder), qPrintable(folder + QStringLiteral(": no fuzz target of this name")));
        QVERIFY(pelmora::fuzz::entryOf(QStringLiteral("no_such_target")) == nullptr);
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const Target &target : pelmora::fuzz::targets()) {
            const QDir folder(corpusFolder() + QLatin1Char('/') + QLatin1String(target.name));
            for (const QString &file : folder.entryList(QDir::Files, QDir::Name)) {
                const QString row = QLatin1String(target.name) + QLatin1Char('/') + file;
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(target.name) << folder.filePath(file);
            }
        }
    }

    // The images of emulator_run's seeds (after the 16 script bytes) pass the settings
    // check and start the engine, so that fuzzing from them reaches the frame loop.
    void emulatorRunSeedsStart_data() { seedRows("emulator_run"); }
    void emulatorRunSeedsStart()
    {
        QFETCH(QByteArray, input);
        const QByteArray image = input.mid(16);
        QVERIFY(vimbrel::settingsBlockGenuine(image));
        vimbrel::elements::prepareForImage();
        vimbrel::engine.flashImage = image;
        int frames = 0;
        vimbrel::FrameOutput output;
        output.frame = [&frames](const QImage &) { ++frames; };
        QVERIFY(vimbrel::engineStartUp(output, QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0))));
        vimbrel::runFrame(output);
        QVERIFY(frames > 0);
    }

    // Every widget line of kind_lines' seeds is a line of a built kind that compiles to an
    // element, so that fuzzing from them reaches the element compilers.
    void kindLineSeedsCompile_data() { seedRows("kind_lines"); }
    void kindLineSeedsCompile()
    {
        QFETCH(QByteArray, input);
        int widgets = 0;
        std::vector<uchar> element(pelmora::flash::kElementScratchSize);
        for (const QString &line : QString::fromUtf8(input).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("Page:")))
                continue;
            const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
            QVERIFY2(match.kind, qPrintable(line));
            const kestrune::KindBuildOps *ops = kestrune::kindBuildOps(match.kind->prefix);
            QVERIFY2(ops && ops->compilePage, qPrintable(line));
            pelmora::elements::ParameterArea area;
            kestrune::CompileContext context;
            context.area = &area;
            context.pagePictureWidth = 800;
            context.pagePictureHeight = 480;
            QVERIFY2(ops->compilePage(element.data(), line, context) > 0, qPrintable(line));
            ++widgets;
        }
        QVERIFY(widgets > 0);
    }

    // The seeds start fuzzing from every kind: kind_lines' seeds hold lines of all 32 kinds,
    // and so do the pages of project_open's saved project, among them a keyboard page, the
    // page a sliding menu goes to and a pop-up box's page.
    void seedsHoldEveryKind_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("kind_lines") << "kind_lines";
        QTest::newRow("project_open") << "project_open";
    }
    void seedsHoldEveryKind()
    {
        QFETCH(QString, target);
        QSet<QString> kinds;
        const QDir folder(corpusFolder() + QLatin1Char('/') + target);
        for (const QString &name : folder.entryList({QStringLiteral("seed_*")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Line by line: the saved project's pictures hold zero bytes, where a conversion of
            // the whole file would stop.
            for (const QByteArray &bytes : file.readAll().split('\n')) {
                const QString line = QString::fromUtf8(bytes.trimmed());
                const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
                if (match.kind && line.startsWith(QLatin1String(match.kind->prefix)))
                    kinds.insert(QLatin1String(match.kind->prefix));
            }
        }
        QStringList missing;
        for (const kestrune::KindDescriptor *kind : kestrune::kindTable()) {
            if (!kinds.contains(QLatin1String(kind->prefix)))
                missing << QLatin1String(kind->prefix);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // The picture readers' target leaves out pictures over 4 million pixels by the size the
    // content announces in the format it is in, whatever the name the first byte gives it:
    // a GIF of a tiny frame on a huge screen, named "picture.jpg", would hold a run for
    // seconds in Qt's GIF decoder. A GIF announces the area its frames cover, screen or
    // not. Content in no format the readers take announces nothing.
    void pictureSizesComeFromTheContent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("pixels");
        // A 2 x 1 frame on a screen of 9730 x 9600.
        const QByteArray hugeScreenGif = QByteArray::fromHex("474946383961 0226 8025 80 00 00 FF0000 0000FF"
                                                             "2C 0000 0000 0200 0100 00 02 02 440A 00 3B");
        QTest::newRow("gif, huge screen") << hugeScreenGif << 9730.0 * 9600.0;
        // A 2 x 1 frame at left 9000, top 8000 of a 16 x 16 screen: Qt decodes it onto the
        // 9002 x 8001 pixels the frame reaches.
        const QByteArray farFrameGif = QByteArray::fromHex("474946383961 1000 1000 80 00 00 FF0000 0000FF"
                                                           "2C 2823 401F 0200 0100 00 02 02 440A 00 3B");
        QTest::newRow("gif, frame far outside its screen") << farFrameGif << 9002.0 * 8001.0;
        const auto written = [](const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImage(7, 9, QImage::Format_RGB32).save(&buffer, format);
            return bytes;
        };
        QTest::newRow("png") << written("PNG") << 63.0;
        QTest::newRow("jpeg") << written("JPEG") << 63.0;
        QTest::newRow("bmp") << written("BMP") << 63.0;
        QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"9000\"/>")
                             << 0.0;
    }

    void pictureSizesComeFromTheContent()
    {
        QFETCH(QByteArray, file);
        QFETCH(double, pixels);
        QCOMPARE(pelmora::fuzz::announcedPixels(file), pixels);
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        const Entry entry = pelmora::fuzz::entryOf(target);
        QVERIFY(entry);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        QCOMPARE(entry(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())), 0);
    }
};

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzz_corpus.moc"
