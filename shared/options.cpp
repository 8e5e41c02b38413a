/*
 * Turns the option texts of widget lines into the codes of element records, in one of two ways.
 * codeOf scans a fixed name-to-code list, and codeIn uses the position in an optionlists table.
 * Each converter has its own code for unknown text. Alongside these are the encoding and alignment
 * name tables and the bilingual column captions of the designer's tables.
 */
#include "shared/options.h"

#include "shared/optionlists.h"

namespace pelmora {

namespace {

// Several names may share one code, as the picture formats do.
struct NameCode {
    const char *name;
    int code;
};

// The code of the first name equal to the text, else `other`.
int codeOf(const QString &text, std::initializer_list<NameCode> names, int other)
{
    // The scan runs in order and the first equal name wins, so a duplicate name keeps its earlier
    // code.
    for (const NameCode &entry : names) {
        if (text == QLatin1String(entry.name))
            return entry.code;
    }
    return other;
}

// The position of the text in an option list, else `other`.
int codeIn(OptionList list, const QString &text, int other)
{
    // The list position is the code, so reordering a list changes every later code: DateFormat's
    // "Week" sits at 7 and gives 7.
    const int index = optionIndex(list, text);
    return index < 0 ? other : index;
}

}  // namespace

// The empty entries hold positions 5, 7 and 8, which have no name, so an encoding code indexes the
// list directly.
const QStringList EncodingNames = {
    QStringLiteral("GB2312"), QStringLiteral("GBK"),     QStringLiteral("BIG5"), QStringLiteral("Unicode"),
    QStringLiteral("Ascii"),  QString(),                 QStringLiteral("unicode"), QString(),
    QString(),                QStringLiteral("Custom"),
};

// Safe to run during static initialisation, because optionItems builds its table on demand.
const QStringList AlignmentNames = optionItems(OptionList::Alignment);

const QMap<QString, QStringList> paraTableHeaderNames = {
    {QStringLiteral("Parameter"), {QStringLiteral("Parameter"), QString::fromUtf8("参数")}},
    {QStringLiteral("Data"), {QStringLiteral("Data"), QString::fromUtf8("数据")}},
};

const QMap<QString, QStringList> widgetTableHeaderNames = {
    {QStringLiteral("Widget"), {QStringLiteral("Widget"), QString::fromUtf8("控件")}},
    {QStringLiteral("Name"), {QStringLiteral("Name"), QString::fromUtf8("名称")}},
};

const QMap<QString, QStringList> pageTableHeaderNames = {
    {QStringLiteral("Page"), {QStringLiteral("Page"), QString::fromUtf8("页码")}},
    {QStringLiteral("Name"), {QStringLiteral("Name"), QString::fromUtf8("名称")}},
};

int imageFormatCode(const QString &name)
{
    // "RGB565" and "RGB888" both give 0; any other spelling, "rgb565" included, gives 32.
    return codeOf(name,
                  {{"RGB565", 0}, {"RGB888", 0}, {"softpng", 1}, {"aRGB4444", 2}, {"RGB565_zip", 3},
                   {"softpng_zip", 4}, {"aRGB4444_zip", 5}, {"aRGB8888", 6}, {"jpg", 7}, {"aRGB8565", 8},
                   {"ZoomIN", 9}},
                  32);
}

int directionCode(const QString &name)
{
    return codeIn(OptionList::Direction, name, 0);
}

int menuOrientationCode(const QString &name)
{
    // "Horizontal" and "Horizontal-Loop" give 1 only because every unlisted text does.
    return codeOf(name, {{"Vertical-Loop", 0}, {"Vertical", 0}}, 1);
}

int numSourceCode(const QString &name)
{
    return codeIn(OptionList::NumSource, name, 0);
}

int dateFormatCode(const QString &name)
{
    return codeIn(OptionList::DateFormat, name, 0);
}

int timeFormatCode(const QString &name)
{
    return codeIn(OptionList::TimeFormat, name, 0);
}

int gifModeCode(const QString &name)
{
    // The fallback 2 is "Disappear"'s own position, so unknown text acts as "Disappear".
    return codeIn(OptionList::GifMode, name, 2);
}

int playModeCode(const QString &name)
{
    return codeIn(OptionList::PlayMode, name, 0);
}

int needleTypeCode(const QString &name)
{
    // This list is its own, not CurveMode's: "PNGdrawing" takes 2 here, so "Animation" is 3 while
    // CurveMode holds it at 2.
    return codeOf(name,
                  {{"2Ddrawing", 0}, {"2Dsmooth", 1}, {"PNGdrawing", 2}, {"Animation", 3}, {"Line", 4}, {"Icon", 5}},
                  0);
}

int horizontalAlignmentOf(const QString &name)
{
    // Only the first three names are searched, so "T-Right" is not found and gives 0, not the
    // right column.
    const int index = AlignmentNames.mid(0, 3).indexOf(name);
    return index < 0 ? 0 : index;
}

int alignmentIndexOf(const QString &name)
{
    const int index = AlignmentNames.indexOf(name);
    // Unknown text and "Left" both give 0.
    return index < 0 ? 0 : index;
}

bool isTrueText(const QString &text)
{
    // "True", "TRUE" and "1" are all false.
    return text == QLatin1String("true");
}

}  // namespace pelmora
