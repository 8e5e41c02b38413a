#pragma once
// What every resource part builder of the flash image takes and gives: the project
// folder, the part's start address and the build log in, the part's directory pair, its
// file and its size out. A builder checks every file it writes and reads; a failure stops
// the part with an error line in the log and a result that fails the build.

#include "designer/common/picturecodec.h"
#include "designer/project/storagelog.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kestrune {

struct PartContext {
    QString projectDir;           // ends in "/"
    quint32 startAddress = 0;     // nextFlashAddress when the builder starts
    StorageLog *log = nullptr;    // never null while a builder runs
    PictureCodecSettings codec;   // the build's picture settings (rotation included)
    int colourFormat = 0;         // 0 RGB565, 1 RGB888
    int languageCount = 1;        // at least 1
    int chipIndex = 0;            // the MCU type list index as the codec sees it
    // The build driver's runs: a part whose file would only be read by the assembly and
    // removed when the build ends hands its bytes over in memory and writes no file.
    bool partInMemory = false;
};

struct PartResult {
    bool ok = true;
    quint32 tableAddress = 0;     // the directory's start word of the part
    quint32 count = 0;            // the directory's count word
    qint64 fileSize = 0;          // bytes the part adds to the image (0: no file)
    QString filePath;             // the part file; empty when the part writes none
    // The part file's content as written, in order (shared with the builder, not copied).
    QVector<QByteArray> bytes;
};

// Parts of model-3 projects (MCU type RV305) keep every table and item off this flash
// address: one that would run across it starts there instead, behind 0xFF bytes.
constexpr quint32 model3Boundary = 0x7D80000u;
constexpr int model3ChipIndex = 3;
inline bool isModel3(const PartContext &context) { return context.chipIndex == model3ChipIndex; }
// Where an item of length bytes that would start at address lies on a model-3 part.
inline quint32 model3Placement(quint32 address, quint64 length)
{
    return address < model3Boundary && quint64(address) + length > model3Boundary ? model3Boundary : address;
}

// Logs "Error: " + text and marks the result failed.
void failPart(PartResult &result, StorageLog &log, const QString &text);

// The bytes of a file given as pieces.
qint64 piecesSize(const QVector<QByteArray> &pieces);

// Writes a file of the build whole: through a temporary file beside it (path + ".tmp",
// made new) that replaces it only when every byte was written. A symbolic link at either
// path is replaced, never written through. The build's part files are scratch, removed
// when the build ends, so they are not forced to disk. False when the file could not be
// written (an old file then stays).
bool writeScratchFile(const QString &path, const QVector<QByteArray> &pieces);
inline bool writeScratchFile(const QString &path, const QByteArray &bytes)
{
    return writeScratchFile(path, QVector<QByteArray>{bytes});
}

// Writes the part file whole (writeScratchFile) and keeps its bytes in the result. On
// failure the part fails with an error line naming the file; the result's size is then 0.
bool writePartFile(const QVector<QByteArray> &pieces, const QString &path, PartResult &result, StorageLog &log);
inline bool writePartFile(const QByteArray &bytes, const QString &path, PartResult &result, StorageLog &log)
{
    return writePartFile(QVector<QByteArray>{bytes}, path, result, log);
}

// writePartFile, or for a context with partInMemory only the result as it would give.
bool putPartFile(const PartContext &context, const QVector<QByteArray> &pieces, const QString &path,
                 PartResult &result);

// Reads a resource file whole; on failure the part fails with an error line.
bool readResourceFile(const QString &path, QByteArray *bytes, PartResult &result, StorageLog &log);

// The first name of the list that begins with the id written as four digits (five from
// 10000 on), compared case-sensitively; empty when none does.
QString fileOfId(const QStringList &names, int id);

}  // namespace kestrune
