/*
 * Holds the state shared by one build and the table of part builders. BuildState records failures,
 * part presence, sizes and kept bytes per slot, and writes directory words for absent parts. The
 * builder table maps each slot to its output file under the project directory and to the functions
 * that produce it; setPartBuilder can replace an entry. The write helpers report failures through
 * fail so every error reaches the log as well.
 */
#include "designer/build/buildstate.h"

#include "designer/build/fontpart.h"
#include "designer/build/languagepart.h"
#include "designer/build/pagepart.h"
#include "designer/build/partbuild.h"
#include "designer/build/resourcebuilders.h"
#include "designer/build/vicepart.h"
#include "designer/common/designerstate.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace kestrune {

using pelmora::flash::PartSlot;

// The variable-area limit depends on whether the project is a Modbus master.
BuildState::BuildState(ProjectSession &s, const BuildOptions &o, StorageLog &l)
    : session(s), options(o), log(l), projectDir(kestrune::projectDir),
      area(pelmora::elements::widgetAreaLimit(o.modbusMaster))
{
}

// An absent part gets the absent marker as its directory start and a count of 0, and its recorded
// size and kept bytes are cleared, so partSize falls back to the file alone.
void BuildState::setAbsent(PartSlot slot)
{
    const auto &info = pelmora::flash::partSlotInfo(slot);
    setWord(info.startWord, pelmora::flash::kAbsentAddress);
    setWord(info.countWord, 0);
    partPresent[size_t(slot)] = false;
    partSizes[size_t(slot)] = 0;
    partBytes[size_t(slot)].clear();
}

// Each failure is recorded three ways: in the failure list, in the storage log, and as a
// newline-terminated line of the area's error log.
void BuildState::fail(const QString &reason)
{
    failures.append(reason);
    log.append(reason);
    area.errorLog += reason + QLatin1Char('\n');
}

static QVector<PartBuilder> &builderList()
{
    // Entries are indexed by int(slot), so their order must follow the PartSlot values; only
    // Picture has a function started ahead.
    static QVector<PartBuilder> list = {
        {PartSlot::Page, QStringLiteral("Plugin/Page_para_all.bin"), buildPageParaAll, {}},
        {PartSlot::Vice, QStringLiteral("Plugin/VicePage_para_all.bin"), makeVicePageParaBin, {}},
        {PartSlot::Font, QStringLiteral("FontBin/Font_all.bin"), makeFontAllBin, {}},
        {PartSlot::Language, QStringLiteral("MultiLanguage/MultiLanguage.bin"), makeMultiLanguageBin, {}},
        {PartSlot::Sound, QStringLiteral("WavBin/Wav_all.bin"), buildSoundPart, {}},
        {PartSlot::Gif, QStringLiteral("Gif/gif_all.bin"), buildGifPart, {}},
        {PartSlot::Picture, QStringLiteral("Picture/picture_all.bin"), buildPicturePart, startPagePictures},
        {PartSlot::Icon, QStringLiteral("Icon/icon_all.bin"), buildIconPart, {}},
        {PartSlot::ConstantText, QStringLiteral("Plugin/Constant_para_all.bin"), buildConstantTextPart, {}},
    };
    return list;
}

const QVector<PartBuilder> &partBuilders()
{
    return builderList();
}

void setPartBuilder(PartSlot slot, PartBuildFunction build, PartStartFunction startAhead)
{
    // Replaces both functions of the slot's entry; an empty startAhead removes any ahead start.
    builderList()[int(slot)].build = std::move(build);
    builderList()[int(slot)].startAhead = std::move(startAhead);
}

QString BuildState::partPath(PartSlot slot) const
{
    return projectDir + partBuilders().at(int(slot)).relativePath;
}

// A file on disk wins; otherwise the pieces kept in memory are summed, and -1 means neither
// exists.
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
        // A failed or short write leaves no partial file behind.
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
    // On success the bytes are also kept per slot, so partSize still answers if the file is gone
    // later.
    if (!writeScratchFile(path, bytes)) {
        state.fail(QStringLiteral("Fail to write ") + path);
        return false;
    }
    state.partBytes[size_t(slot)] = {bytes};
    return true;
}

}  // namespace kestrune
