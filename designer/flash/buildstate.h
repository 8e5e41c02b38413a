#pragma once
// The state of one flash image build: the settings it runs with, the directory, the
// initial variable memory, the placement of the parts, the build log and error text,
// and the list of part builders that fill the parts behind the page parts. A failed
// write, read or size check marks the build failed; the driver then reports no image.

#include "designer/flash/buildinput.h"
#include "designer/flash/buildsettings.h"
#include "designer/flash/needleframes.h"
#include "designer/kinds/compilecontext.h"
#include "designer/project/materialaddress.h"
#include "designer/project/storagelog.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

namespace kestrune {

class ProjectSession;
struct ProjectSettings;
struct CompileContext;

// Compiles a page's own touch record from its header line ("Page:..."); 0 bytes when the
// page has no swipe links. The same shape as a kind's element compiler.
using PageSwipeCompileFunction = int (*)(uchar *out, const QString &line, CompileContext &context);

struct BuildState;
struct PartOutput;
// Builds one part file at state.partPath(slot), starting at flash address `start`.
// Returns false after logging when the part could not be made.
using PartBuildFunction = std::function<bool(BuildState &state, quint32 start, PartOutput *out)>;
// Starts work of a part at the start of the build, on other threads, for its builder to
// take when its turn comes.
using PartStartFunction = std::function<void(BuildState &state)>;

// A builder that takes a part's place in one build: an empty build leaves the part absent.
struct PartReplacement {
    PartBuildFunction build;
    PartStartFunction startAhead;
};

// The project settings the build reads (the settings dialog, the timestamp and the
// material-address dialogs), as values.
struct BuildOptions {
    bool modbusMaster = false;      // checkBox_ModbusM
    bool byteSwap = false;          // checkBox_ByteSwap
    bool pinyinTable = false;       // checkBox_GBKCode
    int chipType = 3;               // comboBox_ICType index
    int flashSizeIndex = 3;         // comboBox_FlhSize index
    QString languageCountText = QStringLiteral("1");  // lineEdit_LangueNum
    int rotation = 0;               // 0..3
    int colourFormat = 0;           // comboBox_RGBIF
    int panelWidth = 800;
    int panelHeight = 480;
    bool fixedTime = false;         // checkBox_Time
    QDateTime fixedDateTime;
    bool materialAddressMode = false;
    std::array<QString, 7> reserveKB{};  // ReserveLength texts, Font .. Text
    // The material address table as the window holds it (the ends and saved values of the
    // last build or file); the two values above take precedence over its own.
    MaterialAddressTable materialTable;
    int threads = 0;                // worker threads of the parts that may use them; 0: all cores
    // The project settings the options came from (the settings block is made of them);
    // null: the default settings. The values above take precedence.
    std::shared_ptr<const ProjectSettings> projectSettings;
    // The pinyin table (72,784 bytes) that a build with pinyinTable places at 384 (words 16
    // and 17); empty: the designer's built-in table. A table of another size fails the build.
    std::function<QByteArray()> pinyinTableSource;
    // Parts this build makes otherwise than the builder table says (tests), by slot.
    QMap<pelmora::flash::PartSlot, PartReplacement> replacedParts;
    // Compiles the pages' own touch records in place of compilePageSwipeRecord (tests);
    // null: that compiler serves.
    PageSwipeCompileFunction pageSwipeCompiler = nullptr;
};

constexpr int kPlacedPartCount = 7;

// What a part builder reports of the file it wrote.
struct PartOutput {
    bool present = false;   // the part file was written and belongs to the image
    quint32 count = 0;      // the directory's count word (the language part: filled with its size)
    quint32 leadingFill = 0;  // 0xFF bytes at the file's start; the part's start word lies behind them
};

// The build log: every line goes to the window's log pane and is kept for Make_info.txt.
class BuildLog : public StorageLog
{
public:
    explicit BuildLog(StorageLog &pane) : m_pane(pane) {}
    void append(const QString &text) override
    {
        m_lines.append(text);
        m_pane.append(text);
    }
    void setTextColor(const QColor &color) override { m_pane.setTextColor(color); }
    QString allText() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return m_lines; }

private:
    StorageLog &m_pane;
    QStringList m_lines;
};

struct PartBuilder {
    pelmora::flash::PartSlot slot;
    PartBuildFunction build;     // empty: the part is absent from the image
    PartStartFunction startAhead;  // empty: nothing starts ahead
};

class PictureConversions;

struct BuildState {
    // Takes the session's state (captureBuildInput) when the build is set up: what the
    // window changes afterwards does not reach the build.
    BuildState(const ProjectSession &session, const BuildOptions &options, StorageLog &log);
    BuildState(BuildInput input, const BuildOptions &options, StorageLog &log);

    BuildInput input;
    BuildOptions options;
    BuildLog log;
    QString projectDir;             // ends in "/" (input.projectDir)
    // The build's time stamp: the options' fixed time, else the time the build was set up.
    QDateTime buildDateTime;
    // The project settings with the options' values, parsed once (the settings block is
    // made of them; every step reads them from here).
    BuildSettings settings;
    // Flash block size in KB the material placement rounds to: 256 with the pinyin
    // table, else 128.
    int blockSizeKB = 128;
    bool pageImageZip = false;      // checkBox_PageImageZip of the project settings
    // The records of the cross-page overlap files (.cfc) this build wrote, by page index.
    QMap<int, QStringList> crossPageLines;

    std::array<quint32, pelmora::flash::kDirectoryWordCount> directory{};
    QByteArray configBlock = QByteArray(pelmora::flash::kConfigBlockSize, char(0xFF));
    pelmora::elements::ParameterArea area;  // initial variable memory; its errorLog is the error text
    qint64 nextFlashAddress = 0;

    QMap<int, QMap<QString, int>> crossPageMap;
    QList<int> crossPageTargets;
    // The animated needles of this build, their frames numbered on from the icons.
    QVector<NeedleAnimation> needleAnimations;
    // The same animations as the needle elements look them up (CompileContext::needleFrames).
    QVector<NeedleFrameRange> needleFrames;
    // Each page's picture size in its frame, read once for the page and vice passes (setPageFrame).
    QMap<int, QSize> pagePictureSizes;

    std::array<MaterialBlock, kPlacedPartCount> material{};
    std::array<qint64, kPlacedPartCount> partPadBytes{};
    qint64 firstMaterialStart = 0;

    // The part files of this build, by slot: their recorded sizes, checked before assembly.
    std::array<qint64, pelmora::flash::kPartSlotCount> partSizes{};
    std::array<bool, pelmora::flash::kPartSlotCount> partPresent{};
    std::array<qint64, pelmora::flash::kPartSlotCount> partLeadingFill{};
    // The bytes each builder wrote to its part file, kept so the assembly need not read
    // the file back; empty when the builder wrote its file some other way.
    std::array<QVector<QByteArray>, pelmora::flash::kPartSlotCount> partBytes{};
    // The page pictures, converting from the start of the build beside the page parts.
    std::shared_ptr<PictureConversions> pagePictures;

    QStringList failures;           // reasons the build cannot give an image

    // Shows a message box (title, text); the window routes it through the dialog seam.
    std::function<void(const QString &title, const QString &text)> showMessage;
    void message(const QString &title, const QString &text) const
    {
        if (showMessage)
            showMessage(title, text);
    }

    int parameterAreaMainSize() const { return pelmora::flash::parameterAreaMainSize(options.modbusMaster); }
    int commandAreaSize() const { return pelmora::flash::commandAreaSize(options.modbusMaster); }
    QString partPath(pelmora::flash::PartSlot slot) const;
    // The size of a part as it stands: its file's, or when its builder wrote none the
    // bytes it kept; -1 when it has neither.
    qint64 partSize(pelmora::flash::PartSlot slot) const;
    void setWord(int index, quint32 value) { directory[size_t(index)] = value; }
    void setAbsent(pelmora::flash::PartSlot slot);
    // Logs the reason in the build log and the error text and marks the build failed.
    void fail(const QString &reason);
    bool failed() const { return !failures.isEmpty(); }
};

// Writes a part file whole (writeScratchFile) and keeps its bytes in the state; false
// after state.fail.
bool writePartFile(BuildState &state, pelmora::flash::PartSlot slot, const QByteArray &bytes);
// Writes a helper file of a part (a page blob, a vice file); false after state.fail.
bool writeBuildFile(BuildState &state, const QString &path, const QByteArray &bytes);

}  // namespace kestrune
