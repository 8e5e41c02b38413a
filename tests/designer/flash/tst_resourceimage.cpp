// A project with every kind of resource built part by part into one image: each part is
// found at its directory word, each picture decodes back to its source, the sound is the
// one Sondrel made, the constant texts of both languages are where the table says, and
// the settings block's check pair verifies. The picture part built on several threads is
// byte-identical to a one-thread build.
#include "designer/flash/buildsettings.h"
#include "designer/flash/constanttextpart.h"
#include "designer/flash/gifpart.h"
#include "designer/flash/iconpart.h"
#include "designer/flash/needleframes.h"
#include "designer/flash/picturepart.h"
#include "designer/flash/wavpart.h"
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/buildstorage.h"
#include "designer/project/projectsettings.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"
#include "shared/settingsblock.h"
#include "shared/swiperecord.h"
#include "tests/designer/flash/partfixtures.h"
#include "tests/designer/flash/soundfixture.h"
#include "tests/support/flashimagereader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using namespace pelmora;
namespace fx = partfixture;

namespace {

// The sound table is expected exactly at this address, and each later part's position follows from
// the ones before it.
constexpr quint32 kFirstPart = 0x10181;  // odd, so the picture and gif parts show their pad byte

// ok starts true and is ANDed with every part builder's result and the needle step, so one failure
// makes the whole build fail. log holds the collected log lines for the failure message.
struct BuiltImage {
    QByteArray image;
    QByteArray soundBytes;
    QVector<NeedleAnimation> animations;
    QStringList log;
    bool ok = true;
};

// Reads a little-endian 32-bit value at byte offset at. The caller must make sure b holds at least
// at + 4 bytes; the 24-byte text table read below uses offsets up to 20.
quint32 u32(const QByteArray &b, quint64 at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// When the reader returns fewer bytes than one descriptor, for example at an address past the
// image end, a default-constructed entry comes back instead of a partial read.
parts::PictureEntry pictureAt(const flash::FlashImageReader &r, quint64 address)
{
    const QByteArray b = r.bytesAt(address, parts::kPictureDescriptorSize);
    return b.size() == parts::kPictureDescriptorSize ? parts::readPictureEntry(reinterpret_cast<const uchar *>(b.constData()))
                                                     : parts::PictureEntry();
}

}  // namespace

// initTestCase writes the project once; each test then calls build() to assemble a fresh image
// from it and checks parts through FlashImageReader.
class TestResourceImage : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_project;
    // Kept in memory so decoded pixels can be compared with these sources: bands for the zipped
    // page, noise for the plain page and alpha for the page with transparency.
    QImage m_bands = fx::bands(40, 30);
    QImage m_noise = fx::allColours();
    QImage m_alpha = fx::withAlpha(8, 6);

    // No file numbered 0002 is written, so icon 2 has no picture. The subfolder copy of
    // 0001_one.png is the second language's icon 1.
    void makeProject()
    {
        m_project = m_dir.path() + QStringLiteral("/project/");
        fx::savePng(m_bands, m_project + "Picture/bands.png");
        fx::savePng(m_noise, m_project + "Picture/noise.png");
        fx::savePng(m_alpha, m_project + "Picture/alpha.png");
        fx::savePng(fx::noise(4, 4), m_project + "Icon/0000_zero.png");
        fx::savePng(fx::bands(6, 4), m_project + "Icon/0001_one.png");
        fx::savePng(fx::withAlpha(4, 12), m_project + "Icon/0003_needle.png");
        fx::savePng(fx::bands(6, 4).mirrored(true, false), m_project + "Icon/0001_second/0001_one.png");
        test::writeFixture(m_project, "Gif/0000_anim.GIF", fx::onePixelGif());
        // Rows for numbers 1 and 3 only. Each row holds the number, the first-language text as
        // hex, its colour and 0, then the second-language text, colour and 0. Number 2 therefore
        // has no text in either language.
        test::writeFixture(m_project, "Constant_text.csv",
                           QByteArray("\xEF\xBB\xBF") + "1," + utf8ToHexText("Hi").toUtf8() + ",0XFF0000,0,"
                               + utf8ToHexText("Hej").toUtf8() + ",0X00FF00,0\n3," + utf8ToHexText("Bye").toUtf8()
                               + ",0X0000FF,0," + utf8ToHexText("Hej da").toUtf8() + ",0XFFFFFF,0\n");
        QDir().mkpath(m_project + "Plugin");
        // A sound made by Sondrel's conversion.
        m_sound = soundfixture::soundBin({100, -100, 2000, -2000, 0, 30000});
        QVERIFY(!m_sound.isEmpty());
        test::writeFixture(m_project, "WavBin/0000_Wav_beep.bin", m_sound);
    }
    QByteArray m_sound;

    BuiltImage build(int threads)
    {
        BuiltImage out;
        StringListLog log;
        ProjectSettings settings;
        settings.comboBox_ICType = 4;           // RV306: page pictures may be zipped
        settings.checkBox_PageImageZip = true;
        settings.lineEdit_LangueNum = QStringLiteral("2");
        // A fixed time is passed so that repeated builds get identical settings input, which the
        // byte-for-byte comparison between builds needs.
        const BuildSettings bs = collectBuildSettings(settings, QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                                                      defaultProjectKey, log);
        PartContext ctx = fx::context(m_project, kFirstPart, &log);
        ctx.codec = codecSettingsOf(bs, false);
        ctx.colourFormat = bs.colourFormat;
        ctx.languageCount = bs.languageCount;

        const QStringList iconFiles = listPictureFiles(m_project + "Icon/");
        NeedleUse needle;
        needle.needleType = QStringLiteral("Animation");
        needle.finalAngle = 90;
        needle.step = 45;
        needle.needleL1 = 8;
        needle.needleIcon = QStringLiteral("0003_needle.png");
        // nextFreeFileNumber picks the first icon number the needle frames take. A final angle of
        // 90 with step 45 gives three frames, which the test expects numbered 4 to 6.
        if (!buildNeedleAnimations(m_project, {needle}, nextFreeFileNumber(iconFiles), 0, out.animations, log))
            out.ok = false;

        QByteArray image(flash::kHeaderSize, '\0');
        QVector<quint32> words(flash::kDirectoryWordCount, 0);
        quint32 next = kFirstPart;
        // Records each part's table address and count in its two directory words. It then pads the
        // image with 0xFF up to next and appends the part's file. next and ctx.startAddress
        // advance by the file size, so the following builder starts right after it. A part with
        // fileSize 0 still gets its words but adds no bytes.
        auto place = [&](const PartResult &r, int startWord) {
            out.ok = out.ok && r.ok;
            words[startWord] = r.tableAddress;
            words[startWord + 1] = r.count;
            if (r.fileSize == 0)
                return;
            QFile f(r.filePath);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            if (image.size() < int(next))
                image.append(QByteArray(int(next) - image.size(), char(0xFF)));
            image += bytes;
            next += quint32(bytes.size());
            ctx.startAddress = next;
        };
        place(buildWavAll(ctx), flash::SoundPartStart);
        GifUse gif{0, QStringLiteral("gif_0:"), QStringLiteral("0000_anim.GIF"), QStringLiteral("RGB565")};
        place(buildGifAll(ctx, {gif}), flash::GifPartStart);
        PicturePartOptions popt;
        popt.icTypeIndex = settings.comboBox_ICType;
        popt.pageImageZip = true;
        popt.panelWidth = bs.panelWidth;
        popt.panelHeight = bs.panelHeight;
        popt.threads = threads;
        // Five pages: bands appears twice, so the fifth descriptor shares the first page's data.
        // The colour entry has no file.
        place(buildPictureAll(ctx, {"bands.png", "noise.png", "RGBColor(255,255,255)", "alpha.png", "bands.png"}, popt),
              flash::PicturePartStart);
        IconRefWidget icons;
        icons.lineKey = QStringLiteral("icon_0:");
        icons.range = IconRangeRule::IconWidget;
        icons.first = QStringLiteral("0000_zero.png");
        icons.last = QStringLiteral("0001_one.png");
        icons.dataFormat = QStringLiteral("RGB565");
        IconPartOptions iopt;
        iopt.threads = threads;
        place(buildIconAll(ctx, iconFiles, {icons}, iopt), flash::IconPartStart);
        FontScan scan;
        place(buildConstantParaAll(ctx, scan), flash::ConstantTextStart);
        // The directory words are written last, at 4 bytes each from the image start, because each
        // table address is known only after its part is placed.
        for (int i = 0; i < words.size(); ++i)
            flash::putU32(reinterpret_cast<uchar *>(image.data()) + 4 * i, words.at(i));
        image.replace(flash::kConfigBlockOffset, flash::kConfigBlockSize, bs.block);
        out.image = image;
        out.log = log.lines;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        resetDesignerState();
        makeProject();
    }

    void everyPartAtItsDirectoryWord()
    {
        const BuiltImage built = build(0);
        QVERIFY2(built.ok, qPrintable(built.log.join(QLatin1Char('\n'))));
        const flash::FlashImageReader r(built.image);
        QVERIFY(r.hasHeader());

        // Settings block: the check pair verifies under the project stamp.
        QVERIFY(settingsBlockVerifies(r.configBlock(), defaultProjectKey));
        const DeviceSettings device = settingsBlockFields(r.configBlock());
        QCOMPARE(device.modelIndex, 4);
        QCOMPARE(device.languageCount, 2);

        // Sound: table at the start, Sondrel's bytes behind it.
        QCOMPARE(r.word(flash::SoundPartStart), kFirstPart);
        QCOMPARE(r.word(flash::SoundCount), 1u);
        // The sound table is one 8-byte address/count pair. Its count is the sound's byte length,
        // as the comparison with m_sound.size() shows.
        const parts::AddressCount sound = parts::readAddressCount(
            reinterpret_cast<const uchar *>(r.bytesAt(kFirstPart, 8).constData()));
        QCOMPARE(sound.count, quint32(m_sound.size()));
        QCOMPARE(r.bytesAt(sound.address, sound.count), m_sound);

        // Gif: the table is found at its word (behind the pad of an odd start) and names the
        // frame table of the one-pixel animation.
        const quint32 gifTable = r.word(flash::GifPartStart);
        QCOMPARE(r.word(flash::GifCount), 1u);
        QCOMPARE(gifTable % 2, 0u);
        const parts::AddressCount gif = parts::readAddressCount(
            reinterpret_cast<const uchar *>(r.bytesAt(gifTable, 8).constData()));
        QCOMPARE(gif.count, 1u);
        picture::GifFrameDescriptor frame;
        QVERIFY(picture::parseGifFrameDescriptor(r.bytesAt(gif.address, 16), 0, &frame));
        QCOMPARE(int(frame.width), 1);
        QCOMPARE(fx::wordsOf(r.bytesAt(frame.address, 2)), QVector<quint16>{0xFFFF});

        // Pictures: one descriptor per page; each decodes back to its source.
        const quint32 pictureTable = r.word(flash::PicturePartStart);
        QCOMPARE(r.word(flash::PictureCount), 5u);
        const parts::PictureEntry bands = pictureAt(r, pictureTable);
        QCOMPARE(int(bands.format), int(picture::RGB565Zip));
        QVector<std::uint16_t> pixels;
        QCOMPARE(picture::decodeZipPicture(r.bytesAt(bands.address, bands.length), bands.width, &pixels),
                 picture::ZipDecodeResult::Ok);
        QCOMPARE(QVector<quint16>(pixels.begin(), pixels.end()), fx::expectedWords(m_bands, false));
        // Descriptors are 12 bytes apart, so page n is at pictureTable + 12 * n.
        const parts::PictureEntry noise = pictureAt(r, pictureTable + 12);
        QCOMPARE(int(noise.format), int(picture::RGB565));  // the zip did not pay: plain, code 0
        QCOMPARE(fx::wordsOf(r.bytesAt(noise.address, noise.length)), fx::expectedWords(m_noise, false));
        const parts::PictureEntry colour = pictureAt(r, pictureTable + 24);
        QCOMPARE(int(colour.format), 16);
        QCOMPARE(colour.length, 0xFFFFu);
        const parts::PictureEntry alpha = pictureAt(r, pictureTable + 36);
        QCOMPARE(int(alpha.format), int(picture::Softpng));
        QCOMPARE(fx::wordsOf(r.bytesAt(alpha.address, alpha.length)), fx::expectedWords(m_alpha, true));
        const parts::PictureEntry repeat = pictureAt(r, pictureTable + 48);
        QCOMPARE(repeat.address, bands.address);
        QCOMPARE(repeat.length, bands.length);

        // Icons: two language blocks of C = 4 icons + 4 needle frames (0, 45, 90 and... ).
        const quint32 iconTable = r.word(flash::IconPartStart);
        const int c = int(r.word(flash::IconCount));
        QCOMPARE(built.animations.size(), 1);
        QCOMPARE(built.animations.first().firstFrame, 4);
        QCOMPARE(built.animations.first().lastFrame, 6);
        QCOMPARE(c, 4 + 3);
        const parts::PictureEntry icon0 = pictureAt(r, iconTable);
        QCOMPARE(int(icon0.format), 0);
        QCOMPARE(fx::wordsOf(r.bytesAt(icon0.address, icon0.length)), fx::expectedWords(fx::noise(4, 4), false));
        QCOMPARE(int(pictureAt(r, iconTable + 24).format), 255);  // id 2 has no file
        QCOMPARE(int(pictureAt(r, iconTable + 36).format), 255);  // id 3 is used by no widget
        const parts::PictureEntry frame0 = pictureAt(r, iconTable + 48);
        QCOMPARE(int(frame0.format), int(picture::ARGB4444));
        const parts::PictureEntry frame1 = pictureAt(r, iconTable + 60);
        QCOMPARE(frame1.address, frame0.address + 4 + frame0.length);
        // Language 1 replaces icon 1 by its own picture and keeps icon 0 of block 0.
        const parts::PictureEntry lang0 = pictureAt(r, iconTable + 12 * c);
        QCOMPARE(lang0.address, icon0.address);
        const parts::PictureEntry lang1 = pictureAt(r, iconTable + 12 * (c + 1));
        QVERIFY(lang1.address != pictureAt(r, iconTable + 12).address);
        QCOMPARE(fx::wordsOf(r.bytesAt(lang1.address, lang1.length)),
                 fx::expectedWords(fx::bands(6, 4).mirrored(true, false), false));

        // Constant texts: 2 languages x 3 numbers; number 2 has no text.
        const quint32 textTable = r.word(flash::ConstantTextStart);
        QCOMPARE(r.word(flash::ConstantTextCount), 3u);
        // 24 bytes are 2 languages x 3 numbers x 4-byte addresses, one language after the other.
        // Offsets 4 and 16 are number 2 of each language; 12 and 20 are numbers 1 and 3 of
        // language 1.
        const QByteArray table = r.bytesAt(textTable, 24);
        QCOMPARE(u32(table, 4), parts::kNoConstantText);
        QCOMPARE(u32(table, 16), parts::kNoConstantText);
        // Each text entry has a 6-byte head before its text, so 6 + 3 bytes cover the head and
        // "Hej".
        const QByteArray second = r.bytesAt(u32(table, 12), 6 + 3);
        QCOMPARE(second, test::hexBytes("E0 07 00 00 03 00") + QByteArray("Hej"));
        QCOMPARE(r.bytesAt(u32(table, 20), 6 + 6).mid(6), QByteArray("Hej da"));

        // The swipe record a page of this project compiles to reads back by direction.
        PageSwipe swipe;
        swipe.left = {1, 0};
        uchar record[swiperecord::kMaxSize];
        // writeSwipeRecord returns the number of bytes it wrote, which must match the fixed swipe
        // size.
        QCOMPARE(writeSwipeRecord(record, swipe, device.rotation), swiperecord::kSwipeSize);
        PageSwipe back;
        QVERIFY(readSwipeRecord(record, swiperecord::kSwipeSize, device.rotation, &back));
        QCOMPARE(back.left.page, quint16(1));
    }

    void picturesOnSeveralThreadsAreByteIdentical()
    {
        // The one-thread build is the reference; builds with 4 threads and with 0 must match it
        // byte for byte.
        const QByteArray one = build(1).image;
        QCOMPARE(build(4).image, one);
        QCOMPARE(build(0).image, one);
    }
};

QTEST_MAIN(TestResourceImage)
#include "tst_resourceimage.moc"
