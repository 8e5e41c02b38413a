/*
 * Applies a controller chip choice to the project settings and to the chip memory that lets a
 * later choice undo it. applyChipType sets which controls are enabled, then either keeps and
 * clears the RGB timing or restores it. setTftDefaults captures the live timing fields into
 * savedTftTiming, or seeds defaults on its first call; disableTftTiming empties the fields, and
 * restoreTftTiming copies them back. noteFlashType stores the flash type separately for chips 3
 * and 4, so choosing one of them again brings its own value back.
 */
#include "designer/project/chiptype.h"

#include "designer/project/projectsettings.h"

namespace kestrune {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

enum class Timing { Unchanged, KeepAndClear, Restore };

}  // namespace

void setTftDefaults(const ProjectSettings &s, ChipMemory &m)
{
    // The first call seeds the eleven default values and does not read the settings.
    if (m.savedTftTiming.isEmpty()) {
        m.savedTftTiming = QStringList{QStringLiteral("140"), QStringLiteral("160"), QStringLiteral("20"), QStringLiteral("20"),
                            QStringLiteral("12"),  QStringLiteral("3"),   QStringLiteral("1"),  QStringLiteral("1"),
                            QStringLiteral("1"),   QStringLiteral("1"),   QStringLiteral("0")};
        return;
    }
    // While the timing is cleared the fields are empty, so copying them would overwrite the kept
    // values.
    if (m.tftTimingDisabled != 0)
        return;
    m.savedTftTiming = QStringList{s.lineEdit_HBPD, s.lineEdit_HFPD, s.lineEdit_HSPW, s.lineEdit_VBPD,
                        s.lineEdit_VFPD, s.lineEdit_VSPW, flag(s.checkBox_PCLK), flag(s.checkBox_HSYNC),
                        flag(s.checkBox_VSYNC), flag(s.checkBox_DE), flag(s.checkBox_BGR)};
}

void disableTftTiming(ProjectSettings &s, ChipMemory &m)
{
    m.tftTimingDisabled = 1;
    for (QString *field : {&s.lineEdit_HBPD, &s.lineEdit_HFPD, &s.lineEdit_HSPW, &s.lineEdit_VBPD, &s.lineEdit_VFPD,
                           &s.lineEdit_VSPW})
        field->clear();
    for (bool *box : {&s.checkBox_PCLK, &s.checkBox_HSYNC, &s.checkBox_VSYNC, &s.checkBox_DE, &s.checkBox_BGR})
        *box = false;
    m.controls.tftTiming = false;
}

void restoreTftTiming(ProjectSettings &s, ChipMemory &m)
{
    // A list that is not exactly eleven entries leaves both the fields and the enabled flag
    // untouched.
    if (m.savedTftTiming.size() != 11)
        return;
    const QStringList &t = m.savedTftTiming;
    s.lineEdit_HBPD = t[0];
    s.lineEdit_HFPD = t[1];
    s.lineEdit_HSPW = t[2];
    s.lineEdit_VBPD = t[3];
    s.lineEdit_VFPD = t[4];
    s.lineEdit_VSPW = t[5];
    s.checkBox_PCLK = t[6] == QLatin1String("1");
    s.checkBox_HSYNC = t[7] == QLatin1String("1");
    s.checkBox_VSYNC = t[8] == QLatin1String("1");
    s.checkBox_DE = t[9] == QLatin1String("1");
    s.checkBox_BGR = t[10] == QLatin1String("1");
    m.controls.tftTiming = true;
}

void applyChipType(ProjectSettings &s, ChipMemory &m, int index)
{
    ChipControls &c = m.controls;
    // These resets happen even for an out-of-range index, which returns before the chip index is
    // stored.
    c.flashType = true;
    c.byteSwap = false;
    s.checkBox_ByteSwap = false;
    if (index < 0 || index > 10)
        return;
    s.comboBox_ICType = index;

    auto pageImageZip = [&](bool enabled) {
        if (!enabled)
            s.checkBox_PageImageZip = false;
        c.pageImageZip = enabled;
        s.pageImageZipEnabled = enabled;
    };
    auto noFlashType = [&] {
        s.comboBox_FalshType = -1;
        c.flashType = false;
    };
    Timing timing = Timing::Unchanged;
    switch (index) {
    case 0:
    case 1:
    case 2:
        c.byteSwap = true;
        s.comboBox_RGBIF = 0;
        pageImageZip(false);
        noFlashType();
        c.rotate = false;
        timing = Timing::KeepAndClear;
        break;
    case 3:
        pageImageZip(false);
        // A remembered value other than 0 or 1 becomes -1, and the cleaned value is stored back.
        s.comboBox_FalshType = m.flashTypeOfChip3 == 0 || m.flashTypeOfChip3 == 1 ? m.flashTypeOfChip3 : -1;
        m.flashTypeOfChip3 = s.comboBox_FalshType;
        c.rotate = true;
        timing = Timing::Restore;
        break;
    case 4:
        pageImageZip(true);
        s.comboBox_FalshType = m.flashTypeOfChip4 == 0 || m.flashTypeOfChip4 == 1 ? m.flashTypeOfChip4 : -1;
        m.flashTypeOfChip4 = s.comboBox_FalshType;
        c.flashType = false;
        c.rotate = true;
        timing = Timing::Restore;
        break;
    // Chip 5 gets only the resets above and leaves the timing as it is.
    case 5:
        break;
    case 6:
    case 7:
        c.byteSwap = true;
        pageImageZip(true);
        noFlashType();
        c.rotate = true;
        timing = Timing::KeepAndClear;
        break;
    default:  // 8, 9, 10
        // Of chips 8 to 10, only chip 9 enables byte swap.
        c.byteSwap = index == 9;
        pageImageZip(true);
        noFlashType();
        c.rotate = true;
        timing = Timing::Restore;
        break;
    }
    if (timing == Timing::KeepAndClear) {
        // The live timing is captured only if it is not already cleared, so going from chip 0 to
        // chip 1 keeps the timing saved before chip 0.
        if (m.tftTimingDisabled == 0)
            setTftDefaults(s, m);
        disableTftTiming(s, m);
        m.tftTimingDisabled = 1;
    } else if (timing == Timing::Restore) {
        // setTftDefaults first saves the timing if it is live or seeds defaults if nothing was
        // saved, so the restore gives back either those values or the ones kept by an earlier
        // clearing chip.
        setTftDefaults(s, m);
        restoreTftTiming(s, m);
        m.tftTimingDisabled = 0;
    }
}

void noteFlashType(const ProjectSettings &s, ChipMemory &m)
{
    if (s.comboBox_ICType == 3)
        m.flashTypeOfChip3 = s.comboBox_FalshType;
    else if (s.comboBox_ICType == 4)
        m.flashTypeOfChip4 = s.comboBox_FalshType;
}

}  // namespace kestrune
