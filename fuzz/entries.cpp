#include "fuzz/entries.h"

#include "fuzz/entrysupport.h"

#include "debugger/commandlistfile.h"
#include "debugger/receivebuffer.h"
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
#include "designer/project/storagelog.h"
#include "emulator/engine/enginestate.h"
#include "shared/dialogs.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "shared/listfilelines.h"
#include "shared/packedtext.h"
#include "shared/picturefile.h"
#include "shared/pictureformat.h"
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

double announcedPixels(const QByteArray &file)
{
    const QByteArray format = pelmora::pictureFormatOf(file.left(pelmora::kPictureHeadBytes),
                                                       pelmora::PictureFormats::StillsAndGif);
    if (format.isEmpty())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    if (format == "gif") {
        // Qt decodes a GIF onto the area its frames cover, which a frame outside the
        // logical screen makes larger than the screen.
        const QSize area = kestrune::gifCoveredArea(file);
        return area.isValid() ? double(area.width()) * area.height() : 0;
    }
    if (format == "png") {
        if (file.size() < 24)
            return 0;
        return double(qFromBigEndian<quint32>(p + 16)) * qFromBigEndian<quint32>(p + 20);
    }
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return size.isValid() ? double(size.width()) * size.height() : 0;
}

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
    QImage image;
    kestrune::loadBmpPicture(scratchFile(QStringLiteral("picture.bmp"), bytesOf(data, size)), &image);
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
    if (announcedPixels(split.rest) > double(1 << 22))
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
