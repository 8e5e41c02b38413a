/*
 * Builds the 26 fixed word lists once and answers lookups into them. Each list is made either from
 * Latin-1 literals or from one word with a counting suffix, and the lists are stored in a table
 * indexed by the numeric value of OptionList. optionItems returns a reference to the stored list,
 * and optionIndex searches that same list, so menus and code lookups read identical texts.
 */
#include "shared/optionlists.h"

#include <array>

namespace pelmora {

namespace {

// Appends 0 to count-1 to the word, so ("bit", 16) gives "bit0" ... "bit15"; a count of zero or
// less gives an empty list.
QStringList numbered(const QString &word, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << word + QString::number(i);
    return items;
}

// Each literal goes through fromLatin1, so only Latin-1 texts belong in these calls.
QStringList words(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *text : texts)
        items << QString::fromLatin1(text);
    return items;
}

// Indexed by OptionList.
const std::array<QStringList, optionListCount> &lists()
{
    // The function-local static is built on first use, so callers in other files' static
    // initialisers get a complete table. The entries must stay in OptionList's order, because the
    // table is indexed by the enumerator's value: BitDataType is 4 words plus 16 bits, 20 items,
    // with "bit0" at index 4.
    static const std::array<QStringList, optionListCount> table = {
        words({"Left", "Middle", "Right", "T-Left", "T-Middle", "T-Right", "B-Left", "B-Middle", "B-Right"}),
        words({"char", "short", "uchar", "ushort"}) + numbered(QStringLiteral("bit"), 16),
        words({"char", "short", "int", "uchar", "ushort", "uint", "longlong", "char_H8", "uchar_H8"}),
        words({"char", "short", "int", "uchar", "ushort", "uint"}),
        words({"ON", "OFF"}),
        words({"+", "-"}),
        words({"Loop", "Stop"}),
        words({"Once", "Repeat"}),
        words({"L_to_R", "R_to_L", "U_to_D", "D_to_U"}),
        words({"Vertical", "Horizontal", "Vertical-Loop", "Horizontal-Loop"}),
        words({"Null", "FontNum", "IconNum"}),
        numbered(QStringLiteral("bit"), 16),
        numbered(QStringLiteral("Channel"), 12),
        words({"Enable", "Disable"}),
        words({"2Ddrawing", "2Dsmooth", "Animation", "Line", "Icon"}),
        words({"NULL", "HH:MM:SS", "HH:MM", "MM:SS", "SS"}),
        words({"0:Pause the timer", "1:Start the timer", "2:Cancel the timer", "3:Show timer at pause state"}),
        words({"YY/MM/DD HH:MM:SS", "YY/MM/DD", "YY/MM", "MM/DD", "HH:MM:SS", "HH:MM", "MM:SS", "Week",
               "YY/MM/DD/HH:MM:SS", "YY/MM/DD/", "YY/MM/", "MM/DD/"}),
        words({"Black", "White"}),
        words({"New", "Modify"}),
        words({"Normal", "Star"}),
        words({"true", "false"}),
        words({"R-L", "L-R"}),
        words({"Left", "Right"}),
        words({"Continue", "Pause", "Close", "SinglePlay", "RepeatPlay"}),
        words({"Run", "Stop", "Disappear", "RunOnce"}),
    };
    return table;
}

}  // namespace

const QStringList &optionItems(OptionList list)
{
    // std::array::at throws std::out_of_range for an index of 26 or more instead of reading past
    // the table.
    return lists().at(static_cast<size_t>(list));
}

int optionIndex(OptionList list, const QString &text)
{
    // indexOf is case-sensitive and returns the first match, so "on" is not "ON".
    return optionItems(list).indexOf(text);
}

}  // namespace pelmora
