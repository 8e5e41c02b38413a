#include "fuzz/entries.h"

#include "debugger/commandlistfile.h"
#include "debugger/receivebuffer.h"
#include "designer/build/elementcompilers.h"
#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "shared/fontfile.h"
#include "shared/fontrender.h"
#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"
#include "designer/project/commandlist.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageload.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "designer/project/storagelog.h"
#include "designer/widgets/kinds.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagelinehelpers.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/frameloop.h"
#include "emulator/window/imagefile.h"
#include "emulator/window/variablerows.h"
#include "shared/dialogs.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "shared/listfilelines.h"
#include "shared/packedtext.h"
#include "shared/pictureformat.h"
#include "shared/settingsblock.h"
#include "tests/emulator/engine/enginefuzz.h"
#include "tools/picnumber/bmppreview.h"
#include "tools/wavconvert/soundconversion.h"
#include "tools/wavconvert/wavfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <cstdlib>
#include <memory>

namespace pelmora::fuzz {

namespace {

QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// The folder the readers that take a path read their input from; made once per process.
const QString &scratchFolder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// Writes the input to a file of the scratch folder and returns its path.
QString scratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + name;
    // A new file each time: ext4 writes back a file truncated and written again when it
    // is closed, which made most of a run wait for the disk.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();  // the harness itself cannot work: not a finding of the reader
    if (file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

QStringList textLines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// The first byte of an input chooses among the modes of a target; the rest is the data.
struct Split {
    std::uint8_t choice = 0;
    QByteArray rest;
};

Split splitFirst(const std::uint8_t *data, std::size_t size)
{
    Split split;
    if (size > 0) {
        split.choice = data[0];
        split.rest = bytesOf(data + 1, size - 1);
    }
    return split;
}

// The pixels a picture file announces. GIF and PNG sizes are read from their headers
// (Qt's GIF reader decodes whole frames even to tell a size); the others ask Qt.
double announcedPixels(const QByteArray &file, int kind)
{
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    if (kind == 3) {
        if (file.size() < 10)
            return 0;
        return double(qFromLittleEndian<quint16>(p + 6)) * qFromLittleEndian<quint16>(p + 8);
    }
    if (file.startsWith("\x89PNG")) {
        if (file.size() < 24)
            return 0;
        return double(qFromBigEndian<quint32>(p + 16)) * qFromBigEndian<quint32>(p + 20);
    }
    QBuffer buffer;
    buffer.setData(file);
    const QSize size = QImageReader(&buffer).size();
    return size.isValid() ? double(size.width()) * size.height() : 0;
}

}  // namespace

void prepare()
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "pelmora_fuzz";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // lives as long as the process
    }
    pelmora::dialogs::setHandler(
        [](QWidget *, const pelmora::dialogs::Request &) { return pelmora::dialogs::Answer(); });
    scratchFolder();
}

// A page file (.cfg) as the designer opens it: plain text (UTF-8 or GBK) of records.
int pageFile(const std::uint8_t *data, std::size_t size)
{
    kestrune::ProjectSession session;
    kestrune::StringListLog log;
    session.setLog(&log);
    bool ok = false;
    kestrune::readPageCfgLines(session, scratchFile(QStringLiteral("page.cfg"), bytesOf(data, size)), &ok);
    return 0;
}

// A packed page file. Its check word is a CRC over the whole file, which no mutation
// would hit, so the harness writes the right one: every input reaches the packed reader.
int packedPageFile(const std::uint8_t *data, std::size_t size)
{
    QByteArray file = bytesOf(data, size);
    if (file.size() <= pelmora::packedHeaderSize)
        file.append(QByteArray(pelmora::packedHeaderSize + 1 - file.size(), '\0'));
    kestrune::ProjectSession session;
    kestrune::StringListLog log;
    session.setLog(&log);
    QByteArray copy = file;
    qToLittleEndian<quint32>(pelmora::crcTemplateWord, copy.data() + 6);
    qToLittleEndian<quint32>(session.projectStamp, copy.data() + 10);
    qToLittleEndian<quint32>(pelmora::crc32(copy), file.data() + 10);
    bool ok = false;
    kestrune::readPageCfgLines(session, scratchFile(QStringLiteral("packed.cfg"), file), &ok);
    return 0;
}

// Page header lines ("Page:" ...) and page info lines, one per input line.
int pageLines(const std::uint8_t *data, std::size_t size)
{
    kestrune::StringListLog log;
    kestrune::PageProperties open;
    for (const QString &line : textLines(bytesOf(data, size))) {
        kestrune::parsePageHeaderLine(log, line);
        kestrune::applyPageHeaderLine(open, line, log);
        kestrune::parsePageInfoLine(line);
        kestrune::applyPageInfoLine(open, line);
        kestrune::pageInfoOfLine(line);
        kestrune::isRecordStart(line);
    }
    return 0;
}

// The project settings file (<project>.ini) and the version check that opens a project.
int projectSettings(const std::uint8_t *data, std::size_t size)
{
    scratchFile(QStringLiteral("project.ini"), bytesOf(data, size));
    const QString uiprj = scratchFolder() + QStringLiteral("project.uiprj");
    kestrune::ProjectSession session;
    kestrune::StringListLog log;
    session.setLog(&log);
    const QString savedPath = kestrune::projectFilePath;
    kestrune::projectFilePath = uiprj;
    kestrune::ProjectSettings settings;
    kestrune::SettingsReaction reaction;
    reaction.chipTypeChanged = [](kestrune::ProjectSettings &, int) {};
    reaction.icTypeChange = [](int) {};
    kestrune::readProjectIni(session, settings, reaction);
    kestrune::checkUiprjVersion(session, uiprj);
    kestrune::projectFilePath = savedPath;
    return 0;
}

// The Modbus command list (command.list) of a project, read into a parameter area.
int modbusCommandList(const std::uint8_t *data, std::size_t size)
{
    scratchFile(QStringLiteral("command.list"), bytesOf(data, size));
    QByteArray area(0x10000, '\xFF');
    std::array<quint32, 32> directory {};
    QString errors;
    kestrune::CommandListTarget target;
    target.parameterArea = &area;
    target.flashDirectory = &directory;
    target.buildErrorText = &errors;
    kestrune::StringListLog log;
    kestrune::readCommandList(scratchFolder(), target, log);
    return 0;
}

// The designer's CSV and list file readers.
int csvReaders(const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchFile(QStringLiteral("table.csv"), bytesOf(data, size));
    kestrune::readListFileLines(path);
    kestrune::readCsvFirstColumn(path);
    kestrune::readCsvRowNumbers(path);
    kestrune::lastCsvRowNumber(path);
    kestrune::readConstantTextRows(path);
    for (const QString &line : textLines(bytesOf(data, size))) {
        for (const QString &field : kestrune::csvFields(line))
            kestrune::csvFieldNumber(field);
    }
    return 0;
}

// The headers of font files (range, string and descriptor fonts), the glyph offsets
// they give, and the first glyph drawn from the bytes after the header.
int fontFile(const std::uint8_t *data, std::size_t size)
{
    namespace fb = pelmora::fontbin;
    const QByteArray bytes = bytesOf(data, size);
    fb::Header header;
    if (fb::parseHeader(bytes, &header)) {
        for (int ch : {0, 0x20, 0x41, 0x7E, 0x7F})
            fb::asciiGlyphOffset(header, ch);
        for (int code : {0, header.startCode, header.endCode, 0xA1A1, 0xB0A1, 0xFFFF})
            fb::codePageGlyphOffset(header, code);
        for (int code : {0, header.startCode, header.endCode, 0x4E00, 0xFFFF})
            fb::unicodeEntryOffset(header, code);
        fb::expectedFileSize(header);
    }
    fb::StringHeader stringHeader;
    if (fb::parseStringHeader(bytes, &stringHeader)) {
        for (int index : {0, 1, stringHeader.count - 1, stringHeader.count})
            fb::stringEntryOffset(stringHeader, index);
        fb::stringFileSize(stringHeader);
    }
    pelmora::FontBinInfo info;
    if (pelmora::parseFontBinHeader(info, bytes) && bytes.size() > fb::kHeaderSize)
        pelmora::rasterizeGlyph(bytes.mid(fb::kHeaderSize), info);
    return 0;
}

// A font file drawing a text: the first byte gives the length of the text (UTF-8) that
// follows it; the rest is the font file.
int fontRender(const std::uint8_t *data, std::size_t size)
{
    const Split split = splitFirst(data, size);
    const int textLength = qMin(int(split.choice), split.rest.size());
    const QString text = QString::fromUtf8(split.rest.left(textLength));
    const QString path = scratchFile(QStringLiteral("font.bin"), split.rest.mid(textLength));
    pelmora::renderFontBinText(64, 64, text, path, 0x00FF8000);
    return 0;
}

// The designer's own BMP loader (16, 24 and 32 bits per pixel).
int bmpLoader(const std::uint8_t *data, std::size_t size)
{
    kestrune::loadBmpPicture(scratchFile(QStringLiteral("picture.bmp"), bytesOf(data, size)));
    kestrune::codecState.codecImage = QImage();
    return 0;
}

// The picture renumbering tool's BMP preview.
int bmpPreview(const std::uint8_t *data, std::size_t size)
{
    QImage canvas(64, 64, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QStringList log;
    cadrith::loadBmpPreview(scratchFile(QStringLiteral("preview.bmp"), bytesOf(data, size)), canvas, log);
    return 0;
}

// The designer's picture readers: a picture or icon converted for the flash image, or an
// animation turned into frames. The first byte chooses the file kind and the picture code.
int pictureReaders(const std::uint8_t *data, std::size_t size)
{
    static const char *const suffixes[] = {"bmp", "png", "jpg", "gif"};
    const Split split = splitFirst(data, size);
    const int kind = split.choice & 3;
    const int code = (split.choice >> 2) % 10;
    const QString path =
        scratchFile(QStringLiteral("picture.") + QLatin1String(suffixes[kind]), split.rest);
    // Qt's own decoders are not what this target is for: pictures they would decode to
    // more than 4 million pixels are left out, so the run does not stall in them.
    if (announcedPixels(split.rest, kind) > double(1 << 22))
        return 0;
    kestrune::PictureDescriptor record;
    if (kind == 3) {
        QString error;
        kestrune::gifToBin(0x100000, path, code, &error);
    } else if (kind == 2) {
        kestrune::iconToBin(record, path, code);
    } else {
        kestrune::pictureToBin(record, path, code);
    }
    kestrune::codecState.codecImage = QImage();
    return 0;
}

// A zip picture, decoded once without and once with rows padded to four pixels.
int zipPicture(const std::uint8_t *data, std::size_t size)
{
    namespace pic = pelmora::picture;
    const QByteArray bytes = bytesOf(data, size);
    pic::ZipHeader header;
    const int width = pic::parseZipHeader(bytes, &header) ? header.width : 0;
    for (bool padding : {false, true}) {
        QVector<std::uint16_t> pixels;
        pic::decodeZipPicture(bytes, pic::paddedWidth(width, padding), &pixels);
    }
    return 0;
}

// Vimbrel's engine drawing from a flash image: 32 steering bytes (rectangles, modes,
// texts), then either a whole image (first byte odd) or patches of a well-formed seed image
// (3 bytes each: a 16-bit place scaled to the image, the new byte).
int engineImage(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QByteArray steer = bytes.left(32);
    QByteArray image;
    if (!bytes.isEmpty() && (quint8(bytes[0]) & 1)) {
        image = bytes.mid(32);
    } else {
        image = vimbrel::test::fuzzSeedImage();
        for (int i = 32; i + 2 < bytes.size(); i += 3) {
            const int place = quint8(bytes[i]) | quint8(bytes[i + 1]) << 8;
            image[int(qint64(place) * image.size() / 65536)] = bytes[i + 2];
        }
    }
    vimbrel::test::exerciseEngine(image, steer);
    return 0;
}

// A WAV file as the sound converter reads it, then converted with the settings that
// its last byte picks.
int wavReader(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = bytesOf(data, size);
    const sondrel::WavReading reading = sondrel::readWavHeader(file);
    if (reading.status != sondrel::WavReading::Ok || !reading.formatSupported() || size == 0)
        return 0;
    const std::uint8_t pick = data[size - 1];
    sondrel::ConversionSettings settings;
    settings.channel = pick % 3;
    settings.eightBit = (pick >> 2) & 1;
    settings.speedIndex = (pick >> 3) % 5;
    settings.gainIndex = (pick >> 5) % 8 + 1;
    settings.pwm = (pick >> 4) & 1;
    bool eightBitAs16 = false;
    const qint64 outputSize = sondrel::outputSampleBytes(reading.info, settings, &eightBitAs16);
    if (outputSize < 0 || outputSize > (qint64(1) << 26))
        return 0;
    QByteArray samples;
    if (sondrel::convertSamples(file, reading.info, settings, outputSize, &samples))
        sondrel::framedBinData(samples, settings);
    return 0;
}

// Received bytes as the debugger reassembles them into frames. The first byte picks the
// header (one or two bytes from the next bytes) and the size of the pieces the rest
// arrives in.
int receivedFrames(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool twoByteHeader = data[0] & 1;
    const int piece = 1 + (data[0] >> 1);
    QString header = QStringLiteral("%1").arg(data[1], 2, 16, QLatin1Char('0')).toUpper();
    if (twoByteHeader)
        header += QStringLiteral(" %1").arg(data[2], 2, 16, QLatin1Char('0')).toUpper();
    const QByteArray rest = bytesOf(data + 3, size - 3);
    talquist::ReceiveBuffer buffer;
    talquist::ReceiveBuffer::Sink sink;
    sink.frame = [](const QString &) {};
    sink.raw = [](const QString &) {};
    sink.header = [header] { return header; };
    for (int at = 0; at < rest.size(); at += piece)
        buffer.reassemble(rest.mid(at, piece), header, sink);
    return 0;
}

// The debugger's command list files (one row per line) and its last-path file.
int commandListFile(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    bool opened = false;
    const QStringList lines =
        pelmora::readListFileLines(scratchFile(QStringLiteral("commands.txt"), bytes), &opened);
    for (const QString &line : lines) {
        talquist::CommandListRow row;
        if (talquist::parseCommandListLine(line, &row) == talquist::LineKind::Row)
            row.loadedFields();
    }
    talquist::lastCommandPathLine(bytes, 0);
    talquist::lastCommandPathLine(bytes, 1);
    return 0;
}

namespace {

// --- emulator_run -------------------------------------------------------------------------

constexpr int kRunScriptSize = 16;

// The host time every run starts at, so that the RTC and timers draw the same each time.
QDateTime runHostTime()
{
    return QDateTime(QDate(2026, 12, 14), QTime(6, 30, 0));
}

// One step of a run as the window would queue it: kind in bits 0-2 of the first byte.
QVector<vimbrel::EngineRequest> scriptedRequests(quint8 kind, quint8 a, quint8 b)
{
    using vimbrel::EngineRequest;
    const quint16 width = qMax<quint16>(vimbrel::engine.screenWidth, 1);
    const quint16 height = qMax<quint16>(vimbrel::engine.screenHeight, 1);
    switch (kind & 7) {
    case 0:
        return {EngineRequest::touchDown(a * width / 256, b * height / 256)};
    case 1:
        return {EngineRequest(EngineRequest::TouchUp)};
    case 2:
        return {EngineRequest(EngineRequest::DeviceTick, 0, a)};
    case 3:
        return {EngineRequest(EngineRequest::SecondTick)};
    case 4: {
        // A user variable: bits 4-7 the address's high byte over 0x100, bit 3 a long write.
        QByteArray bytes((kind & 8) ? 32 : 2, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(b + i);
        return {EngineRequest::variableWrite(quint16(0x100 * (kind >> 4) + a), bytes)};
    }
    case 5: {
        // A system variable, stored and then acted on, as the variable table does.
        const quint16 address = quint16(0x7001 + (a & 0x3F));
        return {EngineRequest::variableWrite(address, QByteArray(1, '\0') + char(b)),
                EngineRequest(EngineRequest::SystemVariableWrite, address)};
    }
    case 6:
        return {EngineRequest::key(a % 6 == 5 ? 0xFF : a % 6)};
    default:
        return {EngineRequest::variableWrite(0x7000, QByteArray(1, '\0') + char(b % 8)),
                EngineRequest(EngineRequest::PageSwitch, 0x7000)};
    }
}

// --- kind_lines ---------------------------------------------------------------------------

// A project folder for the previews: numbered pictures in Icon/ and one ASCII font in
// FontBin/, made once per process.
const QString &kindProjectFolder()
{
    static const QString folder = [] {
        const QString path = scratchFolder() + QStringLiteral("kinds/");
        QDir().mkpath(path + QStringLiteral("Icon"));
        QDir().mkpath(path + QStringLiteral("FontBin"));
        for (int id = 0; id < 21; ++id) {
            QImage picture(6 + id % 3, 8, QImage::Format_RGB32);
            picture.fill(qRgb(id * 12, 255 - id * 12, 40));
            picture.save(path + QStringLiteral("Icon/%1_pic.png").arg(id, 4, 10, QLatin1Char('0')), "PNG");
        }
        namespace fb = pelmora::fontbin;
        fb::Header header;
        header.tag[0] = 'A';
        header.tag[1] = 'S';
        header.width = 8;
        header.height = 16;
        header.startCode = 0x20;
        header.endCode = 0x7E;
        for (int i = 0; i < 95; ++i)
            header.asciiWidths[i] = quint8(3 + i % 6);
        QByteArray font = fb::serializeHeader(header);
        const qint64 size = fb::expectedFileSize(header);
        for (qint64 i = font.size(); i < size; ++i)
            font.append(char(i * 37));
        QFile file(path + QStringLiteral("FontBin/00_Font16.bin"));
        if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size())
            std::abort();
        return path;
    }();
    return folder;
}

// --- project_open -------------------------------------------------------------------------

// The folder an input's files are written to; emptied before every input.
QString projectFolder()
{
    return scratchFolder() + QStringLiteral("project/");
}

// A piece's name as a path inside the project folder: relative, no "..", no empty part.
bool safePieceName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.size() > 64)
        return false;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// The same value as the window's reading of a decimal settings field.
int decimalField(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

// Vimbrel loading and running a flash image: 16 script bytes, then the image. Script byte
// 0: bit 0 seals the settings block again so that a changed block passes the check;
// bytes 1-15: five steps of three bytes (kind, a, b), each applied as the window queues it
// and followed by a frame. One engine serves every input: the element runtime and the
// engine state are put back to their start before each, as before the program loads an
// image, so every input runs the same way.
int emulatorRun(const std::uint8_t *data, std::size_t size)
{
    QByteArray script = bytesOf(data, qMin<std::size_t>(size, kRunScriptSize));
    script.append(QByteArray(kRunScriptSize - script.size(), '\0'));
    QByteArray image = size > kRunScriptSize ? bytesOf(data + kRunScriptSize, size - kRunScriptSize) : QByteArray();
    namespace block = pelmora::settingsblock;
    if ((quint8(script[0]) & 1) && image.size() >= block::kImageOffset + block::kSize) {
        QByteArray settings = image.mid(block::kImageOffset, block::kSize);
        pelmora::sealSettingsBlock(settings, pelmora::defaultProjectKey);
        image.replace(block::kImageOffset, block::kSize, settings);
    }

    vimbrel::elements::prepareForImage();
    vimbrel::installPageOps(nullptr);
    vimbrel::engine.flashImage = image;
    vimbrel::engine.imageCheckFailed = vimbrel::settingsBlockGenuine(image) ? 0 : 1;
    vimbrel::FrameOutput output;
    int frames = 0;
    output.frame = [&frames](const QImage &) { ++frames; };
    if (!vimbrel::engineStartUp(output, runHostTime()))
        return 0;
    vimbrel::runFrame(output);
    for (int step = 1; step + 2 < kRunScriptSize; step += 3) {
        QVector<vimbrel::EngineRequest> requests =
            scriptedRequests(quint8(script[step]), quint8(script[step + 1]), quint8(script[step + 2]));
        // A touch released within the same requests waits for the next frame, as it does
        // in the program.
        while (!requests.isEmpty()) {
            requests = requests.mid(vimbrel::applyRequests(requests));
            vimbrel::runFrame(output);
        }
    }
    return 0;
}

// Configuration lines of widgets, one per input line, as the designer handles them: the
// canvas restores the widget of a line (placement, the preview its redraw rule draws),
// the property table loads it into the work record and writes it again, and the flash
// build reads its fields, rewrites its overlap group and compiles its page and vice
// elements, upright and turned.
int kindLines(const std::uint8_t *data, std::size_t size)
{
    kestrune::projectDir = kindProjectFolder();
    const QImage scratch(40, 40, QImage::Format_ARGB32);
    std::vector<uchar> element(pelmora::flash::kElementScratchSize);
    static const kestrune::BuildFont font = [] {
        const kestrune::FontFileInfo info = kestrune::fontInfoById(0);
        return kestrune::BuildFont{info.width, info.height, info.encoding};
    }();
    for (const QString &line : textLines(bytesOf(data, size))) {
        const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
        if (!match.kind)
            continue;
        const kestrune::KindDescriptor &kind = *match.kind;
        kestrune::WidgetPlacement place;
        if (kind.readPlacement && !kind.readPlacement(line, &place))
            continue;
        kestrune::previewOfLine(kind, kind.redrawRule, line, scratch);
        if (kind.loadWorkRecord && kind.workRecordLine) {
            kind.loadWorkRecord(line);
            kestrune::previewOfWorkRecord(kind, kind.lookRule, scratch);
            kind.workRecordLine();
        }
        const kestrune::KindBuildOps *ops = kestrune::kindBuildOps(kind.prefix);
        if (!ops)
            continue;
        QString compiled = line;
        kestrune::WidgetFields fields;
        if (ops->readFields && ops->readFields(line, &fields) && ops->withOverlay)
            compiled = ops->withOverlay(line, fields.overlay);
        for (int rotation : {0, 1}) {
            pelmora::elements::ParameterArea area;
            kestrune::CompileContext context;
            context.area = &area;
            context.screenRotation = rotation;
            context.pagePictureWidth = context.vicePageWidth = rotation ? 480 : 800;
            context.pagePictureHeight = context.vicePageHeight = rotation ? 800 : 480;
            context.fontCount = 1;
            context.fonts[0] = font;
            if (ops->compilePage)
                ops->compilePage(element.data(), compiled, context);
            if (ops->compileVicePage)
                ops->compileVicePage(element.data(), compiled, context);
        }
    }
    return 0;
}

// A project folder opened as the designer opens it. The input holds the folder's files,
// each after a line "@@ <path in the folder>"; bytes before the first such line are left
// out. The project file is the first piece whose name ends in ".uiprj" (none: a project
// file that is missing). The steps follow the window's: the version check, the page list,
// the page files that do not read under the key, the recovery file, a page file made for
// every listed page that has none, the settings file, the first page's background, the
// rolling copies, then the first page read for the editor with its lines checked, its
// static texts refreshed and every widget restored on the canvas.
int projectOpen(const std::uint8_t *data, std::size_t size)
{
    const QString folder = projectFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QString uiprj = folder + QStringLiteral("missing.uiprj");
    bool uiprjFound = false;
    const QByteArray bytes = bytesOf(data, size);
    const QByteArray marker("@@ ");
    int at = bytes.startsWith(marker) ? 0 : bytes.indexOf("\n" + marker);
    if (at > 0)
        ++at;
    int pieces = 0;
    while (at >= 0 && pieces < 32) {
        const int nameEnd = bytes.indexOf('\n', at);
        if (nameEnd < 0)
            break;
        const QString name = QString::fromUtf8(bytes.mid(at + marker.size(), nameEnd - at - marker.size())).trimmed();
        int next = bytes.indexOf("\n" + marker, nameEnd);
        const QByteArray content = bytes.mid(nameEnd + 1, next < 0 ? -1 : next - nameEnd - 1);
        at = next < 0 ? -1 : next + 1;
        if (!safePieceName(name))
            continue;
        ++pieces;
        const QString path = folder + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        if (!uiprjFound && name.endsWith(QLatin1String(".uiprj"))) {
            uiprj = path;
            uiprjFound = true;
        }
    }

    kestrune::resetDesignerState();
    kestrune::resetResourceLists();
    kestrune::ProjectSession session;
    kestrune::StringListLog log;
    session.setLog(&log);
    session.programDirOverride = scratchFolder();
    if (!kestrune::checkUiprjVersion(session, uiprj))
        return 0;
    const kestrune::PageListRead list = kestrune::readPageList(session, uiprj);
    if (list.status != kestrune::PageListRead::Ok)
        return 0;
    const QString projectDir = kestrune::dirPartOfPath(uiprj);
    if (!kestrune::unreadablePageFiles(session, projectDir, list.lines).isEmpty())
        return 0;
    session.backupFilePath = projectDir + QStringLiteral("backup.txt");
    const bool restoring = QFileInfo::exists(session.backupFilePath);
    session.backupRestoreMode = restoring ? 1 : 0;
    if (!restoring)
        kestrune::clearRecoveryFile(session.backupFilePath);
    kestrune::resetSnapshotCounters(session);
    session.pageInfoList = list.lines;
    kestrune::projectFilePath = uiprj;
    kestrune::projectDir = projectDir;
    const int pages = session.pageInfoList.size();
    for (const QString &line : qAsConst(session.pageInfoList)) {
        kestrune::applyPageInfoLine(session.pageProperties, line);
        const QString cfg = kestrune::pageFileOfId(projectDir, session.pageProperties.pageId);
        if (!QFileInfo::exists(cfg))
            kestrune::writePageCfg(session, cfg, QStringList());
    }
    kestrune::fontBinFiles = kestrune::listFontBins(projectDir + QStringLiteral("FontBin/"));
    kestrune::ProjectSettings settings;
    settings.startPageCount = pages;
    kestrune::SettingsReaction reaction;
    reaction.chipTypeChanged = [](kestrune::ProjectSettings &, int) {};
    reaction.icTypeChange = [](int) {};
    kestrune::readProjectIni(session, settings, reaction);
    const int rotation = settings.comboBox_Rotate;
    const bool turned = rotation == 1 || rotation == 3;
    const int panelWidth = decimalField(settings.lineEdit_XSIZE);
    const int panelHeight = decimalField(settings.lineEdit_YSIZE);
    kestrune::designWidth = turned ? panelHeight : panelWidth;
    kestrune::designHeight = turned ? panelWidth : panelHeight;
    const int firstRow = restoring ? kestrune::loadLastPage(projectDir, pages) : 0;
    kestrune::applyPageInfoLine(session.pageProperties, session.pageInfoList.value(firstRow));
    kestrune::pageBackgroundImage(projectDir, session.pageProperties, kestrune::designWidth, kestrune::designHeight,
                                  log);
    kestrune::writeRollingBackups(session, projectDir, pages);
    QString pagePath = kestrune::pageFileOfRow(projectDir, firstRow);
    if (restoring) {
        const QString recorded = kestrune::backupLineOfPage(session.backupFilePath, firstRow);
        if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
            pagePath = recorded;
    }
    const kestrune::PageRead read = kestrune::readPageForEditor(session, pagePath);
    if (!read.replacesPage())
        return 0;
    QStringList lines = read.lines;
    kestrune::checkWidgetNames(lines, log);
    const QString constantTexts = projectDir + QStringLiteral("Constant_text.csv");
    const QImage scratch(40, 40, QImage::Format_ARGB32);
    for (QString &line : lines) {
        if (line.startsWith(QLatin1String("Page:"))) {
            kestrune::applyPageHeaderLine(session.pageProperties, line, log);
            continue;
        }
        line = kestrune::refreshStaticLabelLine(line, constantTexts);
        const kestrune::KindMatch match = kestrune::kindOf(line, kestrune::kindTestOrder());
        kestrune::WidgetPlacement place;
        if (match.kind && match.kind->readPlacement && match.kind->readPlacement(line, &place))
            kestrune::previewOfLine(*match.kind, match.kind->redrawRule, line, scratch);
    }
    if (!restoring)
        kestrune::deleteCfbFiles(projectDir);
    return 0;
}

// Vimbrel's variable table reading the designer's lists: TouchWidget.csv, a NUL byte,
// then DisplayWidget.csv (no NUL: the input is the display list, the touch list a header).
int variableLists(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const int split = bytes.indexOf('\0');
    const QByteArray touch = split >= 0 ? bytes.left(split) : QByteArray("PageID,WidgetName,Name    ,WriteAddr,Length,\n");
    const QByteArray display = split >= 0 ? bytes.mid(split + 1) : bytes;
    const QString touchPath = scratchFile(QStringLiteral("TouchWidget.csv"), touch);
    const QString displayPath = scratchFile(QStringLiteral("DisplayWidget.csv"), display);
    vimbrel::listVariableRows(touchPath, displayPath);
    return 0;
}

const std::vector<Target> &targets()
{
    static const std::vector<Target> list = {
        {"page_file", pageFile},
        {"packed_page_file", packedPageFile},
        {"page_lines", pageLines},
        {"project_settings", projectSettings},
        {"modbus_command_list", modbusCommandList},
        {"csv_readers", csvReaders},
        {"font_file", fontFile},
        {"font_render", fontRender},
        {"bmp_loader", bmpLoader},
        {"bmp_preview", bmpPreview},
        {"picture_readers", pictureReaders},
        {"zip_picture", zipPicture},
        {"wav_reader", wavReader},
        {"received_frames", receivedFrames},
        {"command_list_file", commandListFile},
        {"engine_image", engineImage},
        {"emulator_run", emulatorRun},
        {"kind_lines", kindLines},
        {"project_open", projectOpen},
        {"variable_lists", variableLists},
    };
    return list;
}

Entry entryOf(const QString &name)
{
    for (const Target &target : targets()) {
        if (name == QLatin1String(target.name))
            return target.entry;
    }
    return nullptr;
}

}  // namespace pelmora::fuzz
