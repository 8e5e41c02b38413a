/*
 * These helpers back the round-trip tests of element records. A table keyed by kind name holds
 * each kind's record layout, its designer page and vice compilers, and a reader that turns a
 * compiled record back into values named after the layout's fields. A test builds a record, takes
 * its config line with lineOf, and compiles it with compiled under a pageContext. It then reads
 * the bytes through the kind's reader and matches the results against names produced by valueName
 * and fieldNamed. The autoVar and curve readers go through the emulator's shared tables and empty
 * them before and after each read.
 */
#pragma once
// What the round trips of the kinds' records share: the built kinds' compile and reader table,
// the field look-ups, a compile context and the line of a record.
#include "tests/emulator/elements/elementfixture.h"

#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"
#include "emulator/elements/autovar.h"
#include "emulator/elements/curve.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"

#include <QtTest>

#include <functional>
#include <vector>

using namespace kestrune;
namespace rec = pelmora::records;
namespace ve = vimbrel::elements;

namespace {

using Values = QMap<QString, QVariant>;
using Compile = int (*)(uchar *, const QString &, CompileContext &);
// What the emulator's reader of a kind yields, by the names of the kind's fields; null
// for a kind the emulator has no element reader for.
using Reader = std::function<Values(quint8 mode, const QByteArray &record, bool vice)>;

// A kind's compilers and reader; read is null where the table gives no reader, and then there is
// nothing to compare after compiling.
struct Kind {
    const rec::Layout *layout;
    Compile page;
    Compile vice;  // null for kinds without a vice record
    Reader read;
};

// The emulator's x and y come back as left and top, matching the designer's names; labelMode and
// constantNum exist only in mode 0, so only that mode lists them.
inline Values labelValues(quint8 mode, const QByteArray &record, bool vice)
{
    const ve::LabelFields f = ve::labelFields(mode, record, vice);
    Values v{{"writeAddr", f.writeAddr}, {"wordLength", f.wordLength}, {"left", f.x}, {"top", f.y},
             {"right", f.right}, {"bottom", f.bottom}, {"fontWidth", f.fontWidth}, {"fontHeight", f.fontHeight},
             {"fontID", f.fontID}, {"encoding", f.encoding}, {"alignment", f.alignment},
             {"background", f.background}, {"foreground", f.foreground}, {"flags", f.flags}};
    if (mode == 0) {
        v.insert("labelMode", f.labelMode);
        v.insert("constantNum", f.constantNum);
    }
    return v;
}

// Alignment and leading zero are merged back into one byte through alignmentByte, so they compare
// with the record's single alignment field; the unit and its length are listed only in mode 0.
inline Values numberValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::NumberElementFields f = ve::numberFields(mode, record);
    Values v{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"foreground", f.foreground},
             {"fontID", f.fontID}, {"fontWidth", f.fontWidth},
             {"alignment", rec::alignmentByte(f.alignment, f.leadingZero)}, {"integerDigits", f.integerDigits},
             {"decimalDigits", f.decimalDigits}, {"dataType", f.dataType}};
    if (mode == 0) {
        v.insert("unitLength", f.unit.size());
        v.insert("unit", f.unit);
    }
    return v;
}

// Alignment and leading zero are merged through alignmentByte here too, so they compare as one
// value.
inline Values pngNumberValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::PngNumberFields f = ve::pngNumberFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"dataType", f.dataType}, {"x", f.x}, {"y", f.y},
                  {"integerDigits", f.integerDigits}, {"decimalDigits", f.decimalDigits},
                  {"alignment", rec::alignmentByte(f.alignment, f.leadingZero)}, {"firstIcon", f.firstIcon},
                  {"lastIcon", f.lastIcon}};
}

// The entry's overlay owner is listed under the record's field name, overlay.
inline Values rtcValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::RtcEntry e = ve::rtcEntry(mode, record);
    return Values{{"x", e.x}, {"y", e.y}, {"firstIcon", e.firstIcon}, {"displayFormat", e.displayFormat},
                  {"overlay", e.overlayOwner}};
}

inline Values qrcodeValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::QrcodeFields f = ve::qrcodeFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"byteLength", f.byteLength}, {"x", f.x}, {"y", f.y},
                  {"size", f.size}};
}

inline Values textrollValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::TextrollFields f = ve::textrollFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"left", f.x}, {"top", f.y}, {"right", f.right},
                  {"bottom", f.bottom}, {"wordLength", f.wordLength}, {"fontID", f.fontID},
                  {"fontWidth", f.fontWidth}, {"fontHeight", f.fontHeight}, {"encoding", f.encoding},
                  {"alignment", f.alignment}, {"scrollMode", f.scrollMode}, {"fontColor", f.fontColor},
                  {"interval", f.interval}, {"backgroundColor", f.backgroundColor},
                  {"trailingSpace", f.trailingSpace}, {"opaque", f.opaque}};
}

// ownerId is listed as overlay, the name the record uses.
inline Values iconValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::IconFields f = ve::iconFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"firstIcon", f.firstIcon},
                  {"minDisplayID", f.minDisplayID}, {"maxDisplayID", f.maxDisplayID}, {"overlay", f.ownerId}};
}

// The emulator's bit, iconOff and iconOn are renamed to the record's field names.
inline Values bitIconValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::BitIconFields f = ve::bitIconFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"bitIndex", f.bit},
                  {"offStateIcon", f.iconOff}, {"onStateIcon", f.iconOn}, {"overlay", f.ownerId}};
}

// progress and rProgress: the variable the emulator watches to draw them again, read from
// the record (mode 0) or the block (mode 1) as the element reads its payload.
inline Values watchedVariable(quint8 mode, const QByteArray &record, bool)
{
    // The payload is read at the full kMaxPayload size, and a bare ElementRecord is given only
    // that payload, so oneWordSpan reads the variable just as the element would.
    const ve::Payload p = ve::readPayload(mode, record, ve::kMaxPayload);
    vimbrel::ElementRecord e;
    e.payload = p.bytes;
    e.payloadSize = ve::kMaxPayload;
    quint32 byteOffset = 0;
    vimbrel::oneWordSpan(e, &byteOffset);
    // oneWordSpan gives a byte offset, and halving it gives the word address; an offset of 0x20
    // yields writeAddr 0x10.
    return Values{{"writeAddr", byteOffset / 2}};
}

// The autoVar as the emulator's table holds it; the limits given back as the record's
// eight big-endian bytes each.
inline Values autoVarValues(quint8 mode, const QByteArray &record, bool)
{
    // The table is emptied first, so entry 0 is the record just loaded.
    ve::autoVar_clear();
    ve::autoVar_load(mode, record);
    const ve::AutoVarEntry &e = ve::autoVarTable().entries[0];
    Values v{{"targetAddr", e.targetAddr}, {"dataType", e.dataType}, {"presetAddr", e.presetAddr},
             {"loopCode", e.loopCode}, {"onceCode", e.onceCode}, {"stopCode", e.stopCode},
             {"stepValue", e.stepValue}, {"interval", e.interval}, {"gradation", e.gradation},
             {"reportToHost", e.reportToHost}};
    for (int i = 0; i < 8; ++i) {
        // A shift of 56 - 8i takes byte i from the top, so a maxValue of 1000 (0x3E8) gives [6] =
        // 0x03, [7] = 0xE8 and 0 for every earlier byte.
        v.insert(QStringLiteral("minValue[%1]").arg(i), uint(quint64(e.minValue) >> (56 - 8 * i)) & 0xFF);
        v.insert(QStringLiteral("maxValue[%1]").arg(i), uint(quint64(e.maxValue) >> (56 - 8 * i)) & 0xFF);
        v.insert(QStringLiteral("writeAddr[%1]").arg(i), e.address[i]);
        v.insert(QStringLiteral("writeAddr_value[%1]").arg(i), e.value[i]);
    }
    // The table is emptied again, so later reads and tests start from an empty table.
    ve::autoVar_clear();
    return v;
}

// The curve as the emulator's table holds it (on an upright page without a pop-up offset).
inline Values curveValues(quint8 mode, const QByteArray &record, bool)
{
    ve::curve_clear();
    ve::curve_load(mode, record);
    // If the load did not leave exactly one entry, the result is empty, so a rejected record
    // compares as having no values.
    if (ve::curveTable().count != 1)
        return Values();
    const ve::CurveEntry &e = ve::curveTable().entries[0];
    // The direction is folded back into bit 7 of channel, so channel 2 with a direction set reads
    // 0x82.
    const Values v{{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}, {"y_ReferenceLine", e.referenceLine},
                   {"y_ReferenceLine_referenceValue", e.referenceValue}, {"scale", e.scale},
                   {"lineColor", e.lineColor}, {"channel", e.channel | (e.direction ? 0x80 : 0)},
                   {"x_Spacing", e.spacing}, {"lineWidth", e.lineWidth}};
    ve::curve_clear();
    return v;
}

inline const QMap<QString, Kind> &kinds()
{
    // Built once on first use; vice is null for kinds without a vice compiler, and read is null
    // for kinds with no emulator reader here.
    static const QMap<QString, Kind> table{
        {"label", {&rec::label::layout, label_compilePage, label_compileVicePage, labelValues}},
        {"number", {&rec::number::layout, number_compilePage, number_compileVicePage, numberValues}},
        {"pngNumber", {&rec::pngNumber::layout, pngNumber_compilePage, pngNumber_compileVicePage, pngNumberValues}},
        {"RTC", {&rec::rtc::layout, RTC_compilePage, RTC_compileVicePage, rtcValues}},
        {"qrcode", {&rec::qrcode::layout, qrcode_compilePage, nullptr, qrcodeValues}},
        {"textroll", {&rec::textroll::layout, textroll_compilePage, nullptr, textrollValues}},
        {"uitimer", {&rec::uitimer::layout, uitimer_compilePage, nullptr, nullptr}},
        {"autoVar", {&rec::autoVar::layout, autoVar_compilePage, nullptr, autoVarValues}},
        {"curve", {&rec::curve::layout, curve_compilePage, nullptr, curveValues}},
        {"icon", {&rec::icon::layout, icon_compilePage, icon_compileVicePage, iconValues}},
        {"bitIcon", {&rec::bitIcon::layout, bitIcon_compilePage, bitIcon_compileVicePage, bitIconValues}},
        {"gif", {&rec::gif::layout, gif_compilePage, nullptr, nullptr}},
        {"Clock", {&rec::analogClock::layout, Clock_compilePage, nullptr, nullptr}},
        {"progress", {&rec::progress::layout, progress_compilePage, nullptr, watchedVariable}},
        {"rProgress", {&rec::rProgress::layout, rProgress_compilePage, nullptr, watchedVariable}},
        {"camera", {&rec::camera::layout, camera_compilePage, nullptr, nullptr}},
        {"video", {&rec::video::layout, video_compilePage, nullptr, nullptr}},
        {"wav", {&rec::wav::layout, wav_compilePage, nullptr, nullptr}},
    };
    return table;
}

// The name of value `index` of a field as the expected values list it.
inline QString valueName(const rec::Field &f, int index)
{
    const QString name = QLatin1String(f.name);
    // A field with a count of 4 names its values writeAddr[0] to writeAddr[3]; a single value
    // keeps the plain name.
    return f.count > 1 ? QStringLiteral("%1[%2]").arg(name).arg(index) : name;
}

// A value of a repeated field ("writeAddr[3]") names its field.
inline const rec::Field *fieldNamed(const rec::Layout &layout, const QString &name)
{
    // Without a '[', indexOf returns -1 and left(-1) keeps the whole name; a name that matches no
    // field gives null.
    const QString field = name.left(name.indexOf(QLatin1Char('[')));
    for (int i = 0; i < layout.fieldCount; ++i)
        if (field == QLatin1String(layout.fields[i].name))
            return &layout.fields[i];
    return nullptr;
}

// An upright 800 x 480 page, colours as RGB888 (or RGB565 for colourFormat 0); fonts 0-3,
// font 3 16 x 24 in encoding 4.
inline CompileContext pageContext(pelmora::elements::ParameterArea *area, int colourFormat)
{
    // Any context member not set here keeps CompileContext's default value.
    CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    c.colourFormat = colourFormat;
    c.fontCount = 4;
    // Only font 3 is described, as 16 x 24 in encoding 4; fonts 0 to 2 are counted but left at
    // their defaults.
    c.fonts[3] = BuildFont{16, 24, 4};
    return c;
}

inline QByteArray compiled(Compile operation, const QString &line, CompileContext &c)
{
    // The buffer holds the largest fixed element, and a negative result gives an empty QByteArray.
    std::vector<uchar> out(size_t(pelmora::elements::kMaxFixedElementSize));
    const int n = operation(out.data(), line, c);
    return QByteArray(reinterpret_cast<const char *>(out.data()), qMax(0, n));
}

template <typename Record>
inline QString lineOf(void (*toCfgLine)(QString &, const Record &), const Record &r)
{
    QString line;
    // The record is rendered into the designer's config line, which the page compilers then take
    // as input.
    toCfgLine(line, r);
    return line;
}

}  // namespace
