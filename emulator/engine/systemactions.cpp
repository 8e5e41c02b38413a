/*
 * Carries out writes to system variables in the 0x7000 range: page and language switches,
 * backlight level and sleep, clock, sound, volume, host trigger and video parameters. Video writes
 * collect into videoRequest, and a start is requested once the mode has been written. autoDimming
 * runs the idle timeout and wake-on-touch using the dimming and touch state in engineRuntime.
 * takeKey lets a key press wake the backlight in place of being delivered.
 */
#include "emulator/engine/systemactions.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"

namespace vimbrel {

namespace {

constexpr int kMaxVolume = 16;
constexpr int kMaxBrightness = 63;

void wakeBacklight()
{
    engineRuntime.dimming.idleTicks = 0;
    engine.backlightAwake = 1;
    // Waking restores the level stored in 0x7001 and restarts the idle count.
    setBacklightPwm(quint8(backlightEntry(variableLowByte(0x7001))));
}

void startVideo()
{
    PageVideoRequest &video = videoRequest;
    // Without a video element only the folder path is set, and no start is requested.
    video.path = videoFolderOf(video.imageFolder);
    if (video.elementPresent != 1)
        return;
    video.path = videoFileOf(video.imageFolder, video.fileNumberText);
    video.startRequested = 1;
    video.setBySystemVariable = 1;
}

// Copies the presets of a language into the variables. Records are walked while their
// header lies in the image; each copies what it names, bounded by the variable memory.
void loadLanguagePresets(int language)
{
    using pelmora::flash::LanguagePartSize;
    using pelmora::flash::LanguagePartStart;
    if (engine.directory[LanguagePartSize] == 0)
        return;
    const pelmora::flash::SpanEntry entry = readSpanTableEntry(
        quint64(engine.directory[LanguagePartStart]) + quint64(pelmora::flash::kLanguageEntrySize) * quint64(language));
    const quint64 start = entry.address;
    const quint64 length = entry.length;
    quint64 walked = 0;
    // Each record is a u16 variable address, a u16 byte count, then that many bytes. Address
    // 0x1000 with count 6 writes 6 bytes at byte offset 0x2000, and the next record begins 10
    // bytes later.
    while (walked < length && flashSpanInside(start + walked, 4)) {
        const quint16 address = flashU16(start + walked);
        const quint16 count = flashU16(start + walked + 2);
        QByteArray bytes(count, '\0');
        flashRead(bytes.data(), quint32(start + walked + 4), count);
        writeVariableBytes(2u * address, bytes.constData(), count);
        walked += 4u + count;
    }
}

void switchLanguage()
{
    const quint8 language = variableLowByte(0x703F);
    // An out-of-range or unchanged language is written back as the current one, so 0x703F always
    // shows the language in use.
    if (language >= engine.languageCount || language == engine.currentLanguage) {
        setVariableLowByte(0x703F, engine.currentLanguage);
        return;
    }
    engine.currentLanguage = language;
    loadLanguagePresets(language);
    const PopupWindow popup = engine.popupWindow;
    // Reopens the pop-up, or reloads the current page, so its content is drawn again in the new
    // language.
    if (popup.open && popup.page < pageCount())
        openPopup(popup.page, popup.x, popup.y);
    else if (engine.currentPage < pageCount())
        switchPage(engine.currentPage);
}

}  // namespace

void systemVariableWrite(quint16 address)
{
    const quint16 value = readVariable(address);
    const quint8 low = quint8(value);
    PageVideoRequest &video = videoRequest;
    switch (address) {
    case 0x7000:
        // Only a different page that exists is switched to.
        if (value != engine.currentPage && value < pageCount())
            switchPage(value);
        return;
    case 0x7001: {
        // Clamped to 63 and written back, so a write of 100 leaves 63 in the variable.
        const quint8 brightness = qMin<quint8>(low, kMaxBrightness);
        setVariableLowByte(0x7001, brightness);
        setBacklightPwm(quint8(backlightEntry(brightness)));
        engine.backlightAwake = 1;
        return;
    }
    case 0x7008:
        rtcFromSystemVariables();
        rtcSet(rtcState.year, rtcState.month, rtcState.day, rtcState.hour, rtcState.minute, rtcState.second);
        return;
    case 0x700A:
        callHook(frameHooks.wavPlay, value);
        return;
    case 0x700B:
        // Clamped to 16 (20 becomes 16), but the variable keeps the value as written.
        engine.volumeLevel = qMin<quint8>(low, kMaxVolume);
        return;
    case 0x700D:
        hostTrigger.value = value;
        hostTrigger.pending = 1;
        return;
    case 0x700E:
        // 1 wakes a sleeping backlight. 0 restores full level but clears the awake flag, so
        // autoDimming never dims, and a touch only wakes it again.
        if (low == 1 && engine.backlightAwake == 0) {
            wakeBacklight();
        } else if (low == 0) {
            wakeBacklight();
            engine.backlightAwake = 0;
        }
        return;
    case 0x7012:
        // Four decimal digits, zero-padded: 7 becomes "0007".
        video.fileNumberText = QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
        break;
    case 0x7013: video.x = value; break;
    case 0x7014: video.y = value; break;
    case 0x7015: video.width = value; break;
    case 0x7016: video.height = value; break;
    case 0x7017:
        // The mode is in the low byte, as the page loader stores the video's control word.
        video.playMode = low;
        // Marks the video element present, so startVideo builds the file path and requests
        // playback.
        video.elementPresent = 1;
        break;
    case 0x703F:
        switchLanguage();
        return;
    default:
        return;
    }
    // Reached only by the video parameter cases, which break out of the switch.
    startVideo();
}

void autoDimming()
{
    TouchState &touch = engineRuntime.touch;
    DimmingState &dimming = engineRuntime.dimming;
    if (engine.backlightAwake == 1) {
        // Right after waking, touches are swallowed and the idle count held at zero until the
        // press no longer originates from the waking touch.
        if (dimming.justWoken) {
            touch.touchDown = 0;
            dimming.idleTicks = 0;
            if (touch.pressOrigin != 1)
                dimming.justWoken = 0;
        } else if (touch.touchDown == 1) {
            dimming.idleTicks = 0;
            return;
        }
        // The timeout is 100 ticks per unit in 0x7010, so 30 gives 3000 ticks. The dimmed level is
        // then taken from 0x700F.
        if (dimming.idleTicks >= 100u * readVariable(0x7010)) {
            dimming.idleTicks = 0;
            engine.backlightAwake = 0;
            setBacklightPwm(quint8(backlightEntry(variableLowByte(0x700F))));
        }
        return;
    }
    // A touch while dimmed only wakes the backlight and is not passed on.
    if (touch.touchDown == 1) {
        touch.touchDown = 0;
        dimming.justWoken = 1;
        wakeBacklight();
    }
}

void takeKey(quint8 code)
{
    // With sleep enabled and the backlight dimmed, a key press only wakes it and the code is
    // dropped.
    if (variableLowByte(0x700E) == 1 && engine.backlightAwake == 0) {
        wakeBacklight();
        return;
    }
    engineRuntime.encoderKeyCode = code;
}

}  // namespace vimbrel
