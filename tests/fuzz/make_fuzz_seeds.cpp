// Writes the seeds of the fuzz targets whose inputs the designer itself makes: the flash
// images of emulator_run, the widget lines of kind_lines and the project folders of
// project_open. A small project is made with the designer's library (widgets of all 32
// kinds created by their kinds' Add operations and edited in their work records, pages
// written, the flash image built, the project saved), and its files become the seeds.
// Its pages: the display, gauge and media kinds; the touch and keyboard kinds; the
// keyboard page their entries open; the page a sliding menu goes to; a pop-up box's page.
//
//     build/tests/fuzz_seed_maker fuzz/corpus
//
// It writes seed_* files only; the other files of the corpus stay.

#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsave.h"
#include "designer/project/projectsettings.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/kbkey/kbkey.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"
#include "shared/dialogs.h"
#include "tests/designer/flash/buildfixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

using namespace kestrune;

namespace {

constexpr int kIconCount = 21;

QString iconName(int id)
{
    return QStringLiteral("%1_pic.png").arg(id, 4, 10, QLatin1Char('0'));
}

// A small numbered picture of its own colour with a lighter diagonal.
QImage iconPicture(int id)
{
    const int width = id >= 14 ? 6 : 4 + id % 3;
    QImage picture(width, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, x == y % width ? qRgb(255, 255, 255) : qRgb(id * 12, 200 - id * 8, 60 + id * 9));
    return picture;
}

// Pictures of the gauges, touch and menu kinds after the numbered ones: name, size, colour.
struct Picture {
    const char *name;
    int width;
    int height;
    QRgb colour;
};
const Picture kPictures[] = {
    {"0021_dial.png", 40, 40, qRgb(30, 30, 90)},   {"0022_bar.png", 40, 6, qRgb(0, 180, 0)},
    {"0023_knob.png", 6, 6, qRgb(250, 250, 250)},  {"0024_needle.png", 4, 20, qRgb(220, 0, 0)},
    {"0025_key.png", 40, 24, qRgb(90, 90, 90)},    {"0026_keydown.png", 40, 24, qRgb(160, 160, 160)},
    {"0027_menu.png", 60, 120, qRgb(0, 90, 160)},
};

// A one-pixel GIF animation.
QByteArray onePixelGif()
{
    return QByteArray::fromHex("47494638396101000100800000FFFFFF0000002C00000000010001000002024401003B");
}

// The line of a widget of the kind made by its Add operation at rect, then changed in
// the kind's work record as the property table would; empty when it cannot be made.
QString created(QLabel &canvas, const char *prefix, const QRect &rect, quint16 *nextAddress,
                const std::function<void()> &edit = {})
{
    const KindDescriptor *kind = kindByPrefix(QLatin1String(prefix));
    if (!kind || !kind->createWidget || !kind->workRecordLine)
        return QString();
    NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = rect;
    request.nextWriteAddress = nextAddress;
    if (kind->createWidget(request) != 1)
        return QString();
    if (edit)
        edit();
    return kind->workRecordLine();
}

bool writeSeed(const QString &corpus, const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = corpus + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/seed_") + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The files of a project folder in the project_open input form: "@@ <path>" lines, each
// followed by the file's bytes. Files whose path does not pass `keep` are left out.
// So that the seeds do not change from run to run, the folder's own path in a file (the
// recovery file names snapshots by their full path) becomes stablePath, and the time stamp
// of the settings file a fixed one.
QByteArray folderPieces(const QString &folder, const std::function<bool(const QString &)> &keep)
{
    const QByteArray stablePath("/tmp/pelmora-project");
    const QRegularExpression stamp(QStringLiteral("compileDateTime:[^\r\n]*"));
    QStringList paths;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    QByteArray out;
    for (const QString &path : qAsConst(paths)) {
        if (!keep(path))
            continue;
        QByteArray bytes = buildtest::fileBytes(folder + QLatin1Char('/') + path);
        bytes.replace(folder.toUtf8(), stablePath);
        if (path.endsWith(QLatin1String(".ini")))
            bytes = QString::fromUtf8(bytes).replace(stamp, QStringLiteral("compileDateTime:2026-01-02 03:04:05")).toUtf8();
        out += "@@ " + path.toUtf8() + '\n' + bytes + '\n';
    }
    return out;
}

// A script of emulator_run: flags, then five steps of kind, a, b.
QByteArray script(quint8 flags, std::initializer_list<quint8> steps)
{
    QByteArray out(1, char(flags));
    for (quint8 b : steps)
        out.append(char(b));
    out.append(QByteArray(16 - out.size(), '\0'));
    return out.left(16);
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    pelmora::dialogs::setHandler([](QWidget *, const pelmora::dialogs::Request &) { return pelmora::dialogs::Answer(); });

    buildtest::Project project;
    QDir().mkpath(project.path(QStringLiteral("Icon")));
    for (int id = 0; id < kIconCount; ++id)
        iconPicture(id).save(project.path(QStringLiteral("Icon/") + iconName(id)), "PNG");
    for (const Picture &p : kPictures) {
        QImage picture(p.width, p.height, QImage::Format_ARGB32);
        picture.fill(p.colour);
        picture.save(project.path(QStringLiteral("Icon/") + QLatin1String(p.name)), "PNG");
    }
    QDir().mkpath(project.path(QStringLiteral("Gif")));
    QDir().mkpath(project.path(QStringLiteral("WavBin")));
    QFile gif(project.path(QStringLiteral("Gif/0000_spin.gif")));
    QFile wav(project.path(QStringLiteral("WavBin/0000_beep.bin")));
    if (!gif.open(QIODevice::WriteOnly) || gif.write(onePixelGif()) < 0 || !wav.open(QIODevice::WriteOnly)
        || wav.write(QByteArray(64, '\x10')) < 0) {
        std::fprintf(stderr, "cannot write the media files\n");
        return 1;
    }
    gif.close();
    wav.close();

    // Every page is drawn on a canvas of its own, so its slots count from 0.
    QLabel canvas;
    canvas.resize(320, 240);
    quint16 address = 0x100;
    QVector<QStringList> pages(5);
    QMap<QString, QStringList> kindLines;
    int pageNumber = 0;
    const auto startPage = [&](int number) {
        deleteCanvasWidgets();
        pageNumber = number;
    };
    const auto add = [&](const char *prefix, const QRect &rect, const std::function<void()> &edit = {}) {
        const QString line = created(canvas, prefix, rect, &address, edit);
        if (line.isEmpty()) {
            std::fprintf(stderr, "cannot make a %s\n", prefix);
            std::exit(1);
        }
        pages[pageNumber] << line;
        kindLines[QLatin1String(prefix)] << line;
    };
    // The page header lines as the page's property table writes them.
    const auto header = [](int id, const QString &name, const QString &colour) {
        PageProperties page;
        page.pageId = id;
        page.name = name;
        page.pageColor = colour;
        return pageHeaderLine(page);
    };
    const QStringList names = {QStringLiteral("Main"), QStringLiteral("Touch"), QStringLiteral("Keyboard"),
                               QStringLiteral("Menu"), QStringLiteral("Popup")};
    const QStringList colours = {QStringLiteral("RGBColor(0,0,0)"), QStringLiteral("RGBColor(0,0,64)"),
                                 QStringLiteral("RGBColor(40,40,40)"), QStringLiteral("RGBColor(0,64,0)"),
                                 QStringLiteral("RGBColor(64,0,0)")};
    for (int i = 0; i < pages.size(); ++i)
        pages[i] << header(i, names.at(i), colours.at(i));
    const auto picture = [](int index) { return QLatin1String(kPictures[index].name); };

    // Page 0: the display, gauge and media kinds.
    startPage(0);
    add("label", QRect(4, 4, 100, 20));
    add("number", QRect(4, 28, 80, 20));
    add("textroll", QRect(110, 4, 100, 20), [] { textroll_workRecord.fontColor = 0xFFFF00; });
    // A pngNumber over the digit pictures 0-11 showing the value with its digits and alignment.
    const auto pngNumberOf = [](int integerDigits, int decimalDigits, const char *alignment, const char *leadingZero,
                                const char *value) {
        return [=] {
            PngNumberRecord &r = pngNumber_workRecord;
            r.firstIcon = iconName(0);
            r.lastIcon = iconName(11);
            r.integerDigit = quint8(integerDigits);
            r.decimalDigit = quint8(decimalDigits);
            r.alignment = QLatin1String(alignment);
            r.leadingZero = QLatin1String(leadingZero);
            r.defaultNumber = QLatin1String(value);
        };
    };
    add("pngNumber", QRect(4, 60, 80, 8), pngNumberOf(4, 1, "Left", "Disable", "-30.5"));
    add("RTC", QRect(4, 80, 200, 8), [] {
        RTC_workRecord.firstIcon = iconName(0);
        RTC_workRecord.lastIcon = iconName(13);
    });
    add("RTC", QRect(210, 80, 10, 8), [] {
        RTC_workRecord.firstIcon = iconName(0);
        RTC_workRecord.lastIcon = iconName(20);
        RTC_workRecord.displayFormat = QStringLiteral("Week");
    });
    add("uitimer", QRect(4, 100, 60, 8), [] {
        uitimer_workRecord.firstIcon = iconName(0);
        uitimer_workRecord.lastIcon = iconName(10);
        uitimer_workRecord.countMode = QStringLiteral("-");
    });
    add("qrcode", QRect(200, 120, 0, 0), [] { qrcode_workRecord.content = QStringLiteral("pelmora"); });
    add("icon", QRect(230, 4, 8, 8), [] {
        icon_workRecord.firstIcon = iconName(0);
        icon_workRecord.lastIcon = iconName(5);
        icon_workRecord.defaultDisplayID = QStringLiteral("2");
    });
    add("bitIcon", QRect(242, 4, 8, 8), [] {
        bitIcon_workRecord.offStateIcon = iconName(1);
        bitIcon_workRecord.onStateIcon = iconName(2);
        bitIcon_workRecord.bitIndex = 3;
    });
    add("gif", QRect(256, 4, 10, 10), [] { gif_workRecord.gifName = QStringLiteral("0000_spin.gif"); });
    add("Clock", QRect(4, 120, 40, 40), [&] {
        Clock_workRecord.background = picture(0);
        Clock_workRecord.centerIcon = picture(2);
        Clock_workRecord.hourHand_L = 12;
        Clock_workRecord.minuteHand_L = 16;
        Clock_workRecord.secondHand_L = 18;
    });
    add("progress", QRect(50, 120, 40, 6), [&] {
        progress_workRecord.barIcon = picture(1);
        progress_workRecord.defaultValue = 40;
    });
    add("rProgress", QRect(100, 120, 40, 40), [&] {
        rProgress_workRecord.foreground = picture(0);
        rProgress_workRecord.defaultValue = 30;
        rProgress_workRecord.firstIcon = iconName(0);
        rProgress_workRecord.lastIcon = iconName(11);
        rProgress_workRecord.promptNum_X = 10;
        rProgress_workRecord.promptNum_Y = 16;
    });
    add("curve", QRect(150, 160, 80, 40), [] { curve_workRecord.lineColor = 0xFFFF00; });
    add("autoVar", QRect(240, 160, 20, 20), [] { autoVar_workRecord.targetAddr = 0x100; });
    add("needle", QRect(4, 170, 60, 60), [&] {
        NeedleRecord &r = needle_workRecord;
        r.background = picture(0);
        r.pivot_X = 20;
        r.pivot_Y = 20;
        r.needleType = QStringLiteral("Animation");
        r.needleIcon = picture(3);
        r.needle_L1 = 15;
        r.startAngle = 0;
        r.finalAngle = 180;
        r.step = 45;
    });
    add("needle", QRect(70, 170, 60, 60), [] {
        NeedleRecord &r = needle_workRecord;
        r.needleType = QStringLiteral("2D");
        r.finalAngle = 270;
        r.defaultValue = 100;
    });
    add("wav", QRect(270, 160, 20, 20), [] { wav_workRecord.wavID = QStringLiteral("0000_beep.bin"); });
    add("camera", QRect(260, 200, 40, 30));
    add("video", QRect(200, 200, 50, 30), [] { video_workRecord.videoID = QStringLiteral("0000"); });

    // Page 1: the touch kinds and the entries that open the keyboard page.
    startPage(1);
    add("button", QRect(4, 4, 60, 30), [&] {
        button_workRecord.unpressedIcon = picture(4);
        button_workRecord.pressedIcon = picture(5);
        button_workRecord.pageGoto = QStringLiteral("Page0");
    });
    add("varAdj", QRect(70, 4, 40, 30), [&] {
        varAdj_workRecord.pressedIcon = picture(5);
        varAdj_workRecord.adjStep = 5;
    });
    add("slider", QRect(120, 4, 120, 30), [&] {
        slider_workRecord.barIcon = picture(1);
        slider_workRecord.slideButton = picture(2);
        slider_workRecord.defaultValue = 50;
    });
    add("rtouch", QRect(250, 4, 60, 60), [&] {
        rtouch_workRecord.foreground = picture(0);
        rtouch_workRecord.slideButton = picture(2);
        rtouch_workRecord.slide_R = 16;
        rtouch_workRecord.touch_R = 20;
        rtouch_workRecord.defaultValue = 25;
    });
    add("slmenu", QRect(4, 40, 60, 60), [&] {
        slmenu_workRecord.foreground = picture(6);
        slmenu_workRecord.maxValue = 3;
    });
    add("slidemenuPro", QRect(70, 40, 60, 60), [&] {
        slidemenuPro_workRecord.pageGoto = QStringLiteral("Page3");
        slidemenuPro_workRecord.sIcon = picture(4);
        slidemenuPro_workRecord.eIcon = picture(5);
        slidemenuPro_workRecord.frameWidth = 60;
        slidemenuPro_workRecord.frameHeight = 60;
    });
    add("popbox", QRect(140, 70, 50, 30), [&] {
        popbox_workRecord.unpressedIcon = picture(4);
        popbox_workRecord.pressedIcon = picture(5);
        popbox_workRecord.pageGoto = QStringLiteral("Page4");
        popbox_workRecord.box_X = 40;
        popbox_workRecord.box_Y = 40;
    });
    add("keypad", QRect(4, 110, 100, 24), [] {
        keypad_workRecord.pageID = QStringLiteral("2");
        keypad_workRecord.fontID = QStringLiteral("00_Font16.bin");
        keypad_workRecord.input_Max = 9999;
    });
    add("enkeyB", QRect(110, 110, 100, 24), [] {
        enkeyB_workRecord.pageID = QStringLiteral("2");
        enkeyB_workRecord.fontID = QStringLiteral("00_Font16.bin");
        enkeyB_workRecord.wordLength = 8;
    });
    add("cnkeyB", QRect(4, 140, 100, 24), [] {
        cnkeyB_workRecord.pageID = QStringLiteral("2");
        cnkeyB_workRecord.textFont = QStringLiteral("00_Font16.bin");
        cnkeyB_workRecord.pinyinFont = QStringLiteral("00_Font16.bin");
        cnkeyB_workRecord.wordLength = 8;
    });
    add("batVar", QRect(110, 140, 60, 30), [&] {
        BatVarRecord &r = batVar_workRecord;
        r.pressedIcon = picture(5);
        r.writeAddr[0] = 0x100;
        r.writeAddr_value[0] = 7;
        r.writeAddr[1] = 0x101;
        r.writeAddr_value[1] = 9;
    });
    add("encoder", QRect(180, 140, 40, 30));
    add("label", QRect(4, 200, 100, 20), [] { label_workRecord.defaultText = QStringLiteral("touch"); });
    add("number", QRect(110, 200, 80, 20));

    // Page 2: the keyboard page of the entries: a digit, delete, enter and close.
    startPage(2);
    const auto key = [&](int x, quint16 code) {
        add("kbkey", QRect(x, 180, 40, 24), [=] {
            kbkey_workRecord.keyCode = code;
            kbkey_workRecord.pressPage = QStringLiteral("3");
        });
    };
    key(0, 0x0031);
    key(40, 0x00F2);
    key(80, 0x00F1);
    key(120, 0x00F0);

    // Page 3: where the sliding menu goes.
    startPage(3);
    add("label", QRect(10, 10, 120, 20), [] { label_workRecord.defaultText = QStringLiteral("menu"); });
    add("icon", QRect(10, 40, 8, 8), [] {
        icon_workRecord.firstIcon = iconName(3);
        icon_workRecord.lastIcon = iconName(6);
    });

    // Page 4: the pop-up box: a text and a key that closes it.
    startPage(4);
    add("label", QRect(10, 10, 120, 20), [] { label_workRecord.defaultText = QStringLiteral("second"); });
    add("number", QRect(10, 40, 80, 20));
    add("pngNumber", QRect(10, 70, 60, 8), pngNumberOf(3, 0, "Right", "Enable", "7"));
    add("button", QRect(10, 90, 60, 30), [&] {
        button_workRecord.unpressedIcon = picture(4);
        button_workRecord.returnValue = 0x00F0;
    });
    deleteCanvasWidgets();

    if (kindLines.size() != int(kindTable().size())) {
        std::fprintf(stderr, "the project holds %d of %d kinds\n", int(kindLines.size()), int(kindTable().size()));
        return 1;
    }

    // kind_lines: the lines of each kind as the designer wrote them, and each page whole.
    bool ok = true;
    for (auto it = kindLines.cbegin(); it != kindLines.cend(); ++it)
        ok = writeSeed(corpus, QStringLiteral("kind_lines"), it.key(), (it.value().join(QStringLiteral("\r\n")) + "\r\n").toUtf8()) && ok;
    for (int i = 0; i < pages.size(); ++i) {
        const QString name = i == 0 ? QStringLiteral("page") : QStringLiteral("page_") + names.at(i).toLower();
        ok = writeSeed(corpus, QStringLiteral("kind_lines"), name, (pages[i].join(QStringLiteral("\r\n")) + "\r\n").toUtf8()) && ok;
    }

    // The project: five colour pages, a 320 x 240 panel, the font of the build tests.
    project.session.pageInfoList.clear();
    for (int i = 0; i < pages.size(); ++i) {
        const QString id = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        project.session.pageInfoList << QStringLiteral("Page") + id + QLatin1Char(':') + colours.at(i) + QLatin1Char(';')
                                            + names.at(i) + QLatin1Char(';') + colours.at(i) + QLatin1Char(';');
        project.writePage(id, pages[i]);
    }
    project.session.fillPageTable();
    project.session.currentPageIndex = 0;
    project.writeFont(0, buildtest::asciiFont());

    // emulator_run: the image upright and turned, each with scripts of touches, ticks and writes.
    struct Build {
        const char *name;
        int rotation;
    };
    for (const Build &b : {Build{"upright", 0}, Build{"turned", 1}}) {
        BuildOptions options = project.options();
        options.panelWidth = 320;
        options.panelHeight = 240;
        options.rotation = b.rotation;
        const BuildResult result = project.build(options);
        const QByteArray image = project.image();
        if (!result.ok || image.isEmpty()) {
            std::fprintf(stderr, "build failed: %s\n", qPrintable(result.failures.join(QLatin1Char('\n'))));
            return 1;
        }
        const QString name = QLatin1String(b.name);
        // Ticks and seconds: the textroll scrolls, the RTC and uitimer count.
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_ticks"),
                       script(0, {2, 50, 0, 3, 0, 0, 2, 60, 0, 3, 0, 0, 2, 100, 0}) + image) && ok;
        // Variable writes to the widgets' addresses (0x100 on), short and long.
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_writes"),
                       script(0, {0x14, 0x00, 0x41, 0x04, 0x0A, 0x30, 0x0C, 0x14, 0x61, 0x04, 0x20, 0x07, 2, 60, 0})
                           + image) && ok;
        if (b.rotation == 0) {
            // Touches, a key, the backlight and a switch to the second page.
            ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_touch_pages"),
                           script(1, {0, 40, 30, 1, 0, 0, 6, 2, 0, 5, 0, 32, 7, 0, 1}) + image) && ok;
        }
        // On the touch page (a touch at x, y of 320 x 240 is x * 0.8, y * 16 / 15): the
        // adjust key and the slider; the English entry and a key of its keyboard page; the
        // pop-up box and the key closing it; the sliding menu dragged.
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_touch_controls"),
                       script(0, {7, 0, 1, 0, 72, 20, 1, 0, 0, 0, 144, 20, 1, 0, 0}) + image) && ok;
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_keyboard"),
                       script(0, {7, 0, 1, 0, 128, 130, 1, 0, 0, 0, 16, 205, 1, 0, 0}) + image) && ok;
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_popup"),
                       script(0, {7, 0, 1, 0, 132, 90, 1, 0, 0, 0, 64, 154, 1, 0, 0}) + image) && ok;
        ok = writeSeed(corpus, QStringLiteral("emulator_run"), name + QStringLiteral("_menu"),
                       script(0, {7, 0, 1, 0, 80, 74, 0, 80, 40, 2, 30, 0, 1, 0, 0}) + image) && ok;
    }

    // project_open: the project saved by the designer, with and without a recovery state.
    ProjectSettings settings;
    settings.lineEdit_XSIZE = QStringLiteral("320");
    settings.lineEdit_YSIZE = QStringLiteral("240");
    project.session.pageLines = pages[0];
    if (!saveProject(project.session, settings)) {
        std::fprintf(stderr, "the project was not saved\n");
        return 1;
    }
    const QString folder = project.dir.path();
    // The build's outputs are not part of what a project folder is opened from.
    const auto projectFile = [](const QString &path) {
        return !path.endsWith(QLatin1String(".bin")) || path.startsWith(QLatin1String("FontBin/"));
    };
    const auto sources = [&](const QString &path) {
        return (path.endsWith(QLatin1String(".uiprj")) || path.endsWith(QLatin1String(".ini"))
                || path.startsWith(QLatin1String("Plugin/Page")) || path.startsWith(QLatin1String("FontBin/"))
                || path.startsWith(QLatin1String("Icon/000")) || path.startsWith(QLatin1String("Icon/002")))
            && projectFile(path);
    };
    ok = writeSeed(corpus, QStringLiteral("project_open"), QStringLiteral("saved"), folderPieces(folder, sources)) && ok;
    // An interrupted run: a snapshot of the touch page recorded as its newest state and
    // that page shown last.
    project.session.backupFilePath = folder + QStringLiteral("/backup.txt");
    clearRecoveryFile(project.session.backupFilePath);
    project.session.currentPageIndex = 1;
    project.session.pageLines = pages[1] + QStringList{pages[0].at(1)};
    saveCfbSnapshot(project.session, 1);
    saveLastPage(folder + QLatin1Char('/'), 1);
    const auto restore = [&](const QString &path) {
        return (path.endsWith(QLatin1String(".uiprj")) || path.endsWith(QLatin1String(".ini"))
                || path.startsWith(QLatin1String("Plugin/")) || path == QLatin1String("backup.txt")
                || path.startsWith(QLatin1String("Icon/002")))
            && projectFile(path);
    };
    ok = writeSeed(corpus, QStringLiteral("project_open"), QStringLiteral("restore"), folderPieces(folder, restore)) && ok;
    return ok ? 0 : 1;
}
