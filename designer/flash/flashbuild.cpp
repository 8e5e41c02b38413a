/*
 * Drives a whole flash image build from one BuildState. It clears the directory words and collects
 * cross-page menus and overlap groups. It then builds the page and vice parts after the parameter
 * and command areas, reads the command list, and builds and places each later part in slot order
 * before assembling the image. runPart is the step shared by every part: it deletes the old file,
 * calls the slot's builder (which the options may replace) and records size, start and count in
 * the state. Failures are collected through state.fail and checked at the end, where the logs are
 * written and temporary files removed.
 */
#include "designer/export/cleanup.h"
#include "designer/flash/flashbuild.h"

#include "designer/flash/crosspagefiles.h"
#include "designer/flash/fontpart.h"
#include "designer/flash/imageassembly.h"
#include "designer/flash/languagepart.h"
#include "designer/flash/overlapupdate.h"
#include "designer/flash/pagepart.h"
#include "designer/flash/pinyintable.h"
#include "designer/flash/resourcebuilders.h"
#include "designer/flash/vicepart.h"
#include "designer/project/buildstorage.h"
#include "designer/project/commandlist.h"
#include "designer/project/projectsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>

namespace kestrune {

using pelmora::flash::PartSlot;
namespace flash = pelmora::flash;

namespace {

const QVector<PartBuilder> &builderList()
{
    // Entries stay in PartSlot order, because builderOf indexes this list by the slot's value.
    static const QVector<PartBuilder> list = {
        {PartSlot::Page, buildPageParaAll, {}},
        {PartSlot::Vice, makeVicePageParaBin, {}},
        {PartSlot::Font, makeFontAllBin, {}},
        {PartSlot::Language, makeMultiLanguageBin, {}},
        {PartSlot::Sound, buildSoundPart, {}},
        {PartSlot::Gif, buildGifPart, {}},
        {PartSlot::Picture, buildPicturePart, startPagePictures},
        {PartSlot::Icon, buildIconPart, {}},
        {PartSlot::ConstantText, buildConstantTextPart, {}},
    };
    return list;
}

}  // namespace

const QVector<PartBuilder> &partBuilders()
{
    return builderList();
}

namespace {

// The builder of a slot in this build: the options' replacement, else the table's.
PartBuilder builderOf(const BuildState &state, PartSlot slot)
{
    // A replacement brings its own startAhead, which may be empty even where the table's entry has
    // one.
    const auto replaced = state.options.replacedParts.constFind(slot);
    if (replaced == state.options.replacedParts.constEnd())
        return partBuilders().at(int(slot));
    return PartBuilder{slot, replaced->build, replaced->startAhead};
}

}  // namespace

namespace {

QString timeText(const QDateTime &t) { return t.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")); }

// Runs the builder of a slot from `start`: its old part file goes first, so nothing of an
// interrupted build is built on; the file it leaves is measured and placed.
void runPart(BuildState &state, PartSlot slot, quint32 start)
{
    const PartBuilder builder = builderOf(state, slot);
    const QString path = state.partPath(slot);
    // Before building, the old file is removed, the slot is marked absent and the next address is
    // set to start. A part that fails or builds nothing therefore takes no space, and the next
    // part starts at the same address.
    QFile::remove(path);
    state.setAbsent(slot);
    state.nextFlashAddress = start;
    if (!builder.build)
        return;
    PartOutput out;
    const bool ok = builder.build(state, start, &out);
    if (!ok || !out.present) {
        QFile::remove(path);
        state.partBytes[size_t(slot)].clear();
        return;
    }
    const qint64 size = state.partSize(slot);
    // A negative size means the file is missing. The file must also hold its leading fill and end
    // within 32-bit addresses, so start 0xFFFFFF00 with 0x200 bytes fails.
    if (size < 0 || size < out.leadingFill || start + quint64(size) > 0xFFFFFFFFull) {
        state.fail(QStringLiteral("The ") + QLatin1String(flash::partSlotInfo(slot).name)
                   + QStringLiteral(" part file is missing or too large: ") + path);
        return;
    }
    const auto &words = flash::partSlotInfo(slot);
    state.partPresent[size_t(slot)] = true;
    state.partSizes[size_t(slot)] = size;
    state.partLeadingFill[size_t(slot)] = out.leadingFill;
    // The start word skips the leading fill, and the language part's count word holds its byte
    // size instead of a count.
    state.setWord(words.startWord, start + out.leadingFill);
    state.setWord(words.countWord, slot == PartSlot::Language ? quint32(size) : out.count);
    state.nextFlashAddress = start + size;
    if (placedIndex(slot) >= 0)
        state.material[size_t(placedIndex(slot))].currentSize = QString::number(size);
}

void prepareDirectory(BuildState &state, const QByteArray &pinyin)
{
    state.directory.fill(0);
    // Every slot starts absent, and runPart sets each one that gets built.
    for (const auto &slot : flash::partSlots())
        state.setAbsent(slot.slot);
    // The parameter area start depends on whether a pinyin table is stored.
    state.setWord(flash::ParameterAreaStart, flash::parameterAreaStart(!pinyin.isEmpty()));
    state.setWord(flash::PinyinStart, pinyin.isEmpty() ? flash::kAbsentAddress : quint32(flash::kPinyinOffset));
    state.setWord(flash::PinyinLength, pinyin.isEmpty() ? 0 : quint32(flash::kPinyinSize));
    state.setWord(flash::CommandListStart, flash::kAbsentAddress);
    state.setWord(flash::CommandListBytes, 0);
}

void readCommands(BuildState &state)
{
    if (!state.options.modbusMaster)
        return;
    CommandListTarget target;
    target.parameterArea = &state.area.bytes;
    // The command area follows the main parameter area.
    target.commandAreaStart = state.parameterAreaMainSize();
    target.commandAreaSize = state.commandAreaSize();
    target.flashDirectory = &state.directory;
    target.buildErrorText = &state.area.errorLog;
    readCommandList(state.projectDir, target, state.log);
}

}  // namespace

BuildOptions buildOptionsFrom(const ProjectSettings &s)
{
    BuildOptions o;
    o.modbusMaster = s.checkBox_ModbusM;
    o.byteSwap = s.checkBox_ByteSwap;
    o.pinyinTable = s.checkBox_GBKCode;
    o.chipType = s.comboBox_ICType;
    o.flashSizeIndex = s.comboBox_FlhSize;
    o.languageCountText = s.lineEdit_LangueNum;
    // Clamped to 0..3, so a stored 5 becomes 3.
    o.rotation = qBound(0, s.comboBox_Rotate, 3);
    o.colourFormat = s.comboBox_RGBIF;
    o.panelWidth = s.lineEdit_XSIZE.toInt();
    o.panelHeight = s.lineEdit_YSIZE.toInt();
    o.fixedTime = s.checkBox_Time;
    o.projectSettings = std::make_shared<const ProjectSettings>(s);
    return o;
}

BuildResult makeFlashBin(BuildState &state)
{
    BuildLog &log = state.log;
    log.append(timeText(QDateTime::currentDateTime()));
    log.append(QStringLiteral("Start to make bin..."));
    state.nextFlashAddress = 0;
    state.area.errorLog.clear();
    // Creates the project folders up front so the later steps find them.
    for (const char *name : {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin", "MultiLanguage"})
        QDir(state.projectDir).mkpath(QLatin1String(name));
    // The old image goes whatever the outcome (a failed build leaves none); freeing a large
    // file takes a while, so that happens on another thread while the parts are built.
    std::future<void> oldImageRemoval = std::async(std::launch::async, removeImageFiles, state.projectDir);
    // Parts that can start ahead (the page pictures) work on other threads meanwhile.
    for (const PartBuilder &table : partBuilders()) {
        const PartBuilder builder = builderOf(state, table.slot);
        // Only slots that have a builder start ahead.
        if (builder.build && builder.startAhead)
            builder.startAhead(state);
    }
    buildNeedleFrames(state);

    // The image holds the table exactly when the settings ask for it: a table of another
    // size, or none, fails the build instead of leaving the table out unseen.
    const auto &source = state.options.pinyinTableSource;
    // When the option is off there is no table; when it is on, the options' source is used if set,
    // else the built-in table.
    const QByteArray pinyin = !state.options.pinyinTable ? QByteArray()
                              : source                   ? source()
                                                         : builtInPinyinTable();
    if (state.options.pinyinTable && pinyin.size() != flash::kPinyinSize)
        state.fail(QStringLiteral("The pinyin table is missing or not %1 bytes").arg(flash::kPinyinSize));
    state.configBlock = state.settings.block;
    log.append(QStringLiteral("Get UI message"));
    // A table of the wrong size has already failed the build; it is passed as empty so the
    // directory marks pinyin absent.
    prepareDirectory(state, pinyin.size() == flash::kPinyinSize ? pinyin : QByteArray());
    state.area.bytes.fill('\0');
    state.crossPageMap.clear();
    state.crossPageTargets.clear();
    if (state.options.chipType == kCrossPageChipType) {
        collectCrossPageMenus(state);
        // The return value is not used here, because a write failure is already recorded through
        // state.fail.
        writeCfcFiles(state);
    }

    // Overlap groups are updated before any part is built.
    updateOverlapsInCfg(state);
    deleteBinTmpFiles(state.projectDir + QStringLiteral("Plugin/"));
    // The page part starts after the parameter area and the command area that follows it.
    const quint32 pageStart = state.directory[flash::ParameterAreaStart] + quint32(state.parameterAreaMainSize())
                            + quint32(state.commandAreaSize());
    runPart(state, PartSlot::Page, pageStart);
    runPart(state, PartSlot::Vice, quint32(state.nextFlashAddress));
    // The command list is read only after both page parts are built.
    readCommands(state);

    beginPlacement(state);
    // From the font slot on, each part starts where the last one ended and is placed at once; a
    // failed placement stops all later parts.
    for (int s = int(PartSlot::Font); s < flash::kPartSlotCount; ++s) {
        const auto slot = PartSlot(s);
        state.material[size_t(placedIndex(slot))].startAddr = QString::number(state.nextFlashAddress);
        runPart(state, slot, quint32(state.nextFlashAddress));
        if (!placePart(state, slot))
            break;
    }

    BuildResult result;
    result.flashBlockSizeKB = state.blockSizeKB;
    const QString imagePath = state.projectDir + QStringLiteral("Pelmora_Flash.bin");
    // The removal thread is finished before assembly, so it never runs alongside the writing of
    // the new image.
    oldImageRemoval.wait();
    if (!state.failed())
        assembleImage(state, pinyin.size() == flash::kPinyinSize ? pinyin : QByteArray(), &result.imageSize);
    result.materialTable = writeMaterialTable(state);
    log.append(QString());
    log.append(QStringLiteral("Make Pelmora_Flash.bin"));
    const qint64 limit = flashSizeLimit(state.options.flashSizeIndex);
    // An oversized image only gives a warning and does not fail the build.
    if (!state.failed() && result.imageSize > limit) {
        log.append(QStringLiteral("Flash max size %1 < bin size %2").arg(limit).arg(result.imageSize));
        state.message(QCoreApplication::translate("MainWindow", "Warning"),
                                  QCoreApplication::translate("MainWindow", "Pelmora_Flash.bin is over spi flash!"));
    }
    result.ok = !state.failed();
    // The hand-over file is written only for a good image, and a failure to write it fails the
    // build.
    if (result.ok && !writeCurrentBinPath(state.input.programDir, imagePath))
        state.fail(QStringLiteral("Fail to write ") + currentBinPathFile(state.input.programDir));
    result.ok = !state.failed();
    // A failed build leaves neither an image nor a hand-over path.
    if (!result.ok) {
        QFile::remove(imagePath);
        removeCurrentBinPath(state.input.programDir);
    }
    QFile::remove(state.projectDir + QStringLiteral("Pelmora_Flash.tmp"));
    writeTextFile(state.projectDir + QStringLiteral("Make_info.txt"), log.allText());
    writeTextFile(state.projectDir + QStringLiteral("Make_error_info.txt"), state.area.errorLog);
    if (result.ok)
        log.append(QStringLiteral("Generate \"Pelmora_Flash.bin\" file on ") + timeText(QDateTime::currentDateTime()));

    // Temporary part files are cleared again, along with the font and sound part files.
    deleteBinTmpFiles(state.projectDir + QStringLiteral("Plugin/"));
    QFile::remove(state.partPath(PartSlot::Font));
    QFile::remove(state.partPath(PartSlot::Sound));
    for (const char *folder : {"Gif/", "Picture/", "Icon/"})
        deleteBinTmpFiles(state.projectDir + QLatin1String(folder));

    result.failures = state.failures;
    if (result.ok) {
        result.imagePath = imagePath;
        state.message(QCoreApplication::translate("MainWindow", "Note"),
                                      QCoreApplication::translate("MainWindow", "Pelmora_Flash.bin is ready!"));
    } else {
        state.message(QCoreApplication::translate("MainWindow", "Warning"),
                                  QCoreApplication::translate("MainWindow", "Pelmora_Flash.bin was not made:")
                                      + QLatin1Char('\n') + state.failures.join(QLatin1Char('\n')));
    }
    return result;
}

}  // namespace kestrune
