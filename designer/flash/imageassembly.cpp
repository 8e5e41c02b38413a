#include "designer/flash/imageassembly.h"

#include "designer/flash/partbuild.h"
#include "designer/flash/workthreads.h"
#include "designer/common/blocksize.h"
#include "shared/fileio.h"
#include "shared/packedtext.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kestrune {

using pelmora::flash::PartSlot;
namespace flash = pelmora::flash;

namespace {

const QString kTmpName = QStringLiteral("Pelmora_Flash.tmp");
const QString kImageName = QStringLiteral("Pelmora_Flash.bin");

// One run of the image in order: bytes, or `fill` bytes of 0xFF.
struct ImagePiece {
    QByteArray bytes;
    qint64 fill = 0;
};

// The image as the list of its pieces, put together without copying a part: the header
// block, each part's bytes as its builder wrote them, the paddings as counts.
class ImagePieces
{
public:
    explicit ImagePieces(BuildState &state) : m_state(state) {}

    void add(const QByteArray &bytes)
    {
        m_pieces.append({bytes, 0});
        m_size += bytes.size();
    }
    void addFill(qint64 count)
    {
        if (count > 0) {
            m_pieces.append({QByteArray(), count});
            m_size += count;
        }
    }
    qint64 size() const { return m_size; }
    QVector<ImagePiece> &pieces() { return m_pieces; }

    // Adds a part where the directory places it: the image so far must end at its start,
    // and its file must still have the size its builder left (a later builder that wrote
    // to it would shift every part behind it). A part its builder kept in memory is
    // taken from there, not read back.
    bool addPart(PartSlot slot)
    {
        if (!m_state.partPresent[size_t(slot)])
            return true;
        const auto &info = flash::partSlotInfo(slot);
        const QString path = m_state.partPath(slot);
        const qint64 placed = qint64(m_state.directory[size_t(info.startWord)]) - m_state.partLeadingFill[size_t(slot)];
        const qint64 recorded = m_state.partSizes[size_t(slot)];
        if (m_size != placed || m_state.partSize(slot) != recorded) {
            m_state.fail(QStringLiteral("The ") + QLatin1String(info.name)
                         + QStringLiteral(" part does not lie where the directory places it (") + path + QStringLiteral(")"));
            return false;
        }
        const QVector<QByteArray> &kept = m_state.partBytes[size_t(slot)];
        if (piecesSize(kept) == recorded) {
            for (const QByteArray &piece : kept)
                add(piece);
            return true;
        }
        QByteArray bytes;
        if (!pelmora::readWholeFile(path, &bytes) || bytes.size() != recorded) {
            m_state.fail(QStringLiteral("Fail to read ") + path);
            return false;
        }
        add(bytes);
        return true;
    }

private:
    BuildState &m_state;
    QVector<ImagePiece> m_pieces;
    qint64 m_size = 0;
};

// The CRC of one piece from 0: its bytes, then its 0xFF run; the header block with 0xFF in
// place of its check fields.
quint32 pieceCrc(const ImagePiece &piece, bool header)
{
    static const QByteArray fill(1 << 16, char(0xFF));
    quint32 crc = 0;
    if (header) {
        crc = pelmora::crc32Update(crc, piece.bytes.constData(), flash::kImageLengthOffset);
        crc = pelmora::crc32Update(crc, fill.constData(), flash::kCheckFieldsSize);
        crc = pelmora::crc32Update(crc, piece.bytes.constData() + flash::kHeaderSize,
                                   piece.bytes.size() - flash::kHeaderSize);
    } else {
        crc = pelmora::crc32Update(crc, piece.bytes.constData(), piece.bytes.size());
    }
    for (qint64 left = piece.fill; left > 0; left -= fill.size())
        crc = pelmora::crc32Update(crc, fill.constData(), qMin<qint64>(left, fill.size()));
    return crc;
}

// The CRC of the image with 0xFF in place of its check fields: the pieces checked on all
// cores, their CRCs combined in image order.
quint32 imageCrc(const QVector<ImagePiece> &pieces)
{
    QVector<quint32> crcs(pieces.size());
    quint32 *out = crcs.data();
    forEachIndex(pieces.size(), 0, [&pieces, out](int i) { out[i] = pieceCrc(pieces.at(i), i == 0); });
    quint32 crc = 0;
    for (int i = 0; i < pieces.size(); ++i)
        crc = pelmora::crc32Combine(crc, crcs.at(i), pieces.at(i).bytes.size() + pieces.at(i).fill);
    return crc;
}

bool writePieces(QFile &out, const QVector<ImagePiece> &pieces)
{
    static const QByteArray fill(1 << 20, char(0xFF));
    for (const ImagePiece &piece : pieces) {
        if (out.write(piece.bytes) != piece.bytes.size())
            return false;
        for (qint64 left = piece.fill; left > 0; left -= fill.size()) {
            const qint64 n = qMin<qint64>(left, fill.size());
            if (out.write(fill.constData(), n) != n)
                return false;
        }
    }
    return out.flush();
}

// Writes the image to "Pelmora_Flash.tmp" (made new), forces it to disk and only then
// gives it its name: a "Pelmora_Flash.bin" is always a whole image. A symbolic link at
// either name is replaced, never written through.
bool writeImage(BuildState &state, const QString &tmp, const QString &image, const QVector<ImagePiece> &pieces,
                qint64 size)
{
    QFile out(tmp);
    bool ok = pelmora::openNewFile(out) && writePieces(out, pieces) && out.size() == size;
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(out.handle()) == 0;
#endif
    out.close();
    if (!ok) {
        QFile::remove(tmp);
        state.fail(QStringLiteral("Fail to write ") + tmp);
        return false;
    }
    if (!pelmora::renameOver(tmp, image)) {
        state.fail(QStringLiteral("Fail to write ") + image);
        return false;
    }
    return true;
}

}  // namespace

int placedIndex(PartSlot slot)
{
    const int i = int(slot) - int(PartSlot::Font);
    return i >= 0 && i < kPlacedPartCount ? i : -1;
}

void beginPlacement(BuildState &state)
{
    for (MaterialBlock &m : state.material)
        m.currentSize = QStringLiteral("0");
    state.partPadBytes.fill(0);
    state.firstMaterialStart = 0;
    if (state.options.materialAddressMode) {
        state.nextFlashAddress = roundUpToBlockBytes(state.nextFlashAddress, state.blockSizeKB);
        state.firstMaterialStart = state.nextFlashAddress;
    }
}

bool placePart(BuildState &state, PartSlot slot)
{
    const int k = placedIndex(slot);
    if (k < 0 || !state.options.materialAddressMode)
        return true;
    MaterialBlock &m = state.material[size_t(k)];
    const QString &reserve = state.options.reserveKB[size_t(k)];
    // A negative reserve would start the next part inside this one.
    const qint64 reserveBytes = qint64(qMax(0, reserve.toInt())) * 1024;
    const qint64 candidate = roundUpToBlockBytes(state.nextFlashAddress + reserveBytes, state.blockSizeKB);
    bool recompute = state.nextFlashAddress > m.endAddr.toLongLong() || reserve != m.savedReserveLength;
    if (k > 0) {
        const MaterialBlock &before = state.material[size_t(k - 1)];
        recompute = recompute || before.endAddr != before.savedEndAddr;
    }
    // The end, kept from Addr_Info.txt or made from the reserved length, is where the next
    // part starts and what 0xFF fills up to: one beyond the flash stops the build here,
    // before any filler is counted or written.
    const qint64 end = recompute ? candidate : m.endAddr.toLongLong();
    const qint64 limit = flashSizeLimit(state.options.flashSizeIndex);
    if (end > limit) {
        state.fail(QStringLiteral("The %1 block would end at %2, beyond the flash of %3 bytes: change its reserved "
                                  "length or its end in Addr_Info.txt")
                       .arg(materialBlockNames()[size_t(k)])
                       .arg(recompute ? QString::number(candidate) : m.endAddr)
                       .arg(limit));
        return false;
    }
    if (recompute)
        m.endAddr = QString::number(candidate);
    state.partPadBytes[size_t(k)] = end - state.nextFlashAddress;
    state.nextFlashAddress = end;
    return true;
}

MaterialAddressTable writeMaterialTable(BuildState &state)
{
    MaterialAddressTable table;
    table.fixedAddresses = state.options.materialAddressMode;
    for (int k = 0; k < kPlacedPartCount; ++k) {
        table.blocks[size_t(k)] = state.material[size_t(k)];
        table.blocks[size_t(k)].reserveLength = state.options.reserveKB[size_t(k)];
    }
    if (state.failed())
        return table;
    QString path;
    if (!writeMaterialAddrFile(table, state.projectDir, &path))
        state.message(QCoreApplication::translate("Dialogmaterialaddr", "Warning"),
                      QCoreApplication::translate("Dialogmaterialaddr", "Fail to create ") + path);
    return table;
}

QByteArray headerBlock(const BuildState &state, const QByteArray &pinyinTable)
{
    QByteArray block(flash::kDirectorySize, '\0');
    for (int w = 0; w < flash::kDirectoryWordCount; ++w)
        flash::putU32(reinterpret_cast<uchar *>(block.data()) + 4 * w, state.directory[size_t(w)]);
    block += state.configBlock;
    block += pinyinTable;
    block += state.area.bytes.left(state.parameterAreaMainSize());
    block += state.area.bytes.mid(state.parameterAreaMainSize(), state.commandAreaSize());
    return block;
}

qint64 flashSizeLimit(int flashSizeIndex)
{
    return (qint64(1) << (qBound(0, flashSizeIndex, 30) + 1)) * 1048576;
}

void removeImageFiles(const QString &projectDir)
{
    for (const QString &name : {kImageName, kTmpName, QStringLiteral("Pelmora_Flash.uibin")})
        QFile::remove(projectDir + name);
}

bool assembleImage(BuildState &state, const QByteArray &pinyinTable, qint64 *imageSize)
{
    const QString tmp = state.projectDir + kTmpName;
    const QString imagePath = state.projectDir + kImageName;
    removeImageFiles(state.projectDir);
    ImagePieces image(state);
    image.add(headerBlock(state, pinyinTable));
    if (!image.addPart(PartSlot::Page) || !image.addPart(PartSlot::Vice))
        return false;
    if (state.firstMaterialStart > 0)
        image.addFill(state.firstMaterialStart - image.size());
    for (int s = int(PartSlot::Font); s < flash::kPartSlotCount; ++s) {
        const auto slot = PartSlot(s);
        if (!image.addPart(slot))
            return false;
        image.addFill(state.partPadBytes[size_t(placedIndex(slot))]);
    }
    const qint64 size = image.size();
    if (size != state.nextFlashAddress) {
        state.fail(QStringLiteral("The image is %1 bytes, its parts end at %2").arg(size).arg(state.nextFlashAddress));
        return false;
    }
    QVector<ImagePiece> &pieces = image.pieces();
    if (pieces.first().bytes.size() < flash::kHeaderSize) {
        state.fail(QStringLiteral("The image header is %1 bytes").arg(pieces.first().bytes.size()));
        return false;
    }
    *imageSize = size;
    const quint32 crc = imageCrc(pieces);
    flash::writeCheckFields(reinterpret_cast<uchar *>(pieces.first().bytes.data()), quint32(size), crc);
    const bool ok = writeImage(state, tmp, imagePath, pieces, size);
    state.partBytes.fill({});  // the parts are in the image now
    return ok;
}

}  // namespace kestrune
