// A project with pictures (plain and zip), icons, a gif, a sound made by Sondrel's
// conversion and constant texts in two languages built through the build driver: the
// reader finds each part at its directory word, the pictures decode back to their
// sources, the settings block's check pair verifies, and the image does not depend on the
// run or on the number of threads.
#include "buildfixture.h"
#include "designer/common/valuetext.h"
#include "designer/project/projectsettings.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"
#include "shared/settingsblock.h"
#include "tests/designer/flash/partfixtures.h"
#include "tests/designer/flash/soundfixture.h"
#include "tests/support/flashimagereader.h"

#include <QtTest>

using namespace kestrune;
using namespace pelmora;
namespace fx = partfixture;

namespace {

// Reads the picture descriptor at address. When bytesAt returns fewer bytes than a descriptor, a
// default-built entry comes back instead of a read of short data.
parts::PictureEntry pictureAt(const flash::FlashImageReader &r, quint64 address)
{
    const QByteArray b = r.bytesAt(address, parts::kPictureDescriptorSize);
    return b.size() == parts::kPictureDescriptorSize ? parts::readPictureEntry(reinterpret_cast<const uchar *>(b.constData()))
                                                     : parts::PictureEntry();
}

// Reads a 32-bit value at byte offset at, in the byte order flash::getU32 uses.
quint32 u32(const QByteArray &b, int at) { return flash::getU32(reinterpret_cast<const uchar *>(b.constData()) + at); }

}  // namespace

class TestResourceDriver : public QObject
{
    Q_OBJECT
private:
    // The project, its fixture files and its image persist across the test slots; initTestCase
    // fills the project once.
    buildtest::Project m_p;
    QByteArray m_sound;
    // The two page pictures are kept so that decoded pixels can be compared with their sources.
    QImage m_bands = fx::bands(40, 30);
    QImage m_noise = fx::allColours();

    // Every build uses the same options apart from the thread count, so images from different
    // counts can be compared byte for byte.
    BuildOptions options(int threads)
    {
        BuildOptions o = m_p.options();
        o.chipType = 4;  // page pictures may be zipped
        o.languageCountText = QStringLiteral("2");
        o.threads = threads;
        auto settings = std::make_shared<ProjectSettings>();
        settings->checkBox_PageImageZip = true;
        o.projectSettings = settings;
        return o;
    }

    QByteArray buildImage(int threads)
    {
        const BuildResult result = m_p.build(options(threads));
        // A failed build returns an empty array, which callers check for, and the failures and
        // pane lines are printed to show why.
        if (!result.ok)
            qWarning() << result.failures << m_p.pane.lines;
        return result.ok ? m_p.image() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        const QString project = m_p.dir.path() + QLatin1Char('/');
        fx::savePng(m_bands, project + "Picture/bands.png");
        fx::savePng(m_noise, project + "Picture/noise.png");
        fx::savePng(fx::noise(4, 4), project + "Icon/0000_zero.png");
        fx::savePng(fx::bands(6, 4), project + "Icon/0001_one.png");
        test::writeFixture(project, "Gif/0000_anim.gif", fx::onePixelGif());
        // There is one constant text row: number 1, then for each of two languages its text,
        // colour and one more field, with the texts written as hex through utf8ToHexText.
        test::writeFixture(project, "Constant_text.csv",
                           "1," + utf8ToHexText("Hi").toUtf8() + ",0XFF0000,0," + utf8ToHexText("Hej").toUtf8()
                               + ",0X00FF00,0\n");
        // Four samples go through the sound conversion, and the resulting bytes are what the image
        // must hold unchanged.
        m_sound = soundfixture::soundBin({100, -100, 2000, -2000});
        QVERIFY(!m_sound.isEmpty());
        test::writeFixture(project, "WavBin/0000_Wav_beep.bin", m_sound);

        // There are two pages, each with one page picture: bands.png on the first and noise.png on
        // the second.
        m_p.session.pageInfoList = QStringList{QStringLiteral("Page0001:bands.png;P;RGBColor(0,0,0);"),
                                               QStringLiteral("Page0002:noise.png;P;RGBColor(0,0,0);")};
        m_p.session.fillPageTable();
        m_p.session.currentPageIndex = 0;
        // The icon widget refers to 0000_zero.png and 0001_one.png, so both icons are in use.
        m_p.writePage(QStringLiteral("0001"),
                      {buildtest::pageHeaderLine(QStringLiteral("0001")),
                       QStringLiteral("gif_0:0xFFFF,0,0xFFFF,0,0,0,1,1,0,0,1,10,0000_anim.gif,RGB565,Run,gif0,0,"
                                      "0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,"
                                      "0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,Disable,0xFFFF,0;"),
                       QStringLiteral("icon_0:0xFFFF,0,0x0010,2,10,10,4,4,0000_zero.png,0001_one.png,RGB565,0,0,1,"
                                      "icon0,Disable,0xFFFF,0;")});
        m_p.writePage(QStringLiteral("0002"), {buildtest::pageHeaderLine(QStringLiteral("0002"))});
    }

    void everyPartAtItsDirectoryWord()
    {
        const QByteArray image = buildImage(0);
        QVERIFY(!image.isEmpty());
        const flash::FlashImageReader r(image);
        QVERIFY(r.checkFieldsValid());

        // The check pair is verified against the session's projectStamp.
        QVERIFY(settingsBlockVerifies(r.configBlock(), m_p.session.projectStamp));
        const DeviceSettings device = settingsBlockFields(r.configBlock());
        // Model index 4 follows chipType 4, and the language count follows the text "2".
        QCOMPARE(device.modelIndex, 4);
        QCOMPARE(device.languageCount, 2);

        // Sound: its table at the start word, Sondrel's bytes behind it.
        QVERIFY(r.partPresent(flash::PartSlot::Sound));
        QCOMPARE(r.word(flash::SoundCount), 1u);
        const parts::AddressCount sound = parts::readAddressCount(
            reinterpret_cast<const uchar *>(r.bytesAt(r.word(flash::SoundPartStart), 8).constData()));
        // The sound entry's count serves as the byte length of the stored sound.
        QCOMPARE(r.bytesAt(sound.address, sound.count), m_sound);

        // Gif: the one-pixel animation the gif widget uses.
        QCOMPARE(r.word(flash::GifCount), 1u);
        const parts::AddressCount gif = parts::readAddressCount(
            reinterpret_cast<const uchar *>(r.bytesAt(r.word(flash::GifPartStart), 8).constData()));
        QCOMPARE(gif.count, 1u);
        picture::GifFrameDescriptor frame;
        QVERIFY(picture::parseGifFrameDescriptor(r.bytesAt(gif.address, 16), 0, &frame));
        QCOMPARE(int(frame.width), 1);

        // Page pictures: the zip one and the one that stays plain both decode exactly.
        QCOMPARE(r.word(flash::PictureCount), 2u);
        const quint32 pictures = r.word(flash::PicturePartStart);
        const parts::PictureEntry bands = pictureAt(r, pictures);
        QCOMPARE(int(bands.format), int(picture::RGB565Zip));
        QVector<std::uint16_t> pixels;
        QCOMPARE(picture::decodeZipPicture(r.bytesAt(bands.address, bands.length), bands.width, &pixels),
                 picture::ZipDecodeResult::Ok);
        QCOMPARE(QVector<quint16>(pixels.begin(), pixels.end()), fx::expectedWords(m_bands, false));
        const parts::PictureEntry noise = pictureAt(r, pictures + parts::kPictureDescriptorSize);
        QCOMPARE(int(noise.format), int(picture::RGB565));
        QCOMPARE(fx::wordsOf(r.bytesAt(noise.address, noise.length)), fx::expectedWords(m_noise, false));

        // Icons: both used by the icon widget, in two language blocks.
        QCOMPARE(r.word(flash::IconCount), 2u);
        const quint32 icons = r.word(flash::IconPartStart);
        // Descriptor 1 is icon 0001. Descriptor 3 is the same icon in the second language block
        // and points at the same bytes, so its pixels are stored once.
        const parts::PictureEntry one = pictureAt(r, icons + parts::kPictureDescriptorSize);
        QCOMPARE(int(one.format), 0);
        QCOMPARE(fx::wordsOf(r.bytesAt(one.address, one.length)), fx::expectedWords(fx::bands(6, 4), false));
        QCOMPARE(pictureAt(r, icons + 3 * parts::kPictureDescriptorSize).address, one.address);

        // Constant texts: one number, one text per language.
        QCOMPARE(r.word(flash::ConstantTextCount), 1u);
        // The table holds one 32-bit address per language, and each record has a 6-byte header
        // before the text, so "Hi" needs 8 bytes and "Hej" 9.
        const QByteArray table = r.bytesAt(r.word(flash::ConstantTextStart), 8);
        QCOMPARE(r.bytesAt(u32(table, 0), 6 + 2).mid(6), QByteArray("Hi"));
        QCOMPARE(r.bytesAt(u32(table, 4), 6 + 3).mid(6), QByteArray("Hej"));
    }

    // Two builds with thread count 0 and one with thread count 1 must all give the same bytes.
    void buildsAreByteIdentical()
    {
        const QByteArray first = buildImage(0);
        QVERIFY(!first.isEmpty());
        QCOMPARE(buildImage(0), first);
        QCOMPARE(buildImage(1), first);
    }
};

QTEST_MAIN(TestResourceDriver)
#include "tst_resourcedriver.moc"
