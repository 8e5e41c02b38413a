#include "designer/flash/elementcompilers.h"

#include "designer/flash/layoutfields.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/rtc/rtc.h"

#include <array>
#include <cstring>

namespace kestrune {

namespace {

// The fields every overlap member's line has: name, group, rectangle, slot.
template <typename Record>
void memberFields(const Record &r, WidgetFields *f)
{
    f->objectName = r.objectName;
    f->overlay = r.overlay;
    f->x = r.x;
    f->y = r.y;
    f->w = r.w;
    f->h = r.h;
    f->slot = r.slot;
}

// The fields a label and a number line share.
template <typename Record>
void sharedFields(const Record &r, WidgetFields *f)
{
    memberFields(r, f);
    f->fontIds = {r.fontID};
    f->writeAddr = r.writeAddr;
    f->encoding = r.encoding;
}

bool labelFields(const QString &line, WidgetFields *f)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    sharedFields(r, f);
    f->labelMode = r.staticText;
    f->constantNumber = r.Constant_Num;
    f->multiLanguage = r.multiLanguage;
    f->wordLength = r.wordLength;
    return true;
}

bool numberFields(const QString &line, WidgetFields *f)
{
    NumberRecord r;
    number_fromCfgLine(r, line);
    sharedFields(r, f);
    return true;
}

// The overlap fields of an RTC or a pngNumber line (members of overlap groups).
template <typename Record, auto FromCfgLine>
bool rectangleFields(const QString &line, WidgetFields *f)
{
    Record r;
    FromCfgLine(r, line);
    memberFields(r, f);
    return true;
}

// The line read through its kind's reader with the overlay replaced, written back.
template <typename Record, auto FromCfgLine, auto ToCfgLine>
QString lineWithOverlay(const QString &line, quint16 overlay)
{
    Record r;
    FromCfgLine(r, line);
    r.overlay = overlay;
    QString out;
    ToCfgLine(out, r);
    return out;
}

std::array<KindBuildOps, 32> withDescriptorCompilers(std::array<KindBuildOps, 32> table)
{
    for (KindBuildOps &ops : table) {
        const KindDescriptor *kind = kindByPrefix(QLatin1String(ops.prefix));
        if (!kind)
            continue;
        ops.compilePage = kind->compilePage;
        ops.compileVicePage = kind->compileVicePage;
    }
    return table;
}

// Every prefix the page steps test. Kinds whose line readers live in their own kind files
// join here as those are built; the compilers are those of the kinds' descriptors.
const std::array<KindBuildOps, 32> &opsTable()
{
    static const std::array<KindBuildOps, 32> table = withDescriptorCompilers({{
        {"label", labelFields, lineWithOverlay<LabelRecord, label_fromCfgLine, label_toCfgLine>, nullptr, nullptr},
        {"number", numberFields, lineWithOverlay<NumberRecord, number_fromCfgLine, number_toCfgLine>, nullptr,
         nullptr},
        {"RTC", rectangleFields<RTCRecord, RTC_fromCfgLine>, lineWithOverlay<RTCRecord, RTC_fromCfgLine, RTC_toCfgLine>,
         nullptr, nullptr},
        {"pngNumber", rectangleFields<PngNumberRecord, pngNumber_fromCfgLine>,
         lineWithOverlay<PngNumberRecord, pngNumber_fromCfgLine, pngNumber_toCfgLine>, nullptr, nullptr},
        {"icon", ownerLayoutFields<OwnerLayout::Icon>, ownerLayoutWithOverlay<OwnerLayout::Icon>, nullptr, nullptr},
        {"bitIcon", ownerLayoutFields<OwnerLayout::BitIcon>, ownerLayoutWithOverlay<OwnerLayout::BitIcon>, nullptr, nullptr},
        {"gif", ownerLayoutFields<OwnerLayout::Gif>, ownerLayoutWithOverlay<OwnerLayout::Gif>, nullptr, nullptr},
        {"button", ownerLayoutFields<OwnerLayout::Button>, ownerLayoutWithOverlay<OwnerLayout::Button>, nullptr, nullptr},
        {"batVar", ownerLayoutFields<OwnerLayout::BatVar>, ownerLayoutWithOverlay<OwnerLayout::BatVar>, nullptr, nullptr},
        {"rProgress", ownerLayoutFields<OwnerLayout::RProgress>, ownerLayoutWithOverlay<OwnerLayout::RProgress>, nullptr, nullptr},
        {"rtouch", ownerLayoutFields<OwnerLayout::Rtouch>, ownerLayoutWithOverlay<OwnerLayout::Rtouch>, nullptr, nullptr},
        {"slidemenuPro", nullptr, nullptr, nullptr, nullptr},
        {"uitimer", nullptr, nullptr, nullptr, nullptr},
        {"qrcode", nullptr, nullptr, nullptr, nullptr},
        {"Clock", nullptr, nullptr, nullptr, nullptr},
        {"textroll", nullptr, nullptr, nullptr, nullptr},
        {"wav", nullptr, nullptr, nullptr, nullptr},
        {"progress", nullptr, nullptr, nullptr, nullptr},
        {"curve", nullptr, nullptr, nullptr, nullptr},
        {"encoder", nullptr, nullptr, nullptr, nullptr},
        {"camera", nullptr, nullptr, nullptr, nullptr},
        {"video", nullptr, nullptr, nullptr, nullptr},
        {"autoVar", nullptr, nullptr, nullptr, nullptr},
        {"needle", nullptr, nullptr, nullptr, nullptr},
        {"varAdj", nullptr, nullptr, nullptr, nullptr},
        {"slider", nullptr, nullptr, nullptr, nullptr},
        {"keypad", nullptr, nullptr, nullptr, nullptr},
        {"kbkey", nullptr, nullptr, nullptr, nullptr},
        {"slmenu", nullptr, nullptr, nullptr, nullptr},
        {"enkeyB", nullptr, nullptr, nullptr, nullptr},
        {"cnkeyB", nullptr, nullptr, nullptr, nullptr},
        {"popbox", nullptr, nullptr, nullptr, nullptr},
    }});
    return table;
}

}  // namespace

const KindBuildOps *kindBuildOps(const char *prefix)
{
    for (const KindBuildOps &ops : opsTable())
        if (std::strcmp(ops.prefix, prefix) == 0)
            return &ops;
    return nullptr;
}

const KindBuildOps *firstMatchingKind(const QString &line, const QList<const char *> &order)
{
    for (const char *prefix : order)
        if (line.startsWith(QLatin1String(prefix)))
            return kindBuildOps(prefix);
    return nullptr;
}

bool widgetInside(const WidgetFields &outer, const WidgetFields &inner)
{
    if (inner.w == 0 && inner.h == 0)
        return false;
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w
        && inner.y + inner.h <= outer.y + outer.h;
}

bool readWidgetFields(const QString &line, const char *prefix, WidgetFields *fields)
{
    const KindBuildOps *ops = kindBuildOps(prefix);
    return ops && ops->readFields && ops->readFields(line, fields);
}

}  // namespace kestrune
