/*
 * Gives the engine bounds-checked reads of the flash image in engine.flashImage, and turns its
 * directory and settings block into engine state at start-up. Byte reads go through flashRead or
 * flashPointer, and the wider and table-entry readers are built on flashU8, so any byte outside
 * the image reads 0. loadDeviceConfig fills engine.directory, which the parameter, picture and
 * icon readers index, so it runs before them. The settings block is read into a zero-filled buffer
 * and parsed once each for loadDeviceConfig and imagePanelFits.
 */
#include "emulator/engine/flashaccess.h"

#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"
#include "shared/settingsblock.h"

#include <cstring>

namespace vimbrel {

namespace sb = pelmora::settingsblock;

void flashRead(void *destination, quint32 address, qint32 length)
{
    // A non-positive length writes nothing to destination.
    if (length <= 0)
        return;
    auto *out = static_cast<quint8 *>(destination);
    const quint64 size = quint64(engine.flashImage.size());
    // An address at or past the end gives all zeros.
    if (quint64(address) >= size) {
        std::memset(out, 0, size_t(length));
        return;
    }
    // Size 100, address 90, length 20: copies 10 bytes and zeroes the last 10.
    const quint64 inside = qMin<quint64>(quint64(length), size - address);
    std::memcpy(out, engine.flashImage.constData() + address, size_t(inside));
    if (inside < quint64(length))
        std::memset(out + inside, 0, size_t(quint64(length) - inside));
}

void flashReadBlock(void *destination, quint32 address, qint32 length)
{
    flashRead(destination, address, length);
}

bool flashSpanInside(quint64 address, quint64 length)
{
    const quint64 size = quint64(engine.flashImage.size());
    // Testing length against size - address avoids overflow in address + length, and the first
    // test keeps that subtraction from wrapping; a zero length at address == size counts as
    // inside.
    return address <= size && length <= size - address;
}

const quint8 *flashPointer(quint64 address, quint64 length)
{
    if (!flashSpanInside(address, length))
        return nullptr;
    return reinterpret_cast<const quint8 *>(engine.flashImage.constData()) + address;
}

quint8 flashU8(quint64 address)
{
    // A byte outside the image reads 0.
    const quint8 *p = flashPointer(address, 1);
    return p ? *p : 0;
}

quint16 flashU16(quint64 address)
{
    // Little-endian: bytes 0x34 then 0x12 give 0x1234.
    return quint16(flashU8(address) | flashU8(address + 1) << 8);
}

quint32 flashU32(quint64 address)
{
    // Low half first, so bytes 78 56 34 12 give 0x12345678.
    return quint32(flashU16(address)) | quint32(flashU16(address + 2)) << 16;
}

void readFlashDirectory()
{
    quint8 bytes[4 * kDirectoryWords];
    flashRead(bytes, 0, sizeof bytes);
    for (int n = 0; n < kDirectoryWords; ++n) {
        // Words 14 and 15 keep whatever engine.directory already held.
        if (n == 14 || n == 15)
            continue;
        engine.directory[n] = pelmora::flash::getU32(bytes + 4 * n);
    }
}

namespace {

// The settings block's fields as the engine reads them: through flashRead, so the bytes of a
// block the image does not hold read 0.
pelmora::DeviceSettings imageSettings()
{
    // Sized to the whole block and filled through flashRead, so a block cut short by the image end
    // parses with zeros.
    QByteArray block(sb::kSize, '\0');
    flashRead(block.data(), pelmora::flash::kConfigBlockOffset, block.size());
    return pelmora::settingsBlockFields(block);
}

}  // namespace

void loadDeviceConfig()
{
    readFlashDirectory();
    const pelmora::DeviceSettings settings = imageSettings();
    if (settings.initVariables) {
        QByteArray initial(int(2 * kUserVariableCount), '\0');
        // The parameter area holds two bytes per user variable, copied to variable byte 0 on.
        flashRead(initial.data(), engine.directory[pelmora::flash::ParameterAreaStart], initial.size());
        writeVariableBytes(0, initial.constData(), initial.size());
    }
    // The shadow copy is taken after the optional load, so it matches variable memory whether or
    // not initial values were loaded.
    std::memcpy(variableShadow.bytes, variableMemory.bytes, 2 * kUserVariableCount);
    if (settings.keyBeep)
        engine.keyBeepEnabled = 1;
    setVariableLowByte(0x7001, settings.backlightNormal);
    if (settings.autoDimming) {
        setVariableLowByte(0x700E, 1);
        engine.backlightAwake = 1;
        setVariableLowByte(0x700F, settings.backlightSleep);
        writeVariable(0x7010, settings.dimmingHoldSeconds);
    } else {
        setVariableLowByte(0x700E, 0);
        engine.backlightAwake = 0;
        setVariableLowByte(0x700F, 10);
        writeVariable(0x7010, 60);
    }
    const quint8 volume = quint8(settings.volume);
    // The variable keeps the raw volume, while the engine's two copies are clamped to kMaxVolume
    // and set equal, so runFrame does not reapply the volume on its first frame.
    setVariableLowByte(0x700B, volume);
    engine.volumeLevel = engine.appliedVolume = quint8(qMin<int>(volume, sb::kMaxVolume));
    engine.startPage = settings.startPage;
    engine.modelIndex = quint8(settings.modelIndex);
    engine.colourFormat = quint8(settings.colourFormat);
    engine.screenRotation = quint8(settings.rotation);
    engine.pictureRowPadding = settings.rowPadding() ? 1 : 0;
    engine.currentLanguage = 0;
    engine.languageCount = quint8(settings.languageCount);
    // The panel's sides are held to the largest panel the layers are made for, so every
    // element bounded by the screen is bounded by the layers too (an image of a larger panel
    // is refused by the window and shows its error at start-up; what draws from it without
    // the start-up sees the cut size).
    engine.screenWidth = quint16(qMin<int>(settings.panelWidth, sb::kMaxPanelSide));
    engine.screenHeight = quint16(qMin<int>(settings.panelHeight, sb::kMaxPanelSide));
}

bool imagePanelFits()
{
    const pelmora::DeviceSettings settings = imageSettings();
    return settings.panelWidth <= sb::kMaxPanelSide && settings.panelHeight <= sb::kMaxPanelSide;
}

bool imageGivesScreenSize()
{
    // Covers the settings block up to two bytes past the later of the two size fields, so both
    // 16-bit fields lie in the image.
    const quint64 end = quint64(pelmora::flash::kConfigBlockOffset) + qMax(sb::kPanelWidth, sb::kPanelHeight) + 2;
    return flashSpanInside(0, end) && engine.screenWidth != 0 && engine.screenHeight != 0;
}

namespace {
// The bytes of a table entry or record head at a flash address; zeros where outside the image.
template<int Size>
struct FlashBytes {
    // Reads each byte through flashU8, so an entry that runs past the image end keeps its inside
    // bytes and zeros the rest.
    explicit FlashBytes(quint64 address)
    {
        for (int i = 0; i < Size; ++i)
            bytes[i] = flashU8(address + quint64(i));
    }
    uchar bytes[Size];
};
}  // namespace

PictureDescriptor readPictureDescriptor(quint64 address)
{
    return pelmora::parts::readPictureEntry(FlashBytes<pelmora::parts::kPictureDescriptorSize>(address).bytes);
}

PictureDescriptor pagePictureDescriptor(quint32 page)
{
    namespace fl = pelmora::flash;
    return readPictureDescriptor(fl::pictureEntryAddress(engine.directory[fl::PicturePartStart], page));
}

PictureDescriptor iconDescriptor(qint64 n)
{
    namespace fl = pelmora::flash;
    const qint64 at = fl::iconEntryAddress(engine.directory[fl::IconPartStart], engine.directory[fl::IconCount],
                                           engine.currentLanguage, n);
    // A negative address from the table lookup means no icon, which gives a default descriptor.
    return at < 0 ? PictureDescriptor() : readPictureDescriptor(quint64(at));
}

pelmora::parts::AddressCount readAddressCountEntry(quint64 address)
{
    static_assert(pelmora::parts::kGifEntrySize == pelmora::parts::kWavEntrySize, "one entry reader serves both");
    return pelmora::parts::readAddressCount(FlashBytes<pelmora::parts::kGifEntrySize>(address).bytes);
}

pelmora::flash::SpanEntry readSpanTableEntry(quint64 address)
{
    static_assert(pelmora::flash::kFontEntrySize == pelmora::flash::kLanguageEntrySize, "one entry reader serves both");
    return pelmora::flash::readSpanEntry(FlashBytes<pelmora::flash::kFontEntrySize>(address).bytes);
}

pelmora::parts::ConstantTextHead readConstantTextRecordHead(quint64 address)
{
    return pelmora::parts::readConstantTextHead(FlashBytes<pelmora::parts::kConstantRecordHeaderSize>(address).bytes);
}

quint16 backlightEntry(int brightness)
{
    // Brightness 0 gives 255, 62 gives 7, and 63 or above or a negative value gives 0.
    if (brightness < 0 || brightness >= 63)
        return 0;
    return quint16(255 - 4 * brightness);
}

void setBacklightPwm(quint8 value)
{
    // Only stores the value; the caller works out the PWM level.
    engine.backlightPwm = value;
}

}  // namespace vimbrel
