/*
 * Holds one flash build's state and the helpers that every part step uses. The constructor
 * snapshots the session, picks the build time, block size and parameter area, and then parses the
 * project settings once. Those settings are overridden by the options' values. The helpers record
 * part directory words and failures, and they write part and helper files. Part bytes are kept in
 * memory, so partSize can answer without a file on disk.
 */
#include "designer/flash/buildstate.h"

#include "designer/flash/partbuild.h"
#include "designer/project/projectsettings.h"
#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace kestrune {

using pelmora::flash::PartSlot;

namespace {

// The project settings a build runs with: those it was started with (the defaults when
// none), overridden by the values the options carry.
ProjectSettings projectSettingsOf(const BuildOptions &o)
{
    ProjectSettings p = o.projectSettings ? *o.projectSettings : ProjectSettings();
    p.checkBox_ModbusM = o.modbusMaster;
    p.checkBox_ByteSwap = o.byteSwap;
    p.checkBox_GBKCode = o.pinyinTable;
    p.comboBox_ICType = o.chipType;
    p.comboBox_FlhSize = o.flashSizeIndex;
    p.lineEdit_LangueNum = o.languageCountText;
    p.comboBox_Rotate = o.rotation;
    p.comboBox_RGBIF = o.colourFormat;
    // Panel sizes are stored as number text so that collectBuildSettings reads them back through
    // decimalOf.
    p.lineEdit_XSIZE = QString::number(o.panelWidth);
    p.lineEdit_YSIZE = QString::number(o.panelHeight);
    return p;
}

}  // namespace

BuildState::BuildState(const ProjectSession &s, const BuildOptions &o, StorageLog &l)
    : BuildState(captureBuildInput(s), o, l)
{
}

BuildState::BuildState(BuildInput in, const BuildOptions &o, StorageLog &l)
    : input(std::move(in)), options(o), log(l), projectDir(input.projectDir),
      buildDateTime(o.fixedTime && o.fixedDateTime.isValid() ? o.fixedDateTime : QDateTime::currentDateTime()),
      blockSizeKB(o.pinyinTable ? 256 : 128), area(pelmora::elements::widgetAreaLimit(o.modbusMaster))
{
    material = options.materialTable.blocks;
    const ProjectSettings project = projectSettingsOf(options);
    pageImageZip = project.checkBox_PageImageZip;
    // The quiet log discards "Get UI message" and any language-count warnings at setup, so they
    // never reach the build log.
    NullLog quiet;
    settings = collectBuildSettings(project, buildDateTime, input.projectStamp, quiet);
}

void BuildState::setAbsent(PartSlot slot)
{
    const auto &info = pelmora::flash::partSlotInfo(slot);
    // An absent part gets kAbsentAddress as its start word and 0 as its count. Its kept bytes are
    // cleared, so partSize then reports -1 unless a file exists on disk.
    setWord(info.startWord, pelmora::flash::kAbsentAddress);
    setWord(info.countWord, 0);
    partPresent[size_t(slot)] = false;
    partSizes[size_t(slot)] = 0;
    partBytes[size_t(slot)].clear();
}

void BuildState::fail(const QString &reason)
{
    // failed() reads only failures. The log and area.errorLog receive the same text so that the
    // pane and the error text match.
    failures.append(reason);
    log.append(reason);
    area.errorLog += reason + QLatin1Char('\n');
}

QString BuildState::partPath(PartSlot slot) const
{
    // The part files, relative to the project folder, in slot order.
    static const char *const files[pelmora::flash::kPartSlotCount] = {
        "Plugin/Page_para_all.bin", "Plugin/VicePage_para_all.bin", "FontBin/Font_all.bin",
        "MultiLanguage/MultiLanguage.bin", "WavBin/Wav_all.bin", "Gif/gif_all.bin", "Picture/picture_all.bin",
        "Icon/icon_all.bin", "Plugin/Constant_para_all.bin",
    };
    // The file table is indexed by slot, so its order must follow PartSlot.
    return projectDir + QLatin1String(files[int(slot)]);
}

qint64 BuildState::partSize(PartSlot slot) const
{
    // A file on disk takes precedence over kept bytes.
    const QFileInfo info(partPath(slot));
    if (info.isFile())
        return info.size();
    const QVector<QByteArray> &kept = partBytes[size_t(slot)];
    return kept.isEmpty() ? -1 : piecesSize(kept);
}

bool writeBuildFile(BuildState &state, const QString &path, const QByteArray &bytes)
{
    // Page blobs and vice files are the build's own scratch, deleted when it ends: a plain
    // checked write (no flush to disk per file) to a file made new, its size confirmed.
    QFile file(path);
    // A short write, failed flush or size mismatch removes the file, so no partial scratch file is
    // left behind before the build is marked failed.
    if (!pelmora::openNewFile(file) || file.write(bytes) != bytes.size()
        || !file.flush() || file.size() != bytes.size()) {
        file.close();
        QFile::remove(path);
        state.fail(QStringLiteral("Fail to write ") + path);
        return false;
    }
    return true;
}

bool writePartFile(BuildState &state, PartSlot slot, const QByteArray &bytes)
{
    const QString path = state.partPath(slot);
    if (!writeScratchFile(path, bytes)) {
        state.fail(QStringLiteral("Fail to write ") + path);
        return false;
    }
    // The bytes are stored as a single piece only after the write succeeds, so a failed part keeps
    // its earlier bytes.
    state.partBytes[size_t(slot)] = {bytes};
    return true;
}

}  // namespace kestrune
