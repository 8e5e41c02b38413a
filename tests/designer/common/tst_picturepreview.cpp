// Picture helpers of the canvas and the page previews.
#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/compilecontext.h"
#include "designer/kinds/gif/gif.h"
#include "shared/picturefile.h"
#include "tests/support/fifo.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/svgpicture.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

namespace {
// A 2 x 1 24-bit ".bmp" that Qt's own reader refuses (its header size field is 0).
QByteArray ownBmp()
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[18] = 2;
    b[22] = 1;
    b[28] = 24;
    return b + hexBytes("0000FF 00FF00 0000");
}

// A 2 x 1 GIF of one frame, two colours: red then blue.
QByteArray twoPixelGif()
{
    return hexBytes("474946383961 0200 0100 80 00 00 FF0000 0000FF"
                    "2C 0000 0000 0200 0100 00 02 02 440A 00 3B");
}

const QStringList pages{"Page0000:bg.png;Start;RGBColor(0,0,0);", "Page0001:RGBColor(1,2,3);Menu;RGBColor(1,2,3);",
                        "Page0002:missing.png;Gone;RGBColor(0,0,0);", "Page0003:own.bmp;Own;RGBColor(0,0,0);",
                        "Page0004:../Picture/bg.png;Up;RGBColor(0,0,0);"};
}  // namespace

class TestPicturePreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetDesignerState();
        resetPictureCodec();
    }

    void copyWithoutFrame()
    {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        QImage clear(6, 4, QImage::Format_ARGB32);
        clear.fill(0x00FFFFFFu);
        clear.setPixel(1, 1, 0x80FF0000u);
        const QImage opaque = imageWithFrame(picture, 0);
        QCOMPARE(opaque.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(opaque, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const QImage transparent = imageWithFrame(clear, 0);
        QCOMPARE(qAlpha(transparent.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(transparent.pixel(1, 1)), 0x80);
    }

    void frames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("colour");
        QTest::newRow("orange") << 1 << 0xFFFFB400u;
        QTest::newRow("green") << 2 << 0xFF00B400u;
        QTest::newRow("any other mode") << 7 << 0xFFFFB400u;
    }

    void frames()
    {
        QFETCH(int, mode);
        QFETCH(uint, colour);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        const QImage framed = imageWithFrame(picture, mode);
        // A band 5 pixels wide centred on the outline (0, 0)-(18, 18).
        const QList<QPoint> band{{0, 0}, {10, 0}, {10, 2}, {2, 10}, {16, 10}, {18, 10}, {19, 10}, {10, 19}};
        for (const QPoint &p : band)
            QCOMPARE(framed.pixel(p), colour);
        const QList<QPoint> inside{{10, 3}, {3, 10}, {15, 10}, {10, 15}, {8, 8}};
        for (const QPoint &p : inside)
            QCOMPARE(framed.pixel(p), 0xFF0000FFu);
    }

    void placeholder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<uint>("firstPixel");
        QTest::newRow("unreadable") << QByteArray("nothing") << QSize(20, 20) << 0u;
        QTest::newRow("own bmp reader") << ownBmp() << QSize(2, 1) << 0xFFFF0000u;
    }

    void placeholder()
    {
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QFETCH(uint, firstPixel);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "p.bmp", content);
        const QImage image = loadImageOrPlaceholder(path);
        QCOMPARE(image.size(), size);
        QCOMPARE(uint(image.pixel(0, 0)), firstPixel);
    }

    void pageSizes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture") << 0 << QSize(30, 40);
        QTest::newRow("colour") << 1 << QSize(800, 480);
        QTest::newRow("missing picture") << 2 << QSize(0, 0);
        QTest::newRow("own bmp reader") << 3 << QSize(2, 1);
        QTest::newRow("page -1") << -1 << QSize(800, 480);
        QTest::newRow("name leading out of the folder and back") << 4 << QSize(0, 0);
        QTest::newRow("past the end") << 5 << QSize(800, 480);
    }

    void pageSizes()
    {
        QFETCH(int, page);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Picture");
        QImage(30, 40, QImage::Format_RGB32).save(dir.path() + "/Picture/bg.png");
        writeFixture(dir.path() + "/Picture", "own.bmp", ownBmp());
        QCOMPARE(pageSizeOf(page, pageBackgroundList(pages), dir.path() + "/", QSize(800, 480)), size);
    }

    // The build's page sizes (a pop-up box, a keyboard, a slide menu's target) read the picture
    // as pageSizeOf does, the designer's own .bmp reader included.
    void compilePageSizes()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/Picture");
        writeFixture(dir.path() + "/Picture", "own.bmp", ownBmp());
        CompileContext c;
        c.projectFolder = dir.path() + "/";
        c.pageBackgrounds = QStringList{"own.bmp", "RGBColor(0,0,0)"};
        c.pagePictureWidth = 800;
        c.pagePictureHeight = 480;
        QCOMPARE(c.pageBackgroundSize(0), QSize(2, 1));
        QCOMPARE(c.pageBackgroundSize(1), QSize(800, 480));  // no design size: the page frame
        c.designWidth = 480;
        c.designHeight = 800;
        QCOMPARE(c.pageBackgroundSize(1), QSize(480, 800));
        c.screenRotation = 1;
        c.setVicePageOfTarget(0, "slidemenuPro_0");
        QCOMPARE(QSize(c.vicePageWidth, c.vicePageHeight), QSize(1, 2));
    }

    void imageSizes()
    {
        QTemporaryDir dir;
        QImage(7, 9, QImage::Format_RGB32).save(dir.path() + "/a.png");
        QCOMPARE(imageSizeOf(dir.path() + "/a.png"), QSize(7, 9));
        QCOMPARE(imageSizeOf(writeFixture(dir.path(), "own.bmp", ownBmp())), QSize(0, 0));
        QCOMPARE(imageSizeOf(dir.path() + "/none.png"), QSize(0, 0));
    }

    // The readers open the file at the path themselves: every picture reads as Qt's reader
    // handed the path reads it, whatever the case of its suffix, a suffix that names another
    // format, or none; Qt's reader is the measure here because the file is there.
    void picturesReadFromTheirOwnFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "a.png" << QByteArray("PNG");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP");
        QTest::newRow("jpeg") << "a.jpg" << QByteArray("JPG");
        QTest::newRow("suffix in capitals") << "a.PNG" << QByteArray("PNG");
        QTest::newRow("a jpeg named .png") << "a.png" << QByteArray("JPG");
        QTest::newRow("a png named .bmp") << "a.bmp" << QByteArray("PNG");
        QTest::newRow("no suffix") << "a" << QByteArray("PNG");
    }

    void picturesReadFromTheirOwnFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QImage picture(9, 7, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 28, y * 36, 128));
        QVERIFY(picture.save(path, format.constData()));
        const QImage byPath = QImageReader(path).read();
        QVERIFY(!byPath.isNull());

        QImage loaded;
        QVERIFY(loadPictureFile(path, &loaded));
        QCOMPARE(loaded, byPath);
        QCOMPARE(imageSizeOf(path), QSize(9, 7));
        QImage read;
        QVERIFY(pelmora::readPictureFile(path, &read));
        QCOMPARE(read, byPath);
        pelmora::PictureFileReader file(path);
        QCOMPARE(file.reader().size(), QSize(9, 7));
        // A gif widget shows a still in its file as well.
        QCOMPARE(gif_drawPreview(path), byPath);
    }

    // Pictures are read only in the formats the programs name, told by the content: a file
    // in another format reads as a picture that cannot be read, whatever its name says, and
    // no image plugin gets it. Qt's SVG plugin would open the picture an SVG's <image> names
    // (here a picture in another folder, watched); its ICO plugin would read an icon file. A
    // GIF is read where a gif widget's file is read, and by no other reader.
    void otherFormatsAreNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");  // "svg", "ico" or "gif"
        QTest::addColumn<bool>("readAsGif");  // the gif preview shows it
        QTest::newRow("svg named .png") << "a.png" << "svg" << false;
        QTest::newRow("svg named .bmp") << "a.bmp" << "svg" << false;
        QTest::newRow("svg named .gif") << "a.gif" << "svg" << false;
        QTest::newRow("svg without suffix") << "a" << "svg" << false;
        QTest::newRow("icon named .png") << "a.png" << "ico" << false;
        QTest::newRow("gif named .png") << "a.png" << "gif" << true;
    }

    void otherFormatsAreNotRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(bool, readAsGif);
        QTemporaryDir dir;
        if (format == "svg")
            QVERIFY2(pelmora::test::svgPluginInstalled(), pelmora::test::kSvgPluginMissing);
        QVERIFY(QDir().mkpath(dir.path() + "/Icon"));
        QVERIFY(QDir().mkpath(dir.path() + "/outside"));
        const QString outside = dir.path() + "/outside/picture.png";
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        QVERIFY(picture.save(outside, "PNG"));
        const QString path = dir.path() + "/Icon/" + name;
        if (format == "svg")
            writeFixture(dir.path() + "/Icon", name, pelmora::test::svgShowingPicture(outside));
        else if (format == "ico")
            QVERIFY(picture.save(path, "ICO"));
        else
            writeFixture(dir.path() + "/Icon", name, twoPixelGif());
        // Qt's reader handed the path reads it: the plugin is there.
        const QSize size = format == "gif" ? QSize(2, 1) : QSize(8, 8);
        QCOMPARE(QImageReader(path).read().size(), size);
        const pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());

        QImage image;
        const bool loaded = loadPictureFile(path, &image);
        const QSize sizeRead = imageSizeOf(path);
        const QSize placeholder = loadImageOrPlaceholder(path).size();
        const QImage icon = projectIconPicture(dir.path() + "/", name);
        const bool read = pelmora::readPictureFile(path, &image);
        const QImage gifPreview = gif_drawPreview(path);
        pelmora::PictureFileReader file(path);
        QVERIFY2(!watch.opened(), "the picture an SVG names was opened");
        QVERIFY(!loaded);
        QCOMPARE(sizeRead, QSize(0, 0));
        QCOMPARE(placeholder, QSize(20, 20));
        QVERIFY(icon.isNull());
        QVERIFY(!read);
        QCOMPARE(gifPreview.size(), readAsGif ? size : QSize(0, 0));
        QCOMPARE(file.reader().device(), nullptr);
        QVERIFY(!file.reader().size().isValid());
    }

    // A FIFO at a picture's name (no writer comes) reads as a missing picture, at once,
    // through each reader.
    void picturesAreReadOnlyFromRegularFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/Icon"));
        const QString path = dir.path() + "/Icon/0001_f.png";
        QVERIFY(pelmora::test::makeFifo(path));
        bool loaded = true;
        QSize size;
        QSize placeholder;
        bool read = true;
        QImage gifPreview(1, 1, QImage::Format_RGB32);
        bool hasDevice = true;
        QVERIFY2(pelmora::test::returnsAtOnce(path,
                                              [&] {
                                                  QImage image;
                                                  loaded = loadPictureFile(path, &image);
                                                  size = imageSizeOf(path);
                                                  placeholder = loadImageOrPlaceholder(path).size();
                                                  read = pelmora::readPictureFile(path, &image);
                                                  gifPreview = gif_drawPreview(path);
                                                  pelmora::PictureFileReader file(path);
                                                  hasDevice = file.reader().device() != nullptr;
                                              }),
                 "a read waited for a writer");
        QVERIFY(!loaded);
        QCOMPARE(size, QSize(0, 0));
        QCOMPARE(placeholder, QSize(20, 20));
        QVERIFY(!read);
        QVERIFY(gifPreview.isNull());
        QVERIFY(!hasDevice);
    }

    // A gif's first frame, by its path as the gif widget shows it.
    void gifFirstFrameFromItsOwnFile()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "0001_a.GIF", twoPixelGif());
        const QImage byPath = QImageReader(path).read();
        QCOMPARE(byPath.size(), QSize(2, 1));
        QCOMPARE(gif_drawPreview(path), byPath);
    }

    // A missing picture is missing: no reader reads another name, such as the path with a
    // picture suffix appended, planted here as a link to a picture outside the folder.
    void missingPictureTriesNoOtherName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("name + .png") << "a.png" << "a.png.png";
        QTest::newRow("name + .bmp") << "a.png" << "a.png.bmp";
        QTest::newRow("name + .jpg") << "a.bmp" << "a.bmp.jpg";
        QTest::newRow("no suffix, name + .png") << "a" << "a.png";
        QTest::newRow("a gif, name + .gif") << "a.gif" << "a.gif.gif";
    }

    void missingPictureTriesNoOtherName()
    {
        QFETCH(QString, name);
        QFETCH(QString, neighbour);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/Icon"));
        QVERIFY(QDir().mkpath(dir.path() + "/outside"));
        const QString outside = dir.path() + "/outside/" + neighbour;
        QVERIFY(QImage(6, 5, QImage::Format_RGB32).save(outside, "PNG"));
        QVERIFY(QFile::link(outside, dir.path() + "/Icon/" + neighbour));
        const QString path = dir.path() + "/Icon/" + name;
        QVERIFY(!QFileInfo::exists(path));
        const pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());

        QImage image;
        QVERIFY(!loadPictureFile(path, &image));
        QCOMPARE(imageSizeOf(path), QSize(0, 0));
        QCOMPARE(loadImageOrPlaceholder(path).size(), QSize(20, 20));
        QVERIFY(projectIconPicture(dir.path() + "/", name).isNull());
        QVERIFY(gif_drawPreview(path).isNull());
        QVERIFY(!pelmora::readPictureFile(path, &image));
        pelmora::PictureFileReader file(path);
        QCOMPARE(file.reader().device(), nullptr);
        QVERIFY(!file.reader().size().isValid());
        QVERIFY2(!watch.opened(), "a picture of another name was read");
    }
};

QTEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
