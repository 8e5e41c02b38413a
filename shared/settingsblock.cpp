/*
 * Builds, seals, checks and reads the fixed-size settings block of the flash image.
 * writeSettingsBlock fills a block of 0xFF bytes with the device fields and with offset-derived
 * filler bytes, then seals it. Sealing stores a checksum keyed by the project stamp together with
 * its complement. settingsBlockCarriesCheck only compares those two words, while
 * settingsBlockVerifies recomputes the keyed checksum. The two readers pad short input with zeros
 * so every fixed offset can be read.
 */
#include "shared/settingsblock.h"

#include "shared/packedtext.h"

#include <QtEndian>

namespace pelmora {

using namespace settingsblock;

namespace {

uchar *at(QByteArray &b, int offset) { return reinterpret_cast<uchar *>(b.data() + offset); }
const uchar *at(const QByteArray &b, int offset) { return reinterpret_cast<const uchar *>(b.constData() + offset); }

void putU16(QByteArray &b, int offset, quint32 v) { qToLittleEndian(quint16(v & 0xFFFF), at(b, offset)); }
void putU32(QByteArray &b, int offset, quint32 v) { qToLittleEndian(v, at(b, offset)); }
quint16 getU16(const QByteArray &b, int offset) { return qFromLittleEndian<quint16>(at(b, offset)); }
quint32 getU32(const QByteArray &b, int offset) { return qFromLittleEndian<quint32>(at(b, offset)); }
quint8 getU8(const QByteArray &b, int offset) { return quint8(b.at(offset)); }

// Low byte of the CRC-32 table entry k (reflected 0xEDB88320).
quint8 fillerByte(int k)
{
    quint32 c = quint32(k);
    for (int i = 0; i < 8; ++i)
        c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
    return quint8(c & 0xFF);
}

QByteArray eightBytes(const QByteArray &stored)
{
    // A short version is padded with ASCII '0' bytes up to kVersionSize and a long one is cut:
    // "1.2" gains '0' bytes until it fills the field.
    QByteArray v = stored.left(kVersionSize);
    while (v.size() < kVersionSize)
        v.append('0');
    return v;
}

quint32 keyedCrc(QByteArray block, quint32 projectStamp)
{
    // block is a by-value copy, so the caller's bytes stay untouched. Both check fields are set to
    // fixed inputs before the first kTail bytes are summed, so the result never depends on the
    // check values the block already held.
    putU32(block, kCheckComplement, projectStamp);
    putU32(block, kCheckCrc, crcTemplateWord);
    return crc32Update(0, block.constData(), kTail);
}

}  // namespace

bool DeviceSettings::rowPadding() const
{
    // Rows are padded only for NAND flash on the RV305 or RV306 model; any other model, or a block
    // without the NAND bit, gives unpadded rows.
    return nandFlash && (modelIndex == kModelRv305 || modelIndex == kModelRv306);
}

QByteArray versionBytes(const QString &text) { return eightBytes(text.toLatin1()); }

QByteArray writeSettingsBlock(const DeviceSettings &s, quint32 projectStamp)
{
    // Any byte that no field below writes keeps the value 0xFF.
    QByteArray b(kSize, char(0xFF));
    // A negative year offset is stored as 0; other values are cut to one byte, so 300 would become
    // 44.
    b[kYear] = char(s.yearOffset < 0 ? 0 : s.yearOffset);
    b[kMonth] = char(s.month);
    b[kDay] = char(s.day);
    // Seconds of the day take three bytes, low first: 86399 is stored as 7F 51 01.
    b[kTimeOfDay] = char(s.secondsOfDay & 0xFF);
    b[kTimeOfDay + 1] = char((s.secondsOfDay >> 8) & 0xFF);
    b[kTimeOfDay + 2] = char((s.secondsOfDay >> 16) & 0xFF);
    b[kModel] = char(s.modelIndex);
    b[kColourFormat] = char(s.colourFormat);
    b[kRotation] = char(s.rotation);
    b[kAppFlags] = char((s.autoDimming ? kAutoDimmingBit : 0) | (s.keyBeep ? kKeyBeepBit : 0)
                        | (s.initVariables ? kInitVariablesBit : 0));
    quint8 comm = (s.modbusMaster ? kModbusMasterBit : 0) | (s.noReply ? kNoReplyBit : 0) | (s.noCrc ? kNoCrcBit : 0);
    // Parity None sets no parity bits.
    if (s.parity == Parity::Even)
        comm |= kParityEven;
    else if (s.parity == Parity::Odd)
        comm |= kParityOdd;
    b[kCommFlags] = char(comm);
    b[kBaud] = char(s.baudIndex);
    b[kHeader] = char(s.header[0]);
    b[kHeader + 1] = char(s.header[1]);
    // Only the size index bits inside kFlashSizeMask are kept, next to the NAND bit.
    b[kFlash] = char((s.flashSizeIndex & kFlashSizeMask) | (s.nandFlash ? kNandFlashBit : 0));
    b[kPolarity] = char((s.pclkFalling ? kPclkFallingBit : 0) | (s.hsyncHigh ? kHsyncHighBit : 0)
                        | (s.vsyncHigh ? kVsyncHighBit : 0) | (s.deHigh ? kDeHighBit : 0) | (s.bgr ? kBgrBit : 0));
    putU16(b, kPanelWidth, s.panelWidth);
    putU16(b, kPanelHeight, s.panelHeight);
    putU16(b, kVbpd, s.vbpd);
    putU16(b, kVfpd, s.vfpd);
    putU16(b, kVspw, s.vspw);
    putU16(b, kHbpd, s.hbpd);
    putU16(b, kHfpd, s.hfpd);
    putU16(b, kHspw, s.hspw);
    putU32(b, kSupplierKey, s.supplierKey);
    b.replace(kSupplierVersion, kVersionSize, eightBytes(s.supplierVersion));
    putU32(b, kUserKey, s.userKey);
    b.replace(kUserVersion, kVersionSize, eightBytes(s.userVersion));
    putU16(b, kStartPage, s.startPage);
    b[kGestureData] = char(s.gestureData);
    b[kBacklightNormal] = char(s.backlightNormal);
    b[kBacklightSleep] = char(s.backlightSleep);
    putU16(b, kDimmingHold, s.dimmingHoldSeconds);
    // The unsigned compare sends both large and negative volumes to kMaxVolume, because -1
    // compares as 4294967295.
    b[kVolume] = char(quint32(s.volume) > quint32(kMaxVolume) ? kMaxVolume : s.volume);
    b[kDeviceAddress] = char(s.deviceAddress);
    b[kLanguageCount] = char(s.languageCount);
    // Filler bytes depend only on their offset, so blocks written from equal settings are
    // byte-identical.
    for (int k = kFillerStart; k < kTail; ++k)
        b[k] = char(fillerByte(k));
    // Sealing runs last so that the checksum covers the finished bytes.
    sealSettingsBlock(b, projectStamp);
    return b;
}

void sealSettingsBlock(QByteArray &block, quint32 projectStamp)
{
    // A block of the wrong size is left unsealed and unchanged.
    if (block.size() != kSize)
        return;
    const quint32 crc = keyedCrc(block, projectStamp);
    putU32(block, kCheckCrc, crc);
    putU32(block, kCheckComplement, ~crc);
}

bool settingsBlockCarriesCheck(const QByteArray &block)
{
    // Any block whose two check words are complements passes, whatever stamp sealed it; only
    // settingsBlockVerifies ties the block to a project.
    return block.size() == kSize && getU32(block, kCheckComplement) == ~getU32(block, kCheckCrc);
}

bool settingsBlockVerifies(const QByteArray &block, quint32 projectStamp)
{
    return settingsBlockCarriesCheck(block) && keyedCrc(block, projectStamp) == getU32(block, kCheckCrc);
}

QByteArray settingsBlockOf(const QByteArray &image)
{
    // When the image is shorter than kImageOffset + kSize, the block is padded with zero bytes up
    // to kSize.
    QByteArray block = image.mid(kImageOffset, kSize);
    block.append(QByteArray(kSize - block.size(), '\0'));
    return block;
}

DeviceSettings settingsBlockFields(const QByteArray &block)
{
    // Longer input is cut to kSize and shorter input is zero-padded, so every getter below stays
    // in range.
    QByteArray b = block.left(kSize);
    b.append(QByteArray(kSize - b.size(), '\0'));
    DeviceSettings s;
    s.yearOffset = getU8(b, kYear);
    s.month = getU8(b, kMonth);
    s.day = getU8(b, kDay);
    s.secondsOfDay = getU8(b, kTimeOfDay) | (getU8(b, kTimeOfDay + 1) << 8) | (getU8(b, kTimeOfDay + 2) << 16);
    s.modelIndex = getU8(b, kModel);
    s.colourFormat = getU8(b, kColourFormat);
    s.rotation = getU8(b, kRotation);
    const quint8 app = getU8(b, kAppFlags);
    s.autoDimming = app & kAutoDimmingBit;
    s.keyBeep = app & kKeyBeepBit;
    s.initVariables = app & kInitVariablesBit;
    const quint8 comm = getU8(b, kCommFlags);
    s.modbusMaster = comm & kModbusMasterBit;
    s.noReply = comm & kNoReplyBit;
    s.noCrc = comm & kNoCrcBit;
    const quint8 parity = comm & kParityMask;
    // A bit pattern that matches neither kParityOdd nor kParityEven reads as None, while
    // parityBits keeps the masked bits shifted right by 3, so such a value is still seen.
    s.parity = parity == kParityOdd ? Parity::Odd : parity == kParityEven ? Parity::Even : Parity::None;
    s.parityBits = parity >> 3;
    s.baudIndex = getU8(b, kBaud);
    s.header[0] = getU8(b, kHeader);
    s.header[1] = getU8(b, kHeader + 1);
    const quint8 flash = getU8(b, kFlash);
    s.flashSizeIndex = flash & kFlashSizeMask;
    s.nandFlash = flash & kNandFlashBit;
    const quint8 pol = getU8(b, kPolarity);
    s.pclkFalling = pol & kPclkFallingBit;
    s.hsyncHigh = pol & kHsyncHighBit;
    s.vsyncHigh = pol & kVsyncHighBit;
    s.deHigh = pol & kDeHighBit;
    s.bgr = pol & kBgrBit;
    s.panelWidth = getU16(b, kPanelWidth);
    s.panelHeight = getU16(b, kPanelHeight);
    s.vbpd = getU16(b, kVbpd);
    s.vfpd = getU16(b, kVfpd);
    s.vspw = getU16(b, kVspw);
    s.hbpd = getU16(b, kHbpd);
    s.hfpd = getU16(b, kHfpd);
    s.hspw = getU16(b, kHspw);
    s.supplierKey = getU32(b, kSupplierKey);
    // Versions come back as the stored bytes, including any '0' or 0xFF padding; nothing is
    // trimmed.
    s.supplierVersion = b.mid(kSupplierVersion, kVersionSize);
    s.userKey = getU32(b, kUserKey);
    s.userVersion = b.mid(kUserVersion, kVersionSize);
    s.startPage = getU16(b, kStartPage);
    s.gestureData = getU8(b, kGestureData);
    s.backlightNormal = getU8(b, kBacklightNormal);
    s.backlightSleep = getU8(b, kBacklightSleep);
    s.dimmingHoldSeconds = getU16(b, kDimmingHold);
    s.volume = getU8(b, kVolume);
    s.deviceAddress = getU8(b, kDeviceAddress);
    s.languageCount = getU8(b, kLanguageCount);
    return s;
}

}  // namespace pelmora
