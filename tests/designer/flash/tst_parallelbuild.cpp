// The page pictures are converted on several threads: the picture part file and the whole
// image must come out byte for byte as a build on one thread makes them, whatever order the
// conversions finish in (pictures of very different sizes, repeats, colour pages, a picture
// with alpha, a missing one), whether they were converted ahead of the part or by it, and
// the bytes a part builder hands the assembly must be the bytes of its file.
#include "buildfixture.h"
#include "designer/flash/picturepart.h"
#include "designer/flash/resourcebuilders.h"
#include "designer/common/resourcelist.h"
#include "designer/project/projectsettings.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"
#include "tests/designer/flash/partfixtures.h"
#include "tests/support/flashimagereader.h"

#include <QtTest>

using namespace kestrune;
using namespace pelmora;
namespace fx = partfixture;

namespace {

// Page backgrounds: a large picture first, so later small ones finish before it.
const QStringList kBackgrounds = {
    QStringLiteral("big.png"),   QStringLiteral("small.png"), QStringLiteral("RGBColor(10,20,30)"),
    QStringLiteral("alpha.png"), QStringLiteral("big.png"),   QStringLiteral("bands.png"),
    QStringLiteral("gone.png"),  QStringLiteral("wide.png"),  QStringLiteral("small.png"),
    QStringLiteral("tall.png"),  QStringLiteral("RGBColor(255,255,255)"), QStringLiteral("last.png"),
};

}  // namespace

class TestParallelBuild : public QObject
{
    Q_OBJECT
private:
    buildtest::Project m_p;

    QString project() const { return m_p.dir.path() + QLatin1Char('/'); }

    BuildOptions options(int chipType, bool zip, int rotation, int threads)
    {
        BuildOptions o = m_p.options();
        o.chipType = chipType;
        o.rotation = rotation;
        o.threads = threads;
        auto settings = std::make_shared<ProjectSettings>();
        settings->checkBox_PageImageZip = zip;
        o.projectSettings = settings;
        return o;
    }

    // The picture part built straight by its builder: its file, and the bytes its result
    // carries for the assembly.
    struct PicturePart {
        QByteArray file;
        QByteArray carried;
        PartResult result;
    };
    PicturePart buildPart(int chipType, bool zip, int rotation, quint32 start, int threads)
    {
        PartContext c;
        c.projectDir = project();
        c.startAddress = start;
        StringListLog log;
        c.log = &log;
        c.codec.screenRotation = quint8(rotation);
        c.codec.chipTypeIndex = chipType;
        c.chipIndex = chipType;
        PicturePartOptions o;
        o.icTypeIndex = chipType;
        o.pageImageZip = zip;
        o.panelWidth = 800;
        o.panelHeight = 480;
        o.threads = threads;
        PicturePart part;
        part.result = buildPictureAll(c, kBackgrounds, o);
        part.file = buildtest::fileBytes(project() + QStringLiteral("Picture/picture_all.bin"));
        for (const QByteArray &piece : part.result.bytes)
            part.carried += piece;
        return part;
    }

private slots:
    void initTestCase()
    {
        fx::savePng(fx::noise(400, 240), project() + "Picture/big.png");
        fx::savePng(fx::noise(3, 5), project() + "Picture/small.png");
        fx::savePng(fx::withAlpha(20, 10), project() + "Picture/alpha.png");
        fx::savePng(fx::bands(64, 32), project() + "Picture/bands.png");
        fx::savePng(fx::noise(321, 7), project() + "Picture/wide.png");
        fx::savePng(fx::noise(9, 150), project() + "Picture/tall.png");
        fx::savePng(fx::allColours(), project() + "Picture/last.png");
        QStringList pages;
        for (int i = 0; i < kBackgrounds.size(); ++i) {
            const QString id = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            const QString &bg = kBackgrounds.at(i);
            pages << (bg.startsWith(QLatin1String("RGBColor")) ? QStringLiteral("Page") + id + QStringLiteral(":;P;") + bg + QLatin1Char(';')
                                                               : QStringLiteral("Page") + id + QLatin1Char(':') + bg + QStringLiteral(";P;RGBColor(0,0,0);"));
            m_p.writePage(id, {buildtest::pageHeaderLine(id), buildtest::numberLine(0, 10, 10, 0x200 + i)});
        }
        m_p.session.pageInfoList = pages;
        QCOMPARE(pageBackgroundList(pages), kBackgrounds);
        m_p.session.fillPageTable();
        m_p.session.currentPageIndex = 0;
    }

    void pictureFileOnThreads_data()
    {
        QTest::addColumn<int>("chipType");
        QTest::addColumn<bool>("zip");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<quint32>("start");
        QTest::newRow("plain, even start") << 0 << false << 0 << 0x1000u;
        QTest::newRow("plain, odd start: a lead byte") << 0 << false << 0 << 0x1001u;
        QTest::newRow("zip, quarter turn") << 4 << true << 1 << 0x2003u;
        // The model-3 boundary inside the pictures: items behind it move there, 0xFF in front.
        QTest::newRow("model 3 across its boundary") << 3 << false << 0 << model3Boundary - 200000u;
    }

    void pictureFileOnThreads()
    {
        QFETCH(int, chipType);
        QFETCH(bool, zip);
        QFETCH(int, rotation);
        QFETCH(quint32, start);
        const PicturePart one = buildPart(chipType, zip, rotation, start, 1);
        QVERIFY(one.result.ok);
        QCOMPARE(one.result.count, quint32(kBackgrounds.size()));
        QVERIFY(one.file.size() > 400 * 240 * 2);
        QCOMPARE(one.carried, one.file);
        QCOMPARE(qint64(one.file.size()), one.result.fileSize);
        for (const int threads : {2, 5, 0}) {
            const PicturePart many = buildPart(chipType, zip, rotation, start, threads);
            QVERIFY(many.result.ok);
            QCOMPARE(many.result.tableAddress, one.result.tableAddress);
            QCOMPARE(many.file, one.file);
            QCOMPARE(many.carried, many.file);
        }
        // The table: repeats share the first page's data, the missing picture has none.
        const auto entry = [&](int page) {
            const int at = int(one.result.tableAddress - start) + parts::kPictureDescriptorSize * page;
            return parts::readPictureEntry(reinterpret_cast<const uchar *>(one.file.constData()) + at);
        };
        QCOMPARE(entry(4).address, entry(0).address);
        QCOMPARE(entry(8).address, entry(1).address);
        QCOMPARE(entry(6).length, 0u);
        QCOMPARE(int(entry(3).format), int(picture::Softpng));
        const parts::PictureEntry last = entry(11);
        QCOMPARE(qint64(last.address) + last.length - start, qint64(one.file.size()));
    }

    // Conversions started ahead are handed over only for the very jobs and settings they
    // were started with, and only once.
    void conversionsStartedAhead()
    {
        PartContext c;
        c.projectDir = project();
        PicturePartOptions o;
        const QVector<PictureJob> jobs = pagePictureJobs(c, kBackgrounds, o);
        QCOMPARE(jobs.size(), 8);  // each distinct picture once, no colour page
        const QVector<ConvertedPicture> direct = convertPictureJobs(c.codec, jobs, 1);

        PictureConversions ahead(c.codec, jobs);
        QVector<ConvertedPicture> taken;
        PictureCodecSettings turned = c.codec;
        turned.screenRotation = 1;
        QVERIFY(!ahead.take(turned, jobs, &taken));
        QVERIFY(!ahead.take(c.codec, jobs.mid(1), &taken));
        QVector<PictureJob> asked = jobs;
        asked[2].request = picture::RGB565Zip;
        QVERIFY(!ahead.take(c.codec, asked, &taken));
        QVERIFY(taken.isEmpty());
        QVERIFY(ahead.take(c.codec, jobs, &taken));
        QCOMPARE(taken.size(), direct.size());
        for (int i = 0; i < direct.size(); ++i) {
            QCOMPARE(taken.at(i).bytes, direct.at(i).bytes);
            QCOMPARE(taken.at(i).entry.format, direct.at(i).entry.format);
            QCOMPARE(taken.at(i).entry.width, direct.at(i).entry.width);
            QCOMPARE(taken.at(i).error, direct.at(i).error);
        }
        QVERIFY(!ahead.take(c.codec, jobs, &taken));
    }

    void imageOnThreads_data()
    {
        QTest::addColumn<int>("chipType");
        QTest::addColumn<bool>("zip");
        QTest::addColumn<int>("rotation");
        QTest::newRow("plain") << 3 << false << 0;
        QTest::newRow("zip, half turn") << 4 << true << 2;
    }

    void imageOnThreads()
    {
        QFETCH(int, chipType);
        QFETCH(bool, zip);
        QFETCH(int, rotation);
        const BuildResult single = m_p.build(options(chipType, zip, rotation, 1));
        QVERIFY2(single.ok, qPrintable(single.failures.join('\n')));
        const QByteArray one = m_p.image();
        QCOMPARE(qint64(one.size()), single.imageSize);
        const flash::FlashImageReader r(one);
        QVERIFY(r.checkFieldsValid());
        QCOMPARE(r.word(flash::PictureCount), quint32(kBackgrounds.size()));
        QVERIFY(!QFile::exists(m_p.path(QStringLiteral("Pelmora_Flash.tmp"))));
        for (const int threads : {3, 0}) {
            const BuildResult result = m_p.build(options(chipType, zip, rotation, threads));
            QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
            QCOMPARE(m_p.image(), one);
        }
        // Without the pictures converted ahead the part converts them itself: the same image.
        BuildOptions unstartedOptions = options(chipType, zip, rotation, 0);
        unstartedOptions.replacedParts[flash::PartSlot::Picture].build = buildPicturePart;
        const BuildResult unstarted = m_p.build(unstartedOptions);
        QVERIFY2(unstarted.ok, qPrintable(unstarted.failures.join('\n')));
        QCOMPARE(m_p.image(), one);
        // The picture part in the image is the part file its builder makes on its own.
        const quint32 partStart = r.word(flash::PicturePartStart);
        const PicturePart part = buildPart(chipType, zip, rotation, partStart, 1);
        QVERIFY(part.result.ok);
        QCOMPARE(r.bytesAt(partStart, quint64(part.file.size())), part.file);
    }
};

QTEST_MAIN(TestParallelBuild)
#include "tst_parallelbuild.moc"
