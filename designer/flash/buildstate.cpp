#include "designer/flash/buildstate.h"

#include "designer/flash/partbuild.h"
#include "designer/common/designerstate.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace kestrune {

using pelmora::flash::PartSlot;

BuildState::BuildState(ProjectSession &s, const BuildOptions &o, StorageLog &l)
    : session(s), options(o), log(l), projectDir(kestrune::projectDir),
      area(pelmora::elements::widgetAreaLimit(o.modbusMaster))
{
}

void BuildState::setAbsent(PartSlot slot)
{
    const auto &info = pelmora::flash::partSlotInfo(slot);
    setWord(info.startWord, pelmora::flash::kAbsentAddress);
    setWord(info.countWord, 0);
    partPresent[size_t(slot)] = false;
    partSizes[size_t(slot)] = 0;
    partBytes[size_t(slot)].clear();
}

void BuildState::fail(const QString &reason)
{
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
    return projectDir + QLatin1String(files[int(slot)]);
}

qint64 BuildState::partSize(PartSlot slot) const
{
    const QFileInfo info(partPath(slot));
    if (info.isFile())
        return info.size();
    const QVector<QByteArray> &kept = partBytes[size_t(slot)];
    return kept.isEmpty() ? -1 : piecesSize(kept);
}

bool writeBuildFile(BuildState &state, const QString &path, const QByteArray &bytes)
{
    // Page blobs and vice files are the build's own scratch, deleted when it ends: a plain
    // checked write (no flush to disk per file), its size confirmed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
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
    state.partBytes[size_t(slot)] = {bytes};
    return true;
}

}  // namespace kestrune
